/*
 * Ties a vehicle's root to its seat, body, roll bars and driver model. Start gathers these
 * references, and each physics step then applies three independent rules: roll bars for a ridden
 * motorcycle, a freeze for a parked car, and a driver body for the third-person view. Hard
 * collisions throw out and kill a seated player. Boats take no part in any of this beyond finding
 * the player's stats and their own rigidbody.
 */
#include "vehicles/Vehicle.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/FirstPersonMovement.h"
#include "player/PlayerStats.h"
#include "vehicles/AntiRollBar.h"
#include "vehicles/CarController.h"
#include "vehicles/CarEnter.h"
#include "vehicles/ColorablePart.h"
#include "vehicles/DetachablePart.h"
#include "vehicles/FuelTank.h"
#include "vehicles/IgnitionClass.h"

void Vehicle::Fields(FieldVisitor& f) {
    f("vehicleName", vehicleName)("playerStats", playerStats)("car", car)("isMoto", isMoto)("rollBars", rollBars);
    f("isBoat", isBoat)("isJobVehicle", isJobVehicle)("junkyardCar", junkyardCar)("isPurchased", isPurchased);
    f("ignition", ignition)("price", price)("cistern", cistern)("minVelocityThreshold", minVelocityThreshold);
    f("rb", rb)("playerTemplate", playerTemplate)("playerModel", playerModel)("pricePosition", pricePosition);
    f("parts", parts)("colorableParts", colorableParts);
}

void Vehicle::CheckParts() {
    for (const Ref<DetachablePart>& part : parts)
        if (DetachablePart* p = part.get()) p->CheckPart();
}

void Vehicle::Start() {
    if (Object* p = FindObject("Player")) playerStats = p->GetComponent<PlayerStats>();
    rb = GetComponent<Rigidbody>();
    // A boat stops here, so its car reference is not looked up and no driver model is made.
    if (isBoat) return;
    car = GetComponent<CarController>();
    CarController* c = car.get();
    if (c) isMoto = c->isMotorcycle;
    // Rebuilt from the components on this object, so bars listed in the loaded data are not added
    // twice.
    rollBars.clear();
    for (AntiRollBar* bar : gameObject().GetComponents<AntiRollBar>()) rollBars.emplace_back(bar);
    CarEnter* seat = c ? c->carEnter.get() : nullptr;
    // The driver body is created once as a child of the seat, centred and unrotated there, and
    // kept hidden until ShowDriverBody or ActivatePlayerModel turns it on.
    if (const Object* body = playerTemplate.get(); body && seat && seat->seat) {
        Object& made = Instantiate(*body, seat->seat.get());
        made.transform().setLocalPosition(Vector3(0));
        made.transform().setLocalRotation(Quaternion(1, 0, 0, 0));
        made.SetActive(false);
        playerModel = &made;
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void Vehicle::ActivatePlayerModel(bool value) {
    if (Object* m = playerModel.get()) m->SetActive(value);
}

void Vehicle::FixedUpdate() {
    if (isBoat) return;
    Balance();
    ParkingFreeze();
    ShowDriverBody();
}

// Keeps a motorcycle's roll bars enabled only while the player sits on it.
void Vehicle::Balance() {
    const CarEnter* seat = car ? car->carEnter.get() : nullptr;
    if (!isMoto || rollBars.empty() || !seat) return;
    AntiRollBar* first = rollBars.front().get();
    if (!first) return;
    const bool someone = seat->playerIsSitting;
    // The first bar stands for all of them: they are switched together, so the loop runs only when
    // the rider gets on or off.
    if (first->enabled() == someone) return;
    for (auto& bar : rollBars)
        if (AntiRollBar* b = bar.get()) b->setEnabled(someone);
}

// Makes a car kinematic while its handbrake is on and it barely moves, and lets it go as soon as
// either condition fails. Motorcycles are left out.
void Vehicle::ParkingFreeze() {
    Rigidbody* body = rb.get();
    const CarController* c = car.get();
    if (isMoto || !body || !c) return;
    // The freeze looks at the world x and y parts of the velocity only, not at z.
    const Vector3 v = body->velocity;
    const bool freeze =
        c->handbrakeIsOn && std::abs(v.x) < minVelocityThreshold && std::abs(v.y) < minVelocityThreshold;
    // Acts only on a change of state. Without this return, the reset below would zero the velocity
    // of a driving car at every step.
    if (body->isKinematic == freeze) return;
    body->isKinematic = freeze;
    // A frozen vehicle stands still: what its velocity read while kinematic came from code
    // moving it (a teleport, the save loader) and must not launch it when it is let go.
    if (!freeze) body->velocity = body->angularVelocity = Vector3(0);
}

// Showing the body takes both a seated player and an enabled third-person camera; hiding it
// depends on the camera alone. The activeSelf tests limit SetActive to real changes.
void Vehicle::ShowDriverBody() {
    Object* model = playerModel.get();
    const CarEnter* seat = car ? car->carEnter.get() : nullptr;
    if (!playerTemplate || !model || !seat) return;
    const FirstPersonMovement* player = seat->player.get();
    const Camera* third = player ? player->thirdPerson.get() : nullptr;
    const bool thirdOn = third && third->enabled();
    if (!model->activeSelf() && thirdOn && seat->playerIsSitting)
        model->SetActive(true);
    else if (model->activeSelf() && !thirdOn)
        model->SetActive(false);
}

// The limit grows with the mass and works out at impulse > 24 * mass: a 1000 kg vehicle needs more
// than 24000, a speed change of about 24 m/s. Without a rigidbody the mass counts as 0, so any
// positive impulse is deadly.
bool Vehicle::IsDeadlyImpact(float impulse) const {
    const Rigidbody* body = rb.get();
    const float mass = body ? body->mass : 0;
    return impulse / 10000.0f > mass / 2500.0f * 6.0f;
}

void Vehicle::OnCollisionEnter(const Collision& c) {
    if (isBoat) return;
    CarEnter* seat = car ? car->carEnter.get() : nullptr;
    if (!seat || !seat->playerIsSitting || !IsDeadlyImpact(glm::length(c.impulse))) return;
    // The player leaves the seat first, so Death is called on someone who has already been stood
    // up.
    seat->Stand();
    if (PlayerStats* stats = playerStats.get()) stats->Death(4);
}

OUTSKIRTS_REGISTER_COMPONENT(Vehicle);
