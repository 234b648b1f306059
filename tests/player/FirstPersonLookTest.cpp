// Looking around on a phone: the look pad's drag turns the player in proportion to the
// sensitivity (the pad applies it; the look must not apply it a second time).
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/ui/TouchPad.h"
#include "player/FirstPersonLook.h"
#include "support/SceneFixture.h"

class PhoneLook : public SceneFixture {
protected:
    void TearDown() override {
        Platform::Set(RuntimePlatform::Desktop);
        SceneFixture::TearDown();
    }
    /// Degrees the player turns for a drag of `pixels` across the look pad.
    float TurnFor(float sensitivity, float pixels) {
        Platform::Set(RuntimePlatform::Android);
        LoadAsset("Game");
        RunFrames(2);
        Object* player = scene().Find("Player");
        scene().FindObjectOfType<TouchPad>()->sensitivity = sensitivity;
        player->GetComponent<FirstPersonLook>()->sensitivity = sensitivity;
        const float before = player->transform().eulerAngles().y;
        const Vector2 start(1000, 300);  // on the right half, where the pad is
        Input::SetTouch(1, start);
        RunFrames(2);
        for (int i = 1; i <= 10; ++i) {
            Input::SetTouch(1, start + Vector2(pixels * static_cast<float>(i) / 10, 0));
            RunFrames(1);
        }
        Input::EndTouch(1);
        RunFrames(3);
        float turned = player->transform().eulerAngles().y - before;
        if (turned < -180) turned += 360;
        return turned;
    }
};

TEST_F(PhoneLook, theTurnGrowsWithTheSensitivityNotWithItsSquare) {
    const float at16 = TurnFor(1.6f, 50), at32 = TurnFor(3.2f, 50);
    EXPECT_GT(at16, 1) << "a drag turns the player";
    EXPECT_NEAR(at32 / at16, 2, 0.1) << at16 << " and " << at32 << " degrees";
}
