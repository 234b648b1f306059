#pragma once
// Where one object stands in a house: a local pose and the object it is for (the computer's
// pieces move between houses this way).
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

struct NewTransform {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Ref<Transform> transform;

    void Fields(FieldVisitor& f) { f("position", position)("rotation", rotation)("transform", transform); }
};
