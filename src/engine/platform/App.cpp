#include "engine/platform/App.h"

#include <chrono>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneWriter.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputScript.h"
#include "engine/input/Platform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/ui/UiSystem.h"

namespace {
App* gApp = nullptr;
}

App* App::Current() { return gApp; }

App::App(AppOptions options) : options_(std::move(options)) {
    gApp = this;
    if (!options_.dataDir.empty()) Paths::SetPersistentDataPath(options_.dataDir);
    Log::OpenFile(Paths::InData("outskirts.log"));  // first, so that a damaged preference is in the log
    Preferences::Reload();                          // a new app reads the store of its own data folder afresh
    Random::InitState(options_.seed
                          ? *options_.seed
                          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (options_.platform == "Android")
        Platform::Set(RuntimePlatform::Android);
    else if (options_.platform == "IPhone")
        Platform::Set(RuntimePlatform::IPhone);
    else
        Platform::Set(RuntimePlatform::Desktop);
    Time::Reset();
    Time::setTargetFrameRate(60);
    Input::Reset();
    InputDevices::LoadBindings(Paths::InData("bindings.json"));
    if (!options_.headless) {
        window_ = Window::Create({options_.width, options_.height, options_.fullscreen, true, "Outskirts"});
        if (!window_) options_.headless = true;
    }
    Renderer::Init(window_.get());
    AudioSystem::Init(options_.headless);
    // A terrain collider takes its ground from the drawn terrain on the same object.
    TerrainCollider::SetHeightSource([](const Object& o, HeightfieldData& out) {
        const Terrain* t = o.GetComponent<Terrain>();
        if (!t || t->heightmapResolution() < 2) return false;
        out.resolution = t->heightmapResolution();
        out.size = t->size;
        out.heights = t->heights();
        return true;
    });
    // A mesh collider without triangles of its own takes the mesh its object draws.
    MeshCollider::SetMeshSource([](const Object& o, MeshData& out) {
        const MeshRenderer* r = o.GetComponent<MeshRenderer>();
        if (!r || !r->sharedMesh()) return false;
        out.vertices = r->sharedMesh()->vertices();
        out.triangles = r->sharedMesh()->triangles();
        return true;
    });
    SceneManager::SetLoader([](const std::string& name) { return SceneLoader::Load(name); });
    if (!options_.inputScript.empty()) {
        script_ = std::make_unique<InputScript>(InputScript::Load(options_.inputScript));
        script_->onScreenshot = [](const std::string& f) { Renderer::RequestScreenshot(f); };
        script_->onQuit = [this] { Quit(0); };
    }
}

App::~App() {
    Shutdown();
    if (gApp == this) gApp = nullptr;
}

void App::Shutdown() {
    SceneManager::Unload();
    UiSystem::Shutdown();
    AudioSystem::Shutdown();
    Renderer::Shutdown();
    window_.reset();
    Log::CloseFile();
}

int App::width() const { return window_ ? window_->width() : options_.width; }
int App::height() const { return window_ ? window_->height() : options_.height; }

void App::LoadScene(const std::string& name) { SceneManager::LoadNow(name); }

void App::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

int App::Run() {
    try {
        LoadScene(options_.scene);
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; !quit_ && (options_.frames < 0 || frame < options_.frames); ++frame) {
        if (options_.frames >= 0 && frame == options_.frames - 1 && !options_.screenshot.empty())
            Renderer::RequestScreenshot(options_.screenshot);
        float dt = options_.fixedFrameTime;
        if (dt <= 0 && !window_) dt = 1.0f / 60;  // headless runs flat out, at a nominal 60 fps
        if (dt <= 0) {
            // Honour the target frame rate, then measure the frame that actually passed.
            const int fps = Time::targetFrameRate();
            if (fps > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        try {
            Frame(dt);
        } catch (const std::exception& e) {  // a broken scene asked for by a component
            Log::Error("{}", e.what());
            return 2;
        }
    }
    if (!options_.dumpScene.empty() && SceneManager::ActiveScene())
        if (!SceneWriter::WriteFile(*SceneManager::ActiveScene(), options_.dumpScene)) return 1;
    return exitCode_;
}

void App::FixedSteps() {
    Scene* scene = SceneManager::ActiveScene();
    fixedAccumulator_ += Time::deltaTime();
    const float step = Time::fixedDeltaTime();
    // A small tolerance keeps 1/60 s frames from drifting into an extra or a missing step.
    while (fixedAccumulator_ >= step - 1e-6) {
        fixedAccumulator_ -= step;
        Time::SetInFixedStep(true);
        Time::AdvanceFixed();
        scene->FixedUpdate();
        scene->routines().Resume(WaitKind::FixedStep);
        PhysicsSystem::Step(*scene, step);
        Time::SetInFixedStep(false);
    }
}

void App::Frame(float dt) {
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) return;

    // 1. Input: window events feed the devices and the UI; the script adds its events.
    Time::BeginFrame(dt);
    if (window_ && !window_->PollEvents()) Application::RequestQuit();
    if (script_) script_->Apply(Time::unscaledTime(), static_cast<float>(height()));
    InputDevices::Update(Time::unscaledDeltaTime());  // held sticks turn the look axes at a rate
    Input::BeginFrame(Time::unscaledDeltaTime());

    // 2. Components that were created since the last frame get their Start.
    scene->StartPending();

    // 3. Zero or more fixed steps: FixedUpdate, routines waiting a fixed step, physics and its events.
    FixedSteps();

    // 4. Update, routines waiting a frame / seconds / a condition, LateUpdate.
    scene->StartPending();
    scene->Update();
    scene->routines().Resume(WaitKind::Frame);
    scene->LateUpdate();

    // 5. The UI lays out, hit-tests and fires its handlers (also headless).
    UiSystem::Frame(*scene, width(), height());

    // 6. Sound follows the listener; rendering shows the last frame's picture in the window once
    //    it has the shadow maps of this one, draws the cameras, then the UI on top.
    AudioSystem::Update(*scene);
    Renderer::RenderFrame(*scene);
    UiSystem::Render();
    Renderer::EndFrame();

    // 7. Routines waiting for the end of the frame, lines logged by other threads, then deferred
    //    destruction and scene loads.
    scene->routines().Resume(WaitKind::EndOfFrame);
    Log::DeliverPending();
    Input::EndFrame();
    scene->FlushDestroyed();
    SceneManager::ApplyPendingLoad();
}
