#include "engine/physics/PhysicsSystem.h"

void PhysicsSystem::Step(Scene&, float) {}
