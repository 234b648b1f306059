#pragma once
// Headless scenes on a 1920 x 1080 screen, with the renderer's picture options put back after
// each test (they live for the whole process, as they do in the game).
#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "support/SceneFixture.h"

class GraphicsSettingsScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir_;
        o.fixedFrameTime = 1.0f / 60;
        o.width = 1920;
        o.height = 1080;
        app_.reset();
        app_ = std::make_unique<App>(o);
    }
    void TearDown() override {
        Renderer::SetAntiAliasing(0);
        Renderer::SetHdr(false);
        Renderer::SetRenderScale(1, 1);
        Renderer::SetDynamicResolution(false);
        Renderer::SetVsync(true);
        QualitySettings::SetQualityLevel(0);
        SceneFixture::TearDown();
    }
    /// The size the screen cameras draw at now.
    static Vector2 RenderSize() {
        return {static_cast<float>(static_cast<int>(Renderer::ScreenWidth() * Renderer::renderScale().x + 1e-3f)),
                static_cast<float>(static_cast<int>(Renderer::ScreenHeight() * Renderer::renderScale().y + 1e-3f))};
    }
};
