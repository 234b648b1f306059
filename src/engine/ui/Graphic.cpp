/*
 * Multiplies a graphic's colour factors: alpha 0.8, tint 0.5 and canvasAlpha 0.5 draw at 0.2.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * canvasAlpha_};
}
