/*
 * Translates between header bytes, cartridge types and their printed names by scanning one table
 * in both directions.
 */
#include "emulator/cartridge/RomType.h"

#include <array>
#include <utility>

namespace emulator {
namespace {

// The table also decides which header bytes are accepted: a type missing here makes Game::Load
// throw, even if the enum has it. Being listed does not mean a controller exists. The array length
// must grow with a new row, or the code does not compile.
constexpr std::array<std::pair<RomType, std::string_view>, 26> kNames{{
    {RomType::ROM, "ROM"},
    {RomType::ROM_MBC1, "ROM_MBC1"},
    {RomType::ROM_MBC1_RAM, "ROM_MBC1_RAM"},
    {RomType::ROM_MBC1_RAM_BATT, "ROM_MBC1_RAM_BATT"},
    {RomType::ROM_MBC2, "ROM_MBC2"},
    {RomType::ROM_MBC2_BATTERY, "ROM_MBC2_BATTERY"},
    {RomType::ROM_RAM, "ROM_RAM"},
    {RomType::ROM_RAM_BATTERY, "ROM_RAM_BATTERY"},
    {RomType::ROM_MMM01, "ROM_MMM01"},
    {RomType::ROM_MMM01_SRAM, "ROM_MMM01_SRAM"},
    {RomType::ROM_MMM01_SRAM_BATT, "ROM_MMM01_SRAM_BATT"},
    {RomType::ROM_MBC3_TIMER_BATT, "ROM_MBC3_TIMER_BATT"},
    {RomType::ROM_MBC3_TIMER_RAM_BATT, "ROM_MBC3_TIMER_RAM_BATT"},
    {RomType::ROM_MBC3, "ROM_MBC3"},
    {RomType::ROM_MBC3_RAM, "ROM_MBC3_RAM"},
    {RomType::ROM_MBC3_RAM_BATT, "ROM_MBC3_RAM_BATT"},
    {RomType::ROM_MBC5, "ROM_MBC5"},
    {RomType::ROM_MBC5_RAM, "ROM_MBC5_RAM"},
    {RomType::ROM_MBC5_RAM_BATT, "ROM_MBC5_RAM_BATT"},
    {RomType::ROM_MBC5_RUMBLE, "ROM_MBC5_RUMBLE"},
    {RomType::ROM_MBC5_RUMBLE_SRAM, "ROM_MBC5_RUMBLE_SRAM"},
    {RomType::ROM_MBC5_RUMBLE_SRAM_BATT, "ROM_MBC5_RUMBLE_SRAM_BATT"},
    {RomType::PocketCamera, "PocketCamera"},
    {RomType::BandaiTAMA5, "BandaiTAMA5"},
    {RomType::HudsonHuC3, "HudsonHuC3"},
    {RomType::HudsonHuC1, "HudsonHuC1"},
}};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run; a value outside the
// table gives an empty one.
std::string_view ToString(RomType type) {
    for (const auto& [member, name] : kNames)
        if (member == type) return name;
    return "";
}

// Comparing against the table avoids casting an unchecked byte to RomType: 19 gives
// ROM_MBC3_RAM_BATT, while 4 matches no row and gives none.
std::optional<RomType> RomTypeFromByte(int value) {
    for (const auto& entry : kNames)
        if (static_cast<int>(entry.first) == value) return entry.first;
    return std::nullopt;
}

}  // namespace emulator
