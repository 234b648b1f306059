#include "engine/save/SaveFolder.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kGenerationPrefix = "gen-";
constexpr const char* kPointerFile = "current";

bool IsGeneration(const std::string& name) {
    return name.starts_with(kGenerationPrefix) && name.size() > kGenerationPrefix.size() &&
           name.find_first_not_of("0123456789", kGenerationPrefix.size()) == std::string::npos;
}

long GenerationNumber(const std::string& name) { return std::stol(name.substr(kGenerationPrefix.size())); }

bool Step(const SaveFolder::StepHook& hook, const std::string& step, std::string& error) {
    if (hook && hook(step)) {
        error = "the step \"" + step + "\" failed";
        return false;
    }
    return true;
}

// Unchanged roots are shared with the previous generation; a copy serves where links cannot.
bool LinkOrCopy(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (!ec) return true;
    auto bytes = AtomicFile::Read(from.string());
    if (bytes && AtomicFile::WriteUnsynced(to.string(), *bytes, &error)) return true;
    if (!bytes) error = "cannot read " + from.string();
    return false;
}
}  // namespace

const SaveFolder::Pointer& SaveFolder::ReadPointer() const {
    if (!pointer_) pointer_ = ReadPointerFile();
    return *pointer_;
}

SaveFolder::Pointer SaveFolder::ReadPointerFile() const {
    Pointer p;
    const auto text = AtomicFile::Read((fs::path(dir_) / kPointerFile).string());
    if (!text) return p;
    std::istringstream in(*text);
    std::string field, value;
    while (in >> field >> value) {
        if (!IsGeneration(value)) continue;
        if (field == "current")
            p.current = value;
        else if (field == "backup")
            p.backup = value;
    }
    p.damaged = p.current.empty();
    if (p.damaged) Log::Error("The save pointer {}/{} is damaged; there is no current save", dir_, kPointerFile);
    return p;
}

bool SaveFolder::WritePointer(const Pointer& p, std::string& error) const {
    std::string text = "current " + p.current + "\n";
    if (!p.backup.empty()) text += "backup " + p.backup + "\n";
    const bool written = AtomicFile::Write((fs::path(dir_) / kPointerFile).string(), text, &error);
    // A failure after the rename (syncing the folder) still switched: believe the disk.
    pointer_ = written ? p : ReadPointerFile();
    return pointer_->current == p.current;
}

std::string SaveFolder::PathOf(const std::string& fileName) const {
    const Pointer& p = ReadPointer();
    return p.current.empty() ? std::string() : (fs::path(dir_) / p.current / fileName).string();
}

bool SaveFolder::Exists(const std::string& fileName) const {
    const std::string path = PathOf(fileName);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::vector<std::string> SaveFolder::Files() const {
    std::vector<std::string> names;
    const Pointer& p = ReadPointer();
    std::error_code ec;
    if (p.current.empty()) return names;
    for (const auto& entry : fs::directory_iterator(fs::path(dir_) / p.current, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string SaveFolder::NextGeneration() const {
    long highest = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsGeneration(name)) highest = std::max(highest, GenerationNumber(name));
    }
    return fmt::format("{}{:06}", kGenerationPrefix, highest + 1);
}

// Leftovers of commits that never switched (a crash, a full disk) and generations older than the
// backup. Nothing goes while the pointer is damaged: the generations are all that is left then.
void SaveFolder::RemoveGenerationsExcept(const Pointer& keep) const {
    if (keep.damaged) return;
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsGeneration(name) && name != keep.current && name != keep.backup) stale.push_back(entry.path());
    }
    for (const auto& path : stale) fs::remove_all(path, ec);
}

bool SaveFolder::Commit(const std::vector<Change>& changes, bool fromEmpty, const StepHook& hook, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const Pointer old = ReadPointer();
    RemoveGenerationsExcept(old);
    const std::string name = NextGeneration();
    const fs::path gen = fs::path(dir_) / name;
    if (!fs::create_directory(gen, ec)) {
        error = "cannot create " + gen.string() + ": " + ec.message();
        return false;
    }
    auto fail = [&] {
        fs::remove_all(gen, ec);
        return false;
    };

    std::set<std::string> changed;
    for (const auto& c : changes) changed.insert(c.fileName);
    const fs::path previous = fs::path(dir_) / old.current;
    if (!fromEmpty)
        for (const auto& file : Files())
            if (!changed.contains(file) &&
                !(Step(hook, "link " + file, error) && LinkOrCopy(previous / file, gen / file, error)))
                return fail();
    for (const auto& c : changes)
        if (c.bytes && !(Step(hook, "write " + c.fileName, error) &&
                         AtomicFile::WriteUnsynced((gen / c.fileName).string(), *c.bytes, &error)))
            return fail();
    // One sync of the disk for the whole generation: a sync per file costs seconds on phones.
    if (!(Step(hook, "sync " + name, error) && AtomicFile::SyncFileSystem(gen.string(), &error) &&
          AtomicFile::SyncFolder(gen.string(), &error)))
        return fail();

    // The one moment the save changes: before the rename the old generation is current, after it the new one.
    if (!(Step(hook, "switch", error) && WritePointer({name, old.current, false}, error))) return fail();
    if (Step(hook, "drop old backup", error)) RemoveGenerationsExcept({name, old.current, false});
    return true;
}

bool SaveFolder::HasBackup() const {
    const Pointer& p = ReadPointer();
    std::error_code ec;
    return !p.backup.empty() && fs::is_directory(fs::path(dir_) / p.backup, ec);
}

bool SaveFolder::RestoreBackup(std::string& error) {
    if (!HasBackup()) {
        error = "there is no backup";
        return false;
    }
    const Pointer p = ReadPointer();
    return WritePointer({p.backup, p.current, false}, error);
}
