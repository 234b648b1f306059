#pragma once
// The console: one cartridge, one CPU with its bus, and the frame schedule that drives them.
//
//   Emulator       create with the outputs; the picture starts opaque black
//   LoadRom        load a cartridge and power up (the previous game's battery RAM is saved first)
//   RunNextStep    one console frame; the picture is composed at most once per 1/59.7 s of real time
//   UpdateModel    one console frame, composing the picture or not (deterministic: no clock)
//   SetInput       press or release a console button
//   ExecuteProcessor / AddTicksPerScanLine   the pieces of a frame: a CPU budget, the timer's line step
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

#include "emulator/EmulatorBase.h"
#include "emulator/cartridge/Game.h"
#include "emulator/cpu/X80.h"
#include "emulator/video/LineComposer.h"

namespace emulator {

class Emulator final : public EmulatorBase {
public:
    using Clock = std::chrono::steady_clock;

    /// Sets the picture size on the video output; no cartridge is loaded yet.
    Emulator(IVideoOutput& video, IAudioOutput* audio, ISaveMemory* saveMemory);

    void LoadRom(std::span<const std::uint8_t> data) override;
    /// One console frame; throws EmulatorError when the game fails or no cartridge is loaded.
    void RunNextStep() override;
    void SetInput(Button button, bool pressed) override;

    /// Runs 154 scan lines; with updateBitmap the tile caches are refreshed and every line composed.
    void UpdateModel(bool updateBitmap);
    /// Runs the CPU for a budget of maxTicks ticks (stops early when it halts).
    void ExecuteProcessor(int maxTicks);
    /// Advances the timer by one scan line's worth of its frequency.
    void AddTicksPerScanLine();

    /// The CPU of the loaded cartridge, or null before the first load.
    X80* Cpu() const { return x80.get(); }
    /// The loaded cartridge, or null before the first load.
    const Game* LoadedGame() const { return game.get(); }

    static constexpr std::int64_t FREQUENCY = Clock::period::den / Clock::period::num;
    static inline const std::int64_t TICKS_PER_FRAME = static_cast<std::int64_t>(static_cast<float>(FREQUENCY) / 59.7f);
    static constexpr int kLineTicks = 4560;

    std::array<std::uint32_t, kScreenWidth * kScreenHeight> pixels;

private:
    void RunVisibleLine(int line, bool updateBitmap);
    void RequestLcdStatus(bool condition);

    Clock::time_point stopwatch;
    std::unique_ptr<Game> game;  // declared before x80: the CPU points into the game's cartridge
    std::unique_ptr<X80> x80;
    double scanLineTicks = 0;
};

}  // namespace emulator
