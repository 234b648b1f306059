#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/data/ComponentRegistry.h"

void CanvasScaler::Fields(FieldVisitor& f) {
    f("uiScaleMode", uiScaleMode)("scaleFactor", scaleFactor)("referenceResolution", referenceResolution)(
        "matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(float width, float height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1;
    // Blending the logarithms keeps a 2x wider and 2x shorter screen at the reference scale when
    // matching half and half, as a plain average of the two ratios would not.
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * math::Clamp01(matchWidthOrHeight));
}

OUTSKIRTS_REGISTER_COMPONENT(CanvasScaler);
