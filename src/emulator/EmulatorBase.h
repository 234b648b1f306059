#pragma once
// What the host needs of an emulator: its outputs, loading a cartridge, one frame, the buttons.
//
//   Button        the eight console buttons
//   Video/Audio/SaveMemory   the outputs given at construction (audio and save store may be absent)
//   LoadRom       load a cartridge image and power up
//   RunNextStep   run one console frame
//   SetInput      press or release one button
#include <cstdint>
#include <span>

#include "emulator/IAudioOutput.h"
#include "emulator/ISaveMemory.h"
#include "emulator/IVideoOutput.h"

namespace emulator {

class EmulatorBase {
public:
    enum class Button { Up = 0, Down = 1, Left = 2, Right = 3, A = 4, B = 5, Start = 6, Select = 7 };

    /// The outputs live at least as long as the emulator; audio and saveMemory may be null.
    EmulatorBase(IVideoOutput& video, IAudioOutput* audio, ISaveMemory* saveMemory)
        : Video(video), Audio(audio), SaveMemory(saveMemory) {}
    virtual ~EmulatorBase() = default;
    EmulatorBase(const EmulatorBase&) = delete;
    EmulatorBase& operator=(const EmulatorBase&) = delete;

    /// Loads a cartridge image and powers the console up; throws EmulatorError on a bad image.
    virtual void LoadRom(std::span<const std::uint8_t> data) = 0;
    /// Runs one console frame; throws EmulatorError when the game fails.
    virtual void RunNextStep() = 0;
    /// Presses (true) or releases (false) one console button.
    virtual void SetInput(Button button, bool pressed) = 0;

    IVideoOutput& Video;
    IAudioOutput* Audio;
    ISaveMemory* SaveMemory;
};

}  // namespace emulator
