#pragma once
// A person who walks waypoints: straight at each point, turning to its orientation before
// heading on, with the animation parameter "speed" at 1 while walking, 0.2 while turning on
// the spot and 0 standing. Hit harder than deathImpactValue, the person dies: the animated
// figure gives way to a limp ragdoll and nothing moves it again.
//
//   fields     defaultPoints, targetPoint, moveSpeed, rotationSpeed, animator, moveOnStart,
//              isMoving, isDead, ragdollObject, animatedObject, deathImpactValue, ImpactValue,
//              waypointThreshold; loopDefaultPoints (the scene's strollers walk their route again)
//   operation  MoveNPC(points): the walk routine (shops run it on their seller)
//   death      OnCollisionEnter -> Die
#include <vector>

#include "engine/core/Component.h"

class Animator;

class NPC : public Component {
    OUTSKIRTS_COMPONENT(NPC)
public:
    std::vector<Ref<Transform>> defaultPoints;
    /// The waypoint headed for now.
    Ref<Transform> targetPoint;
    /// Metres per second.
    float moveSpeed = 0;
    /// Degrees per second.
    float rotationSpeed = 0;
    Ref<Animator> animator;
    bool moveOnStart = false;
    bool isMoving = false;
    bool isDead = false;
    Ref<Object> ragdollObject;
    Ref<Object> animatedObject;
    /// Relative impact speed (m/s) above which the person dies.
    float deathImpactValue = 100;
    /// Relative speed of the last collision.
    float ImpactValue = 0;
    /// Distance (metres) and angle (degrees) within which a waypoint counts as reached.
    float waypointThreshold = 0.1f;
    /// Walks defaultPoints again from the first one each time the last is reached.
    bool loopDefaultPoints = false;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void OnCollisionEnter(const Collision& c) override;

    /// Walks `points` from the first to the last (a routine: run it with StartRoutine).
    Routine MoveNPC(std::vector<Ref<Transform>> points);
    /// Dies (once): the ragdoll takes over, thrown with `blow` (m/s), and every routine stops.
    void Die(const Vector3& blow);

private:
    void SetSpeed(float v);
    bool WalkIsWhole(const std::vector<Ref<Transform>>& points) const;
    Routine Stroll();
    bool reachedEnd_ = false;  // the last walk ended on its last point
};
