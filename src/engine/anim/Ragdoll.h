#pragma once
// The limp body of a jointed figure: limbs with rigid bodies, colliders and character joints,
// named like the animated figure's bones. When it is switched on it takes the animated figure's
// current pose, so a fall starts from the stride it interrupts.
//
//   scene file   {"type": "Ragdoll", "pose": "animatedFigureId"}
//                each limb: a child with a Rigidbody (and a CharacterJoint to the limb it hangs from)
//   use          activate its object, then Push(velocity of the blow)
#include "engine/core/Component.h"

class Ragdoll : public Component {
    OUTSKIRTS_COMPONENT(Ragdoll)
public:
    /// The animated figure whose bones give the starting pose (matched by name, at any depth).
    Ref<Transform> pose;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;

    /// Gives every limb the velocity `v` (metres per second, world).
    void Push(const Vector3& v);
    /// Puts every limb at the world pose of the animated bone of the same name.
    void TakePose();
};
