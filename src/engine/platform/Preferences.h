#pragma once
// The preference store: typed integers, floats and texts by key, kept in "prefs.json" in the
// data folder and flushed on request.
//
//   reading    GetInt / GetFloat / GetString: the stored value, or `defaultValue` when the key is
//              absent or holds another type
//   writing    SetInt / SetFloat / SetString (a key holds one type; setting another replaces it),
//              DeleteKey, DeleteAll; changes live in memory until Save
//   file       Save replaces the file atomically; a damaged file is set aside as
//              "prefs.json.damaged" with a logged message and the defaults apply
//   lifetime   loaded on first use from the current data folder, and again whenever the data
//              folder has changed since (each test's fresh folder gets a fresh store)
#include <string>
#include <string_view>

class Preferences {
public:
    /// The integer under `key`, or `defaultValue`.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// The float under `key`, or `defaultValue`.
    static float GetFloat(std::string_view key, float defaultValue = 0);
    /// The text under `key`, or `defaultValue`.
    static std::string GetString(std::string_view key, const std::string& defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);
    /// True when `key` holds a value of any type.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Forgets every key (the file changes at the next Save).
    static void DeleteAll();
    /// Writes the store to "prefs.json" (temporary file, sync, rename). False, logged, on failure.
    static bool Save();
    /// Drops unsaved changes and reads the file of the current data folder again.
    static void Reload();
    /// The file the store lives in.
    static std::string filePath();
};
