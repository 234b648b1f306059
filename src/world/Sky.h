#pragma once
// One slice of the day and the sky-box shown during it (time0 <= time < time1, clock seconds).
#include <memory>

#include "engine/core/Fields.h"

class Material;

struct Sky {
    std::shared_ptr<Material> material;
    float time0 = 0;
    float time1 = 0;
    void Fields(FieldVisitor& f);
};
