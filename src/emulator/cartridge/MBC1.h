#pragma once
// Bank controller 1: up to 128 ROM banks selected in two parts, four 8 KiB RAM banks that need no
// enabling, and a mode bit that turns the upper bank bits into the RAM bank number.
#include "emulator/ICartridge.h"
#include "emulator/cartridge/RomBanks.h"
#include "emulator/cartridge/RomType.h"

namespace emulator {

class MBC1 final : public ICartridge {
public:
    /// Splits the image into banks and restores the RAM from savedData; throws EmulatorError on a bad size.
    MBC1(std::span<const std::uint8_t> fileData, const std::optional<std::vector<std::uint8_t>>& savedData,
         RomType romType, int romSize, int romBanks);

    /// Bank 0, the selected ROM bank or the selected RAM bank; throws "Invalid cartridge read" elsewhere.
    int ReadByte(int address) override;
    /// Bank selection (0x2000-0x7FFF) or RAM (0xA000-0xBFFF); other addresses are ignored.
    void WriteByte(int address, int value) override;
    /// The 32 KiB of RAM, bank 0 first.
    std::optional<std::vector<std::uint8_t>> GetSavedData() const override { return ram; }
    const std::uint8_t* ReadableRegion(int region) const override;
    std::uint8_t* WritableRegion(int region) override;

    RomType romType;
    RomBanks rom;
    std::vector<std::uint8_t> ram = std::vector<std::uint8_t>(4 * 0x2000);
    int selectedRomBank = 1;
    int selectedRamBank = 0;
    bool ramBankingMode = false;
};

}  // namespace emulator
