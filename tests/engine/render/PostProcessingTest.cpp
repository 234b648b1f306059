// The picture options between the cameras and the window: anti-aliasing, HDR with tone mapping,
// bloom, grading and vignette, render resolution and dynamic resolution.
#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

namespace {
std::string ViewOf(const std::string& objects, const std::string& camera = "") {
    return R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "clearFlags": 2,
        "backgroundColor": "#404040", "farClipPlane": 100)" +
           camera + R"(}]})" + (objects.empty() ? "" : ",") + objects + "]}";
}

// An unlit box whose colour is the emission (values over 1 are brighter than white).
std::string GlowBox(const std::string& position, const std::string& emission, const std::string& scale = "[1, 1, 1]") {
    return R"({"name": "Glow", "position": )" + position + R"(, "scale": )" + scale +
           R"(, "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [{"shader": "Unlit",
        "color": "#000000", "emissionColor": )" +
           emission + "}]}]}";
}

std::string Volume(const std::string& profile) {
    return R"({"name": "Volume", "components": [{"type": "PostProcessVolume", "profile": )" + profile + "}]}";
}
}  // namespace

class PostProcessing : public RenderFixture {
protected:
    void TearDown() override {
        Renderer::SetAntiAliasing(0);
        Renderer::SetHdr(false);
        Renderer::SetRenderScale(1, 1);
        Renderer::SetDynamicResolution(false);
        QualitySettings::SetQualityLevel(0);
        RenderFixture::TearDown();
    }
    int RedAt(int x, int y) { return Rgb::Of(Frame()->GetPixel(x, y)).r; }
};

TEST_F(PostProcessing, multisamplingBlendsTheEdgesOfATurnedBox) {
    // A box turned 30 degrees: without samples every pixel is box or background, with them the
    // edge pixels take shades in between.
    const std::string box = R"({"name": "Box", "position": [0, 0, 3], "rotation": [0, 0, 30], "components": [
        {"type": "MeshRenderer", "mesh": "box", "materials": [{"shader": "Unlit", "color": "#FF0000"}]}]})";
    auto countShades = [&](int samples) {
        Renderer::SetAntiAliasing(samples);
        LoadText(ViewOf(box, R"(, "backgroundColor": "#000000")"));
        auto picture = Frame();
        int between = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const int r = Rgb::Of(picture->GetPixel(x, y)).r;
                between += r > 20 && r < 235;
            }
        return between;
    };
    EXPECT_EQ(countShades(0), 0);
    EXPECT_GT(countShades(4), 20);
    EXPECT_EQ(Renderer::antiAliasing(), 4);
}

TEST_F(PostProcessing, hdrToneMapsValuesOverOneIntoRangeAndKeepsThemApart) {
    auto centre = [&](const char* emission) {
        LoadText(ViewOf(GlowBox("[0, 0, 3]", emission)));
        return RedAt(kSize / 2, kSize / 2);
    };
    EXPECT_EQ(centre("[1.5, 0, 0, 1]"), 255) << "without HDR the picture clips at white";
    EXPECT_EQ(centre("[3, 0, 0, 1]"), 255);
    Renderer::SetHdr(true);
    const int bright = centre("[1.5, 0, 0, 1]"), brighter = centre("[3, 0, 0, 1]");
    EXPECT_LT(bright, 252);
    EXPECT_GT(bright, 230);
    EXPECT_GT(brighter, bright + 4) << "twice as bright still reads brighter";
    EXPECT_NEAR(centre("[0.5, 0, 0, 1]"), 128, 2) << "values below the shoulder keep their level";
}

TEST_F(PostProcessing, bloomBrightensAroundAGlowingObjectAndNothingElse) {
    Renderer::SetHdr(true);
    const std::string bloomOn = Volume(R"({"bloom": true, "bloomThreshold": 1, "bloomIntensity": 1})");
    const std::string small = "[0.3, 0.3, 0.3]";
    // 6 pixels right of a small glowing box's edge, on the grey background.
    auto beside = [&](const std::string& emission, bool bloom) {
        LoadText(ViewOf(GlowBox("[0, 0, 3]", emission, small) + (bloom ? "," + bloomOn : "")));
        return RedAt(kSize / 2 + 12, kSize / 2);
    };
    const int plain = beside("[4, 4, 4, 1]", false);
    EXPECT_EQ(plain, 64);
    EXPECT_GT(beside("[4, 4, 4, 1]", true), plain + 8);
    EXPECT_EQ(beside("[0.8, 0.8, 0.8, 1]", true), plain) << "nothing over the threshold, nothing blooms";
}

TEST_F(PostProcessing, vignetteDarkensTheCornersOfPostProcessingCamerasOnly) {
    const std::string volume = Volume(R"({"vignetteIntensity": 0.8, "contrast": 1, "saturation": 1,
        "colorFilter": "#FFFFFF"})");
    for (bool post : {false, true}) {
        LoadText(ViewOf(volume, post ? R"(, "renderPostProcessing": true)" : ""));
        auto picture = Frame();
        const int centre = Rgb::Of(picture->GetPixel(kSize / 2, kSize / 2)).r;
        const int corner = Rgb::Of(picture->GetPixel(1, 1)).r;
        EXPECT_EQ(centre, 64) << "post " << post;
        if (post)
            EXPECT_LT(corner, centre - 20);
        else
            EXPECT_EQ(corner, centre);
    }
}

TEST_F(PostProcessing, renderScaleAndDynamicResolutionSizeTheCamerasPicture) {
    LoadText(ViewOf(GlowBox("[0, 0, 3]", "[1, 0, 0, 1]"), R"(, "allowDynamicResolution": true)"));
    Frame();
    EXPECT_EQ(Renderer::Stats().renderWidth, kSize);
    Renderer::SetRenderScale(0.5f, 0.25f);
    auto picture = Frame();
    EXPECT_EQ(Renderer::Stats().renderWidth, 32);
    EXPECT_EQ(Renderer::Stats().renderHeight, 16);
    EXPECT_EQ(picture->width(), kSize) << "the picture is scaled up to the window";
    EXPECT_EQ(Rgb::Of(picture->GetPixel(kSize / 2, kSize / 2)).r, 255);

    Renderer::SetRenderScale(1, 1);
    Renderer::SetDynamicResolution(true);
    for (int i = 0; i < 6; ++i) Renderer::ObserveFrameTime(50);  // a run of long frames
    Frame();
    EXPECT_FLOAT_EQ(Renderer::dynamicResolutionScale(), 0.9f);
    EXPECT_EQ(Renderer::Stats().renderWidth, 57);
    for (int i = 0; i < 60; ++i) Renderer::ObserveFrameTime(50);
    EXPECT_FLOAT_EQ(Renderer::dynamicResolutionScale(), 0.5f) << "never below half";
    for (int i = 0; i < 90; ++i) Renderer::ObserveFrameTime(5);  // a long run of easy frames
    EXPECT_FLOAT_EQ(Renderer::dynamicResolutionScale(), 0.6f);
    Renderer::SetDynamicResolution(false);
    Frame();
    EXPECT_EQ(Renderer::Stats().renderWidth, kSize);
}
