/*
 * Registers the hinge joint and exposes its limit, motor and spring settings to field visitors,
 * after those of the base joint.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(HingeJoint);

void HingeJoint::Fields(FieldVisitor& f) {
    Joint::Fields(f);
    f("useLimits", useLimits)("limits", limits)("useMotor", useMotor)("motor", motor)("useSpring", useSpring)("spring",
                                                                                                              spring);
}
