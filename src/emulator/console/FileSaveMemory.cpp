/*
 * Moves battery saves between memory and disk: both directions take the file from PathFor, leave
 * the I/O to the cartridge file helpers and print their error text on stderr.
 */
#include "emulator/console/FileSaveMemory.h"

#include <iostream>

#include "emulator/cartridge/CartridgeFiles.h"

namespace emulator {

std::filesystem::path FileSaveMemory::PathFor(const std::string& name) const { return folder_ / SaveFileName(name); }

void FileSaveMemory::Save(const std::string& name, const std::optional<std::vector<std::uint8_t>>& data) noexcept {
    // No data means nothing to write, which doesn't count as a lost save.
    if (!data) return;
    try {
        std::string error;
        if (WriteSaveFile(PathFor(name), *data, error)) return;
        std::cerr << "Couldn't save save file.\n" << error << '\n';
    } catch (const std::exception& e) {
        std::cerr << "Couldn't save save file.\n" << e.what() << '\n';
    }
    // Reached after a reported error or a caught exception, which must not leave this noexcept
    // function.
    saveFailed_ = true;
}

std::optional<std::vector<std::uint8_t>> FileSaveMemory::Load(const std::string& name) {
    std::string error;
    auto bytes = ReadSaveFile(PathFor(name), error);
    if (!error.empty()) std::cerr << "Couldn't load save file.\n" << error << '\n';
    if (!bytes && error.empty()) std::cerr << "No save file could be found for " << name << ".\n";
    return bytes;
}

}  // namespace emulator
