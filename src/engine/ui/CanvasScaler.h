#pragma once
// Scales a screen-space canvas with the window, so that a UI authored for a reference resolution
// (1280 × 720) keeps its proportions on every screen.
//
//   ConstantPixelSize    one canvas unit is `scaleFactor` pixels
//   ScaleWithScreenSize  the canvas is referenceResolution units big, blending between fitting the
//                        width (matchWidthOrHeight 0) and the height (1) on other aspect ratios
#include "engine/core/Object.h"

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
    OUTSKIRTS_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;

    void Fields(FieldVisitor& f) override;
    /// Pixels per canvas unit for a window of `width` × `height` pixels.
    float ScaleFor(float width, float height) const;
};
