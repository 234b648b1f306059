/*
 * Turns a cartridge image into a Game. The header is parsed first, because its title is the key
 * for fetching the battery save and its type and size codes decide which controller is built over
 * the image and the restored RAM. Saving runs the other way: the controller's RAM goes back to the
 * same store under the same title. The store is borrowed, not owned, and must outlive the Game,
 * whose destructor still writes to it.
 */
#include "emulator/cartridge/Game.h"

#include <fmt/format.h>

#include <utility>

#include "emulator/EmulatorError.h"
#include "emulator/cartridge/MBC1.h"
#include "emulator/cartridge/MBC2.h"
#include "emulator/cartridge/MBC3.h"
#include "emulator/cartridge/ROM.h"

namespace emulator {
namespace {

// The last header byte read is 0x14F, so an image of at least this size lets ReadHeader index
// without further checks.
constexpr std::size_t kHeaderEnd = 0x150;

// The listed codes all work out to 16 KiB banks: code 2 gives 32768 << 2 = 131072 bytes in 2 << 2
// = 8 banks, and 0x52 gives 1179648 / 72 = 16384. The {0, 0} of an unlisted code makes RomBanks
// throw, so it stops the load only for types with a bank controller.
std::pair<int, int> RomSizeAndBanks(int code) {
    if (code >= 0 && code <= 6) return {32768 << code, 2 << code};
    switch (code) {
        case 0x52:
            return {1179648, 72};
        case 0x53:
            return {1310720, 80};
        case 0x54:
            return {1572864, 96};
        default:
            return {0, 0};
    }
}

// These figures only reach the header dump; the controllers size their RAM themselves.
std::pair<int, int> RamSizeAndBanks(int code) {
    switch (code) {
        case 1:
            return {2048, 1};
        case 2:
            return {8192, 1};
        case 3:
            return {32768, 4};
        case 4:
            return {131072, 16};
        default:
            return {0, 0};
    }
}

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

std::unique_ptr<Game> Game::Load(std::span<const std::uint8_t> fileData, ISaveMemory* saveMemory) {
    if (fileData.size() < kHeaderEnd)
        throw EmulatorError(
            fmt::format("The cartridge image is too short to hold a header: {0} bytes.", fileData.size()));
    // If a later step throws, this Game is destroyed with cartridge still null, so its destructor
    // writes nothing and the stored save survives.
    std::unique_ptr<Game> game(new Game());
    game->saveMemory = saveMemory;
    game->ReadHeader(fileData);
    const auto savedData = saveMemory ? saveMemory->Load(game->title) : std::nullopt;
    game->ChooseCartridge(fileData, savedData);
    return game;
}

Game::~Game() { SaveBattery(); }

void Game::SaveBattery() const {
    if (saveMemory && cartridge) saveMemory->Save(title, cartridge->GetSavedData());
}

void Game::ReadHeader(std::span<const std::uint8_t> fileData) {
    // Takes at most 15 characters and stops at the first zero byte; 0x143 is left out because it
    // is read as the colour flag.
    for (std::size_t i = 0x134; i <= 0x142 && fileData[i] != 0; ++i) title.push_back(static_cast<char>(fileData[i]));
    gameBoyColorGame = fileData[0x143] == 0x80;
    licenseCode = (fileData[0x144] << 4) | fileData[0x145];
    gameBoy = fileData[0x146] == 0;
    const std::optional<RomType> type = RomTypeFromByte(fileData[0x147]);
    if (!type) throw EmulatorError(fmt::format("Cannot emulate cartridge type {0}.", fileData[0x147]));
    romType = *type;
    std::tie(romSize, romBanks) = RomSizeAndBanks(fileData[0x148]);
    std::tie(ramSize, ramBanks) = RamSizeAndBanks(fileData[0x149]);
    japanese = fileData[0x14A] == 0;
    oldLicenseCode = fileData[0x14B];
    maskRomVersion = fileData[0x14C];
    headerChecksum = fileData[0x14D];
    // Each of the 25 bytes takes its value plus one off x, and the low 8 bits remain: 25 zero
    // bytes would give -25 & 0xFF = 0xE7.
    int x = 0;
    for (std::size_t i = 0x134; i <= 0x14C; ++i) x = x - fileData[i] - 1;
    actualHeaderChecksum = x & 0xFF;
    checksum = fileData[0x14E] * 256 + fileData[0x14F];
    // The two stored checksum bytes are skipped because they hold the expected result. A mismatch
    // does not stop the load; both values are kept for the dump.
    int sum = 0;
    for (std::size_t i = 0; i < fileData.size(); ++i)
        if (i != 0x14E && i != 0x14F) sum = (sum + fileData[i]) & 0xFFFF;
    actualChecksum = sum;
    // 0xD9 is the RETI opcode, so a vector that starts with it returns at once and handles
    // nothing.
    noVerticalBlankInterruptHandler = fileData[0x40] == 0xD9;
    noLCDCStatusInterruptHandler = fileData[0x48] == 0xD9;
    noTimerOverflowInterruptHandler = fileData[0x50] == 0xD9;
    noSerialTransferCompletionInterruptHandler = fileData[0x58] == 0xD9;
    noHighToLowOfP10ToP13InterruptHandler = fileData[0x60] == 0xD9;
}

// A plain ROM gets neither the save nor the size codes, so an unlisted size code does not matter
// to it.
void Game::ChooseCartridge(std::span<const std::uint8_t> fileData,
                           const std::optional<std::vector<std::uint8_t>>& savedData) {
    switch (romType) {
        case RomType::ROM:
            cartridge = std::make_unique<ROM>(fileData);
            break;
        case RomType::ROM_MBC1:
        case RomType::ROM_MBC1_RAM:
        case RomType::ROM_MBC1_RAM_BATT:
            cartridge = std::make_unique<MBC1>(fileData, savedData, romType, romSize, romBanks);
            break;
        case RomType::ROM_MBC2:
        case RomType::ROM_MBC2_BATTERY:
            cartridge = std::make_unique<MBC2>(fileData, savedData, romType, romSize, romBanks);
            break;
        case RomType::ROM_MBC3_TIMER_BATT:
        case RomType::ROM_MBC3_TIMER_RAM_BATT:
        case RomType::ROM_MBC3:
        case RomType::ROM_MBC3_RAM:
        case RomType::ROM_MBC3_RAM_BATT:
        case RomType::ROM_MBC5:
        case RomType::ROM_MBC5_RAM:
        case RomType::ROM_MBC5_RAM_BATT:
            cartridge = std::make_unique<MBC3>(fileData, savedData, romType, romSize, romBanks);
            break;
        default:
            break;  // listed, but no controller: nothing answers behind the cartridge area
    }
}

// The arguments must stay in the order of the labels. The qualified emulator::ToString is needed
// because this member hides the free function.
std::string Game::ToString() const {
    return fmt::format(
        "title = {}\ngame boy color game = {}\nlicense code = {}\ngame boy = {}\nrom type = {}\nrom size = {}\nrom "
        "banks = {}"
        "\nram size = {}\nram banks = {}\njapanese = {}\nold license code = {}\nmask rom version = {}\nheader checksum "
        "= {}"
        "\nactual header checksum = {}\nchecksum = {}\nactual checksum = {}\nno vertical blank interrupt handler = {}"
        "\nno lcd status interrupt handler = {}\nno timer overflow interrupt handler = {}"
        "\nno serial transfer completion interrupt handler = {}\nno high to lower of P10-P13 interrupt handler = {}",
        title, Bool(gameBoyColorGame), licenseCode, Bool(gameBoy), emulator::ToString(romType), romSize, romBanks,
        ramSize, ramBanks, Bool(japanese), oldLicenseCode, maskRomVersion, headerChecksum, actualHeaderChecksum,
        checksum, actualChecksum, Bool(noVerticalBlankInterruptHandler), Bool(noLCDCStatusInterruptHandler),
        Bool(noTimerOverflowInterruptHandler), Bool(noSerialTransferCompletionInterruptHandler),
        Bool(noHighToLowOfP10ToP13InterruptHandler));
}

}  // namespace emulator
