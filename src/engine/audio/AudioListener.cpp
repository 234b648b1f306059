/*
 * Keeps the enabled listeners in the order they were enabled, the last being the current one,
 * beside a master gain that belongs to no listener.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(AudioListener);

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> enabled;
    return enabled;
}
float gVolume = 1;
}  // namespace

void AudioListener::OnEnable() { Enabled().push_back(this); }
// Removing by value works from any position; if the current listener goes, the one enabled before
// it takes over.
void AudioListener::OnDisable() { std::erase(Enabled(), this); }
AudioListener* AudioListener::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }
float AudioListener::volume() { return gVolume; }
void AudioListener::setVolume(float v) { gVolume = std::clamp(v, 0.0f, 1.0f); }
