// The flashlight in the game scene: switched on from the hands it is held before the view and
// the hands are free; switched off, or with a flat battery, it is put down.
#include "engine/render/Light.h"
#include "player/FlashLight.h"
#include "player/ItemScene.h"

class FlashLightScene : public ItemScene {
protected:
    void SetUp() override {
        ItemScene::SetUp();
        // Carry uses the manager and the view that ItemScene::SetUp prepares, so it must come
        // after it. Each test then starts with the lamp in the hands.
        item = &Carry("Flashlight");
        lamp = item->GetComponent<FlashLight>();
    }
    Item* item = nullptr;
    FlashLight* lamp = nullptr;
};

TEST_F(FlashLightScene, switchedOnItIsHeldBeforeTheViewAndTheHandsCarryOtherThings) {
    Tap("Action");
    EXPECT_TRUE(lamp->isOn);
    EXPECT_TRUE(lamp->flashLight->enabled());
    EXPECT_FALSE(move->isGrabbing) << "not carried any more";
    EXPECT_EQ(item->transform().parent(), &view());
    EXPECT_LT(math::Distance(item->transform().localPosition(), lamp->grabPosition), 1e-4f);
    EXPECT_TRUE(item->rb->isKinematic);

    Item& bread = Carry("Bread");
    EXPECT_TRUE(bread.isGrabbed) << "the hands are free for carrying";
    // Drops the bread, so the hands are empty again before the next tap and the put-down checks
    // concern the lamp alone.
    Click();

    Tap("Action");
    EXPECT_FALSE(lamp->isOn);
    EXPECT_FALSE(lamp->flashLight->enabled());
    EXPECT_EQ(item->transform().parent(), nullptr);
    EXPECT_LT(math::Distance(item->transform().position(), move->grabPosition->position()), 1e-3f)
        << "put down at the carry point";
    EXPECT_FALSE(item->rb->isKinematic);
    RunFrames(1);
    Tap("Action");
    EXPECT_FALSE(lamp->isOn) << "lying there, it does not switch on";
}

TEST_F(FlashLightScene, aFlatBatterySwitchesItOffAndDropsItHalfASecondAfter0point05) {
    // At 0.1 a second a level of 0.05 lasts 0.5 s: after 0.4 s about 0.01 is left, and the next
    // 0.2 s would need 0.02, so the lamp goes out in between.
    lamp->bataryLevel = 0.05f;
    Tap("Action");
    ASSERT_TRUE(lamp->isOn);
    RunSeconds(0.4f);
    EXPECT_TRUE(lamp->isOn) << lamp->bataryLevel;
    EXPECT_NEAR(lamp->bataryLevel, 0.05f - 0.1f * 0.4f, 1e-4f) << "0.1 a second from the frame after it went on";
    RunSeconds(0.2f);
    EXPECT_FALSE(lamp->isOn);
    EXPECT_EQ(item->transform().parent(), nullptr) << "dropped";
    // Grabbed by a direct call, so the check does not depend on the dropped lamp lying under the
    // view's ray.
    item->GrabItem();
    ASSERT_TRUE(item->isGrabbed);
    Tap("Action");
    EXPECT_FALSE(lamp->isOn) << "a flat battery gives no light";
}
