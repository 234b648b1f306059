/*
 * Scrolls by changing the content's anchoredPosition. Positions are compared in the units of the
 * content's parent, the space in which anchoredPosition moves, so scaled or rotated canvases need
 * no special case. A press stores the content's position and the pointer's, and each drag works
 * out a new position from that pair. Drags, the wheel and setNormalizedPosition all end in Clamp,
 * which pulls the content back to the view's edges.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/MethodRegistry.h"

namespace {
// A screen point in the local units of `obj` (relative to its pivot).
bool ToLocal(const Object& obj, const Vector2& screen, Vector2& local) {
    UiRect r;
    RectTransform::Placement p;
    if (!RectTransform::Resolve(obj, r, p) || glm::determinant(p.linear) == 0) return false;
    local = glm::inverse(p.linear) * (screen - p.offset);
    return true;
}

UiRect BoundsIn(const Object& space, const std::array<Vector2, 4>& corners) {
    // The bounds start inside out, so the first corner replaces both ends.
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector2& c : corners) {
        Vector2 l(0);
        ToLocal(space, c, l);
        lo = glm::min(lo, l), hi = glm::max(hi, l);
    }
    return UiRect::MinMax(lo, hi);
}
}  // namespace

void ScrollRect::Fields(FieldVisitor& f) {
    f("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical)("scrollSensitivity",
                                                                                                scrollSensitivity);
}

RectTransform* ScrollRect::View() const { return viewport ? viewport.get() : RectTransform::Of(gameObject()); }

bool ScrollRect::Bounds(UiRect& contentBounds, UiRect& viewBounds) const {
    const RectTransform* c = content.get();
    const RectTransform* v = View();
    if (!c || !v || !c->transform().parent()) return false;
    const Object& space = c->transform().parent()->gameObject();
    contentBounds = BoundsIn(space, c->GetScreenCorners());
    viewBounds = BoundsIn(space, v->GetScreenCorners());
    // Content smaller than the view is treated as view-sized, placed by its pivot, so that a
    // short list stays at the top (or wherever its pivot puts it) instead of floating.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBounds.size()[axis] - contentBounds.size()[axis];
        if (excess <= 0) continue;
        // Example on y: a view from 0 to 100 and content from 70 to 100 leave an excess of 70.
        // With pivot 1 the bounds become 0 to 100, so the content rests at the top; with pivot 0
        // they become 70 to 170 and Clamp moves the content down by 70.
        const float lo = contentBounds.min()[axis] - excess * c->pivot[axis];
        if (axis == 0)
            contentBounds.x = lo, contentBounds.width = viewBounds.width;
        else
            contentBounds.y = lo, contentBounds.height = viewBounds.height;
    }
    return true;
}

void ScrollRect::Clamp() {
    UiRect cb, vb;
    if (!Bounds(cb, vb)) return;
    Vector2 offset(0);
    for (int axis = 0; axis < 2; ++axis) {
        // With a view from 0 to 100, content from 10 to 310 gives toMin -10 and moves back by 10,
        // while content from -250 to 50 gives toMax 50 and moves up by 50. Bounds makes the
        // content at least view-sized, so both ends never need a correction together. The small
        // tolerance keeps rounding errors from nudging the content on every call.
        const float toMin = vb.min()[axis] - cb.min()[axis];
        const float toMax = vb.max()[axis] - cb.max()[axis];
        if (toMin < -0.001f)
            offset[axis] = toMin;
        else if (toMax > 0.001f)
            offset[axis] = toMax;
    }
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    if (offset != Vector2(0)) content->anchoredPosition += offset;
}

Vector2 ScrollRect::normalizedPosition() const {
    UiRect cb, vb;
    if (!Bounds(cb, vb)) return {0, 0};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = cb.size()[axis] - vb.size()[axis];
        // The share of the hidden length that lies below the view: content 300 long starting at
        // -50 in a view from 0 to 100 gives 50 / 200 = 0.25. With nothing hidden the division is
        // skipped and the result is 0 or 1.
        out[axis] =
            hidden <= 0 ? (vb.min()[axis] > cb.min()[axis] ? 1.0f : 0.0f) : (vb.min()[axis] - cb.min()[axis]) / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(const Vector2& n) {
    UiRect cb, vb;
    if (!Bounds(cb, vb)) return;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = cb.size()[axis] - vb.size()[axis];
        // The inverse of normalizedPosition: 0 lines up the lower ends, and 1 puts the content's
        // start the whole hidden length below the view's, which shows its top.
        const float wantedMin = vb.min()[axis] - math::Clamp01(n[axis]) * hidden;
        content->anchoredPosition[axis] += wantedMin - cb.min()[axis];
    }
    Clamp();
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    if (horizontal) c->anchoredPosition.x = anchored.x;
    if (vertical) c->anchoredPosition.y = anchored.y;
    Clamp();
}

bool ScrollRect::OnPointerDown(const PointerEvent& e) {
    const RectTransform* c = content.get();
    if (!c || !c->transform().parent()) return false;
    pressContent_ = c->anchoredPosition;
    // If the point cannot be mapped the press is refused, so no drag starts from a stale
    // pressLocal_.
    return ToLocal(c->transform().parent()->gameObject(), e.position, pressLocal_);
}

void ScrollRect::OnPointerDrag(const PointerEvent& e) {
    const RectTransform* c = content.get();
    Vector2 local;
    if (!c || !c->transform().parent() || !ToLocal(c->transform().parent()->gameObject(), e.position, local)) return;
    // Working from the press instead of adding up movements keeps the grabbed point under the
    // pointer, even after the pointer has gone past an end and come back.
    MoveContentTo(pressContent_ + (local - pressLocal_));
}

bool ScrollRect::OnScroll(const PointerEvent&, float wheel) {
    RectTransform* c = content.get();
    // False leaves the wheel unused; past this point it counts as used even if Clamp undoes the
    // whole movement.
    if (!c || wheel == 0) return false;
    // Wheel forward shows what is above; a horizontal-only view scrolls sideways with it.
    if (vertical)
        c->anchoredPosition.y -= wheel * scrollSensitivity;
    else if (horizontal)
        c->anchoredPosition.x += wheel * scrollSensitivity;
    Clamp();
    return true;
}

OUTSKIRTS_REGISTER_COMPONENT(ScrollRect);
// Callable from scene-wired events, as other widgets' events often drive them.
OUTSKIRTS_REGISTER_METHOD(ScrollRect, setVerticalNormalizedPosition);
