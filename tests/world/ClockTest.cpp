#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/SceneFixture.h"
#include "world/Clock.h"
#include "world/DayCycleManager.h"

namespace {

TEST(ClockHands, sweepTakesTheShorterArcAndLandsExactlyOnTheTarget) {
    const struct {
        float current, target, result;
    } cases[] = {
        {0, 10, 10},                            // within one step: exactly there
        {0, 90, 14.4f},                         // a full step towards it
        {0, -90, -14.4f},                       // backwards is shorter
        {10, 350, -4.4f},                       // across 0 the short way, not 340 degrees round
        {350, 10, 364.4f}, {90, -2070, -2070},  // a target many turns away but in the same direction as now
    };
    for (const auto& k : cases)
        EXPECT_NEAR(Clock::Sweep(k.current, k.target, 14.4f), k.result, 1e-3) << k.current << " -> " << k.target;
}

class WallClock : public SceneFixture {};

TEST_F(WallClock, handsSweepFromTwelveAt720DegreesASecondAndThenShowTheTime) {
    LoadText(R"({"objects": [
      {"name": "Day", "components": [{"type": "DayCycleManager", "cycleDuration": 60, "time": 15,
        "lightingIntensity": {"keys": [{"time": 0, "value": 1}]}}]},
      {"name": "Wall clock", "components": [{"type": "Clock", "time": "Day", "hourArrow": "Hour", "minuteArrow": "Minute"}],
       "children": [{"name": "Hour"}, {"name": "Minute"}]}]})");
    auto& day = *scene().FindObjectOfType<DayCycleManager>();
    auto& clock = *scene().FindObjectOfType<Clock>();
    day.setEnabled(false);  // 06:00 held still
    RunFrames(1);           // one frame of 1/60 s covers no fixed step yet
    RunSeconds(0.021f);
    EXPECT_NEAR(clock.currentHourRotation, -14.4f, 1e-3) << "06:00 is -90: backwards from 0";
    EXPECT_NEAR(clock.currentMinuteRotation, 14.4f, 1e-3) << "the minute hand's 12 o'clock is 90";
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(clock.currentHourRotation, -90);
    EXPECT_FLOAT_EQ(clock.currentMinuteRotation, 90 - 0.25f * 8640);
    // Each hand lies along its pivot's -Z: at six the hour hand points down, the minute hand up.
    Transform& hour = *scene().Find("Wall clock/Hour")->GetComponent<Transform>();
    Transform& minute = *scene().Find("Wall clock/Minute")->GetComponent<Transform>();
    EXPECT_NEAR(hour.TransformDirection({0, 0, -1}).y, -1, 1e-4);
    EXPECT_NEAR(minute.TransformDirection({0, 0, -1}).y, 1, 1e-4);
    day.SetTime(22.5f);  // 09:00: the hour hand at the viewer's left, the clock's +X
    RunSeconds(0.5f);
    EXPECT_NEAR(hour.TransformDirection({0, 0, -1}).x, 1, 1e-4);
}

}  // namespace
