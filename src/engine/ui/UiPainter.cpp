/*
 * Converts shapes and text from element units to canvas pixels and then to ImGui's space, where y
 * points down. SetElement has to run before each element's drawing calls, which all read the
 * placement and clip it stores.
 */
#include "engine/ui/UiPainter.h"

#include <imgui.h>

#include "engine/ui/UiFonts.h"
#include "engine/ui/UiTextures.h"

namespace {
// Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 gives 127.5 + 0.5 = 128.
ImU32 Pack(const Color& c) {
    auto channel = [](float v) { return static_cast<ImU32>(math::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}
}  // namespace

void UiPainter::SetElement(const RectTransform::Placement& placement, const UiRect& clip) {
    placement_ = placement;
    clip_ = clip;
}

// Flips y within the canvas: with height 600 and origin (0, 0), canvas y = 100 becomes 500.
Vector2 UiPainter::ToImGui(Vector2 local) const {
    const Vector2 px = placement_.Apply(local);
    return {origin_.x + px.x, origin_.y + height_ - px.y};
}

float UiPainter::unitScale() const { return glm::length(placement_.linear[1]); }

void UiPainter::Fan(const std::vector<Image::Vertex>& vertices, const Color& color, const Sprite* sprite) {
    if (!list_ || vertices.size() < 3 || color.a <= 0) return;
    const ImTextureID texture = sprite ? UiTextures::Id(*sprite) : nullptr;
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    // The flip swaps the edges, so the clip's upper edge, y + height, gives ImGui's minimum.
    // `true` intersects it with the clip already on the list.
    list_->PushClipRect({origin_.x + clip_.x, origin_.y + height_ - clip_.y - clip_.height},
                        {origin_.x + clip_.x + clip_.width, origin_.y + height_ - clip_.y}, true);
    if (texture) list_->PushTextureID(texture);
    const int n = static_cast<int>(vertices.size());
    // The writes below must match these counts exactly: a fan of n vertices has n - 2 triangles,
    // so a quad takes 4 vertices and 6 indices.
    list_->PrimReserve((n - 2) * 3, n);
    // Read before the vertices are written, since each PrimWriteVtx advances this index.
    const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    const ImU32 col = Pack(color);
    for (const Image::Vertex& v : vertices) {
        const Vector2 p = ToImGui(v.position);
        // Untextured shapes sample the atlas's white texel, which leaves their colour unchanged.
        const ImVec2 uv = texture ? ImVec2(v.uv.x, v.uv.y) : white;
        list_->PrimWriteVtx({p.x, p.y}, uv, col);
    }
    for (int i = 1; i + 1 < n; ++i) {
        list_->PrimWriteIdx(base);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (texture) list_->PopTextureID();
    list_->PopClipRect();
}

void UiPainter::TextLine(std::string_view line, Vector2 topLeft, float size, FontStyle style, const Color& color) {
    if (!list_ || line.empty() || color.a <= 0) return;
    const float px = size * unitScale();
    if (px < 1) return;
    const Vector2 p = ToImGui(topLeft);
    list_->PushClipRect({origin_.x + clip_.x, origin_.y + height_ - clip_.y - clip_.height},
                        {origin_.x + clip_.x + clip_.width, origin_.y + height_ - clip_.y}, true);
    list_->AddText(UiFonts::Pick(px, style), px, {p.x, p.y}, Pack(color), line.data(), line.data() + line.size());
    list_->PopClipRect();
}
