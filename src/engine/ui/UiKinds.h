#pragma once
// What the UI does with a component (internal to the UI), worked out once per component type:
// the layout and drawing passes visit every component of every element each frame, and a
// dynamic_cast per component and kind costs more than all the rest of the frame.
#include <cstdint>

#include "engine/core/Object.h"

enum UiKind : uint32_t {
    kUiGraphic = 1 << 0,
    kUiSelectable = 1 << 1,
    kUiLayoutGroup = 1 << 2,
    kUiFitter = 1 << 3,
    kUiSlider = 1 << 4,
    kUiScrollRect = 1 << 5,
    kUiDropdown = 1 << 6,
    kUiInputField = 1 << 7,
    kUiMask = 1 << 8,
    kUiText = 1 << 9,
};

class UiKinds {
public:
    /// The UiKind bits of `c`'s type.
    static uint32_t Of(const Component& c);
    /// The first component of exactly type T on `o` (T has no derived kinds), found by type name.
    template <class T>
    static T* Exact(const Object& o) {
        for (const auto& c : o.components())
            if (c->TypeName() == T::kTypeName) return static_cast<T*>(c.get());
        return nullptr;
    }
    /// The first component of kind `kind` on `o`, as a T.
    template <class T>
    static T* First(const Object& o, uint32_t kind) {
        for (const auto& c : o.components())
            if (Of(*c) & kind) return static_cast<T*>(c.get());
        return nullptr;
    }
};
