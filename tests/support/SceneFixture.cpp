/*
 * Starts a headless app on its own temporary folder for each test and drives it frame by frame.
 * SetUp must run before the other helpers, since they work through app_ or the active scene.
 * RunSeconds and AimAt both advance the game through RunFrames, so simulated time depends on the
 * frames asked for and not on the wall clock.
 */
#include "support/SceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

std::string MakeTempDir(const std::string& prefix) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void SceneFixture::SetUp() {
    dataDir_ = MakeTempDir("outskirts-test");
    Log::SetEcho(std::getenv("OUTSKIRTS_TEST_LOG") != nullptr);
    AppOptions o;
    o.headless = true;
    o.dataDir = dataDir_;
    o.fixedFrameTime = 1.0f / 60;
    o.seed = 1;
    app_ = std::make_unique<App>(o);
}

void SceneFixture::TearDown() {
    // The app goes first, so that its shutdown still finds the data folder. The error code
    // overload keeps a failed removal from throwing.
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    Log::SetEcho(true);
}

Scene& SceneFixture::scene() { return *SceneManager::ActiveScene(); }

Scene& SceneFixture::LoadText(const std::string& json, const std::string& name) {
    // The text and name are captured by value, so the loader doesn't depend on the caller's
    // strings. Other scene names still load normally, which lets a text scene switch to a real
    // one.
    SceneManager::SetLoader([json, name](const std::string& n) {
        return n == name ? SceneLoader::LoadText(name, json, name + ".json") : SceneLoader::Load(n);
    });
    SceneManager::LoadNow(name);
    return scene();
}

Scene& SceneFixture::LoadAsset(const std::string& name) {
    app_->LoadScene(name);
    return scene();
}

void SceneFixture::RunFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) app_->Frame(dt);
}

void SceneFixture::RunSeconds(float seconds, float dt) {
    // Rounds to the nearest whole frame: 0.3 s at 1/60 gives 18 frames.
    const int n = static_cast<int>(seconds / dt + 0.5f);
    RunFrames(n, dt);
}

void SceneFixture::AimAt(const Vector3& target) {
    // Each round measures the remaining angles in the view's own space, feeds them in as mouse
    // movement and runs a frame: 32 degrees of yaw becomes 10 axis units. Measuring again corrects
    // what is left, and twelve rounds bound the loop if the view can't reach the target.
    for (int i = 0; i < 12; ++i) {
        const Transform& view = Camera::main()->transform();
        const Vector3 local = glm::inverse(view.rotation()) * (target - view.position());
        const float yaw = math::kRad2Deg * std::atan2(local.x, local.z);
        const float pitch = math::kRad2Deg * std::atan2(local.y, std::hypot(local.x, local.z));
        if (std::abs(yaw) < 0.05f && std::abs(pitch) < 0.05f) break;
        constexpr float kDegreesPerUnit = 1.6f * 2;  // the look's default sensitivity
        Input::AddAxisDelta(InputSource::Script, "Mouse X", yaw / kDegreesPerUnit);
        Input::AddAxisDelta(InputSource::Script, "Mouse Y", pitch / kDegreesPerUnit);
        RunFrames(1);
    }
    RunFrames(2);  // the interaction ray follows at the next fixed step
}
