/*
 * Picks the password that saves are encrypted under when no settings are configured.
 */
#include "engine/save/SaveSettings.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Preferences.h"

SaveSettings SaveSettings::Device() {
    return {Preferences::GetString("savePassword", DeviceInfo::deviceModel() + DeviceInfo::deviceUniqueIdentifier())};
}
