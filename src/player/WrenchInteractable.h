#pragma once
// What the wrench turns: a bolt on layer 11, the only layer the wrench's 1 m ray sees. The
// interaction ray calls PinAction when the primary button is released with the wrench in hand
// while the ray rests on a collider of the same object.
#include "engine/core/Component.h"

class WrenchInteractable : public Component {
public:
    /// Turns the bolt (fastens or loosens it).
    virtual void PinAction() = 0;
};
