#pragma once
// The catcher below the world: a trigger volume under the terrain that puts every body falling
// into it back at a safe point, so nothing (the player included) is lost below the map.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TrashHandler : public Component {
    OUTSKIRTS_COMPONENT(TrashHandler)
public:
    /// Where a caught body is put (world position).
    Vector3 teleportPosition{0};
    /// Names of objects that are left to fall.
    std::vector<std::string> ignoredObjects;

    void Fields(FieldVisitor& f) override;
    void OnTriggerStay(Collider& other) override;

private:
    /// Whether something other than `self` takes up the spot at `p`.
    bool Occupied(const Vector3& p, const Object& self) const;
    static constexpr float kStackStep = 0.6f;  // metres: about the player's girth
    static constexpr int kStackLimit = 8;
};
