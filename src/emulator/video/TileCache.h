#pragma once
// Already decoded colours of the background map, the window and every sprite tile, so that a line
// of the picture is a copy plus a sprite pass. Video RAM writes, palette changes and LCDC changes
// mark what is stale; the Update calls rebuild only that, once per visible line of a shown frame.
//
//   InvalidateVideoRam                  what a video RAM write makes stale
//   UpdateWindow / UpdateBackground / UpdateSpriteTiles   the rebuilds, in this order
//   Background / Window / SpriteRow     read access for the line composer
#include <array>
#include <cstdint>
#include <vector>

namespace emulator {

class X80;

class TileCache {
public:
    static constexpr int kBackgroundSize = 256;
    static constexpr int kWindowWidth = 168;
    static constexpr int kWindowHeight = 144;

    TileCache();

    /// Marks what a write at video RAM address (0x8000-0x9FFF) makes stale.
    void InvalidateVideoRam(int address);
    // The Update calls run for every visible line of a shown frame and usually find nothing
    // stale: that test is inline, the work is not.
    /// Redraws the stale cells of the window's first 18 x 21 map cells (clears no flag).
    void UpdateWindow(const X80& cpu) {
        if (anyBackgroundTileInvalidated_ || invalidateAllBackgroundTilesRequest) RedrawWindow(cpu);
    }
    /// Redraws the stale cells of the 32 x 32 background map and clears their flags.
    void UpdateBackground(const X80& cpu) {
        if (anyBackgroundTileInvalidated_ || invalidateAllBackgroundTilesRequest) RedrawBackground(cpu);
    }
    /// Redecodes the stale sprite tiles under both object palettes.
    void UpdateSpriteTiles(const X80& cpu) {
        if (anySpriteTileInvalidated_ || invalidateAllSpriteTilesRequest) RedecodeSpriteTiles(cpu);
    }

    /// Background row y (0-255): 256 ARGB colours.
    const std::uint32_t* Background(int y) const {
        return &backgroundBuffer[static_cast<std::size_t>(y) * kBackgroundSize];
    }
    /// Window row y (0-143): 168 ARGB colours.
    const std::uint32_t* Window(int y) const { return &windowBuffer[static_cast<std::size_t>(y) * kWindowWidth]; }
    /// Row `row` of sprite tile `tile` under a palette index: 8 colours, 0 where transparent.
    const std::uint32_t* SpriteRow(int tile, int row, int palette) const {
        return &spriteTile[((static_cast<std::size_t>(palette) * 256 + tile) * 8 + row) * 8];
    }

    std::vector<std::uint32_t> backgroundBuffer;
    // The per-cell and per-tile flags are set through InvalidateVideoRam, which also keeps the
    // summaries below; the whole-cache requests may be set directly.
    std::array<std::array<bool, 32>, 32> backgroundTileInvalidated{};
    bool invalidateAllBackgroundTilesRequest = false;
    std::vector<std::uint32_t> windowBuffer;
    /// Palette index, then tile, row and column: each sprite row is 8 consecutive colours.
    std::vector<std::uint32_t> spriteTile;
    std::array<bool, 256> spriteTileInvalidated{};
    bool invalidateAllSpriteTilesRequest = false;

private:
    void RedrawWindow(const X80& cpu);
    void RedrawBackground(const X80& cpu);
    void RedecodeSpriteTiles(const X80& cpu);

    // Whether any single flag above is set, so that a line with nothing stale costs two tests
    // instead of a scan of 1,280 flags.
    bool anyBackgroundTileInvalidated_ = false;
    bool anySpriteTileInvalidated_ = false;
};

}  // namespace emulator
