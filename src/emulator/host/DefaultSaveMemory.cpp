/*
 * Keeps battery saves as files, with one name-to-path rule shared by saving and loading, so a save
 * is found again under the name it was written with. The cartridge file helpers do the file work,
 * and their results become log lines here.
 */
#include "emulator/host/DefaultSaveMemory.h"

#include "emulator/cartridge/CartridgeFiles.h"
#include "engine/core/Log.h"

using emulator::ReadSaveFile;
using emulator::SaveFileName;
using emulator::WriteSaveFile;

std::string DefaultSaveMemory::PathFor(const std::string& name) const { return folder_ + "/" + SaveFileName(name); }

void DefaultSaveMemory::Save(const std::string& name, const std::optional<std::vector<std::uint8_t>>& data) noexcept {
    // Without data, an existing save file stays as it is.
    if (!data) return;
    std::string error;
    // Save is noexcept, so an exception leaving it would end the program; here it becomes the
    // logged reason.
    try {
        if (WriteSaveFile(PathFor(name), *data, error)) return;
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::Error("Couldn't save save file.");
    Log::Error("{}", error);
}

std::optional<std::vector<std::uint8_t>> DefaultSaveMemory::Load(const std::string& name) {
    std::string error;
    auto bytes = ReadSaveFile(PathFor(name), error);
    // No bytes and no error means there is no save yet, which is only worth an info line.
    if (!error.empty()) {
        Log::Error("Couldn't load save file.");
        Log::Error("{}", error);
    } else if (!bytes) {
        Log::Info("No save file could be found for {}.", name);
    }
    return bytes;
}
