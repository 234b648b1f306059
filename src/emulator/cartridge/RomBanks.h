#pragma once
// The cartridge image cut into equal ROM banks, as every bank controller holds it. Bytes past the
// end of a short image read as 0; a bank number past the last bank has no memory behind it.
#include <cstdint>
#include <span>
#include <vector>

namespace emulator {

class RomBanks {
public:
    /// Splits the image into romBanks banks of romSize / romBanks bytes; throws EmulatorError when
    /// the size code gave no banks or the image is longer than romSize.
    RomBanks(std::span<const std::uint8_t> fileData, int romSize, int romBanks);

    /// Bank b's bytes, or null when b is not a bank of this image.
    const std::uint8_t* Bank(int b) const {
        return b >= 0 && b < count_ ? data_.data() + static_cast<std::size_t>(b) * bankSize_ : nullptr;
    }
    /// Number of banks.
    int Count() const { return count_; }
    /// Bytes per bank.
    int BankSize() const { return bankSize_; }

private:
    std::vector<std::uint8_t> data_;
    int count_ = 0;
    int bankSize_ = 0;
};

/// Copies battery-save data into cartridge RAM from offset 0; throws EmulatorError when it does not fit.
void RestoreSavedData(const std::vector<std::uint8_t>& savedData, std::span<std::uint8_t> ram);

}  // namespace emulator
