/*
 * Keeps one shared clock with three running times: scaled, unscaled and fixed. BeginFrame advances
 * the first two and counts the frame, while AdvanceFixed moves the third by one step. The in-fixed
 * flag switches deltaTime and time to the fixed values, so the same calls work in either phase.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace {
struct Clock {
    float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, scale = 1;
    double time = 0, unscaledTime = 0, fixedTime = 0;
    long frames = 0;
    int targetFps = -1;
    bool inFixed = false;
};
Clock& C() {
    static Clock c;
    return c;
}
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDelta : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::fixedDeltaTime() { return C().fixedDelta; }
double Time::time() { return C().inFixed ? C().fixedTime : C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}
float Time::timeScale() { return C().scale; }
void Time::setTimeScale(float s) { C().scale = std::max(0.0f, s); }
long Time::frameCount() { return C().frames; }
int Time::targetFrameRate() { return C().targetFps; }
void Time::setTargetFrameRate(int fps) { C().targetFps = fps; }
void Time::setFixedDeltaTime(float s) { C().fixedDelta = std::max(0.0001f, s); }

void Time::BeginFrame(float unscaledSeconds) {
    auto& c = C();
    // A 1 s stall at scale 0.5 is cut to 0.3333 s unscaled, giving a delta of about 0.1667 s;
    // negative input counts as 0.
    c.unscaledDelta = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime);
    c.delta = c.unscaledDelta * c.scale;
    c.time += c.delta;
    c.unscaledTime += c.unscaledDelta;
    c.frames++;
}
void Time::SetInFixedStep(bool f) { C().inFixed = f; }
void Time::AdvanceFixed() { C().fixedTime += C().fixedDelta; }
double Time::fixedTime() { return C().fixedTime; }
void Time::Reset() {
    const int fps = C().targetFps;
    // The frame rate target survives, while scale and fixed step return to 1 and 0.02.
    C() = Clock{};
    C().targetFps = fps;
}
