#pragma once
// The game-wide layer collision matrix behind Physics::IgnoreLayerCollision. Worlds compare
// version() with the one they last applied and re-filter their pairs when it changed.
#include <cstdint>

namespace physics_detail {

class LayerMatrix {
public:
    /// Bit b set: objects on `layer` collide with objects on layer b.
    static uint32_t Row(int layer);
    static void Set(int a, int b, bool collide);
    static void Reset();
    /// Whether some layer in bit set `a` collides with some layer in bit set `b`.
    static bool Collide(uint32_t a, uint32_t b);
    static uint64_t version();
};

}  // namespace physics_detail
