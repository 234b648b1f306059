#include "emulator/sound/SoundChip.h"

#include <algorithm>

namespace emulator {

void SoundChip::OutputSound(IAudioOutput& audio) {
    const int samples = std::max(0, audio.GetSamplesAvailable());
    frame_.assign(static_cast<std::size_t>(2 * samples), 0);
    audio.Play(frame_);
}

}  // namespace emulator
