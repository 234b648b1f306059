#pragma once
// The house computer in the real game scene: the desk's components, a way to put the player in
// the chair's zone, to sit, to boot, to point at an icon and to press the console's and the
// desktop's buttons frame by frame; and the log lines written meanwhile.
#include <filesystem>
#include <string>
#include <vector>

#include "computer/PcButton.h"
#include "computer/PcSeat.h"
#include "computer/Win95.h"
#include "computer/Win95Cursor.h"
#include "computer/Win95Window.h"
#include "emulator/host/DefaultEmulatorManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetPaths.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "player/FirstPersonMovement.h"
#include "support/SceneFixture.h"

class ComputerScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        logId_ = Log::Subscribe([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        Log::Unsubscribe(logId_);
        SceneFixture::TearDown();
    }
    /// Loads the game scene and runs its first frame.
    void Load() {
        LoadAsset("Game");
        RunFrames(1);
        pc = scene().Find("House computer")->GetComponent<Win95>();
        host = pc->emulatorManager.get();
        seat = pc->seats.at(0).get();
        player = scene().Find("Player")->GetComponent<FirstPersonMovement>();
    }
    std::filesystem::path Games() const { return std::filesystem::path(dataDir()) / "PcGames"; }
    std::filesystem::path Saves() const { return std::filesystem::path(dataDir()) / "PcGamesSaves"; }
    /// Copies a bundled cartridge into the games folder under `name`.
    void AddGame(const std::string& name, const std::string& bundled) {
        std::filesystem::create_directories(Games());
        std::filesystem::copy_file(AssetPaths::Resolve("cartridges/" + bundled), Games() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    /// Holds a virtual button for one frame, then lets it go for one frame.
    void Tap(const char* button) {
        Input::SetButton(InputSource::Script, button, true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, button, false);
        RunFrames(1);
    }
    void Hold(const char* button, bool held) { Input::SetButton(InputSource::Script, button, held); }
    /// Puts the player into the chair's zone (or 5 m away from it) and lets the physics see it.
    void StandInZone(bool inZone = true) {
        Vector3 at = seat->transform().position();
        if (!inZone) at += Vector3(0, 0, -5);
        player->transform().setPosition(at + Vector3(0, 0.05f, 0));
        if (auto* rb = player->GetComponent<Rigidbody>()) rb->velocity = Vector3(0);
        RunFrames(3, 0.02f);
    }
    void SitDown() {
        StandInZone();
        Tap("Action");
    }
    void Boot() {
        pc->StartPc();
        RunSeconds(6);
    }
    /// Puts the pointer's tip on the middle of a rectangle of the desktop.
    void PointAt(const RectTransform& target) {
        pc->cursor->cursorRect->anchoredPosition = target.screenRect().center() - pc->canvasRect->position();
        RunFrames(1);
    }
    void PointAt(Win95Window& icon) { PointAt(*icon.file); }
    Win95Window& Icon(const std::string& name) {
        for (const Ref<Win95Window>& w : pc->windows)
            if (w && w->gameObject().name == name) return *w;
        throw std::runtime_error("no icon " + name);
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }

    Win95* pc = nullptr;
    DefaultEmulatorManager* host = nullptr;
    PcSeat* seat = nullptr;
    FirstPersonMovement* player = nullptr;
    std::vector<std::string> log;

private:
    int logId_ = 0;
};
