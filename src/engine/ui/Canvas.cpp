/*
 * Keeps a canvas in its scene's registry while it is enabled, and works out its scale, size,
 * picture and pointer position. Screen-space canvases take their size from the window, world-space
 * ones from their RectTransform. The texture and the pointer mapping both start from pixelRect, so
 * a hit on the quad lands on the pixel drawn there.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiScreen.h"

void Canvas::Fields(FieldVisitor& f) {
    f("renderMode", renderMode)("sortingOrder", sortingOrder)("targetRenderer", targetRenderer)(
        "eventCamera", eventCamera)("backgroundColor", backgroundColor);
}

void Canvas::OnEnable() { gameObject().scene().Service<CanvasRegistry>().Add(*this); }
void Canvas::OnDisable() { gameObject().scene().Service<CanvasRegistry>().Remove(*this); }

float Canvas::scaleFactor() const {
    if (!isScreenSpace()) return 1;
    const CanvasScaler* scaler = UiKinds::Exact<CanvasScaler>(gameObject());
    if (!scaler || !scaler->enabled()) return 1;
    const Vector2 screen = UiScreen::size();
    return scaler->ScaleFor(screen.x, screen.y);
}

UiRect Canvas::pixelRect() const {
    if (isScreenSpace()) return {0, 0, UiScreen::size().x, UiScreen::size().y};
    const RectTransform* rt = RectTransform::Of(gameObject());
    // Each axis is at least 1, so a sizeDelta of 0 by 50 gives a 1 by 50 canvas and the texture
    // never gets an empty side.
    const Vector2 size = rt ? glm::max(rt->sizeDelta, Vector2(1)) : Vector2(100);
    return {0, 0, size.x, size.y};
}

std::shared_ptr<RenderTexture> Canvas::texture() {
    const UiRect px = pixelRect();
    const int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
    if (!texture_)
        texture_ = std::make_shared<RenderTexture>(w, h, 0);
    else if (texture_->width() != w || texture_->height() != h)
        texture_->SetSize(w, h);
    if (MeshRenderer* shown = targetRenderer.get()) {
        if (!shown->sharedMaterial()) shown->setSharedMaterial(std::make_shared<Material>("Unlit"));
        // Compared through the shared material first, so material() is asked for only when the
        // texture really has to change.
        if (shown->sharedMaterial()->mainTexture != texture_) shown->material()->mainTexture = texture_;
    }
    return texture_;
}

bool Canvas::ScreenToCanvasPoint(const Vector2& screen, Vector2& canvasPoint) const {
    const Camera* camera = eventCamera ? eventCamera.get() : Camera::main();
    const MeshRenderer* shown = targetRenderer.get();
    if (isScreenSpace() || !camera || !shown) return false;
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    const Matrix4 toLocal = shown->transform().worldToLocalMatrix();
    // The point takes w = 1 and the direction w = 0, so the quad's position shifts only the
    // origin.
    const Vector3 origin = toLocal * Vector4(ray.origin, 1);
    const Vector3 direction = toLocal * Vector4(ray.direction, 0);
    // A ray parallel to the quad never meets its plane, and the division below would blow up.
    if (std::abs(direction.z) < 1e-9f) return false;
    // The quad lies in local z = 0: an origin at z = -2 with direction z = 0.5 meets it at t = 4.
    // A t of 0 or less is not in front of the origin.
    const float t = -origin.z / direction.z;
    if (t <= 0) return false;
    // The Quad spans -0.5..0.5 in its local x and y, with texture u along x and v along y.
    const Vector3 p = origin + direction * t;
    const UiRect px = pixelRect();
    // On a canvas 200 wide, a local x of 0.25 becomes pixel 150. This is set before the bounds
    // test so that callers get points off the quad too.
    canvasPoint = {(p.x + 0.5f) * px.width, (p.y + 0.5f) * px.height};
    return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f;
}

OUTSKIRTS_REGISTER_COMPONENT(Canvas);
