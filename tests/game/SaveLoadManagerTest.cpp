#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "game/SaveLoadManager.h"
#include "game/SavedWorld.h"
#include "places/House.h"
#include "places/Shop.h"
#include "player/Bag.h"
#include "player/Canister.h"
#include "player/FlashLight.h"
#include "player/Food.h"
#include "player/Item.h"
#include "player/PlayerStats.h"
#include "player/SprayPaint.h"
#include "support/SceneFixture.h"
#include "vehicles/CarController.h"
#include "vehicles/ColorablePart.h"
#include "vehicles/DetachablePart.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/FuelTank.h"
#include "vehicles/LicensePlateManager.h"
#include "vehicles/Pin.h"
#include "vehicles/Vehicle.h"
#include "world/DayCycleManager.h"

// Saving the real game world and starting it again from the save.
class WorldSave : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        StartGame();
    }
    /// Loads the game scene and runs its first frame (seeding or loading); `before` runs first.
    void StartGame(const std::function<void()>& before = {}) {
        LoadAsset("Game");
        manager = scene().Find("GameManager")->GetComponent<SaveLoadManager>();
        if (before) before();
        RunFrames(1);
        if (scene().name() != "Game") return;
        player = scene().Find("Player")->GetComponent<PlayerStats>();
    }
    /// The live loose items named `name`, in scene order.
    std::vector<Item*> Items(const std::string& name) {
        std::vector<Item*> out;
        for (Item* i : scene().FindObjectsOfType<Item>())
            if (i->itemName == name && !i->destroyPending()) out.push_back(i);
        return out;
    }
    Item& One(const std::string& name) {
        auto all = Items(name);
        EXPECT_EQ(all.size(), 1u) << name;
        return *all.at(0);
    }
    std::map<std::string, int> ItemCounts() {
        std::map<std::string, int> n;
        for (Item* i : scene().FindObjectsOfType<Item>())
            if (!i->destroyPending()) ++n[i->itemName];
        return n;
    }
    Vehicle& vehicle(const std::string& name) { return *scene().Find("World map/" + name)->GetComponent<Vehicle>(); }
    static DetachablePart& Mount(Vehicle& v, const std::string& key) {
        return *v.transform().Find(key + " mount")->gameObject().GetComponent<DetachablePart>();
    }
    /// Writes `doc` as root `root` in a save of its own.
    static void Overwrite(const std::string& root, const SaveDocument& doc) {
        SavePackage::BeginSave();
        SavePackage::Store(root, doc);
        ASSERT_TRUE(SavePackage::CommitSave());
    }
    SaveLoadManager* manager = nullptr;
    PlayerStats* player = nullptr;
};

TEST_F(WorldSave, thePlayerComesBackWhereAndAsTheyWere) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(player->money, 1000) << "a new world's purse";
    EXPECT_TRUE(SavePackage::Roots().empty()) << "a new world writes nothing before the first save";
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

// The world's loose things are start items: spawned once in a new world, saved as items, and
// neither lost nor doubled by a load; an entry added to the list later appears in an old world.
TEST_F(WorldSave, startItemsAppearOnceInANewWorldAndStayOnceAfterALoad) {
    std::map<std::string, int> expected;
    for (const StartItem& s : manager->startItems) {
        ++expected[s.itemName];
        EXPECT_TRUE(s.isSpawned) << s.itemName;
    }
    ASSERT_GE(manager->startItems.size(), 15u);
    EXPECT_EQ(ItemCounts(), expected);
    for (const StartItem& s : manager->startItems) {
        float nearest = 1e9f;
        for (Item* i : Items(s.itemName))
            nearest = std::min(nearest, math::Distance(i->transform().position(), s.position));
        EXPECT_LT(nearest, 0.5f) << s.itemName << " lies where the list puts it";
    }
    ASSERT_TRUE(manager->Save());
    EXPECT_TRUE(SavePackage::Load<bool>("isSpawned", "SI_0"));

    StartGame([this] { manager->startItems.push_back({"Beer", Vector3(58, 12.5f, 186), Vector3(0), false}); });
    expected["Beer"] += 1;
    EXPECT_EQ(ItemCounts(), expected) << "only the new entry is spawned in the old world";
}

// Every kind of item state survives a save: food, canister, lamp, spray, plate, bag and notes.
TEST_F(WorldSave, itemsComeBackWithWhatTheyHold) {
    Item& bread = One("Bread");
    bread.GetComponent<Food>()->expiryLevel = 0.25f;
    One("Jar of compote").GetComponent<Food>()->isEated = true;
    One("Red canister").gameObject().GetComponentInChildren<Canister>()->canisterLevel = 13.5f;
    One("Flashlight").GetComponent<FlashLight>()->bataryLevel = 37;
    SprayPaint* spray = One("Red spray paint").GetComponent<SprayPaint>();
    spray->color = Color(0.1f, 0.2f, 0.3f, 1);
    spray->level = 0.6f;
    Bag* bag = One("Bag of groceries").GetComponent<Bag>();
    bag->items = {"Beer", "Bread", "Sausage"};
    Item* plate = manager->InstantiateItem("License Plate", Vector3(57, 12.5f, 186), Quaternion(1, 0, 0, 0));
    ASSERT_NE(plate, nullptr);
    plate->GetComponent<LicensePlateManager>()->licensePlate = {"A123BC", "77", Country::Ukraine, 0};
    const Vector3 breadAt = bread.transform().position();
    RunFrames(1);
    ASSERT_TRUE(manager->Save());
    const int saved = SavePackage::Load<int>("count", "Items");

    StartGame();
    EXPECT_EQ(SavePackage::Load<int>("count", "Items"), saved);
    EXPECT_NEAR(One("Bread").GetComponent<Food>()->expiryLevel, 0.25f, 1e-3) << "less the decay of a frame or two";
    EXPECT_NEAR(math::Distance(One("Bread").transform().position(), breadAt), 0, 0.05);
    EXPECT_TRUE(One("Jar of compote").GetComponent<Food>()->isEated);
    EXPECT_FALSE(One("Sausage").GetComponent<Food>()->isEated);
    EXPECT_FLOAT_EQ(One("Red canister").gameObject().GetComponentInChildren<Canister>()->canisterLevel, 13.5f);
    EXPECT_FLOAT_EQ(One("Flashlight").GetComponent<FlashLight>()->bataryLevel, 37);
    const SprayPaint* back = One("Red spray paint").GetComponent<SprayPaint>();
    EXPECT_EQ(back->color, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(back->level, 0.6f);
    EXPECT_EQ(One("Bag of groceries").GetComponent<Bag>()->items,
              (std::vector<std::string>{"Beer", "Bread", "Sausage"}));
    const LicensePlate p = One("License Plate").GetComponent<LicensePlateManager>()->licensePlate;
    EXPECT_EQ(p.number, "A123BC");
    EXPECT_EQ(p.region, "77");
    EXPECT_EQ(p.type, Country::Ukraine);
    EXPECT_EQ(Items("Banknote").size(), 1u);
    EXPECT_EQ(Items("Bundle of notes").size(), 1u);
}
