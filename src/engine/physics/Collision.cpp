/*
 * Reaches the other side's transform through its object, null without one.
 */
#include "engine/physics/Collision.h"

#include "engine/core/Object.h"

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }
