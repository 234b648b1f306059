#pragma once
// A fuel canister, next to (or below) an Item: "Action" while carrying opens or closes its cap,
// and while carried its name reads the level ("Canister(7.2/56L) of Petrol"). A pump nozzle
// fills it while it is open; a tank empties it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "vehicles/FuelType.h"

class AudioClip;
class Item;

class Canister : public Component {
    OUTSKIRTS_COMPONENT(Canister)
public:
    Ref<Item> item;
    FuelType fuelType = FuelType::Petrol;
    bool isOpen = false;
    /// Litres it holds when full.
    float canisterSize = 56;
    /// Litres in it.
    float canisterLevel = 0;
    /// Shown while closed.
    Ref<Object> capMesh;
    /// The item's display name at the first frame.
    std::string originalName;
    /// The cap's sound.
    std::shared_ptr<AudioClip> sfx;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// The carried canister's name: the level to one decimal (halves to even), the size, the fuel.
    std::string LevelName() const;
};
