/*
 * Draws an open drop-down's list as an ImGui window and remembers it for pointer tests between
 * frames. Draw works out the rect, submits the rows, reports the placement to the Dropdown and
 * stores the result in S(), which Contains and canvas() read until Closed clears it. There is one
 * such state, so it describes the list drawn last. Rects have y growing upwards, whereas ImGui's y
 * runs down.
 */
#include "engine/ui/UiDropdownList.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/ui/UiFonts.h"

namespace {
struct ListState {
    Ref<Dropdown> shown;  // the drop-down whose list was drawn last frame
    Ref<Canvas> canvas;
    UiRect rect;  // in the canvas's pixels
};
ListState& S() {
    static ListState s;
    return s;
}

ImVec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

const ImDrawList* UiDropdownList::Draw(const UiDropdownSpot& spot, const UiCanvasFrame& c, Vector2 origin) {
    Dropdown& d = *spot.dropdown;
    const float canvasHeight = c.pixels.height;
    const int n = static_cast<int>(d.options.size());
    const float itemH = d.itemHeight > 0 ? d.itemHeight * spot.unitScale : spot.pixels.height;
    if (n == 0 || itemH <= 0) {
        d.Hide();
        return nullptr;
    }
    // At least one row, at most maxListHeight: 10 rows of 30 with a limit of 150 give min(300,
    // max(30, 150)) = 150, and the rest scrolls.
    const float listH = std::min(n * itemH, std::max(itemH, d.maxListHeight * spot.unitScale));
    // Below the drop-down, unless it only fits above.
    const float below = spot.pixels.y, above = canvasHeight - spot.pixels.y - spot.pixels.height;
    // Too little room below is not enough to flip; there must also be more above. A list of 150
    // with 100 below goes up if 300 are free above, but stays below if only 80 are.
    const bool up = below < listH && above > below;
    const float top = up ? spot.pixels.y + spot.pixels.height + listH : spot.pixels.y;
    const UiRect list{spot.pixels.x, top - listH, spot.pixels.width, listH};
    // Has to be read before S() is updated further down; it limits the focus and the initial
    // scroll to the list's first frame, so the user can scroll freely afterwards.
    const bool opening = S().shown.get() != &d;

    const Text* caption = d.captionText.get();
    const float fontPx = caption ? static_cast<float>(caption->fontSize) * spot.unitScale : itemH * 0.6f;
    ImFont* font = UiFonts::Pick(fontPx, caption ? caption->fontStyle : FontStyle::Normal);
    // ImGui wants the upper left corner: on a canvas 600 high, a top of 200 lies 400 below the
    // origin.
    ImGui::SetNextWindowPos({origin.x + list.x, origin.y + canvasHeight - top});
    ImGui::SetNextWindowSize({list.width, listH});
    if (opening) ImGui::SetNextWindowFocus();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, std::max(12.0f, itemH * 0.4f));
    ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, ImVec2(0, 0.5f));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, Vec(d.listColor));
    ImGui::PushStyleColor(ImGuiCol_Header, Vec(d.highlightColor));
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, Vec(d.highlightColor));
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, Vec(d.highlightColor));
    ImGui::PushStyleColor(ImGuiCol_Text, Vec(caption ? caption->color : Color::Black()));
    int chosen = -1;
    float scroll = 0;
    const ImDrawList* drawList = nullptr;
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                        ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##dropdown-list", nullptr, kFlags)) {
        drawList = ImGui::GetWindowDrawList();
        ImGui::PushFont(font);
        ImGui::SetWindowFontScale(fontPx / font->FontSize);
        for (int i = 0; i < n; ++i) {
            // The index as ID keeps options with equal texts apart.
            ImGui::PushID(i);
            if (ImGui::Selectable(d.options[i].text.c_str(), i == d.value(), 0, ImVec2(0, itemH))) chosen = i;
            ImGui::PopID();
        }
        // Centres the current row: value 6 with rows of 30 in a list of 150 scrolls to 6.5 * 30 -
        // 75 = 120.
        if (opening) ImGui::SetScrollY(std::max(0.0f, (d.value() + 0.5f) * itemH - listH / 2));
        scroll = ImGui::GetScrollY();
        ImGui::SetWindowFontScale(1);
        ImGui::PopFont();
    }
    // ImGui requires End whatever Begin returned, and the pop counts after it must match the five
    // colours and five style variables pushed above.
    ImGui::End();
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(5);

    // Passes the first row's rect as it lies unscrolled, with the scroll offset beside it.
    d.SetListPlacement({list.x, top - itemH, list.width, itemH}, scroll);
    S().shown = &d;
    S().canvas = c.canvas;
    S().rect = list;
    // The choice waits until the window is ended and the styles are popped, so whatever setValue
    // sets off runs outside them.
    if (chosen >= 0) {
        d.setValue(chosen);
        d.Hide();
    }
    return drawList;
}

bool UiDropdownList::Contains(const Vector2& screenPoint) {
    Vector2 p;
    const Canvas* c = S().canvas.get();
    return S().shown && c && UiFrame::ToCanvas(*c, screenPoint, p) && S().rect.Contains(p);
}

Canvas* UiDropdownList::canvas() { return S().shown ? S().canvas.get() : nullptr; }

// Clearing `shown` is enough, as both readers test it before using the canvas or rect; it also
// makes the next Draw count as opening.
void UiDropdownList::Closed() { S().shown = nullptr; }
