/*
 * Registers the fixed joint, which adds no fields to Joint's.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(FixedJoint);
