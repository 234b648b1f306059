/*
 * Keeps decoded pixels in step with video RAM by redrawing what has been marked stale.
 * InvalidateVideoRam sets flags, and the Redraw and Redecode methods consume them, reading tiles,
 * maps and palettes from the CPU object. The window and the background share one set of cell
 * flags, which only the background pass clears, so the window must be redrawn first. Sprite tiles
 * have their own flags and can be decoded independently.
 */
#include "emulator/video/TileCache.h"

#include "emulator/cpu/X80.h"

namespace emulator {
namespace {

/// Colour numbers (0-3) of the 8 pixels of one tile row, leftmost first.
std::array<int, 8> DecodeRow(std::uint8_t low, std::uint8_t high) {
    std::array<int, 8> colours{};
    // The low byte supplies bit 0 and the high byte bit 1, with bit 7 leftmost: low 0x80 and high
    // 0xC0 give 3, 2, then six zeros.
    for (int x = 0; x < 8; ++x) colours[x] = ((low >> (7 - x)) & 1) | (((high >> (7 - x)) & 1) << 1);
    return colours;
}

/// Video RAM offset of background/window tile n under the current tile-data selection.
int TileDataOffset(const X80& cpu, int n) {
    // The second mode treats n as signed around 0x1000: 1 gives 0x1010 and 0xFF gives 0x0FF0.
    // Tiles 0x80 to 0xFF land at the same offsets in both modes.
    return cpu.io.backgroundAndWindowTileDataSelect ? 16 * n : 0x1000 + 16 * static_cast<std::int8_t>(n);
}

/// Decodes the tile named at map offset `mapOffset` into an 8 x 8 block starting at `target`.
void DrawCell(const X80& cpu, int mapOffset, std::uint32_t* target, int stride) {
    const auto& videoRam = cpu.memory.videoRam;
    // Palette colours are baked into the buffer, so a palette change needs the affected cells
    // drawn again.
    const int tile = TileDataOffset(cpu, videoRam[static_cast<std::size_t>(mapOffset)]);
    for (int y = 0; y < 8; ++y) {
        const auto colours = DecodeRow(videoRam[static_cast<std::size_t>(tile + 2 * y)],
                                       videoRam[static_cast<std::size_t>(tile + 2 * y + 1)]);
        for (int x = 0; x < 8; ++x)
            target[y * stride + x] = cpu.io.backgroundPalette[static_cast<std::size_t>(colours[x])];
    }
}

}  // namespace

TileCache::TileCache()
    : backgroundBuffer(static_cast<std::size_t>(kBackgroundSize) * kBackgroundSize),
      windowBuffer(static_cast<std::size_t>(kWindowWidth) * kWindowHeight),
      spriteTile(2 * 256 * 8 * 8) {}

void TileCache::InvalidateVideoRam(int address) {
    if (address < 0x9000) {
        // Each tile takes 16 bytes, so 0x8123 marks sprite tile 18. Any number of map cells may
        // show the same tile, hence the request for the whole background.
        spriteTileInvalidated[static_cast<std::size_t>((address - 0x8000) / 16)] = true;
        anySpriteTileInvalidated_ = true;
        invalidateAllBackgroundTilesRequest = true;
    } else if (address < 0x9800) {
        invalidateAllBackgroundTilesRequest = true;
    } else {
        // Both maps fold onto the same flags: 0x9821 and 0x9C21 each mark row 1, column 1.
        backgroundTileInvalidated[static_cast<std::size_t>(((address - 0x9800) % 0x400) / 32)]
                                 [static_cast<std::size_t>(address & 0x1F)] = true;
        anyBackgroundTileInvalidated_ = true;
    }
}

void TileCache::RedrawWindow(const X80& cpu) {
    const int mapBase = cpu.io.windowTileMapDisplaySelect ? 0x1C00 : 0x1800;
    // 18 rows by 21 columns of 8-pixel cells exactly fill the 168 x 144 window buffer.
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 21; ++c)
            if (backgroundTileInvalidated[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] ||
                invalidateAllBackgroundTilesRequest)
                DrawCell(cpu, mapBase + 32 * r + c,
                         &windowBuffer[static_cast<std::size_t>(8 * r * kWindowWidth + 8 * c)], kWindowWidth);
}

void TileCache::RedrawBackground(const X80& cpu) {
    const int mapBase = cpu.io.backgroundTileMapDisplaySelect ? 0x1C00 : 0x1800;
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) {
            bool& stale = backgroundTileInvalidated[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (!stale && !invalidateAllBackgroundTilesRequest) continue;
            stale = false;
            DrawCell(cpu, mapBase + 32 * r + c,
                     &backgroundBuffer[static_cast<std::size_t>(8 * r * kBackgroundSize + 8 * c)], kBackgroundSize);
        }
    // The request is dropped only after the loop, since every cell tests it.
    invalidateAllBackgroundTilesRequest = false;
    anyBackgroundTileInvalidated_ = false;
}

void TileCache::RedecodeSpriteTiles(const X80& cpu) {
    const auto& videoRam = cpu.memory.videoRam;
    for (int t = 0; t < 256; ++t) {
        if (!spriteTileInvalidated[static_cast<std::size_t>(t)] && !invalidateAllSpriteTilesRequest) continue;
        spriteTileInvalidated[static_cast<std::size_t>(t)] = false;
        for (int y = 0; y < 8; ++y) {
            const auto colours = DecodeRow(videoRam[static_cast<std::size_t>(16 * t + 2 * y)],
                                           videoRam[static_cast<std::size_t>(16 * t + 2 * y + 1)]);
            // This index must match SpriteRow: palette 1, tile 3, row 2 starts at ((256 + 3) * 8 +
            // 2) * 8 = 16592.
            std::uint32_t* row0 =
                &spriteTile[((0 * 256 + static_cast<std::size_t>(t)) * 8 + static_cast<std::size_t>(y)) * 8];
            std::uint32_t* row1 =
                &spriteTile[((1 * 256 + static_cast<std::size_t>(t)) * 8 + static_cast<std::size_t>(y)) * 8];
            for (int x = 0; x < 8; ++x) {
                const int k = colours[static_cast<std::size_t>(x)];
                // Colour number 0 is stored as 0 whatever the palette says, and the line composer
                // skips such pixels as transparent.
                row0[x] = k ? cpu.io.objectPalette0[static_cast<std::size_t>(k)] : 0;
                row1[x] = k ? cpu.io.objectPalette1[static_cast<std::size_t>(k)] : 0;
            }
        }
    }
    invalidateAllSpriteTilesRequest = false;
    anySpriteTileInvalidated_ = false;
}

}  // namespace emulator
