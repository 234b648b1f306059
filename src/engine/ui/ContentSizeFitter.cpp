/*
 * Resizes an element to its preferred size, leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(0, LayoutUtility::GetPreferredSize(gameObject(), 0));
    // Asked for after the width is set, so a preferred height that depends on the width is
    // measured against the new one.
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(1, LayoutUtility::GetPreferredSize(gameObject(), 1));
}

OUTSKIRTS_REGISTER_COMPONENT(ContentSizeFitter);
