/*
 * Keeps a ROM bank, a RAM bank and an enable flag, all set by writes below 0x6000, and resolves
 * reads through ReadableRegion. RAM is reachable only while RamMapped holds, which both the byte
 * and the region access check; that also keeps each RAM index inside the 32 KiB.
 */
#include "emulator/cartridge/MBC3.h"

#include <fmt/format.h>

#include "emulator/EmulatorError.h"

namespace emulator {

MBC3::MBC3(std::span<const std::uint8_t> fileData, const std::optional<std::vector<std::uint8_t>>& savedData,
           RomType romType, int romSize, int romBanks)
    : romType(romType), rom(fileData, romSize, romBanks) {
    if (savedData) RestoreSavedData(*savedData, ram);
}

int MBC3::ReadByte(int address) {
    const std::uint8_t* memory = address >= 0 && address <= 0xBFFF ? ReadableRegion(address >> 13) : nullptr;
    if (!memory) throw EmulatorError(fmt::format("Invalid cartridge read: {0:X}", address));
    return memory[address & 0x1FFF];
}

void MBC3::WriteByte(int address, int value) {
    if (address < 0 || (address >= 0x8000 && address < 0xA000) || address > 0xBFFF)
        throw EmulatorError(fmt::format("Invalid cartridge write: {0:X}", address));
    if (address < 0x2000) {
        // Only the low four bits count, so 0x0A and 0x1A both enable RAM and any other pattern
        // disables it.
        ramRTCEnambleFlag = (value & 0x0F) == 0x0A;
    } else if (address < 0x4000) {
        // Seven bits are taken in one write, and 0 becomes 1: 0x80 & 0x7F = 0 selects bank 1.
        const int bank = value & 0x7F;
        selectedRomBank = bank == 0 ? 1 : bank;
    } else if (address < 0x6000) {
        // Values 4 to 15 are kept but have no RAM behind them: writes are then dropped and reads
        // throw until a bank from 0 to 3 is selected.
        selectedRamBank = value & 0x0F;
    } else if (address >= 0xA000 && RamMapped()) {
        // Bank 3 at 0xBFFF gives 3 * 0x2000 + 0x1FFF = 0x7FFF, the last byte of ram.
        ram[static_cast<std::size_t>(selectedRamBank * 0x2000 + (address - 0xA000))] = static_cast<std::uint8_t>(value);
    }
}

const std::uint8_t* MBC3::ReadableRegion(int region) const {
    switch (region) {
        case 0:
        case 1:
            return rom.Bank(0) + region * 0x2000;
        case 2:
        case 3: {
            const std::uint8_t* bank = rom.Bank(selectedRomBank);
            return bank ? bank + (region - 2) * 0x2000 : nullptr;
        }
        case 5:
            return RamMapped() ? ram.data() + selectedRamBank * 0x2000 : nullptr;
        default:
            return nullptr;
    }
}

std::uint8_t* MBC3::WritableRegion(int region) {
    return region == 5 && RamMapped() ? ram.data() + selectedRamBank * 0x2000 : nullptr;
}

}  // namespace emulator
