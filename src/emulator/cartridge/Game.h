#pragma once
// A loaded cartridge: its header record, its bank controller and the battery save around it.
//
//   Load        parse the header, restore the save, choose the controller
//   ToString    the header dump
//   SaveBattery write the controller's RAM to the save store (also done when the Game is discarded)
#include <memory>
#include <span>
#include <string>

#include "emulator/ICartridge.h"
#include "emulator/ISaveMemory.h"
#include "emulator/cartridge/RomType.h"

namespace emulator {

class Game {
public:
    /// Builds a Game from an image; throws EmulatorError for a short image, an unknown type or a bad size.
    static std::unique_ptr<Game> Load(std::span<const std::uint8_t> fileData, ISaveMemory* saveMemory);
    /// Saves the battery RAM one last time.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Writes the controller's RAM under the title, when there is a store and a controller.
    void SaveBattery() const;
    /// The header dump: "title = ..." and one labelled line per field.
    std::string ToString() const;

    std::string title;
    bool gameBoyColorGame = false;
    int licenseCode = 0;
    bool gameBoy = false;
    RomType romType = RomType::ROM;
    int romSize = 0;
    int romBanks = 0;
    int ramSize = 0;
    int ramBanks = 0;
    bool japanese = false;
    int oldLicenseCode = 0;
    int maskRomVersion = 0;
    int checksum = 0;
    int actualChecksum = 0;
    int headerChecksum = 0;
    int actualHeaderChecksum = 0;
    bool noVerticalBlankInterruptHandler = false;
    bool noLCDCStatusInterruptHandler = false;
    bool noTimerOverflowInterruptHandler = false;
    bool noSerialTransferCompletionInterruptHandler = false;
    bool noHighToLowOfP10ToP13InterruptHandler = false;
    /// The controller; null for the types that have none (nothing answers behind the cartridge area).
    std::unique_ptr<ICartridge> cartridge;
    ISaveMemory* saveMemory = nullptr;

private:
    Game() = default;
    void ReadHeader(std::span<const std::uint8_t> fileData);
    void ChooseCartridge(std::span<const std::uint8_t> fileData,
                         const std::optional<std::vector<std::uint8_t>>& savedData);
};

}  // namespace emulator
