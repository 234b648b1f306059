/*
 * Runs the emulator as a scene component, driven by two coroutines. Awake builds the video and
 * save objects and the emulator that uses them. StartGame launches Load, which checks and reads
 * the file, gives it to the emulator and then launches Run, which advances the emulator once per
 * engine frame. An EmulatorError in either routine is reported through Fail and ends that routine.
 */
#include "emulator/host/DefaultEmulatorManager.h"

#include <filesystem>

#include "emulator/Emulator.h"
#include "emulator/EmulatorError.h"
#include "emulator/cartridge/CartridgeFiles.h"
#include "emulator/host/DefaultAudioOutput.h"
#include "emulator/host/DefaultSaveMemory.h"
#include "emulator/host/DefaultVideoOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

using Button = emulator::EmulatorBase::Button;

// Defined here because the unique_ptr members need the complete video and save types, which the
// header only declares.
DefaultEmulatorManager::DefaultEmulatorManager() = default;
// The emulator goes first: dropping its game writes the battery save through saveMemory_.
DefaultEmulatorManager::~DefaultEmulatorManager() { Emulator.reset(); }

void DefaultEmulatorManager::Fields(FieldVisitor& f) {
    f("ScreenRenderer", ScreenRenderer)("isStarted", isStarted)("isSitting", isSitting)("messageText", messageText);
}

std::string DefaultEmulatorManager::GamesFolder() { return Paths::InData("PcGames"); }
std::string DefaultEmulatorManager::SavesFolder() { return Paths::InData("PcGamesSaves"); }

void DefaultEmulatorManager::Awake() {
    _keyMapping = {{"EmulatorUp", Button::Up},       {"EmulatorDown", Button::Down},    {"EmulatorLeft", Button::Left},
                   {"EmulatorRight", Button::Right}, {"EmulatorA", Button::A},          {"EmulatorB", Button::B},
                   {"EmulatorStart", Button::Start}, {"EmulatorSelect", Button::Select}};
    // The video and save objects come first because the emulator is handed references to them and
    // does not own them.
    video_ = std::make_unique<DefaultVideoOutput>();
    saveMemory_ = std::make_unique<DefaultSaveMemory>(SavesFolder());
    auto* audio = GetComponent<DefaultAudioOutput>();
    Emulator = std::make_unique<emulator::Emulator>(*video_, audio, saveMemory_.get());
    if (ScreenRenderer) {
        // Assigning the texture once is enough: the video output resizes and refills this same
        // object and never replaces it.
        if (auto material = ScreenRenderer->material()) material->mainTexture = video_->texture();
        ShowScreen(false);
    }
    // The source stays off until Run switches it on, after a cartridge has loaded.
    if (auto* source = GetComponent<AudioSource>()) source->setEnabled(false);
    if (messageText) messageText->gameObject().SetActive(false);
}

void DefaultEmulatorManager::Update() {
    if (!isStarted || !isSitting) return;
    for (const auto& [name, button] : _keyMapping) {
        // Only changes are sent, so a held button gives one call when it goes down and one when it
        // comes up.
        if (Input::GetButtonDown(name))
            Emulator->SetInput(button, true);
        else if (Input::GetButtonUp(name))
            Emulator->SetInput(button, false);
    }
}

// Loading goes on after this returns. isStarted therefore does not say that the load succeeded;
// isRunning tells whether the cartridge is being stepped.
void DefaultEmulatorManager::StartGame(const std::string& filename) {
    ShowScreen(true);
    if (messageText) messageText->gameObject().SetActive(false);
    StartRoutine(Load(filename));
    isStarted = true;
}

void DefaultEmulatorManager::StopGame() {
    StopAllRoutines();
    // Run cannot clear this itself when it is stopped from outside while waiting for a frame.
    running_ = false;
    ShowScreen(false);
    isStarted = false;
}

void DefaultEmulatorManager::ShowScreen(bool shown) {
    if (ScreenRenderer) ScreenRenderer->gameObject().SetActive(shown);
}

// Logging comes before the early return, so a failure is recorded even when no message text is
// assigned.
void DefaultEmulatorManager::Fail(const std::string& logged, const std::string& shown) {
    Log::Error("{}", logged);
    if (!messageText) return;
    messageText->text = shown;
    messageText->gameObject().SetActive(true);
}

// The name is taken by value because the coroutine goes on using it after StartGame's reference
// may have ended.
Routine DefaultEmulatorManager::Load(std::string filename) {
    const std::string path = GamesFolder() + "/" + filename;
    Log::Info("Loading ROM from {}.", path);
    std::error_code code;
    // With an error code, exists does not throw on a file system error but returns false, so a
    // path that cannot be examined is reported as missing.
    if (!std::filesystem::exists(path, code)) {
        Fail("File couldn't be found.", filename + " is gone from PcGames.");
        co_return;
    }
    // The loader reads whatever it is given to the end: a folder, a device or a huge file is
    // refused here, before it could make the game wait or run out of memory.
    if (const std::string problem = emulator::CheckCartridgeFile(path); !problem.empty()) {
        Fail("Error during loading the ROM.\n" + problem, filename + " is not a cartridge image.");
        co_return;
    }
    WebRequest request = WebRequest::Get("file://" + path);
    // The lambda may hold a reference because request lives in the coroutine frame, which survives
    // the suspension.
    co_await Wait::Until([&request] { return request.isDone(); });
    if (!request.succeeded()) {
        Fail("Error during loading the ROM.\n" + request.error(), filename + " could not be read.");
        co_return;
    }
    try {
        Emulator->LoadRom(request.data());
    } catch (const emulator::EmulatorError& e) {
        Fail(e.what(), filename + " does not run: " + e.what());
        co_return;
    }
    // Reached only after a successful load, since each failure above has already returned.
    StartRoutine(Run());
}

Routine DefaultEmulatorManager::Run() {
    running_ = true;
    if (auto* source = GetComponent<AudioSource>()) source->setEnabled(true);
    for (;;) {
        try {
            Emulator->RunNextStep();
        } catch (const emulator::EmulatorError& e) {
            // The loop ends for good on an error; only another load starts stepping again.
            running_ = false;
            Fail(e.what(), std::string("The cartridge stopped: ") + e.what());
            co_return;
        }
        // Waiting after the step lets the first console frame run without an extra frame of delay.
        co_await Wait::Frame();
    }
}

OUTSKIRTS_REGISTER_COMPONENT(DefaultEmulatorManager);
