#pragma once
// The game scene with the player standing on open grass, looking level along +Z, and helpers
// to spawn items from the real templates in front of the view and to work the buttons.
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/SaveLoadManager.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"
#include "player/PlayerStats.h"
#include "support/SceneFixture.h"

class ItemScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadAsset("Game");
        player = scene().Find("Player");
        move = player->GetComponent<FirstPersonMovement>();
        stats = player->GetComponent<PlayerStats>();
        manager = scene().Find("GameManager")->GetComponent<SaveLoadManager>();
        RaycastHit ground;
        Physics::Raycast(Vector3(kSpotX, 200, kSpotZ), Vector3(0, -1, 0), ground);
        player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0), Quaternion(1, 0, 0, 0));
        RunSeconds(0.5f);  // settle on the grass
    }
    void TearDown() override {
        Input::ReleaseAll();
        SceneFixture::TearDown();
    }

    /// The view camera.
    Transform& view() { return Camera::main()->transform(); }
    /// A point `metres` ahead of the view's centre.
    Vector3 Ahead(float metres) { return view().position() + view().forward() * metres; }

    /// A live copy of the template named `itemName` at `position`.
    Item& Spawn(const std::string& itemName, const Vector3& position) {
        Item* it = manager->InstantiateItem(itemName, position, Quaternion(1, 0, 0, 0));
        EXPECT_NE(it, nullptr) << itemName;
        return *it;
    }
    /// Spawns an item a metre ahead and picks it up with a click.
    Item& Carry(const std::string& itemName) {
        Item& it = Spawn(itemName, Ahead(1));
        Click();
        EXPECT_TRUE(it.isGrabbed) << itemName;
        return it;
    }
    /// A static box on `layer` at `distance` ahead, its near face towards the view.
    Object& Block(float distance, int layer = 0, const Vector3& size = {0.4f, 0.4f, 0.1f}) {
        Object& o = scene().CreateObject("Block");
        o.layer = layer;
        o.transform().setPosition(Ahead(distance + size.z / 2));
        o.AddComponent<BoxCollider>().size = size;
        RunFrames(2);  // in the physics world from the next step on
        return o;
    }

    void Press(const char* button, bool held) { Input::SetButton(InputSource::Script, button, held); }
    /// Presses the primary button for one frame and releases it in the next.
    void Click() { HoldPrimary(1.0f / 60); }
    /// Holds the primary button `seconds` and releases it.
    void HoldPrimary(float seconds) {
        Input::SetMouseButton(0, true);
        RunSeconds(seconds);
        Input::SetMouseButton(0, false);
        RunFrames(1);
    }
    /// Presses a virtual button for one frame and releases it in the next.
    void Tap(const char* button) {
        Press(button, true);
        RunFrames(1);
        Press(button, false);
        RunFrames(1);
    }

    static constexpr float kSpotX = 40, kSpotZ = 160;  // open grass west of the player's house
    Object* player = nullptr;
    FirstPersonMovement* move = nullptr;
    PlayerStats* stats = nullptr;
    SaveLoadManager* manager = nullptr;
};
