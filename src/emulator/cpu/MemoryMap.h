#pragma once
// The console's own memory and the page tables that let the bus reach most of the 64 KiB address
// space with one table look-up: a 256-byte page maps either straight to host memory or to null,
// and null sends the access down the slow path (cartridge controller, video RAM with cache
// invalidation, I/O registers, high RAM).
//
//   MapFixedAreas   video RAM (reads), work RAM with its echo, OAM
//   MapCartridge    the cartridge's current banks, asked again after every bank-control write
#include <array>
#include <cstdint>

#include "emulator/ICartridge.h"

namespace emulator {

class MemoryMap {
public:
    MemoryMap() { MapFixedAreas(); }
    MemoryMap(const MemoryMap&) = delete;
    MemoryMap& operator=(const MemoryMap&) = delete;

    /// Points the pages of the console's own memory at their arrays.
    void MapFixedAreas();
    /// Points the cartridge pages at the memory the cartridge shows now (null: ask the cartridge).
    void MapCartridge(ICartridge* cartridge);

    std::array<std::uint8_t, 0x2000> videoRam{};
    std::array<std::uint8_t, 0x2000> workRam{};
    std::array<std::uint8_t, 0x100> oam{};
    std::array<std::uint8_t, 0x100> highRam{};

    std::array<const std::uint8_t*, 256> readPages{};
    std::array<std::uint8_t*, 256> writePages{};
};

}  // namespace emulator
