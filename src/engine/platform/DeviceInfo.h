#pragma once
// Facts about the device the game runs on.
//
//   systemMemorySize        MB of system memory (the menu warns weak devices)
//   processorCount          logical processors
//   deviceModel             the machine's product name, or "Linux PC"
//   deviceUniqueIdentifier  stable per machine: a hash of /etc/machine-id, never the raw id
//   applicationVersion      the build's version ("0.1.0")
//   Override...             tests pretend to be another device
#include <optional>
#include <string>

class DeviceInfo {
public:
    /// System memory in MB.
    static int systemMemorySize();
    /// Number of logical processors (at least 1).
    static int processorCount();
    /// The product name from the firmware, or "Linux PC" when it is not available.
    static std::string deviceModel();
    /// 64 hexadecimal digits, the same on every run on this machine.
    static std::string deviceUniqueIdentifier();
    /// The version string of this build.
    static std::string applicationVersion();

    /// Reports `mb` of memory instead of the real amount (nullopt: the real one again).
    static void OverrideSystemMemory(std::optional<int> mb);
    /// Reports `count` processors instead of the real number (nullopt: the real one again).
    static void OverrideProcessorCount(std::optional<int> count);
};
