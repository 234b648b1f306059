/*
 * Copies an animated figure's pose onto physics limbs by matching object names, and sets those
 * limbs moving. Enabling takes the pose, so a Push belongs after activation.
 */
#include "engine/anim/Ragdoll.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace {

Transform* FindDeep(Transform& root, const std::string& name) {
    for (Transform* c : root.children()) {
        // Depth first, and the first match wins, so bone names should be unique below the root;
        // the root itself is not compared.
        if (c->gameObject().name == name) return c;
        if (Transform* t = FindDeep(*c, name)) return t;
    }
    return nullptr;
}

}  // namespace

void Ragdoll::Fields(FieldVisitor& f) { f("pose", pose); }

void Ragdoll::OnEnable() { TakePose(); }

void Ragdoll::TakePose() {
    Transform* source = pose.get();
    if (!source) return;
    for (Rigidbody* limb : gameObject().GetComponentsInChildren<Rigidbody>()) {
        // A limb without a namesake bone stays where it is.
        if (Transform* bone = FindDeep(*source, limb->gameObject().name))
            limb->transform().SetPositionAndRotation(bone->position(), bone->rotation());
    }
}

void Ragdoll::Push(const Vector3& v) {
    for (Rigidbody* limb : gameObject().GetComponentsInChildren<Rigidbody>()) {
        limb->velocity = v;
        limb->WakeUp();
    }
}

OUTSKIRTS_REGISTER_COMPONENT(Ragdoll);
