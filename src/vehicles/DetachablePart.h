#pragma once
// The mount of one removable part of a vehicle. Its object carries a trigger volume around the
// part; partMesh shows the fitted part. Off the vehicle the part is a carried item named
// partName with an AttachablePart.
//
//   states      off (mesh hidden) -> placed (mesh shown, bolts loose, countdown running)
//               -> attached (every bolt tight); a part without bolts is attached when fitted
//   the zone    the carried item fits on "Action" (crosshair state 2 while it would)
//   the wrench  Pointed finds the part the view rests on; TakeOffWithWrench takes it off on
//               "Action" once its bolts are loose and nothing sits on it (Removable)
//   checks      CheckPart (after loading), CheckPins (after a bolt turned)
//   falling     DetachPart, StartCountdown: 60 s after placing or the first loosening the bolts
//               are judged, and a part not held by them falls with its loose dependents
//
// Nothing turns, comes off or goes on while the vehicle is not owned (isPurchased false).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"

class AttachablePart;
class AudioClip;
class FirstPersonMovement;
class SaveLoadManager;
class Pin;

class DetachablePart : public Component {
    OUTSKIRTS_COMPONENT(DetachablePart)
public:
    /// Spawns loose parts by name; found when the scene starts.
    Ref<SaveLoadManager> manager;
    /// The fitted part's mesh: active exactly when the part is on the vehicle.
    Ref<Object> partMesh;
    /// Fitted with every bolt tight (saved).
    bool isAttached = false;
    /// The part's bolts (may be empty).
    std::vector<Ref<Pin>> pins;
    /// Item name of the loose part.
    std::string partName;
    /// Every bolt is tight.
    bool isPinned = false;
    Ref<FirstPersonMovement> player;
    /// Played when the part comes off.
    std::shared_ptr<AudioClip> dissasemble;
    /// A fall-off countdown has been started (cleared only when the part comes off).
    bool isDetaching = false;
    /// Parts mounted on this one: they block its removal and fall with it.
    std::vector<Ref<DetachablePart>> dependentParts;
    /// A second mount for the same item (two spark plugs): when one carried part is offered to
    /// both, the nearer one takes it.
    Ref<DetachablePart> identicalPart;
    /// The vehicle is owned.
    bool isPurchased = true;
    /// partMesh's local pose, taken when the scene starts.
    Quaternion oldRotation{1, 0, 0, 0};
    Vector3 oldPosition{0};

    /// Seconds a placed or loosened part waits before its bolts are judged.
    static constexpr float kCountdownSeconds = 60;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Shows partMesh exactly when attached (an attached part counts as pinned).
    void CheckPart();
    /// Pinned and attached exactly when every bolt is tight.
    void CheckPins();
    /// Takes the part off: hides the mesh and spawns the loose item there; with
    /// `detachDependencies` the parts mounted on it come off too.
    void DetachPart(bool detachDependencies);
    /// Starts the fall-off countdown (it is never cancelled).
    void StartCountdown();
    /// The carried part would fit here now.
    bool Accepts(const AttachablePart& loose) const;
    /// The wrench would take the part off now.
    bool Removable() const;
    /// Takes the part off if the wrench may (Removable); the wrench's "Action" on it.
    void TakeOffWithWrench();
    /// Metres along `ray` to the first of the fitted part's meshes, or infinity (missed, or off).
    float RayEntry(const Ray& ray) const;
    /// The mount whose fitted part `ray` meets first within `reach`. A vehicle's own body shell
    /// does not hide its parts; anything else in front of them (a wall, a loose item) does.
    static DetachablePart* Pointed(const Ray& ray, float reach);

private:
    Routine DetachCountdown();
    bool HasTemplate() const;
    bool TwinTakes(const AttachablePart& loose) const;
    void Fit(AttachablePart& loose);
    void ReleaseCross();
    void RestoreMeshPose();
    Ref<AttachablePart> offered_;
    long offeredFrame_ = -10;
    bool holdsCross_ = false;
};
