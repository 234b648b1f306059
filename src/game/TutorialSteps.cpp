/*
 * Runs a list of lessons by polling. Each unpaused Update tests the current step and, once it is
 * met, advances the index, takes new starting values and shows the next text, so at most one
 * lesson passes per frame. Done judges the goals on foot and hands the rest to DrivingDone.
 * Running time and throws are pieced together over several frames, so Done has to be called on
 * each of them and not just once.
 */
#include "game/TutorialSteps.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "player/Crouch.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"
#include "player/Jump.h"
#include "vehicles/CarController.h"
#include "vehicles/IgnitionClass.h"
#include "vehicles/Vehicle.h"

namespace {
// Index 0 selects Russian; any other value, or no stored one, gives English.
bool Russian() { return Preferences::GetInt("languageIndex", 1) == 0; }
// Height is left out, so jumping or falling adds no distance: from (0, 0, 0) to (3, 5, 4) the
// result is 5.
float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }
}  // namespace

void TutorialSteps::Fields(FieldVisitor& f) {
    f("steps", steps)("finishedRussian", finishedRussian)("finishedEnglish", finishedEnglish);
    f("lesson", lesson)("progress", progress)("walkDistance", walkDistance)("runSeconds", runSeconds);
    f("car", car)("driveDistance", driveDistance)("stoppedSpeed", stoppedSpeed);
}

void TutorialSteps::Start() {
    if (Object* p = gameObject().scene().Find("Player")) {
        player_ = p->GetComponent<FirstPersonMovement>();
        if (auto* jump = p->GetComponent<Jump>()) jump->Jumped.push_back([this] { jumped_ = true; });
    }
    // Relies on the order of TutorialGoal: GetIn and everything after it needs the car, so a new
    // goal on foot must be numbered below GetIn.
    const bool drives =
        std::any_of(steps.begin(), steps.end(), [](const TutorialStep& s) { return s.goal >= TutorialGoal::GetIn; });
    if (drives && !car) Log::Warning("The tutorial's driving lessons have no car to drive: they wait for ever");
    Restart();
    Show();
}

void TutorialSteps::Update() {
    // The index equals the list's size once all lessons are done, or from the start if the list is
    // empty; this test also guards the access below.
    if (Time::paused() || current_ >= static_cast<int>(steps.size())) return;
    if (!Done(steps[current_])) return;
    ++current_;
    Restart();
    Show();
}

void TutorialSteps::Restart() {
    // The next lesson starts from here: a jump, a walk or a drive done before it was asked for
    // does not count.
    jumped_ = throwArmed_ = false;
    // wasGrabbing_ is left out of the reset because it mirrors the hands in the previous frame,
    // not progress in a lesson.
    ran_ = 0;
    if (FirstPersonMovement* p = player_.get()) walkStart_ = p->transform().position();
    if (Vehicle* v = car.get()) driveStart_ = v->transform().position();
}

bool TutorialSteps::Done(const TutorialStep& step) {
    FirstPersonMovement* p = player_.get();
    if (!p) return false;
    const bool grabbing = p->isGrabbing && p->grabbedItem;
    // A throw: the carried item was ready to fly when the hands let go of it.
    if (grabbing && p->grabbedItem->isReadyToThrow) throwArmed_ = true;
    // Has to come before wasGrabbing_ is updated. A ready item in hand arms the throw in one
    // frame; empty hands in the next make thrown true. The frame after that, wasGrabbing_ is
    // false, so thrown lasts a single frame and the throw is disarmed.
    const bool thrown = throwArmed_ && wasGrabbing_ && !grabbing;
    if (!grabbing && !thrown) throwArmed_ = false;
    wasGrabbing_ = grabbing;
    switch (step.goal) {
        case TutorialGoal::Walk:
            return Flat(p->transform().position(), walkStart_) >= walkDistance;
        case TutorialGoal::Run:
            // The time adds up across separate runs, since stopping does not clear it. Without a
            // rigid body the speed counts as 0 and no time is added.
            if (p->IsRunning() && glm::length(p->rigidBody ? p->rigidBody->velocity : Vector3(0)) > 1)
                ran_ += Time::deltaTime();
            return ran_ >= runSeconds;
        case TutorialGoal::Jump:
            return jumped_;
        case TutorialGoal::Crouch: {
            const Crouch* c = p->GetComponent<Crouch>();
            return c && c->isCrouched();
        }
        case TutorialGoal::PickUp:
            return grabbing;
        case TutorialGoal::Use:
            return grabbing && Input::GetButtonUp("Action");
        case TutorialGoal::Throw:
            return thrown;
        default:
            return DrivingDone(step.goal);
    }
}

bool TutorialSteps::DrivingDone(TutorialGoal goal) {
    Vehicle* v = car.get();
    CarController* c = v ? v->car.get() : nullptr;
    if (!c) return false;
    // player_ is used unchecked because Done, the only caller, has already returned if it is
    // empty.
    const bool driving = player_->isSittingInCar && c->IsDriven();
    const IgnitionClass* ignition = v->ignition.get();
    const float speed = v->rb ? glm::length(v->rb->velocity) : 0;
    switch (goal) {
        case TutorialGoal::GetIn:
            return driving;
        case TutorialGoal::StartEngine:
            return ignition && ignition->isStarted;
        case TutorialGoal::ReleaseHandbrake:
            return driving && !c->handbrakeIsOn;
        case TutorialGoal::Drive:
            return driving && Flat(v->transform().position(), driveStart_) >= driveDistance;
        case TutorialGoal::Park:
            // Does not ask that the player still sits in the car, only that the handbrake is on
            // and the speed is below the limit.
            return c->handbrakeIsOn && speed < stoppedSpeed;
        case TutorialGoal::GetOut:
            return !player_->isSittingInCar;
        default:
            return false;
    }
}

void TutorialSteps::Show() {
    const bool ru = Russian();
    const int n = static_cast<int>(steps.size());
    if (Text* l = lesson.get())
        l->text = current_ < n ? (ru ? steps[current_].russian : steps[current_].english)
                               : (ru ? finishedRussian : finishedEnglish);
    // current_ counts from zero, so with 3 of 12 lessons done this reads "4 / 12"; it is blank
    // once all are finished.
    if (Text* pr = progress.get()) pr->text = current_ < n ? fmt::format("{} / {}", current_ + 1, n) : "";
}

OUTSKIRTS_REGISTER_COMPONENT(TutorialSteps);
