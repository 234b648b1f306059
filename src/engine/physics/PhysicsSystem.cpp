#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

void PhysicsSystem::Step(Scene& scene, float dt) {
    // A scene that never made a physics component has no world and nothing to step.
    if (auto* world = scene.FindService<PhysicsWorld>()) world->Step(dt);
}
