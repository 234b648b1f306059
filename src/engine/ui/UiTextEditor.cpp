/*
 * Edits one text field at a time through an ImGui input box laid over the field's rectangle. Focus
 * makes a field current, Edit runs the box inside an open ImGui window and hands changed text
 * back, and Release ends the editing. They share the current field and a flag telling whether its
 * box has been active yet.
 */
#include "engine/ui/UiTextEditor.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "engine/input/Platform.h"
#include "engine/ui/UiFonts.h"

namespace {
struct EditorState {
    Ref<InputField> current;
    bool active = false;  // ImGui's box has taken the keyboard (it does so a frame after a focus from code)
};
EditorState& S() {
    static EditorState s;
    return s;
}

// Keeps ImGui's buffer within the field's content type and character limit, whatever was typed
// or pasted.
int KeepValid(ImGuiInputTextCallbackData* data) {
    const auto* field = static_cast<const InputField*>(data->UserData);
    const std::string now(data->Buf, static_cast<size_t>(data->BufTextLen));
    const std::string valid = field->Filter(now);
    if (valid != now) {
        // Changing the buffer through ImGui's own calls keeps its length and cursor in step with
        // the text.
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, valid.c_str());
    }
    return 0;
}

ImU32 Pack(const Color& c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

// Phones show their on-screen keyboard only while text input is on; desktops keep it on.
void ScreenKeyboard(bool on) {
    if (!Platform::IsMobile() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    on ? SDL_StartTextInput() : SDL_StopTextInput();
}
}  // namespace

void UiTextEditor::Focus(InputField& f) {
    InputField* previous = S().current.get();
    S().current = &f;
    S().active = false;
    // The new field is already current, so a Release of the old one from here returns early and
    // leaves the new focus alone.
    if (previous && previous != &f) previous->DeactivateInputField();
    ScreenKeyboard(true);
}

void UiTextEditor::Release(InputField& f) {
    if (S().current.get() != &f) return;
    S().current = nullptr;
    S().active = false;
    ScreenKeyboard(false);
}

InputField* UiTextEditor::Current() { return S().current.get(); }

void UiTextEditor::Edit(InputField& f, const ImVec2& min, const ImVec2& size, float fontPx, FontStyle style,
                        const Color& color) {
    ImFont* font = UiFonts::Pick(fontPx, style);
    ImGui::PushID(&f);
    ImGui::PushFont(font);
    ImGui::SetWindowFontScale(fontPx / font->FontSize);
    // Centres the line vertically: a box 30 high with 14 px text gets 8 above and below, and text
    // taller than the box gets 0.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, std::max(0.0f, (size.y - fontPx) / 2)));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, 0u);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, 0u);
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, 0u);
    ImGui::PushStyleColor(ImGuiCol_Text, Pack(color));
    ImGui::SetCursorScreenPos(min);
    ImGui::SetNextItemWidth(size.x);
    // Asked only until the box is active; asking on every frame would keep pulling the focus back.
    if (!S().active) ImGui::SetKeyboardFocusHere();
    std::string text = f.text();
    const bool changed = ImGui::InputText("##text", &text, ImGuiInputTextFlags_CallbackEdit, KeepValid, &f);
    const bool activeNow = ImGui::IsItemActive();
    const bool enter = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
                       ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false);
    ImGui::PopStyleColor(4);
    ImGui::PopStyleVar(2);
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
    ImGui::PopID();

    // Taken before EditedTo, so that a field destroyed or unfocused during that call is noticed
    // and not touched again.
    const Ref<InputField> field(&f);
    if (changed) f.EditedTo(text);
    if (!field || S().current.get() != &f) return;
    // Only a box that was active can lose focus; one still waiting for it must not be deactivated.
    if (S().active && !activeNow) {
        if (enter)
            f.Submitted();
        else
            f.DeactivateInputField();
    } else if (activeNow) {
        S().active = true;
    }
}
