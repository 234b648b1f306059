/*
 * Holds the data folder in one static string, taken from the environment at the first request or
 * set outright, and creates it on disk both ways. A folder that cannot be created is logged, and
 * its path stays in use.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace {
std::string DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (xdg && *xdg) return std::string(xdg) + "/outskirts";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/outskirts";
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

void Ensure(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data folder {}: {}", dir, ec.message());
}
}  // namespace

const std::string& Paths::persistentDataPath() {
    if (Folder().empty()) {
        Folder() = DefaultFolder();
        Ensure(Folder());
    }
    return Folder();
}

void Paths::SetPersistentDataPath(const std::string& dir) {
    Folder() = dir;
    Ensure(dir);
}

std::string Paths::InData(const std::string& relative) { return persistentDataPath() + "/" + relative; }
