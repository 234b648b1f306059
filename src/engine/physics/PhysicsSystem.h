#pragma once
// The physics step of the frame loop: steps the scene's physics world by one fixed step and
// delivers the collision, trigger and joint-break events collected during it.
class Scene;

class PhysicsSystem {
public:
    /// One fixed step of `dt` seconds for `scene` (no-op when it has no physics world).
    static void Step(Scene& scene, float dt);
};
