#pragma once
// The game scene with the player on open grass and a stand-in vehicle a metre ahead of the view:
// a drivetrain whose fields the tests set directly (it is switched off, so its own simulation
// does not overwrite them), its engine sound, and a lock, lever or filler made as a small box
// under the crosshair.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "player/ItemScene.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/SoundController.h"

class VehicleRig : public ItemScene {
protected:
    void SetUp() override {
        ItemScene::SetUp();
        Object& root = Inactive("Rig");
        drivetrain = &root.AddComponent<Drivetrain>();
        drivetrain->setEnabled(false);
        drivetrain->minRPM = 800;
        drivetrain->maxRPM = 6000;
        engineSource = &root.AddComponent<AudioSource>();
        engineSource->playOnAwake = false;
        sounds = &root.AddComponent<SoundController>();
        sounds->engineSource = engineSource;
        sounds->engine = Tone("engine loop", 0.5f);
        root.SetActive(true);
        rig = &root;
        RunFrames(1);
    }

    /// A silent clip of `seconds`.
    static std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
        return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f), 1, 44100);
    }
    /// An object that stays inactive until the test has set its components' fields.
    Object& Inactive(const std::string& name) {
        Object& o = scene().CreateObject(name);
        o.SetActive(false);
        return o;
    }
    /// An inactive box `distance` ahead of the view (a lock, lever or filler cap).
    Object& Control(const std::string& name, float distance = 1.0f) {
        Object& o = Block(distance);
        o.name = name;
        o.SetActive(false);
        return o;
    }
    /// Activates `o` and lets the physics world take its colliders in.
    void Activate(Object& o) {
        o.SetActive(true);
        RunFrames(2);
    }
    /// Frames until `done` holds, at most `limit`; -1 if it never does.
    template <class F>
    int FramesUntil(F done, int limit = 6000) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return n;
            RunFrames(1);
        }
        return -1;
    }
    void HoldPrimary(bool held) {
        Input::SetMouseButton(0, held);
        RunFrames(1);
    }

    Object* rig = nullptr;
    Drivetrain* drivetrain = nullptr;
    AudioSource* engineSource = nullptr;
    SoundController* sounds = nullptr;
};
