/*
 * Drives the console one frame at a time. RunNextStep decides by real time whether a frame is
 * drawn, and UpdateModel then walks the scan lines, giving the CPU a tick budget on each and
 * stepping the timer after it. The CPU's I/O registers are the shared state: line number, mode and
 * interrupt requests are written before the ticks they belong to, so the running program sees them
 * in time.
 */
#include "emulator/Emulator.h"

#include "emulator/EmulatorError.h"

namespace emulator {
namespace {

// Timer increments per scan line: the timer frequency divided by 60 frames x 154 lines.
constexpr double kTimerStepsPerLine[] = {4096.0 / 9240, 262144.0 / 9240, 65536.0 / 9240, 16384.0 / 9240};

// Select is 'c' because Start already has 's'.
char KeyCode(EmulatorBase::Button button) {
    switch (button) {
        case EmulatorBase::Button::Up:
            return 'u';
        case EmulatorBase::Button::Down:
            return 'd';
        case EmulatorBase::Button::Left:
            return 'l';
        case EmulatorBase::Button::Right:
            return 'r';
        case EmulatorBase::Button::A:
            return 'a';
        case EmulatorBase::Button::B:
            return 'b';
        case EmulatorBase::Button::Start:
            return 's';
        case EmulatorBase::Button::Select:
            return 'c';
    }
    return ' ';
}

}  // namespace

Emulator::Emulator(IVideoOutput& video, IAudioOutput* audio, ISaveMemory* saveMemory)
    : EmulatorBase(video, audio, saveMemory) {
    pixels.fill(0xFF000000);
    Video.SetSize(kScreenWidth, kScreenHeight);
}

void Emulator::LoadRom(std::span<const std::uint8_t> data) {
    // The running game's RAM goes to the store before the new game reads it back, so reloading the
    // same cartridge keeps what was played; a failed load leaves the running game in place.
    if (game) game->SaveBattery();
    std::unique_ptr<Game> loaded = Game::Load(data, SaveMemory);
    auto cpu = std::make_unique<X80>(loaded->cartridge.get());
    if (Audio) cpu->io.soundChip.SetSampleRate(Audio->GetOutputSampleRate());
    cpu->PowerUp();
    // The CPU is replaced before the game because the old CPU points into the old game's
    // cartridge. Both new objects are complete by now, so an exception from loading leaves the old
    // pair untouched.
    x80 = std::move(cpu);
    game = std::move(loaded);
    scanLineTicks = 0;
    stopwatch = Clock::now();
}

void Emulator::RunNextStep() {
    if (!x80) throw EmulatorError("No cartridge is loaded.");
    // Each call runs a whole console frame; the clock only decides about the picture. A call 5 ms
    // after the last picture is inside the 16.75 ms interval, so its frame runs undrawn.
    if (Clock::now() - stopwatch <= Clock::duration(TICKS_PER_FRAME)) {
        UpdateModel(false);
        return;
    }
    UpdateModel(true);
    Video.SetPixels(pixels);
    stopwatch = Clock::now();
}

void Emulator::SetInput(Button button, bool pressed) {
    if (x80) x80->KeyChanged(KeyCode(button), pressed);
}

void Emulator::RequestLcdStatus(bool condition) {
    // Only ever sets the request; a false condition leaves an earlier one standing.
    if (x80->lcdcInterruptEnabled && condition) x80->lcdcInterruptRequested = true;
}

void Emulator::RunVisibleLine(int line, bool updateBitmap) {
    IoRegisters& io = x80->io;
    io.ly = line;
    io.lcdcMode = LcdcModeType::SearchingOamRam;
    RequestLcdStatus(io.lcdcOamInterruptEnabled || (io.lcdcLycLyCoincidenceInterruptEnabled && io.lyCompare == line));
    // The three budgets of a visible line add up to kLineTicks: 800 + 1720 + 2040 = 4560.
    ExecuteProcessor(800);
    io.lcdcMode = LcdcModeType::TransferingData;
    ExecuteProcessor(1720);
    if (updateBitmap) {
        x80->tileCache.UpdateWindow(*x80);
        x80->tileCache.UpdateBackground(*x80);
        x80->tileCache.UpdateSpriteTiles(*x80);
        ComposeLine(*x80, line,
                    std::span<std::uint32_t, kScreenWidth>(pixels.data() + line * kScreenWidth, kScreenWidth));
    }
    io.lcdcMode = LcdcModeType::HBlank;
    RequestLcdStatus(io.lcdcHBlankInterruptEnabled);
    ExecuteProcessor(2040);
    AddTicksPerScanLine();
}

void Emulator::UpdateModel(bool updateBitmap) {
    if (!x80) throw EmulatorError("No cartridge is loaded.");
    for (int line = 0; line < kScreenHeight; ++line) RunVisibleLine(line, updateBitmap);
    IoRegisters& io = x80->io;
    io.lcdcMode = LcdcModeType::VBlank;
    if (x80->vBlankInterruptEnabled) x80->vBlankInterruptRequested = true;
    RequestLcdStatus(io.lcdcVBlankInterruptEnabled);
    for (int line = kScreenHeight; line <= 153; ++line) {
        io.ly = line;
        RequestLcdStatus(io.lcdcLycLyCoincidenceInterruptEnabled && io.lyCompare == line);
        ExecuteProcessor(kLineTicks);
        AddTicksPerScanLine();
    }
    if (Audio) io.soundChip.OutputSound(*Audio);
}

void Emulator::ExecuteProcessor(int maxTicks) { x80->Run(maxTicks); }

void Emulator::AddTicksPerScanLine() {
    IoRegisters& io = x80->io;
    // The fraction is carried over to keep the average rate right: 262144 / 9240 is about 28.37,
    // so the first line counts 28 steps and leaves 0.37 for the next.
    scanLineTicks += kTimerStepsPerLine[static_cast<int>(io.timerFrequency)];
    while (scanLineTicks >= 1) {
        if (io.timerCounter == 255) {
            // The reload takes the place of an increment: with a modulo of 250 the timer overflows
            // every 6 steps.
            io.timerCounter = io.timerModulo;
            if (x80->timerOverflowInterruptEnabled) x80->timerOverflowInterruptRequested = true;
        } else {
            io.timerCounter += 1;
        }
        scanLineTicks -= 1;
    }
}

}  // namespace emulator
