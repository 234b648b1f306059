// Spray cans in the game scene: the cap's tint, taking the can into use and spraying with the
// primary button, and an empty can dropping by itself.
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "player/ItemScene.h"
#include "player/SprayPaint.h"

// Adds nothing to ItemScene; it gives these tests a suite name of their own.
class SprayScene : public ItemScene {};

TEST_F(SprayScene, theCapIsTintedWithACopyNamedAfterTheColourAndTheSprayTakesIt) {
    struct Case {
        Color color;
        const char* name;
    };
    // The can starts untouched in the world, and one frame lets it tint its cap by itself before
    // ChangeColor is called by hand.
    Item& it = Spawn("Red spray paint", Ahead(3));
    RunFrames(1);
    SprayPaint& can = *it.GetComponent<SprayPaint>();
    EXPECT_EQ(can.cap->GetComponent<MeshRenderer>()->sharedMaterial()->name, "Color CC1414FF") << "at the first frame";
    // The name is "Color " and the four channels as two hex digits each: 0.2 * 255 = 51 = 33, 0.4
    // gives 66, 0.6 gives 99 and alpha 1 gives FF. The all-zero case shows that alpha is written
    // too.
    for (Case c : {Case{{1, 0, 0, 1}, "Color FF0000FF"}, Case{{0.2f, 0.4f, 0.6f, 1}, "Color 336699FF"},
                   Case{{0, 0, 0, 0}, "Color 00000000"}}) {
        can.color = c.color;
        can.ChangeColor();
        const auto& m = *can.cap->GetComponent<MeshRenderer>()->sharedMaterial();
        EXPECT_EQ(m.name, c.name);
        EXPECT_EQ(m.color, c.color);
        EXPECT_EQ(can.spray->startColor, c.color);
    }
}

TEST_F(SprayScene, actionTakesTheCanIntoUseThePrimaryButtonSpraysAndActionPutsItDown) {
    Item& it = Carry("Blue spray paint");
    SprayPaint& can = *it.GetComponent<SprayPaint>();
    Tap("Action");
    ASSERT_TRUE(can.isOn);
    RunFrames(1);
    EXPECT_TRUE(move->playerEffects->isPlaying()) << "the cap sound plays out while the button is up";
    EXPECT_EQ(move->spray.get(), &can);
    EXPECT_FALSE(can.cap->activeSelf());
    EXPECT_EQ(it.transform().parent(), &view());
    EXPECT_FALSE(move->isGrabbing);

    // The cap sound and the hiss share playerEffects, so isPlaying alone can't tell them apart;
    // the clip is compared as well.
    Input::SetMouseButton(0, true);
    RunFrames(3);
    EXPECT_TRUE(can.spray->isPlaying());
    EXPECT_TRUE(move->playerEffects->isPlaying());
    EXPECT_EQ(move->playerEffects->clip, can.spraySfx) << "the hiss";
    Input::SetMouseButton(0, false);
    RunFrames(2);
    EXPECT_FALSE(can.spray->isPlaying());

    // The second Action undoes each step of the first: the player's reference to the can is
    // cleared, the cap shows again, the can leaves the view's transform and its body is handed
    // back to physics.
    Tap("Action");
    EXPECT_FALSE(can.isOn);
    EXPECT_EQ(move->spray.get(), nullptr);
    EXPECT_TRUE(can.cap->activeSelf());
    EXPECT_EQ(it.transform().parent(), nullptr);
    EXPECT_FALSE(it.rb->isKinematic);
}

TEST_F(SprayScene, anEmptyCanDropsAsSoonAsItIsTakenIntoUse) {
    Item& it = Carry("Red spray paint");
    SprayPaint& can = *it.GetComponent<SprayPaint>();
    // Emptied while carried but not yet in use, so the drop has to come from the Action itself,
    // with no spraying before it.
    can.level = 0;
    Tap("Action");
    EXPECT_FALSE(can.isOn);
    EXPECT_EQ(move->spray.get(), nullptr);
    EXPECT_EQ(it.transform().parent(), nullptr);
}
