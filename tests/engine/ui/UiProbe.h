#pragma once
// A component with scene-callable methods that record their calls, for wiring tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class UiProbe : public Component {
    OUTSKIRTS_COMPONENT(UiProbe)
public:
    std::vector<std::string> calls;
    void Poke() { calls.push_back("Poke"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Level(float v) { calls.push_back("Level " + std::to_string(v)); }
    void Flag(bool b) { calls.push_back(b ? "Flag on" : "Flag off"); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Hide(Object* o);
};
