/*
 * Reads whole files and writes them through POSIX descriptors, so that data can be forced to disk
 * at a chosen moment. Write chains the pieces: a synced temporary file, a rename over the target,
 * then a sync of the parent folder. Failures return a plain value instead of throwing, with the
 * errno text put in the optional error string by one shared helper.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Reads errno, so call it before any cleanup that could overwrite it. It returns false so that
// callers can return its result directly.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// A write may take only part of the bytes: if 4096 of 10000 go out, the view shrinks to 5904 and
// the loop continues. An interrupted call is repeated; a zero result counts as failure, which
// prevents endless looping.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
}  // namespace

std::optional<std::string> AtomicFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // For an empty file this sets the fail state on s, not on in, so the result is an empty string
    // rather than nullopt.
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

namespace {
bool WriteFile(const std::string& path, std::string_view bytes, bool sync, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + path);
    const bool written = WriteAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    // Saved because close may change errno, and the earlier failure is the one to report.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;  // close reports delayed write errors on some file systems
    if (!written) errno = writeErrno;
    return (written && closed) || Fail(error, "cannot write " + path);
}
}  // namespace

bool AtomicFile::WriteSynced(const std::string& path, std::string_view bytes, std::string* error) {
    return WriteFile(path, bytes, true, error);
}

bool AtomicFile::WriteUnsynced(const std::string& path, std::string_view bytes, std::string* error) {
    return WriteFile(path, bytes, false, error);
}

bool AtomicFile::SyncFileSystem(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot open " + path);
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok || Fail(error, "cannot sync the disk of " + path);
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string temp = path + ".tmp";
    if (!WriteSynced(temp, bytes, error)) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // The message is built before the temporary file is removed, while errno still belongs to
        // the rename.
        Fail(error, "cannot replace " + path);
        std::remove(temp.c_str());
        return false;
    }
    return SyncFolder(std::filesystem::path(path).parent_path().string(), error);
}

std::string AtomicFile::SetAside(const std::string& path, const std::string& suffix) {
    // A file set aside earlier may be the player's only copy of their work: never replace it.
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        // With suffix ".bad", "a.json" becomes "a.json.bad", then "a.json.bad.2", up to ".999";
        // after that the result is empty.
        const std::string aside = path + suffix + (n == 1 ? std::string() : "." + std::to_string(n));
        if (std::filesystem::exists(aside, ec) || ec) continue;
        return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return std::string();
}

bool AtomicFile::SyncFolder(const std::string& dir, std::string* error) {
    // A bare file name has an empty parent path, which means the current folder here.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot open the folder " + dir);
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok || Fail(error, "cannot sync the folder " + dir);
}
