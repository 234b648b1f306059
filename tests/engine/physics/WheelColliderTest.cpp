#include <array>
#include <cmath>
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TestScenes.h"
#include "engine/physics/WheelCollider.h"
#include "support/SceneFixture.h"

using physics_test::Objects;

namespace {

constexpr float kRadius = 0.35f;

// A 1000 kg car with four wheels, front ones at +Z, standing on a ground tilted by `slope`
// degrees about X (positive: the ground falls away towards +Z).
std::string CarScene(float slope = 0) {
    const std::string ground = R"({"name": "Ground", "rotation": [)" + std::to_string(slope) + R"(, 0, 0],
        "children": [{"name": "Top", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]}]})";
    std::string wheels;
    const char* names[] = {"FL", "FR", "RL", "RR"};
    const float spots[4][2] = {{-0.8f, 1.4f}, {0.8f, 1.4f}, {-0.8f, -1.4f}, {0.8f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        if (i) wheels += ",";
        wheels += std::string(R"({"name": ")") + names[i] + R"(", "position": [)" + std::to_string(spots[i][0]) +
                  ", -0.2, " + std::to_string(spots[i][1]) +
                  R"(], "components": [{"type": "WheelCollider", "radius": 0.35, "suspensionDistance": 0.2}]})";
    }
    const std::string car = R"({"name": "Car", "position": [0, 1, 0], "rotation": [)" + std::to_string(slope) +
                            R"(, 0, 0], "components": [{"type": "Rigidbody", "mass": 1000},
        {"type": "BoxCollider", "size": [1.8, 0.6, 4], "center": [0, 0.2, 0]}], "children": [)" +
                            wheels + "]}";
    return Objects(ground, car);
}

}  // namespace

class WheelColliderTest : public SceneFixture {
protected:
    Rigidbody& car() { return *scene().Find("Car")->GetComponent<Rigidbody>(); }
    WheelCollider& wheel(const char* name) { return *scene().Find(name)->GetComponent<WheelCollider>(); }
    std::array<WheelCollider*, 4> wheels() { return {&wheel("FL"), &wheel("FR"), &wheel("RL"), &wheel("RR")}; }
    /// Speed along the car's own forward axis.
    float forwardSpeed() { return glm::dot(car().velocity, car().transform().forward()); }
    void Drive(float torque) {
        wheel("RL").motorTorque = torque;
        wheel("RR").motorTorque = torque;
    }
    void Brake(float torque) {
        for (WheelCollider* w : wheels()) w->brakeTorque = torque;
    }
};

TEST_F(WheelColliderTest, aParkedCarSettlesOnItsSuspensionAndDoesNotCreep) {
    struct Case {
        float slope, brake;
    };
    for (Case c : {Case{0, 0}, Case{6, 1500}}) {
        LoadText(CarScene(c.slope));
        Brake(c.brake);
        RunSeconds(3);
        const Vector3 parked = car().position();
        RunSeconds(5);
        EXPECT_LT(glm::length(car().position() - parked), 0.01f) << "slope " << c.slope;
        for (WheelCollider* w : wheels()) {
            EXPECT_TRUE(w->isGrounded()) << w->gameObject().name;
            EXPECT_NEAR(w->rpm(), 0, 1) << w->gameObject().name;
            EXPECT_NEAR(w->sprungMass(), 250, 1e-3f);
        }
    }
    // On level ground the springs hold the car at their rest point, the wheels on the ground.
    LoadText(CarScene());
    RunSeconds(3);
    Vector3 p;
    Quaternion r;
    wheel("FL").GetWorldPose(p, r);
    EXPECT_NEAR(p.y, kRadius, 0.02f);
    EXPECT_NEAR(car().position().y, 0.2f + 0.1f + kRadius, 0.03f) << "half of the travel is used";
    WheelHit hit;
    ASSERT_TRUE(wheel("FL").GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 250 * 9.81f, 100) << "each wheel carries a quarter";
    EXPECT_EQ(hit.collider->gameObject().name, "Top");
}

TEST_F(WheelColliderTest, withoutBrakesACarRollsDownASlope) {
    LoadText(CarScene(6));
    RunSeconds(4);
    EXPECT_GT(forwardSpeed(), 1) << "downhill is forward here";
    EXPECT_GT(wheel("FL").rpm(), 0) << "the wheels roll with it";
}

TEST_F(WheelColliderTest, motorTorqueDrivesTheCarForwardWithTheWheelsRollingAlong) {
    LoadText(CarScene());
    RunSeconds(1);
    Drive(500);
    RunSeconds(3);
    EXPECT_GT(forwardSpeed(), 5);
    EXPECT_NEAR(car().velocity.x, 0, 0.05f) << "straight ahead";
    const float rolling = wheel("RL").rpm() * 2 * 3.14159265f * kRadius / 60;
    EXPECT_NEAR(rolling, forwardSpeed(), 0.1f * forwardSpeed());
    EXPECT_NEAR(wheel("FL").rpm(), wheel("RL").rpm(), 0.1f * wheel("RL").rpm());
    Drive(-500);
    RunSeconds(5);
    EXPECT_LT(forwardSpeed(), -2) << "negative torque drives backwards";
}

TEST_F(WheelColliderTest, theSteerAngleTurnsTheCar) {
    for (float steer : {15.0f, -15.0f}) {
        LoadText(CarScene());
        RunSeconds(1);
        Drive(400);
        wheel("FL").steerAngle = wheel("FR").steerAngle = steer;
        RunSeconds(4);
        const float yaw = math::DeltaAngle(0, car().transform().eulerAngles().y);
        EXPECT_GT(yaw * steer, 30 * 15) << "steer " << steer << ": positive angles turn right";
        Vector3 p;
        Quaternion r;
        wheel("FL").GetWorldPose(p, r);
        EXPECT_NEAR(math::Angle(r * math::kRight,
                                car().transform().rotation() * math::AngleAxis(steer, math::kUp) * math::kRight),
                    0, 1)
            << "the wheel's pose shows its steering";
    }
}

TEST_F(WheelColliderTest, brakeTorqueStopsTheCarAndHoldsIt) {
    // Each tyre grips with up to its load, about 2.45 kN (less at the back while braking). A
    // 400 N·m brake (1.1 kN at the tyre) keeps it rolling and slows the car at 4.6 m/s²; a
    // 3000 N·m one locks the tyres, and a sliding tyre grips with three quarters of its load.
    struct Case {
        float brake, slowest, fastest;  // the range of decelerations, m/s²
    };
    for (Case c : {Case{400, 4.3f, 5.2f}, Case{3000, 6.5f, 8.5f}}) {
        LoadText(CarScene());
        RunSeconds(1);
        Drive(500);
        RunSeconds(3);
        const float speed = forwardSpeed();
        ASSERT_GT(speed, 5);
        Drive(0);
        Brake(c.brake);
        const Vector3 from = car().position();
        RunSeconds(4);
        EXPECT_NEAR(forwardSpeed(), 0, 0.02f) << c.brake;
        const float distance = glm::length(car().position() - from);
        EXPECT_GT(distance, speed * speed / (2 * c.fastest)) << c.brake;
        EXPECT_LT(distance, speed * speed / (2 * c.slowest)) << c.brake;
        for (WheelCollider* w : wheels()) EXPECT_NEAR(w->rpm(), 0, 1) << c.brake;
    }
}

// A parked car asks the same of the ground every step; what comes under a wheel, goes away or
// is moved there must still be seen at the next step.
TEST_F(WheelColliderTest, aParkedCarsWheelsSeeWhatComesUnderThemAndGoes) {
    LoadText(CarScene());
    RunSeconds(3);
    car().isKinematic = true;
    RunSeconds(0.5f);
    const auto groundOf = [&](const char* name) {
        WheelHit hit;
        if (!wheel(name).GetGroundHit(hit) || !hit.collider) return std::string("-");
        return hit.collider->gameObject().name;
    };
    Vector3 at;
    Quaternion r;
    wheel("FL").GetWorldPose(at, r);
    const Vector3 under(at.x, 0.05f, at.z), aside = under + Vector3(0, 0, 5);
    const auto place = [&](const char* name, const Vector3& p, bool body) {
        Object& o = scene().CreateObject(name);
        o.transform().setPosition(p);
        if (body) o.AddComponent<Rigidbody>().isKinematic = true;
        o.AddComponent<BoxCollider>().size = Vector3(0.3f, 0.1f, 0.3f);
        return &o;
    };
    // A static plate put under the front left wheel, moved away by code, put back, destroyed;
    // then a body moved there and away again.
    Object* plate = place("Plate", under, false);
    Object* crate = nullptr;
    struct Step {
        std::function<void()> change;
        const char* ground;
    };
    const Step steps[] = {{[] {}, "Plate"},
                          {[&] { plate->transform().setPosition(aside); }, "Top"},
                          {[&] { plate->transform().setPosition(under); }, "Plate"},
                          {[&] { Destroy(plate); }, "Top"},
                          {[&] { crate = place("Crate", aside, true); }, "Top"},
                          {[&] { crate->transform().setPosition(under); }, "Crate"},
                          {[&] { crate->transform().setPosition(aside); }, "Top"}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        RunSeconds(0.1f);
        EXPECT_EQ(groundOf("FL"), steps[i].ground) << "step " << i;
        EXPECT_EQ(groundOf("FR"), "Top") << "step " << i;
    }
}
