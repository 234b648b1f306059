#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiFingerprint.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTextures.h"

namespace {

constexpr float kPi = 3.14159265358979f;

Vector2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

// Where a ray from `c` (inside the rect or on its edge) along `d` leaves the rect.
Vector2 Exit(const UiRect& r, Vector2 c, Vector2 d) {
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    return c + d * std::max(t, 0.0f);
}

struct Radial {
    Vector2 centre;
    float start;  // angle of the first edge, radians, counter-clockwise from +x
    float sweep;  // full sweep at fillAmount 1, radians
};

// Centre and start of a radial fill. The start is where a clockwise fill begins; a
// counter-clockwise one begins at the other end of the full sweep, except a full circle, which
// starts at its origin either way.
Radial RadialFor(FillMethod m, int origin, const UiRect& r, bool clockwise) {
    const Vector2 lo = r.min(), hi = r.max(), mid = r.center();
    Radial out{};
    if (m == FillMethod::Radial360) {
        static const float kStarts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        return {mid, kStarts[origin & 3], 2 * kPi};
    }
    if (m == FillMethod::Radial180) {
        const Vector2 centres[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
        static const float kNormals[4] = {kPi / 2, 0, -kPi / 2, kPi};  // inward, per edge
        out = {centres[origin & 3], kNormals[origin & 3] + kPi / 2, kPi};
    } else {
        const Vector2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
        static const float kDiagonals[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
        out = {corners[origin & 3], kDiagonals[origin & 3] + kPi / 4, kPi / 2};
    }
    if (!clockwise) out.start -= out.sweep;
    return out;
}

// The part of the rect swept by `amount` of the radial fill: its centre, then the boundary points
// in sweep order (the edge where it starts, the corners passed, the edge where it ends).
template <class MakeVertex>
std::vector<Image::Vertex> RadialShape(const Image& img, const UiRect& r, float amount, MakeVertex vertex) {
    const Radial rad = RadialFor(img.fillMethod, img.fillOrigin, r, img.fillClockwise);
    const float dir = img.fillClockwise ? -1.0f : 1.0f;
    const float sweep = rad.sweep * amount;
    std::vector<std::pair<float, Vector2>> rim;
    rim.emplace_back(0.0f, Exit(r, rad.centre, Direction(rad.start)));
    const Vector2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    for (const Vector2& c : corners) {
        const Vector2 d = c - rad.centre;
        if (glm::length(d) < 1e-4f) continue;
        float t = dir * (std::atan2(d.y, d.x) - rad.start);
        t = std::fmod(std::fmod(t, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (t > 0 && t < sweep) rim.emplace_back(t, c);
    }
    std::sort(rim.begin() + 1, rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rim.emplace_back(sweep, Exit(r, rad.centre, Direction(rad.start + dir * sweep)));
    std::vector<Image::Vertex> out{vertex(rad.centre)};
    for (const auto& [t, p] : rim) out.push_back(vertex(p));
    return out;
}

}  // namespace

void Image::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("sprite", sprite)("imageType", imageType)("fillMethod", fillMethod)("fillOrigin", fillOrigin)(
        "fillAmount", fillAmount)("fillClockwise", fillClockwise)("preserveAspect", preserveAspect);
}

std::vector<Image::Vertex> Image::Shape(const UiRect& rect) const {
    UiRect r = rect;
    if (preserveAspect && sprite) {
        const Vector2 px = UiTextures::Size(*sprite) * sprite->uv.size();
        if (px.x > 0 && px.y > 0 && r.width > 0 && r.height > 0) {
            const float scale = std::min(r.width / px.x, r.height / px.y);
            const Vector2 size = px * scale;
            r = {r.center().x - size.x / 2, r.center().y - size.y / 2, size.x, size.y};
        }
    }
    auto vertex = [&](Vector2 p) {
        const Vector2 t = r.width > 0 && r.height > 0 ? (p - r.min()) / r.size() : Vector2(0);
        const UiRect uv = sprite ? sprite->uv : UiRect{0, 0, 1, 1};
        return Vertex{p, uv.min() + t * uv.size()};
    };
    const float amount = imageType == ImageType::Filled ? math::Clamp01(fillAmount) : 1.0f;
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return {};
    UiRect part = r;
    if (imageType == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
        part.width = r.width * amount;
        if (fillOrigin == 1) part.x = r.x + r.width - part.width;
    } else if (imageType == ImageType::Filled && fillMethod == FillMethod::Vertical) {
        part.height = r.height * amount;
        if (fillOrigin == 1) part.y = r.y + r.height - part.height;
    } else if (imageType == ImageType::Filled && amount < 1) {
        // Swept in the picture's own square space, so that the filled share of a stretched rect
        // matches fillAmount (a quarter reaches the corner of any rect, not 45 degrees).
        return RadialShape(*this, {0, 0, 1, 1}, amount, [&](Vector2 t) { return vertex(r.min() + t * r.size()); });
    }
    return {vertex(part.min()), vertex({part.x, part.y + part.height}), vertex(part.max()),
            vertex({part.x + part.width, part.y})};
}

void Image::Paint(UiPainter& p, const UiRect& r) const { p.Fan(Shape(r), drawColor(), sprite.get()); }

uint64_t Image::PaintKey() const {
    UiFingerprint f;
    f.Value(drawColor());
    f.Value(fillAmount);
    f.Word(static_cast<uint64_t>(imageType) << 40 | static_cast<uint64_t>(fillMethod) << 32 |
           static_cast<uint64_t>(static_cast<uint32_t>(fillOrigin)) << 2 | fillClockwise << 1 | preserveAspect);
    if (const Sprite* s = sprite.get()) {
        f.Word(reinterpret_cast<uintptr_t>(s));
        f.Value(s->uv);
        if (const Texture* t = s->texture.get()) {
            // A render target's pixels change without telling.
            if (dynamic_cast<const RenderTexture*>(t)) return kAlwaysPaint;
            f.Word(reinterpret_cast<uintptr_t>(t));
            f.Word(t->version());
            f.Word(static_cast<uint64_t>(t->width()) << 32 | static_cast<uint32_t>(t->height()));
        }
    }
    return f.PaintKey();
}

OUTSKIRTS_REGISTER_COMPONENT(Image);
