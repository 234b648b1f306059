/*
 * Copies a car with a wheel child while the scene runs and checks where each Probe reference of
 * the copy leads: to the copy's own parts when the target was copied along, else to the same
 * outside object.
 */
#include "engine/data/Instantiate.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

class Instantiating : public SceneFixture {};

TEST_F(Instantiating, referencesInsideTheCopyPointIntoItAndOthersAreKept) {
    LoadText(R"({"objects": [
        {"name": "Outside"},
        {"name": "Car", "position": [5, 0, 0], "components": [{"type": "Probe", "label": "car", "target": "Wheel", "list": ["Outside", "Car"]}],
         "children": [{"name": "Wheel", "position": [1, 0, 0], "components": [{"type": "Probe", "label": "wheel", "partner": "Car", "target": "Outside"}]}]}]})");
    RunFrames(1);
    Object& car = *scene().Find("Car");
    Journal::Clear();
    Object& copy = Instantiate(car, Vector3(0, 0, 10), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(Journal::Lines().at(0), "car.Awake") << "awakened at once";
    Object& wheel = copy.transform().GetChild(0)->gameObject();
    Probe* cp = copy.GetComponent<Probe>();
    Probe* wp = wheel.GetComponent<Probe>();
    EXPECT_EQ(cp->target.get(), &wheel);
    EXPECT_EQ(wp->partner.get(), cp);
    EXPECT_EQ(wp->target.get(), scene().Find("Outside"));
    EXPECT_EQ(cp->list[0].get(), scene().Find("Outside"));
    EXPECT_EQ(cp->list[1].get(), &copy);
    // The wheel keeps its local (1, 0, 0) under a copy placed at (0, 0, 10), giving (1, 0, 10) in
    // the world; the original car's x of 5 plays no part.
    EXPECT_FLOAT_EQ(wheel.transform().position().x, 1);
    EXPECT_FLOAT_EQ(wheel.transform().position().z, 10);
    EXPECT_EQ(car.GetComponent<Probe>()->target.get(), &car.transform().GetChild(0)->gameObject())
        << "the original is untouched";
}
