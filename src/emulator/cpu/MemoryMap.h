#pragma once
// The console's own memory and the page tables that let the bus reach most of the 64 KiB address
// space with one table look-up: a 256-byte page maps either straight to host memory or to null,
// and null sends the access down the slow path (cartridge controller, video RAM with cache
// invalidation, I/O registers, high RAM).
//
//   MapFixedAreas   video RAM (reads), work RAM with its echo, OAM
//   MapCartridge    the cartridge's current banks, asked again after every bank-control write
//   CodeAreaAt      the directly readable memory around an address, for running code from it
#include <array>
#include <cstdint>

#include "emulator/ICartridge.h"

namespace emulator {

class MemoryMap {
public:
    /// A stretch of the address space that is one block of host memory: `size` bytes from guest
    /// address `first` at `memory`. Size 0: reads at the address go through the slow path.
    struct CodeArea {
        const std::uint8_t* memory = nullptr;
        int first = 0;
        int size = 0;
    };

    MemoryMap() { MapFixedAreas(); }
    MemoryMap(const MemoryMap&) = delete;
    MemoryMap& operator=(const MemoryMap&) = delete;

    /// Points the pages of the console's own memory at their arrays.
    void MapFixedAreas();
    /// Points the cartridge pages at the memory the cartridge shows now (null: ask the cartridge).
    void MapCartridge(ICartridge* cartridge);
    /// The largest area around address (0-0xFFFF) whose reads are plain host memory, contiguous.
    /// (Inline, and the last answer kept until the map changes: the interpreter asks at the start
    /// of every run, mostly about the same area.)
    CodeArea CodeAreaAt(int address) const {
        if (static_cast<unsigned>(address - lastCodeArea_.first) < static_cast<unsigned>(lastCodeArea_.size))
            return lastCodeArea_;
        lastCodeArea_ = FindCodeArea(address);
        return lastCodeArea_;
    }

    std::array<std::uint8_t, 0x2000> videoRam{};
    std::array<std::uint8_t, 0x2000> workRam{};
    std::array<std::uint8_t, 0x100> oam{};
    std::array<std::uint8_t, 0x100> highRam{};

    std::array<const std::uint8_t*, 256> readPages{};
    std::array<std::uint8_t*, 256> writePages{};

private:
    static constexpr int kPage = 0x100, kPages = 0x100;
    static constexpr int kPagesPerBlock = 0x2000 / kPage;
    static constexpr int kEchoEndPage = 0xFE;  // the echo of work RAM stops where OAM begins

    // A block is the pages mapped as one unit: an 8 KiB region, except at the top, where the echo
    // of work RAM, OAM and the I/O page each stand alone.
    static int BlockFirst(int page) {
        return page < 0xE0 ? page & ~(kPagesPerBlock - 1) : page < kEchoEndPage ? 0xE0 : page;
    }
    static int BlockEnd(int page) {
        return page < 0xE0 ? (page | (kPagesPerBlock - 1)) + 1 : page < kEchoEndPage ? kEchoEndPage : page + 1;
    }

    CodeArea FindCodeArea(int address) const {
        // High RAM shares its page with the I/O registers and IE, so it is its own area.
        if (address >= 0xFF80 && address < 0xFFFF) return {highRam.data() + 0x80, 0xFF80, 0x7F};
        const int page = address >> 8;
        if (!readPages[page]) return {};
        // Every page of a block is mapped by the same rule (both Map functions fill whole blocks),
        // so a block is contiguous when its first page is; neighbouring blocks join when they
        // continue the same host memory (the two halves of a ROM bank, banks 0 and 1).
        int first = BlockFirst(page), end = BlockEnd(page);
        while (first > 0 && readPages[first - 1] && readPages[first - 1] + kPage == readPages[first])
            first = BlockFirst(first - 1);
        while (end < kPages && readPages[end] && readPages[end - 1] + kPage == readPages[end]) end = BlockEnd(end);
        return {readPages[first], first * kPage, (end - first) * kPage};
    }

    mutable CodeArea lastCodeArea_;  // cleared by both Map functions
};

}  // namespace emulator
