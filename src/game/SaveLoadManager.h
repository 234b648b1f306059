#pragma once
// The world's saver and loader on "GameManager", and the registry of everything that can be
// spawned. At the first frame it leaves the tutorial world as authored, seeds a new world (start
// items, the houses, the starting money) or restores the saved one; Save writes the whole world
// back as one all-or-nothing save of the package, so a crash mid-save keeps the previous one.
//
//   registry    itemTemplates / InstantiateItem, junkyardCarTemplates / InstantiateJunkyardCar
//   first frame Start: "Tutorial" -> nothing; "GameStarted" 0 -> FirstStart; else Load and
//               CheckStartItems. A save that does not open whole sends the game back to "Menu".
//   saving      Save: every root of the world in one save, with the format version
//   loading     Load (Migrate first), FirstStart, CheckStartItems
//
// Roots: "SI_"+i, "Houses"/"House"+i, "Shops"/"Shop"+i, "Items"/"Item"+i, "Player",
// "JunkyardCars"/"JunkyardCar"+k, "Vehicle_"+name (+"_part_"+part, +"_color_"+panel),
// "globalTime", "SaveFormat". Every reader is driven by the counts, so roots beyond a count that
// has fallen stay on disk unread.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/save/SaveSettings.h"

class DayCycleManager;
class House;
class Item;
class Object;
class PlayerStats;
class SaveDocument;
class Shop;
class Vehicle;

/// An item placed in a new world (and in old worlds once the entry is added to the list).
struct StartItem {
    std::string itemName;
    Vector3 position{0};
    /// Euler angles in degrees.
    Vector3 rotation{0};
    bool isSpawned = false;

    void Fields(FieldVisitor& f) {
        f("itemName", itemName)("position", position)("rotation", rotation)("isSpawned", isSpawned);
    }
};

class SaveLoadManager : public Component {
    OUTSKIRTS_COMPONENT(SaveLoadManager)
public:
    /// Set at the first frame while the tutorial runs: nothing is loaded, seeded or saved.
    bool isTutorial = false;
    /// The clock whose time and date are saved.
    Ref<DayCycleManager> timeManager;
    /// Spawnable items, searched in order by itemName.
    std::vector<Ref<Item>> itemTemplates;
    std::vector<StartItem> startItems;
    Ref<PlayerStats> player;
    /// Working lists, rebuilt by every save and load in scene order.
    std::vector<Ref<Item>> sceneItems;
    std::vector<Ref<Shop>> shops;
    std::vector<Ref<House>> houses;
    std::vector<Ref<Vehicle>> vehicles;
    /// The package's settings, built at the first frame (outside the tutorial).
    SaveSettings settings;
    /// Vehicles the junkyard sells, searched in order by vehicleName.
    std::vector<Ref<Vehicle>> junkyardCarTemplates;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    // ---- registry -----------------------------------------------------------------------
    /// The first template whose itemName is `name` (exactly, case and all), or nullptr.
    Item* ItemTemplate(const std::string& name) const;
    /// A copy of ItemTemplate(name) at a clear spot at `position`, or nullptr.
    Item* InstantiateItem(const std::string& name, const Vector3& position, const Quaternion& rotation);
    /// A copy of the first junkyard template named `name`, bought with all its parts, or nullptr.
    Vehicle* InstantiateJunkyardCar(const std::string& name, const Vector3& position, const Quaternion& rotation);

    // ---- saving and loading -------------------------------------------------------------
    /// Writes the whole world as one save. True when it landed (or in the tutorial, which keeps
    /// nothing); false, logged, when it did not, and then the previous save is still the current one.
    bool Save();
    /// Restores the saved world; false (logged) when a root every save writes is missing.
    bool Load();
    /// Seeds a new world: the start items, the houses' scene state and 1000 money.
    void FirstStart();
    /// Spawns the start items a loaded world has not had yet.
    void CheckStartItems();
    /// Brings a save written in format `fromVersion` up to this build's format before it is read.
    void Migrate(int fromVersion);

private:
    void SaveStartItems();
    void SaveHouses();
    void SaveShops();
    void SaveItems();
    void SavePlayer();
    void SaveVehicles();
    void SaveVehicle(Vehicle& v, const std::string& suffix);
    void SaveTime();

    bool LoadPlayer();
    void LoadShops();
    void LoadHouses();
    bool LoadItems();
    void LoadItem(const SaveDocument& doc);
    bool LoadVehicles();
    void LoadVehicle(Vehicle& v, const std::string& suffix);
    void LoadTime();

    void CollectScene();
    Item* SpawnStartItem(const StartItem& s);
};
