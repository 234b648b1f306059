// Composed pictures compared pixel by pixel with a reference that decodes every pixel straight
// from video RAM and OAM, plus the layer rules that matter on their own (scroll wrap, window
// position, sprite size, flips, order and the behind-background test).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "emulator/Emulator.h"
#include "emulator/testing/RomBuilder.h"
#include "support/RecordingVideo.h"

namespace emulator::testing {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF, kLight = 0xFFAAAAAA, kDark = 0xFF555555, kBlack = 0xFF000000;

/// The picture as the console defines it, one pixel at a time.
class ReferencePicture {
public:
    explicit ReferencePicture(X80& cpu) : cpu_(cpu) {}

    std::uint32_t Pixel(int i, int j) const {
        const IoRegisters& io = cpu_.io;
        std::uint32_t colour = io.backgroundDisplayed ? MapColour(io.backgroundTileMapDisplaySelect,
                                                                  (io.scrollY + i) & 0xFF, (io.scrollX + j) & 0xFF)
                                                      : 0;
        // windowX is stored 7 past the screen column, so 7 is the left edge and 166 leaves just
        // column 159. With windowX 3, screen column 0 shows window column 4. The window ignores
        // the scroll registers and counts from its own corner.
        if (io.windowDisplayed && io.windowY >= 0 && io.windowY <= 143 && io.windowX >= 0 && io.windowX <= 166 &&
            i >= io.windowY && i < io.windowY + 144 && j >= io.windowX - 7 && j < io.windowX + 153)
            colour = MapColour(io.windowTileMapDisplaySelect, i - io.windowY, j - io.windowX + 7);
        if (!io.spritesDisplayed) return colour;
        // Ascending order lets a later entry overwrite an earlier one. The running colour is also
        // what the behind test sees, so an earlier sprite's black pixel blocks a later
        // behind-background sprite.
        for (int e = 0; e < 40; ++e) colour = SpriteOver(e, i, j, colour);
        return colour;
    }

private:
    // A tile row is two bytes, the first giving the low bit and the second the high bit, with bit
    // 7 leftmost. Bytes 0x0F and 0xFF give 2 at x = 0 and 3 at x = 5.
    int ColourNumber(int tileOffset, int x, int y) const {
        const auto& vram = cpu_.memory.videoRam;
        return ((vram[tileOffset + 2 * y] >> (7 - x)) & 1) | (((vram[tileOffset + 2 * y + 1] >> (7 - x)) & 1) << 1);
    }

    std::uint32_t MapColour(bool highMap, int y, int x) const {
        const int n = cpu_.memory.videoRam[(highMap ? 0x1C00 : 0x1800) + 32 * (y / 8) + x / 8];
        // Signed numbering puts tile 0 at offset 0x1000. Map byte 0x80 becomes -128 and lands on
        // 0x800, the same offset unsigned numbering gives it; bytes below 0x80 reach different
        // tiles in the two modes.
        const int tile = cpu_.io.backgroundAndWindowTileDataSelect ? 16 * n : 0x1000 + 16 * static_cast<std::int8_t>(n);
        return cpu_.io.backgroundPalette[ColourNumber(tile, x % 8, y % 8)];
    }

    std::uint32_t SpriteOver(int e, int i, int j, std::uint32_t below) const {
        const auto& oam = cpu_.memory.oam;
        const int y = oam[4 * e], x = oam[4 * e + 1], tile = oam[4 * e + 2], attr = oam[4 * e + 3];
        const int height = cpu_.io.largeSprites ? 16 : 8;
        // Positions are stored 16 lines and 8 columns too high, so y = 16, x = 8 is the top left
        // corner. An entry whose y or x is 0 is skipped, whatever its other coordinate.
        if (y < 1 || y > 159 || x < 1 || x > 167 || i < y - 16 || i >= y - 16 + height || j < x - 8 || j >= x)
            return below;
        int row = i - (y - 16), column = j - (x - 8);
        // Flipping over the full height also swaps the two tiles of a tall sprite: row 0 becomes
        // 15, which is row 7 of the second tile.
        if (attr & 0x40) row = height - 1 - row;
        if (attr & 0x20) column = 7 - column;
        const int t = cpu_.io.largeSprites ? (tile & 0xFE) + row / 8 : tile;
        const int k = ColourNumber(16 * t, column, row % 8);
        // Transparency goes by the colour number before the palette, while the behind test goes by
        // the final colour beneath. A pixel without any layer has value 0, which is not white, so
        // it hides such a sprite too.
        if (k == 0 || ((attr & 0x80) && below != kWhite)) return below;
        return (attr & 0x10 ? cpu_.io.objectPalette1 : cpu_.io.objectPalette0)[k];
    }

    X80& cpu_;
};

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        RomBuilder builder;
        // The program disables interrupts and jumps to itself, so nothing it executes writes to
        // the video memory or registers the tests set.
        builder.At(0x100).Emit({op::DI}).Label("spin").Jr(op::JR, "spin");
        emulator.LoadRom(builder.Build());
        cpu = emulator.Cpu();
    }

    /// Random tiles, maps and sprites from a seed.
    void FillScene(unsigned seed) {
        std::mt19937 random(seed);
        for (int a = 0x8000; a < 0xA000; ++a) cpu->WriteByte(a, static_cast<int>(random() & 0xFF));
        // The range 0 to 175 puts many sprites on screen and still yields hidden positions such as
        // y = 160. As attributes, these values never combine 0x80 with 0x40.
        for (int a = 0xFE00; a < 0xFEA0; ++a) cpu->WriteByte(a, static_cast<int>(random() % 176));
    }

    void ExpectMatchesReference(const char* what) {
        emulator.UpdateModel(true);
        const ReferencePicture reference(*cpu);
        // Past five detailed failures, differences are just counted, so a wholly wrong picture
        // does not print 23040 messages.
        int mismatches = 0;
        for (int i = 0; i < 144; ++i)
            for (int j = 0; j < 160; ++j)
                if (emulator.pixels[160 * i + j] != reference.Pixel(i, j) && ++mismatches <= 5)
                    ADD_FAILURE() << what << ": pixel (" << j << ", " << i << ") is " << std::hex
                                  << emulator.pixels[160 * i + j] << ", expected " << reference.Pixel(i, j);
        EXPECT_EQ(mismatches, 0) << what;
    }

    // Takes the column first, the reverse of ReferencePicture::Pixel.
    std::uint32_t At(int x, int y) const { return emulator.pixels[160 * y + x]; }

    /// Tile t with every pixel of colour number k.
    void SolidTile(int t, int k) {
        for (int row = 0; row < 8; ++row) {
            cpu->WriteByte(0x8000 + 16 * t + 2 * row, k & 1 ? 0xFF : 0);
            cpu->WriteByte(0x8000 + 16 * t + 2 * row + 1, k & 2 ? 0xFF : 0);
        }
    }

    RecordingVideo video;
    Emulator emulator{video, nullptr, nullptr};
    X80* cpu = nullptr;
};

struct Scene {
    int lcdc, scrollX, scrollY, windowX, windowY;
};

TEST_F(PictureTest, RandomScenesMatchTheReferenceAfterEveryKindOfChange) {
    // Window position 166, 143 leaves a single window pixel in the bottom right corner, while 167,
    // 144 puts an enabled window just out of range. 0xB6 and 0x92 turn the background off.
    const Scene scenes[] = {
        {0x91, 0, 0, 0, 0},      {0x93, 250, 200, 50, 60}, {0xF3, 13, 77, 7, 0},   {0xE7, 255, 255, 166, 143},
        {0xB6, 128, 3, 100, 20}, {0xFF, 96, 250, 3, 100},  {0xA3, 5, 5, 167, 144}, {0x92, 40, 40, 8, 8},
    };
    unsigned seed = 1;
    for (const Scene& s : scenes) {
        FillScene(seed++);
        cpu->WriteByte(0xFF40, s.lcdc);
        cpu->WriteByte(0xFF43, s.scrollX);
        cpu->WriteByte(0xFF42, s.scrollY);
        cpu->WriteByte(0xFF4B, s.windowX);
        cpu->WriteByte(0xFF4A, s.windowY);
        // The three palettes differ, so picking the wrong one changes colours. Each holds two bits
        // per colour number from the bottom up: 0xE4 maps every number to itself and 0x1B reverses
        // them.
        cpu->WriteByte(0xFF47, 0xE4);
        cpu->WriteByte(0xFF48, 0xD2);
        cpu->WriteByte(0xFF49, 0x1B);
        ExpectMatchesReference("scene");
        // From here on the state changes after a picture has been drawn, so anything kept from the
        // earlier picture would show up as a mismatch.
        cpu->WriteByte(0x9800 + 37, 0x5A);
        cpu->WriteByte(0x9C00 + 2, 0xA5);
        ExpectMatchesReference("after map writes");
        cpu->WriteByte(0x8000 + 16 * 0x5A + 3, 0xFF);
        cpu->WriteByte(0x9000 + 16 * 0x25 + 4, 0x0F);
        ExpectMatchesReference("after tile data writes");
        cpu->WriteByte(0xFF47, 0x1B);
        cpu->WriteByte(0xFF48, 0x27);
        ExpectMatchesReference("after palette writes");
        // Toggles the window map, the tile numbering and the background map, and leaves the layer
        // switches as they were.
        cpu->WriteByte(0xFF40, s.lcdc ^ 0x58);
        ExpectMatchesReference("after selection changes");
    }
}

TEST_F(PictureTest, BackgroundScrollWrapsAt256) {
    SolidTile(1, 3);
    cpu->WriteByte(0x9800, 1);  // map column 0: black cells of background columns 0-7
    cpu->WriteByte(0xFF43, 250);
    emulator.UpdateModel(true);
    EXPECT_EQ(At(5, 0), kWhite);   // background column 255
    EXPECT_EQ(At(6, 0), kBlack);   // background column 0
    EXPECT_EQ(At(10, 0), kBlack);  // background column 4
    EXPECT_EQ(At(14, 0), kWhite);
}

TEST_F(PictureTest, WindowPositionCoversOrHides) {
    SolidTile(2, 2);
    cpu->WriteByte(0xFF47, 0xE4);
    for (int a = 0x9C00; a < 0xA000; ++a) cpu->WriteByte(a, 2);
    cpu->WriteByte(0xFF40, 0x91 | 0x20 | 0x40);  // window on, window map 0x9C00
    cpu->WriteByte(0xFF4B, 7);
    cpu->WriteByte(0xFF4A, 0);
    emulator.UpdateModel(true);
    EXPECT_EQ(std::count(emulator.pixels.begin(), emulator.pixels.end(), kDark), 23040);
    // Each pair is one past the limit in one coordinate (166 and 143) while the other would show
    // the window, so each limit is tested alone.
    for (auto [x, y] : {std::pair{167, 0}, {7, 144}}) {
        cpu->WriteByte(0xFF4B, x);
        cpu->WriteByte(0xFF4A, y);
        emulator.UpdateModel(true);
        EXPECT_EQ(std::count(emulator.pixels.begin(), emulator.pixels.end(), kDark), 0) << x << "," << y;
    }
}

TEST_F(PictureTest, WithoutBackgroundOrWindowTheLineIsNoColour) {
    cpu->WriteByte(0xFF40, 0x80);
    emulator.UpdateModel(true);
    EXPECT_EQ(std::count(emulator.pixels.begin(), emulator.pixels.end(), 0u), 23040);
}

TEST_F(PictureTest, SpritesCoverTheirBoxAndLaterEntriesDrawOnTop) {
    SolidTile(3, 3);
    SolidTile(4, 1);
    cpu->WriteByte(0xFF40, 0x93);
    const int oam[][4] = {{16, 8, 3, 0x00}, {20, 12, 4, 0x00}, {0, 50, 3, 0x00}, {50, 0, 3, 0x00}};
    for (int e = 0; e < 4; ++e)
        for (int b = 0; b < 4; ++b) cpu->WriteByte(0xFE00 + 4 * e + b, oam[e][b]);
    cpu->WriteByte(0xFF48, 0xE4);
    emulator.UpdateModel(true);
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(7, 7), kLight);  // under entry 1, which covers (4-11, 4-11)
    EXPECT_EQ(At(3, 3), kBlack);
    EXPECT_EQ(At(8, 0), kWhite);
    EXPECT_EQ(At(0, 8), kWhite);
    // Two 8 by 8 boxes less their 4 by 4 overlap make 112; a stray pixel from entry 2 or 3, which
    // have a y or x of 0, would raise the count.
    EXPECT_EQ(std::count(emulator.pixels.begin(), emulator.pixels.end(), kBlack) +
                  std::count(emulator.pixels.begin(), emulator.pixels.end(), kLight),
              64 + 64 - 16);
}

TEST_F(PictureTest, BehindBackgroundSpritesShowOnlyThroughPureWhite) {
    SolidTile(5, 3);
    cpu->WriteByte(0xFF47, 0xE5);  // the empty background tile's colour number 0 shows light grey
    cpu->WriteByte(0xFF48, 0xE4);
    cpu->WriteByte(0xFF40, 0x93);
    const int oam[][4] = {{16, 8, 5, 0x80}, {16, 16, 5, 0x80}};
    for (int e = 0; e < 2; ++e)
        for (int b = 0; b < 4; ++b) cpu->WriteByte(0xFE00 + 4 * e + b, oam[e][b]);
    emulator.UpdateModel(true);
    EXPECT_EQ(At(0, 0), kLight);  // colour number 0 mapped to light grey hides the sprite
    cpu->WriteByte(0xFF47, 0xE4);
    emulator.UpdateModel(true);
    EXPECT_EQ(At(0, 0), kBlack);  // the same pixel as pure white lets it through
    EXPECT_EQ(At(8, 0), kBlack);
}

TEST_F(PictureTest, TallSpritesUseTilePairsAndFlipAsAWhole) {
    SolidTile(2, 1);
    SolidTile(3, 3);
    cpu->WriteByte(0xFF48, 0xE4);
    cpu->WriteByte(0xFF40, 0x97);
    // Both entries name tile 3. Tall sprites drop the low bit, so the pair is tiles 2 and 3.
    const int oam[][4] = {{16, 8, 0x03, 0x00}, {16, 24, 0x03, 0x40}};
    for (int e = 0; e < 2; ++e)
        for (int b = 0; b < 4; ++b) cpu->WriteByte(0xFE00 + 4 * e + b, oam[e][b]);
    emulator.UpdateModel(true);
    EXPECT_EQ(At(0, 0), kLight);   // tile 2 on top
    EXPECT_EQ(At(0, 15), kBlack);  // tile 3 below
    EXPECT_EQ(At(16, 0), kBlack);  // flipped: tile 3 on top
    EXPECT_EQ(At(16, 15), kLight);
    EXPECT_EQ(At(0, 16), kWhite);
}

}  // namespace
}  // namespace emulator::testing
