#pragma once
// The plain key ignition of a car: everything is the key lock's (IgnitionClass).
#include "vehicles/IgnitionClass.h"

class Ignition : public IgnitionClass {
    OUTSKIRTS_COMPONENT(Ignition)
};
