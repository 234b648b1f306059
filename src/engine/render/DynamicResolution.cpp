#include "engine/render/DynamicResolution.h"

#include <algorithm>

namespace {
constexpr int kLongRun = 6;    // about a tenth of a second at 60 frames a second
constexpr int kShortRun = 90;  // a second and a half of easy frames before sharpening again
}  // namespace

void DynamicResolution::Observe(float frameMs) {
    if (frameMs > targetMs * 1.1f) {
        shortFrames_ = 0;
        if (++longFrames_ >= kLongRun) {
            scale_ = std::max(kMinScale, scale_ - kStep);
            longFrames_ = 0;
        }
    } else if (frameMs < targetMs * 0.66f) {
        longFrames_ = 0;
        if (++shortFrames_ >= kShortRun) {
            scale_ = std::min(1.0f, scale_ + kStep);
            shortFrames_ = 0;
        }
    } else {
        longFrames_ = shortFrames_ = 0;
    }
}

void DynamicResolution::Reset() {
    scale_ = 1;
    longFrames_ = shortFrames_ = 0;
}
