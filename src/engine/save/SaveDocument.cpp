/*
 * Keeps a save root in memory as a list of entries, each a key, a type tag and a JSON value. The
 * header's Set and Get templates wrap the field code in a callback; Put runs it against a
 * JsonWriter and Fetch against a JsonReader, so this code never sees the C++ type, only its tag.
 * Failures inside either callback are logged and do not reach the caller as exceptions. ToText and
 * FromText turn the whole list into JSON text and back.
 */
#include "engine/save/SaveDocument.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"

// Text form: {"format": 1, "values": [{"key": "posX", "type": "float", "value": 1.5}, ...]}, a
// list so that the order of writing survives.

namespace {
// FromText accepts exactly this number, so raising it makes every text written before unreadable
// unless FromText also learns the old form.
constexpr int kFormat = 1;

struct Entry {
    std::string key, type;
    Json value;
};

Json NoReferenceOut(RefAccess&) { throw std::runtime_error("references to scene objects cannot be saved"); }
void NoReferenceIn(const Json&, RefAccess&) {
    throw std::runtime_error("references to scene objects cannot be loaded");
}
}  // namespace

struct SaveDocument::Impl {
    std::string root;
    std::vector<Entry> entries;

    // Linear search in writing order. The pointer goes into the vector, so it is valid only until
    // entries are added or removed.
    Entry* Find(std::string_view key) {
        auto it = std::find_if(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; });
        return it == entries.end() ? nullptr : &*it;
    }
};

SaveDocument::SaveDocument(std::string root) : impl_(std::make_unique<Impl>()) { impl_->root = std::move(root); }
SaveDocument::~SaveDocument() = default;
SaveDocument::SaveDocument(const SaveDocument& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
SaveDocument& SaveDocument::operator=(const SaveDocument& o) {
    if (this != &o) *impl_ = *o.impl_;
    return *this;
}
// The move leaves the source without an Impl; after it, the source may only be destroyed or
// move-assigned.
SaveDocument::SaveDocument(SaveDocument&&) noexcept = default;
SaveDocument& SaveDocument::operator=(SaveDocument&&) noexcept = default;

bool SaveDocument::HasKey(std::string_view key) const { return impl_->Find(key) != nullptr; }

std::vector<std::string> SaveDocument::Keys() const {
    std::vector<std::string> keys;
    for (const auto& e : impl_->entries) keys.push_back(e.key);
    return keys;
}

bool SaveDocument::empty() const { return impl_->entries.empty(); }
const std::string& SaveDocument::root() const { return impl_->root; }

void SaveDocument::DeleteKey(std::string_view key) {
    auto& entries = impl_->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; }),
                  entries.end());
}

void SaveDocument::Put(std::string_view key, const std::string& type, const Access& write) {
    // The value is built aside in its own object, so a write that throws halfway leaves the stored
    // entry as it was.
    Json holder = Json::object();
    try {
        JsonWriter w(holder, NoReferenceOut);
        write(w);
    } catch (const std::exception& e) {
        Log::Error("Save key \"{}\" of \"{}\" was not written: {}", key, impl_->root, e.what());
        return;
    }
    // An existing key keeps its place but takes the new type too: after writing a, b and a again,
    // the order is still a, b.
    if (Entry* e = impl_->Find(key)) {
        e->type = type;
        e->value = std::move(holder["value"]);
    } else {
        impl_->entries.push_back({std::string(key), type, std::move(holder["value"])});
    }
}

bool SaveDocument::Fetch(std::string_view key, const std::string& type, const Access& read) const {
    const Entry* e = impl_->Find(key);
    if (!e) return false;
    // Tags must match exactly, with no number conversion: a key set as int 5 and read as float is
    // refused, and Get returns its fallback.
    if (e->type != type) {
        Log::Error("Save key \"{}\" of \"{}\" holds a {}, not a {}", key, impl_->root, e->type, type);
        return false;
    }
    try {
        // Put stored only the inner value, so it is wrapped again under "value", the name Get's
        // callback looks up.
        const Json holder = {{"value", e->value}};
        JsonReader r(holder, impl_->root, "", NoReferenceIn);
        read(r);
    } catch (const std::exception& ex) {
        Log::Error("Save key \"{}\" of \"{}\" cannot be read: {}", key, impl_->root, ex.what());
        return false;
    }
    return true;
}

std::string SaveDocument::ToText() const {
    Json values = Json::array();
    for (const auto& e : impl_->entries) values.push_back({{"key", e.key}, {"type", e.type}, {"value", e.value}});
    return Json{{"format", kFormat}, {"values", std::move(values)}}.dump();
}

std::optional<SaveDocument> SaveDocument::FromText(const std::string& text, std::string& error, std::string root) {
    Json doc;
    try {
        doc = ParseJson(text, root);
    } catch (const DataError& e) {
        error = std::string("not a save document: ") + e.what();
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat || !doc.contains("values") ||
        !doc["values"].is_array()) {
        error = "not a save document";
        return std::nullopt;
    }
    // The root is moved only here because ParseJson above still needs it.
    SaveDocument out(std::move(root));
    for (const auto& v : doc["values"]) {
        if (!v.is_object() || !v.contains("key") || !v["key"].is_string() || !v.contains("type") ||
            !v["type"].is_string() || !v.contains("value")) {
            // One bad entry rejects the whole document; the entries already gathered are dropped
            // with it.
            error = "a damaged entry";
            return std::nullopt;
        }
        out.impl_->entries.push_back({v["key"].get<std::string>(), v["type"].get<std::string>(), v["value"]});
    }
    return out;
}
