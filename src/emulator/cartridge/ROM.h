#pragma once
// The plain 32 KiB cartridge: no banks, no RAM; 0xA000-0xBFFF mirrors image bytes 0x2000-0x3FFF.
#include <span>

#include "emulator/ICartridge.h"
#include "emulator/cartridge/RomType.h"

namespace emulator {

class ROM final : public ICartridge {
public:
    /// Keeps the whole image as it is.
    explicit ROM(std::span<const std::uint8_t> fileData);

    /// Image byte at address AND 0x7FFF; throws "Invalid cartridge read" past the image's end.
    int ReadByte(int address) override;
    /// Ignored: there is nothing to control.
    void WriteByte(int address, int value) override {}
    /// None: this cartridge keeps nothing.
    std::optional<std::vector<std::uint8_t>> GetSavedData() const override { return std::nullopt; }
    const std::uint8_t* ReadableRegion(int region) const override;

    RomType romType = RomType::ROM;

private:
    std::vector<std::uint8_t> fileData_;
};

}  // namespace emulator
