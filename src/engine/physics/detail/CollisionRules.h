#pragma once
// Who may touch whom: the layer matrix, colliders told to ignore each other, a body's own
// parts, bodies with detectCollisions off, and the rule that a pair needs a moving body
// (two static or kinematic solids never touch; a trigger needs a body on one side).
// Asked by the broadphase for whole objects and by compound shapes for their parts.
#include <set>
#include <utility>

#include "engine/physics/detail/Links.h"

class Collider;

namespace physics_detail {

class CollisionRules {
public:
    void Ignore(const Collider* a, const Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;
    /// Drops every ignored pair of `c` (its ignores end when it leaves the world).
    void Forget(const Collider* c);
    bool HasIgnores() const { return !ignored_.empty(); }

    /// Two whole collision objects (broadphase).
    bool MayPair(const Owner& a, const Owner& b) const;
    /// Two colliders (compound parts, or standalone ones).
    bool MayTouch(const ColliderLink& a, const ColliderLink& b) const;

private:
    static std::pair<const Collider*, const Collider*> Key(const Collider* a, const Collider* b);
    std::set<std::pair<const Collider*, const Collider*>> ignored_;
};

}  // namespace physics_detail
