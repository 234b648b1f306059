#pragma once
// The I/O registers at 0xFF00-0xFF7F: joypad, timer, LCD control and status, scroll, palettes,
// OAM DMA and the sound registers, with their read values and write side effects.
//
//   Read / Write   one register access, dispatched on address - 0xFF00
#include <array>
#include <cstdint>

#include "emulator/sound/SoundChip.h"

namespace emulator {

class X80;

enum class LcdcModeType { HBlank = 0, VBlank = 1, SearchingOamRam = 2, TransferingData = 3 };
enum class TimerFrequencyType { hz4096 = 0, hz262144 = 1, hz65536 = 2, hz16384 = 3 };

/// The four shades of the screen by colour code 0-3, as ARGB words.
inline constexpr std::array<std::uint32_t, 4> kShades{0xFFFFFFFF, 0xFFAAAAAA, 0xFF555555, 0xFF000000};

class IoRegisters {
public:
    /// The value (0-255) a read of I/O address 0xFF00-0xFF7F returns; unlisted addresses read 0.
    int Read(X80& cpu, int address);
    /// Stores or acts on a write of I/O address 0xFF00-0xFF7F; unlisted addresses are ignored.
    void Write(X80& cpu, int address, int value);

    // Joypad
    bool leftKeyPressed = false, rightKeyPressed = false, upKeyPressed = false, downKeyPressed = false;
    bool aButtonPressed = false, bButtonPressed = false, startButtonPressed = false, selectButtonPressed = false;
    bool keyP14 = false;
    bool keyP15 = false;

    // LCD control (LCDC bits 7 down to 0) and status
    bool lcdControlOperationEnabled = false, windowTileMapDisplaySelect = false, windowDisplayed = false;
    bool backgroundAndWindowTileDataSelect = false, backgroundTileMapDisplaySelect = false, largeSprites = false;
    bool spritesDisplayed = false, backgroundDisplayed = false;
    bool lcdcLycLyCoincidenceInterruptEnabled = false, lcdcOamInterruptEnabled = false;
    bool lcdcVBlankInterruptEnabled = false, lcdcHBlankInterruptEnabled = false;
    LcdcModeType lcdcMode = LcdcModeType::HBlank;
    int scrollX = 0, scrollY = 0, windowX = 0, windowY = 0, ly = 0, lyCompare = 0;
    std::array<std::uint32_t, 4> backgroundPalette{};
    std::array<std::uint32_t, 4> objectPalette0{};
    std::array<std::uint32_t, 4> objectPalette1{};

    // Timer
    bool timerRunning = false;
    TimerFrequencyType timerFrequency = TimerFrequencyType::hz4096;
    int timerCounter = 0;
    int timerModulo = 0;

    // Sound
    std::array<int, 48> soundRegisters{};
    SoundChip soundChip;

private:
    int ReadJoypad() const;
    int ReadLcdControl() const;
    void WriteLcdControl(X80& cpu, int value);
    void WriteSound(int address, int value);
    static void CopyToOam(X80& cpu, int sourcePage);
};

}  // namespace emulator
