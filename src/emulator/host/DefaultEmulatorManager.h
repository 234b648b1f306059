#pragma once
// The console on the house computer. It builds the emulator once when the scene starts and shows
// its picture on the screen surface; the desktop starts a cartridge from the games folder with
// StartGame, and the host then runs one console frame per engine frame until StopGame. The
// console buttons are forwarded only while the player sits at the computer.
//
//   fields        ScreenRenderer (the screen surface), isStarted, isSitting (set by the desktop
//                 every frame), messageText (a short line on the monitor when a cartridge fails)
//   games         StartGame / StopGame
//   files         GamesFolder / SavesFolder in the data folder
//
// Failures are logged and shown in messageText; the screen keeps its last picture and the rest of
// the game carries on.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "emulator/EmulatorBase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MeshRenderer;
class Text;
class DefaultSaveMemory;
class DefaultVideoOutput;

class DefaultEmulatorManager : public Component {
    OUTSKIRTS_COMPONENT(DefaultEmulatorManager)
public:
    Ref<MeshRenderer> ScreenRenderer;
    /// A game has been started and not stopped.
    bool isStarted = false;
    /// The player sits at this computer (set by the desktop every frame).
    bool isSitting = false;
    /// Where a failure shows on the monitor (optional).
    Ref<Text> messageText;

    std::unique_ptr<emulator::EmulatorBase> Emulator;

    DefaultEmulatorManager();
    ~DefaultEmulatorManager() override;
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    /// Shows the screen and loads `filename` (with ".gb") from the games folder, then runs it.
    void StartGame(const std::string& filename);
    /// Ends loading and running and hides the screen; the emulator keeps its loaded game.
    void StopGame();
    /// The loaded cartridge runs (its run routine is going).
    bool isRunning() const { return running_; }

    /// The data folder's "PcGames" and "PcGamesSaves".
    static std::string GamesFolder();
    static std::string SavesFolder();

private:
    Routine Load(std::string filename);
    Routine Run();
    void Fail(const std::string& logged, const std::string& shown);
    void ShowScreen(bool shown);

    std::vector<std::pair<std::string, emulator::EmulatorBase::Button>> _keyMapping;
    std::unique_ptr<DefaultVideoOutput> video_;
    std::unique_ptr<DefaultSaveMemory> saveMemory_;
    bool running_ = false;
};
