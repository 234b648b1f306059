/*
 * Hands out slots whose generation is odd while the occupant lives and even afterwards, so a
 * handle compares one number to learn that its target is gone.
 */
#include "engine/core/Ref.h"

#include <vector>

namespace {
struct SlotTable {
    std::vector<uint32_t> generations;  // odd = alive
    std::vector<uint32_t> free;
};
SlotTable& Table() {
    static SlotTable t;
    return t;
}
}  // namespace

Trackable::Trackable() {
    auto& t = Table();
    if (t.free.empty()) {
        slot_ = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(1);
    } else {
        slot_ = t.free.back();
        t.free.pop_back();
        t.generations[slot_]++;  // even -> odd
    }
    generation_ = t.generations[slot_];
}

Trackable::~Trackable() {
    Invalidate();
    Table().free.push_back(slot_);
}

void Trackable::Invalidate() {
    auto& g = Table().generations[slot_];
    // The destructor may come after an early invalidation; the changed number stops a second
    // increment. 1 becomes 2 once, and the next occupant gets 3.
    if (g == generation_) g++;  // odd -> even: dead
}

bool Trackable::Alive(uint32_t slot, uint32_t generation) {
    auto& t = Table();
    return slot < t.generations.size() && t.generations[slot] == generation;
}
