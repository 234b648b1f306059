#pragma once
// The frame clock. The app loop advances it; components read it like a global.
//
//   deltaTime / fixedDeltaTime / unscaledDeltaTime   seconds of this frame or fixed step
//   time / unscaledTime / realtimeSinceStartup        seconds since the scene started / app start
//   timeScale                                         global speed of scaled time (0 pauses)
//   frameCount / targetFrameRate
class Time {
public:
    /// Scaled seconds of the current frame (the fixed step while inside FixedUpdate).
    static float deltaTime();
    /// Unscaled seconds of the current frame.
    static float unscaledDeltaTime();
    /// Scaled seconds of one fixed step (0.02 × timeScale is not applied: the step stays 0.02).
    static float fixedDeltaTime();
    /// Scaled seconds since the app started.
    static double time();
    /// Unscaled seconds since the app started.
    static double unscaledTime();
    /// Wall-clock seconds since the process started.
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float s);
    /// True while time stands still (scale 0, a pause menu): the player takes no input then.
    static bool paused() { return timeScale() == 0; }
    static long frameCount();
    /// Frames per second the loop aims for (0 or negative: as fast as possible).
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static void setFixedDeltaTime(float s);

    // Driven by the app loop.
    /// Starts a new frame of `unscaledSeconds` (clamped by maximumDeltaTime).
    static void BeginFrame(float unscaledSeconds);
    /// Enters (true) or leaves (false) the fixed-step phase, so deltaTime reads the fixed step.
    static void SetInFixedStep(bool inFixed);
    /// Advances the fixed-step clock by one step.
    static void AdvanceFixed();
    /// Scaled time already covered by fixed steps.
    static double fixedTime();
    /// Resets all clocks (new app or test).
    static void Reset();
    /// Longest frame the simulation accepts, so a stall does not cause a burst of fixed steps.
    static constexpr float maximumDeltaTime = 0.3333f;
};
