#pragma once
// The game scene's manager on "GameManager": applies the stored view and control settings at
// creation, shows the controls that suit the platform, loads the player's music for the radio,
// opens and closes the pause menu, and swaps in the tutorial map when the tutorial was chosen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Instantiate.h"
#include "game/GameSettings.h"
#include "game/PlatformObjects.h"

class AudioClip;
class Camera;
class Slider;
class Terrain;
class Toggle;
class TouchPad;

class GameManager : public Component {
    OUTSKIRTS_COMPONENT(GameManager)
public:
    GameSettings gameSettings;
    /// Every object tagged "Mirror" (filled at creation).
    std::vector<Ref<Object>> mirrors;
    /// The on-screen touch controls.
    Ref<Object> mobileInput;
    /// The radio's music, parallel lists in the order the loads completed.
    std::vector<std::shared_ptr<AudioClip>> musicClips;
    std::vector<std::string> musicNames;
    Ref<TouchPad> touchpad;
    Ref<Slider> sensitivitySlider;
    Ref<Slider> treesDrawDistanceSlider;
    Ref<Slider> drawingDistanceSlider;
    /// The parts of the normal world map, destroyed in the tutorial.
    std::vector<Ref<Object>> gameMap;
    /// Instantiated in the tutorial.
    std::shared_ptr<Prefab> tutorialMap;
    Ref<Transform> tutorialPlayerPosition;
    Ref<Toggle> isAutoClutch;
    /// Their far clipping distance is the drawing distance.
    std::vector<Ref<Camera>> cams;
    /// Every terrain of the scene (filled at creation).
    std::vector<Ref<Terrain>> terrains;
    std::vector<PlatformObjects> platformObjects;
    /// Pages drawn over the pause menu (settings, controls): Escape or B closes an open one
    /// first, and closing the pause menu closes them all.
    std::vector<Ref<Object>> pauseMenuPages;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- bound to the pause menu --------------------------------------------------------
    void ChangeSensitivity();
    void ChangeTreesDrawDistance();
    void ChangeDrawingDistance();
    void ChangeClutch();
    void CheckMirrors();
    void ExitGame();
    /// The pause menu's resume button: hides the menu as a second "Menu" press would.
    void ClosePauseMenu() { ShowPauseMenu(false); }
    /// Shows or hides the pause menu. While it is shown the world stands still (time scale 0:
    /// needs, physics, routines on game time); on computers the cursor is freed for it.
    void ShowPauseMenu(bool show);
    /// True while the pause menu holds the world still.
    bool paused() const { return paused_; }

    /// Loads one music file from "file://" + `filePath` into the radio's lists.
    Routine LoadMusic(std::string filePath);

private:
    void ApplyTreeDistance(float value);
    void ApplyDrawingDistance(float value);
    void ApplySensitivity(float value);
    void ShowPlatformControls();
    void StartMusicLoading();
    void EnterTutorial();
    /// Hides the open page over the pause menu; false when none was open.
    bool ClosePage();

    bool paused_ = false;
    bool menuPressIsFree_ = true;
    float timeScaleBeforePause_ = 1;
};
