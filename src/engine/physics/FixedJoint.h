#pragma once
// Holds two bodies (or a body and the world) in their relative pose of the moment it is built.
#include "engine/physics/Joint.h"

class FixedJoint final : public Joint {
    OUTSKIRTS_COMPONENT(FixedJoint)
};
