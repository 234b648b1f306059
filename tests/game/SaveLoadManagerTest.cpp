#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "game/SaveLoadManager.h"
#include "game/SavedWorld.h"
#include "places/House.h"
#include "places/Shop.h"
#include "places/TrashHandler.h"
#include "player/Bag.h"
#include "player/Canister.h"
#include "player/FlashLight.h"
#include "player/Food.h"
#include "player/Item.h"
#include "player/PlayerStats.h"
#include "player/SprayPaint.h"
#include "support/KilledAt.h"
#include "support/SaveFiles.h"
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

namespace fs = std::filesystem;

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

// A new world's loose things rest where the list puts them: none falls through what it lies on,
// and none falls through the yard's ground when the catcher below the world puts it back there.
TEST_F(WorldSave, startItemsStayWhereTheyArePlaced) {
    LogCapture log;
    RunSeconds(5);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "fell out of the world"));
    for (const StartItem& s : manager->startItems) {
        float nearest = 1e9f;
        for (Item* i : Items(s.itemName))
            nearest = std::min(nearest, math::Distance(i->transform().position(), s.position));
        EXPECT_LT(nearest, 0.3f) << s.itemName << " still lies where it was put";
    }
    const Vector3 safe = scene().Find("Fallen object catcher")->GetComponent<TrashHandler>()->teleportPosition;
    std::vector<std::pair<Item*, float>> dropped;
    float x = -3;
    for (const StartItem& s : manager->startItems) {
        Item* i = manager->InstantiateItem(s.itemName, safe + Vector3(x += 0.7f, 0, 2), Quaternion(1, 0, 0, 0));
        ASSERT_NE(i, nullptr) << s.itemName;
        dropped.push_back({i, i->transform().position().y});
    }
    RunSeconds(4);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "fell out of the world"));
    for (auto [i, from] : dropped) {
        const float y = i->transform().position().y;
        EXPECT_TRUE(y < from && y > from - 1.5f) << i->itemName << " lies on the yard's ground, at " << y;
    }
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

// A car comes back where it stood, with its fuel, handbrake, parts, bolts, paint and plates; a
// part that was placed but never bolted comes back off, and no loose item appears for it.
TEST_F(WorldSave, aCarComesBackAsItWasLeft) {
    Vehicle& car = vehicle("Sedan");
    const Vector3 at = car.transform().position() + Vector3(3, 0, 0);
    car.transform().SetPositionAndRotation(at, math::Euler(0, 40, 0));
    car.GetComponent<Drivetrain>()->fuelTank->fuelLevel = 12.5f;
    car.GetComponent<CarController>()->handbrakeIsOn = false;
    DetachablePart& hood = Mount(car, "Hood");
    for (auto& pin : hood.pins) pin->isTwisted = false;
    hood.isAttached = false;
    hood.CheckPart();
    DetachablePart& battery = Mount(car, "Battery");
    for (auto& pin : battery.pins) pin->isTwisted = false;
    battery.isAttached = false;  // placed: shown on its mount with its bolts still loose
    ASSERT_TRUE(battery.partMesh->activeSelf());
    car.colorableParts[0]->ChangeColor(Color(0.2f, 0.4f, 0.9f, 1));
    Mount(car, "PlateFront").GetComponent<LicensePlateManager>()->licensePlate = {"K555KK", "50", Country::Russia, 0};
    const int batteries = static_cast<int>(Items("Battery").size());
    ASSERT_TRUE(manager->Save());

    StartGame();
    Vehicle& back = vehicle("Sedan");
    EXPECT_NEAR(math::Distance(back.transform().position(), at), 0, 0.05);
    EXPECT_NEAR(back.transform().eulerAngles().y, 40, 0.5);
    EXPECT_NEAR(back.GetComponent<Drivetrain>()->fuelTank->fuelLevel, 12.5f, 0.01);
    EXPECT_FALSE(back.GetComponent<CarController>()->handbrakeIsOn);
    DetachablePart& hoodBack = Mount(back, "Hood");
    EXPECT_FALSE(hoodBack.isAttached);
    EXPECT_FALSE(hoodBack.partMesh->activeSelf());
    for (auto& pin : hoodBack.pins) EXPECT_FALSE(pin->isTwisted);
    for (auto& pin : Mount(back, "DoorFL").pins) EXPECT_TRUE(pin->isTwisted);
    DetachablePart& batteryBack = Mount(back, "Battery");
    EXPECT_FALSE(batteryBack.isAttached);
    EXPECT_FALSE(batteryBack.partMesh->activeSelf()) << "a part placed but not bolted comes back off";
    EXPECT_EQ(static_cast<int>(Items("Battery").size()), batteries) << "and lies nowhere";
    EXPECT_EQ(back.colorableParts[0]->currentColor, Color(0.2f, 0.4f, 0.9f, 1));
    EXPECT_EQ(Mount(back, "PlateFront").GetComponent<LicensePlateManager>()->licensePlate.number, "K555KK");
    EXPECT_TRUE(Mount(back, "PlateRear").isAttached) << "untouched parts stay on";
}

// Junkyard vehicles do not exist in the scene: bought ones are made again from their template,
// one per purchase; a wreck that was not bought, or was sold again, does not come back.
TEST_F(WorldSave, boughtJunkyardCarsAreMadeAgainFromTheirTemplate) {
    const auto addTemplate = [this] {
        Object& t = Instantiate(*scene().Find("World map/Sedan project"), Vector3(0, -50, 0), Quaternion(1, 0, 0, 0));
        t.SetActive(false);
        auto* v = t.GetComponent<Vehicle>();
        v->vehicleName = "Junk sedan";
        v->junkyardCar = true;
        v->isPurchased = false;
        manager->junkyardCarTemplates.emplace_back(v);
    };
    StartGame(addTemplate);
    EXPECT_EQ(manager->InstantiateJunkyardCar("No such car", Vector3(0), Quaternion(1, 0, 0, 0)), nullptr);
    LogCapture log;
    Vehicle* first = manager->InstantiateJunkyardCar("Junk sedan", Vector3(70, 12, 170), Quaternion(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Spawned: Junk sedan"));
    EXPECT_TRUE(first->isPurchased);
    for (auto& part : first->parts) EXPECT_TRUE(part->isPurchased);
    Vehicle* second = manager->InstantiateJunkyardCar("Junk sedan", Vector3(80, 12, 170), Quaternion(1, 0, 0, 0));
    Vehicle* sold = manager->InstantiateJunkyardCar("Junk sedan", Vector3(90, 12, 170), Quaternion(1, 0, 0, 0));
    sold->isPurchased = false;
    RunFrames(1);
    second->colorableParts[0]->ChangeColor(Color(0.9f, 0.8f, 0.1f, 1));
    const Vector3 firstAt = first->transform().position(), secondAt = second->transform().position();
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(SavePackage::Load<int>("count", "JunkyardCars"), 2);

    StartGame(addTemplate);
    std::vector<Vehicle*> back;
    for (Vehicle* v : scene().FindObjectsOfType<Vehicle>())
        if (v->vehicleName == "Junk sedan") back.push_back(v);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_NEAR(math::Distance(back[0]->transform().position(), firstAt), 0, 0.05);
    EXPECT_NEAR(math::Distance(back[1]->transform().position(), secondAt), 0, 0.05);
    EXPECT_EQ(back[1]->colorableParts[0]->currentColor, Color(0.9f, 0.8f, 0.1f, 1));
    EXPECT_NE(back[0]->colorableParts[0]->currentColor, Color(0.9f, 0.8f, 0.1f, 1));
}

// Shops, houses and the clock, then a save whose roots lack keys, name an item nobody can make
// or count more shops and houses than the scene has.
TEST_F(WorldSave, shopsHousesAndTheClockComeBackAndOddSavesLoadWhatTheyCan) {
    auto shops = scene().FindObjectsOfType<Shop>();
    auto houses = scene().FindObjectsOfType<House>();
    ASSERT_FALSE(shops.empty());
    ASSERT_FALSE(houses.empty());
    shops[0]->fuelPaymentAmount = 12.5f;
    houses[0]->isPurchased = true;
    houses[0]->pcHere = true;
    DayCycleManager* clock = manager->timeManager.get();
    clock->time = clock->cycleDuration * 0.75f;
    clock->year = {3, 6, 2, 14};
    ASSERT_TRUE(manager->Save());

    StartGame();
    EXPECT_FLOAT_EQ(scene().FindObjectsOfType<Shop>()[0]->fuelPaymentAmount, 12.5f);
    EXPECT_TRUE(scene().FindObjectsOfType<House>()[0]->isPurchased);
    EXPECT_TRUE(scene().FindObjectsOfType<House>()[0]->pcHere);
    clock = manager->timeManager.get();
    EXPECT_NEAR(clock->time, clock->cycleDuration * 0.75f, 0.1f);
    EXPECT_EQ(clock->year.year, 3);
    EXPECT_EQ(clock->year.currentMonth, 6);
    EXPECT_EQ(clock->year.day, 14);
    EXPECT_EQ(clock->season, DayCycleManager::SeasonOfMonth(6));

    const int count = SavePackage::Load<int>("count", "Items");
    const bool firstWasBread = SavePackage::Load<std::string>("itemName", "Item0") == "Bread";
    SaveDocument bare("Item0");
    bare.Set("itemName", std::string("Bread"));
    Overwrite("Item0", bare);
    SaveDocument unknown("Item" + std::to_string(count));
    unknown.Set("itemName", std::string("Unobtainium"));
    Overwrite("Item" + std::to_string(count), unknown);
    SaveDocument items("Items"), many("Shops"), moreHouses("Houses");
    items.Set("count", count + 1);
    many.Set("count", 99);
    moreHouses.Set("count", 99);
    Overwrite("Items", items);
    Overwrite("Shops", many);
    Overwrite("Houses", moreHouses);
    const int breads = static_cast<int>(Items("Bread").size());
    LogCapture log;
    StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Unobtainium\" has no template"));
    ASSERT_EQ(scene().name(), "Game") << "odd roots load what they can";
    EXPECT_FLOAT_EQ(scene().FindObjectsOfType<Shop>()[0]->fuelPaymentAmount, 12.5f) << "counts cut to the scene's";
    EXPECT_EQ(static_cast<int>(Items("Bread").size()), breads + (firstWasBread ? 0 : 1));
    float lowest = 1;
    for (Item* b : Items("Bread")) lowest = std::min(lowest, b->GetComponent<Food>()->expiryLevel);
    EXPECT_LT(lowest, 0.01f) << "a bread saved without keys reads as empty values: spoilt";
}

TEST_F(WorldSave, theTutorialWritesNothing) {
    Preferences::SetInt("Tutorial", 1);
    StartGame();
    EXPECT_TRUE(manager->isTutorial);
    EXPECT_EQ(player->money, 0) << "nor is it seeded";
    EXPECT_TRUE(manager->Save());
    EXPECT_TRUE(SavePackage::Roots().empty());
    EXPECT_EQ(Preferences::GetInt("GameStarted", 0), 0);
}

// A save that does not open whole, or comes from a newer game, is never half-read into a world.
TEST_F(WorldSave, aTamperedOrNewerSaveSendsTheFirstFrameBackToTheMenu) {
    ASSERT_TRUE(manager->Save());
    const std::string file = CurrentSaveFile("Player");
    std::string bytes = *AtomicFile::Read(file);
    bytes[bytes.size() / 2] ^= 1;
    ASSERT_TRUE(AtomicFile::Write(file, bytes));
    SavePackage::Reopen();
    StartGame();
    EXPECT_EQ(scene().name(), "Menu");

    SavePackage::RestoreBackup();
    SavePackage::Save(kSaveFormatKey, kSaveFormatVersion + 1, kSaveFormatRoot);
    StartGame();
    EXPECT_EQ(scene().name(), "Menu");
}

// A small world of every kind of root, so that the 200 forks of a killed game stay cheap (a fork
// copies the page tables of the whole process, the game scene's included).
constexpr const char* kSmallWorld = R"({"objects": [
  {"name": "Player", "tag": "Player", "components": [{"type": "PlayerStats"}]},
  {"name": "Clock", "components": [{"type": "DayCycleManager", "cycleDuration": 600}]},
  {"name": "Shop", "components": [{"type": "Shop", "shopName": "Corner shop"}]},
  {"name": "House", "components": [{"type": "House"}]},
  {"name": "Van", "components": [{"type": "Vehicle", "vehicleName": "Van", "isBoat": true, "parts": ["Hood mount"]}],
   "children": [{"name": "Hood mount", "id": "Hood mount", "components": [{"type": "DetachablePart"}]}]},
  {"name": "GameManager", "components": [{"type": "SaveLoadManager", "player": "Player", "timeManager": "Clock"}]}
]})";

// A game killed outright (SIGKILL) at 200 moments spread over two saves in a row: after every
// kill the world loads whole, and as one save wrote it: the one before the kill or one of the
// new ones, never a mix of roots from two saves.
using KilledSave = SceneFixture;

TEST_F(KilledSave, aSaveKilledAtAnyMomentLeavesTheOldWorldOrANewOneWhole) {
    // In memory where the system offers it: a killed process loses nothing the kernel holds, so a
    // disk adds only its syncs (seconds on a busy machine) to what is tested.
    const std::string memory = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    const std::string dir = memory + "/outskirts-kill-" + std::to_string(::getpid());
    Paths::SetPersistentDataPath(dir);
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    LoadText(kSmallWorld);
    RunFrames(1);
    auto& manager = *scene().Find("GameManager")->GetComponent<SaveLoadManager>();
    auto& player = *scene().Find("Player")->GetComponent<PlayerStats>();
    auto& shop = *scene().Find("Shop")->GetComponent<Shop>();
    auto& house = *scene().Find("House")->GetComponent<House>();
    auto& hood = *scene().Find("Hood mount")->GetComponent<DetachablePart>();
    DayCycleManager& clock = *manager.timeManager;
    // Every save of the run stamps the same number into roots written far apart in a save.
    const auto stamp = [&](int n) {
        player.money = n;
        shop.fuelPaymentAmount = static_cast<float>(n);
        house.isPurchased = n % 2 == 0;
        hood.isAttached = n % 2 == 1;
        clock.time = static_cast<float>(n % 1000) / 1000 * clock.cycleDuration;
    };
    stamp(1);
    ASSERT_TRUE(manager.Save());
    int steps = 0;
    SavePackage::SetFailureHook([&](std::string_view) { return ++steps, false; });
    ASSERT_TRUE(manager.Save());
    SavePackage::SetFailureHook(nullptr);
    ASSERT_GT(steps, 10);

    constexpr int kKills = 200, kSavesPerRun = 2;
    int last = 1, landed = 0;
    for (int i = 0; i < kKills; ++i) {
        const int killAt = i * kSavesPerRun * steps / kKills, base = 1000 * (i + 1);
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        ASSERT_TRUE(KilledAt(killAt, [&] {
            for (int k = 1; k <= kSavesPerRun; ++k) {
                stamp(base + k);
                manager.Save();
            }
        }));

        SavePackage::Reopen();
        ASSERT_EQ(CheckSavedWorld().state, SavedWorldState::Intact);
        stamp(-1);
        ASSERT_TRUE(manager.Load());
        const int n = player.money;
        EXPECT_TRUE(n == last || (n > base && n <= base + kSavesPerRun)) << n;
        EXPECT_FLOAT_EQ(shop.fuelPaymentAmount, static_cast<float>(n));
        EXPECT_EQ(house.isPurchased, n % 2 == 0);
        EXPECT_EQ(hood.isAttached, n % 2 == 1);
        EXPECT_NEAR(clock.time, static_cast<float>(n % 1000) / 1000 * clock.cycleDuration, 1e-3f);
        landed += n != last;
        last = n;
    }
    EXPECT_GT(landed, kKills / 2) << "most runs get at least one save through before the kill";
}
