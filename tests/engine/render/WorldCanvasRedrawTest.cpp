// A world canvas is drawn into its texture only when what it shows changes: the test paints the
// texture behind the UI's back and looks whether the next frame painted over it.
#include "RenderFixture.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {
// Face is anchored from 0 to 1 with no extra size, so its red covers the whole 32 × 32 canvas and
// the middle pixel shows the Image's colour.
const std::string kSign = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -1], "components": [{"type": "Camera"}]},
  {"name": "Board", "components": [{"type": "MeshRenderer", "mesh": "quad", "materials": [{"shader": "Unlit"}]}]},
  {"name": "Sign", "components": [{"type": "Canvas", "renderMode": 1, "targetRenderer": "Board"},
     {"type": "RectTransform", "sizeDelta": [32, 32]}],
   "children": [{"name": "Face", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
       "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [1, 0, 0, 1]}]}]}]})";
}  // namespace

class WorldCanvasRedraw : public RenderFixture {
protected:
    // Runs one frame, then reads the canvas's own texture rather than the window's picture. With
    // 32 × 32 pixels the index is 1024 / 2 + 16 = 528, which is row 16, column 16; without the 16
    // it would fall on the row's first pixel.
    Rgb Middle() {
        RunFrames(1);
        const std::vector<Color32> px = texture().ReadPixels();
        const Color32 c = px.at(px.size() / 2 + 16);
        return {c.r, c.g, c.b};
    }
    RenderTexture& texture() { return *scene().Find("Sign")->GetComponent<Canvas>()->texture(); }
    // Blue is the marker: a frame that leaves the texture alone keeps it, and one that draws the
    // canvas covers it. The scope ends with this function, before the next frame runs.
    void PaintBehindItsBack() {
        RenderTexture::Scope s(&texture());
        s.Clear(Color(0, 0, 1, 1));
    }
    Image& face() { return *scene().Find("Sign/Face")->GetComponent<Image>(); }
};

TEST_F(WorldCanvasRedraw, onlyAChangeDrawsItAgain) {
    LoadText(kSign);
    EXPECT_EQ(Middle().r, 255) << "the first frame draws it";
    PaintBehindItsBack();
    EXPECT_EQ(Middle().b, 255) << "nothing changed: the texture is left alone";

    face().color = Color(0, 1, 0, 1);
    EXPECT_EQ(Middle().g, 255) << "a new colour is drawn";

    auto picture = std::make_shared<Texture>(2, 2, TextureFormat::RGBA32, false);
    picture->SetPixels32(std::vector<Color32>(4, Color32{255, 255, 255, 255}));
    picture->Apply();
    face().color = Color::White();
    face().sprite = Sprite::Create(picture);
    EXPECT_EQ(Middle().g, 255) << "a white sprite";
    PaintBehindItsBack();
    // Only the pixels inside the texture change here; the Image keeps its sprite and colour. Red
    // at 255 rules out the blue marker, and blue at 0 rules out the earlier white too.
    picture->SetPixels32(std::vector<Color32>(4, Color32{255, 0, 0, 255}));
    picture->Apply();
    const Rgb red = Middle();
    EXPECT_EQ(red.r, 255) << "new pixels in the sprite's texture are drawn";
    EXPECT_EQ(red.b, 0);
}

// A canvas left as it was is not even painted again, so each thing a text or an element's place
// is drawn from must count as a change.
TEST_F(WorldCanvasRedraw, aNewTextOrAMovedElementDrawsItAgain) {
    LoadText(kSign);
    Object& label = *scene().Find("Sign/Face");
    Text& text = label.AddComponent<Text>();
    // With the Image off, its red fill stays out of the texture and the snapshots compare the text
    // alone.
    label.GetComponent<Image>()->setEnabled(false);
    text.text = "A";
    text.fontSize = 24;
    text.color = Color::White();
    RunFrames(1);
    const std::vector<Color32> a = texture().ReadPixels();
    PaintBehindItsBack();
    EXPECT_EQ(Middle().b, 255) << "nothing changed: left alone";
    text.text = "W";
    RunFrames(1);
    const std::vector<Color32> w = texture().ReadPixels();
    EXPECT_NE(w, a) << "another letter is drawn";
    text.text = "A";
    RunFrames(1);
    // Matching the first snapshot pixel for pixel takes a full repaint: blue left from the marker
    // or strokes left from the W would make it differ.
    EXPECT_EQ(texture().ReadPixels(), a) << "and back";
    label.GetComponent<RectTransform>()->anchoredPosition = Vector2(8, 0);
    RunFrames(1);
    EXPECT_NE(texture().ReadPixels(), a) << "moved";
}
