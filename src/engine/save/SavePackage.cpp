#include "engine/save/SavePackage.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/save/SaveCipher.h"
#include "engine/save/SaveFolder.h"

namespace {
constexpr std::string_view kExtension = ".json";

// Everything the package knows in one session of one data folder.
struct Session {
    std::string dir;
    SaveFolder folder{""};
    std::optional<SaveSettings> settings;
    std::map<std::string, SaveDocument> readCache;  // decrypted roots of the current generation
    // An open save: roots written so far (nullopt: removed), and whether it began from nothing.
    bool saving = false;
    bool fromEmpty = false;
    std::map<std::string, std::optional<SaveDocument>> staged;
};

std::function<bool(std::string_view)>& Hook() {
    static std::function<bool(std::string_view)> hook;
    return hook;
}

Session& RawSession() {
    static Session s;
    return s;
}

std::string FileOf(const std::string& root) { return root + std::string(kExtension); }

std::optional<std::string> RootOfFile(const std::string& fileName) {
    if (!fileName.ends_with(kExtension)) return std::nullopt;
    return fileName.substr(0, fileName.size() - kExtension.size());
}

// The plain document of a sealed root file; nullopt with `error` set when it does not open.
std::optional<SaveDocument> OpenRoot(const std::string& path, const std::string& root, std::string& error) {
    const auto sealed = AtomicFile::Read(path);
    if (!sealed) {
        error = "it cannot be read from " + path;
        return std::nullopt;
    }
    const auto plain = SaveCipher::Open(*sealed, root, SavePackage::settings().password, error);
    return plain ? SaveDocument::FromText(*plain, error, root) : std::nullopt;
}

// Whether a generation's root opens, when the pointer is damaged and the folders are searched.
bool RootOpens(const std::string& path, const std::string& fileName) {
    const auto root = RootOfFile(fileName);
    std::string error;
    return root && OpenRoot(path, *root, error).has_value();
}

// A new data folder (a test's, --data-dir) starts a new session.
Session& S() {
    Session& s = RawSession();
    const std::string dir = SavePackage::folder();
    if (s.dir != dir) {
        s = Session{};
        s.dir = dir;
        s.folder = SaveFolder(dir, RootOpens);
    }
    return s;
}

// Root names become file names: nothing that could leave the folder or hide a file.
bool ValidRoot(const std::string& root) {
    const bool ok = !root.empty() && root.front() != '.' && root.find_first_of("/\\") == std::string::npos &&
                    std::none_of(root.begin(), root.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (!ok) Log::Error("\"{}\" cannot name a save root", root);
    return ok;
}

bool InCurrentSave(const std::string& root) {
    Session& s = S();
    if (s.saving) {
        if (auto it = s.staged.find(root); it != s.staged.end()) return it->second.has_value();
        if (s.fromEmpty) return false;
    }
    return s.folder.Exists(FileOf(root));
}

// The root as the current generation holds it; a damaged file reads as an empty document.
const SaveDocument& ReadCommitted(const std::string& root) {
    Session& s = S();
    if (auto it = s.readCache.find(root); it != s.readCache.end()) return it->second;
    const std::string path = s.folder.PathOf(FileOf(root));
    std::string error;
    auto doc = OpenRoot(path, root, error);
    if (!doc) {
        Log::Error("The save root \"{}\" is damaged ({}); it reads as empty", root, error);
        doc.emplace(root);
    }
    return s.readCache.emplace(root, std::move(*doc)).first->second;
}

bool CommitChanges(const std::map<std::string, std::optional<SaveDocument>>& roots, bool fromEmpty) {
    Session& s = S();
    std::vector<SaveFolder::Change> changes;
    std::string error;
    try {
        for (const auto& [root, doc] : roots) {
            SaveFolder::Change c{FileOf(root), std::nullopt};
            if (doc) c.bytes = SaveCipher::Seal(doc->ToText(), root, SavePackage::settings().password);
            changes.push_back(std::move(c));
        }
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    const bool ok = error.empty() && s.folder.Commit(changes, fromEmpty, Hook(), error);
    if (!ok) {
        Log::Error("The game could not be saved ({}); the previous save is kept", error);
        return false;
    }
    // The new current save is the old one with these roots changed, so what was read of the old
    // one stays true: the next save edits its roots without decrypting them again.
    if (fromEmpty) s.readCache.clear();
    for (const auto& [root, doc] : roots) {
        if (doc)
            s.readCache.insert_or_assign(root, *doc);
        else
            s.readCache.erase(root);
    }
    return true;
}

// Inside an open save a change is gathered; outside it is a save of its own.
bool Change(const std::string& root, std::optional<SaveDocument> doc) {
    Session& s = S();
    if (s.saving) {
        s.staged.insert_or_assign(root, std::move(doc));
        return true;
    }
    return CommitChanges({{root, std::move(doc)}}, false);
}
}  // namespace

void SavePackage::Configure(const SaveSettings& settings) {
    Session& s = S();
    s.settings = settings;
    s.readCache.clear();  // what was read under another password may read differently now
}

const SaveSettings& SavePackage::settings() {
    Session& s = S();
    if (!s.settings) s.settings = SaveSettings::Device();
    return *s.settings;
}

bool SavePackage::FileExists(const std::string& fileName) {
    const auto root = RootOfFile(fileName);
    return root && ValidRoot(*root) && InCurrentSave(*root);
}

bool SavePackage::KeyExists(std::string_view key, const std::string& root) {
    if (!InCurrentSave(root)) return false;
    auto doc = ReadRoot(root);
    return doc && doc->HasKey(key);
}

std::optional<SaveDocument> SavePackage::ReadRoot(const std::string& root) {
    if (!ValidRoot(root)) return std::nullopt;
    if (!InCurrentSave(root)) {
        Log::Error("The save root \"{}\" does not exist", root);
        return std::nullopt;
    }
    Session& s = S();
    if (s.saving)
        if (auto it = s.staged.find(root); it != s.staged.end()) return *it->second;
    return ReadCommitted(root);
}

std::vector<std::string> SavePackage::Roots() {
    std::vector<std::string> roots;
    for (const std::string& file : S().folder.Files())
        if (auto root = RootOfFile(file)) roots.push_back(*root);
    return roots;
}

std::vector<std::string> SavePackage::DamagedRoots() {
    Session& s = S();
    std::vector<std::string> damaged;
    for (const std::string& root : Roots()) {
        std::string error;
        // What opens is what the loader reads next: kept, so a checked save is decrypted once.
        if (auto doc = OpenRoot(s.folder.PathOf(FileOf(root)), root, error)) {
            s.readCache.insert_or_assign(root, std::move(*doc));
        } else {
            s.readCache.erase(root);
            damaged.push_back(root);
        }
    }
    for (const std::string& file : s.folder.MissingFiles())
        if (auto root = RootOfFile(file)) damaged.push_back(*root);
    return damaged;
}

SaveDocument SavePackage::Edit(const std::string& root) {
    if (!InCurrentSave(root)) return SaveDocument(root);
    auto doc = ReadRoot(root);
    return doc ? std::move(*doc) : SaveDocument(root);
}

bool SavePackage::Store(const std::string& root, const SaveDocument& doc) {
    return ValidRoot(root) && Change(root, doc);
}

bool SavePackage::DeleteKey(std::string_view key, const std::string& root) {
    if (!ValidRoot(root)) return false;
    if (!InCurrentSave(root)) return true;
    SaveDocument doc = Edit(root);
    doc.DeleteKey(key);
    return Store(root, doc);
}

bool SavePackage::DeleteFile(const std::string& fileName) {
    const auto root = RootOfFile(fileName);
    if (!root || !ValidRoot(*root)) return false;
    if (!InCurrentSave(*root)) return true;
    return Change(*root, std::nullopt);
}

bool SavePackage::DeleteAll() {
    Session& s = S();
    if (!s.saving) return CommitChanges({}, true);
    s.staged.clear();
    s.fromEmpty = true;
    return true;
}

void SavePackage::BeginSave() {
    Session& s = S();
    if (s.saving) Log::Warning("A save was begun while another was open; the writes so far join the new one");
    s.saving = true;
}

bool SavePackage::CommitSave() {
    Session& s = S();
    if (!s.saving) {
        Log::Error("CommitSave without BeginSave");
        return false;
    }
    const auto staged = std::move(s.staged);
    const bool fromEmpty = s.fromEmpty;
    AbandonSave();
    return CommitChanges(staged, fromEmpty);
}

void SavePackage::AbandonSave() {
    Session& s = S();
    s.saving = false;
    s.fromEmpty = false;
    s.staged.clear();
}

bool SavePackage::saving() { return S().saving; }

bool SavePackage::RestoreBackup() {
    Session& s = S();
    std::string error;
    const bool ok = s.folder.RestoreBackup(error);
    s.readCache.clear();
    if (!ok) Log::Error("The backup save cannot be restored: {}", error);
    return ok;
}

bool SavePackage::HasBackup() { return S().folder.HasBackup(); }

std::string SavePackage::folder() { return Paths::InData("QuickSave"); }

void SavePackage::SetFailureHook(std::function<bool(std::string_view)> hook) { Hook() = std::move(hook); }

void SavePackage::Reopen() {
    Session& s = RawSession();
    const std::optional<SaveSettings> settings = s.settings;
    s = Session{};
    s.settings = settings;
}

void SavePackage::Reset() {
    RawSession() = Session{};
    SaveCipher::Forget();
}
