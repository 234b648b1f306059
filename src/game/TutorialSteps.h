#pragma once
// The tutorial's lessons, one at a time on the screen: walk, run, jump, crouch, pick something
// up, use it, throw it; then, in the yard's car, get in, start the engine, release the handbrake,
// drive, stop with the handbrake set and get out. Each line stays until the player has done what
// it asks, then the next one shows; after the last the panel says how to go on. Texts come from
// the scene in both languages and follow the stored "languageIndex".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Text;
class FirstPersonMovement;
class Vehicle;

/// What a lesson waits for.
enum class TutorialGoal {
    Walk = 0,
    Run = 1,
    Jump = 2,
    Crouch = 3,
    PickUp = 4,
    Use = 5,
    Throw = 6,
    GetIn = 7,
    StartEngine = 8,
    ReleaseHandbrake = 9,
    Drive = 10,
    Park = 11,
    GetOut = 12,
};

struct TutorialStep {
    TutorialGoal goal = TutorialGoal::Walk;
    std::string russian, english;
    void Fields(FieldVisitor& f) { f("goal", goal)("russian", russian)("english", english); }
};

class TutorialSteps : public Component {
    OUTSKIRTS_COMPONENT(TutorialSteps)
public:
    std::vector<TutorialStep> steps;
    /// Shown once every lesson is done.
    std::string finishedRussian, finishedEnglish;
    /// The line on the screen, and the "2 / 7" beside it.
    Ref<Text> lesson;
    Ref<Text> progress;
    /// Metres to walk, seconds to run, for the first two lessons.
    float walkDistance = 4;
    float runSeconds = 1;
    /// The car the driving lessons are about, metres to drive it, and the speed (m/s) under
    /// which it counts as stopped.
    Ref<Vehicle> car;
    float driveDistance = 10;
    float stoppedSpeed = 0.3f;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// The lesson on the screen (steps.size() once all are done).
    int current() const { return current_; }

private:
    bool Done(const TutorialStep& step);
    bool DrivingDone(TutorialGoal goal);
    void Restart();
    void Show();
    Ref<FirstPersonMovement> player_;
    int current_ = 0;
    Vector3 walkStart_{0}, driveStart_{0};
    float ran_ = 0;
    bool jumped_ = false, throwArmed_ = false, wasGrabbing_ = false;
};
