/*
 * Fills the page tables with host pointers, keeping the console's own memory apart from the
 * cartridge's, so that a bank change redoes only the cartridge's pages.
 */
#include "emulator/cpu/MemoryMap.h"

namespace emulator {

void MemoryMap::MapFixedAreas() {
    lastCodeArea_ = {};
    // Video RAM is read directly but written through the slow path, which invalidates the tile caches.
    for (int page = 0; page < kPagesPerBlock; ++page) readPages[0x80 + page] = videoRam.data() + page * kPage;
    for (int page = 0; page < kPagesPerBlock; ++page) {
        readPages[0xC0 + page] = writePages[0xC0 + page] = workRam.data() + page * kPage;
        // Page 0xFD, at offset 0x1D, is the last echo page; 0xFE belongs to OAM.
        if (0xE0 + page <= 0xFD) readPages[0xE0 + page] = writePages[0xE0 + page] = workRam.data() + page * kPage;
    }
    readPages[0xFE] = writePages[0xFE] = oam.data();
}

void MemoryMap::MapCartridge(ICartridge* cartridge) {
    // A kept area could still point into a bank that has just been switched out.
    lastCodeArea_ = {};
    // Region 4 (0x8000-0x9FFF) is left out because it is video RAM, whose pages must keep their
    // mapping.
    for (int region : {0, 1, 2, 3, 5}) {
        const std::uint8_t* readable = cartridge ? cartridge->ReadableRegion(region) : nullptr;
        std::uint8_t* writable = cartridge ? cartridge->WritableRegion(region) : nullptr;
        for (int page = 0; page < kPagesPerBlock; ++page) {
            readPages[region * kPagesPerBlock + page] = readable ? readable + page * kPage : nullptr;
            writePages[region * kPagesPerBlock + page] = writable ? writable + page * kPage : nullptr;
        }
    }
}

}  // namespace emulator
