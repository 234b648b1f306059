#pragma once
// Clips the drawing and the pointer hits of everything below this element to its rect
// (scroll view viewports, a zoomed map inside its frame).
#include "engine/core/Object.h"

class RectMask2D : public Component {
    OUTSKIRTS_COMPONENT(RectMask2D)
};
