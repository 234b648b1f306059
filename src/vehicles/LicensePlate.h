#pragma once
// A registration: the number and region on a plate, its format and what the number itself is
// worth. It travels with the plate between the mount and the loose item (price stays put).
#include <string>

#include "engine/core/Fields.h"
#include "vehicles/Country.h"

struct LicensePlate {
    std::string number;
    /// The region code in the plate's region field.
    std::string region;
    /// The format: which plate face shows.
    Country type = Country::Russia;
    /// The number's own value (money units), added to the vehicle's sale price.
    int price = 0;

    void Fields(FieldVisitor& f) { f("number", number)("region", region)("type", type)("price", price); }
};
