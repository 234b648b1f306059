/*
 * Checks curve evaluation on its own, then an animator on a small two-legged figure built from
 * scene text. The figure tests set the speed parameter, let frames run where motion matters, and
 * read back the state name or the bones' rotations. Each test loads its own figure, so no pose
 * carries over.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/SceneFixture.h"

namespace {

TEST(AnimationCurveTest, evaluatesBetweenKeysInAnyOrderAndHoldsTheEnds) {
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(0.5f), 0) << "no keys";
    // The keys are out of time order, so evaluation cannot rely on the list's order. Times outside
    // 0 to 1 hold the nearest end, and NaN gives the earliest key's value, 1.
    c.keys = {{1, 0}, {0, 1}, {0.5f, 0.5f}};
    const struct {
        float t, v;
    } cases[] = {{-1, 1},        {0, 1}, {0.25f, 0.75f}, {0.5f, 0.5f},
                 {0.75f, 0.25f}, {1, 0}, {2, 0},         {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const auto& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.v) << k.t;
}

// A figure with two legs; the states are listed out of threshold order on purpose.
const char* kFigure = R"({"objects": [{"name": "Figure", "components": [{"type": "Animator", "body": "Body",
  "states": [{"name": "Walk", "threshold": 1, "swing": 30, "stepRate": 1, "bob": 0.04},
             {"name": "Idle", "threshold": 0, "swing": 0, "stepRate": 0.3},
             {"name": "Turn", "threshold": 0.2, "swing": 8, "stepRate": 1, "sway": 3}],
  "limbs": [{"bone": "Left"}, {"bone": "Right", "phase": 0.5}]}],
  "children": [{"name": "Body", "children": [{"name": "Left", "position": [-0.1, 0.9, 0]},
                                             {"name": "Right", "position": [0.1, 0.9, 0]}]}]}]})";

class AnimatorTest : public SceneFixture {
protected:
    Animator& Load() {
        LoadText(kFigure);
        return *scene().FindObjectOfType<Animator>();
    }
    // Euler angles may come back as 330 for a swing of -30; DeltaAngle from 0 makes them signed,
    // so the two legs can be compared.
    float Swing(const char* limb) {
        const Quaternion q = scene().Find(std::string("Figure/Body/") + limb)->transform().localRotation();
        return math::DeltaAngle(0, math::EulerAngles(q).x);
    }
};

TEST_F(AnimatorTest, theParameterPicksTheHighestStateNotAboveIt) {
    Animator& a = Load();
    const struct {
        float speed;
        const char* state;
    } cases[] = {{-1, "Idle"}, {0, "Idle"}, {0.19f, "Idle"}, {0.2f, "Turn"}, {0.5f, "Turn"}, {1, "Walk"}, {3, "Walk"}};
    // A value equal to a threshold already picks that state, and -1, below them all, still gives
    // Idle.
    for (const auto& k : cases) {
        a.SetFloat("speed", k.speed);
        EXPECT_EQ(a.currentStateName(), k.state) << k.speed;
    }
    LogCapture log;
    // The speed was 3 just before, so Idle shows that NaN changes the state instead of leaving
    // Walk in place.
    a.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a number"));
    EXPECT_EQ(a.GetFloat("never set"), 0);
}

TEST_F(AnimatorTest, walkingSwingsTheLegsOppositeAndStandingEasesThemBack) {
    Animator& a = Load();
    a.SetFloat("speed", 1);
    RunSeconds(1);  // eased in
    float widest = 0;
    // Sampling a whole stride is sure to pass the widest point, wherever in the cycle the easing
    // ended.
    for (int i = 0; i < 60; ++i) {  // one more stride
        RunFrames(1);
        widest = std::max(widest, std::abs(Swing("Left")));
        EXPECT_NEAR(Swing("Left"), -Swing("Right"), 0.5f) << "half a stride apart";
    }
    EXPECT_NEAR(widest, 30, 1.5f);
    a.SetFloat("speed", 0);
    RunSeconds(2);
    EXPECT_LT(std::abs(Swing("Left")), 1);
    EXPECT_NEAR(scene().Find("Figure/Body")->transform().localPosition().y, 0, 0.01f);
}

}  // namespace
