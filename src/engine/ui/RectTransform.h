#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle.
//
//   layout fields   anchorMin / anchorMax (fractions of the parent rect), pivot (fraction of
//                   this rect), sizeDelta (size beyond the anchors' span), anchoredPosition
//                   (pivot offset from the anchors' reference point); canvas units
//   scale/rotation  the object's Transform: localScale x/y and the rotation about z apply
//                   around the pivot, to this element and its children
//   results         rect / screenRect / position / GetScreenCorners — always current: they are
//                   computed from the fields up to the canvas when asked
//   conversions     ContainsScreenPoint / ScreenToLocal / LocalToScreen
//
// "Screen" pixels are window pixels with the origin at the bottom left (like Input::mousePosition)
// for screen-space canvases, and the canvas texture's pixels for world-space ones.
// An object under a canvas without a RectTransform fills its parent's rect.
#include <array>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

class Canvas;

class RectTransform : public Component {
    OUTSKIRTS_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    void Fields(FieldVisitor& f) override;

    // ---- results ------------------------------------------------------------------------
    /// This element's rect in its own units, relative to its pivot (x = -pivot.x * width).
    UiRect rect() const;
    /// Bounds of the element in screen pixels.
    UiRect screenRect() const;
    /// The pivot's position in screen pixels.
    Vector2 position() const;
    /// The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetScreenCorners() const;
    /// The canvas this element belongs to (the nearest one above it, or on it), or nullptr.
    Canvas* canvas() const;

    // ---- conversions --------------------------------------------------------------------
    /// True when a screen point lies inside this rect (scale and rotation respected).
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    /// A screen point in this element's own units, relative to its pivot.
    Vector2 ScreenToLocal(const Vector2& screenPoint) const;
    /// A point of this element's own space (relative to its pivot) in screen pixels.
    Vector2 LocalToScreen(const Vector2& localPoint) const;

    // ---- editing helpers ----------------------------------------------------------------
    /// The lower-left corner's offset from the lower-left anchor.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    /// The upper-right corner's offset from the upper-right anchor.
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1) - pivot); }
    void setOffsetMin(const Vector2& v);
    void setOffsetMax(const Vector2& v);
    /// Makes the rect `size` units wide (axis 0) or tall (axis 1), whatever its anchors span.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The 2D affine map from an element's local space (relative to its pivot) to screen pixels.
    struct Placement {
        glm::mat2 linear{1};
        Vector2 offset{0};
        Vector2 Apply(const Vector2& p) const { return linear * p + offset; }
    };
    /// The rect and the placement of the element on `obj` (RectTransform or not), given its parent's.
    static void Place(const Object& obj, const UiRect& parentRect, const Placement& parent, UiRect& rect,
                      Placement& placement);
    /// Rect and placement of `obj` computed up to its canvas; false when `obj` is under no canvas.
    static bool Resolve(const Object& obj, UiRect& rect, Placement& placement);
    /// The RectTransform of `obj`, or nullptr (quicker than GetComponent, which layout calls a lot).
    static RectTransform* Of(const Object& obj);
};
