#pragma once
// Internal to render/: the share of the render resolution drawn while frames run long. It steps
// down after a run of long frames and back up after a longer run of short ones, so a single
// stall does not blur the picture and the scale does not flicker.
class DynamicResolution {
public:
    static constexpr float kMinScale = 0.5f;
    static constexpr float kStep = 0.1f;
    /// Frames longer than this (milliseconds) count as long; a third shorter counts as short.
    float targetMs = 1000.0f / 60.0f;

    /// Takes the last frame's time; changes scale() after enough long or short frames in a row.
    void Observe(float frameMs);
    /// Back to the full render resolution.
    void Reset();
    float scale() const { return scale_; }

private:
    float scale_ = 1;
    int longFrames_ = 0, shortFrames_ = 0;
};
