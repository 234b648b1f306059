#pragma once
// One save root: typed values by key, kept in the order they were first written.
//
//   reading   HasKey, Get<T>(key, fallback): the stored value, or `fallback` (the type's empty
//             value, see EmptyValue, unless given) when the key is absent or holds another type (logged)
//   writing   Set<T>(key, value) replaces a key's value, DeleteKey
//   types     bool, int (and enums), float, double, text, Vector2/3/4, Quaternion, Color,
//             std::vector of any of them, and records with a Fields() list, nested as deep as needed
//   text      ToText / FromText: the document's plain JSON form (the package encrypts it)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"

namespace save_detail {
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {
    using Elem = T;
};

/// The type a value is stored under; reading it back as another type yields the fallback.
template <class T>
std::string TypeTag() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, Vector2>)
        return "Vector2";
    else if constexpr (std::is_same_v<T, Vector3>)
        return "Vector3";
    else if constexpr (std::is_same_v<T, Vector4>)
        return "Vector4";
    else if constexpr (std::is_same_v<T, Quaternion>)
        return "Quaternion";
    else if constexpr (std::is_same_v<T, Color>)
        return "Color";
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return "int";
    else if constexpr (IsList<T>::value)
        return "list<" + TypeTag<typename IsList<T>::Elem>() + ">";
    else if constexpr (HasFields<T>)
        return "record";
    else
        static_assert(sizeof(T) == 0, "this type cannot be saved");
}

/// What an absent key reads as: 0, false, no text, an empty list, zero vectors, transparent black
/// (not the white a new Color starts as), a record as its type constructs it.
template <class T>
T EmptyValue() {
    if constexpr (std::is_same_v<T, Color>)
        return Color::Clear();
    else
        return T{};
}
}  // namespace save_detail

class SaveDocument {
public:
    /// An empty document; `root` names it in messages.
    explicit SaveDocument(std::string root = "");
    ~SaveDocument();
    SaveDocument(const SaveDocument& other);
    SaveDocument& operator=(const SaveDocument& other);
    SaveDocument(SaveDocument&&) noexcept;
    SaveDocument& operator=(SaveDocument&&) noexcept;

    /// True when `key` holds a value.
    bool HasKey(std::string_view key) const;
    /// Every key, in the order of first writing.
    std::vector<std::string> Keys() const;
    bool empty() const;
    /// The root the document belongs to ("" when none was given).
    const std::string& root() const;

    /// The value under `key`; `fallback` when absent, of another type or unreadable.
    template <class T>
    T Get(std::string_view key, T fallback = save_detail::EmptyValue<T>()) const {
        T out{};
        const bool ok = Fetch(key, save_detail::TypeTag<T>(), [&out](FieldVisitor& v) { Field(v, "value", out); });
        return ok ? out : fallback;
    }
    /// Stores `value` under `key`, replacing what was there. References cannot be saved (logged).
    template <class T>
    void Set(std::string_view key, const T& value) {
        T copy = value;
        Put(key, save_detail::TypeTag<T>(), [&copy](FieldVisitor& v) { Field(v, "value", copy); });
    }
    void DeleteKey(std::string_view key);

    /// The plain JSON text of the document.
    std::string ToText() const;
    /// Parses ToText's form (as the document of `root`); nullopt with `error` set when the text
    /// is not a save document.
    static std::optional<SaveDocument> FromText(const std::string& text, std::string& error, std::string root = "");

private:
    using Access = std::function<void(FieldVisitor&)>;
    void Put(std::string_view key, const std::string& type, const Access& write);
    bool Fetch(std::string_view key, const std::string& type, const Access& read) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
