#pragma once
// The audio device for the whole app: opened once, silent (null device) when headless or when
// no sound card is present, updated once per frame with the listener's pose.
class Scene;

class AudioSystem {
public:
    /// Opens the device; with `headless` (or on failure, logged once) the game runs silent.
    static void Init(bool headless);
    /// Per frame: listener pose from the main camera, finished one-shots released.
    static void Update(Scene& scene);
    static void Shutdown();
};
