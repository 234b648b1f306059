/*
 * Maps 16 KiB of fixed ROM, a switchable ROM bank and a small RAM that is reached byte by byte.
 * WriteByte sets the bank that later ReadByte and ReadableRegion calls use.
 */
#include "emulator/cartridge/MBC2.h"

#include <fmt/format.h>

#include "emulator/EmulatorError.h"

namespace emulator {

MBC2::MBC2(std::span<const std::uint8_t> fileData, const std::optional<std::vector<std::uint8_t>>& savedData,
           RomType romType, int romSize, int romBanks)
    : romType(romType), rom(fileData, romSize, romBanks) {
    if (savedData) RestoreSavedData(*savedData, ram);
}

int MBC2::ReadByte(int address) {
    // RAM is answered before the region lookup because 512 cells cannot fill an 8 KiB region, so
    // ReadableRegion gives null for region 5.
    if (address >= 0xA000 && address <= 0xA1FF) return ram[static_cast<std::size_t>(address - 0xA000)];
    const std::uint8_t* memory = address >= 0 && address < 0x8000 ? ReadableRegion(address >> 13) : nullptr;
    if (!memory) throw EmulatorError(fmt::format("Invalid cartridge address: {0:X}", address));
    return memory[address & 0x1FFF];
}

void MBC2::WriteByte(int address, int value) {
    // Masking first serves both uses: 0x1F stores 0x0F in a cell or selects bank 15. Writes
    // elsewhere fall through without effect.
    value &= 0x0F;
    if (address >= 0xA000 && address <= 0xA1FF)
        ram[static_cast<std::size_t>(address - 0xA000)] = static_cast<std::uint8_t>(value);
    else if (address >= 0x2000 && address <= 0x3FFF)
        selectedRomBank = value;
}

const std::uint8_t* MBC2::ReadableRegion(int region) const {
    if (region == 0 || region == 1) return rom.Bank(0) + region * 0x2000;
    if (region != 2 && region != 3) return nullptr;
    const std::uint8_t* bank = rom.Bank(selectedRomBank);
    return bank ? bank + (region - 2) * 0x2000 : nullptr;
}

}  // namespace emulator
