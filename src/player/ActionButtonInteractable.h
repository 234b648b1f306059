#pragma once
// The kind of world object that the "Action" button works (pumps, the barbecue, the tent). The
// interaction ray calls PerformAction when "Action" is released while the ray rests on a
// collider of the same object.
#include "engine/core/Component.h"

class ActionButtonInteractable : public Component {
public:
    /// The object's use, on the "Action" button's release.
    virtual void PerformAction() = 0;
};
