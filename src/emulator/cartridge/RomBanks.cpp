/*
 * Checks and pads the image for the bank controllers and restores their RAM, throwing before
 * anything is copied when sizes do not fit.
 */
#include "emulator/cartridge/RomBanks.h"

#include <fmt/format.h>

#include <algorithm>

#include "emulator/EmulatorError.h"

namespace emulator {

RomBanks::RomBanks(std::span<const std::uint8_t> fileData, int romSize, int romBanks) {
    // Has to come first, since romBanks is the divisor below.
    if (romBanks <= 0 || romSize <= 0)
        throw EmulatorError("Cannot emulate the cartridge's ROM size code: it gives no ROM banks.");
    if (fileData.size() > static_cast<std::size_t>(romSize))
        throw EmulatorError(
            fmt::format("The cartridge image is longer than its ROM size: {0} > {1} bytes.", fileData.size(), romSize));
    count_ = romBanks;
    bankSize_ = romSize / romBanks;
    // The full size is allocated whatever the image length, so each bank pointer has bankSize_
    // bytes behind it; a 40000-byte image of size 65536 ends in 25536 zeros.
    data_.assign(static_cast<std::size_t>(romSize), 0);
    std::copy(fileData.begin(), fileData.end(), data_.begin());
}

void RestoreSavedData(const std::vector<std::uint8_t>& savedData, std::span<std::uint8_t> ram) {
    if (savedData.size() > ram.size())
        throw EmulatorError(fmt::format("The save data is longer than the cartridge RAM: {0} > {1} bytes.",
                                        savedData.size(), ram.size()));
    // A shorter save fills only the start and leaves the rest of ram as it was.
    std::copy(savedData.begin(), savedData.end(), ram.begin());
}

}  // namespace emulator
