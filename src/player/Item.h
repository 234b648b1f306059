#pragma once
// Every grabbable and spawnable object carries an Item: its template key, its display name, and
// the carrying itself. Clicking it (the primary button, through the interaction ray) picks it
// up; the carry point in front of the view holds it until the button is released again, and
// a press held for a second turns the release into a throw.
//
//   names       itemName (template key: saves, shops, bags), russianName, showedName (display)
//   carrying    GrabItem / ReleaseItem, isGrabbed, isReadyToThrow
//   held tools  TakeIntoHand / PutDown: a switched-on lamp or spray can held before the view,
//               not carried, so the hands stay free
//   spawning    ClearSpot: a new copy never starts inside the ground or another collider
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "player/MouseButton0Interactable.h"

class Collider;
class FirstPersonMovement;
class PlayerStats;
class Rigidbody;

class Item : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(Item)
public:
    // ---- names --------------------------------------------------------------------------
    /// The template key; an empty one takes the object's name at creation.
    std::string itemName;
    std::string russianName;
    /// The display name, chosen at creation from the stored language.
    std::string showedName;

    // ---- found at creation --------------------------------------------------------------
    Ref<Rigidbody> rb;
    Ref<FirstPersonMovement> player;
    Ref<PlayerStats> playerStats;
    /// Every solid collider of the object and its children.
    std::vector<Ref<Collider>> itemColliders;

    // ---- carrying -----------------------------------------------------------------------
    bool isGrabbed = false;
    /// Keeps colliding with the world while carried.
    bool withCollision = false;
    /// A bike pushed by hand: slows the player, cannot be taken from a seat.
    bool isBike = false;
    /// When the primary button went down while carrying.
    float keyPressedTime = 0;
    /// The primary button has been held a second: the release throws.
    bool isReadyToThrow = false;

    /// Seconds the primary button must be held for the release to throw.
    static constexpr float kThrowHoldSeconds = 1;
    /// Force along the view that a throw adds, in one physics step.
    static constexpr float kThrowForce = 1200;
    /// ClearSpot: how high above the asked-for point it looks for the ground (enough for a copy
    /// asked for a little inside the terrain, too little to land it on a roof or a canopy above),
    /// the gap it leaves, and how it steps up out of other colliders (metres).
    static constexpr float kSpawnProbeHeight = 0.75f;
    static constexpr float kSpawnClearance = 0.05f;
    static constexpr float kSpawnLiftStep = 0.1f;
    static constexpr int kSpawnLiftSteps = 30;
    static constexpr float kSpawnFallbackRadius = 0.1f;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;

    /// Picks the item up (the primary button on it).
    void PerformAction() override { GrabItem(); }
    /// Carries the item at the player's carry point, where it was seen.
    void GrabItem();
    /// Drops (or, when ready, throws) the carried item.
    void ReleaseItem();

    /// Stops carrying and holds the item fixed before the main camera at a local pose, without
    /// collisions (a lamp or spray can being used).
    void TakeIntoHand(const Vector3& localPosition, const Vector3& localEulerAngles);
    /// Lets go of a held item: it lies down at the player's carry point, solid and dynamic again.
    void PutDown();

    /// Where a copy of `templ` asked for at `position` may start: straight above it, clear of the
    /// ground and of every solid collider (a copy started inside the terrain falls through it).
    /// Found before the copy is made, so its body starts there rather than being moved at once.
    static Vector3 ClearSpot(const Object& templ, Vector3 position);

private:
    void SetCollidersTrigger(bool trigger);
    void SetFree(bool free);
    bool wasPressed_ = false;
};
