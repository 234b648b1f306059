#include "player/FirstPersonMovement.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "player/ThirdPersonCamera.h"
#include "player/Zoom.h"

void FirstPersonMovement::Fields(FieldVisitor& f) {
    f("speed", speed)("runSpeed", runSpeed)("canRun", canRun)("isSittingInCar", isSittingInCar);
    f("firstPerson", firstPerson)("thirdPerson", thirdPerson)("mobileInputs", mobileInputs)("gearText", gearText);
}

void FirstPersonMovement::Awake() {
    if (!firstPerson) firstPerson = Camera::main();
    rigidBody = GetComponent<Rigidbody>();
}

void FirstPersonMovement::Update() {
    if (!isSittingInCar) Walk();
    else ToggleVehicleCamera();
}

void FirstPersonMovement::Walk() {
    isRunning_ = canRun && Input::GetButton("Run");
    const float s = !speedOverrides.empty() ? speedOverrides.back()() : isRunning_ ? runSpeed : speed;
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    if (Rigidbody* rb = rigidBody.get()) {
        // Only the horizontal motion is driven: falling goes on because the vertical part is kept.
        const Vector3 local(s * h, 0, s * v);
        Vector3 world = transform().rotation() * local;
        world.y = rb->velocity.y;
        rb->velocity = world;
    }
    SwitchBackToFirstPerson();
}

void FirstPersonMovement::SwitchBackToFirstPerson() {
    Camera* third = thirdPerson.get();
    if (!third || !third->enabled()) return;
    third->setEnabled(false);
    if (auto* orbit = third->GetComponent<ThirdPersonCamera>()) orbit->setEnabled(false);
    if (Camera* first = firstPerson.get()) {
        first->setEnabled(true);
        if (auto* zoom = first->GetComponent<Zoom>()) zoom->setEnabled(true);
    }
}

void FirstPersonMovement::ToggleVehicleCamera() {
    if (!Input::GetButtonUp("VehicleCamera")) return;
    Camera* third = thirdPerson.get();
    if (!third) return;
    const bool on = !third->enabled();
    third->setEnabled(on);
    if (auto* orbit = third->GetComponent<ThirdPersonCamera>()) orbit->setEnabled(on);
    if (Camera* first = firstPerson.get()) {
        first->setEnabled(!on);
        if (auto* zoom = first->GetComponent<Zoom>()) zoom->setEnabled(!on);
    }
}

void FirstPersonMovement::FixedUpdate() {
    Camera* first = firstPerson.get();
    if (!first || !first->enabled()) return;  // the last ray stays where it was
    const int w = first->pixelWidth(), h = first->pixelHeight();
    ray = first->ScreenPointToRay(Vector3(static_cast<float>(w / 2), static_cast<float>(h / 2), 0));
}

void FirstPersonMovement::ChangeMobileInput(int type) {
    for (size_t i = 0; i < mobileInputs.size(); ++i)
        if (Object* o = mobileInputs[i].get()) o->SetActive(static_cast<int>(i) == type);
}

std::string FirstPersonMovement::GearLabel(int gear) {
    if (gear == 0) return "Gear: R";
    if (gear == 1) return "Gear: N";
    return "Gear: " + std::to_string(gear - 1);
}

void FirstPersonMovement::ChangeGear(int drivetrainGear) {
    if (Text* t = gearText.get()) t->text = GearLabel(drivetrainGear);
}

OUTSKIRTS_REGISTER_COMPONENT(FirstPersonMovement);
