#pragma once
// Files that are replaced whole and must survive a crash or a power cut: the new content goes to
// a temporary file beside the target, is synced to the disk, and then renamed over the target,
// so a reader sees either the old file or the new one, never a part of either.
//
//   Read          a whole file
//   Write         replace a file atomically
//   WriteSynced   create a file and sync it (callers that do their own renaming)
//   WriteUnsynced create many files, then SyncFileSystem once: far cheaper than a sync per file
//   SetAside      keep a damaged file under another name for the player to look at
//   SyncFolder    make the new names in a folder durable
#include <optional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    /// The file's bytes; nullopt when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    /// Replaces `path` with `bytes`. On failure the old file is untouched and `error` says why.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    /// Writes `bytes` to `path` (replacing it) and syncs the file, without renaming.
    static bool WriteSynced(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    /// Writes `bytes` to `path` (replacing it), leaving it in the system's write cache.
    static bool WriteUnsynced(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    /// Writes everything cached for the file system that holds `path` to the disk.
    static bool SyncFileSystem(const std::string& path, std::string* error = nullptr);
    /// Renames `path` to `path` + `suffix`, or `path` + `suffix` + ".2", ".3"... when files set aside
    /// earlier hold those names (they are kept); returns the new name ("" on failure).
    static std::string SetAside(const std::string& path, const std::string& suffix);
    /// Syncs the folder's entries (new files, renames).
    static bool SyncFolder(const std::string& dir, std::string* error = nullptr);
};
