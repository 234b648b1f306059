/*
 * Keeps one process-wide table of 32 row masks, all ones at start, with a version that Set and
 * Reset raise even when no bit changes.
 */
#include "engine/physics/detail/LayerMatrix.h"

#include <array>
#include <bit>
#include <cstddef>

namespace physics_detail {

namespace {
struct State {
    std::array<uint32_t, 32> rows;
    uint64_t version = 1;
    State() { rows.fill(~0u); }
};
State& Get() {
    static State s;
    return s;
}
}  // namespace

uint32_t LayerMatrix::Row(int layer) { return Get().rows[static_cast<std::size_t>(layer & 31)]; }

// Writes both rows, which keeps the table symmetric; both layers must be 0 to 31, as they serve as
// index and shift count.
void LayerMatrix::Set(int a, int b, bool collide) {
    auto& rows = Get().rows;
    const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    if (collide) {
        rows[ia] |= 1u << ib;
        rows[ib] |= 1u << ia;
    } else {
        rows[ia] &= ~(1u << ib);
        rows[ib] &= ~(1u << ia);
    }
    Get().version++;
}

void LayerMatrix::Reset() {
    Get().rows.fill(~0u);
    Get().version++;
}

bool LayerMatrix::Collide(uint32_t a, uint32_t b) {
    // Each pass drops the lowest set bit, so 0b101 tests rows 0 and 2.
    for (uint32_t bits = a; bits; bits &= bits - 1)
        if (Get().rows[static_cast<std::size_t>(std::countr_zero(bits))] & b) return true;
    return false;
}

uint64_t LayerMatrix::version() { return Get().version; }

}  // namespace physics_detail
