#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

// The file keeps one section per type, so that a value reads back with the type it was set with:
//   { "int": {"Tutorial": 0}, "float": {"Sensitivity": 1.6}, "string": {"name": "text"} }

namespace {
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
constexpr const char* kSections[] = {"int", "float", "string"};

struct Store {
    std::string file;  // the file the values came from; another data folder means another store
    std::map<std::string, Value, std::less<>> values;
};

Store& RawStore() {
    static Store s;
    return s;
}

// JSON has no infinities or NaN: such floats are stored as the texts "Infinity", "-Infinity" and
// "NaN", so that a value that was set always reads back.
std::optional<float> NonFinite(const Json& j) {
    if (j == "Infinity") return std::numeric_limits<float>::infinity();
    if (j == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (j == "NaN") return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

// One stored value; the reason it cannot be used otherwise.
std::variant<Value, std::string> ReadValue(const Json& j, size_t section) {
    switch (section) {
        case 0:
            if (!j.is_number_integer()) return std::string("not a whole number");
            if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                       : j.get<int64_t>() < std::numeric_limits<int>::min() ||
                                             j.get<int64_t>() > std::numeric_limits<int>::max())
                return fmt::format("{} is out of the range of a whole number", j.dump());
            return Value(j.get<int>());
        case 1:
            if (auto f = NonFinite(j)) return Value(*f);
            if (!j.is_number()) return std::string("not a number");
            if (std::isinf(j.get<float>())) return fmt::format("{} is out of the range of a float", j.dump());
            return Value(j.get<float>());
        default:
            if (!j.is_string()) return std::string("not a text");
            return Value(j.get<std::string>());
    }
}

// Key by key: a value that cannot be used costs only its key (logged); only a file that is not
// a JSON object of sections throws.
std::map<std::string, Value, std::less<>> Parse(const std::string& text, const std::string& file) {
    const Json doc = ParseJson(text, file);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    std::map<std::string, Value, std::less<>> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto known = std::find(std::begin(kSections), std::end(kSections), it.key());
        if (known == std::end(kSections) || !it->is_object()) {
            Log::Error("The preference file {}: /{} is not a section of int, float or string values; it is left out",
                       file, it.key());
            continue;
        }
        const size_t section = static_cast<size_t>(known - std::begin(kSections));
        for (auto kv = it->begin(); kv != it->end(); ++kv) {
            auto v = ReadValue(*kv, section);
            if (auto* value = std::get_if<Value>(&v))
                values[kv.key()] = std::move(*value);
            else
                Log::Error("The preference file {}: /{}/{}: {}; the key is left out", file, it.key(), kv.key(),
                           std::get<std::string>(v));
        }
    }
    return values;
}

void LoadFrom(Store& s, const std::string& file) {
    s.file = file;
    s.values.clear();
    const auto text = AtomicFile::Read(file);
    if (!text) return;  // a first run: nothing stored yet
    try {
        s.values = Parse(*text, file);
    } catch (const std::exception& e) {
        // Keep the damaged file for the player instead of overwriting it at the next Save.
        const std::string aside = AtomicFile::SetAside(file, ".damaged");
        Log::Error("The preference file {} is damaged ({}); {}, and the defaults apply", file, e.what(),
                   aside.empty() ? std::string("it could not be set aside") : "it was set aside as " + aside);
    }
}

Store& S() {
    Store& s = RawStore();
    const std::string file = Preferences::filePath();
    if (s.file != file) LoadFrom(s, file);
    return s;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    auto& values = S().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

void Set(std::string_view key, Value v) { S().values.insert_or_assign(std::string(key), std::move(v)); }

std::string ToText(const std::map<std::string, Value, std::less<>>& values) {
    Json doc = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (const auto& entry : values) {
        const std::string& key = entry.first;  // a plain name: lambdas cannot capture bindings on every compiler
        const Value& v = entry.second;
        Json& section = doc[kSections[v.index()]];
        std::visit(
            [&](const auto& x) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>)
                    section[key] = ShortestJson(x);
                else
                    section[key] = x;
            },
            v);
    }
    return doc.dump(2) + "\n";
}
}  // namespace

int Preferences::GetInt(std::string_view key, int d) { return Get<int>(key, d); }
float Preferences::GetFloat(std::string_view key, float d) { return Get<float>(key, d); }
std::string Preferences::GetString(std::string_view key, const std::string& d) { return Get<std::string>(key, d); }
void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, const std::string& value) { Set(key, value); }
bool Preferences::HasKey(std::string_view key) { return S().values.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    auto& values = S().values;
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

void Preferences::DeleteAll() { S().values.clear(); }

bool Preferences::Save() {
    Store& s = S();
    std::string error;
    if (AtomicFile::Write(s.file, ToText(s.values), &error)) return true;
    Log::Error("The preferences could not be saved: {}", error);
    return false;
}

void Preferences::Reload() { LoadFrom(RawStore(), filePath()); }

std::string Preferences::filePath() { return Paths::InData("prefs.json"); }
