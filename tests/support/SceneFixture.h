#pragma once
// Scene-level test support: a headless app with a fresh data folder and a fixed frame time,
// a way to load scenes from text, and a loop that runs frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The scene in play.
    Scene& scene();
    /// Loads a scene from JSON text (as a file named `name`.json would be).
    Scene& LoadText(const std::string& json, const std::string& name = "Test");
    /// Loads a real scene from assets/scenes.
    Scene& LoadAsset(const std::string& name);
    /// Runs `n` frames of `dt` seconds each (default 1/60).
    void RunFrames(int n, float dt = 1.0f / 60);
    /// Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(float seconds, float dt = 1.0f / 60);
    /// Turns the main camera's view with scripted mouse moves until its centre rests on `target`.
    void AimAt(const Vector3& target);
    /// The fresh data folder of this test.
    const std::string& dataDir() const { return dataDir_; }

    std::unique_ptr<App> app_;
    std::string dataDir_;
};

/// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix);
