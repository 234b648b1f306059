#pragma once
// The kind of world object that the primary button works: switches, keys, doors, shop goods,
// items to pick up. The interaction ray calls PerformAction when the primary button is released
// while the ray rests on a collider of the same object.
#include "engine/core/Component.h"

class MouseButton0Interactable : public Component {
public:
    /// The object's use, on the primary button's release.
    virtual void PerformAction() = 0;
};
