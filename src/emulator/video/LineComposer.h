#pragma once
// Composes one line of the 160 x 144 picture from the tile caches: background (scrolled, wrapping
// at 256), window over it, then the sprites of OAM in entry order.
#include <cstdint>
#include <span>

namespace emulator {

class X80;

inline constexpr int kScreenWidth = 160;
inline constexpr int kScreenHeight = 144;

/// Writes line `line` (0-143) into `pixels` (the 160 ARGB words of that line); the caches must be up to date.
void ComposeLine(const X80& cpu, int line, std::span<std::uint32_t, kScreenWidth> pixels);

}  // namespace emulator
