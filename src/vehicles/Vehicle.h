#pragma once
// The root record of everything drivable: ownership and origin flags, the links to its seat,
// physics, ignition and cargo tank, the parking freeze while the handbrake is set, the visible
// driver body, the motorbike's balance aids and death in a hard crash.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AntiRollBar;
class CarController;
class FuelTank;
class IgnitionClass;
class PlayerStats;
class Rigidbody;

class Vehicle : public Component {
    OUTSKIRTS_COMPONENT(Vehicle)
public:
    /// The model name; identifies save records and job vehicles.
    std::string vehicleName;
    Ref<PlayerStats> playerStats;
    /// The car controller on the same object (empty for boats).
    Ref<CarController> car;
    bool isMoto = false;
    std::vector<Ref<AntiRollBar>> rollBars;
    /// A boat: no physics component, no crash death, no parking freeze.
    bool isBoat = false;
    /// Lent by a job; never saved.
    bool isJobVehicle = false;
    /// A wreck spawned at the junkyard.
    bool junkyardCar = false;
    /// The player owns it.
    bool isPurchased = true;
    Ref<IgnitionClass> ignition;
    /// Base price for the market and the junkyard.
    int price = 0;
    /// A fuel tanker's cargo tank.
    Ref<FuelTank> cistern;
    /// Parking-freeze speed limit, metres per second (world x and y only).
    float minVelocityThreshold = 0.004f;
    Ref<Rigidbody> rb;
    /// Optional driver body shown in third-person view, made as a child of the seat.
    Ref<Object> playerTemplate;
    Ref<Object> playerModel;
    /// Where the junkyard shows the price tag.
    Ref<Transform> pricePosition;

    void Fields(FieldVisitor& f) override;

    /// Shows or hides the driver body.
    void ActivatePlayerModel(bool value);
};
