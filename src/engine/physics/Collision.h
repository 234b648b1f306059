#pragma once
// What OnCollisionEnter / Stay / Exit receive: the other side of a touching pair of bodies.
// Everything here is seen from the receiving side: normals point from the other collider
// towards the receiver, and the impulse is the one that pushed the receiver.
#include <vector>

#include "engine/core/Math.h"

class Collider;
class Object;
class Rigidbody;
class Transform;

/// One contact between this side and the other one.
struct ContactPoint {
    /// World point of the contact.
    Vector3 point{0};
    /// World normal, from the other collider towards this one.
    Vector3 normal{0};
    /// Distance between the surfaces (negative while they overlap).
    float separation = 0;
    /// The receiver's collider in this contact.
    Collider* thisCollider = nullptr;
    /// The other collider in this contact.
    Collider* otherCollider = nullptr;
};

/// Valid for the duration of the callback only (the pointers are not kept by the engine).
class Collision {
public:
    /// Velocity of the other side minus this side's, taken before the step that made contact.
    Vector3 relativeVelocity{0};
    /// Total impulse (N·s) the contacts applied to the receiver during the step.
    Vector3 impulse{0};
    /// Every contact of the pair in this step (empty on exit).
    std::vector<ContactPoint> contacts;
    /// The other collider (the one in the first contact).
    Collider* collider = nullptr;
    /// The other collider's body, or nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The other body's object (or the other collider's object when it is static).
    Object* gameObject = nullptr;

    /// The other side's transform (the body's, or the static collider's).
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};
