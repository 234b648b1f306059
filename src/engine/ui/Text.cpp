/*
 * Lays out and draws a label line by line. UiFonts splits and measures the text, and painting and
 * preferredHeight share that splitting and BlockHeight, so the measured and painted heights agree.
 * PaintKey hashes the fields that Paint reads, so a new field used in painting has to be added
 * there too.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFingerprint.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPainter.h"

namespace {
// The first line takes fontSize, each further one fontSize * lineSpacing: 3 lines at 14 with
// spacing 1.5 give 14 + 2 * 21 = 56. Zero lines are handled first because lines - 1 would wrap
// around.
float BlockHeight(size_t lines, float fontSize, float lineSpacing) {
    return lines == 0 ? 0 : fontSize + static_cast<float>(lines - 1) * fontSize * lineSpacing;
}
}  // namespace

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("text", text)("fontSize", fontSize)("fontStyle", fontStyle)("alignment", alignment)("wrap", wrap)("lineSpacing",
                                                                                                        lineSpacing);
    f("outlineColor", outlineColor)("outlineWidth", outlineWidth);
}

void Text::Paint(UiPainter& p, const UiRect& r) const {
    if (text.empty() || fontSize <= 0) return;
    const float size = static_cast<float>(fontSize);
    const auto lines = UiFonts::Lines(text, size, fontStyle, wrap ? r.width : 0);
    // The anchors are numbered row by row: MiddleRight is 5, so column 5 % 3 = 2 (right) and row 5
    // / 3 = 1 (middle).
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float block = BlockHeight(lines.size(), size, lineSpacing);
    // y grows upwards and lines are placed down from the block's upper edge, so lower alignment
    // starts one block height above the rect's bottom.
    const float top = row == 0 ? r.y + r.height : row == 1 ? r.center().y + block / 2 : r.y + block;
    const Color c = drawColor();
    Color ring = outlineColor;
    ring.a *= c.a;  // fades with the text
    constexpr float kDiagonal = 0.7071f;
    const Vector2 around[] = {{1, 0},
                              {-1, 0},
                              {0, 1},
                              {0, -1},
                              {kDiagonal, kDiagonal},
                              {-kDiagonal, kDiagonal},
                              {kDiagonal, -kDiagonal},
                              {-kDiagonal, -kDiagonal}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = UiFonts::LineWidth(lines[i], size, fontStyle);
        const float x = column == 0 ? r.x : column == 1 ? r.center().x - w / 2 : r.x + r.width - w;
        const Vector2 at{x, top - static_cast<float>(i) * size * lineSpacing};
        if (ring.a > 0 && outlineWidth > 0)
            for (const Vector2& d : around) p.TextLine(lines[i], at + d * outlineWidth, size, fontStyle, ring);
        p.TextLine(lines[i], at, size, fontStyle, c);
    }
}

uint64_t Text::PaintKey() const {
    UiFingerprint f;
    f.Bytes(text.data(), text.size());
    f.Value(drawColor());
    f.Value(outlineColor);
    f.Value(outlineWidth);
    f.Value(lineSpacing);
    // Alignment goes up to 8 and so fills bits 1 to 4, which leaves bit 0 to wrap and keeps clear
    // of the style at bit 16.
    f.Word(static_cast<uint64_t>(fontSize) << 32 | static_cast<uint64_t>(fontStyle) << 16 |
           static_cast<uint64_t>(alignment) << 1 | wrap);
    return f.PaintKey();
}

float Text::preferredWidth() const {
    float w = 0;
    for (std::string_view line : UiFonts::Lines(text, static_cast<float>(fontSize), fontStyle, 0))
        w = std::max(w, UiFonts::LineWidth(line, static_cast<float>(fontSize), fontStyle));
    return w;
}

float Text::preferredHeight(float width) const {
    if (text.empty()) return 0;
    // Without a RectTransform the width stays at 0 or below, and Lines then breaks at "\n" only.
    if (width <= 0 && wrap)
        if (const RectTransform* rt = rectTransform()) width = rt->rect().width;
    const auto lines = UiFonts::Lines(text, static_cast<float>(fontSize), fontStyle, wrap ? width : 0);
    return BlockHeight(lines.size(), static_cast<float>(fontSize), lineSpacing);
}

OUTSKIRTS_REGISTER_COMPONENT(Text);
