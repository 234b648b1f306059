#pragma once
// A battery-save store in a folder: one file per cartridge title + ".sav", the title made safe
// for a file name. Failures are reported on stderr and remembered, so that the tool can end with
// an error when a save was lost; they never stop the run.
#include <filesystem>
#include <utility>

#include "emulator/ISaveMemory.h"

namespace emulator {

class FileSaveMemory final : public ISaveMemory {
public:
    /// A store in folder `folder` (created on the first save when missing).
    explicit FileSaveMemory(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void Save(const std::string& name, const std::optional<std::vector<std::uint8_t>>& data) noexcept override;
    std::optional<std::vector<std::uint8_t>> Load(const std::string& name) override;

    /// The file that holds the save of `name`.
    std::filesystem::path PathFor(const std::string& name) const;
    /// A save could not be written.
    bool saveFailed() const { return saveFailed_; }

private:
    std::filesystem::path folder_;
    bool saveFailed_ = false;
};

}  // namespace emulator
