/*
 * Saves small sets of roots through the static SavePackage, restarts it and checks what is read
 * back, using real files below the test's data folder. A finished save is a folder whose name
 * starts with "gen-"; the file "current" names the one in use, and the save before it stays as the
 * backup. SaveWorld and WorldMoney work as a pair: the first stamps one number on the items, the
 * second checks that they still agree with it. Other tests interrupt a save, change bytes on disk
 * or spoil the pointer, then check what still loads.
 */
#include <filesystem>
#include <fstream>

#include "SaveTypes.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "support/KilledAt.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;
using namespace save_test;

namespace {
// Thrown by a failure hook to leave SaveWorld in the middle. It carries no data because the test
// catches it by type alone.
struct SimulatedCrash {};
}  // namespace

class SaveFiles : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fixed password, the same one Restart uses by default, so files written before a
        // restart open after it on any device.
        SavePackage::Configure({"test password"});
    }
    void TearDown() override {
        // The hook is static and would outlive the test, while the crash test's hook refers to
        // that test's local variables.
        SavePackage::SetFailureHook(nullptr);
        SceneFixture::TearDown();
    }

    /// A new run of the game on the same data folder.
    void Restart(const std::string& password = "test password") {
        // The hook goes first, so that a simulated failure cannot reach into the next run.
        SavePackage::SetFailureHook(nullptr);
        SavePackage::Reset();
        SavePackage::Configure({password});
    }

    /// The file of `root` in the current generation.
    std::string FileOf(const std::string& root) const {
        // A save must have been written before this is called, because the pointer's text is used
        // unchecked. With "current gen-000777\n" the name starts at 8 and the line ends at 18, so
        // substr(8, 10) gives "gen-000777".
        const std::string pointer = *AtomicFile::Read(SavePackage::folder() + "/current");
        const auto start = pointer.find("gen-"), end = pointer.find('\n');
        return SavePackage::folder() + "/" + pointer.substr(start, end - start) + "/" + root + ".json";
    }

    /// A small world: the player's money and `items` item roots named after the money.
    bool SaveWorld(int money, int items) {
        // All roots go into one batch, so they become current together or not at all.
        // SaveWorld(10, 3) writes Player, Items and Item0 to Item2, each item named "item10".
        SavePackage::BeginSave();
        SavePackage::Save("money", money, "Player");
        SavePackage::Save("count", items, "Items");
        for (int i = 0; i < items; ++i)
            SavePackage::Save("itemName", "item" + std::to_string(money), "Item" + std::to_string(i));
        return SavePackage::CommitSave();
    }

    /// The money of the world on disk, after checking that the whole world is of one save.
    int WorldMoney() {
        // Money 20 beside an item named "item10" would reveal a mix of two saves. The check is an
        // EXPECT because gtest allows ASSERT only in functions that return void.
        const int money = SavePackage::Load<int>("money", "Player");
        const int count = SavePackage::Load<int>("count", "Items");
        // Only the items the saved count covers are compared. After a world of three items is
        // followed by one of two, Item2 is not looked at.
        for (int i = 0; i < count; ++i) {
            const std::string name = SavePackage::Load<std::string>("itemName", "Item" + std::to_string(i));
            EXPECT_EQ(name, "item" + std::to_string(money)) << "item " << i << " belongs to another save";
        }
        return money;
    }

    /// Generation folders; a dropped one, still being deleted in the background, is none.
    int Generations() const {
        int n = 0;
        std::error_code ec;
        // With the error_code form, a folder that vanishes between being listed and being checked
        // counts as no directory instead of throwing.
        for (const auto& e : fs::directory_iterator(SavePackage::folder()))
            n += e.path().filename().string().starts_with("gen-") && e.is_directory(ec);
        return n;
    }
};

TEST_F(SaveFiles, everyTypeSurvivesAnEncryptedRoundTrip) {
    ASSERT_TRUE(SavePackage::Store("Everything", EveryType()));
    EXPECT_TRUE(SavePackage::FileExists("Everything.json"));
    EXPECT_TRUE(fs::exists(FileOf("Everything")));
    // "A123BC" is the front plate's number in the garage value, so finding it in the raw bytes
    // would mean the text was stored in the clear.
    EXPECT_EQ(AtomicFile::Read(FileOf("Everything"))->find("A123BC"), std::string::npos) << "the file is encrypted";
    // Without the restart the values could come from memory and prove nothing about the file.
    Restart();
    auto doc = SavePackage::ReadRoot("Everything");
    ASSERT_TRUE(doc);
    ExpectEveryType(*doc);
    EXPECT_EQ(SavePackage::Load<Garage>("garage", "Everything").front.number, "A123BC");
}

TEST_F(SaveFiles, writingARootKeepsItsOtherKeysAndAbsentKeysReadEmpty) {
    // Outside BeginSave and CommitSave each call is a save of its own, so the later ones must
    // merge into the root already stored.
    SavePackage::Save("posX", 1.5f, "Player");
    SavePackage::Save("money", 1000, "Player");
    SavePackage::Save("posX", 2.5f, "Player");
    Restart();
    // Keys keep the order of their first writing: posX stays ahead of money although it was
    // written again last.
    EXPECT_EQ(SavePackage::ReadRoot("Player")->Keys(), (std::vector<std::string>{"posX", "money"}));
    EXPECT_EQ(SavePackage::Load<float>("posX", "Player"), 2.5f);
    EXPECT_EQ(SavePackage::Load<int>("money", "Player"), 1000);
    EXPECT_TRUE(SavePackage::KeyExists("money", "Player"));
    EXPECT_FALSE(SavePackage::KeyExists("workLevel", "Player"));
    // A missing key in an existing root gives the type's empty value: 0 for an int, Color::Clear()
    // for a colour.
    EXPECT_EQ(SavePackage::Load<int>("workLevel", "Player"), 0);
    EXPECT_EQ(SavePackage::Load<Color>("sprayColor", "Player"), Color::Clear());
    SavePackage::DeleteKey("money", "Player");
    EXPECT_FALSE(SavePackage::KeyExists("money", "Player"));
}

TEST_F(SaveFiles, aMissingRootIsALoggedErrorAndReadsAsTheFallback) {
    LogCapture log;
    EXPECT_FALSE(SavePackage::FileExists("Shops.json"));
    // A root that was never saved gives no document at all, whereas a damaged one gives an empty
    // document, as the DamagedRoot cases check.
    EXPECT_FALSE(SavePackage::ReadRoot("Shops"));
    EXPECT_EQ(SavePackage::Load<int>("count", "Shops", 3), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Shops\""));
}

TEST_F(SaveFiles, rootNamesCannotLeaveTheSaveFolder) {
    LogCapture log;
    // In turn an empty name, one that climbs out of the folder, one that names a subfolder and one
    // that starts with a dot. Save must report failure for each.
    for (const char* root : {"", "../prefs", "a/b", ".hidden"}) {
        EXPECT_FALSE(SavePackage::Save("k", 1, root)) << root;
        EXPECT_FALSE(SavePackage::FileExists(std::string(root) + ".json")) << root;
    }
    EXPECT_FALSE(fs::exists(dataDir() + "/prefs.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot name a save root"));
}

TEST_F(SaveFiles, anotherPasswordReadsEveryRootAsEmptyWithALoggedError) {
    SavePackage::Save("money", 5, "Player");
    Restart("someone else");
    LogCapture log;
    // The file is still there; only its contents cannot be opened, so existence and readability
    // are separate answers.
    EXPECT_TRUE(SavePackage::FileExists("Player.json"));
    EXPECT_EQ(SavePackage::Load<int>("money", "Player"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Player\""));
    // The right password is set without a Reset, so the failed read must neither be remembered as
    // an empty root nor have changed the file.
    SavePackage::Configure({"test password"});
    EXPECT_EQ(SavePackage::Load<int>("money", "Player"), 5);
}

// One way to spoil a root's file. The label becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct Damage {
    const char* what;
    // Edits the file's bytes in memory; the test writes them back.
    std::function<void(std::string&)> apply;
};

// SaveFiles already brings the fixture, so only the parameter interface is added to it.
class DamagedRoot : public SaveFiles, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRoot, readsAsEmptyWithALoggedErrorAndLeavesTheOtherRootsAlone) {
    SavePackage::BeginSave();
    SavePackage::Save("money", 5, "Player");
    // The second root is the control: it shares the save and the password with Player but is not
    // touched.
    SavePackage::Save("count", 2, "Shops");
    ASSERT_TRUE(SavePackage::CommitSave());
    std::string bytes = *AtomicFile::Read(FileOf("Player"));
    GetParam().apply(bytes);
    ASSERT_TRUE(AtomicFile::Write(FileOf("Player"), bytes));
    // The restart makes the next read go to the spoilt file and not to values held from the save
    // above.
    Restart();
    LogCapture log;
    auto doc = SavePackage::ReadRoot("Player");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Player\" is damaged"));
    EXPECT_EQ(SavePackage::Load<int>("count", "Shops"), 2);
}

// Flipping a bit with ^= always changes the byte, which assigning a constant might not. The round
// count sits in bytes 8 to 11, lowest byte first: 0x00030D41 is 200,001, and 0x7f in byte 11 makes
// it more than two billion. The length 4 passed to replace keeps the final zero byte, where a
// plain C string would end early. The last case is readable JSON, which must not be accepted in
// place of an encrypted file.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedRoot,
                         ::testing::Values(Damage{"formatTag", [](std::string& b) { b[0] ^= 1; }},
                                           Damage{"rounds", [](std::string& b) { b[8] ^= 1; }},
                                           Damage{"salt", [](std::string& b) { b[14] ^= 1; }},
                                           Damage{"nonce", [](std::string& b) { b[30] ^= 1; }},
                                           Damage{"body", [](std::string& b) { b[b.size() / 2 + 20] ^= 0x40; }},
                                           Damage{"tag", [](std::string& b) { b.back() ^= 1; }},
                                           Damage{"truncated", [](std::string& b) { b.resize(b.size() - 1); }},
                                           Damage{"empty", [](std::string& b) { b.clear(); }},
                                           Damage{"hugeRounds", [](std::string& b) { b[11] = '\x7f'; }},
                                           Damage{"roundsPastTheCap",  // 200,001: twice the normal count and one
                                                  [](std::string& b) { b.replace(8, 4, "\x41\x0d\x03\x00", 4); }},
                                           Damage{"plainJson",
                                                  [](std::string& b) { b = R"({"format": 1, "values": []})"; }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SaveFiles, aRootCopiedOverAnotherDoesNotOpen) {
    SavePackage::Save("count", 9, "Shops");
    SavePackage::Save("count", 1, "Houses");
    // copy_file refuses to overwrite an existing file by default, so the target is removed first.
    fs::remove(FileOf("Houses"));
    fs::copy_file(FileOf("Shops"), FileOf("Houses"));
    Restart();
    // The copied bytes are intact and were written under the same password, so only the root's
    // name can tell them apart. Neither 9 from Shops nor the old 1 may come back.
    EXPECT_EQ(SavePackage::Load<int>("count", "Houses"), 0);
}

TEST_F(SaveFiles, anOpenSaveIsReadBackBeforeItIsCommittedAndCanBeAbandoned) {
    ASSERT_TRUE(SaveWorld(10, 2));
    SavePackage::BeginSave();
    SavePackage::Save("money", 99, "Player");
    SavePackage::Save("count", 1, "Shops");
    // Reads inside an open batch see its pending values, including roots such as Shops that no
    // finished save holds yet.
    EXPECT_EQ(SavePackage::Load<int>("money", "Player"), 99);
    EXPECT_TRUE(SavePackage::FileExists("Shops.json"));
    SavePackage::AbandonSave();
    EXPECT_EQ(SavePackage::Load<int>("money", "Player"), 10);
    EXPECT_FALSE(SavePackage::FileExists("Shops.json"));
}

TEST_F(SaveFiles, aSaveThatFailsHalfWayLeavesThePreviousSaveWhole) {
    ASSERT_TRUE(SaveWorld(10, 3));
    // Returning true makes the named step fail without an exception, so CommitSave itself has to
    // clean up and return false.
    SavePackage::SetFailureHook([](std::string_view step) { return step == "write Item1.json"; });
    LogCapture log;
    EXPECT_FALSE(SaveWorld(20, 4));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be saved"));
    // Checked both in the same run and after a restart, because the failed values must be gone
    // from memory as well as from disk.
    EXPECT_EQ(WorldMoney(), 10);
    Restart();
    EXPECT_EQ(WorldMoney(), 10);
    // Item3 belongs only to the failed world of four items; the world of 10 ends at Item2.
    EXPECT_FALSE(SavePackage::FileExists("Item3.json"));
    ASSERT_TRUE(SaveWorld(30, 4));
    EXPECT_EQ(WorldMoney(), 30);
    EXPECT_EQ(Generations(), 2) << "the current save and its backup; the failed attempt is gone";
}

TEST_F(SaveFiles, aCrashAtAnyStepOfASaveLeavesTheOldSaveOrTheNewOne) {
    bool finished = false;
    int newSaves = 0;
    for (int crashAt = 0; !finished; ++crashAt) {
        SavePackage::DeleteAll();
        ASSERT_TRUE(SaveWorld(10, 3));
        int step = 0;
        // Installed after the first world is saved, so step counts only the second save. With
        // crashAt 0 the very first step throws; once crashAt passes the last step, nothing throws,
        // SaveWorld returns true and the loop ends.
        SavePackage::SetFailureHook([&](std::string_view) {
            if (step++ == crashAt) throw SimulatedCrash{};
            return false;
        });
        try {
            finished = SaveWorld(20, 2);
        } catch (const SimulatedCrash&) {
        }
        Restart();
        const int money = WorldMoney();
        ASSERT_TRUE(money == 10 || money == 20) << "crash at step " << crashAt;
        // The last round finishes without a crash and counts once, so a total of 2 needs at least
        // one crash that came after the new save had become current.
        newSaves += money == 20;
        if (money == 20) {
            ASSERT_TRUE(SavePackage::RestoreBackup()) << "the previous save is kept";
            EXPECT_EQ(WorldMoney(), 10);
        }
    }
    EXPECT_GE(newSaves, 2) << "crashes after the switch keep the new save";
}

TEST_F(SaveFiles, thePreviousSaveIsKeptAsTheBackup) {
    EXPECT_FALSE(SavePackage::HasBackup());
    ASSERT_TRUE(SaveWorld(10, 3));
    ASSERT_TRUE(SaveWorld(20, 2));
    ASSERT_TRUE(SaveWorld(30, 1));
    ASSERT_TRUE(SavePackage::HasBackup());
    // Restoring swaps the two saves. With 30 current and 20 as backup, the first call makes 20
    // current and the second brings 30 back; the world of 10 was dropped by the third save.
    ASSERT_TRUE(SavePackage::RestoreBackup());
    EXPECT_EQ(WorldMoney(), 20);
    ASSERT_TRUE(SavePackage::RestoreBackup());
    EXPECT_EQ(WorldMoney(), 30);
    EXPECT_EQ(Generations(), 2);
}

TEST_F(SaveFiles, aNewGameRemovesEveryRootAndKeepsTheOldSaveAsBackup) {
    ASSERT_TRUE(SaveWorld(10, 3));
    // Deleting everything also moves the old save into the backup's place, which is why
    // RestoreBackup can undo it.
    ASSERT_TRUE(SavePackage::DeleteAll());
    EXPECT_FALSE(SavePackage::FileExists("Player.json"));
    EXPECT_FALSE(SavePackage::FileExists("Item0.json"));
    ASSERT_TRUE(SavePackage::RestoreBackup());
    EXPECT_EQ(WorldMoney(), 10);
    ASSERT_TRUE(SavePackage::DeleteFile("Item2.json"));
    EXPECT_FALSE(SavePackage::FileExists("Item2.json"));
    EXPECT_TRUE(SavePackage::FileExists("Item1.json"));
}

TEST_F(SaveFiles, thePasswordIsASettingThatDefaultsToTheDevice) {
    EXPECT_EQ(SaveSettings::Device().password, DeviceInfo::deviceModel() + DeviceInfo::deviceUniqueIdentifier());
    // The preference is looked up on each call to Device(), so a password chosen later takes
    // effect without a restart.
    Preferences::SetString("savePassword", "chosen");
    EXPECT_EQ(SaveSettings::Device().password, "chosen");
}

TEST_F(SaveFiles, damageToAFileOfTheCurrentSaveInPlaceLeavesTheBackupWhole) {
    ASSERT_TRUE(SaveWorld(10, 2));
    SavePackage::Save("count", 5, "Shops");  // a save that carries Player over unchanged
    {
        // Opened for reading and writing, the file is neither truncated nor replaced: the same
        // file on disk changes. If the carried-over Player were a hard link to the backup's file,
        // this byte would spoil both. The block closes the stream, so the byte is written before
        // the restart.
        std::fstream f(FileOf("Player"), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        f.put('\x55');
    }
    Restart();
    LogCapture log;
    EXPECT_EQ(SavePackage::Load<int>("money", "Player"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Player\" is damaged"));
    ASSERT_TRUE(SavePackage::RestoreBackup());
    EXPECT_EQ(WorldMoney(), 10) << "the backup has its own copy of the file";
}

// The pointer names the current save; whatever happens to it, the saves themselves survive.
struct PointerDamage {
    const char* what;
    // Takes the path rather than the bytes, so that a case can also remove the file.
    std::function<void(const std::string& pointerFile)> apply;
};

// The temporary stream closes at the end of the statement, so the text is on disk when the
// function returns.
void Overwrite(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

// The intact entry is the control. The last two are well formed but name a generation that does
// not exist, or a number too large for a 64-bit integer.
const PointerDamage kPointerDamage[] = {
    {"intact", [](const std::string&) {}},
    {"empty", [](const std::string& p) { Overwrite(p, ""); }},
    {"cutShort", [](const std::string& p) { Overwrite(p, "curr"); }},
    {"missing", [](const std::string& p) { fs::remove(p); }},
    {"garbage", [](const std::string& p) { Overwrite(p, "\x01\xff current\n\n backup gen-"); }},
    {"goneGeneration", [](const std::string& p) { Overwrite(p, "current gen-000777\n"); }},
    {"hugeGeneration", [](const std::string& p) { Overwrite(p, "current gen-99999999999999999999999\n"); }},
};

TEST_F(SaveFiles, aKillAtAnyStepThenADamagedPointerLosesNeitherTheSaveNorItsBackup) {
    for (const PointerDamage& damage : kPointerDamage) {
        // Each kind of damage is tried with a kill at step 0, 1, 2 and so on, until a save runs to
        // its end and KilledAt returns false.
        bool killed = true;
        for (int killAt = 0; killed; ++killAt) {
            SCOPED_TRACE(std::string(damage.what) + ", killed at step " + std::to_string(killAt));
            Restart();
            // DeleteAll would keep the last round's save as a backup, so the folder itself is
            // removed.
            fs::remove_all(SavePackage::folder());
            ASSERT_TRUE(SaveWorld(10, 3));
            ASSERT_TRUE(SaveWorld(20, 2));
            killed = KilledAt(killAt, [this] { SaveWorld(30, 4); });
            damage.apply(SavePackage::folder() + "/current");
            Restart();
            LogCapture log;
            const int money = WorldMoney();
            // Both are valid: 20 if the kill came before the new save was complete, 30 if after.
            // WorldMoney has already checked that the items match.
            ASSERT_TRUE(money == 20 || money == 30);
            if (std::string(damage.what) != "intact") {
                EXPECT_TRUE(log.Contains(LogLevel::Error, "save pointer")) << "the damage is told";
            }

            // One more save after the damage keeps the save before it as the backup.
            ASSERT_TRUE(SaveWorld(40, 1));
            // The restored backup has to be the save just found, so the recovery must have treated
            // that one as current and not merely read from it.
            ASSERT_TRUE(SavePackage::RestoreBackup());
            EXPECT_EQ(WorldMoney(), money);
            Restart();
            EXPECT_EQ(WorldMoney(), money) << "the restored backup is the current save after a restart";
        }
    }
}

TEST_F(SaveFiles, aDamagedPointerWithNoCompleteSaveLeftDeletesNothing) {
    ASSERT_TRUE(SaveWorld(10, 1));
    // Spoiling Player in each generation leaves no complete save to fall back on, and the empty
    // pointer then forces the search for one.
    for (const auto& e : fs::directory_iterator(SavePackage::folder()))
        if (e.is_directory()) Overwrite((e.path() / "Player.json").string(), "torn");
    Overwrite(SavePackage::folder() + "/current", "");
    Restart();
    LogCapture log;
    EXPECT_FALSE(SavePackage::FileExists("Player.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no complete save is left"));
    ASSERT_TRUE(SaveWorld(20, 1));
    EXPECT_EQ(WorldMoney(), 20);
    // One folder is the torn world of 10 and the other the new world of 20, so the new save
    // neither reused nor deleted the old folder.
    EXPECT_EQ(Generations(), 2) << "the torn save stays on disk for the player";
}
