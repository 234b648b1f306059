/*
 * Reads cartridge images and battery saves from disk and writes saves back, handing failures to
 * the caller as message text. Both readers check what kind of file the path names before they
 * share one size-limited read. Saves are written to a temporary file that then takes the place of
 * the old one, so a failed write leaves the previous save as it was.
 */
#include "emulator/cartridge/CartridgeFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace emulator {
namespace {

std::string SystemError() { return std::strerror(errno); }

/// Reads at most `limit` + 1 bytes, so that a file (or device) larger than the limit shows as such.
bool ReadAtMost(const std::filesystem::path& path, std::uintmax_t limit, std::vector<std::uint8_t>& bytes,
                std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "Cannot open " + path.string() + ": " + SystemError() + ".";
        return false;
    }
    bytes.clear();
    std::uint8_t chunk[65536];
    // The limit is tested between whole chunks, so the result can pass it by up to 64 KiB: with a
    // limit of 1048576, 16 chunks fill it exactly and one more is still read.
    while (bytes.size() <= limit) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means either the end of the file or an error; ferror below tells them
        // apart.
        if (got < sizeof chunk) break;
    }
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may change errno.
    const std::string reason = failed ? SystemError() : "";
    std::fclose(file);
    if (failed) error = "Cannot read " + path.string() + ": " + reason + ".";
    return !failed;
}

}  // namespace

// An empty result means the file may be read. Folders and devices are refused by kind, before
// their size is asked for.
std::string CheckCartridgeFile(const std::filesystem::path& path) {
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (code || !std::filesystem::exists(status)) return path.string() + " does not exist.";
    if (std::filesystem::is_directory(status)) return path.string() + " is a folder, not a cartridge image.";
    if (!std::filesystem::is_regular_file(status)) return path.string() + " is not a file.";
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    // A size that cannot be found is no reason to refuse here; the read that follows has its own
    // limit.
    if (!code && size > kLargestImage)
        return path.string() + " is too large for a cartridge image (" + std::to_string(size) + " bytes, at most " +
               std::to_string(kLargestImage) + ").";
    return "";
}

std::optional<std::vector<std::uint8_t>> ReadCartridgeFile(const std::filesystem::path& path, std::string& error) {
    error = CheckCartridgeFile(path);
    if (!error.empty()) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (!ReadAtMost(path, kLargestImage, bytes, error)) return std::nullopt;
    if (bytes.size() > kLargestImage) {  // it grew after the check
        error = path.string() + " is too large for a cartridge image.";
        return std::nullopt;
    }
    return bytes;
}

// Replaces each byte outside the kept set with one underscore, so "A/B: 1" gives "A_B_ 1.sav" and
// a title cannot add folders to the path. An empty title gives "_.sav".
std::string SaveFileName(const std::string& title) {
    std::string safe;
    for (char c : title) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool keep = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ' ||
                          u == '-' || u == '_';
        safe.push_back(keep ? c : '_');
    }
    return (safe.empty() ? "_" : safe) + ".sav";
}

std::optional<std::vector<std::uint8_t>> ReadSaveFile(const std::filesystem::path& path, std::string& error) {
    error.clear();
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    // No save yet is a normal case: the result is none and the error stays empty, which sets it
    // apart from a save that could not be read.
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) {
        error = path.string() + " is not a file.";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // No cartridge has more than 128 KiB of RAM; reading a little past it is enough to tell.
    if (!ReadAtMost(path, 1u << 20, bytes, error)) return std::nullopt;
    return bytes;
}

bool WriteSaveFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    if (code) {
        error = "Cannot make the folder " + path.parent_path().string() + ": " + code.message() + ".";
        return false;
    }
    // Kept in the same folder, as "maze.sav.tmp" beside "maze.sav", because a rename cannot
    // generally cross file systems.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the stream's state before
        // the test below.
        file.flush();
        if (!file) {
            error = "Cannot write " + temporary.string() + ": " + SystemError() + ".";
            file.close();
            std::filesystem::remove(temporary, code);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = "Cannot replace " + path.string() + ": " + code.message() + ".";
        // Reuses the error code, which is fine only because the message has already been built
        // from it.
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace emulator
