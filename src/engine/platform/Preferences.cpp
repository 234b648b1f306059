#include "engine/platform/Preferences.h"

#include "engine/platform/Paths.h"

int Preferences::GetInt(std::string_view, int d) { return d; }
float Preferences::GetFloat(std::string_view, float d) { return d; }
std::string Preferences::GetString(std::string_view, const std::string& d) { return d; }
void Preferences::SetInt(std::string_view, int) {}
void Preferences::SetFloat(std::string_view, float) {}
void Preferences::SetString(std::string_view, const std::string&) {}
bool Preferences::HasKey(std::string_view) { return false; }
void Preferences::DeleteKey(std::string_view) {}
void Preferences::DeleteAll() {}
bool Preferences::Save() { return true; }
void Preferences::Reload() {}
std::string Preferences::filePath() { return Paths::InData("prefs.json"); }
