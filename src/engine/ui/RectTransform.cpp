/*
 * Computes where an element lies by climbing to its canvas and then placing each object inside its
 * parent on the way back down. Resolve does this anew on every call, so results follow a field
 * change at once, at a cost that grows with depth. It yields a rect relative to the element's
 * pivot and a Placement that maps that space to screen pixels. The setters work backwards,
 * adjusting sizeDelta and anchoredPosition to reach a wanted edge or size.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKinds.h"

namespace {

// The canvas's own rect: a screen-space canvas covers the window (pivot in the middle, one
// unit = scaleFactor pixels); a world-space one is sizeDelta units about its pivot, one unit per
// texture pixel.
void CanvasRoot(const Canvas& canvas, UiRect& rect, RectTransform::Placement& placement) {
    const float scale = canvas.scaleFactor();
    const UiRect pixels = canvas.pixelRect();
    const RectTransform* rt = RectTransform::Of(canvas.gameObject());
    const Vector2 pivot = canvas.isScreenSpace() || !rt ? Vector2(0.5f) : rt->pivot;
    // With a scale of 2, a pixel rect of 1920 x 1080 starting at (0, 0) and a middle pivot, the
    // size is 960 x 540 units, the rect starts at (-480, -270) and the offset is (960, 540).
    const Vector2 size = pixels.size() / scale;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    placement.linear = glm::mat2(scale);
    placement.offset = pixels.min() + pivot * pixels.size();
}

Canvas* RootCanvas(const Object& obj) {
    Canvas* root = nullptr;
    // The walk goes on to the top of the hierarchy instead of stopping at the first canvas, so
    // with nested canvases the outermost one is returned.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (Canvas* c = UiKinds::Exact<Canvas>(t->gameObject())) root = c;
    return root;
}

}  // namespace

void RectTransform::Fields(FieldVisitor& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta)("anchoredPosition",
                                                                                              anchoredPosition);
}

RectTransform* RectTransform::Of(const Object& obj) {
    for (const auto& c : obj.components())
        if (c->TypeName() == kTypeName) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

void RectTransform::Place(const Object& obj, const UiRect& parentRect, const Placement& parent, UiRect& rect,
                          Placement& placement) {
    const RectTransform* rt = Of(obj);
    if (!rt) {
        rect = parentRect;
        placement = parent;
        return;
    }
    const Vector2 a0 = parentRect.min() + rt->anchorMin * parentRect.size();
    const Vector2 a1 = parentRect.min() + rt->anchorMax * parentRect.size();
    const Vector2 size = (a1 - a0) + rt->sizeDelta;
    // Example for one axis: a parent from -100 to 100, anchors 0 and 1, sizeDelta -20, pivot 0.5
    // and anchoredPosition 0 give a size of 180, a pivot at 0 and a rect from -90 to 90.
    const Vector2 pivotPos = a0 + (a1 - a0) * rt->pivot + rt->anchoredPosition;
    rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    const Transform& t = obj.transform();
    const glm::mat3 rot = glm::mat3_cast(t.localRotation());
    // Scaling the columns of the rotation applies the scale first and the rotation after it, in
    // the element's own axes.
    glm::mat2 local(Vector2(rot[0]) * t.localScale().x, Vector2(rot[1]) * t.localScale().y);
    placement.linear = parent.linear * local;
    // The pivot goes through the parent's map alone, because the element's own scale and rotation
    // turn about the pivot and leave it in place.
    placement.offset = parent.Apply(pivotPos);
}

bool RectTransform::Resolve(const Object& obj, UiRect& rect, Placement& placement) {
    const Canvas* root = RootCanvas(obj);
    if (!root) return false;
    std::vector<const Object*> chain;
    // Collected from the element upwards, hence the reverse loop below. The canvas object is left
    // out, since CanvasRoot supplies its rect.
    for (const Transform* t = &obj.transform(); &t->gameObject() != &root->gameObject(); t = t->parent())
        chain.push_back(&t->gameObject());
    CanvasRoot(*root, rect, placement);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Copies are needed: Place takes the parent's values by reference and writes the outputs
        // while still reading them.
        const UiRect parentRect = rect;
        const Placement parent = placement;
        Place(**it, parentRect, parent, rect, placement);
    }
    return true;
}

UiRect RectTransform::rect() const {
    UiRect r;
    Placement p;
    if (Resolve(gameObject(), r, p)) return r;
    // Under no canvas there is no parent rect for the anchors to span, so sizeDelta alone counts
    // as the size.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    UiRect r;
    Placement p;
    if (!Resolve(gameObject(), r, p)) {
        r = rect();
        p = {};
    }
    return {p.Apply(r.min()), p.Apply({r.x, r.y + r.height}), p.Apply(r.max()), p.Apply({r.x + r.width, r.y})};
}

UiRect RectTransform::screenRect() const {
    const auto corners = GetScreenCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    return UiRect::MinMax(lo, hi);
}

Vector2 RectTransform::position() const { return LocalToScreen({0, 0}); }

Canvas* RectTransform::canvas() const { return RootCanvas(gameObject()); }

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    UiRect r;
    Placement p;
    // A scale of 0 on an axis flattens the element, and its map then has no inverse; such an
    // element contains no point.
    if (!Resolve(gameObject(), r, p) || glm::determinant(p.linear) == 0) return false;
    return r.Contains(glm::inverse(p.linear) * (screenPoint - p.offset));
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screenPoint) const {
    UiRect r;
    Placement p;
    if (!Resolve(gameObject(), r, p) || glm::determinant(p.linear) == 0) return screenPoint;
    return glm::inverse(p.linear) * (screenPoint - p.offset);
}

Vector2 RectTransform::LocalToScreen(const Vector2& localPoint) const {
    UiRect r;
    Placement p;
    if (!Resolve(gameObject(), r, p)) return localPoint;
    return p.Apply(localPoint);
}

// Moves the lower-left corner and keeps the upper-right one fixed. On one axis with size 100,
// pivot 0.5 and position 0, offsetMin is -50; setting it to -30 gives size 80 and position 10, and
// offsetMax stays at 50.
void RectTransform::setOffsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1) - pivot);
}

void RectTransform::setOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    UiRect parentRect{0, 0, 0, 0};
    if (const Transform* parent = transform().parent()) {
        UiRect r;
        Placement p;
        if (Resolve(parent->gameObject(), r, p)) parentRect = r;
    }
    // The size is the anchors' span plus sizeDelta, so the span is taken off: anchors 0 and 1 in a
    // parent 200 wide and a wanted size of 150 give a sizeDelta of -50. Without a resolvable
    // parent the span is 0.
    const float span = (anchorMax[axis] - anchorMin[axis]) * parentRect.size()[axis];
    sizeDelta[axis] = size - span;
}

OUTSKIRTS_REGISTER_COMPONENT(RectTransform);
