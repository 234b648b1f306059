#include "vehicles/Vehicle.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerStats.h"
#include "vehicles/AntiRollBar.h"
#include "vehicles/CarController.h"
#include "vehicles/FuelTank.h"
#include "vehicles/IgnitionClass.h"

void Vehicle::Fields(FieldVisitor& f) {
    f("vehicleName", vehicleName)("playerStats", playerStats)("car", car)("isMoto", isMoto)("rollBars", rollBars);
    f("isBoat", isBoat)("isJobVehicle", isJobVehicle)("junkyardCar", junkyardCar)("isPurchased", isPurchased);
    f("ignition", ignition)("price", price)("cistern", cistern)("minVelocityThreshold", minVelocityThreshold);
    f("rb", rb)("playerTemplate", playerTemplate)("playerModel", playerModel)("pricePosition", pricePosition);
}

OUTSKIRTS_REGISTER_COMPONENT(Vehicle);
