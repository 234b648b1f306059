#pragma once
// A rectangle of colour or a sprite, optionally filled only in part (need bars, timers).
//
//   imageType Simple  the whole rect
//   imageType Filled  fillAmount (0..1) of it, by fillMethod from fillOrigin:
//                   Horizontal  origin 0 left, 1 right          Vertical   0 bottom, 1 top
//                   Radial90    centre at a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
//                   Radial180   centre on an edge: 0 bottom, 1 left, 2 top, 3 right
//                   Radial360   centre in the middle, starting from: 0 bottom, 1 right, 2 top, 3 left
//                   radial fills sweep clockwise unless fillClockwise is false
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
    OUTSKIRTS_COMPONENT(Image)
public:
    /// The picture; none draws a plain rectangle of `color`.
    std::shared_ptr<Sprite> sprite;
    /// Named so, not "type", which scene files use for the component's own type.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Keeps the sprite's proportions inside the rect (centred).
    bool preserveAspect = false;

    void Fields(FieldVisitor& f) override;
    void Paint(UiPainter& p, const UiRect& r) const override;
    uint64_t PaintKey() const override;

    /// A corner of the drawn shape: its position in the rect's space and its texture coordinate.
    struct Vertex {
        Vector2 position;
        Vector2 uv;
    };
    /// The drawn shape for rect `r`: a fan around its first vertex (empty when nothing shows).
    std::vector<Vertex> Shape(const UiRect& r) const;
};
