#pragma once
// Battery saves in "PcGamesSaves" of the data folder, one file per cartridge title + ".sav"
// (the title made safe for a file name). The folder is made when the first save is written, and
// every save replaces its file atomically, so a crash never leaves half a save.
#include <string>

#include "emulator/ISaveMemory.h"

class DefaultSaveMemory final : public emulator::ISaveMemory {
public:
    /// A store in `folder` (the data folder's "PcGamesSaves" in the game).
    explicit DefaultSaveMemory(std::string folder) : folder_(std::move(folder)) {}

    /// Logs "Couldn't save save file." and the reason when the file cannot be written.
    void Save(const std::string& name, const std::optional<std::vector<std::uint8_t>>& data) noexcept override;
    /// Logs "No save file could be found for NAME." or "Couldn't load save file." and the reason.
    std::optional<std::vector<std::uint8_t>> Load(const std::string& name) override;

    /// Where the save of `name` lives.
    std::string PathFor(const std::string& name) const;

private:
    std::string folder_;
};
