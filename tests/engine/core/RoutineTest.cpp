/*
 * Checks coroutines that belong to a component: when each kind of wait resumes, what stops a
 * routine and what an exception does to it. Sequencer logs its steps with the frame number, and
 * the tests run frames and compare the log. StartRoutine runs the body up to its first wait; later
 * steps come from the scene's routines, whose count must drop to zero once they have ended.
 */
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "support/SceneFixture.h"

namespace {
// Records the frame on which each step of its routines ran.
class Sequencer : public Component {
    OUTSKIRTS_COMPONENT(Sequencer)
public:
    std::vector<std::string> log;
    bool flag = false;
    // Gives entries such as "frame@12", so that a step and its frame are compared in one string.
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }

    Routine Waits() {
        Note("begin");
        co_await Wait::Frame();
        Note("frame");
        co_await Wait::Seconds(0.5);
        Note("half-second");
        co_await Wait::Until([this] { return flag; });
        Note("flag");
        // The outer routine goes on only after the inner one has finished.
        co_await Inner();
        Note("after-inner");
    }
    Routine Inner() {
        co_await Wait::FixedStep();
        Note("inner-fixed");
    }
    Routine Forever() {
        for (;;) {
            Note("tick");
            // Hands control back on every pass; without it, StartRoutine would never return.
            co_await Wait::Frame();
        }
    }
    Routine Throws() {
        // Waiting first makes the exception escape while a frame is running, not inside
        // StartRoutine.
        co_await Wait::Frame();
        throw std::runtime_error("boom");
    }
};
OUTSKIRTS_REGISTER_COMPONENT(Sequencer);
}  // namespace

class Routines : public SceneFixture {
protected:
    Sequencer& Make() {
        LoadText(R"({"objects": [{"name": "S", "components": [{"type": "Sequencer"}]}]})");
        return *scene().Find("S")->GetComponent<Sequencer>();
    }
};

TEST_F(Routines, waitsResumeAtTheirFramesUnderAFixedFrameTime) {
    Sequencer& s = Make();
    const long f0 = Time::frameCount();
    s.StartRoutine(s.Waits());
    EXPECT_EQ(s.log.at(0), "begin@" + std::to_string(f0)) << "runs at once up to the first wait";
    RunFrames(1);
    EXPECT_EQ(s.log.at(1), "frame@" + std::to_string(f0 + 1));
    // The half second is counted from frame f0 + 1, so after these 29 frames, at f0 + 30, it is
    // still one frame short.
    RunFrames(29);
    EXPECT_EQ(s.log.size(), 2u) << "0.5 s at 60 fps takes 30 frames";
    RunFrames(1);
    EXPECT_EQ(s.log.at(2), "half-second@" + std::to_string(f0 + 31));
    RunFrames(3);
    EXPECT_EQ(s.log.size(), 3u);
    s.flag = true;
    RunFrames(1);
    // The three idle frames ended at f0 + 34, so the flag is seen on the next one.
    EXPECT_EQ(s.log.at(3), "flag@" + std::to_string(f0 + 35));
    // A frame of 1/60 s is shorter than the 0.02 s fixed step and may contain none; two frames
    // make 0.033 s and must contain one.
    RunFrames(2);
    ASSERT_EQ(s.log.size(), 6u);
    // Only the 12 characters up to the @ are compared, since the fixed step may fall in either
    // frame.
    EXPECT_EQ(s.log.at(4).substr(0, 12), "inner-fixed@");
    EXPECT_EQ(s.log.at(5).substr(0, 12), "after-inner@");
    EXPECT_EQ(scene().routines().Count(), 0u);
}

TEST_F(Routines, stopWithTheHandleTheComponentOrTheObjectsDeactivation) {
    Sequencer& s = Make();
    RoutineHandle h = s.StartRoutine(s.Forever());
    RunFrames(2);
    s.StopRoutine(h);
    RunFrames(2);
    // One tick at the start and one for each of the two frames before the stop.
    EXPECT_EQ(s.log.size(), 3u);

    s.StartRoutine(s.Forever());
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    RunFrames(2);
    // The three earlier ticks plus the one made at once by the new start.
    EXPECT_EQ(s.log.size(), 4u) << "deactivation stops routines; reactivation does not restart them";

    s.StartRoutine(s.Forever());
    Destroy(&s.gameObject());
    RunFrames(3);
    EXPECT_EQ(scene().routines().Count(), 0u);
}

TEST_F(Routines, anEscapingExceptionEndsTheRoutineWithALoggedError) {
    Sequencer& s = Make();
    LogCapture capture;
    s.StartRoutine(s.Throws());
    RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(scene().routines().Count(), 0u);
}
