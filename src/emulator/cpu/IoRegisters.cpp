/*
 * Turns reads and writes of the guest's I/O registers, from 0xFF00 up, into flags, numbers and
 * colours, and builds the bytes back from them. Read and Write choose the register by its offset
 * from 0xFF00; an address neither handles reads 0 and ignores writes. A change that affects drawn
 * tiles only sets a request flag in the CPU's tile cache. Two writes reach further: sound writes
 * go on to the sound chip, and 0xFF46 copies a block through the CPU's own byte accesses.
 */
#include "emulator/cpu/IoRegisters.h"

#include <algorithm>

#include "emulator/cpu/X80.h"

namespace emulator {
namespace {

// Entry i takes its shade number from bits 2i and 2i+1: 0x1B (binary 00 01 10 11) gives shades 3,
// 2, 1, 0 for entries 0 to 3.
std::array<std::uint32_t, 4> DecodePalette(int value) {
    std::array<std::uint32_t, 4> palette{};
    for (int i = 0; i < 4; ++i) palette[i] = kShades[(value >> (2 * i)) & 3];
    return palette;
}

int EncodePalette(const std::array<std::uint32_t, 4>& palette) {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        // The search returns the first match, so a palette byte reads back as written only while
        // the shades all differ. The mask below keeps a colour that isn't found from spilling into
        // the next entry's bits.
        const int code = static_cast<int>(std::find(kShades.begin(), kShades.end(), palette[i]) - kShades.begin());
        value |= (code & 3) << (2 * i);
    }
    return value;
}

bool Bit(int value, int bit) { return ((value >> bit) & 1) != 0; }

/// Sound registers that keep no value for reads: NR50 is ignored, NR52 and the unused addresses store nothing.
bool IsStoredSoundRegister(int address) {
    return address != 0xFF15 && address != 0xFF1F && address != 0xFF24 && !(address >= 0xFF26 && address <= 0xFF2F);
}

}  // namespace

int IoRegisters::Read(X80& cpu, int address) {
    switch (address - 0xFF00) {
        case 0x00:
            return ReadJoypad();
        case 0x04:
            // InterpreterCore stores its tick count, including the instruction under way, in
            // cpu.ticks before a slow bus call, so this byte is current in mid-instruction.
            return cpu.ticks & 0xFF;
        case 0x05:
            return timerCounter & 0xFF;
        case 0x06:
            return timerModulo & 0xFF;
        case 0x07:
            return static_cast<int>(timerFrequency) + 4 * timerRunning;
        case 0x0F:
            return cpu.ReadInterruptFlags(true);
        case 0x40:
            return ReadLcdControl();
        case 0x41:
            // Bit 2 is worked out afresh at each read, which is why Write takes nothing from it.
            // With only the coincidence interrupt enabled, ly equal to lyCompare and mode 1, the
            // result is 0x40 + 0x04 + 0x01 = 0x45.
            return (lcdcLycLyCoincidenceInterruptEnabled << 6) | (lcdcOamInterruptEnabled << 5) |
                   (lcdcVBlankInterruptEnabled << 4) | (lcdcHBlankInterruptEnabled << 3) | ((lyCompare == ly) << 2) |
                   static_cast<int>(lcdcMode);
        case 0x42:
            return scrollY;
        case 0x43:
            return scrollX;
        case 0x44:
            return ly;
        case 0x45:
            return lyCompare;
        // Reading a palette also asks for a full rebuild of the tiles drawn with it.
        case 0x47:
            cpu.tileCache.invalidateAllBackgroundTilesRequest = true;
            return EncodePalette(backgroundPalette);
        case 0x48:
            cpu.tileCache.invalidateAllSpriteTilesRequest = true;
            return EncodePalette(objectPalette0);
        case 0x49:
            cpu.tileCache.invalidateAllSpriteTilesRequest = true;
            return EncodePalette(objectPalette1);
        case 0x4A:
            return windowY;
        case 0x4B:
            return windowX;
        default:
            if (address >= 0xFF10 && address <= 0xFF3F) return soundRegisters[address - 0xFF10];
            return 0;
    }
}

// The value must be 0-255: several registers, such as the scroll positions, are stored and read
// back without a mask.
void IoRegisters::Write(X80& cpu, int address, int value) {
    switch (address - 0xFF00) {
        case 0x00:
            // A 0 bit selects a key group: writing 0x20 clears bit 4, so ReadJoypad reports the
            // directions.
            keyP14 = !Bit(value, 4);
            keyP15 = !Bit(value, 5);
            break;
        case 0x05:
            timerCounter = value;
            break;
        case 0x06:
            timerModulo = value;
            break;
        case 0x07:
            timerRunning = Bit(value, 2);
            timerFrequency = static_cast<TimerFrequencyType>(value & 3);
            break;
        case 0x0F:
            cpu.WriteInterruptFlags(true, value);
            break;
        case 0x40:
            WriteLcdControl(cpu, value);
            break;
        case 0x41:
            lcdcLycLyCoincidenceInterruptEnabled = Bit(value, 6);
            lcdcOamInterruptEnabled = Bit(value, 5);
            lcdcVBlankInterruptEnabled = Bit(value, 4);
            lcdcHBlankInterruptEnabled = Bit(value, 3);
            lcdcMode = static_cast<LcdcModeType>(value & 3);
            break;
        case 0x42:
            scrollY = value;
            break;
        case 0x43:
            scrollX = value;
            break;
        case 0x44:
            ly = value;
            break;
        case 0x45:
            lyCompare = value;
            break;
        case 0x46:
            CopyToOam(cpu, value);
            break;
        case 0x47:
            backgroundPalette = DecodePalette(value);
            cpu.tileCache.invalidateAllBackgroundTilesRequest = true;
            break;
        case 0x48:
            objectPalette0 = DecodePalette(value);
            // Both object palettes share this request, so changing either one asks for all sprite
            // tiles again.
            cpu.tileCache.invalidateAllSpriteTilesRequest = true;
            break;
        case 0x49:
            objectPalette1 = DecodePalette(value);
            cpu.tileCache.invalidateAllSpriteTilesRequest = true;
            break;
        case 0x4A:
            windowY = value;
            break;
        case 0x4B:
            windowX = value;
            break;
        default:
            if (address >= 0xFF10 && address <= 0xFF3F) WriteSound(address, value);
            break;
    }
}

int IoRegisters::ReadJoypad() const {
    // A line reads 0 for a pressed key.
    const auto lines = [](bool bit0, bool bit1, bool bit2, bool bit3) {
        // With right and up held, bits 0 and 2 are 0 and the result is 2 + 8 = 10.
        return (!bit0 ? 1 : 0) | (!bit1 ? 2 : 0) | (!bit2 ? 4 : 0) | (!bit3 ? 8 : 0);
    };
    if (keyP14) return lines(rightKeyPressed, leftKeyPressed, upKeyPressed, downKeyPressed);
    if (keyP15) return lines(aButtonPressed, bButtonPressed, selectButtonPressed, startButtonPressed);
    return 0;
}

int IoRegisters::ReadLcdControl() const {
    // These bit positions must match WriteLcdControl, which compares this byte with the new one to
    // find what changed.
    return (lcdControlOperationEnabled << 7) | (windowTileMapDisplaySelect << 6) | (windowDisplayed << 5) |
           (backgroundAndWindowTileDataSelect << 4) | (backgroundTileMapDisplaySelect << 3) | (largeSprites << 2) |
           (spritesDisplayed << 1) | static_cast<int>(backgroundDisplayed);
}

void IoRegisters::WriteLcdControl(X80& cpu, int value) {
    // The tile-data and map selections change what every cached cell shows.
    const int changed = ReadLcdControl() ^ value;
    // The comparison needs the old fields, so it comes before the assignments. Going from 0x91 to
    // 0x99 changes 0x08, bit 3, and requests a rebuild; switching only sprites, bit 1, doesn't.
    if (Bit(changed, 4) || Bit(changed, 3) || Bit(changed, 6)) cpu.tileCache.invalidateAllBackgroundTilesRequest = true;
    lcdControlOperationEnabled = Bit(value, 7);
    windowTileMapDisplaySelect = Bit(value, 6);
    windowDisplayed = Bit(value, 5);
    backgroundAndWindowTileDataSelect = Bit(value, 4);
    backgroundTileMapDisplaySelect = Bit(value, 3);
    largeSprites = Bit(value, 2);
    spritesDisplayed = Bit(value, 1);
    backgroundDisplayed = Bit(value, 0);
}

void IoRegisters::WriteSound(int address, int value) {
    if (IsStoredSoundRegister(address)) soundRegisters[address - 0xFF10] = value;
    // The chip is told of every sound write, even one not stored, and after the array is updated,
    // so it sees the new value there.
    soundChip.WriteRegister(address, value, soundRegisters);
}

void IoRegisters::CopyToOam(X80& cpu, int sourcePage) {
    // Page 0xC1 copies 0xC100-0xC19F to 0xFE00-0xFE9F. The whole copy finishes within the register
    // write, and a page of at most 0xFF keeps the source below 0x10000.
    for (int i = 0; i < 160; ++i) cpu.WriteByte(0xFE00 + i, cpu.ReadByte(sourcePage * 256 + i));
}

}  // namespace emulator
