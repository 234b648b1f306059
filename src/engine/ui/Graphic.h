#pragma once
// The base of everything the UI draws (Image, Text). A graphic with raycastTarget takes the
// pointer: the topmost one under it decides which widget a press goes to, and blocks the
// elements below it (panels hide the buttons behind them).
#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

class RectTransform;
class UiPainter;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Takes the pointer (even when fully transparent).
    bool raycastTarget = true;

    void Fields(FieldVisitor& f) override { f("color", color)("raycastTarget", raycastTarget); }

    /// The element's RectTransform, or nullptr when the object has none (it then fills its parent).
    RectTransform* rectTransform() const;
    /// A multiplier of color.a applied when drawn, not saved: toggles fade their check mark with it.
    float canvasAlpha() const { return canvasAlpha_; }
    void setCanvasAlpha(float a) { canvasAlpha_ = a; }
    /// The colour it is drawn with: color × the tint of the widget it belongs to × canvasAlpha.
    Color drawColor() const;
    /// Set by the widget whose targetGraphic this is (hover, press and disabled colours).
    void setTint(const Color& c) { tint_ = c; }

    /// Adds this graphic's shapes for the rect `r` (own units, relative to the pivot) to `p`.
    virtual void Paint(UiPainter& p, const UiRect& r) const = 0;
    /// A fingerprint of everything but the rect that Paint draws from, so that a world canvas
    /// showing what it showed is not painted again; kAlwaysPaint when it cannot tell.
    virtual uint64_t PaintKey() const { return kAlwaysPaint; }
    static constexpr uint64_t kAlwaysPaint = 0;

private:
    float canvasAlpha_ = 1;
    Color tint_ = Color::White();
};
