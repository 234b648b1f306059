/*
 * Holds one process-wide platform value, Desktop until Set replaces it, without locking.
 */
#include "engine/input/Platform.h"

namespace {
RuntimePlatform gPlatform = RuntimePlatform::Desktop;
}

RuntimePlatform Platform::Current() { return gPlatform; }
void Platform::Set(RuntimePlatform p) { gPlatform = p; }
const char* Platform::Name(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhone:
            return "IPhone";
        // Desktop, and any value outside the enum, ends up here.
        default:
            return "Desktop";
    }
}
