/*
 * Measures and places the children of rows, columns and grids. Measuring recurses:
 * LayoutUtility::GetPreferredSize asks a nested group for PreferredSizeIn, which measures that
 * group's own children in turn. SetLayout then turns sizes, padding and alignment into lower-left
 * corners, and PlaceChild writes those into each RectTransform. Sizes are passed down as
 * arguments, so a group can be measured at a size it does not have yet. The y axis points up,
 * while rows and columns are filled from the top.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKinds.h"

namespace {

// Inactive children and those without a RectTransform take no slot and no spacing. The order of
// the children is the layout order.
std::vector<RectTransform*> LaidOutChildren(const Component& group) {
    std::vector<RectTransform*> out;
    for (Transform* child : group.transform().children())
        if (child->gameObject().activeSelf())
            if (RectTransform* rt = RectTransform::Of(child->gameObject())) out.push_back(rt);
    return out;
}

// 0, 0.5 or 1: where along an axis childAlignment puts the children (axis 1 counts from the top).
float AlignFraction(TextAnchor a, int axis) {
    // Relies on TextAnchor counting left to right, then top to bottom, in threes: value 5 gives 1
    // across and 0.5 down.
    const int i = static_cast<int>(a);
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

float Current(const RectTransform& rt, int axis, Vector2 parentSize) {
    return LayoutUtility::SizeIn(rt, parentSize)[axis];
}

// Puts a child's rect at `pos` (its lower-left corner in the group's own space) with `size`,
// anchored to the group's top-left corner as authored layouts usually are.
void PlaceChild(RectTransform& child, const UiRect& groupRect, Vector2 pos, Vector2 size) {
    // With both anchors on one point, sizeDelta is the whole size, so the next layout reads back
    // the same size. A child stretched by its anchors loses that stretch here.
    child.anchorMin = child.anchorMax = Vector2(0, 1);
    child.sizeDelta = size;
    const Vector2 anchor(groupRect.x, groupRect.y + groupRect.height);
    // anchoredPosition runs from the anchor to the pivot. In a group at (0, 0) of height 200, a
    // child at (10, 150) sized (80, 40) with a centred pivot gets (50, 170) - (0, 200) = (50,
    // -30).
    child.anchoredPosition = pos + child.pivot * size - anchor;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f("spacing", spacing)("childControlWidth", childControlWidth)("childControlHeight", childControlHeight)(
        "childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight);
}

float LayoutGroup::PreferredSize(int axis) const {
    const RectTransform* own = RectTransform::Of(gameObject());
    return PreferredSizeIn(axis, own ? own->rect().size() : Vector2(0));
}

// Sums the children along the main axis and takes the largest across it. In a row, widths 30 and
// 50 with spacing 10 and padding 5 on each side need 100.
float HorizontalOrVerticalLayoutGroup::PreferredSizeIn(int axis, Vector2 ownSize) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const auto children = LaidOutChildren(*this);
    float total = 0;
    for (const RectTransform* c : children) {
        const float s =
            control ? LayoutUtility::GetPreferredSize(c->gameObject(), axis, ownSize) : Current(*c, axis, ownSize);
        total = axis == mainAxis() ? total + s : std::max(total, s);
    }
    // The empty check matters because size() - 1 is unsigned and would wrap to a huge number.
    if (axis == mainAxis() && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* own = RectTransform::Of(gameObject());
    if (!own) return;
    const auto children = LaidOutChildren(*this);
    if (children.empty()) return;
    const UiRect r = own->rect();
    const UiRect inner{r.x + padding.left, r.y + padding.bottom, r.width - padding.horizontal(),
                       r.height - padding.vertical()};
    const int main = mainAxis(), cross = 1 - main;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // All children are measured before one is placed, since the first position already depends on
    // the total.
    std::vector<Vector2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* c : children) {
        Vector2 s;
        for (int axis = 0; axis < 2; ++axis)
            s[axis] = control[axis] ? LayoutUtility::GetPreferredSize(c->gameObject(), axis, r.size())
                                    : Current(*c, axis, r.size());
        // Across the main axis a controlled child fills the inner size when expanding; otherwise
        // it is only capped to it. An uncontrolled child may stick out.
        if (control[cross]) s[cross] = expand[cross] ? inner.size()[cross] : std::min(s[cross], inner.size()[cross]);
        sizes.push_back(s);
        total += s[main];
    }
    const float spare = inner.size()[main] - total;
    // With 300 units inside, children of 80 and 100 and spacing 20, 100 is spare and each slot
    // grows by 50. Children are not shrunk when room is short.
    const float share = expand[main] && spare > 0 ? spare / static_cast<float>(children.size()) : 0;
    // Alignment shifts the whole run only when no slot took the spare room. An overflowing run
    // starts at the left or top edge and runs past the far one.
    const float lead = share > 0 || spare <= 0 ? 0 : spare * AlignFraction(childAlignment, main);
    // Rows run left to right, columns top to bottom.
    float cursor = lead;
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        float slot = s[main] + share;
        // A controlled child fills its slot; an uncontrolled one keeps its size and is aligned
        // inside the slot below.
        if (control[main]) s[main] = slot;
        Vector2 pos;
        const float along = cursor + (slot - s[main]) * AlignFraction(childAlignment, main);
        const float across = (inner.size()[cross] - s[cross]) * AlignFraction(childAlignment, cross);
        if (main == 0)
            pos = {inner.x + along, inner.y + inner.height - across - s.y};
        else
            pos = {inner.x + across, inner.y + inner.height - along - s.y};
        // Takes the full rect, not the padded one, because the child is anchored to the group's
        // outer corner; pos already includes the padding.
        PlaceChild(*children[i], r, pos, s);
        cursor += slot + spacing;
    }
}

void GridLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f("cellSize", cellSize)("spacing", spacing)("columnCount", columnCount);
}

int GridLayoutGroup::Columns(int children, float ownWidth) const {
    if (columnCount > 0) return columnCount;
    const float width = ownWidth - static_cast<float>(padding.horizontal());
    // The last column has no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3.
    const int fit = static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x)));
    return std::max(1, std::min(fit, std::max(children, 1)));
}

float GridLayoutGroup::PreferredSizeIn(int axis, Vector2 ownSize) const {
    const int n = static_cast<int>(LaidOutChildren(*this).size());
    // A preferred width cannot depend on the current width, so free columns aim at a square: 7
    // children ask for 3 columns. The height uses the columns that really fit.
    const int cols = axis == 0 && columnCount <= 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                                                   : Columns(n, ownSize.x);
    // Rows round up: 7 children in 3 columns take (7 + 2) / 3 = 3.
    const int count = axis == 0 ? std::min(cols, n) : (n + cols - 1) / std::max(cols, 1);
    const float extent = count > 0 ? count * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0;
    return extent + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* own = RectTransform::Of(gameObject());
    if (!own) return;
    const auto children = LaidOutChildren(*this);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const UiRect r = own->rect();
    const int cols = Columns(n, r.width), rows = (n + cols - 1) / cols;
    // Counts only the columns in use, so 2 children in a grid of 5 fixed columns are aligned as a
    // block two cells wide.
    const Vector2 block(std::min(cols, n) * (cellSize.x + spacing.x) - spacing.x,
                        rows * (cellSize.y + spacing.y) - spacing.y);
    const Vector2 inner(r.width - padding.horizontal(), r.height - padding.vertical());
    const float left = r.x + padding.left + (inner.x - block.x) * AlignFraction(childAlignment, 0);
    const float top = r.y + r.height - padding.top - (inner.y - block.y) * AlignFraction(childAlignment, 1);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        // top is the upper edge of the first row, so the cell height comes off as well to reach
        // the lower-left corner.
        const Vector2 pos(left + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y);
        PlaceChild(*children[i], r, pos, cellSize);
    }
}

float LayoutUtility::GetPreferredSize(const Object& obj, int axis) {
    UiRect parent{};
    RectTransform::Placement p;
    if (const Transform* t = obj.transform().parent()) RectTransform::Resolve(t->gameObject(), parent, p);
    return GetPreferredSize(obj, axis, parent.size());
}

// An enabled layout group decides the size even when a Text comes before it in the list. Otherwise
// the first enabled Text does, its height measured at the element's current width.
float LayoutUtility::GetPreferredSize(const Object& obj, int axis, Vector2 parentSize) {
    const RectTransform* rt = RectTransform::Of(obj);
    const Vector2 size = rt ? SizeIn(*rt, parentSize) : parentSize;
    const Text* text = nullptr;
    for (const auto& c : obj.components()) {
        if (!c->enabled()) continue;
        const uint32_t kinds = UiKinds::Of(*c);
        if (kinds & kUiLayoutGroup) return static_cast<const LayoutGroup&>(*c).PreferredSizeIn(axis, size);
        if ((kinds & kUiText) && !text) text = static_cast<const Text*>(c.get());
    }
    if (text) return axis == 0 ? text->preferredWidth() : text->preferredHeight(size.x);
    return size[axis];
}

OUTSKIRTS_REGISTER_COMPONENT(VerticalLayoutGroup);
OUTSKIRTS_REGISTER_COMPONENT(HorizontalLayoutGroup);
OUTSKIRTS_REGISTER_COMPONENT(GridLayoutGroup);
