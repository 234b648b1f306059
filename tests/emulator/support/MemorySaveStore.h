/*
 * Keeps save data in a map by name, so a later Load returns a copy of what Save put there, while
 * public fields let a test inspect the traffic.
 */
#pragma once
// A battery-save store in memory that records every save.
#include <map>

#include "emulator/ISaveMemory.h"

namespace emulator::testing {

class MemorySaveStore final : public ISaveMemory {
public:
    void Save(const std::string& name, const std::optional<std::vector<std::uint8_t>>& data) noexcept override {
        ++saves;
        // A save without data is counted but leaves the earlier bytes.
        if (data) files[name] = *data;
    }
    std::optional<std::vector<std::uint8_t>> Load(const std::string& name) override {
        loads.push_back(name);
        const auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional(it->second);
    }

    std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::string> loads;
    int saves = 0;
};

}  // namespace emulator::testing
