// The tutorial map as a newcomer plays it: every lesson waits for its own action, in order, on
// foot and then in the yard's car.
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/TutorialSteps.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"
#include "support/SceneFixture.h"
#include "vehicles/CarController.h"
#include "vehicles/CarEnter.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/FuelTank.h"
#include "vehicles/IgnitionClass.h"
#include "vehicles/Vehicle.h"

class TutorialScene : public SceneFixture {
protected:
    // The preference is set before the scene loads, so that the map comes up as the tutorial. The
    // second of running time lets the scene settle before the first lesson is read.
    void SetUp() override {
        SceneFixture::SetUp();
        Preferences::SetInt("Tutorial", 1);
        LoadAsset("Game");
        RunSeconds(1);
        steps = scene().FindObjectOfType<TutorialSteps>();
        ASSERT_NE(steps, nullptr);
    }
    // A failed assertion can end a test with a button or axis still held. Input is shared between
    // tests, so everything is released here.
    void TearDown() override {
        Input::ReleaseAll();
        SceneFixture::TearDown();
    }
    void Hold(const char* b, bool on) { Input::SetButton(InputSource::Script, b, on); }
    // Gives the press a frame of its own, then two frames for the release and its effects, so that
    // two taps in a row count as two presses.
    void Tap(const char* b) {
        Hold(b, true);
        RunFrames(1);
        Hold(b, false);
        RunFrames(2);
    }
    // Ends with half a second without input, so the player has slowed down before the next step of
    // a test.
    void Walk(float seconds, bool run) {
        Hold("Run", run);
        Input::SetAxis(InputSource::Script, "Vertical", 1);
        RunSeconds(seconds);
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        Hold("Run", false);
        RunSeconds(0.5f);
    }
    Item* Thing(const char* name) {
        Object* o = scene().Find(std::string("Tutorial map/") + name);
        return o ? o->GetComponent<Item>() : nullptr;
    }
    /// Puts one of the table's things a metre before the view and clicks it.
    void PickUp(Item* item) {
        // A failed assertion here or below ends only this helper, and the test goes on with the
        // next line.
        ASSERT_NE(item, nullptr);
        const Transform& view = Camera::main()->transform();
        // Kinematic, the thing hangs where it is put instead of falling out of the view before the
        // click.
        item->rb->isKinematic = true;
        item->transform().setPosition(view.position() + view.forward());
        RunFrames(2);
        Input::SetMouseButton(0, true);
        RunFrames(1);
        Input::SetMouseButton(0, false);
        RunFrames(2);
        ASSERT_TRUE(item->isGrabbed) << item->itemName;
    }
    /// The world centre of a part of the tutorial's car.
    Vector3 CarPart(const char* name) {
        Transform* t = car().transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        // Takes the middle of the collider's bounds, since a part's own position need not lie
        // inside its collider. Bounds from 1.0 to 1.2 in height give 1.1.
        Vector3 lo, hi;
        t->gameObject().GetComponent<Collider>()->GetBounds(lo, hi);
        return (lo + hi) * 0.5f;
    }
    Vehicle& car() { return *steps->car; }
    float CarSpeed() { return glm::length(car().rb->velocity); }
    std::string Lesson() { return steps->lesson->text; }
    // Belongs to the scene loaded in SetUp; a test that loads the scene again must look the object
    // up anew.
    TutorialSteps* steps = nullptr;
};

TEST_F(TutorialScene, eachLessonWaitsForItsActionAndTheLastSaysHowToGoOn) {
    // Lessons count from 0 while the progress text counts from 1, so lesson 0 of the thirteen
    // shows "1 / 13". The value 13 at the end means that all are done, and the progress text is
    // then empty.
    EXPECT_EQ(steps->current(), 0);
    EXPECT_THAT(Lesson(), ::testing::HasSubstr("Walk"));
    EXPECT_EQ(steps->progress->text, "1 / 13");
    Tap("Jump");
    EXPECT_EQ(steps->current(), 0) << "a jump does not teach walking";
    Walk(1.5f, false);
    EXPECT_EQ(steps->current(), 1);
    EXPECT_THAT(Lesson(), ::testing::HasSubstr("Run"));
    Walk(1.5f, true);
    EXPECT_EQ(steps->current(), 2);
    RunSeconds(1);
    Tap("Jump");
    RunSeconds(1);
    EXPECT_EQ(steps->current(), 3);
    Tap("Crouch");
    EXPECT_EQ(steps->current(), 4);
    Tap("Crouch");
    Item* bread = Thing("Tutorial Bread 0");
    Item* other = Thing("Tutorial Bread 2");
    // These two are never picked up in this test, but they must be on the map as well.
    ASSERT_TRUE(Thing("Tutorial WaterBottle 1") && Thing("Tutorial CanisterPetrol 3")) << "things on the table";
    PickUp(bread);
    EXPECT_EQ(steps->current(), 5);
    Tap("Action");  // eats the bread
    EXPECT_EQ(steps->current(), 6);
    PickUp(other);
    // The same button drops or throws, depending on how long it is held. Half a second must not
    // complete the lesson and 1.2 s must, so the bread has to be picked up again in between.
    Input::SetMouseButton(0, true);
    RunSeconds(0.5f);
    Input::SetMouseButton(0, false);
    RunFrames(2);
    EXPECT_EQ(steps->current(), 6) << "a short click only drops it";
    PickUp(other);
    Input::SetMouseButton(0, true);
    RunSeconds(1.2f);
    Input::SetMouseButton(0, false);
    RunFrames(2);
    EXPECT_EQ(steps->current(), 7);

    // Driving: the car waits in the yard with fuel in its tank and the handbrake set.
    ASSERT_NE(steps->car.get(), nullptr);
    CarController& controller = *car().car;
    IgnitionClass& ignition = *car().ignition;
    EXPECT_TRUE(controller.handbrakeIsOn);
    EXPECT_GT(car().GetComponent<Drivetrain>()->fuelTank->fuelLevel, 1);
    EXPECT_THAT(Lesson(), ::testing::HasSubstr("get in"));
    Tap("Action");
    EXPECT_EQ(steps->current(), 7) << "E away from the car";
    Object& player = *scene().Find("Player");
    const Transform& zone = controller.carEnter->transform();
    // Puts the player's origin 0.9 m below the middle of the entry zone, turned the way the car
    // faces. The frames that follow let the zone notice the player before the action button is
    // tapped.
    player.transform().SetPositionAndRotation(zone.position() - Vector3(0, 0.9f, 0), car().transform().rotation());
    RunFrames(3);
    Tap("Action");
    ASSERT_TRUE(player.GetComponent<FirstPersonMovement>()->isSittingInCar);
    EXPECT_EQ(steps->current(), 8);

    AimAt(CarPart("Ignition lock"));
    Input::SetMouseButton(0, true);
    // Holds the ignition until the engine catches, for at most 720 frames, which is 12 s at 60
    // frames a second.
    for (int frames = 0; !ignition.isStarted && frames < 60 * 12; ++frames) RunFrames(1);
    Input::SetMouseButton(0, false);
    RunFrames(2);
    ASSERT_TRUE(ignition.isStarted) << "caught within 12 s of cranking";
    EXPECT_EQ(steps->current(), 9);
    // Seated in the car, the jump button works the handbrake, which was set when the car was
    // found.
    Tap("Jump");
    EXPECT_FALSE(controller.handbrakeIsOn);
    EXPECT_EQ(steps->current(), 10);

    Input::SetAxis(InputSource::Script, "Vertical", 1);
    RunSeconds(1);
    EXPECT_EQ(steps->current(), 10) << "in neutral the car does not move";
    // The throttle is let go and the clutch held before the shift, and the clutch is released
    // before the throttle returns, so first gear is engaged without load.
    Input::SetAxis(InputSource::Script, "Vertical", 0);
    Hold("Clutch", true);
    RunFrames(2);
    Tap("ShiftUp");
    Hold("Clutch", false);
    Input::SetAxis(InputSource::Script, "Vertical", 1);
    // Stops as soon as the lesson changes, or after 900 frames, which is 15 s.
    for (int frames = 0; steps->current() == 10 && frames < 60 * 15; ++frames) RunFrames(1);
    EXPECT_EQ(steps->current(), 11) << "ten metres driven";

    Input::SetAxis(InputSource::Script, "Vertical", 0);
    Tap("Jump");
    EXPECT_EQ(steps->current(), 11) << "the handbrake set while rolling is not a stop";
    // Releases the handbrake set while rolling, so the tap after the stop sets it again instead of
    // letting it off.
    Tap("Jump");
    Hold("Clutch", true);
    Input::SetAxis(InputSource::Script, "Vertical", -1);
    // Brakes with the clutch held, so the engine no longer drives the wheels, until the speed is
    // at most 0.1 or 10 s have passed.
    for (int frames = 0; CarSpeed() > 0.1f && frames < 60 * 10; ++frames) RunFrames(1);
    Input::SetAxis(InputSource::Script, "Vertical", 0);
    Tap("Jump");
    Hold("Clutch", false);
    EXPECT_EQ(steps->current(), 12);
    Tap("Action");
    EXPECT_FALSE(player.GetComponent<FirstPersonMovement>()->isSittingInCar);
    EXPECT_EQ(steps->current(), 13);
    EXPECT_THAT(Lesson(), ::testing::HasSubstr("Esc"));
    EXPECT_EQ(steps->progress->text, "");
}

TEST_F(TutorialScene, theLessonsSpeakRussianWhenRussianIsChosen) {
    // SetUp has already loaded the map with the earlier language, so the choice is stored first
    // and the scene loaded once more. The lesson is then read from the newly found object, not
    // through steps.
    Preferences::SetInt("languageIndex", 0);
    LoadAsset("Game");
    RunFrames(2);
    EXPECT_THAT(scene().FindObjectOfType<TutorialSteps>()->lesson->text, ::testing::HasSubstr("Ходите"));
}
