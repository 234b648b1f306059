#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

void Canvas::Fields(FieldVisitor& f) { f("renderMode", renderMode)("sortingOrder", sortingOrder); }

void Canvas::OnEnable() { gameObject().scene().Service<CanvasRegistry>().Add(*this); }
void Canvas::OnDisable() { gameObject().scene().Service<CanvasRegistry>().Remove(*this); }

float Canvas::scaleFactor() const {
    if (!isScreenSpace()) return 1;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    const Vector2 screen = UiScreen::size();
    return scaler->ScaleFor(screen.x, screen.y);
}

UiRect Canvas::pixelRect() const {
    if (isScreenSpace()) return {0, 0, UiScreen::size().x, UiScreen::size().y};
    const RectTransform* rt = GetComponent<RectTransform>();
    const Vector2 size = rt ? glm::max(rt->sizeDelta, Vector2(1)) : Vector2(100);
    return {0, 0, size.x, size.y};
}

OUTSKIRTS_REGISTER_COMPONENT(Canvas);
