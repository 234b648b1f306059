/*
 * Builds a screen line by copying cached rows and then laying sprites over them. The background
 * pass fills all 160 pixels, so it must come first; the window then overwrites its part. Sprites
 * come last because those marked as behind test the colour already in the line. Nothing is decoded
 * here, and only the pixel span is written.
 */
#include "emulator/video/LineComposer.h"

#include <algorithm>

#include "emulator/cpu/X80.h"

namespace emulator {
namespace {

void DrawBackground(const X80& cpu, int line, std::span<std::uint32_t, kScreenWidth> pixels) {
    if (!cpu.io.backgroundDisplayed) {
        std::fill(pixels.begin(), pixels.end(), 0u);
        return;
    }
    const std::uint32_t* row = cpu.tileCache.Background((cpu.io.scrollY + line) & 0xFF);
    const int start = cpu.io.scrollX & 0xFF;
    // The map row wraps at 256, so the copy is split: scrollX 200 takes 56 pixels from column 200
    // and 104 from column 0. Up to scrollX 96 the second copy is empty.
    const int firstPart = std::min(kScreenWidth, TileCache::kBackgroundSize - start);
    std::copy(row + start, row + start + firstPart, pixels.begin());
    std::copy(row, row + (kScreenWidth - firstPart), pixels.begin() + firstPart);
}

void DrawWindow(const X80& cpu, int line, std::span<std::uint32_t, kScreenWidth> pixels) {
    const IoRegisters& io = cpu.io;
    if (!io.windowDisplayed || io.windowY < 0 || io.windowY > 143 || io.windowX < 0 || io.windowX > 166) return;
    if (line < io.windowY || line >= io.windowY + kScreenHeight) return;
    const std::uint32_t* row = cpu.tileCache.Window(line - io.windowY);
    const int first = std::max(0, io.windowX - 7);
    // Window column 0 sits at screen column windowX - 7: windowX 87 fills screen columns 80 to 159
    // from window columns 0 to 79.
    const int last = std::min(kScreenWidth, io.windowX + 153);  // one past the end
    if (first < last) std::copy(row + first - io.windowX + 7, row + last - io.windowX + 7, pixels.begin() + first);
}

void DrawSprites(const X80& cpu, int line, std::span<std::uint32_t, kScreenWidth> pixels) {
    const auto& oam = cpu.memory.oam;
    const bool large = cpu.io.largeSprites;
    const int height = large ? 16 : 8;
    for (int entry = 0; entry < 40; ++entry) {
        // Most entries miss the line: that test comes first.
        const int y = oam[4 * entry];
        const int c = line - y + 16;
        if (c < 0 || c >= height) continue;
        const int x = oam[4 * entry + 1], tileByte = oam[4 * entry + 2], attributes = oam[4 * entry + 3];
        if (y < 1 || y > 159 || x < 1 || x > 167) continue;
        const bool behind = (attributes & 0x80) != 0, flipY = (attributes & 0x40) != 0,
                   flipX = (attributes & 0x20) != 0;
        int tile = tileByte, row = flipY ? 7 - c : c;
        if (large) {
            const int top = tileByte & 0xFE;
            const bool upperHalf = c < 8;
            tile = upperHalf != flipY ? top : top + 1;
            row = upperHalf ? (flipY ? 7 - c : c) : (flipY ? 15 - c : c - 8);
        }
        const std::uint32_t* colours = cpu.tileCache.SpriteRow(tile, row, (attributes >> 4) & 1);
        // Column l of the sprite lands on screen column x - 8 + l; only those on the screen count.
        const int firstColumn = std::max(0, 8 - x), endColumn = std::min(8, kScreenWidth + 8 - x);
        const int step = flipX ? -1 : 1;
        // With x = 3 the first visible column is 5; flipped, reading starts at colour 2 and steps
        // down to 0.
        const std::uint32_t* colour = colours + (flipX ? 7 - firstColumn : firstColumn);
        for (int screenX = x - 8 + firstColumn; screenX < x - 8 + endColumn; ++screenX, colour += step) {
            if (*colour != 0 && (!behind || pixels[screenX] == kShades[0])) pixels[screenX] = *colour;
        }
    }
}

}  // namespace

void ComposeLine(const X80& cpu, int line, std::span<std::uint32_t, kScreenWidth> pixels) {
    DrawBackground(cpu, line, pixels);
    DrawWindow(cpu, line, pixels);
    if (cpu.io.spritesDisplayed) DrawSprites(cpu, line, pixels);
}

}  // namespace emulator
