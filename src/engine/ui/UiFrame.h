#pragma once
// One frame of the user interface (internal to the UI): the canvases laid out (layout groups,
// fitters, slider visuals, scroll clamps, tints), their graphics in drawing order with where they
// sit and what clips them, and the pointer hit test over them.
#include <optional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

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

/// A widget that can take the keyboard and gamepad focus, and where it sits in canvas pixels.
struct UiSelectableSpot {
    Ref<Selectable> selectable;
    UiRect pixels;
};

struct UiCanvasFrame {
    Ref<Canvas> canvas;
    /// The canvas as it was when the frame was built: compared, never followed.
    const Canvas* identity = nullptr;
    /// Its ImGui-space origin (see UiFrame::ImGuiOrigin).
    Vector2 origin{0};
    UiRect pixels;
    std::vector<UiItem> items;
    std::vector<UiSelectableSpot> selectables;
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
        /// The point in the canvas's pixels.
        Vector2 position{0};
    };
    /// The topmost raycast target at a window point: on the screen-space canvases, else on a
    /// world-space canvas the point shows.
    Hit Raycast(const Vector2& screenPoint) const;
    /// A window point in `canvas`'s pixels (itself for screen canvases); false when it misses.
    static bool ToCanvas(const Canvas& canvas, const Vector2& screenPoint, Vector2& canvasPoint);
    /// The ImGui-space origin of a canvas of this frame: screen canvases share the window's,
    /// each world-space one has its own area far from it, so one ImGui context serves them all.
    Vector2 ImGuiOrigin(const Canvas& canvas) const;
    const std::vector<UiCanvasFrame>& canvases() const { return canvases_; }

private:
    Hit RaycastIn(const UiCanvasFrame& c, const Vector2& canvasPoint) const;
    std::vector<UiCanvasFrame> canvases_;
};
