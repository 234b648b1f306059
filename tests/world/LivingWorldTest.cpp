// The clock, the seasons and the people in the real game scene.
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "support/SceneFixture.h"
#include "world/Clock.h"
#include "world/DayCycleManager.h"
#include "world/NPC.h"
#include "world/WeatherManager.h"

namespace {

// Loads the full game scene for each test and keeps its clock at hand. Tests change the season by
// writing the month and calling CheckSeason, which acts at once without waiting for a day to end.
class LivingWorld : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadAsset("Game");
        RunSeconds(1);
        clock = scene().FindObjectOfType<DayCycleManager>();
        ASSERT_NE(clock, nullptr);
    }
    void TearDown() override {
        // The ground layers and leaf materials are shared assets: leave them in summer.
        clock->year.currentMonth = 5;
        // Has to run before the base class tears down, because the clock it uses belongs to the
        // loaded scene.
        clock->CheckSeason();
        SceneFixture::TearDown();
    }
    std::string Label(const char* id) {
        for (Text* t : scene().FindObjectsOfType<Text>())
            if (t->gameObject().id == id) return t->text;
        // The id in the returned text makes a failed comparison say which label was not found.
        return "(no label " + std::string(id) + ")";
    }
    // Searches inactive objects too and asks for activeInHierarchy, so a prop hidden through its
    // parent counts as hidden. An unknown name also gives false, which is why the props are
    // checked as shown in one season and hidden in another.
    bool Shown(const char* name) {
        for (Transform* t : scene().FindObjectsOfType<Transform>(true))
            if (t->gameObject().name == name) return t->gameObject().activeInHierarchy();
        return false;
    }
    DayCycleManager* clock = nullptr;
};

TEST_F(LivingWorld, aNewGameStartsOnASummerMorningWithItsLabelsAndTheWallClockShowingIt) {
    // A day of about 1440 seconds makes one second a game minute, but the labels refresh only
    // every two seconds. After the single second in SetUp the label therefore still reads the
    // starting time.
    EXPECT_EQ(Label("timeLabel"), "08:00");
    EXPECT_EQ(Label("dateLabel"), "1 Monday\nJune 2026");
    EXPECT_EQ(clock->season, Seasons::Summer);
    EXPECT_NEAR(clock->cycleDuration, 24 * 60, 1) << "a day of about 24 minutes";
    EXPECT_GT(clock->sun->intensity, 0.8f);
    Clock* wall = scene().FindObjectOfType<Clock>();
    ASSERT_NE(wall, nullptr);
    // The time moves on while the hand follows in steps, so a small tolerance is needed even after
    // the sweep has ended.
    EXPECT_NEAR(wall->currentHourRotation, Clock::HourTarget(clock->Fraction()), 0.01f);
    EXPECT_TRUE(Shown("Flower beds"));
    EXPECT_TRUE(Shown("Parasol"));
    EXPECT_FALSE(Shown("Snowman"));
}

TEST_F(LivingWorld, winterSnowsOverTheGroundLeavesAndRoofsAndBringsTheSnowman) {
    // Months count from 0, so 11 is December. The textures, the light and the props are checked
    // with no frame in between, as CheckSeason switches them itself; the tree billboards are read
    // after a frame.
    clock->year.currentMonth = 11;
    clock->CheckSeason();
    EXPECT_EQ(TerrainLayer::Load("Grass")->diffuseTexture->key, "textures/grass_winter.png");
    EXPECT_EQ(Material::Load("Leaves")->mainTexture->key, "textures/leaves_winter.png");
    EXPECT_EQ(Material::Load("RoofRed")->mainTexture->key, "textures/roof_red_winter.png");
    EXPECT_EQ(clock->GetComponent<Light>()->colorTemperature, 8000);
    EXPECT_TRUE(Shown("Snowman"));
    EXPECT_FALSE(Shown("Flower beds"));
    RunFrames(1);
    const Terrain& ground = *scene().FindObjectOfType<Terrain>();
    EXPECT_GT(ground.treePrototypes.at(0).billboardColor.r, 0.4f) << "far trees snow-grey, not summer green";
    // October follows winter in the same scene, so this also checks that the winter props are put
    // away again.
    clock->year.currentMonth = 9;
    clock->CheckSeason();
    EXPECT_TRUE(Shown("Leaf pile"));
    EXPECT_FALSE(Shown("Snowman"));
}

TEST_F(LivingWorld, villagersWalkTheirRoutesAndTheDogRunsRounds) {
    const auto people = scene().FindObjectsOfType<NPC>();
    ASSERT_GE(people.size(), 6u);
    std::vector<Vector3> before;
    // Filled in the order of people, so that index i means the same villager in both lists.
    for (NPC* p : people) before.push_back(p->transform().position());
    RunSeconds(3);
    for (size_t i = 0; i < people.size(); ++i) {
        if (!people[i]->moveOnStart) continue;  // the shop's seller keeps the shop's hours instead
        EXPECT_TRUE(people[i]->isMoving) << people[i]->gameObject().name;
        EXPECT_GT(math::Distance(people[i]->transform().position(), before[i]), 0.5f) << people[i]->gameObject().name;
        EXPECT_FALSE(people[i]->isDead);
    }
    Object* dog = scene().Find("World map/Dog run/Dog");
    ASSERT_NE(dog, nullptr);
    const Vector3 p0 = dog->transform().position();
    RunSeconds(1);
    // This is the straight line between two points of the dog's round, not the length of the path
    // it ran.
    EXPECT_GT(math::Distance(dog->transform().position(), p0), 1);
}

// Does not build on LivingWorld, whose SetUp would load the game before the Tutorial preference
// could be set.
class TutorialWorld : public SceneFixture {};

TEST_F(TutorialWorld, theClockRunsOnWhenTheVillageIsSwappedForTheTutorialMap) {
    Preferences::SetInt("Tutorial", 1);
    // Opened before the load, so the final check for errors covers the map swap as well as both
    // season changes.
    LogCapture log;
    LoadAsset("Game");
    RunSeconds(3);
    auto* clock = scene().FindObjectOfType<DayCycleManager>();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(scene().FindObjectsOfType<NPC>().empty()) << "the villagers lived on the village map";
    clock->year.currentMonth = 0;
    clock->CheckSeason();  // the seasonal props went with the map: nothing to switch, nothing broken
    EXPECT_EQ(Material::Load("Leaves")->mainTexture->key, "textures/leaves_winter.png");
    // No TearDown restores summer for this fixture, so the test puts the shared materials back
    // itself.
    clock->year.currentMonth = 5;
    clock->CheckSeason();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

}  // namespace
