/*
 * Writes the world into named save roots and builds it again from them. Start chooses between the
 * tutorial, a new world and the saved one; the saved path runs the check, Migrate, Load and
 * CheckStartItems in that order, and goes back to the menu when the check or Load fails. Save
 * collects the live objects and writes them between BeginSave and CommitSave. Houses and shops are
 * matched to their roots by scene order and the scene's own vehicles by name, while items and
 * bought junkyard cars are created again from templates, so saving and loading must agree on root
 * names, keys and numbering.
 */
#include "game/SaveLoadManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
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
#include "vehicles/CarController.h"
#include "vehicles/ColorablePart.h"
#include "vehicles/DetachablePart.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/FuelTank.h"
#include "vehicles/LicensePlateManager.h"
#include "vehicles/Pin.h"
#include "vehicles/Vehicle.h"
#include "world/DayCycleManager.h"

namespace {
// The placement keys every placed thing shares: position, then Euler angles in degrees.
void WritePlacement(SaveDocument& doc, const Transform& t) {
    const Vector3 p = t.position(), r = t.eulerAngles();
    doc.Set("posX", p.x);
    doc.Set("posY", p.y);
    doc.Set("posZ", p.z);
    doc.Set("rotX", r.x);
    doc.Set("rotY", r.y);
    doc.Set("rotZ", r.z);
}

// Position and rotation come from the six keys WritePlacement sets; the angles stay in degrees
// until the caller passes them to math::Euler.
Vector3 ReadPosition(const SaveDocument& doc) {
    return {doc.Get<float>("posX"), doc.Get<float>("posY"), doc.Get<float>("posZ")};
}

Vector3 ReadRotation(const SaveDocument& doc) {
    return {doc.Get<float>("rotX"), doc.Get<float>("rotY"), doc.Get<float>("rotZ")};
}

// Asked before reading a root that may be missing, since reading an absent one is logged.
bool Exists(const std::string& root) { return SavePackage::FileExists(root + ".json"); }

// A root written on top of its stored keys: keys not written again keep their old values.
template <class Write>
void WriteRoot(const std::string& root, Write write) {
    // Because old keys survive, a writer that leaves a key out does not clear it; a value that
    // must not linger has to be written each time, even when it is neutral.
    SaveDocument doc = SavePackage::Edit(root);
    write(doc);
    SavePackage::Store(root, doc);
}

// "Houses" with "count", then "House"+i per entry of `list` (so for "Shop" and "Item").
template <class T, class Write>
void WriteCounted(const std::string& name, const std::vector<Ref<T>>& list, Write write) {
    // With 10 entries the roots run from 0 to 9 and the count is 10, so anything stored under a
    // higher number is not read back.
    WriteRoot(name + "s", [&](SaveDocument& d) { d.Set("count", static_cast<int>(list.size())); });
    for (size_t i = 0; i < list.size(); ++i)
        WriteRoot(name + std::to_string(i), [&](SaveDocument& d) { write(d, *list[i]); });
}

// Reads "House"+i into the i-th entry of `list` for the first "count" of "Houses"; a count
// beyond what the scene holds is cut to the scene's.
template <class T, class Read>
void ReadCounted(const std::string& name, const std::vector<Ref<T>>& list, Read read) {
    if (!Exists(name + "s")) return;
    // A negative count is raised to 0 before the cast, since -1 as a size_t would be huge and pass
    // for the whole list. With 5 stored and 3 in the scene, 3 are read; with 2 stored, the third
    // keeps its scene state.
    const int stored = std::max(0, SavePackage::Load<int>("count", name + "s"));
    const size_t count = std::min(static_cast<size_t>(stored), list.size());
    // The number is the only link between a root and its object, so the list must be gathered in
    // the same order as when it was saved.
    for (size_t i = 0; i < count; ++i)
        if (const auto doc = SavePackage::ReadRoot(name + std::to_string(i))) read(*doc, *list[i]);
}

// A root that must exist: its absence is logged by the package and stops the load.
std::optional<SaveDocument> Required(const std::string& root) { return SavePackage::ReadRoot(root); }

// The part of an item that keeps a state, on its object or one of its children.
template <class T>
T* Find(const Object& o) {
    return o.GetComponentInChildren<T>(true);
}

// The stored plate (none when absent) on the plate and its faces.
void ShowPlate(LicensePlateManager& plate, const SaveDocument& doc) {
    plate.licensePlate = doc.Get<LicensePlate>("licensePlate");
    plate.Initialize();
}

// Every active T of the scene, in scene order.
template <class T>
void Gather(const Scene& scene, std::vector<Ref<T>>& out) {
    // Cleared first, so gathering again for a later save does not list an object twice.
    out.clear();
    for (T* c : scene.FindObjectsOfType<T>()) out.emplace_back(c);
}

// What an absent date reads as: all four fields 0.
Year EmptyYear() {
    Year y;
    y.day = 0;
    return y;
}
}  // namespace

void SaveLoadManager::Fields(FieldVisitor& f) {
    f("isTutorial", isTutorial)("timeManager", timeManager)("itemTemplates", itemTemplates);
    f("startItems", startItems)("player", player)("junkyardCarTemplates", junkyardCarTemplates);
}

// ---- first frame ------------------------------------------------------------------------------

void SaveLoadManager::Start() {
    // The tutorial returns before the save package is configured, and the flag makes Save return
    // early too, so this class neither reads nor writes the saved game during it.
    if (Preferences::GetInt("Tutorial", 0) == 1) {
        isTutorial = true;
        return;
    }
    // The package takes the device's settings before the check below opens the first root.
    settings = SaveSettings::Device();
    SavePackage::Configure(settings);
    // Save sets this preference after a successful commit, so a game left before its first save
    // begins as a new world again.
    if (Preferences::GetInt("GameStarted", 0) == 0) {
        FirstStart();
        return;
    }
    // Nothing of a save is read into the world unless all of it opens: a half-read world would
    // be saved over the good backup at the next sleep.
    const SavedWorldCheck check = CheckSavedWorld();
    if (check.state != SavedWorldState::Intact) {
        Log::Error("The saved game cannot be loaded; back to the menu");
        SceneManager::LoadScene("Menu");
        return;
    }
    Migrate(check.version);
    // Load can still fail after part of the world is filled; going to the menu drops that scene
    // instead of letting it be played on and saved.
    if (!Load()) {
        SceneManager::LoadScene("Menu");
        return;
    }
    // Runs after Load and only on this path, because FirstStart spawns the start items itself.
    CheckStartItems();
}

// Runs between the check and Load, before the world's roots are read into the scene. An older
// format is only logged.
void SaveLoadManager::Migrate(int fromVersion) {
    // Version 0 (saves from before the format was recorded) and version 1 share every root and key.
    if (fromVersion < kSaveFormatVersion) Log::Info("The saved game is in format {}; it loads as it is", fromVersion);
}

// ---- registry ---------------------------------------------------------------------------------

Item* SaveLoadManager::ItemTemplate(const std::string& name) const {
    // The match is exact and the first one wins, so of two templates sharing a name the later is
    // never used. Empty entries are skipped.
    for (const Ref<Item>& t : itemTemplates)
        if (t && t->itemName == name) return t.get();
    return nullptr;
}

// Returns null when no template has the name, which callers must handle. The item stands where
// Item::ClearSpot puts it for this template, which need not be the position asked for.
Item* SaveLoadManager::InstantiateItem(const std::string& name, const Vector3& position, const Quaternion& rotation) {
    const Item* t = ItemTemplate(name);
    if (!t) return nullptr;
    // Templates wait under an inactive holder; a copy without a parent is live at once.
    return Instantiate(t->gameObject(), Item::ClearSpot(t->gameObject(), position), rotation).GetComponent<Item>();
}

Vehicle* SaveLoadManager::InstantiateJunkyardCar(const std::string& name, const Vector3& position,
                                                 const Quaternion& rotation) {
    for (Ref<Vehicle>& t : junkyardCarTemplates) {
        if (!t || t->vehicleName != name) continue;
        Object& copy = Instantiate(t->gameObject(), position, rotation);
        copy.SetActive(true);
        auto* v = copy.GetComponent<Vehicle>();
        // SaveVehicles keeps a junkyard car only when it is purchased, so a copy without this mark
        // would be missing from the next save. The parts carry a mark of their own and get it too.
        v->isPurchased = true;
        for (const Ref<DetachablePart>& part : v->parts)
            if (DetachablePart* p = part.get()) p->isPurchased = true;
        Log::Info("Spawned: {}", name);
        return v;
    }
    return nullptr;
}

// ---- new world --------------------------------------------------------------------------------

Item* SaveLoadManager::SpawnStartItem(const StartItem& s) {
    Item* it = InstantiateItem(s.itemName, s.position, math::Euler(s.rotation));
    // A missing template is logged and the null passed on; the callers go on with the next start
    // item.
    if (!it) Log::Error("Start item \"{}\" has no template", s.itemName);
    return it;
}

void SaveLoadManager::FirstStart() {
    for (StartItem& s : startItems) {
        SpawnStartItem(s);
        s.isSpawned = true;
    }
    // No root is read in a new world, so each house runs Load with the field values the scene gave
    // it. LoadHouses calls the same method after filling those fields.
    for (House* h : gameObject().scene().FindObjectsOfType<House>()) h->Load();
    if (PlayerStats* p = player.get()) p->ChangeMoney(1000);
}

void SaveLoadManager::CheckStartItems() {
    for (size_t i = 0; i < startItems.size(); ++i) {
        StartItem& s = startItems[i];
        // The root is numbered by the item's place in startItems, so reordering the list would
        // pair stored flags with other items; new entries belong at the end.
        const std::string root = "SI_" + std::to_string(i);
        // An entry added to the list after the save was made has no root, which is not an error.
        const bool known = Exists(root);
        if (known) s.isSpawned = SavePackage::Load<bool>("isSpawned", root);
        if (!known || !s.isSpawned) SpawnStartItem(s);
    }
}

// ---- saving -----------------------------------------------------------------------------------

bool SaveLoadManager::Save() {
    // Reported as success, so the caller does not take a skipped save for a failed one.
    if (isTutorial) {
        Log::Info("The tutorial is not saved");
        return true;
    }
    SavePackage::BeginSave();
    SaveStartItems();
    // Fills the lists that SaveHouses, SaveShops and SaveItems write, so it must come before them;
    // SaveVehicles gathers its own.
    CollectScene();
    SaveHouses();
    SaveShops();
    SaveItems();
    SavePlayer();
    SaveVehicles();
    SaveTime();
    // The version goes into the same save as the data it describes, so the two are committed
    // together.
    WriteRoot(kSaveFormatRoot, [](SaveDocument& d) { d.Set(kSaveFormatKey, kSaveFormatVersion); });
    // GameStarted stays untouched when the commit fails. Otherwise a failed first save would make
    // the next start look for a saved world that was never completed.
    if (!SavePackage::CommitSave()) return false;
    Preferences::SetInt("GameStarted", 1);
    Preferences::Save();
    return true;
}

// The lists are rebuilt for every save, since items come and go during play. Items flagged isBike
// get no item root and are not counted.
void SaveLoadManager::CollectScene() {
    const Scene& scene = gameObject().scene();
    sceneItems.clear();
    for (Item* it : scene.FindObjectsOfType<Item>())
        if (!it->isBike) sceneItems.emplace_back(it);
    Gather(scene, shops);
    Gather(scene, houses);
}

void SaveLoadManager::SaveStartItems() {
    for (size_t i = 0; i < startItems.size(); ++i)
        WriteRoot("SI_" + std::to_string(i), [&](SaveDocument& d) { d.Set("isSpawned", startItems[i].isSpawned); });
}

void SaveLoadManager::SaveHouses() {
    WriteCounted("House", houses, [](SaveDocument& d, const House& h) {
        d.Set("isBurned", h.isBurned);
        d.Set("isPurchased", h.isPurchased);
        d.Set("pcHere", h.pcHere);
    });
}

void SaveLoadManager::SaveShops() {
    WriteCounted("Shop", shops, [](SaveDocument& d, const Shop& s) {
        d.Set("fuelPaymentAmount", s.fuelPaymentAmount);
        d.Set("isOpen", s.isOpen);
    });
}

void SaveLoadManager::SaveItems() {
    // Every item writes the same keys whatever its kind, with a neutral value for a part it lacks.
    // Item numbers are handed out anew at each save, so Item4 may have been a canister and now be
    // food; writing canisterLevel 0 replaces the old level that WriteRoot would otherwise keep.
    WriteCounted("Item", sceneItems, [](SaveDocument& d, const Item& item) {
        const Object& o = item.gameObject();
        d.Set("itemName", item.itemName);
        WritePlacement(d, o.transform());
        // Food and Bag are looked up on the item's own object, the other parts on its children as
        // well. LoadItem searches the same places and must be changed together with this.
        const Food* food = o.GetComponent<Food>();
        d.Set("isEated", food ? food->isEated : false);
        d.Set("expiryLevel", food ? food->expiryLevel : 1.0f);
        d.Set("fishMass", 1.0f);  // no fish is caught yet: every item weighs in as not a fish
        const Canister* can = Find<Canister>(o);
        d.Set("canisterLevel", can ? can->canisterLevel : 0.0f);
        const FlashLight* lamp = Find<FlashLight>(o);
        d.Set("bataryLevel", lamp ? lamp->bataryLevel : 0.0f);
        const SprayPaint* spray = Find<SprayPaint>(o);
        d.Set("sprayColor", spray ? spray->color : Color::White());
        d.Set("sprayLevel", spray ? spray->level : 0.0f);
        const LicensePlateManager* plate = Find<LicensePlateManager>(o);
        d.Set("licensePlate", plate ? plate->licensePlate : LicensePlate{});
        // Only a bag writes these keys. A bag that shrinks from 3 things to 1 may leave idBagItem1
        // and idBagItem2 stored, but the count of 1 keeps LoadItem from reading them.
        if (const Bag* bag = o.GetComponent<Bag>()) {
            d.Set("bagItemsCount", static_cast<int>(bag->items.size()));
            for (size_t n = 0; n < bag->items.size(); ++n) d.Set("idBagItem" + std::to_string(n), bag->items[n]);
        }
    });
}

void SaveLoadManager::SavePlayer() {
    const PlayerStats* p = player.get();
    if (!p) {
        Log::Error("The save manager has no player to save");
        return;
    }
    WriteRoot("Player", [&](SaveDocument& d) {
        WritePlacement(d, p->transform());
        d.Set("hunger", p->hungerLevel);
        d.Set("thirst", p->thirstLevel);
        d.Set("energy", p->energyLevel);
        d.Set("urine", p->urineLevel);
        d.Set("money", p->money);
        d.Set("workLevel", p->workLevel);
        d.Set("fishingWorms", p->fishingWorms);
        d.Set("haveFishingRod", p->haveFishingRod);
    });
}

void SaveLoadManager::SaveTime() {
    const DayCycleManager* clock = timeManager.get();
    // Without a clock the root is not written; LoadTime accepts its absence.
    if (!clock) return;
    WriteRoot("globalTime", [&](SaveDocument& d) {
        d.Set("time", clock->time);
        d.Set("year", clock->year);
    });
}

void SaveLoadManager::SaveVehicles() {
    // Junkyard cars are saved only once purchased, and other vehicles unless they are job
    // vehicles.
    Gather(gameObject().scene(), vehicles);
    std::vector<Vehicle*> bought;
    for (const Ref<Vehicle>& v : vehicles)
        if (v->junkyardCar && v->isPurchased) bought.push_back(v.get());
    WriteRoot("JunkyardCars", [&](SaveDocument& d) { d.Set("count", static_cast<int>(bought.size())); });
    for (const Ref<Vehicle>& v : vehicles)
        if (!v->junkyardCar && !v->isJobVehicle) SaveVehicle(*v, "");
    // Two bought cars may share a vehicleName, so the number keeps them apart: two named "Truck"
    // become Vehicle_TruckJunkyard0 and Vehicle_TruckJunkyard1. JunkyardCar0 and JunkyardCar1 hold
    // the names by which loading finds the templates.
    for (size_t k = 0; k < bought.size(); ++k) {
        SaveVehicle(*bought[k], "Junkyard" + std::to_string(k));
        WriteRoot("JunkyardCar" + std::to_string(k), [&](SaveDocument& d) { d.Set("name", bought[k]->vehicleName); });
    }
}

void SaveLoadManager::SaveVehicle(Vehicle& v, const std::string& suffix) {
    // The name is the whole identity of a vehicle saved without a suffix, so two of those with the
    // same name would write the same root.
    const std::string base = "Vehicle_" + v.vehicleName + suffix;
    const Drivetrain* engine = v.GetComponent<Drivetrain>();
    // The tank is reached through the Drivetrain, so a vehicle without one is written with fuel 0.
    const FuelTank* tank = engine ? engine->fuelTank.get() : nullptr;
    const CarController* car = v.GetComponent<CarController>();
    WriteRoot(base, [&](SaveDocument& d) {
        WritePlacement(d, v.transform());
        d.Set("fuelLevel", tank ? tank->fuelLevel : 0.0f);
        if (!v.isBoat) d.Set("handbrakeIsOn", car ? car->handbrakeIsOn : false);
        // No vehicle carries a tent yet: every one is written as without.
        d.Set("withTent", false);
        d.Set("tentIsOn", false);
    });
    for (const Ref<DetachablePart>& ref : v.parts) {
        const DetachablePart* part = ref.get();
        if (!part) continue;
        const LicensePlateManager* plate = part->GetComponent<LicensePlateManager>();
        // Parts are told apart by object name, which therefore has to be unique within the vehicle
        // and stay the same between versions of the scene.
        WriteRoot(base + "_part_" + part->gameObject().name, [&](SaveDocument& d) {
            d.Set("isAttached", part->isAttached);
            d.Set("licensePlate", plate ? plate->licensePlate : LicensePlate{});
            // The key uses the slot in the list, empty slots included: with the middle of three
            // pins missing, pin0isTwisted and pin2isTwisted are written. LoadVehicle counts the
            // same way.
            for (size_t j = 0; j < part->pins.size(); ++j)
                if (const Pin* pin = part->pins[j].get())
                    d.Set("pin" + std::to_string(j) + "isTwisted", pin->isTwisted);
        });
    }
    for (const Ref<ColorablePart>& ref : v.colorableParts)
        if (const ColorablePart* panel = ref.get())
            WriteRoot(base + "_color_" + panel->gameObject().name,
                      [&](SaveDocument& d) { d.Set("color", panel->currentColor); });
}

// ---- loading ----------------------------------------------------------------------------------

bool SaveLoadManager::Load() {
    // Player, Items and JunkyardCars must exist, and a missing one stops the load. Shops, houses
    // and the time are optional and keep their scene state when absent. The player goes first, so
    // a save without that root fails before anything in the world has changed.
    if (!LoadPlayer()) return false;
    LoadShops();
    LoadHouses();
    if (!LoadItems()) return false;
    if (!LoadVehicles()) return false;
    LoadTime();
    return true;
}

bool SaveLoadManager::LoadPlayer() {
    const auto doc = Required("Player");
    if (!doc) return false;
    PlayerStats* p = player.get();
    // Only a missing root fails the load; a scene without a player is logged and the rest still
    // loads.
    if (!p) {
        Log::Error("The save manager has no player to load into");
        return true;
    }
    p->hungerLevel = doc->Get<float>("hunger");
    p->thirstLevel = doc->Get<float>("thirst");
    p->energyLevel = doc->Get<float>("energy");
    p->urineLevel = doc->Get<float>("urine");
    p->money = doc->Get<int>("money");
    p->workLevel = doc->Get<int>("workLevel");
    p->fishingWorms = doc->Get<int>("fishingWorms");
    p->haveFishingRod = doc->Get<bool>("haveFishingRod");
    p->transform().SetPositionAndRotation(ReadPosition(*doc), math::Euler(ReadRotation(*doc)));
    return true;
}

void SaveLoadManager::LoadShops() {
    // ReadCounted pairs roots with this list, so it has to be gathered first.
    Gather(gameObject().scene(), shops);
    ReadCounted("Shop", shops, [](const SaveDocument& d, Shop& s) {
        s.fuelPaymentAmount = d.Get<float>("fuelPaymentAmount");
        s.isOpen = d.Get<bool>("isOpen");
    });
}

void SaveLoadManager::LoadHouses() {
    Gather(gameObject().scene(), houses);
    ReadCounted("House", houses, [](const SaveDocument& d, House& h) {
        h.isBurned = d.Get<bool>("isBurned");
        h.isPurchased = d.Get<bool>("isPurchased");
        h.pcHere = d.Get<bool>("pcHere");
        h.Load();
    });
}

bool SaveLoadManager::LoadItems() {
    const auto items = Required("Items");
    if (!items) return false;
    // Items are created from their roots, not matched to ones in the scene, so the stored count
    // alone sets the loop; 0 or less creates none.
    const int count = items->Get<int>("count");
    for (int k = 0; k < count; ++k) {
        const std::string root = "Item" + std::to_string(k);
        // A gap does not end the load: with a count of 3 and Item1 absent, Item0 and Item2 are
        // still created.
        if (!Exists(root)) continue;
        if (const auto doc = SavePackage::ReadRoot(root)) LoadItem(*doc);
    }
    return true;
}

void SaveLoadManager::LoadItem(const SaveDocument& doc) {
    const std::string name = doc.Get<std::string>("itemName");
    Log::Info("Loading: {}", name);
    Item* item = InstantiateItem(name, ReadPosition(doc), math::Euler(ReadRotation(doc)));
    if (!item) {
        Log::Error("The saved item \"{}\" has no template; it is left out", name);
        return;
    }
    Object& o = item->gameObject();
    // The parts found on the new copy decide which keys are read; the neutral values SaveItems
    // wrote for other kinds are ignored.
    if (Food* food = o.GetComponent<Food>()) {
        food->isEated = doc.Get<bool>("isEated");
        food->expiryLevel = doc.Get<float>("expiryLevel");
    }
    if (Canister* can = Find<Canister>(o)) can->canisterLevel = doc.Get<float>("canisterLevel");
    if (Bag* bag = o.GetComponent<Bag>()) {
        // The stored names replace whatever the template's bag held, so a count of 0 leaves the
        // bag empty.
        std::vector<std::string> names;
        const int n = doc.Get<int>("bagItemsCount");
        for (int i = 0; i < n; ++i) names.push_back(doc.Get<std::string>("idBagItem" + std::to_string(i)));
        bag->items = std::move(names);
    }
    if (FlashLight* lamp = Find<FlashLight>(o)) lamp->bataryLevel = doc.Get<float>("bataryLevel");
    if (SprayPaint* spray = Find<SprayPaint>(o)) {
        spray->color = doc.Get<Color>("sprayColor");
        spray->level = doc.Get<float>("sprayLevel");
        // The colour has to be set before this call, which takes no argument.
        spray->ChangeColor();
    }
    if (LicensePlateManager* plate = Find<LicensePlateManager>(o)) ShowPlate(*plate, doc);
}

bool SaveLoadManager::LoadVehicles() {
    // Gathered before any junkyard car is created, so the loop below sees only the scene's own
    // vehicles; the copies are added to the list by hand further down.
    Gather(gameObject().scene(), vehicles);
    for (const Ref<Vehicle>& v : vehicles)
        if (!v->isJobVehicle && !v->junkyardCar) LoadVehicle(*v, "");
    const auto junkyard = Required("JunkyardCars");
    if (!junkyard) return false;
    const int count = junkyard->Get<int>("count");
    for (int m = 0; m < count; ++m) {
        const std::string name = SavePackage::Load<std::string>("name", "JunkyardCar" + std::to_string(m));
        // The position is only a starting point; LoadVehicle sets the stored one on a vehicle with
        // a Drivetrain.
        Vehicle* v = InstantiateJunkyardCar(name, Vector3(0), Quaternion(1, 0, 0, 0));
        if (!v) {
            Log::Error("The saved junkyard vehicle \"{}\" has no template; it is left out", name);
            continue;
        }
        vehicles.emplace_back(v);
        // The suffix uses the saved number even when an earlier car was left out, so car 1 still
        // reads its own roots when car 0 has no template.
        LoadVehicle(*v, "Junkyard" + std::to_string(m));
    }
    return true;
}

void SaveLoadManager::LoadVehicle(Vehicle& v, const std::string& suffix) {
    const std::string base = "Vehicle_" + v.vehicleName + suffix;
    // A vehicle the save does not know, such as one added to the scene later, keeps its scene
    // state.
    if (!Exists(base)) return;
    const auto header = SavePackage::ReadRoot(base);
    if (!header) return;
    // A vehicle without a Drivetrain takes only its parts and colours from the save.
    if (Drivetrain* engine = v.GetComponent<Drivetrain>()) {
        if (FuelTank* tank = engine->fuelTank.get()) tank->fuelLevel = header->Get<float>("fuelLevel");
        if (CarController* car = v.GetComponent<CarController>())
            car->handbrakeIsOn = header->Get<bool>("handbrakeIsOn");
        v.transform().SetPositionAndRotation(ReadPosition(*header), math::Euler(ReadRotation(*header)));
    }
    for (const Ref<DetachablePart>& ref : v.parts) {
        DetachablePart* part = ref.get();
        if (!part) continue;
        const std::string root = base + "_part_" + part->gameObject().name;
        // A part with no root of its own keeps the state it has in the scene, and the other parts
        // still load.
        if (!Exists(root)) continue;
        const auto doc = SavePackage::ReadRoot(root);
        if (!doc) continue;
        part->isAttached = doc->Get<bool>("isAttached");
        if (auto* plate = part->GetComponent<LicensePlateManager>()) ShowPlate(*plate, *doc);
        for (size_t j = 0; j < part->pins.size(); ++j)
            if (Pin* pin = part->pins[j].get()) {
                // The flag is set before AfterStart, so the pin runs it with the loaded state.
                pin->isTwisted = doc->Get<bool>("pin" + std::to_string(j) + "isTwisted");
                pin->AfterStart();
            }
    }
    for (const Ref<ColorablePart>& ref : v.colorableParts) {
        ColorablePart* panel = ref.get();
        if (!panel) continue;
        const std::string root = base + "_color_" + panel->gameObject().name;
        if (!Exists(root)) continue;
        panel->currentColor = SavePackage::Load<Color>("color", root);
        panel->ChangeColor(panel->currentColor);
    }
    // Called once, after every part and pin has its loaded state, so the vehicle is not checked
    // while half restored.
    v.CheckParts();
}

void SaveLoadManager::LoadTime() {
    DayCycleManager* clock = timeManager.get();
    if (!clock || !Exists("globalTime")) return;
    const auto doc = SavePackage::ReadRoot("globalTime");
    if (!doc) return;
    clock->time = doc->Get<float>("time");
    // A save without the year key gets the all-zero date instead of the date Year starts with.
    clock->year = doc->Get<Year>("year", EmptyYear());
    // The text and the season follow from the clock, so both are refreshed only after time and
    // year are in place.
    clock->UpdateText();
    clock->CheckSeason();  // which tells the season switcher
}

OUTSKIRTS_REGISTER_COMPONENT(SaveLoadManager);
