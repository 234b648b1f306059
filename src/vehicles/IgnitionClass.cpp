#include "vehicles/IgnitionClass.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/CrossStatus.h"
#include "player/FirstPersonMovement.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/EngineStop.h"
#include "vehicles/SoundController.h"

namespace {
/// How far the key ray reaches from the camera, metres.
constexpr float kKeyReach = 3;
/// The fewest starter turns before the engine catches.
constexpr int kMinAttempts = 6;
}  // namespace

void IgnitionClass::Fields(FieldVisitor& f) {
    f("haveKey", haveKey)("disableEngineOnLowRPM", disableEngineOnLowRPM)("car", car)("sounds", sounds);
    f("engineSounds", engineSounds)("keySound", keySound)("keyLayer", keyLayer)("hasKey", hasKey);
    f("isStarting", isStarting)("m_key", m_key)("m_lock", m_lock)("rotations", rotations)("isStarted", isStarted);
    f("maxAttemps", maxAttemps)("attemps", attemps)("startSound", startSound)("trySound", trySound);
    f("endSound", endSound)("stopSound", stopSound)("cross", cross)("keyCollider", keyCollider)("timer", timer);
    f("main", main);
}

void IgnitionClass::Awake() {
    if (!main) main = Camera::main();
    if (rotations.size() != 3) {
        Log::Error("{} on '{}': rotations needs 3 angles (key in, cranking, running), not {}; the lock stays still",
                   TypeName(), gameObject().name, rotations.size());
        rotations.assign(3, m_lock ? m_lock->localEulerAngles().z : 0.0f);
    }
    if (!car)
        Log::Error("{} on '{}': no drivetrain in the field car; the lock does nothing", TypeName(), gameObject().name);
}

void IgnitionClass::Start() {
    if (!main) main = Camera::main();
    if (Object* c = gameObject().scene().Find("CrossStatus")) cross = c->GetComponent<CrossStatus>();
    if (!keyCollider) keyCollider = GetComponent<Collider>();
}

void IgnitionClass::Update() {
    const Camera* cam = main.get();
    if (!haveKey || !car || !cam || !cam->enabled() || !EngineReady()) return;
    const bool held = FirstPersonMovement::PrimaryHeld();
    bool cranking = false;  // the button is held on the lock: a release elsewhere does not count
    pointedAt_ = KeyUnderView();
    if (pointedAt_) {
        if (FirstPersonMovement::PrimaryPressed()) {
            UseKey();
        } else if (held) {
            if (hasKey && !isStarted) Starting();
            cranking = true;
        }
    }
    if (!cranking && isStarting && !held) StopIgniting();
    TestStall();
    if (Object* key = m_key.get()) key->SetActive(hasKey);
    UpdateAnimations();
}

// The player's ray sees the lock as a plain collider and clears the crosshair when its Update
// comes after this one, so the lock shows its own state once every Update has run.
void IgnitionClass::LateUpdate() {
    if (!pointedAt_) return;
    pointedAt_ = false;
    if (CrossStatus* c = cross.get()) c->ChangeCross(1);
}

// Every vehicle's lock looks every frame; a lock out of the ray's reach is not cast for.
bool IgnitionClass::KeyUnderView() const {
    const Camera* cam = main.get();
    const Collider* lock = keyCollider.get();
    if (!lock) return false;
    Vector3 lo, hi;
    lock->GetBounds(lo, hi);
    const Vector3 eye = cam->transform().position();
    if (glm::length(glm::clamp(eye, lo, hi) - eye) > kKeyReach) return false;
    const Ray ray = cam->ScreenPointToRay(
        Vector3(static_cast<float>(cam->pixelWidth() / 2), static_cast<float>(cam->pixelHeight() / 2), 0));
    RaycastHit hit;
    return Physics::Raycast(ray, hit, kKeyReach, keyLayer) && hit.collider.get() == lock;
}

// A click puts the key in or takes it out (stopping a running engine first); while the starter
// cranks it only clicks.
void IgnitionClass::UseKey() {
    if (!hasKey) {
        hasKey = true;
    } else if (!isStarting) {
        if (isStarted) StopEngine(true);
        hasKey = false;
    }
    if (AudioSource* fx = engineSounds.get(); fx && keySound) fx->PlayOneShot(keySound, 0.5f);
}

void IgnitionClass::TestStall() {
    if (isStarted && EngineStalling(*car, disableEngineOnLowRPM)) {
        timer -= Time::deltaTime();
        if (timer <= 0) StopEngine(false);
    } else if (EngineComplete()) {
        timer = kStallGrace;
    } else {
        StopEngine(false);  // an incomplete engine dies as soon as it catches
    }
}

void IgnitionClass::Starting() {
    if (isStarting) return;
    attemps = car->fuelTankEmpty ? std::numeric_limits<int>::max() : Random::Range(kMinAttempts, maxAttemps);
    StartRoutine(Ignite(attemps));
    isStarting = true;
}

// One trySound per starter turn; the engine catches when the last turn has sounded out.
Routine IgnitionClass::Ignite(int attempts) {
    AudioSource* fx = engineSounds.get();
    if (fx && startSound) fx->PlayOneShot(startSound);
    int tries = 0;
    for (;;) {
        const bool silent = !fx || !fx->isPlaying();
        if (tries >= attempts && silent) {
            StartEngine();
            co_return;
        }
        if (silent) {
            ++tries;
            if (fx && trySound) fx->PlayOneShot(trySound);
        }
        co_await Wait::Frame();
    }
}

void IgnitionClass::StartEngine() {
    if (AudioSource* fx = engineSounds.get(); fx && endSound) fx->PlayOneShot(endSound);
    isStarted = true;
    isStarting = false;
    car->engineIsEnabled = true;
    if (SoundController* s = sounds.get()) s->StartEngine();
}

void IgnitionClass::StopEngine(bool withSound) {
    const auto& sound = stopSound ? stopSound : endSound;
    if (AudioSource* fx = engineSounds.get(); withSound && fx && sound) fx->PlayOneShot(sound, 1);
    hasKey = true;
    isStarted = false;
    CutEngine(*car);
    if (SoundController* s = sounds.get()) s->StopEngine();
}

void IgnitionClass::StopIgniting() {
    StopAllRoutines();
    isStarting = false;
    CutEngine(*car);
    isStarted = false;
}

void IgnitionClass::UpdateAnimations() {
    Transform* lock = m_lock.get();
    if (!hasKey || !lock) return;
    int state;
    if (isStarted && !isStarting)
        state = 2;
    else if (isStarting && !isStarted)
        state = 1;
    else if (!isStarted && !isStarting)
        state = 0;
    else
        return;
    const float turn = rotations[static_cast<size_t>(state)];
    if (lock == turnedLock_ && lock->version() == turnedVersion_ && turn == turnedTo_) return;
    Vector3 e = lock->localEulerAngles();
    e.z = turn;
    lock->setLocalEulerAngles(e);
    turnedLock_ = lock;
    turnedVersion_ = lock->version();
    turnedTo_ = turn;
}
