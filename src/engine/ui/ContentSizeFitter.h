#pragma once
// Sizes its element to its preferred size (its layout group's content or its Text), on the axes
// that ask for it: a scroll view's content grows with its entries, a label with its text.
#include "engine/core/Object.h"

enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

class ContentSizeFitter : public Component {
    OUTSKIRTS_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& f) override { f("horizontalFit", horizontalFit)("verticalFit", verticalFit); }
    /// Resizes the element now (the UI does it every frame).
    void SetLayout();
};
