/*
 * Passes the swing axis and the twist and swing limits to the visitor after the base joint's
 * fields.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(CharacterJoint);

void CharacterJoint::Fields(FieldVisitor& f) {
    Joint::Fields(f);
    f("swingAxis", swingAxis)("lowTwistLimit", lowTwistLimit)("highTwistLimit", highTwistLimit)(
        "swing1Limit", swing1Limit)("swing2Limit", swing2Limit);
}
