#pragma once
// Bank controller 3 (MBC5 images run on it too): up to 128 ROM banks and four 8 KiB RAM banks
// behind an enable register. The real-time clock is not emulated.
#include "emulator/ICartridge.h"
#include "emulator/cartridge/RomBanks.h"
#include "emulator/cartridge/RomType.h"

namespace emulator {

class MBC3 final : public ICartridge {
public:
    /// Splits the image into banks and restores the RAM from savedData; throws EmulatorError on a bad size.
    MBC3(std::span<const std::uint8_t> fileData, const std::optional<std::vector<std::uint8_t>>& savedData,
         RomType romType, int romSize, int romBanks);

    /// Bank 0, the selected ROM bank or the enabled RAM bank; throws "Invalid cartridge read" elsewhere.
    int ReadByte(int address) override;
    /// RAM enable, bank selection or RAM; throws "Invalid cartridge write" outside the cartridge areas.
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
    bool ramRTCEnambleFlag = false;

private:
    bool RamMapped() const { return ramRTCEnambleFlag && selectedRamBank <= 3; }
};

}  // namespace emulator
