#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <variant>

#include "engine/core/Log.h"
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

Value ReadValue(const Json& j, size_t section) {
    if (section == 0 && j.is_number_integer()) return j.get<int>();
    if (section == 1 && j.is_number()) return j.get<float>();
    if (section == 2 && j.is_string()) return j.get<std::string>();
    throw std::runtime_error(fmt::format("a value that is not of type {}", kSections[section]));
}

std::map<std::string, Value, std::less<>> Parse(const std::string& text) {
    const Json doc = Json::parse(text);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    std::map<std::string, Value, std::less<>> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        size_t section = std::size(kSections);
        for (size_t i = 0; i < std::size(kSections); ++i)
            if (it.key() == kSections[i]) section = i;
        if (section == std::size(kSections)) throw std::runtime_error("an unknown section \"" + it.key() + "\"");
        if (!it->is_object()) throw std::runtime_error("section \"" + it.key() + "\" is not an object");
        for (auto kv = it->begin(); kv != it->end(); ++kv) values[kv.key()] = ReadValue(*kv, section);
    }
    return values;
}

void LoadFrom(Store& s, const std::string& file) {
    s.file = file;
    s.values.clear();
    const auto text = AtomicFile::Read(file);
    if (!text) return;  // a first run: nothing stored yet
    try {
        s.values = Parse(*text);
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

// The shortest text that reads back as the same float, so 1.6 is stored as 1.6, not 1.600000023841858.
double Shortest(float f) { return std::stod(fmt::format("{}", f)); }

std::string ToText(const std::map<std::string, Value, std::less<>>& values) {
    Json doc = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (const auto& [key, v] : values) {
        Json& section = doc[kSections[v.index()]];
        std::visit(
            [&](const auto& x) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>)
                    section[key] = Shortest(x);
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
