// The UI drawn through a real GL context (SDL's offscreen driver in CI); skipped without one.
#include "engine/render/RenderFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace {
// A camera clearing to black, and `objects`.
std::string SceneWith(const std::string& objects) {
    // The camera entry ends with a comma, so the string passed in must hold at least one object
    // for the JSON to be well formed.
    return R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera",
        "clearFlags": 2, "backgroundColor": "#000000"}]}, )" +
           objects + "]}";
}

// A canvas (no scaler: one unit per pixel of the 64 × 64 window) with `children`.
std::string ScreenCanvas(const std::string& children) {
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children + "]}";
}

// One finished entry for a components list, stretched over the whole parent. It carries no comma,
// so callers write one before the next component.
const std::string kFullRect =
    R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
}  // namespace

class UiDrawing : public RenderFixture {};

TEST_F(UiDrawing, imagesDrawOverTheViewInOrderAndFilledOnesOnlyInPart) {
    // Siblings draw in list order, so Half comes out over Back. With fillAmount 0.5 it covers the
    // left 32 of 64 columns, and the samples at 16 and 48 fall in the middle of either half.
    LoadText(SceneWith(ScreenCanvas(R"({"name": "Back", "components": [)" + kFullRect +
                                    R"(, {"type": "Image", "color": "#FF0000"}]},
        {"name": "Half", "components": [)" +
                                    kFullRect + R"(, {"type": "Image", "color": "#00FF00",
          "imageType": 1, "fillMethod": 0, "fillAmount": 0.5}]})")));
    const std::shared_ptr<Texture> picture = Frame();
    EXPECT_EQ(Rgb::Of(picture->GetPixel(16, 32)).g, 255) << "the filled left half";
    EXPECT_EQ(Rgb::Of(picture->GetPixel(48, 32)).r, 255) << "the background image shows on the right";
    EXPECT_EQ(Rgb::Of(picture->GetPixel(48, 32)).g, 0);
}

TEST_F(UiDrawing, spritesAndTextShowTheirPixels) {
    LoadText(SceneWith(ScreenCanvas(R"({"name": "Picture", "components": [)" + kFullRect + R"(, {"type": "Image"}]},
        {"name": "Label", "components": [)" +
                                    kFullRect + R"(, {"type": "Text", "text": "Ж", "fontSize": 60,
          "alignment": 4, "color": "#000000"}]})")));
    auto yellow = std::make_shared<Texture>(4, 4);
    yellow->Fill({1, 1, 0, 1});
    yellow->Apply();
    // Set after loading and before Frame(), so the picture is drawn with it.
    scene().Find("Canvas/Picture")->GetComponent<Image>()->sprite = Sprite::Create(yellow);
    const std::shared_ptr<Texture> picture = Frame();
    // A corner pixel, clear of the centred letter. Blue tells the two cases apart: 0 for yellow,
    // 255 for white.
    EXPECT_EQ(Rgb::Of(picture->GetPixel(2, 2)).b, 0) << "the sprite's yellow, not white";
    EXPECT_EQ(Rgb::Of(picture->GetPixel(2, 2)).r, 255);
    int dark = 0;
    // The yellow behind has full red, so pixels with red under 128 come from the black letter.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) dark += Rgb::Of(picture->GetPixel(x, y)).r < 128;
    EXPECT_GT(dark, 100) << "the letter's strokes";
}

TEST_F(UiDrawing, aWorldCanvasShowsOnItsQuad) {
    // The camera clears to black, so blue has to come from the canvas background. Spot takes the
    // middle 20 of 100 units, so the centre pixel is red while one near the window's edge is not.
    LoadText(SceneWith(R"({"name": "Screen", "position": [0, 0, 1], "scale": [2, 2, 1],
        "components": [{"type": "MeshRenderer", "mesh": "quad", "materials": [{"shader": "Unlit"}]}]},
      {"name": "Monitor", "components": [{"type": "Canvas", "renderMode": 1, "targetRenderer": "Screen",
          "backgroundColor": "#0000FF"}, {"type": "RectTransform", "sizeDelta": [100, 100]}],
        "children": [{"name": "Spot", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]},
          {"type": "Image", "color": "#FF0000"}]}]})"));
    const std::shared_ptr<Texture> picture = Frame();
    EXPECT_EQ(Rgb::Of(picture->GetPixel(32, 32)).r, 255) << "the canvas's image in the middle of the quad";
    EXPECT_EQ(Rgb::Of(picture->GetPixel(4, 32)).b, 255) << "its background around it";
}
