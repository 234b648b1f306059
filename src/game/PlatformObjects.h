#pragma once
// A pair of objects: the one for phones and the one for computers.
#include "engine/core/Object.h"

struct PlatformObjects {
    Ref<Object> mobile;
    Ref<Object> pc;
    void Fields(FieldVisitor& f) { f("mobile", mobile)("pc", pc); }
};
