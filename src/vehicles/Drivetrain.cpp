#include "vehicles/Drivetrain.h"

#include "engine/data/ComponentRegistry.h"
#include "vehicles/FuelTank.h"

void Drivetrain::Fields(FieldVisitor& f) {
    f("engineIsEnabled", engineIsEnabled)("fuelTankEmpty", fuelTankEmpty)("fuelTank", fuelTank)("rpm", rpm);
    f("minRPM", minRPM)("maxRPM", maxRPM)("ratio", ratio)("throttle", throttle)("throttleInput", throttleInput);
    f("exhaustSmoke", exhaustSmoke)("gear", gear);
}

OUTSKIRTS_REGISTER_COMPONENT(Drivetrain);
