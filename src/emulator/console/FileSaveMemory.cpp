#include "emulator/console/FileSaveMemory.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace emulator {
namespace {

/// Keeps letters, digits, blanks, '-' and '_'; anything else (separators, dots, control bytes) becomes '_'.
std::string PathSafe(const std::string& title) {
    std::string safe;
    for (char c : title) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool keep = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ' ||
                          u == '-' || u == '_';
        safe.push_back(keep ? c : '_');
    }
    return safe.empty() ? "_" : safe;
}

}  // namespace

std::filesystem::path FileSaveMemory::PathFor(const std::string& name) const {
    return folder_ / (PathSafe(name) + ".sav");
}

void FileSaveMemory::Save(const std::string& name, const std::optional<std::vector<std::uint8_t>>& data) noexcept {
    if (!data) return;
    try {
        std::filesystem::create_directories(folder_);
        std::ofstream file(PathFor(name), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
        if (!file) throw std::runtime_error("cannot write " + PathFor(name).string());
    } catch (const std::exception& e) {
        std::cerr << "Couldn't save save file.\n" << e.what() << '\n';
    }
}

std::optional<std::vector<std::uint8_t>> FileSaveMemory::Load(const std::string& name) {
    const std::filesystem::path path = PathFor(name);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        std::cerr << "No save file could be found for " << name << ".\n";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        std::cerr << "Couldn't load save file.\ncannot read " << path.string() << '\n';
        return std::nullopt;
    }
    return bytes;
}

}  // namespace emulator
