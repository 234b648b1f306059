/*
 * Tests a fuel type by its label: an empty name marks an unknown value, logged with its number.
 */
#include "vehicles/FuelType.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

bool CheckFuelType(FuelType type, const Component& owner) {
    if (*FuelTypeName(type)) return true;
    Log::Error("{} on '{}': fuelType {} is no fuel kind (0 Petrol, 1 Disel, 2 TwoStrokeFuel)", owner.TypeName(),
               owner.gameObject().name, static_cast<int>(type));
    return false;
}
