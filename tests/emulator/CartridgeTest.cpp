// The bank controllers: what each address reads after which bank writes, RAM behaviour, the
// failures for unmapped areas and banks past the image, and the battery-save images.
#include <gtest/gtest.h>

#include <functional>

#include "emulator/EmulatorError.h"
#include "emulator/cartridge/MBC1.h"
#include "emulator/cartridge/MBC2.h"
#include "emulator/cartridge/MBC3.h"
#include "emulator/cartridge/ROM.h"

namespace emulator {
namespace {

/// An image of `banks` 16 KiB banks whose every byte names its bank.
std::vector<std::uint8_t> BankImage(int banks) {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(banks) * 0x4000);
    // One byte can number 256 banks; the largest image used here has 128.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i / 0x4000);
    return image;
}

// Passes when the action throws an EmulatorError with exactly this message. An exception of
// another type is not caught here and fails the calling test.
void ExpectFailure(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no failure, expected " << message;
    } catch (const EmulatorError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST(RomCartridge, MirrorsTheImageAndIgnoresWrites) {
    std::vector<std::uint8_t> image(0x8000);
    image[0x2000] = 0x5A;
    image[0x7FFF] = 0x11;
    ROM rom(image);
    rom.WriteByte(0x2000, 0);
    // 0xA000 lies 0x8000 above 0x2000, so it reads the same byte, which also shows that the write
    // was dropped.
    EXPECT_EQ(rom.ReadByte(0xA000), 0x5A);
    EXPECT_EQ(rom.ReadByte(0x7FFF), 0x11);
    EXPECT_FALSE(rom.GetSavedData());
    EXPECT_EQ(rom.ReadableRegion(5), rom.ReadableRegion(1));
}

TEST(RomCartridge, AShortImageFailsPastItsEnd) {
    // The last byte is at 0x14F. The image does not fill region 0, so there is no direct pointer
    // for it, while single bytes that exist can still be read.
    ROM rom(std::vector<std::uint8_t>(0x150));
    EXPECT_EQ(rom.ReadByte(0x14F), 0);
    EXPECT_EQ(rom.ReadableRegion(0), nullptr);
    ExpectFailure([&] { rom.ReadByte(0x4000); }, "Invalid cartridge read: 4000");
}

// The writes are made in order on a new cartridge, then the bank seen at 0x4000 is compared.
struct BankCase {
    const char* name;
    std::vector<std::pair<int, int>> writes;
    int expectedBank;  // at 0x4000
};

TEST(Mbc1, SelectsRomBanks) {
    // The value written at 0x4000 supplies bits 5 and 6 in ROM mode: 2 with a low part of 5 gives
    // 2 * 32 + 5 = 0x45. A low part of 0 becomes 1 only when the upper bits are 0 too, so 0x20
    // remains reachable. In RAM mode the same write leaves the ROM bank alone.
    const BankCase cases[] = {
        {"starts at bank 1", {}, 1},
        {"0 selects 1", {{0x2100, 0x00}}, 1},
        {"low five bits", {{0x2000, 0x13}}, 0x13},
        {"upper bits in ROM mode", {{0x4000, 1}, {0x2000, 0x00}}, 0x20},
        {"0x20 stays 0x20", {{0x2000, 0x01}, {0x4000, 1}, {0x2000, 0x20}}, 0x20},
        {"upper and lower parts", {{0x2000, 0x05}, {0x4000, 2}}, 0x45},
        {"RAM mode leaves the ROM bank", {{0x2000, 0x03}, {0x6000, 1}, {0x4000, 3}}, 0x03},
    };
    for (const BankCase& c : cases) {
        MBC1 mbc(BankImage(128), std::nullopt, RomType::ROM_MBC1, 2097152, 128);
        for (auto [address, value] : c.writes) mbc.WriteByte(address, value);
        EXPECT_EQ(mbc.ReadByte(0x4000), c.expectedBank) << c.name;
        // The lower area keeps showing bank 0 whatever was selected.
        EXPECT_EQ(mbc.ReadByte(0x0000), 0) << c.name;
    }
}

TEST(Mbc1, RamNeedsNoEnablingAndBanksInRamMode) {
    MBC1 mbc(BankImage(4), std::nullopt, RomType::ROM_MBC1_RAM, 65536, 4);
    mbc.WriteByte(0xA000, 0x11);
    mbc.WriteByte(0x6000, 1);
    // Only the low two bits count: 7 & 3 = 3.
    mbc.WriteByte(0x4000, 7);  // RAM bank 3
    EXPECT_EQ(mbc.selectedRamBank, 3);
    mbc.WriteByte(0xBFFF, 0x33);
    EXPECT_EQ(mbc.ReadByte(0xBFFF), 0x33);
    mbc.WriteByte(0x4000, 0);
    EXPECT_EQ(mbc.ReadByte(0xA000), 0x11);
    const auto saved = mbc.GetSavedData();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 32768u);
    EXPECT_EQ((*saved)[0], 0x11);
    // The save holds the four 8 KiB banks one after another, so 0xBFFF in bank 3 is its last byte,
    // 32767.
    EXPECT_EQ((*saved)[3 * 8192 + 0x1FFF], 0x33);
}

TEST(Mbc1, ABankPastTheImageFails) {
    MBC1 mbc(BankImage(4), std::nullopt, RomType::ROM_MBC1, 65536, 4);
    // The image has banks 0 to 3. Selecting bank 4 raises nothing; the failure comes with the
    // read.
    mbc.WriteByte(0x2000, 4);
    ExpectFailure([&] { mbc.ReadByte(0x4000); }, "Invalid cartridge read: 4000");
    ExpectFailure([&] { mbc.ReadByte(0x8000); }, "Invalid cartridge read: 8000");
}

TEST(Mbc1, SavedDataIsRestoredAndMustFit) {
    // A save shorter than the RAM is accepted and fills it from the start. One byte more than the
    // 32768 is refused.
    MBC1 mbc(BankImage(2), std::vector<std::uint8_t>{1, 2, 3}, RomType::ROM_MBC1_RAM_BATT, 32768, 2);
    EXPECT_EQ(mbc.ReadByte(0xA002), 3);
    ExpectFailure([] { MBC1(BankImage(2), std::vector<std::uint8_t>(32769), RomType::ROM_MBC1_RAM_BATT, 32768, 2); },
                  "The save data is longer than the cartridge RAM: 32769 > 32768 bytes.");
}

TEST(BankedImage, FailsWithoutBanksOrWhenLongerThanTheRomSize) {
    ExpectFailure([] { MBC1(BankImage(2), std::nullopt, RomType::ROM_MBC1, 0, 0); },
                  "Cannot emulate the cartridge's ROM size code: it gives no ROM banks.");
    ExpectFailure([] { MBC3(BankImage(3), std::nullopt, RomType::ROM_MBC3, 32768, 2); },
                  "The cartridge image is longer than its ROM size: 49152 > 32768 bytes.");
    // The image ends at 0x4100 and bank 3 starts at 0xC000. Existing bytes are 9, so a 0 can only
    // come from the missing part.
    MBC2 shortImage(std::vector<std::uint8_t>(0x4100, 9), std::nullopt, RomType::ROM_MBC2, 65536, 4);
    shortImage.WriteByte(0x2000, 3);
    EXPECT_EQ(shortImage.ReadByte(0x4000), 0);  // bytes past a short image read as 0
}

TEST(Mbc2, KeepsFourBitCellsAndFailsOutsideThem) {
    MBC2 mbc(BankImage(16), std::nullopt, RomType::ROM_MBC2_BATTERY, 262144, 16);
    // Cells keep the low four bits, 0x1F becoming 0x0F. The bank number is cut the same way below,
    // 0x1A becoming 0x0A.
    mbc.WriteByte(0xA000, 0x1F);
    EXPECT_EQ(mbc.ReadByte(0xA000), 0x0F);
    mbc.WriteByte(0x2000, 0x1A);
    EXPECT_EQ(mbc.ReadByte(0x4000), 0x0A);
    mbc.WriteByte(0x2000, 0x00);
    EXPECT_EQ(mbc.ReadByte(0x4000), 0x00);  // 0 selects bank 0
    mbc.WriteByte(0x4000, 5);               // ignored
    EXPECT_EQ(mbc.selectedRomBank, 0);
    // The 512 cells end at 0xA1FF, so this is the first address without one.
    ExpectFailure([&] { mbc.ReadByte(0xA200); }, "Invalid cartridge address: A200");
    const auto saved = mbc.GetSavedData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 512u);
    EXPECT_EQ((*saved)[0], 0x0F);
}

TEST(Mbc3, RamNeedsEnablingAndOnlyFourBanks) {
    MBC3 mbc(BankImage(4), std::nullopt, RomType::ROM_MBC3_RAM_BATT, 65536, 4);
    ExpectFailure([&] { mbc.ReadByte(0xA000); }, "Invalid cartridge read: A000");
    mbc.WriteByte(0xA000, 0x55);  // ignored while disabled
    mbc.WriteByte(0x0000, 0x0A);
    // RAM is enabled now, and 0 rather than 0x55 shows that the earlier write was lost.
    EXPECT_EQ(mbc.ReadByte(0xA000), 0);
    mbc.WriteByte(0xA000, 0x66);
    EXPECT_EQ(mbc.ReadByte(0xA000), 0x66);
    mbc.WriteByte(0x4000, 0x08);  // a clock register: nothing behind it
    mbc.WriteByte(0xA000, 0x77);
    ExpectFailure([&] { mbc.ReadByte(0xA000); }, "Invalid cartridge read: A000");
    // Back on bank 0, the old 0x66 shows that 0x77 was not stored in a RAM bank by mistake.
    mbc.WriteByte(0x4000, 0x00);
    EXPECT_EQ(mbc.ReadByte(0xA000), 0x66);
    mbc.WriteByte(0x0000, 0x00);
    ExpectFailure([&] { mbc.ReadByte(0xA000); }, "Invalid cartridge read: A000");
    ExpectFailure([&] { mbc.WriteByte(0x8000, 0); }, "Invalid cartridge write: 8000");
}

TEST(Mbc3, SelectsSevenBitBanksAndServesMbc5Images) {
    MBC3 mbc(BankImage(128), std::nullopt, RomType::ROM_MBC5, 2097152, 128);
    // 0x3000 reaches the same bank register as 0x2000. A written 0 selects bank 1, unlike on MBC2.
    mbc.WriteByte(0x3000, 0x01);
    EXPECT_EQ(mbc.ReadByte(0x4000), 1);
    mbc.WriteByte(0x2000, 0x00);
    EXPECT_EQ(mbc.ReadByte(0x4000), 1);
    // 0x85 & 0x7F = 5. The read at 0x7FFF checks the last byte of the switched area.
    mbc.WriteByte(0x2000, 0x85);  // bit 7 is dropped
    EXPECT_EQ(mbc.ReadByte(0x7FFF), 5);
    mbc.WriteByte(0x6000, 1);  // no clock latch
    EXPECT_EQ(mbc.ReadByte(0x4000), 5);
}

}  // namespace
}  // namespace emulator
