#pragma once
// One frame of the user interface (internal to the UI): the canvases laid out (layout groups,
// fitters, slider visuals, scroll clamps, tints), their graphics in drawing order with where they
// sit and what clips them, and the pointer hit test over them.
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

struct UiItem {
    Ref<Graphic> graphic;
    UiRect rect;  // the element's own rect, relative to its pivot
    RectTransform::Placement placement;
    UiRect clip;  // canvas pixels
};

/// Where the focused text field's editor goes: after item `afterItem`, over `rect`.
struct UiEditorSpot {
    size_t afterItem = 0;
    Ref<InputField> field;
    UiRect rect;
    RectTransform::Placement placement;
    UiRect clip;
};

/// An open drop-down and its rect in canvas pixels.
struct UiDropdownSpot {
    Ref<Dropdown> dropdown;
    UiRect pixels;
    float unitScale = 1;
};

struct UiCanvasFrame {
    Ref<Canvas> canvas;
    UiRect pixels;
    std::vector<UiItem> items;
    std::optional<UiEditorSpot> editor;
    std::vector<UiDropdownSpot> dropdowns;
};

class UiFrame {
public:
    /// Lays out the canvases `roots` (bottom first) and collects what they draw.
    static UiFrame Build(const std::vector<Canvas*>& roots);

    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };
    /// The topmost raycast target of the screen-space canvases at a window point.
    Hit Raycast(const Vector2& screenPoint) const;
    const std::vector<UiCanvasFrame>& canvases() const { return canvases_; }

private:
    std::vector<UiCanvasFrame> canvases_;
};
