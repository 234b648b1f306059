#pragma once
// A text label in UTF-8 (Latin and Cyrillic), drawn with DejaVu Sans.
//
//   fontSize   in canvas units; the canvas scale and the element's scale apply
//   alignment  where the block of lines sits in the rect (TextAnchor: upper/middle/lower × left/centre/right)
//   wrap       breaks lines at words to fit the rect's width; otherwise lines run over its edges
//   lines      "\n" starts a new line; lineSpacing multiplies the line height
//   outline    a ring of outlineColor outlineWidth units around each letter (alpha 0: none), so a
//              label over the world reads on white and on black alike
#include <string>

#include "engine/ui/Graphic.h"

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic {
    OUTSKIRTS_COMPONENT(Text)
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 1.5f;

    void Fields(FieldVisitor& f) override;
    void Paint(UiPainter& p, const UiRect& r) const override;
    uint64_t PaintKey() const override;

    /// Width in canvas units the text needs without wrapping (its longest line).
    float preferredWidth() const;
    /// Height in canvas units the text needs, wrapped to `width` units when wrap is on (width <= 0: its rect's).
    float preferredHeight(float width = 0) const;
};
