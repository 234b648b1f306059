#pragma once
// Which collider of an object a contact or a hit belongs to. Bullet marks parts of compound
// shapes with part -1 and the child index; a triangle of a mesh part comes with its own part and
// triangle numbers instead, which then stand for the body's mesh part. Internal to physics/.
#include "engine/physics/detail/Links.h"

namespace physics_detail {

inline ColliderLink* PartOf(const Owner& o, int part, int index) {
    if (ColliderLink* only = o.only()) return only;
    if (!o.body || !o.body->compound) return nullptr;
    const btCompoundShape& c = *o.body->compound;
    const int n = c.getNumChildShapes();
    if (part < 0 && index >= 0 && index < n) return LinkOfShape(c.getChildShape(index));
    for (int i = 0; i < n; ++i)
        if (c.getChildShape(i)->isConcave()) return LinkOfShape(c.getChildShape(i));
    return n ? LinkOfShape(c.getChildShape(0)) : nullptr;
}

}  // namespace physics_detail
