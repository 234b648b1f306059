#pragma once
// What the key and the kick starters share about stopping an engine: the rule that stops a
// running one after their grace time (the tank is dry, or a gear is in while the revolutions are
// pinned at idle), and what stopping does to the drivetrain.
#include "vehicles/Drivetrain.h"

/// Seconds a stalled or dry engine keeps running.
inline constexpr float kStallGrace = 2;

/// Whether a running engine of `d` is stalling or out of fuel.
inline bool EngineStalling(const Drivetrain& d, bool disableEngineOnLowRPM) {
    return d.fuelTankEmpty || (d.ratio > 0 && d.rpm == d.minRPM && disableEngineOnLowRPM);
}

/// Switches the engine off and lets go of its revolutions and throttle.
inline void CutEngine(Drivetrain& d) {
    d.engineIsEnabled = false;
    d.rpm = d.throttle = d.throttleInput = 0;
}
