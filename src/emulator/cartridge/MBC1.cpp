/*
 * Serves reads by splitting an address into an 8 KiB region (address >> 13) and an offset (address
 * & 0x1FFF), and treats writes below 0x8000 as commands that change the selected banks. Those
 * selections are the state that ReadByte and both region methods share, so a region pointer
 * fetched before a bank switch still points at the old bank.
 */
#include "emulator/cartridge/MBC1.h"

#include <fmt/format.h>

#include "emulator/EmulatorError.h"

namespace emulator {

MBC1::MBC1(std::span<const std::uint8_t> fileData, const std::optional<std::vector<std::uint8_t>>& savedData,
           RomType romType, int romSize, int romBanks)
    : romType(romType), rom(fileData, romSize, romBanks) {
    if (savedData) RestoreSavedData(*savedData, ram);
}

int MBC1::ReadByte(int address) {
    // For 0x5234 the region is 2 and the offset 0x1234, inside the selected ROM bank. A bank the
    // image lacks gives null and ends in the exception.
    const std::uint8_t* memory = ReadableRegion(address >> 13);
    if (!memory || address < 0 || address > 0xBFFF)
        throw EmulatorError(fmt::format("Invalid cartridge read: {0:X}", address));
    return memory[address & 0x1FFF];
}

void MBC1::WriteByte(int address, int value) {
    if (address < 0x2000 || address > 0xBFFF) return;
    if (address < 0x4000) {
        // Replaces the low five bits and keeps bits 5 and 6: with bank 0x21 selected, writing 3
        // gives 0x23.
        const int bank = (value & 0x1F) | (selectedRomBank & 0x60);
        selectedRomBank = bank == 0 ? 1 : bank;
    } else if (address < 0x6000) {
        // The mode only steers later writes here; banks already selected stay. In ROM mode,
        // writing 2 with bank 5 selected gives 0x40 | 5 = 0x45.
        if (ramBankingMode)
            selectedRamBank = value & 3;
        else
            selectedRomBank = ((value * 32) & 0x60) | (selectedRomBank & 0x1F);
    } else if (address < 0x8000) {
        ramBankingMode = (value & 1) != 0;
    } else if (address >= 0xA000) {
        ram[static_cast<std::size_t>(selectedRamBank * 0x2000 + (address - 0xA000))] = static_cast<std::uint8_t>(value);
    }
}

const std::uint8_t* MBC1::ReadableRegion(int region) const {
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
            return ram.data() + selectedRamBank * 0x2000;
        default:
            return nullptr;
    }
}

// ROM regions give null because writes there are bank commands, which WriteByte has to interpret.
std::uint8_t* MBC1::WritableRegion(int region) { return region == 5 ? ram.data() + selectedRamBank * 0x2000 : nullptr; }

}  // namespace emulator
