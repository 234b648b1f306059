#pragma once
// The fridge's inside (a trigger volume): food in it stays fresh (its inFridge flag is set while
// it is inside and cleared when it leaves).
#include "engine/core/Component.h"

class Fridge : public Component {
    OUTSKIRTS_COMPONENT(Fridge)
public:
    void OnTriggerEnter(Collider& other) override { Mark(other, true); }
    void OnTriggerStay(Collider& other) override { Mark(other, true); }
    void OnTriggerExit(Collider& other) override { Mark(other, false); }

private:
    static void Mark(Collider& other, bool inside);
};
