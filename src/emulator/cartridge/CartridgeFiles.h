#pragma once
// Cartridge images and battery saves on disk, shared by the game's host and the console tool
// (each reports failures its own way, so these only say what went wrong).
//
//   kLargestImage         no valid image is larger than the largest ROM size code names
//   CheckCartridgeFile    why a path cannot be a cartridge image ("" when it can)
//   ReadCartridgeFile     the image's bytes, read no further than kLargestImage
//   SaveFileName          a cartridge title made safe for a file name, with ".sav"
//   ReadSaveFile / WriteSaveFile   a battery save; the write is atomic and makes the folder
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace emulator {

inline constexpr std::uintmax_t kLargestImage = 32768u << 6;  // 2 MiB: ROM size code 6

/// "" when `path` names a regular file no larger than kLargestImage, else a sentence saying why not.
std::string CheckCartridgeFile(const std::filesystem::path& path);
/// The bytes of the image at `path`; none (with `error` set) when CheckCartridgeFile objects or it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadCartridgeFile(const std::filesystem::path& path, std::string& error);
/// Letters, digits, blanks, '-' and '_' of the title (anything else becomes '_') + ".sav".
std::string SaveFileName(const std::string& title);
/// The save's bytes; none with `error` empty when there is no file, with `error` set when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadSaveFile(const std::filesystem::path& path, std::string& error);
/// Replaces the save at `path` through a temporary file and a rename, making its folder first.
bool WriteSaveFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data, std::string& error);

}  // namespace emulator
