/*
 * Checks that the reported device facts are plausible and stable, and that tests can replace them.
 */
#include <gtest/gtest.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DeviceInfo.h"

TEST(DeviceInfo, reportsSaneFactsOfThisMachine) {
    EXPECT_GT(DeviceInfo::systemMemorySize(), 64);
    EXPECT_GE(DeviceInfo::processorCount(), 1);
    EXPECT_FALSE(DeviceInfo::deviceModel().empty());
    EXPECT_EQ(DeviceInfo::applicationVersion(), OUTSKIRTS_VERSION);
}

TEST(DeviceInfo, uniqueIdentifierIsStableHexAndHidesTheMachineId) {
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
    // Skipped where the file is absent or short; an empty prefix would be found in any string.
    if (auto raw = AtomicFile::Read("/etc/machine-id"); raw && raw->size() > 8) {
        EXPECT_EQ(id.find(raw->substr(0, 8)), std::string::npos);
    }
}

TEST(DeviceInfo, testsCanPretendToBeAWeakerDevice) {
    const int real = DeviceInfo::systemMemorySize();
    DeviceInfo::OverrideSystemMemory(3000);
    DeviceInfo::OverrideProcessorCount(4);
    EXPECT_EQ(DeviceInfo::systemMemorySize(), 3000);
    EXPECT_EQ(DeviceInfo::processorCount(), 4);
    // Overrides are static and would reach later tests. The checks above use EXPECT, not ASSERT,
    // so a failure still gets here.
    DeviceInfo::OverrideSystemMemory(std::nullopt);
    DeviceInfo::OverrideProcessorCount(std::nullopt);
    EXPECT_EQ(DeviceInfo::systemMemorySize(), real);
}
