#pragma once
// The cartridge as the console bus sees it: every access to 0x0000-0x7FFF and 0xA000-0xBFFF.
//
//   ReadByte / WriteByte    one bus access (bank control writes included); may throw EmulatorError
//   GetSavedData            the battery RAM image to keep, or none
//   ReadableRegion / WritableRegion
//                           optional fast path: host memory that an 8 KiB region maps to right now
#include <cstdint>
#include <optional>
#include <vector>

namespace emulator {

class ICartridge {
public:
    virtual ~ICartridge() = default;

    /// Reads one byte (0-255) at a cartridge address; throws EmulatorError for an unmapped one.
    virtual int ReadByte(int address) = 0;
    /// Writes one byte at a cartridge address (bank registers or RAM).
    virtual void WriteByte(int address, int value) = 0;
    /// The battery-save image, or none when the cartridge keeps nothing.
    virtual std::optional<std::vector<std::uint8_t>> GetSavedData() const = 0;

    // The bus reads instructions from the cartridge millions of times a second; a virtual call per
    // byte would dominate. A controller may therefore hand out the 8 KiB of memory that region
    // `region` (address / 0x2000) currently shows. The bus asks again after every write below
    // 0x8000 (bank control) and uses ReadByte/WriteByte wherever the answer is null.

    /// Memory that reads of the region see, or null when reads must go through ReadByte.
    virtual const std::uint8_t* ReadableRegion(int region) const { return nullptr; }
    /// Memory that writes of the region may store into, or null when writes must go through WriteByte.
    virtual std::uint8_t* WritableRegion(int region) { return nullptr; }
};

}  // namespace emulator
