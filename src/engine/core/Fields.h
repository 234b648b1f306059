#pragma once
// Field lists: every component (and every plain record inside one) declares its fields once,
// in `void Fields(FieldVisitor& f)`, as calls of `f("name", member)`. That one list drives scene
// and prefab loading, Instantiate, --dump-scene and the inspector.
//
//   FieldVisitor        the interface a loader, copier or writer implements
//   Field(v, name, x)   the overload set that routes a member to the right Visit call:
//                       bool, int, float, double, text, vectors, quaternions, colours, enums,
//                       Ref<T>, std::vector<T>, records with Fields(), asset handles
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Object;
class Component;
class FieldVisitor;

/// Type-erased access to a Ref<T> field.
class RefAccess {
public:
    virtual ~RefAccess() = default;
    /// The object the reference points at (the component's object for component references).
    virtual Object* TargetObject() const = 0;
    /// The exact component pointed at, or nullptr for object references and unset ones.
    virtual Component* TargetComponent() const = 0;
    /// Points the reference at `obj` (for component references: the first matching component on it).
    /// Returns false when `obj` has no matching component.
    virtual bool AssignObject(Object* obj) = 0;
    /// Points the reference at exactly `c`; false when `c` is not of the referenced kind.
    virtual bool AssignComponent(Component* c) = 0;
    virtual void Clear() = 0;
    /// Name of the referenced kind ("Object" or a component type name), for messages.
    virtual std::string KindName() const = 0;
};

/// Type-erased access to a std::vector field.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    /// Visits element i as a field named `name` (an index such as "[3]").
    virtual void VisitElement(FieldVisitor& v, size_t i, std::string_view name) = 0;
};

/// Type-erased access to a shared asset handle (materials, clips, textures, meshes).
class AssetAccess {
public:
    virtual ~AssetAccess() = default;
    /// The key it was loaded from ("" when unset or made at run time).
    virtual std::string Key() const = 0;
    /// Loads (or fetches from the cache) the asset named `key`; throws std::runtime_error on failure.
    virtual void Load(const std::string& key) = 0;
    virtual void Clear() = 0;
    /// Asset kinds that can also be written inline as a record: visits its fields, creating it if needed.
    virtual bool VisitInline(FieldVisitor& v) = 0;
    /// The asset itself, type-erased, so a copy can share it (Instantiate).
    virtual std::shared_ptr<void> Shared() const = 0;
    /// Shares an asset obtained from Shared() of a field of the same type.
    virtual void Adopt(const std::shared_ptr<void>& p) = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, int& v) = 0;
    /// An int that only some values fit (enums, narrower integers): readers refuse a value for
    /// which `valid` is false, naming it as not `what`; others treat it as a plain int.
    virtual void VisitChecked(std::string_view name, int& v, bool (*valid)(int), const char* what) { Visit(name, v); }
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, double& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, Vector2& v) = 0;
    virtual void Visit(std::string_view name, Vector3& v) = 0;
    virtual void Visit(std::string_view name, Vector4& v) = 0;
    virtual void Visit(std::string_view name, Quaternion& v) = 0;
    virtual void Visit(std::string_view name, Color& v) = 0;
    virtual void VisitRef(std::string_view name, RefAccess& r) = 0;
    virtual void VisitList(std::string_view name, ListAccess& l) = 0;
    /// A nested plain record: `fields` visits its members with this same visitor.
    virtual void VisitRecord(std::string_view name, const std::function<void(FieldVisitor&)>& fields) = 0;
    virtual void VisitAsset(std::string_view name, AssetAccess& a) = 0;
    /// A component's values that cannot work together (checked at the end of its field list):
    /// a loader stops with a data error naming the field; copying and writing ignore it.
    virtual void Reject(std::string_view name, const std::string& what) {}

    /// The declaration form used in Fields(): f("speed", speed).
    template <class T>
    FieldVisitor& operator()(std::string_view name, T& value);
};

// ---- routing of member types -------------------------------------------------------------

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

/// An asset type: cached by key through a static Load, and remembers the key it came from.
template <class T>
concept AssetType = requires(const std::string& k, const T& t) {
    { T::Load(k) } -> std::convertible_to<std::shared_ptr<T>>;
    { t.key } -> std::convertible_to<std::string>;
};

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& x);

namespace fields_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Elem = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Elem = T;
};

template <class T>
class RefAccessImpl;  // defined in Object.h, which knows GetComponent

template <class T>
bool FitsInteger(int i) {
    return std::in_range<T>(i);
}

template <class T>
class ListAccessImpl final : public ListAccess {
public:
    explicit ListAccessImpl(std::vector<T>& v) : v_(v) {}
    size_t Size() const override { return v_.size(); }
    void Resize(size_t n) override { v_.resize(n); }
    void VisitElement(FieldVisitor& v, size_t i, std::string_view name) override {
        if constexpr (std::is_same_v<T, bool>) {  // vector<bool> has no addressable elements
            bool b = v_[i];
            Field(v, name, b);
            v_[i] = b;
        } else {
            Field(v, name, v_[i]);
        }
    }

private:
    std::vector<T>& v_;
};

template <class T>
class AssetAccessImpl final : public AssetAccess {
public:
    explicit AssetAccessImpl(std::shared_ptr<T>& p) : p_(p) {}
    std::string Key() const override { return p_ ? std::string(p_->key) : std::string(); }
    void Load(const std::string& key) override { p_ = T::Load(key); }
    void Clear() override { p_.reset(); }
    bool VisitInline(FieldVisitor& v) override {
        if constexpr (HasFields<T>) {
            if (!p_) p_ = std::make_shared<T>();
            p_->Fields(v);
            return true;
        } else {
            return false;
        }
    }
    std::shared_ptr<void> Shared() const override { return p_; }
    void Adopt(const std::shared_ptr<void>& p) override { p_ = std::static_pointer_cast<T>(p); }

private:
    std::shared_ptr<T>& p_;
};

}  // namespace fields_detail

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& x) {
    using namespace fields_detail;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                  std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                  std::is_same_v<T, Color>) {
        v.Visit(name, x);
    } else if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(x);
        v.VisitChecked(name, i, &IsEnumValue<T>, "a value of this list");
        x = static_cast<T>(i);
    } else if constexpr (std::is_integral_v<T>) {
        int i = static_cast<int>(x);
        v.VisitChecked(name, i, &FitsInteger<T>, "in the range of this number");
        x = static_cast<T>(i);
    } else if constexpr (IsRef<T>::value) {
        RefAccessImpl<typename IsRef<T>::Target> access(x);
        v.VisitRef(name, access);
    } else if constexpr (IsVector<T>::value) {
        ListAccessImpl<typename IsVector<T>::Elem> access(x);
        v.VisitList(name, access);
    } else if constexpr (IsShared<T>::value) {
        static_assert(AssetType<typename IsShared<T>::Elem>, "shared_ptr fields must hold an asset type");
        AssetAccessImpl<typename IsShared<T>::Elem> access(x);
        v.VisitAsset(name, access);
    } else if constexpr (HasFields<T>) {
        v.VisitRecord(name, [&x](FieldVisitor& inner) { x.Fields(inner); });
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be a field");
    }
}

template <class T>
FieldVisitor& FieldVisitor::operator()(std::string_view name, T& value) {
    Field(*this, name, value);
    return *this;
}
