#pragma once
// The cartridge type byte at 0x147. Member names are shown in the header dump.
#include <optional>
#include <string_view>

namespace emulator {

enum class RomType {
    ROM = 0,
    ROM_MBC1 = 1,
    ROM_MBC1_RAM = 2,
    ROM_MBC1_RAM_BATT = 3,
    ROM_MBC2 = 5,
    ROM_MBC2_BATTERY = 6,
    ROM_RAM = 8,
    ROM_RAM_BATTERY = 9,
    ROM_MMM01 = 11,
    ROM_MMM01_SRAM = 12,
    ROM_MMM01_SRAM_BATT = 13,
    ROM_MBC3_TIMER_BATT = 15,
    ROM_MBC3_TIMER_RAM_BATT = 16,
    ROM_MBC3 = 17,
    ROM_MBC3_RAM = 18,
    ROM_MBC3_RAM_BATT = 19,
    ROM_MBC5 = 25,
    ROM_MBC5_RAM = 26,
    ROM_MBC5_RAM_BATT = 27,
    ROM_MBC5_RUMBLE = 28,
    ROM_MBC5_RUMBLE_SRAM = 29,
    ROM_MBC5_RUMBLE_SRAM_BATT = 30,
    PocketCamera = 31,
    BandaiTAMA5 = 253,
    HudsonHuC3 = 254,
    HudsonHuC1 = 255,
};

/// The member name of a type ("ROM_MBC1_RAM_BATT").
std::string_view ToString(RomType type);
/// The type for a header byte, or none when the byte names no listed type.
std::optional<RomType> RomTypeFromByte(int value);

}  // namespace emulator
