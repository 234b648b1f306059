#pragma once
// The player controller on "Player": walking and running from the virtual axes, the switch
// between the first-person and the third-person vehicle camera while seated, the touch-control
// layout and the gear label; and everything done with the world on foot through one 1.5 m ray
// from the centre of the view: using interactables, carrying and throwing items, the tool slots
// (wrench, fishing rod, pump nozzle), turning bolts with the wrench and spraying paint.
//
//   walking       speed / runSpeed / speedOverrides / IsRunning
//   cameras       firstPerson / thirdPerson, mobileInputs / ChangeMobileInput, gearText / ChangeGear
//   interaction   ray, grabLayer, hit, cross / crossDisable, tvMenu, PrimaryReleased / PrimaryHeld
//   carrying      isGrabbing / grabbedItem / grabPosition, the itemName label
//   hands         wrench / fishingRod / fuelPump (the one shown is in hand), isRefueling, spray,
//                 playerEffects; filling tanks and canisters from the nozzle of currentRefuel
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "vehicles/FuelType.h"

class AudioClip;
class AudioSource;
class Camera;
class Collider;
class CrossStatus;
class Item;
class Refuel;
class Rigidbody;
class SprayPaint;
class Text;
class WrenchInteractable;
class Zoom;
class ThirdPersonCamera;

class FirstPersonMovement : public Component {
    OUTSKIRTS_COMPONENT(FirstPersonMovement)
public:
    // ---- walking ------------------------------------------------------------------------
    /// Walking speed, metres per second.
    float speed = 5;
    float runSpeed = 9;
    bool canRun = true;
    /// While not empty, the last function gives the speed (crouching registers one).
    std::vector<std::function<float()>> speedOverrides;
    Ref<Rigidbody> rigidBody;
    /// Set while the player sits in a vehicle seat or at a computer.
    bool isSittingInCar = false;

    // ---- cameras and layouts ------------------------------------------------------------
    Ref<Camera> firstPerson;
    Ref<Camera> thirdPerson;
    /// Touch-control layouts: 0 walking, 1 vehicle, 2 computer.
    std::vector<Ref<Object>> mobileInputs;
    Ref<Text> gearText;
    /// The interaction ray through the centre of the view, recomputed every fixed step.
    Ray ray;

    // ---- interaction --------------------------------------------------------------------
    /// Layers on which interactables and items are found.
    int grabLayer = 1;
    /// The last hit of the ray on grabLayer.
    RaycastHit hit;
    Ref<CrossStatus> cross;
    /// Set while a vehicle part waits to be fitted: only crosshair state 2 can be shown.
    bool crossDisable = false;
    /// The television menu; nothing is used while it is shown.
    Ref<Object> tvMenu;

    // ---- carrying -----------------------------------------------------------------------
    bool isGrabbing = false;
    Ref<Item> grabbedItem;
    /// The carry point, a child of the view; moved to an item when it is grabbed.
    Ref<Transform> grabPosition;
    /// Name of the carried item, or the fill status while filling from the nozzle.
    Ref<Text> itemName;

    // ---- hands --------------------------------------------------------------------------
    /// The hand tools; the one shown is in hand. fuelPump is the pump nozzle (the pump shows it).
    Ref<Object> wrench, fishingRod, fuelPump;
    /// Set by a pump while its nozzle is in hand.
    bool isRefueling = false;
    /// The pump whose nozzle is in hand (set by the pump).
    Ref<Refuel> currentRefuel;
    /// The spray can in use (set by the can).
    Ref<SprayPaint> spray;
    /// Spray hiss and the one-shots of eating, caps and switches.
    Ref<AudioSource> playerEffects;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    /// Whether the player runs this frame.
    bool IsRunning() const { return isRunning_; }
    /// Shows the `type`-th touch layout and hides the others.
    void ChangeMobileInput(int type);
    /// Gear label from a drivetrain gear number: 0 "R", 1 "N", g "g - 1".
    void ChangeGear(int drivetrainGear);
    /// Gear label text for a drivetrain gear number.
    static std::string GearLabel(int drivetrainGear);

    /// The primary button (the virtual "Mouse" on Android, the left mouse button elsewhere) was
    /// released this frame.
    static bool PrimaryReleased();
    /// The primary button went down this frame.
    static bool PrimaryPressed();
    /// The primary button is held.
    static bool PrimaryHeld();
    /// Shows a crosshair state (0 plain, 1 usable, 2 a part fits) when there is a crosshair.
    void ChangeCross(int status);
    /// Plays a sound once on the effects source (eating, caps, switches).
    void PlayEffect(const std::shared_ptr<AudioClip>& clip);
    /// Stops the spray hiss on the effects source, if it plays (a can being put away).
    void StopHiss();
    /// Marks this frame's "Action" as taken by a vehicle part (fitted or taken off).
    void TakePartAction();
    /// "Action" goes to a vehicle part now: a carried part waits to be fitted, the wrench points
    /// at a part that would come off, or a part took this frame's press. A seat whose zone the
    /// player stands in then does not also get in.
    bool ActionGoesToAPart() const;
    /// Whether a hand tool is out.
    bool WrenchInHand() const;
    bool NozzleInHand() const;
    /// The fill status shown while filling from the nozzle: the level rounded to whole litres
    /// (halves to even), "/", the capacity, "L of ", the fuel's name ("20/56L of Petrol").
    static std::string FillLabel(float level, float capacity, FuelType fuel);

private:
    void Walk();
    void SwitchBackToFirstPerson();
    void ToggleVehicleCamera();
    void Interact();
    bool CanInteract() const;
    bool HasFishingRod() const;
    void UseToolSlots();
    void DropOnRelease();
    bool UseInteractables();
    bool UseInteractablesOn(Object& target);
    void TurnBolts();
    WrenchInteractable* BoltUnderRay();
    void FillFromNozzle();
    void Spray();
    void ShowItemName();
    bool isRunning_ = false;
    bool hissing_ = false;
    bool wrenchOnPart_ = false;
    long partActionFrame_ = -10;
};
