#pragma once
// The kinds of fuel that pumps, tanks and canisters hold. The member names are what the player
// reads on labels, spelling included.
class Component;

enum class FuelType { Petrol = 0, Disel = 1, TwoStrokeFuel = 2 };

/// The label name of a fuel type: "Petrol", "Disel" or "TwoStrokeFuel" ("" for no known kind).
constexpr const char* FuelTypeName(FuelType type) {
    switch (type) {
        case FuelType::Petrol:
            return "Petrol";
        case FuelType::Disel:
            return "Disel";
        case FuelType::TwoStrokeFuel:
            return "TwoStrokeFuel";
    }
    return "";
}

/// Whether `type` is a known kind; if not, logs a line naming the owner's object and its fuelType.
bool CheckFuelType(FuelType type, const Component& owner);
