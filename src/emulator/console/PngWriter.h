#pragma once
// A minimal PNG encoder for the console picture: 8-bit RGB, deflate "stored" blocks (no
// compression), so the tool needs no image library.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace emulator {

/// PNG file bytes of a width x height picture given as ARGB words, row by row from the top (alpha dropped).
std::vector<std::uint8_t> EncodePng(std::span<const std::uint32_t> pixels, int width, int height);
/// Writes the PNG to path; returns false when the file cannot be written.
bool WritePng(const std::string& path, std::span<const std::uint32_t> pixels, int width, int height);

}  // namespace emulator
