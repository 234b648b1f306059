#include "vehicles/IgnitionClass.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "player/CrossStatus.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/SoundController.h"

void IgnitionClass::Fields(FieldVisitor& f) {
    f("haveKey", haveKey)("disableEngineOnLowRPM", disableEngineOnLowRPM)("car", car)("sounds", sounds);
    f("engineSounds", engineSounds)("keySound", keySound)("keyLayer", keyLayer)("hasKey", hasKey);
    f("isStarting", isStarting)("m_key", m_key)("m_lock", m_lock)("rotations", rotations)("isStarted", isStarted);
    f("maxAttemps", maxAttemps)("attemps", attemps)("startSound", startSound)("trySound", trySound);
    f("endSound", endSound)("stopSound", stopSound)("cross", cross)("keyCollider", keyCollider)("timer", timer);
    f("main", main);
}
