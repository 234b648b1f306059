#pragma once
// Bank controller 2: up to 16 ROM banks and 512 built-in RAM cells of 4 bits.
#include "emulator/ICartridge.h"
#include "emulator/cartridge/RomBanks.h"
#include "emulator/cartridge/RomType.h"

namespace emulator {

class MBC2 final : public ICartridge {
public:
    /// Splits the image into banks and restores the RAM from savedData; throws EmulatorError on a bad size.
    MBC2(std::span<const std::uint8_t> fileData, const std::optional<std::vector<std::uint8_t>>& savedData,
         RomType romType, int romSize, int romBanks);

    /// Bank 0, the selected bank or a RAM cell; throws "Invalid cartridge address" elsewhere.
    int ReadByte(int address) override;
    /// The low 4 bits of the value select the bank (0x2000-0x3FFF) or fill a RAM cell (0xA000-0xA1FF).
    void WriteByte(int address, int value) override;
    /// The 512 RAM cells, one per byte.
    std::optional<std::vector<std::uint8_t>> GetSavedData() const override { return ram; }
    const std::uint8_t* ReadableRegion(int region) const override;

    RomType romType;
    RomBanks rom;
    std::vector<std::uint8_t> ram = std::vector<std::uint8_t>(512);
    int selectedRomBank = 1;
};

}  // namespace emulator
