#pragma once
// The root record of everything drivable: ownership and origin flags, the links to its seat,
// physics, ignition and cargo tank, the parking freeze while the handbrake is set, the visible
// driver body, the motorbike's balance aids and death in a hard crash.
//
// Every fixed step: a motorbike's anti-roll bars (its balance) are on exactly while somebody is
// in its seat zone; a land vehicle with the handbrake set freezes (kinematic) while its world
// velocity's x and y parts are both below minVelocityThreshold; the driver body shows in the
// third-person view. A collision whose impulse / 10000 exceeds mass / 2500 x 6 throws the
// driver out and kills them, but only while the driver is in the seat zone.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AntiRollBar;
class CarController;
class ColorablePart;
class DetachablePart;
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
    /// Every bolted part of the vehicle.
    std::vector<Ref<DetachablePart>> parts;
    /// Every paintable surface of the vehicle.
    std::vector<Ref<ColorablePart>> colorableParts;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;

    /// Shows or hides the driver body.
    void ActivatePlayerModel(bool value);
    /// Re-judges which parts are on (after their saved state was restored).
    void CheckParts();
    /// Whether a hit with this impulse (newton seconds) kills a driver of this vehicle.
    bool IsDeadlyImpact(float impulse) const;

private:
    void Balance();
    void ParkingFreeze();
    void ShowDriverBody();
};
