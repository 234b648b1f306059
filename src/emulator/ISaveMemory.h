#pragma once
// The battery-save store: cartridge RAM kept under the cartridge title between sessions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emulator {

class ISaveMemory {
public:
    virtual ~ISaveMemory() = default;

    /// Stores the data under `name`; none stores nothing. Reports its own failures and never throws,
    /// because it is called while a game is being discarded.
    virtual void Save(const std::string& name, const std::optional<std::vector<std::uint8_t>>& data) noexcept = 0;
    /// The data stored under `name`, or none when there is none or it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> Load(const std::string& name) = 0;
};

}  // namespace emulator
