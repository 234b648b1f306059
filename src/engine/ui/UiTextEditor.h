#pragma once
// The editing of the focused text field (internal to the UI): which field has the keyboard, and
// ImGui's text box drawn over it while it is edited (caret, selection, clipboard, keys).
#include "engine/ui/InputField.h"

struct ImVec2;

class UiTextEditor {
public:
    /// Gives the keyboard to `f`; the field that had it ends its editing.
    static void Focus(InputField& f);
    /// `f` lets the keyboard go (nothing when another field has it).
    static void Release(InputField& f);
    /// The field with the keyboard, or nullptr.
    static InputField* Current();
    /// Runs ImGui's text box for `f` over the box at `min` of `size` (ImGui space, current window),
    /// `fontPx` pixels tall; reports edits, Enter and the end of editing to the field.
    static void Edit(InputField& f, const ImVec2& min, const ImVec2& size, float fontPx, FontStyle style,
                     const Color& color);
};
