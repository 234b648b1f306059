/*
 * Drives the player of the loaded game scene through scripted axes, buttons and touches and checks
 * the resulting speed, height, jumps, climbing, zoom and camera pitch. The fixture loads the
 * scene, looks up the player's controller and body and lets the player settle, so that tests begin
 * at rest on the ground. Inputs set by a test stay in force until it changes them, and they take
 * effect only as frames run. The label test needs no input and calls its function directly.
 */
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/FirstPersonMovement.h"
#include "player/Jump.h"
#include "player/TouchCameraRotation.h"
#include "player/Zoom.h"
#include "support/SceneFixture.h"

// The player in the real game scene, driven through the virtual input layer.
class PlayerScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadAsset("Game");
        player = scene().Find("Player");
        move = player->GetComponent<FirstPersonMovement>();
        body = player->GetComponent<Rigidbody>();
        // Jumping depends on ground contact and a test may take the starting height as its
        // reference, so the fall after loading has to be over first.
        RunSeconds(1);  // settle on the ground
    }
    // The value persists from frame to frame, so a test has to set the axis back to 0 to let the
    // player stop.
    void Hold(const char* axis, float v) { Input::SetAxis(InputSource::Script, axis, v); }
    void Press(const char* button, bool held) { Input::SetButton(InputSource::Script, button, held); }
    Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
    /// Puts the player on the ground at (x, z) facing `yaw` and lets it settle.
    void PlaceAt(float x, float y, float z, float yaw) {
        player->transform().SetPositionAndRotation({x, y, z}, math::Euler(0, yaw, 0));
        // Moving the transform does not stop the body, so speed from an earlier climb or walk
        // would otherwise carry on at the new place.
        body->velocity = Vector3(0);
        RunSeconds(0.5f);
    }
    Object* player = nullptr;
    FirstPersonMovement* move = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(PlayerScene, walkingRunningAndSpeedOverridesSetTheHorizontalVelocityAndNothingSlides) {
    struct Case {
        bool run;
        bool override_;
        float speed;
        bool running;
    };
    // Walking gives 5 and running 9. In the last case the override brings the speed down to 2, yet
    // the player still counts as running, because that follows the held button and not the speed.
    for (Case c : {Case{false, false, 5, false}, Case{true, false, 9, true}, Case{true, true, 2, true}}) {
        if (c.override_) move->speedOverrides.push_back([] { return 2.0f; });
        Press("Run", c.run);
        Hold("Vertical", 1);
        RunSeconds(1);
        EXPECT_NEAR(glm::length(Flat(body->velocity)), c.speed, 0.05) << "speed " << c.speed;
        EXPECT_EQ(move->IsRunning(), c.running);
        const Vector3 dir = math::Normalized(Flat(body->velocity));
        EXPECT_GT(glm::dot(dir, Flat(player->transform().forward())), 0.99f) << "along the view";
        Hold("Vertical", 0);
        Press("Run", false);
        // The override would otherwise stay in the list and keep acting on the player after this
        // case.
        move->speedOverrides.clear();
        RunSeconds(0.5f);  // the axis eases back to zero
        EXPECT_NEAR(glm::length(Flat(body->velocity)), 0, 1e-3) << "no sliding once the keys are up";
    }
}

TEST_F(PlayerScene, aJumpNeedsGroundUnderTheFeet) {
    int jumps = 0;
    player->GetComponent<Jump>()->Jumped.push_back([&] { ++jumps; });
    const float y0 = player->transform().position().y;
    Press("Jump", true);
    RunFrames(1);
    Press("Jump", false);
    // A quarter of a second after the jump the player is still well above the ground, which makes
    // the second press one in mid-air.
    RunSeconds(0.25f);
    EXPECT_GT(player->transform().position().y, y0 + 0.3f);
    EXPECT_EQ(jumps, 1);
    Press("Jump", true);  // in the air: nothing
    RunFrames(1);
    Press("Jump", false);
    EXPECT_EQ(jumps, 1);
    RunSeconds(1.5f);
    // Back at the starting height within five centimetres, so the refused jump added nothing.
    EXPECT_NEAR(player->transform().position().y, y0, 0.05);
}

TEST_F(PlayerScene, theStepUpJumpFiresWhenWalkingIntoAStepNotWhenStandingBeforeIt) {
    int jumps = 0;
    player->GetComponent<Jump>()->Jumped.push_back([&] { ++jumps; });
    Object* step = scene().Find("World map/Yard/Porch step");
    ASSERT_NE(step, nullptr);
    const Vector3 s = step->transform().position();
    // Stand half a metre in front of the step, facing it (+Z is its far side).
    PlaceAt(s.x, s.y + 0.2f, s.z - 0.9f, 0);
    RunSeconds(1);
    EXPECT_EQ(jumps, 0) << "standing still never hops";
    Hold("Vertical", 1);
    RunSeconds(1);
    Hold("Vertical", 0);
    // At least one, because the step-up may fire more than once while the player keeps walking.
    EXPECT_GE(jumps, 1);
    EXPECT_GT(player->transform().position().z, s.z - 0.3f) << "up onto the step";
}

TEST_F(PlayerScene, holdingForwardInsideALadderVolumeClimbs) {
    Object* volume = scene().Find("World map/Lookout tower/Ladder/Climb volume");
    ASSERT_NE(volume, nullptr);
    const Vector3 v = volume->transform().position();
    // The volume's position is taken as 3.3 above the ground, and all heights below are measured
    // from there.
    const float ground = v.y - 3.3f;
    PlaceAt(v.x, ground + 0.1f, v.z - 0.2f, 0);
    Hold("Vertical", 1);
    RunFrames(1, 0.1f);  // five physics steps from rest: +5 m/s less the gravity of those steps
    // One frame of 0.1 seconds holds five steps of 0.02, and each step's gravity takes off 0.196.
    // All five leave about 4.02 of the initial 5, and four leave about 4.22, so the speed must lie
    // between these two with 0.01 to spare.
    EXPECT_GE(body->velocity.y, 5 - 5 * 9.81f * 0.02f - 0.01f);
    EXPECT_LE(body->velocity.y, 5 - 4 * 9.81f * 0.02f + 0.01f) << "the first step's gravity is held by the ground";
    RunSeconds(2);
    EXPECT_LE(body->velocity.y, 4.5f + 1e-3f) << "the climb is capped";
    EXPECT_GT(player->transform().position().y, ground + 4) << "climbed";
    Hold("Vertical", 0);
    // Forward is let go, and the extra second gives a climb that ended too fast the time to show
    // up as excess height.
    RunSeconds(1);
    EXPECT_LT(player->transform().position().y, ground + 12) << "and not flung into the sky";
    PlaceAt(v.x, ground + 0.1f, v.z - 0.2f, 0);
    // Same place and facing as before, so only the sign of the axis differs from the climb that
    // worked.
    Hold("Vertical", -1);
    RunSeconds(1);
    Hold("Vertical", 0);
    EXPECT_LT(player->transform().position().y, ground + 0.5f) << "backwards does not climb";
}

TEST_F(PlayerScene, climbingTheTowerLadderPastTheTopEndsStandingOnTheDeck) {
    Object* volume = scene().Find("World map/Lookout tower/Ladder/Climb volume");
    Object* deck = scene().Find("World map/Lookout tower/Deck");
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(deck, nullptr);
    const Vector3 v = volume->transform().position();
    const Vector3 d = deck->transform().position();
    PlaceAt(v.x, v.y - 3.2f, v.z - 0.2f, 0);
    Hold("Vertical", 1);  // forward held all the way up and a moment past the top
    RunSeconds(4);
    Hold("Vertical", 0);
    // Time to land and come to rest, as the final check asks for almost no speed.
    RunSeconds(2);
    const Vector3 p = player->transform().position();
    // Accepts heights from 0.05 below to 0.25 above the deck's position, narrow enough to rule out
    // hanging on the ladder or falling back down.
    EXPECT_NEAR(p.y, d.y + 0.1f, 0.15f) << "standing on the deck, not under it or flung over it";
    EXPECT_LT(std::abs(p.x - d.x), 1.4f);
    EXPECT_LT(std::abs(p.z - d.z), 1.5f) << "within the rail";
    EXPECT_NEAR(glm::length(body->velocity), 0, 0.05f);
}

TEST_F(PlayerScene, zoomStaysWithinItsRange) {
    Zoom* zoom = scene().Find("Player/View rig/Main Camera")->GetComponent<Zoom>();
    Camera* cam = zoom->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(zoom->defaultFOV, 60);
    // Far more scrolling than the range needs, so the zoom has to stop at its limit: fully in is 1
    // with a field of view of 15, fully out is 0 with the default 60.
    for (int i = 0; i < 40; ++i) {
        Input::AddAxisDelta(InputSource::Script, "Mouse ScrollWheel", 3);
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(zoom->currentZoom, 1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 15);
    for (int i = 0; i < 40; ++i) {
        Input::AddAxisDelta(InputSource::Script, "Mouse ScrollWheel", -3);
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(zoom->currentZoom, 0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
}

TEST_F(PlayerScene, theTouchOrbitCameraNeverPitchesPast90Degrees) {
    Object& camObj = scene().CreateObject("Orbit");
    auto& orbit = camObj.AddComponent<TouchCameraRotation>();
    orbit.target = &player->transform();
    Input::SetTouch(1, {500, 300});
    RunFrames(1);
    Input::SetTouch(1, {500, -5000});  // far below where it touched down, and held there
    for (int i = 0; i < 120; ++i) {
        // The finger shifts by one pixel between frames, from -5000 to -5001 and back, so the
        // touch keeps moving while it stays far below its start.
        Input::SetTouch(1, {500, -5000 - static_cast<float>(i % 2)});
        RunFrames(1);
        // Checked in every frame, since a pitch that overshoots and is pulled back later would not
        // show in the final value.
        EXPECT_LE(orbit.y, 90);
    }
    EXPECT_FLOAT_EQ(orbit.y, 90);
    Input::EndTouch(1);
    RunFrames(2);
}

TEST_F(PlayerScene, theGearLabelReadsReverseNeutralAndNumbers) {
    struct Case {
        int gear;
        const char* text;
    };
    // The gear number is offset by one: 0 is reverse, 1 is neutral, and from 2 on the label shows
    // one less, so 2 reads as 1 and 6 as 5.
    for (Case c : {Case{0, "Gear: R"}, Case{1, "Gear: N"}, Case{2, "Gear: 1"}, Case{6, "Gear: 5"}}) {
        EXPECT_EQ(FirstPersonMovement::GearLabel(c.gear), c.text);
    }
}
