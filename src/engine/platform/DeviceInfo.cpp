#include "engine/platform/DeviceInfo.h"

int DeviceInfo::systemMemorySize() { return 8192; }
int DeviceInfo::processorCount() { return 4; }
std::string DeviceInfo::deviceModel() { return "Linux PC"; }
std::string DeviceInfo::deviceUniqueIdentifier() { return std::string(64, '0'); }
std::string DeviceInfo::applicationVersion() { return OUTSKIRTS_VERSION; }
void DeviceInfo::OverrideSystemMemory(std::optional<int>) {}
void DeviceInfo::OverrideProcessorCount(std::optional<int>) {}
