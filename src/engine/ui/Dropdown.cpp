/*
 * Keeps a drop-down's chosen index, caption and open state in step. Both setters go through Set,
 * which stores the value and refreshes the caption before it notifies, so listeners already see
 * the new state. The open list's placement is handed in from outside, and OptionRect works from
 * it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/MethodRegistry.h"

void Dropdown::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("captionText", captionText)("options", options)("value", value_)("itemHeight", itemHeight)(
        "maxListHeight", maxListHeight)("listColor", listColor)("highlightColor", highlightColor)("onValueChanged",
                                                                                                  onValueChanged.calls);
}

void Dropdown::Start() {
    PersistentCall::Check(onValueChanged.calls, *this, "onValueChanged");
    // A value loaded through Fields has not passed through Set, so its caption is written here.
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // Otherwise the list would still count as open when the component is enabled again.
    Hide();
}

void Dropdown::OnPointerUp(const PointerEvent& e, bool click) {
    Selectable::OnPointerUp(e, click);
    if (click && IsInteractable()) Show();
}

void Dropdown::setValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
    if (options.empty()) return;
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Compared after clamping: with three options, 7 becomes 2 and fires nothing if 2 is already
    // chosen.
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // A loaded value is not clamped and the list may be empty, so an index out of range shows an
    // empty caption.
    if (Text* caption = captionText.get())
        caption->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : "";
}

void Dropdown::Show() {
    if (IsInteractable()) expanded_ = true;
}

void Dropdown::Hide() { expanded_ = false; }

UiRect Dropdown::OptionRect(int i) const {
    UiRect r = firstOption_;
    // Options run downwards from the first: with its y at 300, height 20 and scroll 30, option 2
    // sits at 300 - (40 - 30) = 290.
    r.y -= static_cast<float>(i) * r.height - listScroll_;
    return r;
}

OUTSKIRTS_REGISTER_COMPONENT(Dropdown);
// Callable from scene-wired events, as other widgets' events often drive them.
OUTSKIRTS_REGISTER_METHOD(Dropdown, setValue);
OUTSKIRTS_REGISTER_METHOD(Dropdown, Show);
OUTSKIRTS_REGISTER_METHOD(Dropdown, Hide);
