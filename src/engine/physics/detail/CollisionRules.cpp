/*
 * Answers whether two things may collide, at two levels. `MayPair` judges whole objects by body,
 * trigger flag and layer mask, and `MayTouch` judges two single colliders by body and layer. Both
 * end at the same set of ignored pairs.
 */
#include "engine/physics/detail/CollisionRules.h"

#include "engine/physics/detail/LayerMatrix.h"

namespace physics_detail {

namespace {
// A body brings a mask of layers, a lone collider a single bit: layer 3 gives 8.
uint32_t LayersOf(const Owner& o) { return o.body ? o.body->layers : 1u << o.collider->layer; }
bool IsTrigger(const Owner& o) { return o.collider && o.collider->trigger; }
bool IsMovingSolid(const Owner& o) { return o.body && !o.body->kinematic; }
}  // namespace

// Ordering by address gives (a, b) and (b, a) the same entry.
std::pair<const Collider*, const Collider*> CollisionRules::Key(const Collider* a, const Collider* b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

void CollisionRules::Ignore(const Collider* a, const Collider* b, bool ignore) {
    if (ignore)
        ignored_.insert(Key(a, b));
    else
        ignored_.erase(Key(a, b));
}

bool CollisionRules::IsIgnored(const Collider* a, const Collider* b) const {
    return !ignored_.empty() && ignored_.count(Key(a, b)) != 0;
}

void CollisionRules::Forget(const Collider* c) {
    std::erase_if(ignored_, [c](const auto& k) { return k.first == c || k.second == c; });
}

bool CollisionRules::MayPair(const Owner& a, const Owner& b) const {
    BodyLink* ba = a.movesWith();
    BodyLink* bb = b.movesWith();
    if (ba && ba == bb) return false;
    if ((ba && !ba->detect) || (bb && !bb->detect)) return false;
    // A kinematic body is enough for a trigger pair, whereas two solids need one that is not
    // kinematic.
    if (IsTrigger(a) || IsTrigger(b)) {
        if (!ba && !bb) return false;
    } else if (!IsMovingSolid(a) && !IsMovingSolid(b)) {
        return false;
    }
    if (!LayerMatrix::Collide(LayersOf(a), LayersOf(b))) return false;
    // Objects made of one collider are checked here; parts of compounds as they meet.
    const ColliderLink* ca = a.only();
    const ColliderLink* cb = b.only();
    return !(ca && cb && IsIgnored(ca->collider, cb->collider));
}

bool CollisionRules::MayTouch(const ColliderLink& a, const ColliderLink& b) const {
    // The null test keeps two colliders without a body from counting as parts of the same one.
    if (a.body && a.body == b.body) return false;
    if (!(LayerMatrix::Row(a.layer) & (1u << b.layer))) return false;
    return !IsIgnored(a.collider, b.collider);
}

}  // namespace physics_detail
