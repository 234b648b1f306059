#pragma once
// The save package on disk: generation folders ("gen-000007") holding the root files and a list
// of them (".complete"), and the pointer file "current" that names the current generation and
// the backup. A commit builds a whole new generation beside the current one (unchanged files are
// copied, so damage to one generation never reaches another), syncs it, and then switches the
// pointer with one atomic rename.
//
// A pointer that is missing, damaged or names a generation that is gone is not trusted: the
// newest complete generation (every listed root present and passing the root check) becomes the
// current one and the next complete one the backup. Generations are only ever deleted after a
// pointer was read or written successfully, so a damaged pointer costs nothing but itself.
//
//   reading    Exists, PathOf, Files, MissingFiles: the current generation
//   Commit     a new generation = the current one with the changes applied
//   backup     HasBackup, RestoreBackup: swap the current generation and the backup
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaveFolder {
public:
    /// Asked before each step of a commit; true makes the step fail. May also throw, which leaves
    /// everything where it is, as a crash at that moment would.
    using StepHook = std::function<bool(std::string_view step)>;
    /// True when the root file at `path` (named `fileName`) opens: used to find complete
    /// generations when the pointer cannot be trusted.
    using RootCheck = std::function<bool(const std::string& path, const std::string& fileName)>;

    /// A file to write (`bytes`) or to remove (nullopt) in the new generation.
    struct Change {
        std::string fileName;
        std::optional<std::string> bytes;
    };

    explicit SaveFolder(std::string dir, RootCheck check = {}) : dir_(std::move(dir)), check_(std::move(check)) {}

    bool Exists(const std::string& fileName) const;
    /// The file's path in the current generation ("" when there is no current generation).
    std::string PathOf(const std::string& fileName) const;
    /// The root file names of the current generation.
    std::vector<std::string> Files() const;
    /// Root files the current generation was written with that are no longer there.
    std::vector<std::string> MissingFiles() const;

    /// Makes a new current generation from the current one (or from nothing, with `fromEmpty`)
    /// plus `changes`; the old current one becomes the backup. False with `error` set, and nothing
    /// changed, when a step fails.
    bool Commit(const std::vector<Change>& changes, bool fromEmpty, const StepHook& hook, std::string& error);
    bool HasBackup() const;
    /// Swaps the current generation and the backup.
    bool RestoreBackup(std::string& error);

private:
    struct Pointer {
        std::string current, backup;  // generation folder names, "" for none
        bool trusted = true;          // read or written whole; false when it was rebuilt from the folders
    };
    /// The pointer as last read or written (read from disk once).
    const Pointer& ReadPointer() const;
    Pointer ReadPointerFile() const;
    /// The newest complete generations, when the pointer file cannot be believed.
    Pointer Recover(const std::string& why) const;
    /// The root files a generation was committed with; nullopt when its list is missing or damaged.
    std::optional<std::vector<std::string>> Listed(const std::string& generation) const;
    bool Complete(const std::string& generation) const;
    bool WritePointer(const Pointer& p, std::string& error) const;
    void RemoveGenerationsExcept(const Pointer& keep) const;
    /// Generation folder names, newest first.
    std::vector<std::string> Generations() const;

    std::string dir_;
    RootCheck check_;
    mutable std::optional<Pointer> pointer_;
};
