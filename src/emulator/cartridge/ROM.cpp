/*
 * Serves a private copy of the image through a 15-bit address mask, with no state that changes
 * after construction.
 */
#include "emulator/cartridge/ROM.h"

#include <fmt/format.h>

#include "emulator/EmulatorError.h"

namespace emulator {

ROM::ROM(std::span<const std::uint8_t> fileData) : fileData_(fileData.begin(), fileData.end()) {}

int ROM::ReadByte(int address) {
    const std::size_t offset = static_cast<std::size_t>(address & 0x7FFF);
    if (offset >= fileData_.size()) throw EmulatorError(fmt::format("Invalid cartridge read: {0:X}", address));
    return fileData_[offset];
}

const std::uint8_t* ROM::ReadableRegion(int region) const {
    const std::size_t offset = static_cast<std::size_t>((region * 0x2000) & 0x7FFF);
    const bool mapped = region <= 3 || region == 5;
    // A region is offered only when all its 8 KiB lie in the image; bytes of a partly filled one
    // can still be read through ReadByte.
    return mapped && offset + 0x2000 <= fileData_.size() ? fileData_.data() + offset : nullptr;
}

}  // namespace emulator
