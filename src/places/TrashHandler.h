#pragma once
// The catcher under the world (a trigger volume): any body that falls into it, the player's
// too, is put back at teleportPosition, unless its object's name is in ignoredObjects.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TrashHandler : public Component {
    OUTSKIRTS_COMPONENT(TrashHandler)
public:
    Vector3 teleportPosition{0};
    std::vector<std::string> ignoredObjects;

    void Fields(FieldVisitor& f) override;
    void OnTriggerStay(Collider& other) override;
};
