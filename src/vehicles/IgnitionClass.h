#pragma once
// The key ignition's data, the base of Ignition and IgnitionEngine: a lock with a key that a
// click puts in and takes out, a starter cranked while the button is held on the lock, and a
// 2-second stall grace while running.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class AudioSource;
class Camera;
class Collider;
class CrossStatus;
class Drivetrain;
class SoundController;

class IgnitionClass : public Component {
public:
    /// The player owns the key; without it the lock ignores everything.
    bool haveKey = true;
    /// A gear in with the revolutions down at idle counts as a stall.
    bool disableEngineOnLowRPM = true;
    Ref<Drivetrain> car;
    Ref<SoundController> sounds;
    /// One-shot source for key and starter sounds.
    Ref<AudioSource> engineSounds;
    std::shared_ptr<AudioClip> keySound;
    /// Layers the key ray may hit.
    int keyLayer = ~0;
    /// The key is in the lock.
    bool hasKey = false;
    /// The starter is cranking.
    bool isStarting = false;
    /// Key mesh in the lock.
    Ref<Object> m_key;
    /// Lock cylinder, turned about its local z axis.
    Ref<Transform> m_lock;
    /// Lock z angles: key in and off, cranking, running.
    std::vector<float> rotations{0, 0, 0};
    /// The engine runs.
    bool isStarted = false;
    /// Upper bound (exclusive) of the random number of starter turns.
    int maxAttemps = 24;
    /// Turns needed for the current start.
    int attemps = 0;
    std::shared_ptr<AudioClip> startSound, trySound, endSound, stopSound;
    Ref<CrossStatus> cross;
    Ref<Collider> keyCollider;
    /// Stall grace timer, seconds.
    float timer = 2;
    Ref<Camera> main;

    void Fields(FieldVisitor& f) override;
};
