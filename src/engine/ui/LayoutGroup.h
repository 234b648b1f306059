#pragma once
// Layout groups place the active children of their element; the UI runs them every frame before
// drawing, so entries made at run time (cheat list, job list, market) line up by themselves.
//
//   VerticalLayoutGroup / HorizontalLayoutGroup   a column / a row with padding and spacing;
//       childControlWidth/Height   the group sets the child's size on that axis (its preferred size,
//                                  or the full width across the row or column with childForceExpand)
//       childForceExpand...        spreads spare room along the row or column over the children
//       childAlignment             where the children sit when they leave room
//   GridLayoutGroup               cells of cellSize, left to right, then top to bottom
//
// A child's preferred size is a Text's text extent, a layout group's content, or else its current size.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& f) { f("left", left)("right", right)("top", top)("bottom", bottom); }
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Fields(FieldVisitor& f) override { f("padding", padding)("childAlignment", childAlignment); }
    /// Places the children inside this element's current rect.
    virtual void SetLayout() = 0;
    /// The size in canvas units its children need along axis 0 (width) or 1 (height).
    float PreferredSize(int axis) const;
    /// The same for the group at a size of `ownSize` (layout works it out without asking the canvas).
    virtual float PreferredSizeIn(int axis, Vector2 ownSize) const = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    void Fields(FieldVisitor& f) override;
    void SetLayout() override;
    float PreferredSizeIn(int axis, Vector2 ownSize) const override;

protected:
    /// 0 for a row, 1 for a column.
    virtual int mainAxis() const = 0;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    OUTSKIRTS_COMPONENT(VerticalLayoutGroup)
protected:
    int mainAxis() const override { return 1; }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    OUTSKIRTS_COMPONENT(HorizontalLayoutGroup)
protected:
    int mainAxis() const override { return 0; }
};

class GridLayoutGroup : public LayoutGroup {
    OUTSKIRTS_COMPONENT(GridLayoutGroup)
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    /// Columns per row (0: as many as fit the width).
    int columnCount = 0;

    void Fields(FieldVisitor& f) override;
    void SetLayout() override;
    float PreferredSizeIn(int axis, Vector2 ownSize) const override;

private:
    int Columns(int children, float width) const;
};

class LayoutUtility {
public:
    /// The preferred width (axis 0) or height (axis 1) of the element on `obj`, in canvas units.
    static float GetPreferredSize(const Object& obj, int axis);
    /// The same for an element whose parent is `parentSize` units big.
    static float GetPreferredSize(const Object& obj, int axis, Vector2 parentSize);
    /// The size of `rt`'s rect inside a parent `parentSize` units big.
    static Vector2 SizeIn(const RectTransform& rt, Vector2 parentSize) {
        return (rt.anchorMax - rt.anchorMin) * parentSize + rt.sizeDelta;
    }
};
