/*
 * Maps a component to its kind bits. The casts run when a type name is first seen, and later calls
 * for that type cost one hash lookup.
 */
#include "engine/ui/UiKinds.h"

#include <unordered_map>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace {
// The casts also match derived classes, so one component can carry several bits. The result is
// cached per type, so it must depend on the type alone and not on the instance's state.
uint32_t Classify(const Component& c) {
    uint32_t k = 0;
    if (dynamic_cast<const Graphic*>(&c)) k |= kUiGraphic;
    if (dynamic_cast<const Selectable*>(&c)) k |= kUiSelectable;
    if (dynamic_cast<const LayoutGroup*>(&c)) k |= kUiLayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) k |= kUiFitter;
    if (dynamic_cast<const Slider*>(&c)) k |= kUiSlider;
    if (dynamic_cast<const ScrollRect*>(&c)) k |= kUiScrollRect;
    if (dynamic_cast<const Dropdown*>(&c)) k |= kUiDropdown;
    if (dynamic_cast<const InputField*>(&c)) k |= kUiInputField;
    if (dynamic_cast<const RectMask2D*>(&c)) k |= kUiMask;
    if (dynamic_cast<const Text*>(&c)) k |= kUiText;
    return k;
}
}  // namespace

uint32_t UiKinds::Of(const Component& c) {
    // Every instance of a type returns the same name pointer, so it keys the type.
    static std::unordered_map<const char*, uint32_t> kinds;
    const char* type = c.TypeName();
    auto it = kinds.find(type);
    if (it == kinds.end()) it = kinds.emplace(type, Classify(c)).first;
    return it->second;
}
