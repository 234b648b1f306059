#pragma once
// The real game scene with its vehicles, the player and a scripted driver: get in through the
// seat zone and "Action", drive with the virtual axes and buttons, read the speed.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/FirstPersonMovement.h"
#include "support/SceneFixture.h"
#include "vehicles/CarController.h"
#include "vehicles/CarEnter.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/Vehicle.h"

class VehicleScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadAsset("Game");
        player = scene().Find("Player");
        move = player->GetComponent<FirstPersonMovement>();
        RunSeconds(0.5f);
    }
    void TearDown() override {
        Input::ReleaseAll();
        SceneFixture::TearDown();
    }

    static void Hold(const char* axis, float v) { Input::SetAxis(InputSource::Script, axis, v); }
    static void Press(const char* button, bool held) { Input::SetButton(InputSource::Script, button, held); }
    /// Presses and releases a button over two frames.
    void Tap(const char* button) {
        Press(button, true);
        RunFrames(1);
        Press(button, false);
        RunFrames(1);
    }

    Object& vehicle(const std::string& name) { return *scene().Find("World map/" + name); }
    CarController& car(const std::string& name) { return *vehicle(name).GetComponent<CarController>(); }
    Drivetrain& drive(const std::string& name) { return *vehicle(name).GetComponent<Drivetrain>(); }
    Rigidbody& body(const std::string& name) { return *vehicle(name).GetComponent<Rigidbody>(); }
    CarEnter& seat(const std::string& name) { return *car(name).carEnter.get(); }
    float speed(const std::string& name) { return glm::dot(body(name).velocity, vehicle(name).transform().forward()); }

    /// A flat, level strip far above the terrain (200 m wide, 10 km along z) with its top at `height`.
    void AddTestGround(float height = 300) {
        // Tiles, not one long box: ray casts against very long boxes lose precision.
        for (int i = 0; i < 40; ++i) {
            Object& g = scene().CreateObject("Test ground " + std::to_string(i));
            g.transform().SetPositionAndRotation(Vector3(0, height - 0.5f, -5000 + 125 + 250 * i),
                                                 Quaternion(1, 0, 0, 0));
            g.AddComponent<BoxCollider>().size = Vector3(200, 1, 250);
        }
        groundHeight = height;
    }
    /// Puts a vehicle at rest on the test ground at (x, z), heading `yaw`.
    void PlaceOnTestGround(const std::string& name, float x, float z, float yaw = 0) {
        Rigidbody& rb = body(name);
        rb.isKinematic = false;
        vehicle(name).transform().SetPositionAndRotation(Vector3(x, groundHeight + 0.02f, z), math::Euler(0, yaw, 0));
        rb.velocity = rb.angularVelocity = Vector3(0);
        RunSeconds(0.6f);
    }
    /// Walks the player into the vehicle's seat zone.
    void StepIntoZone(const std::string& name) {
        Transform& zone = seat(name).transform();
        player->transform().SetPositionAndRotation(zone.position() - Vector3(0, 0.9f, 0),
                                                   vehicle(name).transform().rotation());
        RunFrames(3);
    }
    /// Gets in through the zone and "Action", with the engine running and the handbrake off.
    void GetIn(const std::string& name) {
        StepIntoZone(name);
        Tap("Action");
        drive(name).engineIsEnabled = true;
        if (car(name).handbrakeIsOn) Tap("Jump");
    }
    /// One gear up or down with the clutch held.
    void Shift(int by) {
        Press("Clutch", true);
        RunFrames(2);
        Tap(by > 0 ? "ShiftUp" : "ShiftDown");
        Press("Clutch", false);
    }

    Object* player = nullptr;
    FirstPersonMovement* move = nullptr;
    float groundHeight = 0;
};
