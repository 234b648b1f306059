#pragma once
// A marker on the house computer's root: the houses move the object that carries it.
#include "engine/core/Component.h"

class PcManager : public Component {
    OUTSKIRTS_COMPONENT(PcManager)
};
