#include "engine/save/SaveDocument.h"

struct SaveDocument::Impl {};

SaveDocument::SaveDocument() : impl_(std::make_unique<Impl>()) {}
SaveDocument::~SaveDocument() = default;
SaveDocument::SaveDocument(const SaveDocument& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
SaveDocument& SaveDocument::operator=(const SaveDocument& o) {
    *impl_ = *o.impl_;
    return *this;
}
SaveDocument::SaveDocument(SaveDocument&&) noexcept = default;
SaveDocument& SaveDocument::operator=(SaveDocument&&) noexcept = default;
bool SaveDocument::HasKey(std::string_view) const { return false; }
std::vector<std::string> SaveDocument::Keys() const { return {}; }
bool SaveDocument::empty() const { return true; }
void SaveDocument::DeleteKey(std::string_view) {}
std::string SaveDocument::ToText() const { return "{}"; }
std::optional<SaveDocument> SaveDocument::FromText(const std::string&, std::string&) { return SaveDocument(); }
void SaveDocument::Put(std::string_view, const std::string&, const Access&) {}
bool SaveDocument::Fetch(std::string_view, const std::string&, const Access&) const { return false; }
