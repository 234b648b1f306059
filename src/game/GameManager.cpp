/*
 * Runs a game scene's settings, pause menu, tutorial start and radio music. Awake applies the
 * stored preferences to terrains, cameras and look controls, then brings the sliders in line; from
 * then on each slider's handler applies and stores its own value. Update opens and closes the
 * pause menu through ShowPauseMenu, which stops the clock, and `paused_` with the saved time scale
 * makes that reversible. Music files load in separate routines that add to the clip lists as they
 * finish.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClipRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/Terrain.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchPad.h"
#include "game/ControlsMenu.h"
#include "player/FirstPersonLook.h"

void GameManager::Fields(FieldVisitor& f) {
    f("gameSettings", gameSettings)("mobileInput", mobileInput)("touchpad", touchpad);
    f("sensitivitySlider", sensitivitySlider)("treesDrawDistanceSlider", treesDrawDistanceSlider);
    f("drawingDistanceSlider", drawingDistanceSlider)("gameMap", gameMap)("tutorialMap", tutorialMap);
    f("tutorialPlayerPosition", tutorialPlayerPosition)("isAutoClutch", isAutoClutch)("cams", cams);
    f("platformObjects", platformObjects)("pauseMenuPages", pauseMenuPages);
}

void GameManager::Awake() {
    Time::setTargetFrameRate(60);
    if (Slider* s = sensitivitySlider.get()) s->onValueChanged.AddListener([this](float) { ChangeSensitivity(); });
    if (Slider* s = treesDrawDistanceSlider.get())
        s->onValueChanged.AddListener([this](float) { ChangeTreesDrawDistance(); });
    if (Slider* s = drawingDistanceSlider.get())
        s->onValueChanged.AddListener([this](float) { ChangeDrawingDistance(); });

    terrains.clear();
    for (Terrain* t : gameObject().scene().FindObjectsOfType<Terrain>()) terrains.emplace_back(t);
    const float trees = Preferences::GetFloat("TreeDistance", 150);
    const float drawing = Preferences::GetFloat("DrawingDistance", 300);
    const float sensitivity = Preferences::GetFloat("Sensitivity", 1.6f);
    // Applied directly as well, because a scene may lack a slider and then no handler would run.
    ApplyTreeDistance(trees);
    ApplyDrawingDistance(drawing);
    ApplySensitivity(sensitivity);
    // Moving a slider fires its handler, which applies and stores the same value again.
    if (Slider* s = sensitivitySlider.get()) s->setValue(sensitivity);
    if (Slider* s = treesDrawDistanceSlider.get()) s->setValue(trees);
    if (Slider* s = drawingDistanceSlider.get()) s->setValue(drawing);

    ShowPlatformControls();

    mirrors.clear();
    for (Object* m : gameObject().scene().FindGameObjectsWithTag("Mirror")) mirrors.emplace_back(m);
    // Set without notifying, so the toggle's handler does not run; the one call below brings the
    // mirrors in line.
    if (Toggle* t = gameSettings.mirrorsEnabled.get())
        t->SetIsOnWithoutNotify(Preferences::GetInt("mirrorsEnabled", 0) > 0);
    gameSettings.UpdateMirrors(mirrors);

    StartMusicLoading();
    Preferences::GetInt("postProcessingEnabled", 0);  // read as stored; no effect uses it
    Application::UnloadUnusedAssets();
    if (Preferences::GetInt("Tutorial", 0) == 1) EnterTutorial();
}

void GameManager::Start() {
    // Play starts with the pause menu closed: on computers the mouse looks around.
    if (Platform::Current() != RuntimePlatform::Android) ShowPauseMenu(false);
    // Shown without a notification, since the call below stores the setting from the toggle
    // itself; a stored value above 0 counts as on.
    if (Toggle* t = isAutoClutch.get()) t->SetIsOnWithoutNotify(Preferences::GetInt("isAutoClutch", 0) > 0);
    ChangeClutch();
}

void GameManager::Update() {
    Object* pause = gameSettings.menuPause.get();
    // A press that a controls page took as a new binding (or as giving up) does not toggle the menu.
    if (Input::GetButtonDown("Menu") || Input::GetButtonDown("Cancel")) menuPressIsFree_ = !ControlsMenu::IsCapturing();
    // The menu acts when a button is released, but whether the press was free is settled when it
    // goes down. If the press that ends a wait for a binding is also Menu or Cancel, this stays
    // false through its release, when IsCapturing is already false again; the next press decides
    // anew.
    if (!menuPressIsFree_) return;
    const bool menu = Input::GetButtonUp("Menu"), cancel = Input::GetButtonUp("Cancel");
    // Must come before the toggle: with a page open, the release closes that page and leaves the
    // pause menu up; with none open, it goes on to close the menu.
    if (paused_ && (menu || cancel) && ClosePage()) return;  // one step back at a time
    if (pause && menu)
        ShowPauseMenu(!pause->activeSelf());
    else if (paused_ && cancel)  // B on a gamepad backs out of the menu too
        ShowPauseMenu(false);
}

// Leaving for the menu from the pause menu must not carry a stopped clock into the next scene.
void GameManager::OnDestroy() {
    if (paused_) Time::setTimeScale(timeScaleBeforePause_);
    paused_ = false;
}

// Closes at most one page, the first active one in list order, and tells whether it did. Update
// uses that for a single step back, while ShowPauseMenu repeats it until none is open.
bool GameManager::ClosePage() {
    for (Ref<Object>& page : pauseMenuPages)
        if (page && page->activeSelf()) {
            page->SetActive(false);
            return true;
        }
    return false;
}

void GameManager::ShowPauseMenu(bool show) {
    Object* pause = gameSettings.menuPause.get();
    if (!pause) return;
    if (!show)
        while (ClosePage()) {
        }
    pause->SetActive(show);
    // The scale is put back as it was, so a world sped up or slowed down resumes at its own pace.
    if (show && !paused_) {
        // Saved only on the way into a pause. With a world at scale 2, showing saves 2 and sets 0;
        // showing again must not save that 0, and hiding puts 2 back.
        timeScaleBeforePause_ = Time::timeScale();
        Time::setTimeScale(0);
    } else if (!show && paused_) {
        Time::setTimeScale(timeScaleBeforePause_);
    }
    paused_ = show;
    if (Platform::Current() == RuntimePlatform::Android) return;
    Cursor::SetLocked(!show);
    Cursor::SetVisible(show);
}

// ---- settings -----------------------------------------------------------------------------

void GameManager::ApplyTreeDistance(float value) {
    for (Ref<Terrain>& t : terrains) {
        if (!t) continue;
        t->treeDistance = value;
        // Trees turn into flat billboards at half the draw distance: 150 gives 75.
        t->treeBillboardDistance = value * 0.5f;
    }
}

void GameManager::ApplyDrawingDistance(float value) {
    for (Ref<Camera>& c : cams)
        if (c) c->farClipPlane = value;
}

// Both ways of looking share one value. The player is looked up by name on each change and may be
// absent.
void GameManager::ApplySensitivity(float value) {
    if (TouchPad* pad = touchpad.get()) pad->sensitivity = value;
    // The mouse look uses the same setting on computers.
    if (Object* player = gameObject().scene().Find("Player"))
        if (auto* look = player->GetComponent<FirstPersonLook>()) look->sensitivity = value;
}

void GameManager::ChangeSensitivity() {
    if (!sensitivitySlider) return;
    ApplySensitivity(sensitivitySlider->value());
    Preferences::SetFloat("Sensitivity", sensitivitySlider->value());
}

void GameManager::ChangeTreesDrawDistance() {
    if (!treesDrawDistanceSlider) return;
    ApplyTreeDistance(treesDrawDistanceSlider->value());
    Preferences::SetFloat("TreeDistance", treesDrawDistanceSlider->value());
}

void GameManager::ChangeDrawingDistance() {
    if (!drawingDistanceSlider) return;
    ApplyDrawingDistance(drawingDistanceSlider->value());
    Preferences::SetFloat("DrawingDistance", drawingDistanceSlider->value());
}

void GameManager::ChangeClutch() {
    const bool on = isAutoClutch && isAutoClutch->isOn();
    Preferences::SetInt("isAutoClutch", on ? 1 : 0);
    Preferences::Save();
    // Vehicles re-read the setting here once they exist in the world.
}

void GameManager::CheckMirrors() { gameSettings.UpdateMirrors(mirrors); }

void GameManager::ExitGame() { SceneManager::LoadScene("Menu"); }

void GameManager::ShowPlatformControls() {
    const RuntimePlatform p = Platform::Current();
    if (p != RuntimePlatform::Android && mobileInput) mobileInput->SetActive(false);
    const bool phone = p == RuntimePlatform::Android || p == RuntimePlatform::IPhone;
    // Each pair is an either-or: the mobile half shows on Android and iPhone, the pc half
    // elsewhere.
    for (PlatformObjects& pair : platformObjects) {
        if (pair.mobile) pair.mobile->SetActive(phone);
        if (pair.pc) pair.pc->SetActive(!phone);
    }
}

// ---- tutorial -----------------------------------------------------------------------------

void GameManager::EnterTutorial() {
    if (tutorialMap) {
        // A map that cannot be made is logged and the rest still happens: the game map goes and
        // the player is moved.
        try {
            Instantiate(*tutorialMap, Vector3(0), Quaternion(1, 0, 0, 0));
        } catch (const std::exception& e) {
            Log::Error("The tutorial map cannot be made: {}", e.what());
        }
    }
    for (Ref<Object>& part : gameMap)
        if (part) Destroy(part.get());
    // The marker is only a place: its position and rotation are read before it is destroyed.
    if (Transform* start = tutorialPlayerPosition.get()) {
        if (Object* player = gameObject().scene().Find("Player"))
            player->transform().SetPositionAndRotation(start->position(), start->rotation());
        Destroy(&start->gameObject());
    }
}

// ---- music --------------------------------------------------------------------------------

void GameManager::StartMusicLoading() {
    namespace fs = std::filesystem;
    const fs::path folder = Paths::InData("Radio");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Cannot create the music folder {}: {}", folder.string(), ec.message());
        return;
    }
    std::vector<std::string> files;
    // If the folder cannot be read, the iterator given `ec` starts at its end and no file is
    // loaded.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string path = entry.path().string();
        // Compares the last four characters exactly, so "song.MP3" is not taken. The length check
        // comes first because size() - 4 would wrap around for a shorter path.
        auto endsWith = [&](const char* e) { return path.size() >= 4 && path.compare(path.size() - 4, 4, e) == 0; };
        if (endsWith(".wav") || endsWith(".mp3") || endsWith(".ogg")) files.push_back(path);
    }
    std::sort(files.begin(), files.end());  // a stable start order; completion order decides the lists
    for (const std::string& f : files) StartRoutine(LoadMusic(f));
}

// The path is taken by value: the routine can outlive the list in StartMusicLoading, and a
// reference into it would dangle after the wait.
Routine GameManager::LoadMusic(std::string filePath) {
    AudioClipRequest request = AudioClipRequest::Get("file://" + filePath);
    co_await Wait::Until([&] { return request.isDone(); });
    if (request.succeeded()) {
        // Clip and name are added together, so that one index fits both lists; a file that fails
        // adds to neither and is only logged.
        musicClips.push_back(request.clip());
        musicNames.push_back(std::filesystem::path(filePath).filename().string());
    } else {
        Log::Error("{}", request.error());
    }
}  // the request is released with the routine

OUTSKIRTS_REGISTER_COMPONENT(GameManager);
OUTSKIRTS_REGISTER_METHOD(GameManager, ExitGame);
OUTSKIRTS_REGISTER_METHOD(GameManager, ClosePauseMenu);
OUTSKIRTS_REGISTER_METHOD(GameManager, CheckMirrors);
OUTSKIRTS_REGISTER_METHOD(GameManager, ChangeClutch);
OUTSKIRTS_REGISTER_METHOD(GameManager, ChangeSensitivity);
OUTSKIRTS_REGISTER_METHOD(GameManager, ChangeTreesDrawDistance);
OUTSKIRTS_REGISTER_METHOD(GameManager, ChangeDrawingDistance);
