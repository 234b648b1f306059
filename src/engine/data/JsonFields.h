#pragma once
// Field visitors between components and JSON: JsonReader applies a JSON object to a field list,
// JsonWriter writes a field list out. How references and assets are written is up to the caller
// (scene files name objects by id; Instantiate remaps them into the copy).
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Fields.h"
#include "engine/data/DataError.h"

using Json = nlohmann::json;

/// A number as written to files: non-finite values as the texts "Infinity", "-Infinity", "NaN",
/// which JsonReader reads back (JSON itself has no such numbers).
Json JsonNumber(double v);
/// `count` floats as a list of JsonNumber.
Json JsonNumbers(const float* values, int count);
/// A quaternion as [x, y, z, w].
Json JsonNumbers(const Quaternion& q);

class JsonReader final : public FieldVisitor {
public:
    /// Resolves a reference value (never null) into `r`; throws std::runtime_error with the reason.
    using RefReader = std::function<void(const Json& value, RefAccess& r)>;
    /// Assets shared by Instantiate: {"$shared": n} adopts entry n.
    using SharedAssets = std::vector<std::shared_ptr<void>>;

    JsonReader(const Json& obj, std::string file, std::string path, RefReader refs,
               const SharedAssets* shared = nullptr);
    /// Marks keys that belong to the caller (such as "type") as known.
    void Ignore(const std::string& key) { seen_.insert(key); }
    /// Throws if the object held a key that no field took.
    void Finish() const;

    void Visit(std::string_view n, bool& v) override;
    void Visit(std::string_view n, int& v) override;
    void VisitChecked(std::string_view n, int& v, bool (*valid)(int), const char* what) override;
    void Visit(std::string_view n, float& v) override;
    void Visit(std::string_view n, double& v) override;
    void Visit(std::string_view n, std::string& v) override;
    void Visit(std::string_view n, Vector2& v) override;
    void Visit(std::string_view n, Vector3& v) override;
    void Visit(std::string_view n, Vector4& v) override;
    void Visit(std::string_view n, Quaternion& v) override;
    void Visit(std::string_view n, Color& v) override;
    void VisitRef(std::string_view n, RefAccess& r) override;
    void VisitList(std::string_view n, ListAccess& l) override;
    void VisitRecord(std::string_view n, const std::function<void(FieldVisitor&)>& fields) override;
    void VisitAsset(std::string_view n, AssetAccess& a) override;
    void Reject(std::string_view n, const std::string& what) override { Fail(n, what); }

private:
    const Json* Take(std::string_view name);
    [[noreturn]] void Fail(std::string_view name, const std::string& what) const;
    std::string PathOf(std::string_view name) const;
    template <int N>
    void ReadFloats(std::string_view n, const Json& j, float* out, const char* what);

    const Json& obj_;
    std::string file_, path_;
    RefReader refs_;
    const SharedAssets* shared_;
    std::set<std::string, std::less<>> seen_;
    // List elements are visited one by one through a one-element wrapper.
    const Json* element_ = nullptr;
};

class JsonWriter final : public FieldVisitor {
public:
    using RefWriter = std::function<Json(RefAccess& r)>;
    /// With `shared`, assets are written as {"$shared": n} and appended to it (Instantiate).
    explicit JsonWriter(Json& out, RefWriter refs, JsonReader::SharedAssets* shared = nullptr)
        : out_(out), refs_(std::move(refs)), shared_(shared) {}

    void Visit(std::string_view n, bool& v) override { Put(n, v); }
    void Visit(std::string_view n, int& v) override { Put(n, v); }
    void Visit(std::string_view n, float& v) override;
    void Visit(std::string_view n, double& v) override;
    void Visit(std::string_view n, std::string& v) override { Put(n, v); }
    void Visit(std::string_view n, Vector2& v) override;
    void Visit(std::string_view n, Vector3& v) override;
    void Visit(std::string_view n, Vector4& v) override;
    void Visit(std::string_view n, Quaternion& v) override;
    void Visit(std::string_view n, Color& v) override;
    void VisitRef(std::string_view n, RefAccess& r) override;
    void VisitList(std::string_view n, ListAccess& l) override;
    void VisitRecord(std::string_view n, const std::function<void(FieldVisitor&)>& fields) override;
    void VisitAsset(std::string_view n, AssetAccess& a) override;

private:
    void Put(std::string_view n, Json v);
    Json& out_;
    RefWriter refs_;
    JsonReader::SharedAssets* shared_;
};
