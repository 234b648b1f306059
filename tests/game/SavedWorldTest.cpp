/*
 * Checks what CheckSavedWorld reports about the save on disk: none, intact, newer than the game's
 * format, or damaged with the names of the damaged roots. SaveWorld writes a small complete save
 * through SavePackage and sets the GameStarted preference. The tests then change the version, the
 * files or the password and ask for a new verdict. The password is state shared by the whole of
 * SavePackage, so it has to be configured before a save is written or read.
 */
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "game/SavedWorld.h"
#include "support/SaveFiles.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

class SavedWorlds : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SavePackage::Configure({"test password"});
    }

    // The assertion leaves only this helper, so after a failed commit GameStarted is not set here,
    // yet the calling test runs on.
    void SaveWorld(int version) {
        SavePackage::BeginSave();
        SavePackage::Save("money", 5, "Player");
        SavePackage::Save("count", 0, "Items");
        SavePackage::Save("count", 0, "JunkyardCars");
        SavePackage::Save("count", 1, "Shops");
        SavePackage::Save(kSaveFormatKey, version, kSaveFormatRoot);
        ASSERT_TRUE(SavePackage::CommitSave());
        Preferences::SetInt("GameStarted", 1);
    }
};

TEST_F(SavedWorlds, nothingSavedIntactAndNewer) {
    EXPECT_EQ(CheckSavedWorld().state, SavedWorldState::None);
    SaveWorld(kSaveFormatVersion);
    EXPECT_EQ(CheckSavedWorld().state, SavedWorldState::Intact);
    EXPECT_EQ(CheckSavedWorld().version, kSaveFormatVersion);
    SaveWorld(kSaveFormatVersion + 1);
    EXPECT_EQ(CheckSavedWorld().state, SavedWorldState::Newer);
}

TEST_F(SavedWorlds, aFlippedByteATruncatedOrADeletedRootOrAnotherPasswordIsDamage) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> apply;
        // The roots expected in damagedRoots, in alphabetical order because the result is sorted
        // before the comparison.
        std::vector<std::string> damaged;
    };
    const std::vector<Case> cases = {
        {"flipped byte",
         [](const std::string& f) {
             std::string b = *AtomicFile::Read(f);
             // Flips the lowest bit of the middle byte, so the file keeps its length and only its
             // content differs.
             b[b.size() / 2] ^= 1;
             AtomicFile::Write(f, b);
         },
         {"Shops"}},
        {"truncated",
         [](const std::string& f) {
             std::string b = *AtomicFile::Read(f);
             // Keeps the first third: of 100 bytes, 33 remain.
             AtomicFile::Write(f, b.substr(0, b.size() / 3));
         },
         {"Shops"}},
        {"deleted", [](const std::string& f) { fs::remove(f); }, {"Shops"}},
        {"another password",
         [](const std::string&) { SavePackage::Configure({"another device"}); },
         {"Items", "JunkyardCars", "Player", "SaveFormat", "Shops"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round writes a fresh save under the known password, so damage from the round before
        // does not carry over.
        SavePackage::Configure({"test password"});
        SaveWorld(kSaveFormatVersion);
        c.apply(CurrentSaveFile("Shops"));
        const SavedWorldCheck check = CheckSavedWorld();
        EXPECT_EQ(check.state, SavedWorldState::Damaged);
        auto damaged = check.damagedRoots;
        std::sort(damaged.begin(), damaged.end());
        EXPECT_EQ(damaged, c.damaged);
    }
}

TEST_F(SavedWorlds, aSaveWithoutTheRootsTheLoaderNeedsIsDamaged) {
    SavePackage::Save("count", 1, "Shops");
    Preferences::SetInt("GameStarted", 1);
    const SavedWorldCheck check = CheckSavedWorld();
    EXPECT_EQ(check.state, SavedWorldState::Damaged);
    // Compared unsorted, so the order counts too; Shops was saved and must not be listed.
    EXPECT_EQ(check.damagedRoots, (std::vector<std::string>{"Player", "Items", "JunkyardCars"}));
}
