/*
 * Runs the desktop from power button to cartridge. FixedUpdate works out from the chairs whether
 * the player is at the computer, and Update uses that to gate the pointer, the energy drain and
 * the "Menu" press, then passes it to the console host. Opening an icon takes two classes:
 * Win95Cursor::Update leaves the icon under the pointer in the shared cursor fields, and
 * UpdateCursor reads them when the button is pressed. Power changes run as routines that wait for
 * the sound source to fall silent before they flip isStarted, which both classes check.
 */
#include "computer/Win95.h"

#include <algorithm>
#include <filesystem>

#include "computer/PcSeat.h"
#include "computer/Win95Cursor.h"
#include "computer/Win95Window.h"
#include "emulator/host/DefaultEmulatorManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/render/Cursor.h"
#include "engine/ui/RectTransform.h"
#include "player/FirstPersonMovement.h"
#include "player/PlayerStats.h"

namespace fs = std::filesystem;

namespace {

constexpr float kPointerSpeed = 600;  // canvas units per second at full axis

void Show(const Ref<Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void Win95::Fields(FieldVisitor& f) {
    f("gameRunning", gameRunning)("cursor", cursor)("speed", speed)("canvasRect", canvasRect)("windows", windows);
    f("seats", seats)("emulatorManager", emulatorManager)("appsTransform", appsTransform);
    f("appTemplate", appTemplate)("isStarted", isStarted)("sfx", sfx)("noises", noises);
    f("blackScreen", blackScreen)("monitor", monitor)("click", click)("good", good)("bad", bad);
    f("start", start)("stop", stop)("browser", browser)("startScreen", startScreen)("isSitting", isSitting);
    f("player", player)("bundledGames", bundledGames);
}

std::string Win95::GamesFolder() { return DefaultEmulatorManager::GamesFolder(); }

// A player set in the scene is kept, but the stats are looked up here each time. The cursor gets
// its back reference because Win95Cursor::Update does nothing without one.
void Win95::Start() {
    if (Object* body = FindObject("Player")) {
        if (!player) player = body->GetComponent<FirstPersonMovement>();
        stats_ = body->GetComponent<PlayerStats>();
    }
    if (cursor) cursor->os = this;
    ListGames();
}

// Copies the bundled cartridges only when the folder has just been made, so a folder that already
// exists is left as it is, even when empty. If the folder cannot be made, no icons are added. A
// file "maze.gb" gives an icon named "maze".
void Win95::ListGames() {
    const fs::path folder = GamesFolder();
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        if (!fs::create_directories(folder, code)) {
            Log::Error("Couldn't make the games folder {}: {}", folder.string(), code.message());
            return;
        }
        // A new games folder gets the cartridges that come with the game.
        const fs::path bundled = AssetPaths::Resolve(bundledGames);
        for (const auto& entry : fs::directory_iterator(bundled, code))
            if (entry.path().extension() == ".gb") fs::copy_file(entry.path(), folder / entry.path().filename(), code);
    }
    for (const auto& entry : fs::directory_iterator(folder, code))
        if (entry.path().extension() == ".gb") AddGameIcon(entry.path().stem().string());
}

void Win95::AddGameIcon(const std::string& gameName) {
    if (!appTemplate) return;
    Object& icon = Instantiate(*appTemplate, appsTransform ? appsTransform.get() : &transform());
    // Switches the copy on, so a template that is kept inactive still gives visible icons.
    icon.SetActive(true);
    auto* window = icon.GetComponent<Win95Window>();
    if (!window) return;
    // Win95Window::Start builds the label from this name, and OpenWindow adds ".gb" to it again to
    // find the file.
    window->gameName = gameName;
    // Joining the list is what makes the icon reachable, since Win95Cursor tests the pointer
    // against this list.
    windows.emplace_back(window);
}

void Win95::FixedUpdate() {
    // One occupied zone is enough, and unset chairs are skipped. The flag is worked out afresh
    // each step, so it clears by itself once the player has left the last zone.
    isSitting = std::any_of(seats.begin(), seats.end(), [](const Ref<PcSeat>& s) { return s && s->playerIsSitting; });
}

void Win95::Update() {
    if (isSitting) {
        // isSitting only means standing in a chair's zone; isSittingInCar is what
        // PcSeat::ToggleSitting flips. Both are needed, or the walking axes would move the pointer
        // before the player sits down.
        if (player && player->isSittingInCar && !gameRunning && isStarted) UpdateCursor();
        if (isStarted) {
            if (stats_) stats_->energyLevel -= Time::deltaTime() * 3 * stats_->energySpeed;
            if (gameRunning && Input::GetButtonDown("Menu")) {
                Input::UseButtonPress("Menu");  // leaving the cartridge is all this press does
                gameRunning = false;
                if (emulatorManager) emulatorManager->StopGame();
            }
        }
    }
    // Outside the isSitting test, so that the host also hears that the player has left.
    if (emulatorManager) emulatorManager->isSitting = isSitting;
}

void Win95::UpdateCursor() {
    if (!cursor || !cursor->cursorRect || !canvasRect) return;
    RectTransform& pointer = *cursor->cursorRect;
    const float dt = Time::deltaTime();
    // The allowed range is symmetric about zero: a 640 x 480 desktop lets x run from -320 to 320
    // and y from -240 to 240.
    const Vector2 half = canvasRect->rect().size() * 0.5f;
    // Scaled by the frame time to keep the speed independent of the frame rate: a full axis over a
    // 0.02 s frame moves 600 * 0.02 = 12 units.
    Vector2 p = pointer.anchoredPosition +
                Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")) * (kPointerSpeed * dt);
    p.x = std::clamp(p.x, -half.x, half.x);
    p.y = std::clamp(p.y, -half.y, half.y);
    pointer.anchoredPosition = p;

    Win95Cursor& c = *cursor;
    const float now = static_cast<float>(Time::time());
    if (c.isHoveringFile && Input::GetButtonDown("PCMouseButton")) {
        PlayClick();
        // With the default threshold of 0.2 s, a first press at 10.00 and a second at 10.15 are
        // 0.15 s apart and open the icon.
        if (c.isDoubleClick && now - c.doubleClickTimer <= c.doubleClickTimeThreshold) {
            if (Win95Window* window = c.currentWindow.get()) {
                if (window->isBrowser) {
                    Show(browser, true);
                    // The browser is used with the system mouse pointer, which has to be unlocked
                    // and shown except on mobile.
                    if (!Platform::IsMobile()) {
                        Cursor::SetLocked(false);
                        Cursor::SetVisible(true);
                    }
                } else {
                    OpenWindow(*window);
                }
            }
        } else if (!c.isDoubleClick) {
            c.isDoubleClick = true;
            c.doubleClickTimer = now;
        }
    }
    // Lets a lone first press lapse, so that a much later press starts a new pair instead of
    // completing the old one.
    if (c.isDoubleClick && now - c.doubleClickTimer > c.doubleClickTimeThreshold) c.isDoubleClick = false;
}

void Win95::OpenWindow(Win95Window& window) {
    if (!window.isGame) {
        Show(window.windowGO, true);
        return;
    }
    if (emulatorManager) emulatorManager->StartGame(window.gameName + ".gb");
    // From here Update stops moving the pointer, until "Menu" or StopPc clears the flag.
    gameRunning = true;
}

void Win95::PlayClick() {
    if (sfx && click) sfx->PlayOneShot(click);
}

void Win95::StartPc() {
    Show(startScreen, true);
    if (noises) noises->Play();
    // Must begin before Boot does, because Boot takes a silent sound source to mean that the start
    // sound is over.
    if (sfx && start) sfx->PlayOneShot(start);
    StartRoutine(Boot());
}

// Looks at the sound once a second, so a 2.5 s sound holds the splash for about 3 s. Without a
// sound source there is no wait.
Routine Win95::Boot() {
    while (sfx && sfx->isPlaying()) co_await Wait::Seconds(1);
    // Set only now, which keeps the pointer and the energy drain off during the splash.
    isStarted = true;
    Show(monitor, true);
    Show(blackScreen, false);
    Show(startScreen, false);
}

void Win95::StopPc() {
    Show(startScreen, true);
    if (sfx && stop) sfx->PlayOneShot(stop);
    StartRoutine(ShutDown());
    gameRunning = false;
    if (emulatorManager) emulatorManager->StopGame();
}

// Mirrors Boot, with the same wait for the sound source; the hum runs on under the stop sound and
// ends last.
Routine Win95::ShutDown() {
    while (sfx && sfx->isPlaying()) co_await Wait::Seconds(1);
    isStarted = false;
    Show(monitor, false);
    Show(blackScreen, true);
    Show(startScreen, false);
    if (noises) noises->Stop();
}

OUTSKIRTS_REGISTER_COMPONENT(Win95);
