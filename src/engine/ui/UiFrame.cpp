/*
 * Turns the live object tree of each canvas into flat lists that painting, hit testing and focus
 * can scan without walking the tree again. Build runs one depth-first walk per canvas. Each
 * element is sized and placed first, then its layout components run, and then its children are
 * visited, so placement passes from parent to child. Items are appended back to front, and the hit
 * test depends on that order because it scans them in reverse. Lists hold Refs, so a reader has to
 * check for components destroyed since the frame was built.
 */
#include "engine/ui/UiFrame.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiKinds.h"

namespace {

// The axis-aligned box around `r` once placed. It needs all four corners, because under rotation
// or mirroring any of them can be the extreme one: a 10 × 10 rect turned by 45° gives a box about
// 14.1 wide.
UiRect Bounds(const RectTransform::Placement& p, const UiRect& r) {
    const Vector2 corners[4] = {p.Apply(r.min()), p.Apply({r.x, r.y + r.height}), p.Apply(r.max()),
                                p.Apply({r.x + r.width, r.y})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    return UiRect::MinMax(lo, hi);
}

// Calls f with every enabled component of `o` of kind `kind`, as a T.
template <class T, class F>
void ForEnabled(const Object& o, uint32_t kind, F&& f) {
    for (const auto& c : o.components())
        if (c->enabled() && (UiKinds::Of(*c) & kind)) f(static_cast<T&>(*c));
}

class Builder {
public:
    explicit Builder(UiCanvasFrame& out) : out_(out) {}

    // `clip` is passed by value, so a mask can narrow it for its own subtree while the siblings
    // visited later keep the parent's clip.
    void Visit(Object& o, const UiRect& parentRect, const RectTransform::Placement& parent, UiRect clip, bool root) {
        if (!root && !o.activeSelf()) return;
        // A fitter sets this element's own size, so it runs before the element is placed.
        uint32_t kinds = 0;
        // The union of the enabled components' kinds lets each step below skip its own scan of the
        // components when none of them is of that kind.
        for (const auto& c : o.components()) kinds |= c->enabled() ? UiKinds::Of(*c) : 0;
        if (kinds & kUiFitter) ForEnabled<ContentSizeFitter>(o, kUiFitter, [](ContentSizeFitter& f) { f.SetLayout(); });
        UiRect rect;
        RectTransform::Placement placement;
        if (root)
            RectTransform::Resolve(o, rect, placement);
        else
            RectTransform::Place(o, parentRect, parent, rect, placement);
        // Groups, sliders and scroll views run once `rect` is known and before the recursion
        // below, so the children are placed from what these steps set in the same frame.
        if (kinds & kUiLayoutGroup) ForEnabled<LayoutGroup>(o, kUiLayoutGroup, [](LayoutGroup& g) { g.SetLayout(); });
        if (kinds & kUiSlider) ForEnabled<Slider>(o, kUiSlider, [](Slider& s) { s.UpdateVisuals(); });
        if (kinds & kUiScrollRect) ForEnabled<ScrollRect>(o, kUiScrollRect, [](ScrollRect& s) { s.Clamp(); });
        if (kinds & kUiSelectable)
            ForEnabled<Selectable>(o, kUiSelectable, [&](Selectable& s) {
                s.ApplyTint();
                if (s.IsInteractable()) out_.selectables.push_back({&s, Bounds(placement, rect)});
            });
        if (kinds & kUiGraphic)
            ForEnabled<Graphic>(o, kUiGraphic, [&](Graphic& g) { out_.items.push_back({&g, rect, placement, clip}); });
        if (kinds & kUiDropdown)
            ForEnabled<Dropdown>(o, kUiDropdown, [&](Dropdown& d) {
                if (d.expanded())
                    out_.dropdowns.push_back({&d, Bounds(placement, rect), glm::length(placement.linear[1])});
            });
        // Narrowed after the element's own graphics were collected, so a mask crops its
        // descendants and not itself. A rotated mask clips to its bounding box.
        if (kinds & kUiMask) clip = clip.Intersect(Bounds(placement, rect));
        for (Transform* child : o.transform().children()) Visit(child->gameObject(), rect, placement, clip, false);
        // Comes after the children, so that the item count NoteEditor stores covers the field's
        // whole subtree and the editor goes on top of it.
        if (kinds & kUiInputField)
            ForEnabled<InputField>(o, kUiInputField, [&](InputField& f) {
                if (f.isFocused()) NoteEditor(f, rect, placement, clip);
            });
    }

private:
    void NoteEditor(InputField& f, const UiRect& rect, const RectTransform::Placement& placement, const UiRect& clip) {
        UiEditorSpot spot{out_.items.size(), &f, rect, placement, clip};
        // Without a text component the spot keeps the field's own rect and placement.
        if (const Text* label = f.textComponent.get())
            RectTransform::Resolve(label->gameObject(), spot.rect, spot.placement);
        out_.editor = spot;
    }
    UiCanvasFrame& out_;
};

}  // namespace

UiFrame UiFrame::Build(const std::vector<Canvas*>& roots) {
    // World canvases line up to the right of the window, each in a slot wider than any texture.
    constexpr float kFirst = 20000, kSlot = 10000;
    // The first world canvas gets x = 20000, the second 30000. Screen canvases use no slot and
    // keep the default origin (0, 0).
    float x = kFirst;
    UiFrame frame;
    for (Canvas* canvas : roots) {
        UiCanvasFrame& out = frame.canvases_.emplace_back();
        out.canvas = canvas;
        out.identity = canvas;
        if (!canvas->isScreenSpace()) {
            out.origin = Vector2(x, 0);
            x += kSlot;
        }
        out.pixels = canvas->pixelRect();
        // `out` refers into canvases_, which the next emplace_back may reallocate, so the walk has
        // to finish within this iteration.
        Builder(out).Visit(canvas->gameObject(), {}, {}, out.pixels, true);
    }
    return frame;
}

UiFrame::Hit UiFrame::RaycastIn(const UiCanvasFrame& c, const Vector2& p) const {
    for (auto it = c.items.rbegin(); it != c.items.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || !it->clip.Contains(p)) continue;
        // An element scaled flat has no inverse placement to test with.
        if (glm::determinant(it->placement.linear) == 0) continue;
        // Undoes the placement to compare in the element's own units: with scale 2 and offset
        // (100, 50), the point (120, 60) becomes (10, 5).
        if (it->rect.Contains(glm::inverse(it->placement.linear) * (p - it->placement.offset)))
            return {g, c.canvas.get(), p};
    }
    return {};
}

UiFrame::Hit UiFrame::Raycast(const Vector2& screenPoint) const {
    // Roots come bottom first, so the reverse order asks the topmost screen canvas first.
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c)
        if (c->canvas && c->canvas->isScreenSpace())
            if (Hit hit = RaycastIn(*c, screenPoint); hit.graphic) return hit;
    for (const UiCanvasFrame& c : canvases_) {
        Vector2 p;
        if (c.canvas && !c.canvas->isScreenSpace() && c.canvas->ScreenToCanvasPoint(screenPoint, p))
            if (Hit hit = RaycastIn(c, p); hit.graphic) return hit;
    }
    return {};
}

bool UiFrame::ToCanvas(const Canvas& canvas, const Vector2& screenPoint, Vector2& canvasPoint) {
    if (canvas.isScreenSpace()) {
        canvasPoint = screenPoint;
        return true;
    }
    return canvas.ScreenToCanvasPoint(screenPoint, canvasPoint);
}

Vector2 UiFrame::ImGuiOrigin(const Canvas& canvas) const {
    // By identity: following every canvas's handle to find one made this quadratic in canvases.
    for (const UiCanvasFrame& c : canvases_)
        if (c.identity == &canvas) return c.origin;
    return {0, 0};
}
