#pragma once
// The cabin's instruments: every fixed step the speedometer, fuel gauge and rev counter needles
// turn about one local axis between their min and max angles, in proportion to the speed, the
// tank's level and the revolutions. A needle left empty is skipped.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Drivetrain;
class FuelTank;
class Rigidbody;

class Dashboard : public Component {
    OUTSKIRTS_COMPONENT(Dashboard)
public:
    /// The local axis the needles turn about.
    enum class Axis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    Ref<Rigidbody> carRigidbody;
    /// Full scale of the speedometer, km/h.
    float maxSpeed = 200;
    /// Needle angles at full scale and at zero, degrees.
    float speedMaxRotation = 120, speedMinRotation = -120;
    float speed = 0;
    Ref<Transform> speedNeedle;
    Ref<FuelTank> fuelTank;
    Ref<Transform> fuelNeedle;
    float fuelMaxRotation = 120, fuelMinRotation = -120;
    Ref<Drivetrain> drivetrain;
    Ref<Transform> rpmNeedle;
    float rpmMaxRotation = 120, rpmMinRotation = -120;
    Axis axis = Axis::YAxis;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// The needle angle for `value` of `fullScale` between `minRotation` and `maxRotation`.
    static float NeedleAngle(float value, float fullScale, float minRotation, float maxRotation);

private:
    void Turn(Transform* needle, const Vector3& start, float angle) const;
    Vector3 speedStart_{0}, fuelStart_{0}, rpmStart_{0};
};
