#include "engine/save/SaveFolder.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kGenerationPrefix = "gen-";
constexpr const char* kPointerFile = "current";
// Written last into a generation: the names of its roots, so a commit cut short is told apart
// from a complete save that happens to hold fewer roots.
constexpr const char* kManifest = ".complete";
// A generation on its way out: no save, deleted in the background.
constexpr std::string_view kDroppedPrefix = ".dropped-";
// Far beyond any real count of saves, and far from overflowing when one is added.
constexpr long long kMaxGeneration = 999'999'999'999'999LL;

// The number of a generation folder name; nullopt for any other name, also for numbers beyond
// kMaxGeneration (a hand-edited pointer must not make the next number overflow).
std::optional<long long> GenerationNumber(std::string_view name) {
    if (!name.starts_with(kGenerationPrefix)) return std::nullopt;
    name.remove_prefix(kGenerationPrefix.size());
    long long n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (name.empty() || ec != std::errc() || end != name.data() + name.size() || n < 0 || n > kMaxGeneration)
        return std::nullopt;
    return n;
}

bool IsRootFileName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos;
}

bool Step(const SaveFolder::StepHook& hook, const std::string& step, std::string& error) {
    if (hook && hook(step)) {
        error = "the step \"" + step + "\" failed";
        return false;
    }
    return true;
}

// Unchanged roots are copied, not linked: a file shared by two generations would let damage to
// the current save reach the backup as well.
bool CopyRoot(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) return true;
    error = "cannot copy " + from.string() + ": " + ec.message();
    return false;
}

std::vector<std::string> RootFilesIn(const fs::path& gen) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(gen, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsRootFileName(name) && entry.is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

const SaveFolder::Pointer& SaveFolder::ReadPointer() const {
    if (!pointer_) pointer_ = ReadPointerFile();
    return *pointer_;
}

std::vector<std::string> SaveFolder::Generations() const {
    std::vector<std::pair<long long, std::string>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (auto n = GenerationNumber(name); n && entry.is_directory(ec)) found.emplace_back(*n, name);
    }
    std::sort(found.rbegin(), found.rend());
    std::vector<std::string> names;
    for (auto& [n, name] : found) names.push_back(std::move(name));
    return names;
}

SaveFolder::Pointer SaveFolder::ReadPointerFile() const {
    const auto text = AtomicFile::Read((fs::path(dir_) / kPointerFile).string());
    if (!text) return Generations().empty() ? Pointer{} : Recover("is missing");
    Pointer p;
    std::istringstream in(*text);
    std::string field, value;
    while (in >> field >> value) {
        if (!GenerationNumber(value)) continue;
        if (field == "current")
            p.current = value;
        else if (field == "backup")
            p.backup = value;
    }
    std::error_code ec;
    if (p.current.empty()) return Recover("is damaged");
    if (!fs::is_directory(fs::path(dir_) / p.current, ec)) return Recover("names a save that is gone");
    return p;
}

std::optional<std::vector<std::string>> SaveFolder::Listed(const std::string& generation) const {
    const auto manifest = AtomicFile::Read((fs::path(dir_) / generation / kManifest).string());
    if (!manifest) return std::nullopt;
    std::vector<std::string> roots;
    std::istringstream in(*manifest);
    for (std::string name; std::getline(in, name);) {
        if (!IsRootFileName(name)) return std::nullopt;
        roots.push_back(name);
    }
    return roots;
}

bool SaveFolder::Complete(const std::string& generation) const {
    const fs::path gen = fs::path(dir_) / generation;
    // Without its list a generation may be a commit cut short: its roots opening proves nothing.
    const auto roots = Listed(generation);
    if (!roots) return false;
    std::error_code ec;
    return std::all_of(roots->begin(), roots->end(), [&](const std::string& name) {
        const fs::path path = gen / name;
        return fs::is_regular_file(path, ec) && (!check_ || check_(path.string(), name));
    });
}

SaveFolder::Pointer SaveFolder::Recover(const std::string& why) const {
    Pointer p;
    p.trusted = false;
    for (const std::string& gen : Generations()) {
        if (!Complete(gen)) continue;
        (p.current.empty() ? p.current : p.backup) = gen;
        if (!p.backup.empty()) break;
    }
    if (p.current.empty())
        Log::Error("The save pointer {}/{} {} and no complete save is left; nothing is deleted", dir_, kPointerFile,
                   why);
    else
        Log::Error("The save pointer {}/{} {}; the newest complete save ({}) is used, and nothing is deleted", dir_,
                   kPointerFile, why, p.current);
    return p;
}

bool SaveFolder::WritePointer(const Pointer& p, std::string& error) const {
    std::string text = "current " + p.current + "\n";
    if (!p.backup.empty()) text += "backup " + p.backup + "\n";
    const bool written = AtomicFile::Write((fs::path(dir_) / kPointerFile).string(), text, &error);
    // A failure after the rename (syncing the folder) still switched: believe the disk.
    pointer_ = written ? Pointer{p.current, p.backup, true} : ReadPointerFile();
    return pointer_->current == p.current;
}

std::string SaveFolder::PathOf(const std::string& fileName) const {
    const Pointer& p = ReadPointer();
    return p.current.empty() ? std::string() : (fs::path(dir_) / p.current / fileName).string();
}

bool SaveFolder::Exists(const std::string& fileName) const {
    const std::string path = PathOf(fileName);
    std::error_code ec;
    return !path.empty() && IsRootFileName(fileName) && fs::is_regular_file(path, ec);
}

std::vector<std::string> SaveFolder::Files() const {
    const Pointer& p = ReadPointer();
    return p.current.empty() ? std::vector<std::string>{} : RootFilesIn(fs::path(dir_) / p.current);
}

std::vector<std::string> SaveFolder::MissingFiles() const {
    const Pointer& p = ReadPointer();
    std::vector<std::string> missing;
    if (p.current.empty()) return missing;
    const auto listed = Listed(p.current);
    if (!listed) return missing;
    std::error_code ec;
    for (const std::string& name : *listed)
        if (!fs::is_regular_file(fs::path(dir_) / p.current / name, ec)) missing.push_back(name);
    return missing;
}

// Leftovers of commits that never switched (a crash, a full disk) and generations older than the
// backup. Only a pointer read or written whole says which generations those are.
// A dropped generation is renamed out of the way at once (one rename, after which it is no save
// any more) and its files are deleted behind the game's back: deleting hundreds of files takes
// longer than writing them on many disks, and nothing waits for it. Folders left by a run that
// ended before its deleter finished go with the next drop.
void SaveFolder::RemoveGenerationsExcept(const Pointer& keep) const {
    if (!keep.trusted) return;
    std::error_code ec;
    for (const std::string& name : Generations())
        if (name != keep.current && name != keep.backup) {
            fs::rename(fs::path(dir_) / name, fs::path(dir_) / (std::string(kDroppedPrefix) + name), ec);
            if (ec) fs::remove_all(fs::path(dir_) / name, ec);
        }
    std::vector<fs::path> dropped;
    for (const auto& entry : fs::directory_iterator(dir_, ec))
        if (entry.path().filename().string().starts_with(kDroppedPrefix)) dropped.push_back(entry.path());
    if (dropped.empty()) return;
    std::thread([dropped = std::move(dropped)] {
        std::error_code err;
        for (const fs::path& d : dropped) fs::remove_all(d, err);
    }).detach();
}

bool SaveFolder::Commit(const std::vector<Change>& changes, bool fromEmpty, const StepHook& hook, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const Pointer old = ReadPointer();
    RemoveGenerationsExcept(old);
    const auto generations = Generations();
    const long long highest = generations.empty() ? 0 : *GenerationNumber(generations.front());
    if (highest >= kMaxGeneration) {
        error = "the save folder has no generation number left";
        return false;
    }
    const std::string name = fmt::format("{}{:06}", kGenerationPrefix, highest + 1);
    const fs::path gen = fs::path(dir_) / name;
    if (!fs::create_directory(gen, ec)) {
        error = "cannot create " + gen.string() + ": " + ec.message();
        return false;
    }
    auto fail = [&] {
        fs::remove_all(gen, ec);
        return false;
    };

    std::set<std::string> changed, roots;
    for (const auto& c : changes) changed.insert(c.fileName);
    const fs::path previous = fs::path(dir_) / old.current;
    if (!fromEmpty)
        for (const auto& file : Files()) {
            if (changed.contains(file)) continue;
            if (!(Step(hook, "copy " + file, error) && CopyRoot(previous / file, gen / file, error))) return fail();
            roots.insert(file);
        }
    for (const auto& c : changes) {
        if (!c.bytes) continue;
        if (!(Step(hook, "write " + c.fileName, error) &&
              AtomicFile::WriteUnsynced((gen / c.fileName).string(), *c.bytes, &error)))
            return fail();
        roots.insert(c.fileName);
    }
    std::string manifest;
    for (const auto& r : roots) manifest += r + "\n";
    // One sync of the disk for the whole generation: a sync per file costs seconds on phones.
    if (!(Step(hook, "list " + name, error) &&
          AtomicFile::WriteUnsynced((gen / kManifest).string(), manifest, &error) &&
          Step(hook, "sync " + name, error) && AtomicFile::SyncFileSystem(gen.string(), &error) &&
          AtomicFile::SyncFolder(gen.string(), &error)))
        return fail();

    // The one moment the save changes: before the rename the old generation is current, after it the new one.
    if (!(Step(hook, "switch", error) && WritePointer({name, old.current, true}, error))) return fail();
    if (old.trusted && Step(hook, "drop old backup", error)) RemoveGenerationsExcept({name, old.current, true});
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
    return WritePointer({p.backup, p.current, true}, error);
}
