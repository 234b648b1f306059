#pragma once
// Methods that scene files may call by name: a button's onClick, a slider's onValueChanged, ...
// A component makes a method callable from its .cpp:
//
//   OUTSKIRTS_REGISTER_METHOD(GameManager, ExitGame);        // void ExitGame()
//   OUTSKIRTS_REGISTER_METHOD(AdsManager, ShowRewardedAd);   // void ShowRewardedAd(int id)
//
// A method takes no parameter or one of: bool, int, float, std::string (by value or const&),
// Object*. Its result, if any, is dropped. The type name is the component's, so a call finds the
// first component of that kind (derived kinds included) on its target object.
// The built-in type "Object" offers SetActive(bool) on the target object itself; the widgets offer
// Button.Press, Toggle.setIsOn, Slider.setValue, Dropdown.setValue/Show/Hide,
// InputField.setText/ActivateInputField/DeactivateInputField, ScrollRect.setVerticalNormalizedPosition.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

enum class ArgKind { None, Bool, Int, Float, String, Object };

/// One argument of a call; `kind` tells which member holds it.
struct MethodArgument {
    ArgKind kind = ArgKind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    Object* objectValue = nullptr;
};

class MethodRegistry {
public:
    /// Calls the method on `target`; false when `target` has no component of the method's type.
    using Call = std::function<bool(Object& target, const MethodArgument& arg)>;
    struct Method {
        ArgKind arg = ArgKind::None;
        Call call;
        /// True when `target` carries what the method acts on.
        std::function<bool(const Object& target)> accepts;
    };

    /// Adds a method of component type T (registered under `type`). Returns true (for a static).
    template <class T, class U, class R, class... P>
    static bool Register(const char* type, const char* name, R (U::*method)(P...));
    template <class T, class U, class R, class... P>
    static bool Register(const char* type, const char* name, R (U::*method)(P...) const);
    /// Adds a method given as a call (built-ins, tests).
    static bool Add(std::string_view type, std::string_view name, Method m);
    /// The method `name` of `type`, or nullptr.
    static const Method* Find(std::string_view type, std::string_view name);

private:
    template <class P>
    static constexpr ArgKind KindOf();
    template <class P>
    static decltype(auto) Extract(const MethodArgument& a);
    template <class T, class M, class... P>
    static bool AddMember(const char* type, const char* name, M method);
};

#define OUTSKIRTS_REGISTER_METHOD(T, M) \
    static const bool outskirts_method_##T##_##M [[maybe_unused]] = MethodRegistry::Register<T>(T::kTypeName, #M, &T::M)

// ---- template definitions ----------------------------------------------------------------

template <class P>
constexpr ArgKind MethodRegistry::KindOf() {
    using B = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<B, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<B, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<B, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<B, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<B, Object*>)
        return ArgKind::Object;
    else
        static_assert(sizeof(P) == 0, "a scene-callable method takes bool, int, float, std::string or Object*");
}

template <class P>
decltype(auto) MethodRegistry::Extract(const MethodArgument& a) {
    constexpr ArgKind k = KindOf<P>();
    if constexpr (k == ArgKind::Bool)
        return a.boolValue;
    else if constexpr (k == ArgKind::Int)
        return a.intValue;
    else if constexpr (k == ArgKind::Float)
        return a.floatValue;
    else if constexpr (k == ArgKind::String)
        return (a.stringValue);
    else
        return a.objectValue;
}

template <class T, class M, class... P>
bool MethodRegistry::AddMember(const char* type, const char* name, M method) {
    static_assert(sizeof...(P) <= 1, "a scene-callable method takes at most one parameter");
    Method m;
    if constexpr (sizeof...(P) == 1) m.arg = (KindOf<P>(), ...);
    m.call = [method](Object& target, const MethodArgument& a) {
        T* c = target.GetComponent<T>();
        if (!c) return false;
        if constexpr (sizeof...(P) == 0)
            (c->*method)();
        else
            (c->*method)(Extract<P>(a)...);
        return true;
    };
    m.accepts = [](const Object& target) { return target.GetComponent<T>() != nullptr; };
    return Add(type, name, std::move(m));
}

template <class T, class U, class R, class... P>
bool MethodRegistry::Register(const char* type, const char* name, R (U::*method)(P...)) {
    static_assert(std::is_base_of_v<U, T>);
    return AddMember<T, decltype(method), P...>(type, name, method);
}

template <class T, class U, class R, class... P>
bool MethodRegistry::Register(const char* type, const char* name, R (U::*method)(P...) const) {
    static_assert(std::is_base_of_v<U, T>);
    return AddMember<T, decltype(method), P...>(type, name, method);
}
