#include "engine/save/SavePackage.h"

#include "engine/platform/Paths.h"

namespace {
SaveSettings gSettings;
}

void SavePackage::Configure(const SaveSettings& s) { gSettings = s; }
const SaveSettings& SavePackage::settings() { return gSettings; }
bool SavePackage::FileExists(const std::string&) { return false; }
bool SavePackage::KeyExists(std::string_view, const std::string&) { return false; }
std::optional<SaveDocument> SavePackage::ReadRoot(const std::string&) { return std::nullopt; }
SaveDocument SavePackage::Edit(const std::string&) { return {}; }
bool SavePackage::Store(const std::string&, const SaveDocument&) { return true; }
bool SavePackage::DeleteKey(std::string_view, const std::string&) { return true; }
bool SavePackage::DeleteFile(const std::string&) { return true; }
bool SavePackage::DeleteAll() { return true; }
void SavePackage::BeginSave() {}
bool SavePackage::CommitSave() { return true; }
void SavePackage::AbandonSave() {}
bool SavePackage::saving() { return false; }
bool SavePackage::RestoreBackup() { return false; }
bool SavePackage::HasBackup() { return false; }
std::string SavePackage::folder() { return Paths::InData("QuickSave"); }
void SavePackage::SetFailureHook(std::function<bool(std::string_view)>) {}
void SavePackage::Reset() {}
