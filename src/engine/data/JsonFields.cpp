/*
 * Moves values between C++ fields and JSON, with one visitor for each direction, so that a
 * component's single field list serves for both loading and saving. The reader looks up a key,
 * checks its type and range, and throws a DataError with the path if the value does not fit; a
 * missing key leaves the field as it was. It also remembers the keys it took, and Finish, called
 * after the last field, refuses the rest. Lists, records and inline assets are handled by nested
 * readers and writers that share the same reference callback and asset list.
 */
#include "engine/data/JsonFields.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

// ---- JsonReader ---------------------------------------------------------------------------

JsonReader::JsonReader(const Json& obj, std::string file, std::string path, RefReader refs, const SharedAssets* shared)
    : obj_(obj), file_(std::move(file)), path_(std::move(path)), refs_(std::move(refs)), shared_(shared) {}

std::string JsonReader::PathOf(std::string_view name) const {
    if (element_) return path_;  // inside a list element the path already names it
    return path_ + "/" + std::string(name);
}

void JsonReader::Fail(std::string_view name, const std::string& what) const {
    throw DataError(file_, PathOf(name), what);
}

// Returns nullptr for a missing key, which callers take as "keep the current value", so defaults
// set in C++ survive. Inside a list element the name is ignored and the element itself is
// returned.
const Json* JsonReader::Take(std::string_view name) {
    if (element_) return element_;
    if (!obj_.is_object()) return nullptr;
    auto it = obj_.find(std::string(name));
    if (it == obj_.end()) return nullptr;
    seen_.insert(std::string(name));
    return &*it;
}

// Catches misspelt keys, which would otherwise be skipped in silence. It has to run after the
// field list, since a key counts as known only once it was taken or ignored.
void JsonReader::Finish() const {
    if (!obj_.is_object()) throw DataError(file_, path_, "expected an object");
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
        if (!seen_.contains(it.key()))
            throw DataError(file_, path_ + "/" + it.key(), "unknown field \"" + it.key() + "\"");
}

void JsonReader::Visit(std::string_view n, bool& v) {
    if (const Json* j = Take(n)) {
        if (!j->is_boolean()) Fail(n, "expected true or false");
        v = j->get<bool>();
    }
}

void JsonReader::Visit(std::string_view n, int& v) {
    const Json* j = Take(n);
    if (!j) return;
    // A double holds both limits of int exactly, so the comparisons below are exact at the edges.
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // 3 and 3.0 are both accepted; 3.5 is not.
    const bool whole =
        j->is_number_integer() || (j->is_number_float() && std::trunc(j->get<double>()) == j->get<double>());
    if (!whole) Fail(n, "expected a whole number");
    // Compared as the JSON holds it, so that 4294967297 is refused instead of wrapping to 1.
    const bool inRange = j->is_number_unsigned()  ? j->get<uint64_t>() <= uint64_t(kMax)
                         : j->is_number_integer() ? j->get<int64_t>() >= kMin && j->get<int64_t>() <= kMax
                                                  : j->get<double>() >= kMin && j->get<double>() <= kMax;
    if (!inRange) Fail(n, j->dump() + " is out of the range of a whole number");
    v = j->is_number_float() ? static_cast<int>(j->get<double>()) : j->get<int>();
}

void JsonReader::VisitChecked(std::string_view n, int& v, bool (*valid)(int), const char* what) {
    int read = v;
    Visit(n, read);
    // A value equal to the one already in the field passes without asking `valid`, so a default
    // outside the valid set can be written out and read back.
    if (read != v && !valid(read)) Fail(n, std::to_string(read) + " is not " + what);
    v = read;
}

Json JsonNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

namespace {
// JSON has no infinities or NaN; they are written as the texts "Infinity", "-Infinity" and "NaN".
bool ReadNumber(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string() && (j == "Infinity" || j == "-Infinity" || j == "NaN")) {
        out = j == "NaN" ? std::numeric_limits<double>::quiet_NaN() : j == "Infinity" ? HUGE_VAL : -HUGE_VAL;
        return true;
    }
    return false;
}

// A finite number beyond a float's range would silently become an infinity.
bool FitsFloat(const Json& j, double d) { return !j.is_number() || !std::isinf(static_cast<float>(d)); }
}  // namespace

void JsonReader::Visit(std::string_view n, float& v) {
    if (const Json* j = Take(n)) {
        double d;
        if (!ReadNumber(*j, d)) Fail(n, "expected a number");
        // 1e39 is refused here, while the text "Infinity" passes, because there the infinity is
        // intended.
        if (!FitsFloat(*j, d)) Fail(n, j->dump() + " is out of the range of a float");
        v = static_cast<float>(d);
    }
}

void JsonReader::Visit(std::string_view n, double& v) {
    if (const Json* j = Take(n)) {
        if (!ReadNumber(*j, v)) Fail(n, "expected a number");
    }
}

void JsonReader::Visit(std::string_view n, std::string& v) {
    if (const Json* j = Take(n)) {
        if (!j->is_string()) Fail(n, "expected a text");
        v = j->get<std::string>();
    }
}

// Fills N consecutive floats from `out`, so callers pass the address of a vector's first member
// and rely on the others following it. An element that fails throws after the ones before it have
// been stored.
template <int N>
void JsonReader::ReadFloats(std::string_view n, const Json& j, float* out, const char* what) {
    if (!j.is_array() || j.size() != N) Fail(n, what);
    for (int i = 0; i < N; ++i) {
        double d;
        if (!ReadNumber(j[i], d)) Fail(n, what);
        if (!FitsFloat(j[i], d)) Fail(n, j[i].dump() + " is out of the range of a float");
        out[i] = static_cast<float>(d);
    }
}

void JsonReader::Visit(std::string_view n, Vector2& v) {
    if (const Json* j = Take(n)) ReadFloats<2>(n, *j, &v.x, "expected [x, y]");
}
void JsonReader::Visit(std::string_view n, Vector3& v) {
    if (const Json* j = Take(n)) ReadFloats<3>(n, *j, &v.x, "expected [x, y, z]");
}
void JsonReader::Visit(std::string_view n, Vector4& v) {
    if (const Json* j = Take(n)) ReadFloats<4>(n, *j, &v.x, "expected [x, y, z, w]");
}

void JsonReader::Visit(std::string_view n, Quaternion& v) {
    const Json* j = Take(n);
    if (!j) return;
    const char* what = "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
    // The length of the list decides: three numbers are Euler degrees, and anything else has to be
    // a four-number quaternion.
    if (j->is_array() && j->size() == 3) {
        Vector3 e;
        ReadFloats<3>(n, *j, &e.x, what);
        v = math::Euler(e);
    } else {
        float q[4];
        ReadFloats<4>(n, *j, q, what);
        // The file puts w last, but the constructor takes it first.
        const Quaternion read(q[3], q[0], q[1], q[2]);
        // A zero quaternion has no direction, and normalising it would divide by zero.
        if (glm::dot(read, read) == 0) Fail(n, "a rotation cannot be the zero quaternion");
        // Hand-written values need not have unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        v = glm::normalize(read);
    }
}

void JsonReader::Visit(std::string_view n, Color& v) {
    const Json* j = Take(n);
    if (!j) return;
    if (j->is_string()) {  // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = j->get<std::string>();
        unsigned rgba = 0;
        // The digits are checked before std::stoul, which would otherwise accept a sign or stop
        // quietly at the first bad character.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) Fail(n, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        rgba = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
        // Without alpha the colour is opaque: "#FF8000" reads as 0xFF8000 and becomes 0xFF8000FF,
        // which gives 1, 0.502, 0 and 1.
        if (s.size() == 7) rgba = (rgba << 8) | 0xFF;
        v = {((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f,
             (rgba & 255) / 255.0f};
        return;
    }
    if (j->is_array() && j->size() == 3) {
        ReadFloats<3>(n, *j, &v.r, "expected [r, g, b] or [r, g, b, a]");
        v.a = 1;
    } else {
        ReadFloats<4>(n, *j, &v.r, "expected [r, g, b] or [r, g, b, a]");
    }
}

// A null clears the reference without calling the callback. A DataError already names its place
// and passes through unchanged; other exceptions get the file and the path of this field added.
void JsonReader::VisitRef(std::string_view n, RefAccess& r) {
    const Json* j = Take(n);
    if (!j) return;
    if (j->is_null()) {
        r.Clear();
        return;
    }
    try {
        refs_(*j, r);
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& e) {
        Fail(n, e.what());
    }
}

void JsonReader::VisitList(std::string_view n, ListAccess& l) {
    const Json* j = Take(n);
    if (!j) return;
    if (!j->is_array()) Fail(n, "expected a list");
    // The list takes the length of the JSON array before its elements are read, so existing
    // elements beyond that length are dropped.
    l.Resize(j->size());
    const std::string base = PathOf(n);
    for (size_t i = 0; i < j->size(); ++i) {
        // The wrapper reader hands out one element under an empty name. For a field "points" in
        // /components/0, an error in the third element is reported at /components/0/points/2.
        // Finish is not called on it, as its object is the array itself.
        JsonReader elem(*j, file_, base + "/" + std::to_string(i), refs_, shared_);
        elem.element_ = &(*j)[i];
        l.VisitElement(elem, i, "");
    }
}

void JsonReader::VisitRecord(std::string_view n, const std::function<void(FieldVisitor&)>& fields) {
    const Json* j = Take(n);
    if (!j) return;
    if (!j->is_object()) Fail(n, "expected an object");
    // A record gets a reader of its own, so its keys are tracked apart from those of the enclosing
    // object and are checked by its own Finish.
    JsonReader inner(*j, file_, PathOf(n), refs_, shared_);
    fields(inner);
    inner.Finish();
}

// The form of the value decides where the asset comes from: null clears it, a text loads it by
// name, {"$shared": n} adopts a live one, and another object defines it inline. The "$shared" form
// counts only when the caller supplied a list; without one it is read as an inline definition.
void JsonReader::VisitAsset(std::string_view n, AssetAccess& a) {
    const Json* j = Take(n);
    if (!j) return;
    if (j->is_null()) {
        a.Clear();
    } else if (j->is_string()) {
        try {
            a.Load(j->get<std::string>());
        } catch (const std::exception& e) {
            Fail(n, e.what());
        }
    } else if (j->is_object() && j->contains("$shared") && shared_) {
        const size_t i = (*j)["$shared"].get<size_t>();
        a.Adopt(shared_->at(i));
    } else if (j->is_object()) {
        JsonReader inner(*j, file_, PathOf(n), refs_, shared_);
        if (!a.VisitInline(inner)) Fail(n, "this asset cannot be written inline; give its name");
        inner.Finish();
    } else {
        Fail(n, "expected an asset name or an inline definition");
    }
}

// ---- JsonWriter ---------------------------------------------------------------------------

void JsonWriter::Visit(std::string_view n, float& v) { Put(n, JsonNumber(v)); }
void JsonWriter::Visit(std::string_view n, double& v) { Put(n, JsonNumber(v)); }
void JsonWriter::Visit(std::string_view n, Vector2& v) { Put(n, JsonNumbers(&v.x, 2)); }
void JsonWriter::Visit(std::string_view n, Vector3& v) { Put(n, JsonNumbers(&v.x, 3)); }
void JsonWriter::Visit(std::string_view n, Vector4& v) { Put(n, JsonNumbers(&v.x, 4)); }
void JsonWriter::Visit(std::string_view n, Quaternion& v) { Put(n, JsonNumbers(v)); }
void JsonWriter::Visit(std::string_view n, Color& v) { Put(n, JsonNumbers(&v.r, 4)); }

Json JsonNumbers(const float* values, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(JsonNumber(values[i]));
    return out;
}

Json JsonNumbers(const Quaternion& q) {
    const float xyzw[] = {q.x, q.y, q.z, q.w};
    return JsonNumbers(xyzw, 4);
}

// In an array the name is dropped and the value appended, which lets VisitList use the same writer
// class for elements as for named fields.
void JsonWriter::Put(std::string_view n, Json v) {
    if (out_.is_array())
        out_.push_back(std::move(v));
    else
        out_[std::string(n)] = std::move(v);
}

// The callback is called only for references with a target, so it need not handle null.
void JsonWriter::VisitRef(std::string_view n, RefAccess& r) { Put(n, r.TargetObject() ? refs_(r) : Json(nullptr)); }

void JsonWriter::VisitList(std::string_view n, ListAccess& l) {
    Json arr = Json::array();
    // The element writer keeps a reference to `arr`, so the array may be moved away only after the
    // last element is visited.
    JsonWriter elem(arr, refs_, shared_);
    for (size_t i = 0; i < l.Size(); ++i) l.VisitElement(elem, i, "");
    Put(n, std::move(arr));
}

void JsonWriter::VisitRecord(std::string_view n, const std::function<void(FieldVisitor&)>& fields) {
    Json obj = Json::object();
    JsonWriter inner(obj, refs_, shared_);
    fields(inner);
    Put(n, std::move(obj));
}

// With a shared list the pointer itself is handed over, so the copy uses the same asset even if it
// has no name. Otherwise a name is preferred to an inline definition, and an asset with neither is
// written as null.
void JsonWriter::VisitAsset(std::string_view n, AssetAccess& a) {
    if (shared_) {
        shared_->push_back(a.Shared());
        // Entries are numbered in the order of writing, from 0. An asset used by two fields gets
        // two entries that hold the same pointer.
        Put(n, Json{{"$shared", shared_->size() - 1}});
        return;
    }
    const std::string key = a.Key();
    if (!key.empty()) return Put(n, key);
    Json obj = Json::object();
    JsonWriter inner(obj, refs_, shared_);
    if (a.Shared() && a.VisitInline(inner))
        Put(n, std::move(obj));
    else
        Put(n, nullptr);
}
