#pragma once
// The root of a user interface: every element below it (its RectTransforms, graphics and widgets)
// is laid out in the canvas's rect and drawn by the UI system.
//
//   ScreenSpaceOverlay   covers the window and is drawn over the 3D view; canvases draw and take
//                        the pointer in ascending sortingOrder (the highest is on top)
//   WorldSpace           a canvas of sizeDelta units drawn into its own texture (monitors, price
//                        tags, plates), one texture pixel per canvas unit. targetRenderer shows the
//                        picture on a Quad mesh (its own material's main texture becomes it), and the
//                        mouse works the canvas where its ray through eventCamera meets that quad.
//
// A CanvasScaler on the same object scales a screen-space canvas with the window.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

class Camera;
class MeshRenderer;
class RenderTexture;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

class Canvas : public Component {
    OUTSKIRTS_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Order among screen-space canvases: higher ones are drawn later and hit first.
    int sortingOrder = 0;
    /// World space: the quad that shows the canvas.
    Ref<MeshRenderer> targetRenderer;
    /// World space: the camera the pointer looks through (unset: the main camera).
    Ref<Camera> eventCamera;
    /// World space: what the picture shows where no graphic is drawn.
    Color backgroundColor = Color::Black();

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

    // ---- world space --------------------------------------------------------------------
    /// The canvas picture, made at the canvas's size on first use (and remade when the size
    /// changes); handed to targetRenderer's material.
    std::shared_ptr<RenderTexture> texture();
    /// Where a window point (pixels, origin bottom-left) lands on this canvas through its quad,
    /// in canvas pixels. False when the ray misses the quad; `canvasPoint` is still set when it
    /// meets the quad's plane (drags that leave the screen keep going).
    bool ScreenToCanvasPoint(const Vector2& screenPoint, Vector2& canvasPoint) const;

private:
    std::shared_ptr<RenderTexture> texture_;
};
