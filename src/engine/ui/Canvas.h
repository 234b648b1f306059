#pragma once
// The root of a user interface: every element below it (its RectTransforms, graphics and widgets)
// is laid out in the canvas's rect and drawn by the UI system.
//
//   ScreenSpaceOverlay   covers the window and is drawn over the 3D view; canvases draw and take
//                        the pointer in ascending sortingOrder (the highest is on top)
//   WorldSpace           a canvas of sizeDelta units drawn into its own texture (monitors, price
//                        tags, plates), one texture pixel per canvas unit
//
// A CanvasScaler on the same object scales a screen-space canvas with the window.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

class Canvas : public Component {
    OUTSKIRTS_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Order among screen-space canvases: higher ones are drawn later and hit first.
    int sortingOrder = 0;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Pixels per canvas unit (1 unless a CanvasScaler says otherwise).
    float scaleFactor() const;
    /// The canvas's rect in pixels: the window for screen-space canvases, the texture for world-space ones.
    UiRect pixelRect() const;
    /// The canvas's size in canvas units.
    Vector2 size() const { return pixelRect().size() / scaleFactor(); }
    bool isScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
};
