#pragma once
// The key ignition, the base of Ignition and IgnitionEngine: a lock with a key that a click puts
// in and takes out, a starter cranked while the button is held on the lock until the engine
// catches after a random number of turns, and a 2-second grace before a stalled or dry engine
// stops.
//
//   every frame    Update: the key ray, cranking, the stall test, the key and lock meshes;
//                  LateUpdate: the crosshair, after the player's own ray has set it
//   engine         Starting / StopIgniting / StartEngine / StopEngine, the routine Ignite
//   the lock       UpdateAnimations
//   variants       EngineReady / EngineComplete, which IgnitionEngine answers from its parts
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
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Starts cranking (for ever on an empty tank), unless it already cranks.
    void Starting();
    /// Ends cranking: the engine stays off.
    void StopIgniting();
    /// The engine catches and runs.
    void StartEngine();
    /// Stops the engine, with the stop sound when `withSound`; the key stays in.
    void StopEngine(bool withSound);
    /// Turns the lock to the angle of its state (only while the key is in).
    void UpdateAnimations();

protected:
    /// Whether the lock reacts at all this frame (IgnitionEngine: the starter motor is fitted).
    virtual bool EngineReady() const { return true; }
    /// Whether a running engine may go on (IgnitionEngine: every required part is fitted).
    virtual bool EngineComplete() const { return true; }

private:
    Routine Ignite(int attempts);
    bool KeyUnderView() const;
    void UseKey();
    void TestStall();
    bool pointedAt_ = false;  // the view rests on the lock this frame
    // The lock's turn last put, and its version right after: turning it again to where it stands
    // would still count as a move for the lock's collider every step.
    const Transform* turnedLock_ = nullptr;
    uint64_t turnedVersion_ = 0;
    float turnedTo_ = 0;
};
