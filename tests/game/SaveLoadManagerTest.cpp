#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "game/SaveLoadManager.h"
#include "game/SavedWorld.h"
#include "player/PlayerStats.h"
#include "support/SceneFixture.h"

// Saving the real game world and starting it again from the save.
class WorldSave : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        StartGame();
    }
    /// Loads the game scene and runs its first frame (seeding or loading).
    void StartGame() {
        LoadAsset("Game");
        RunFrames(1);
        manager = scene().Find("GameManager")->GetComponent<SaveLoadManager>();
        player = scene().Find("Player")->GetComponent<PlayerStats>();
    }
    SaveLoadManager* manager = nullptr;
    PlayerStats* player = nullptr;
};

TEST_F(WorldSave, thePlayerComesBackWhereAndAsTheyWere) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(player->money, 1000) << "a new world's purse";
    const Vector3 at(60, 12, 190);
    player->transform().SetPositionAndRotation(at, math::Euler(0, 135, 0));
    player->hungerLevel = 42;
    player->thirstLevel = 43;
    player->energyLevel = 44;
    player->urineLevel = 45;
    player->money = 1234;
    player->workLevel = 3;
    player->fishingWorms = 7;
    player->haveFishingRod = true;
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(Preferences::GetInt("GameStarted", 0), 1);
    EXPECT_EQ(SavePackage::Load<int>(kSaveFormatKey, kSaveFormatRoot), kSaveFormatVersion);

    StartGame();
    // The first frame's steps have run since: the body settles a little and the needs drain.
    EXPECT_NEAR(math::Distance(player->transform().position(), at), 0, 0.02);
    EXPECT_NEAR(player->transform().eulerAngles().y, 135, 1e-2);
    EXPECT_NEAR(player->hungerLevel, 42, 0.01);
    EXPECT_NEAR(player->thirstLevel, 43, 0.01);
    EXPECT_NEAR(player->energyLevel, 44, 0.01);
    EXPECT_NEAR(player->urineLevel, 45, 0.01);
    EXPECT_EQ(player->money, 1234) << "a loaded world is not seeded again";
    EXPECT_EQ(player->workLevel, 3);
    EXPECT_EQ(player->fishingWorms, 7);
    EXPECT_TRUE(player->haveFishingRod);
}
