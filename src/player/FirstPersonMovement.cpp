#include "player/FirstPersonMovement.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "player/ActionButtonInteractable.h"
#include "player/Canister.h"
#include "player/CrossStatus.h"
#include "player/Item.h"
#include "player/MouseButton0Interactable.h"
#include "player/PlayerStats.h"
#include "player/SprayPaint.h"
#include "player/ThirdPersonCamera.h"
#include "player/WrenchInteractable.h"
#include "player/Zoom.h"
#include "vehicles/ColorablePart.h"
#include "vehicles/DetachablePart.h"
#include "vehicles/FuelTank.h"
#include "vehicles/Refuel.h"

namespace {
/// How far the interaction ray reaches, metres.
constexpr float kReach = 1.5f;
/// Litres the nozzle puts in per frame while the button is held.
constexpr float kNozzleFlow = 0.05f;
/// The wrench finds bolts on layer 11 only, within the ray's reach: a player standing at an
/// open engine bay or by a wheel reaches every bolt of it.
constexpr int kBoltLayerMask = 1 << 11;
/// A surface takes 250 frames of spraying and a quarter of a full can.
constexpr float kSprayPerFrame = 0.004f;
constexpr float kPaintPerFrame = 0.001f;

void Show(Ref<Object>& o, bool on) {
    if (Object* x = o.get()) x->SetActive(on);
}
}  // namespace

void FirstPersonMovement::Fields(FieldVisitor& f) {
    f("speed", speed)("runSpeed", runSpeed)("canRun", canRun)("isSittingInCar", isSittingInCar);
    f("firstPerson", firstPerson)("thirdPerson", thirdPerson)("mobileInputs", mobileInputs)("gearText", gearText);
    f("grabLayer", grabLayer)("cross", cross)("crossDisable", crossDisable)("tvMenu", tvMenu);
    f("grabPosition", grabPosition)("itemName", itemName)("playerEffects", playerEffects);
    f("wrench", wrench)("fishingRod", fishingRod)("fuelPump", fuelPump)("isRefueling", isRefueling);
    f("currentRefuel", currentRefuel);
}

void FirstPersonMovement::Awake() {
    if (!firstPerson) firstPerson = Camera::main();
    rigidBody = GetComponent<Rigidbody>();
}

void FirstPersonMovement::Update() {
    if (Time::paused()) return;  // the pause menu holds the world still
    if (!isSittingInCar)
        Walk();
    else
        ToggleVehicleCamera();
    Interact();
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
    ShowItemName();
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

// ---- interaction ----------------------------------------------------------------------------

bool FirstPersonMovement::PrimaryReleased() {
    return Platform::Current() == RuntimePlatform::Android ? Input::GetButtonUp("Mouse") : Input::GetMouseButtonUp(0);
}

bool FirstPersonMovement::PrimaryPressed() {
    return Platform::Current() == RuntimePlatform::Android ? Input::GetButtonDown("Mouse")
                                                           : Input::GetMouseButtonDown(0);
}

bool FirstPersonMovement::PrimaryHeld() {
    return Platform::Current() == RuntimePlatform::Android ? Input::GetButton("Mouse") : Input::GetMouseButton(0);
}

void FirstPersonMovement::ChangeCross(int status) {
    if (CrossStatus* c = cross.get()) c->ChangeCross(status);
}

void FirstPersonMovement::PlayEffect(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* fx = playerEffects.get(); fx && clip) fx->PlayOneShot(clip);
}

void FirstPersonMovement::TakePartAction() { partActionFrame_ = Time::frameCount(); }

bool FirstPersonMovement::ActionGoesToAPart() const {
    return crossDisable || wrenchOnPart_ || partActionFrame_ == Time::frameCount();
}

bool FirstPersonMovement::WrenchInHand() const { return wrench && wrench->activeSelf(); }

bool FirstPersonMovement::NozzleInHand() const { return fuelPump && fuelPump->activeSelf(); }

std::string FirstPersonMovement::FillLabel(float level, float capacity, FuelType fuel) {
    return fmt::format("{}/{}L of {}", math::RoundToInt(level), capacity, FuelTypeName(fuel));
}

// Steps in order: tool slots, then carrying, or the interactables and bolts under the ray,
// then filling from the nozzle, then spraying.
void FirstPersonMovement::Interact() {
    wrenchOnPart_ = false;
    if (!CanInteract()) return;
    UseToolSlots();
    if (isGrabbing) {
        DropOnRelease();
    } else if (!NozzleInHand() && !spray) {
        if (!UseInteractables()) return;  // an "Action" use ends this frame's work
        TurnBolts();
    }
    if (!isGrabbing && NozzleInHand() && !spray) FillFromNozzle();
    if (spray) Spray();
}

bool FirstPersonMovement::CanInteract() const {
    const Camera* first = firstPerson.get();
    if (!first || !first->enabled()) return false;                 // third-person view
    if (!Platform::IsMobile() && Cursor::visible()) return false;  // a menu has the mouse
    const Object* tv = tvMenu.get();
    return !(tv && tv->activeInHierarchy());
}

bool FirstPersonMovement::HasFishingRod() const {
    const auto* stats = GetComponent<PlayerStats>();
    return stats && stats->haveFishingRod;
}

void FirstPersonMovement::UseToolSlots() {
    if (Input::GetButtonUp("Inventory1")) {
        Show(wrench, false);
        Show(fishingRod, false);
    } else if (Input::GetButtonUp("Inventory2") && !NozzleInHand()) {
        Show(wrench, true);
        Show(fishingRod, false);
    } else if (Input::GetButtonUp("Inventory3") && !NozzleInHand() && HasFishingRod()) {
        Show(wrench, false);
        Show(fishingRod, true);
    }
    if (WrenchInHand() && NozzleInHand()) Show(wrench, false);
}

void FirstPersonMovement::DropOnRelease() {
    Item* item = grabbedItem.get();
    if (!item) {  // used up or removed by something else: the hands are free again
        isGrabbing = false;
        return;
    }
    if (item->isGrabbed && PrimaryReleased()) item->ReleaseItem();
}

// False when an "Action" use ends this frame's interaction.
bool FirstPersonMovement::UseInteractables() {
    const bool found = Physics::Raycast(ray, hit, kReach, grabLayer);
    if (!found || WrenchInHand()) {
        // Pointing at nothing at all resets the crosshair; pointing at a wall keeps it.
        if (!Physics::Raycast(ray.origin, ray.direction, kReach)) ChangeCross(0);
        return true;
    }
    Collider* c = hit.collider.get();
    return c ? UseInteractablesOn(c->gameObject()) : true;
}

// The first kind on the object wins; the primary button comes before "Action".
bool FirstPersonMovement::UseInteractablesOn(Object& target) {
    if (auto* button = target.GetComponent<MouseButton0Interactable>()) {
        ChangeCross(1);
        if (PrimaryReleased()) {
            button->PerformAction();
            ChangeCross(0);
        } else if (Input::GetButtonUp("Action")) {
            if (auto* action = target.GetComponent<ActionButtonInteractable>()) action->PerformAction();
        }
        return true;
    }
    if (auto* action = target.GetComponent<ActionButtonInteractable>()) {
        ChangeCross(1);
        if (!Input::GetButtonUp("Action")) return true;
        action->PerformAction();
        ChangeCross(0);
        return false;
    }
    // Kinds called by name (job boards, forklift levers, car doors) are tried here, in that order.
    ChangeCross(0);
    return true;
}

void FirstPersonMovement::TurnBolts() {
    if (!WrenchInHand()) return;
    if (WrenchInteractable* pin = BoltUnderRay()) {
        ChangeCross(1);
        if (PrimaryReleased()) {
            pin->PinAction();
            ChangeCross(0);
        }
    }
    // The part the view rests on comes off on "Action" once nothing holds it any more.
    DetachablePart* part = DetachablePart::Pointed(ray, kReach);
    if (!part || !part->Removable()) return;
    wrenchOnPart_ = true;
    ChangeCross(1);
    if (Input::GetButtonUp("Action")) {
        part->TakeOffWithWrench();
        ChangeCross(0);
    }
}

// Bolts may be triggers (they must not push the parts they hold), so this cast sees them. Of
// the bolts along the ray the one aimed at is turned, though the rim of a close neighbour may
// come first (a wheel's nuts seen from above). Something on the bolt layer that is no bolt
// resets the crosshair.
WrenchInteractable* FirstPersonMovement::BoltUnderRay() {
    WrenchInteractable* aimed = nullptr;
    float off = Physics::Infinity;
    bool any = false;
    for (const RaycastHit& h :
         Physics::RaycastAll(ray.origin, ray.direction, kReach, kBoltLayerMask, QueryTriggerInteraction::Collide)) {
        Collider* c = h.collider.get();
        auto* pin = c ? c->gameObject().GetComponent<WrenchInteractable>() : nullptr;
        any = true;
        if (!pin) continue;
        const float d = glm::length(glm::cross(c->transform().position() - ray.origin, ray.direction));
        if (d < off) {
            off = d;
            aimed = pin;
        }
    }
    if (any && !aimed) ChangeCross(0);
    return aimed;
}

// Filling runs once a frame, so the flow is 0.05 litres per frame. An ordinary pump fills
// canisters and vehicles' tanks and bills them; a tanker pump fills only tanks without an
// engine, free of charge.
void FirstPersonMovement::FillFromNozzle() {
    RaycastHit target;
    Collider* c = Physics::Raycast(ray, target, kReach, grabLayer) ? target.collider.get() : nullptr;
    if (!c) return;
    Object& o = c->gameObject();
    Refuel* pump = currentRefuel.get();
    Text* label = itemName.get();
    const bool filling = pump && PrimaryHeld();
    if (auto* can = o.GetComponent<Canister>()) {
        ChangeCross(1);
        if (filling && can->isOpen && can->canisterSize > can->canisterLevel && pump->fuelType == can->fuelType &&
            !pump->onlyForCisterns) {
            can->canisterLevel += kNozzleFlow;
            pump->Bill();
            if (label) label->text = FillLabel(can->canisterLevel, can->canisterSize, can->fuelType);
        }
    } else if (auto* tank = o.GetComponent<FuelTank>()) {
        ChangeCross(1);
        const bool vehicleTank = static_cast<bool>(tank->car);
        if (filling && tank->tankSize > tank->fuelLevel && pump->fuelType == tank->fuelType && tank->isOpen &&
            vehicleTank != pump->onlyForCisterns) {
            tank->fuelLevel += kNozzleFlow;
            pump->Bill();
            if (label) label->text = FillLabel(tank->fuelLevel, tank->tankSize, tank->fuelType);
        }
    } else if (auto* other = o.GetComponent<Refuel>()) {
        ChangeCross(1);
        if (Input::GetButtonUp("Action")) {
            other->Action();
            ChangeCross(0);
        }
    } else {
        ChangeCross(0);
        if (label) label->text.clear();
    }
}

void FirstPersonMovement::Spray() {
    SprayPaint* can = spray.get();
    ParticleSystem* jet = can->spray.get();
    AudioSource* fx = playerEffects.get();
    if (!PrimaryHeld()) {
        if (jet && jet->isPlaying()) jet->Stop();
        StopHiss();
        return;
    }
    if (jet && !jet->isPlaying()) jet->Play();
    if (fx && !fx->isPlaying()) {
        fx->clip = can->spraySfx;
        fx->Play();
        hissing_ = true;
    }
    RaycastHit target;
    if (!Physics::Raycast(ray, target, kReach)) return;
    Collider* c = target.collider.get();
    auto* surface = c ? c->gameObject().GetComponent<ColorablePart>() : nullptr;
    if (!surface) {
        ChangeCross(0);
        return;
    }
    ChangeCross(1);
    const bool sameColour = ColorablePart::SameColor(surface->newColor, can->color);
    if (sameColour && surface->progress >= 1) {
        surface->ChangeColor(can->color);
        return;
    }
    // Another colour starts the surface over.
    if (!sameColour) {
        surface->newColor = can->color;
        surface->progress = 0;
    }
    surface->progress += kSprayPerFrame;
    can->level -= kPaintPerFrame;
}

// Only the hiss is stopped: a cap or switch sound on the same source plays out.
void FirstPersonMovement::StopHiss() {
    if (AudioSource* fx = playerEffects.get(); fx && hissing_) fx->Stop();
    hissing_ = false;
}

void FirstPersonMovement::ShowItemName() {
    Text* label = itemName.get();
    if (!label) return;
    const Item* item = isGrabbing ? grabbedItem.get() : nullptr;
    const std::string& name = item ? item->showedName : std::string();
    if (label->text != name) label->text = name;
}

OUTSKIRTS_REGISTER_COMPONENT(FirstPersonMovement);
