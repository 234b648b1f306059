#pragma once
// Turns graphics into ImGui draw commands (internal to the UI). The UI sets the element's placement
// and clip rect before each graphic paints; shapes are given in the element's own units.
#include <string_view>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct ImDrawList;

class UiPainter {
public:
    /// Where the canvas lies in ImGui's space: its pixel (0, 0) is at imguiOrigin + (0, height).
    UiPainter(ImDrawList* list, Vector2 imguiOrigin, float canvasHeight)
        : list_(list), origin_(imguiOrigin), height_(canvasHeight) {}

    /// The element about to paint: its placement into canvas pixels and the clip rect in pixels.
    void SetElement(const RectTransform::Placement& placement, const UiRect& clip);
    /// A triangle fan around its first vertex, tinted `color`, textured with `sprite` if given.
    void Fan(const std::vector<Image::Vertex>& vertices, const Color& color, const Sprite* sprite);
    /// A line of text with its top-left corner at `topLeft`, `size` units tall.
    void TextLine(std::string_view line, Vector2 topLeft, float size, FontStyle style, const Color& color);
    /// How many canvas pixels one unit of the element spans vertically (text sizes follow it).
    float unitScale() const;

private:
    Vector2 ToImGui(Vector2 local) const;
    ImDrawList* list_;
    Vector2 origin_;
    float height_;
    RectTransform::Placement placement_;
    UiRect clip_;
};
