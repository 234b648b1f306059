#pragma once
// The house computer: a 1990s-style desktop on the monitor's world-space canvas. The power
// button boots it (start sound and splash, then the desktop) and shuts it down; sitting in one of
// its chairs, the player moves the pointer with the movement axes and opens icons with a double
// press of "PCMouseButton". Every ".gb" file in the data folder's "PcGames" gets an icon that
// starts the console on the monitor; "Menu" stops the cartridge. Sitting at a computer that is on
// costs energy at three times the normal rate, on top of it.
//
//   fields     see Fields(): the pointer, the desktop rect, icons, chairs, the console host,
//              the screens and the sounds
//   power      StartPc / StopPc
//   desktop    OpenWindow, UpdateCursor, PlayClick
//   games      GamesFolder: "PcGames" (made when missing, and then given the bundled cartridges)
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class AudioSource;
class DefaultEmulatorManager;
class FirstPersonMovement;
class PcSeat;
class PlayerStats;
class RectTransform;
class Win95Cursor;
class Win95Window;

class Win95 : public Component {
    OUTSKIRTS_COMPONENT(Win95)
public:
    /// The console is playing a cartridge.
    bool gameRunning = false;
    Ref<Win95Cursor> cursor;
    /// Not used (the pointer's speed is fixed at 600 units per second).
    float speed = 0;
    /// The desktop area; the pointer stays inside it.
    Ref<RectTransform> canvasRect;
    /// Every icon: those placed in the scene, then one per cartridge file.
    std::vector<Ref<Win95Window>> windows;
    std::vector<Ref<PcSeat>> seats;
    Ref<DefaultEmulatorManager> emulatorManager;
    /// Parent of the generated cartridge icons.
    Ref<Transform> appsTransform;
    /// The cartridge icon that is copied for each file.
    Ref<Object> appTemplate;
    /// Booted and showing the desktop.
    bool isStarted = false;
    Ref<AudioSource> sfx;
    /// Running hum, looped while powered.
    Ref<AudioSource> noises;
    Ref<Object> blackScreen;
    Ref<Object> monitor;
    std::shared_ptr<AudioClip> click, good, bad, start, stop;
    Ref<Object> browser;
    /// Boot and shutdown splash.
    Ref<Object> startScreen;
    /// The player is in one of the chairs' zones.
    bool isSitting = false;
    Ref<FirstPersonMovement> player;
    /// Folder of cartridges under the assets copied into a new "PcGames" (scene data).
    std::string bundledGames = "cartridges";

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // ---- power --------------------------------------------------------------------------
    /// Splash, hum and start sound; the desktop once the sound has played.
    void StartPc();
    /// Splash and stop sound, the cartridge stopped at once; dark once the sound has played.
    void StopPc();

    // ---- desktop ------------------------------------------------------------------------
    /// Shows a program's window, or starts a cartridge icon's game.
    void OpenWindow(Win95Window& window);
    /// Moves the pointer and handles double presses on icons (while seated at a booted computer).
    void UpdateCursor();
    /// Plays the pointer click.
    void PlayClick();

    /// The data folder's "PcGames".
    static std::string GamesFolder();

private:
    Routine Boot();
    Routine ShutDown();
    void ListGames();
    void AddGameIcon(const std::string& gameName);

    Ref<PlayerStats> stats_;
};
