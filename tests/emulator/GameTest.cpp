// The cartridge header record, its checksums and dump, the controller choice and the battery save
// around a Game's life.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "emulator/EmulatorError.h"
#include "emulator/cartridge/Game.h"
#include "emulator/cartridge/MBC1.h"
#include "emulator/testing/RomBuilder.h"
#include "support/MemorySaveStore.h"

namespace emulator::testing {
namespace {

// Builds small cartridge images, loads them with Game::Load and compares the record, the
// controller and the save store with what the image should give. Images are sometimes changed
// after Build, when the sums have already been written. A Game hands its battery data to the store
// when it is destroyed, so the battery tests end its life before they look at the store. Refusals
// arrive as an EmulatorError; this helper turns one into its text, and an empty string means the
// load succeeded.
std::string LoadFailure(const std::vector<std::uint8_t>& image) {
    try {
        Game::Load(image, nullptr);
    } catch (const EmulatorError& e) {
        return e.what();
    }
    return "";
}

TEST(GameHeader, TitleEndsAtTheFirstZeroAndNeverTakesByte143) {
    RomBuilder six;
    six.Title("TETRIS");
    EXPECT_EQ(Game::Load(six.Build(), nullptr)->title, "TETRIS");
    RomBuilder full;
    full.Title("ABCDEFGHIJKLMNO");
    auto image = full.Build();
    // Fifteen letters fill 0x134 to 0x142, so a reader that took one byte too many would end the
    // title in P. The header sum is stale after this change, and the load still succeeds.
    image[0x143] = 'P';
    EXPECT_EQ(Game::Load(image, nullptr)->title, "ABCDEFGHIJKLMNO");
}

TEST(GameHeader, ReadsTheFieldsAndSizeTables) {
    RomBuilder builder(0x03, 0x52, 0x03);
    // These bytes land on 0x143 to 0x146, and the next line fills 0x14A to 0x14C.
    builder.At(0x143).Emit({0x80, 0x01, 0x23, 0x00});
    builder.At(0x14A).Emit({0x01, 0x33, 0x02});
    // A lone RETI at the V-blank vector counts as having no handler; the vector at 0x48 is left
    // alone and gives the opposite answer.
    builder.At(0x40).Emit({op::RETI});
    auto image = builder.Build();
    // Size code 0x52 stands for 72 banks of 16384 bytes, 1179648 in all, and an image longer than
    // its code allows is refused.
    image.resize(1179648);
    const auto game = Game::Load(image, nullptr);
    EXPECT_TRUE(game->gameBoyColorGame);
    EXPECT_EQ(game->licenseCode, (0x01 << 4) | 0x23);
    EXPECT_TRUE(game->gameBoy);
    EXPECT_EQ(game->romType, RomType::ROM_MBC1_RAM_BATT);
    EXPECT_EQ(game->romSize, 1179648);
    EXPECT_EQ(game->romBanks, 72);
    EXPECT_EQ(game->ramSize, 32768);
    EXPECT_EQ(game->ramBanks, 4);
    EXPECT_FALSE(game->japanese);
    EXPECT_EQ(game->oldLicenseCode, 0x33);
    EXPECT_EQ(game->maskRomVersion, 2);
    EXPECT_TRUE(game->noVerticalBlankInterruptHandler);
    EXPECT_FALSE(game->noLCDCStatusInterruptHandler);
    EXPECT_NE(dynamic_cast<MBC1*>(game->cartridge.get()), nullptr);
}

TEST(GameHeader, ChecksumsMatchAWellMadeImage) {
    RomBuilder builder;
    builder.Title("SUMS").At(0x200).Emit({1, 2, 3, 0xFF});
    auto image = builder.Build();
    const auto game = Game::Load(image, nullptr);
    EXPECT_EQ(game->actualHeaderChecksum, game->headerChecksum);
    EXPECT_EQ(game->actualChecksum, game->checksum);
    // Changes the stored sum only. The computed sum stays the same because it skips these bytes,
    // while the stored field now differs.
    image[0x14E] ^= 0xFF;  // the stored sums are excluded from the sum
    const auto damaged = Game::Load(image, nullptr);
    EXPECT_EQ(damaged->actualChecksum, game->actualChecksum);
    EXPECT_NE(damaged->checksum, game->checksum);
}

TEST(GameHeader, ToStringListsEveryFieldInOrder) {
    RomBuilder builder(0x00, 0x00, 0x00);
    builder.Title("DUMP").At(0x14B).Emit({0x01});
    auto image = builder.Build();
    const auto game = Game::Load(image, nullptr);
    // The placeholders {0} and {1} each appear twice, so the stored and computed sums must be
    // equal as well as printed in the right places.
    EXPECT_EQ(
        game->ToString(),
        fmt::format("title = DUMP\ngame boy color game = False\nlicense code = 0\ngame boy = True\nrom type = ROM\n"
                    "rom size = 32768\nrom banks = 2\nram size = 0\nram banks = 0\njapanese = True\n"
                    "old license code = 1\nmask rom version = 0\nheader checksum = {0}\nactual header checksum = {0}\n"
                    "checksum = {1}\nactual checksum = {1}\nno vertical blank interrupt handler = False\n"
                    "no lcd status interrupt handler = False\nno timer overflow interrupt handler = False\n"
                    "no serial transfer completion interrupt handler = False\n"
                    "no high to lower of P10-P13 interrupt handler = False",
                    game->headerChecksum, game->checksum));
}

TEST(GameLoad, RefusesBadImagesWithTheirMessages) {
    // 0x14F is 335 bytes, one short of a header whose last byte is at 0x14F.
    EXPECT_EQ(LoadFailure(std::vector<std::uint8_t>(0x14F)),
              "The cartridge image is too short to hold a header: 335 bytes.");
    EXPECT_EQ(LoadFailure(RomBuilder(0x04).Build()), "Cannot emulate cartridge type 4.");
    EXPECT_EQ(LoadFailure(RomBuilder(0x01, 0x07).Build()),
              "Cannot emulate the cartridge's ROM size code: it gives no ROM banks.");
    auto tooLong = RomBuilder(0x01, 0x00).Build();
    // Two banks are 32768 bytes, so this image is too long by a single byte.
    tooLong.resize(0x8001);
    EXPECT_EQ(LoadFailure(tooLong), "The cartridge image is longer than its ROM size: 32769 > 32768 bytes.");
}

TEST(GameLoad, TypesWithoutControllerLoadWithNothingBehindTheCartridge) {
    // Unlike type 4, these types load without an error but leave the cartridge pointer null, so a
    // caller has to test it before use.
    for (int type : {8, 9, 11, 12, 13, 28, 29, 30, 31, 253, 254, 255}) {
        MemorySaveStore store;
        {
            const auto game = Game::Load(RomBuilder(type).Build(), &store);
            EXPECT_EQ(game->cartridge, nullptr) << type;
        }
        // With no controller the store is not called at all, whereas a plain ROM does make one
        // call.
        EXPECT_EQ(store.saves, 0) << type;
    }
}

TEST(GameBattery, RestoresAtLoadAndSavesWhenDiscarded) {
    MemorySaveStore store;
    // A save shorter than the RAM is accepted and fills it from the start; here only the byte at
    // 0xA000 is given.
    store.files["SAVER"] = {0xAB};
    {
        RomBuilder builder(0x03, 0x00, 0x02);
        const auto game = Game::Load(builder.Title("SAVER").Build(), &store);
        EXPECT_EQ(game->cartridge->ReadByte(0xA000), 0xAB);
        game->cartridge->WriteByte(0xA001, 0xCD);
    }
    // The one-byte file has become the whole 32768 bytes of RAM, with the byte written at 0xA001
    // at index 1.
    ASSERT_EQ(store.files["SAVER"].size(), 32768u);
    EXPECT_EQ(store.files["SAVER"][1], 0xCD);
    EXPECT_EQ(store.loads, std::vector<std::string>{"SAVER"});
}

TEST(GameBattery, SaveDataLongerThanTheRamFailsTheLoad) {
    MemorySaveStore store;
    // One byte more than the 512 that this controller holds.
    store.files["MBC2"] = std::vector<std::uint8_t>(513);
    RomBuilder builder(0x06, 0x01);
    try {
        Game::Load(builder.Title("MBC2").Build(), &store);
        // Reached only if the load raised no error.
        FAIL();
    } catch (const EmulatorError& e) {
        EXPECT_STREQ(e.what(), "The save data is longer than the cartridge RAM: 513 > 512 bytes.");
    }
}

TEST(GameBattery, PlainRomSavesNothing) {
    MemorySaveStore store;
    // The reset destroys the game at once, which triggers its save.
    Game::Load(RomBuilder(0x00).Title("PLAIN").Build(), &store).reset();
    // The store is still called once, but with nothing to keep, so no file appears.
    EXPECT_EQ(store.saves, 1);
    EXPECT_TRUE(store.files.empty());
}

}  // namespace
}  // namespace emulator::testing
