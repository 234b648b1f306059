#pragma once
// The player controller on "Player": walking and running from the virtual axes, the switch
// between the first-person and the third-person vehicle camera while seated, the interaction
// ray's origin, the touch-control layout and the gear label.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"

#include <functional>
#include <string>
#include <vector>

class Camera;
class Rigidbody;
class Text;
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

private:
    void Walk();
    void SwitchBackToFirstPerson();
    void ToggleVehicleCamera();
    bool isRunning_ = false;
};
