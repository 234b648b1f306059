// The bolted parts of the real cars in the game scene: bolts turned with the wrench, parts taken
// off and fitted by hand, the fall-off countdown, twin mounts, ownership and the engine check.
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/SaveLoadManager.h"
#include "player/CrossStatus.h"
#include "player/Crouch.h"
#include "player/Item.h"
#include "player/SprayPaint.h"
#include "vehicles/AttachablePart.h"
#include "vehicles/ColorablePart.h"
#include "vehicles/DetachablePart.h"
#include "vehicles/DynamicTire.h"
#include "vehicles/IgnitionClass.h"
#include "vehicles/LicensePlateManager.h"
#include "vehicles/Pin.h"
#include "vehicles/VehicleScene.h"

// Works on the scene's real cars as a player would, with a wrench, empty hands or a spray can, and
// checks what comes off, what goes on and what the car does afterwards. A mount shows or hides its
// part's mesh, while a part taken off becomes a separate loose item, so the tests follow both the
// mesh and the count of loose items. Bolts decide whether a shown part counts as attached, and
// loosening one starts a one-minute countdown to its fall. Tests about reach walk, aim and press
// keys; the others call the bolts and parts directly to get to their state faster.
class Parts : public VehicleScene {
protected:
    // A mount is found by its key with " mount" added, so "Hood" looks for a child of the car
    // called "Hood mount".
    DetachablePart& mount(const std::string& car, const std::string& key) {
        Transform* t = vehicle(car).transform().Find(key + " mount");
        EXPECT_NE(t, nullptr) << key;
        return *t->gameObject().GetComponent<DetachablePart>();
    }
    // Turning a bolt flips its state, so the check keeps bolts that are already loose from being
    // tightened again. No wrench, aim or waiting is involved, and a part without bolts is left
    // unchanged.
    static void Loosen(DetachablePart& p) {
        for (auto& pin : p.pins)
            if (pin->isTwisted) pin->PinAction();
    }
    // The counterpart of Loosen: only loose bolts are turned, and the last one to go tight
    // attaches the part at once.
    static void Tighten(DetachablePart& p) {
        for (auto& pin : p.pins)
            if (!pin->isTwisted) pin->PinAction();
    }
    /// Loose items of that name lying in the world.
    int Loose(const std::string& name) {
        int n = 0;
        for (Item* i : scene().FindObjectsOfType<Item>())
            if (i->itemName == name && !i->destroyPending()) ++n;
        return n;
    }
    /// The loose item of that name nearest to a point (parts come off where they sat).
    Item* Nearest(const std::string& name, const Vector3& at) {
        Item* best = nullptr;
        for (Item* i : scene().FindObjectsOfType<Item>())
            if (i->itemName == name && (!best || glm::distance(i->transform().position(), at) <
                                                     glm::distance(best->transform().position(), at)))
                best = i;
        return best;
    }
    // Goes through the game's own item creation, so the item comes from its named template with
    // all its components. The rotation is the identity, written with w first.
    Item* Spawn(const std::string& name, const Vector3& at) {
        return scene()
            .Find("GameManager")
            ->GetComponent<SaveLoadManager>()
            ->InstantiateItem(name, at, Quaternion(1, 0, 0, 0));
    }
    // Tells whether the part is on the car, not whether it is bolted: a part just placed is shown
    // while `isAttached` is still false.
    static bool Shown(const DetachablePart& p) { return p.partMesh->activeSelf(); }
    /// A red can taken in hand and switched on where the player stands.
    SprayPaint& OpenRedCan() {
        Item* red = Spawn("Red spray paint", player->transform().position() + Vector3(0, 1, 0));
        red->GrabItem();
        RunFrames(1);
        Tap("Action");
        return *red->GetComponent<SprayPaint>();
    }
    /// The wheel collider whose tyre model a wheel mount shows.
    WheelCollider* WheelOf(const std::string& name, const DetachablePart& mount) {
        for (CarWheel& w : car(name).wheels)
            if (w.model && &w.model->gameObject() == mount.partMesh.get()) return w.collider.get();
        return nullptr;
    }
};

// The half-built car rests on its bare front end with its handbrake on: it does not creep into
// the pallet of its parts while the player works on it.
TEST_F(Parts, theHalfBuiltCarStaysWhereItRests) {
    const Vector3 start = vehicle("Sedan project").transform().position();
    RunSeconds(20);
    EXPECT_LT(glm::distance(vehicle("Sedan project").transform().position(), start), 0.01f);
}

// The seat zone is the driver's door: beside the front wheel and the bay the player may crouch to
// reach a bare hub's bolts or a part lying low.
TEST_F(Parts, besideTheFrontWheelThePlayerIsOutsideTheSeatZone) {
    for (const char* name : {"Sedan", "Sedan project"}) {
        SCOPED_TRACE(name);
        const Vector3 hub = mount(name, "WheelMountFL").transform().position();
        Transform& car = vehicle(name).transform();
        RaycastHit ground;
        // The spot is 0.75 metres to the left of the hub. The downward ray finds the ground there,
        // so the player stands properly wherever the car is parked.
        const Vector3 spot = hub - car.right() * 0.75f;
        Physics::Raycast(spot + Vector3(0, 2, 0), Vector3(0, -1, 0), ground, 10);
        player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0), car.rotation());
        // Gives physics time to report any zone the player has been put into; checking at once
        // would pass without proving anything.
        RunSeconds(0.3f);
        EXPECT_FALSE(player->GetComponent<Crouch>()->IsSittingInCar);
    }
}

// With the wrench a player standing by the front wheel turns its four bolts out, takes it off,
// carries it back into the mount zone, fits it and bolts it on again.
TEST_F(Parts, aWheelComesOffWithTheWrenchAndGoesBackOnBoltByBolt) {
    DetachablePart& wheel = mount("Sedan", "WheelMountFL");
    Transform& car = vehicle("Sedan").transform();
    const Vector3 hub = wheel.transform().position();
    RaycastHit ground;
    const Vector3 spot = hub - car.right() * 0.5f - car.forward() * 0.2f;
    Physics::Raycast(spot + Vector3(0, 2, 0), Vector3(0, -1, 0), ground, 10);
    player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0), car.rotation());
    // Selects the wrench. The half second also lets the player settle on the ground before aiming.
    Tap("Inventory2");
    RunSeconds(0.5f);
    for (auto& pin : wheel.pins) {
        AimAt(pin->transform().position());
        ASSERT_EQ(move->cross->status(), 1) << "a bolt in reach";
        // A frame down and a frame up make each click a separate press; with the button held
        // throughout, the next bolt would not get a press of its own.
        Input::SetMouseButton(0, true);
        RunFrames(1);
        Input::SetMouseButton(0, false);
        RunFrames(1);
        EXPECT_FALSE(pin->isTwisted);
    }
    EXPECT_FALSE(wheel.isAttached);
    EXPECT_TRUE(wheel.isDetaching) << "the first loosening starts the countdown";
    // `isTwisted` changes at once, but the bolt model takes time to move out to its loose
    // position.
    RunSeconds(0.5f);
    EXPECT_NEAR(glm::distance(wheel.pins[0]->transform().localPosition(), wheel.pins[0]->untwistedPos), 0, 1e-4f)
        << "the bolt has screwed out";

    AimAt(hub);
    const int spare = Loose("Wheel");  // the project car's wheels and the flat spare in the yard
    Tap("Action");
    EXPECT_FALSE(Shown(wheel)) << "the wrench touching the wheel takes it off";
    WheelCollider* hubWheel = WheelOf("Sedan", wheel);
    ASSERT_NE(hubWheel, nullptr);
    // Time for the loose wheel to drop and for the car to switch off the collider of the empty
    // hub.
    RunSeconds(1);
    EXPECT_FALSE(hubWheel->enabled()) << "a wheel off the car holds nothing up";
    ASSERT_EQ(Loose("Wheel"), spare + 1);
    Item* loose = Nearest("Wheel", hub);
    ASSERT_LT(glm::distance(loose->transform().position(), hub), 1.5f) << "the wheel lies where it was";
    Tap("Inventory1");                                             // empty hands
    // Setting the position stands in for the walk back. The three frames after the grab let the
    // mount's zone notice the carried wheel.
    loose->transform().setPosition(wheel.transform().position());  // carried back to the mount
    loose->GrabItem();
    RunFrames(3);
    EXPECT_EQ(move->cross->status(), 2) << "the carried wheel fits here";
    Tap("Action");
    RunFrames(1);
    EXPECT_TRUE(Shown(wheel));
    EXPECT_EQ(Loose("Wheel"), spare);
    EXPECT_FALSE(wheel.isAttached) << "placed, not yet bolted";
    EXPECT_FALSE(move->crossDisable);
    // Fitting alone leaves the bolts loose, so the wheel is shown but not attached until they are
    // turned.
    Tighten(wheel);
    EXPECT_TRUE(wheel.isAttached) << "the last bolt attaches it at once";
    RunFrames(3);
    EXPECT_TRUE(hubWheel->enabled()) << "the wheel carries its corner again";
}

TEST_F(Parts, aPlacedPartNeverBoltedFallsAfterAMinuteWithItsLooseDependentsButNotTheTightOnes) {
    DetachablePart& head = mount("Sedan", "CylinderHead");
    DetachablePart& carb = mount("Sedan", "Carburettor");
    // Counted beforehand, because the world already holds loose parts with these names and only
    // the increase matters.
    const int heads = Loose("Cylinder Head"), plugs = Loose("Spark Plug"), filters = Loose("Air Filter");
    Loosen(head);
    ASSERT_TRUE(head.isDetaching);
    // The countdown lasts 60 seconds: the head must still be on at 59 and be gone at 60.5.
    RunSeconds(59);
    EXPECT_TRUE(Shown(head));
    RunSeconds(1.5f);
    EXPECT_FALSE(Shown(head));
    EXPECT_EQ(Loose("Cylinder Head"), heads + 1);
    EXPECT_EQ(Loose("Spark Plug"), plugs + 2) << "bolt-less dependents fall with it";
    // Falling spreads along the chain of mounts, but each part is judged by its own bolts. The
    // carburettor holds on, yet the boltless filter mounted on it still drops.
    EXPECT_TRUE(Shown(carb)) << "a dependent with tight bolts stays";
    EXPECT_EQ(Loose("Air Filter"), filters + 1) << "the filter on it has no bolts: it falls";
    EXPECT_FALSE(head.isDetaching);
}

TEST_F(Parts, reTighteningWithinTheMinuteKeepsThePartAndAFinishedCountdownStartsNoOther) {
    DetachablePart& radiator = mount("Sedan", "Radiator");
    Pin& bolt = *radiator.pins[0];
    // One loose bolt is enough to make the part count as not attached and to start the countdown.
    bolt.PinAction();
    EXPECT_FALSE(radiator.isAttached);
    RunSeconds(30);
    bolt.PinAction();
    EXPECT_TRUE(radiator.isAttached);
    // That makes 61 seconds since the bolt was loosened, so the countdown has ended; it found the
    // bolt tight and left the radiator on.
    RunSeconds(31);
    EXPECT_TRUE(Shown(radiator));
    EXPECT_TRUE(radiator.isDetaching) << "stays set after a countdown that found the bolts tight";
    Loosen(radiator);
    // Longer than a full countdown. None began, because `isDetaching` was still set from the first
    // one, so the radiator stays in view although it is loose.
    RunSeconds(70);
    EXPECT_TRUE(Shown(radiator)) << "no new countdown: shown but not attached until the wrench takes it";
    EXPECT_FALSE(radiator.isAttached);
    EXPECT_FALSE(radiator.isDetaching && !Shown(radiator));
}

TEST_F(Parts, unownedVehiclesRefuseEverythingAndTwinMountsTakeBothPlugsOneAtATime) {
    DetachablePart& battery = mount("Sedan", "Battery");
    battery.isPurchased = false;
    // The bolt is turned directly, so the refusal comes from the ownership check and not from a
    // lack of reach.
    battery.pins[0]->PinAction();
    EXPECT_TRUE(battery.pins[0]->isTwisted) << "bolts do not turn on a vehicle that is not owned";
    EXPECT_TRUE(battery.isAttached);

    // The project car's plugs are out: each goes back while its twin already holds one.
    DetachablePart& plug1 = mount("Sedan project", "SparkPlug1");
    DetachablePart& plug2 = mount("Sedan project", "SparkPlug2");
    auto offer = [&](const Vector3& at) {
        Item* plug = Spawn("Spark Plug", at + Vector3(0, 1, 0));
        // The plug is spawned a metre above and then moved to the exact point, and the frames
        // after the grab let the mount zones around that point see it. Both mounts may see it at
        // once, which the case between the two plugs relies on.
        plug->transform().setPosition(at);
        plug->GrabItem();
        RunFrames(3);
        return plug->GetComponent<AttachablePart>();
    };
    for (DetachablePart* m : {&plug1, &plug2}) {
        offer(m->transform().position());
        Tap("Action");
        // Spark plugs have no bolts, so fitting one attaches it immediately.
        EXPECT_TRUE(m->isAttached) << m->gameObject().name;
    }
    // One plug held where both zones meet goes into the nearer mount only.
    for (DetachablePart* m : {&plug1, &plug2}) {
        // Empties both mounts and clears their flags, so the two compete for the next plug on
        // equal terms.
        m->DetachPart(false);
        m->isAttached = false;
    }
    // The point is 40 percent of the way from the first mount to the second, so the first is
    // nearer. With mounts 10 centimetres apart, the plug would be 4 from one and 6 from the other.
    offer(glm::mix(plug1.transform().position(), plug2.transform().position(), 0.4f));
    Tap("Action");
    EXPECT_TRUE(plug1.isAttached);
    EXPECT_FALSE(Shown(plug2)) << "one plug, one mount";

    plug2.isPurchased = false;
    EXPECT_FALSE(plug2.Accepts(*offer(plug2.transform().position()))) << "nothing goes on an unowned vehicle";
}

TEST_F(Parts, theEngineDoesNotCrankWithoutItsStarterAndDiesAtOnceWithoutARequiredPart) {
    auto& ign = *vehicle("Sedan project").GetComponent<Vehicle>()->ignition;
    GetIn("Sedan project");
    // Starts with the engine off, so an engine left enabled afterwards could only come from this
    // attempt.
    drive("Sedan project").engineIsEnabled = false;
    AimAt(ign.transform().position());
    Input::SetMouseButton(0, true);
    // Longer than any start can take, so a catch certainly falls within the hold. The engine must
    // be off regardless, with the key left in because the set of parts is incomplete.
    RunSeconds(10);
    Input::SetMouseButton(0, false);
    RunFrames(2);
    EXPECT_FALSE(ign.isStarted) << "the stripped car lacks its carburettor, filter and plugs";
    EXPECT_TRUE(ign.hasKey);

    auto& full = *vehicle("Sedan").GetComponent<Vehicle>()->ignition;
    DetachablePart& starter = mount("Sedan", "StarterMotor");
    Loosen(starter);
    starter.DetachPart(false);
    ASSERT_FALSE(starter.isAttached);
    Tap("Action");  // out of the stripped car
    GetIn("Sedan");
    drive("Sedan").engineIsEnabled = false;
    AimAt(full.transform().position());
    Input::SetMouseButton(0, true);
    RunSeconds(2);
    // Checked while the button is still down, because letting go would end cranking and hide a
    // lock that had responded. Compared with the stripped car, the refusal comes earlier: the key
    // does not even go in.
    EXPECT_FALSE(full.hasKey) << "without the starter the lock does nothing";
    EXPECT_FALSE(full.isStarting);
    Input::SetMouseButton(0, false);
}

TEST_F(Parts, tyrePressureSetsTheWheelRadius) {
    DynamicTire& tyre =
        *vehicle("Sedan").transform().Find("Wheel FL model/Tyre")->gameObject().GetComponent<DynamicTire>();
    const float full = tyre.maxWheelRadius;
    ASSERT_GT(full, 0.2f);
    // Finds the lowest vertex of the undeformed tyre, the one the ground presses most. Its index
    // also serves for the displaced vertices, which keep the same order.
    size_t bottom = 0;
    for (size_t i = 0; i < tyre.originalVertices.size(); ++i)
        if (tyre.originalVertices[i].y < tyre.originalVertices[bottom].y) bottom = i;
    std::vector<float> low;
    struct Case {
        float level, radius;
    };
    // Full pressure gives the whole radius, and no pressure takes off the share in `tireRadius`. A
    // 0.30 metre wheel with a share of 0.2 would shrink to 0.24.
    for (const Case c : {Case{1, full}, Case{0, full * (1 - tyre.tireRadius)}}) {
        tyre.pressureLevel = c.level;
        // The radius and the mesh follow the pressure during the frame update, so they are read
        // only after some frames have run.
        RunFrames(3);
        EXPECT_NEAR(tyre.wheel->radius, c.radius, 1e-5f) << "pressure " << c.level;
        low.push_back(tyre.displacedVertices[bottom].y);
    }
    EXPECT_GT(std::abs(low[1] - low[0]), 0.01f) << "a flat tyre's mesh is squashed";
}

TEST_F(Parts, aMountForAPartWithNoTemplateIsALoggedErrorAndThePartStaysOn) {
    LogCapture log;
    DetachablePart& hood = mount("Sedan", "Hood");
    hood.partName = "Flux Capacitor";
    // With the bolts out, a missing template is the only thing left that can keep the hood on.
    Loosen(hood);
    hood.DetachPart(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot take it off, no item template named 'Flux Capacitor'"));
    // The mesh must not be hidden before the loose item exists, or a failed removal would make the
    // part vanish from the world.
    EXPECT_TRUE(Shown(hood));
}

// The spray can on the sedan's front door: 250 frames of one colour paint it; another colour
// starts over.
TEST_F(Parts, sprayingADoorLongEnoughWithOneColourPaintsIt) {
    Transform& car = vehicle("Sedan").transform();
    ColorablePart& door =
        *mount("Sedan", "DoorFL").transform().Find("Front Door/Panel")->gameObject().GetComponent<ColorablePart>();
    const Vector3 face = door.transform().position();
    // The can is opened away from the car: "Action" beside the driver's door gets in.
    SprayPaint& can = OpenRedCan();
    ASSERT_TRUE(can.isOn);
    RaycastHit ground;
    Physics::Raycast(face - car.right() * 1.1f + Vector3(0, 2, 0), Vector3(0, -1, 0), ground, 10);
    player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0), car.rotation());
    RunFrames(3);
    AimAt(face);
    Input::SetMouseButton(0, true);
    // A frame of spray adds 0.004, so 100 frames reach 0.4: the door remembers the new colour but
    // still wears the old one. The next 160 bring the total to 260, past the 250 that a full coat
    // needs.
    RunFrames(100);
    EXPECT_EQ(move->cross->status(), 1);
    EXPECT_TRUE(ColorablePart::SameColor(door.newColor, can.color));
    EXPECT_FALSE(ColorablePart::SameColor(door.currentColor, can.color)) << "not yet";
    RunFrames(160);
    Input::SetMouseButton(0, false);
    RunFrames(1);
    EXPECT_TRUE(ColorablePart::SameColor(door.currentColor, can.color));
    // The door's recorded colour and the material actually drawn are separate, so both are
    // checked.
    EXPECT_TRUE(ColorablePart::SameColor(door.meshRenderer->sharedMaterials()[0]->color, can.color));
    EXPECT_LT(can.level, 0.76f);

    door.newColor = Color(0, 0, 1, 1);  // a blue can was at it before
    // If progress carried over between colours, one frame of red would give 0.804. Starting again
    // from zero gives 0.004.
    door.progress = 0.8f;
    Input::SetMouseButton(0, true);
    RunFrames(1);
    Input::SetMouseButton(0, false);
    EXPECT_NEAR(door.progress, 0.004f, 1e-6f) << "another colour starts over";
}

// Loads a scene with no objects, so a test sees just the panels it creates and needs neither a car
// nor a player.
class Paint : public SceneFixture {
protected:
    // Takes two colours on purpose: `scene` is what the material has and `current` what the part
    // should wear, and the first frame brings them together. The renderer gets two materials, so
    // slots 0 and 1 are valid.
    ColorablePart& Surface(const Color& scene, const Color& current, std::vector<int> slots = {0}) {
        Object& o = scene_().CreateObject("Panel");
        auto& r = o.AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>("Standard");
        m->color = scene;
        r.setSharedMaterials({m, std::make_shared<Material>("Standard")});
        auto& part = o.AddComponent<ColorablePart>();
        part.meshRenderer = &r;
        part.materials = std::move(slots);
        part.currentColor = current;
        return part;
    }
    // Needed because the `scene` parameter of Surface hides the inherited function of that name.
    Scene& scene_() { return scene(); }
    void SetUp() override {
        SceneFixture::SetUp();
        LoadText(R"({"objects": []})");
    }
};

TEST_F(Paint, aSurfaceCopiesItsMaterialOnlyWhenItsColourDiffersAndEachPaintingReleasesTheLast) {
    struct Case {
        Color current;
        bool copied;
    };
    for (const Case c : {Case{Color(0.2f, 0.4f, 0.6f, 1), false}, Case{Color(1, 0, 0, 1), true}}) {
        ColorablePart& part = Surface(Color(0.2f, 0.4f, 0.6f, 1), c.current);
        // Holding the original keeps it alive, so a new material cannot take its address and pass
        // for the same one.
        const auto scene = part.meshRenderer->sharedMaterials()[0];
        RunFrames(1);
        EXPECT_EQ(part.meshRenderer->sharedMaterials()[0] != scene, c.copied);
        EXPECT_TRUE(ColorablePart::SameColor(part.meshRenderer->sharedMaterials()[0]->color, c.current));
    }

    ColorablePart& part = Surface(Color::White(), Color::White());
    Object& twin = scene().CreateObject("Damaged panel");
    part.meshRendererDamaged = &twin.AddComponent<MeshRenderer>();
    RunFrames(1);
    part.ChangeColor(0, 1, 0, 1);
    // A weak pointer watches the first copy without keeping it alive. It expires only when both
    // the normal and the damaged renderer have let go, so a painting that updated just one of them
    // would fail here.
    std::weak_ptr<Material> first = part.meshRenderer->sharedMaterials()[0];
    EXPECT_EQ(part.meshRendererDamaged->sharedMaterials(), part.meshRenderer->sharedMaterials());
    part.ChangeColor(0, 0, 1, 1);
    EXPECT_TRUE(first.expired()) << "the superseded copy is freed";
    EXPECT_EQ(part.meshRendererDamaged->sharedMaterials()[0], part.meshRenderer->sharedMaterials()[0]);
}

TEST_F(Paint, aSlotPastTheMaterialListIsALoggedErrorAndLeavesThePaintAsItWas) {
    LogCapture log;
    ColorablePart& part = Surface(Color::White(), Color(1, 0, 0, 1), {5});
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "paint slot 5 is past the 2 materials"));
    // The bad slot must also be harmless when painting later: slot 0 was not asked for, so its
    // material stays white.
    part.ChangeColor(0, 1, 0, 1);
    EXPECT_TRUE(ColorablePart::SameColor(part.meshRenderer->sharedMaterials()[0]->color, Color::White()));
}

// The project car wears Ukrainian plates; the sedan's Russian rear plate moves over to it.
TEST_F(Parts, aPlateShowsTheFaceOfItsFormatAndCarriesItsRecordToAnotherCarButNotItsPrice) {
    DetachablePart& from = mount("Sedan", "PlateRear");
    DetachablePart& to = mount("Sedan project", "PlateRear");
    // This manager sits on the mount, not on the loose plate, so it stays valid while the plates
    // are swapped, and its record can be read before and after.
    auto& ua = *to.GetComponent<LicensePlateManager>();
    ASSERT_EQ(ua.licensePlate.type, Country::Ukraine);
    // Each format has its own face, 0 for Russia and 1 for Ukraine, and only the face that matches
    // the plate's type is switched on.
    EXPECT_FALSE(ua.licensePlateCanvas[0].gameObject->activeSelf());
    EXPECT_TRUE(ua.licensePlateCanvas[1].gameObject->activeSelf());
    EXPECT_EQ(ua.licensePlateCanvas[1].numberText->text, "AA1234BB");
    EXPECT_EQ(ua.licensePlateCanvas[1].regionText->text, "KA");

    // A marked price shows later which record it came from, the mount's or the plate's.
    ua.licensePlate.price = 1000;
    Loosen(to);
    to.DetachPart(false);
    Loosen(from);
    from.DetachPart(false);
    // Both cars' plates now lie loose under the same name, so the search starts from the sedan's
    // mount to pick the right one.
    Item* plate = Nearest("License Plate", from.transform().position());
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->GetComponent<LicensePlateManager>()->licensePlate.number, "A123BC");
    plate->GrabItem();
    auto& loose = *plate->GetComponent<AttachablePart>();
    ASSERT_TRUE(to.Accepts(loose));
    // Names the target mount directly, which takes the place of carrying the plate into its zone
    // and pressing "Action".
    loose.part = &to;
    loose.AttachPart();
    EXPECT_EQ(ua.licensePlate.number, "A123BC");
    EXPECT_EQ(ua.licensePlate.region, "77");
    EXPECT_EQ(ua.licensePlate.type, Country::Russia);
    EXPECT_EQ(ua.licensePlate.price, 1000) << "the mount keeps its price";
    EXPECT_TRUE(ua.licensePlateCanvas[0].gameObject->activeSelf());
    EXPECT_FALSE(ua.licensePlateCanvas[1].gameObject->activeSelf());
    EXPECT_EQ(ua.licensePlateCanvas[0].numberText->text, "A123BC");
}

TEST_F(Paint, aPlateTypeOutsideTheFormatsIsALoadErrorNamingTheObject) {
    try {
        LoadText(R"({"objects": [{"name": "Bad plate", "id": "bad", "components": [
            {"type": "LicensePlateManager", "licensePlate": {"number": "X", "region": "1", "type": 7}}]}]})");
        // Reached only if the scene loads without an exception, which is itself the failure.
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        // The message has to give both the field and the object's place in the scene, so that
        // whoever edits the data can find the entry.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("type")) << e.what();
        EXPECT_THAT(e.what(), ::testing::HasSubstr("/objects/0")) << e.what();
    }
}

// Crouched beside the open engine bay, the wrench reaches the air filter: "Action" takes it off.
TEST_F(Parts, crouchedBesideTheOpenBayTheWrenchTakesTheAirFilterOff) {
    Transform& car = vehicle("Sedan").transform();
    DetachablePart& hood = mount("Sedan", "Hood");
    Loosen(hood);
    hood.DetachPart(false);
    DetachablePart& filter = mount("Sedan", "AirFilter");
    RaycastHit ground;
    Physics::Raycast(filter.transform().position() - car.right() * 1.2f + Vector3(0, 3, 0), Vector3(0, -1, 0), ground,
                     10);
    // The player stands to the left of the car, and a quarter turn to the right of its heading
    // makes them face across the bay.
    player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0),
                                               math::Euler(0, 90, 0) * car.rotation());
    Tap("Crouch");
    Tap("Inventory2");
    AimAt(filter.transform().position());
    // The filter has no bolts, so a single press with the wrench is enough.
    Tap("Action");
    EXPECT_FALSE(Shown(filter));
    EXPECT_FALSE(filter.isAttached);
}

// Standing (not crouched) at the open engine bay, and walking round it, the wrench reaches every
// bolt of the engine and takes each part off by pointing at it, top down; the body shell around
// the bay hides none of them. Each loose part is carried away before the next.
TEST_F(Parts, standingRoundTheOpenBayTheWrenchLoosensAndTakesOffEveryEnginePart) {
    Transform& car = vehicle("Sedan").transform();
    DetachablePart& hood = mount("Sedan", "Hood");
    Loosen(hood);
    hood.DetachPart(false);
    // The loose hood appears where it was mounted, over the bay, and would cover the parts under
    // test.
    Destroy(&Nearest("Hood", hood.transform().position())->gameObject());
    // Left of the bay, right of it, in front of the nose.
    const std::vector<Vector3> spots = {car.TransformPoint(Vector3(-1.15f, 0, 1.3f)),
                                        car.TransformPoint(Vector3(1.15f, 0, 1.3f)),
                                        car.TransformPoint(Vector3(0, 0, 2.45f))};
    Tap("Inventory2");
    // Moves the player from spot to spot until the action succeeds. `done` both acts and reports,
    // so it runs once for each spot tried and stops at the first success; a failed try must leave
    // things fit for another one.
    auto fromSomeSpot = [&](const Vector3& target, const std::function<bool()>& done) {
        for (const Vector3& spot : spots) {
            RaycastHit ground;
            Physics::Raycast(spot + Vector3(0, 3, 0), Vector3(0, -1, 0), ground, 10);
            player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0), car.rotation());
            RunFrames(2);
            AimAt(target);
            if (done()) return true;
        }
        return false;
    };
    // The order matters: parts on top come off first and uncover those below, ending with the
    // block that carries them. Boltless parts such as the filter skip the bolt loop and go
    // straight to removal.
    for (const char* key : {"AirFilter", "SparkPlug1", "SparkPlug2", "Carburettor", "CylinderHead", "Battery",
                            "Radiator", "StarterMotor", "Gearbox", "EngineBlock"}) {
        DetachablePart& part = mount("Sedan", key);
        for (auto& pin : part.pins)
            EXPECT_TRUE(fromSomeSpot(pin->transform().position(),
                                     [&] {
                                         Input::SetMouseButton(0, true);
                                         RunFrames(1);
                                         Input::SetMouseButton(0, false);
                                         RunFrames(1);
                                         return !pin->isTwisted;
                                     }))
                << key << ": a bolt out of reach";
        // Counted just before the removal, so loose parts of the same name elsewhere do not
        // matter.
        const int loose = Loose(part.partName);
        EXPECT_TRUE(fromSomeSpot(part.partMesh->transform().position(),
                                 [&] {
                                     Tap("Action");
                                     return !Shown(part);
                                 }))
            << key << ": not taken off";
        ASSERT_EQ(Loose(part.partName), loose + 1) << key;
        // Removes the loose part so that it can neither block the view nor be found again; the
        // extra frame completes the removal before the next count.
        Destroy(&Nearest(part.partName, part.partMesh->transform().position())->gameObject());
        RunFrames(1);
    }
}

// Each painted panel of the body takes the paint itself when sprayed, and no other surface does:
// every surface is primed with the can's colour nearly done, so a stray hit would show at once.
TEST_F(Parts, eachSprayedPanelOfTheBodyTakesThePaintItself) {
    Transform& car = vehicle("Sedan").transform();
    SprayPaint& can = OpenRedCan();
    ASSERT_TRUE(can.isOn);
    move->rigidBody->isKinematic = true;  // the view is put where each panel is seen from
    struct Case {
        const char* surface;
        Vector3 aim, from;  // car-local: a point of the panel, and the way it is seen from
    };
    const Case cases[] = {{"paint-side-l", {-0.82f, 0.6f, -0.6f}, {-1, 0.5f, 0}},
                          {"paint-side-r", {0.82f, 0.6f, -0.6f}, {1, 0.5f, 0}},
                          {"paint-tail", {0.35f, 0.62f, -1.9f}, {0, 0.3f, -1}},
                          {"paint-nose-panel", {0.5f, 0.6f, 1.9f}, {0, 0.3f, 1}},
                          {"paint-roof", {0, 1.46f, -0.3f}, {-0.3f, 1, 0}},
                          {"paint-pillar-b-l", {-0.785f, 1.14f, -0.12f}, {-1, 0.2f, 0}},
                          {"Hood-paint", {0, 0.93f, 1.35f}, {0, 1, 0.3f}},
                          {"TrunkLid-paint", {0, 0.95f, -1.55f}, {0, 1, -0.3f}},
                          {"DoorFL-paint", {-0.85f, 0.72f, 0.33f}, {-1, 0.4f, 0}},
                          {"DoorFR-paint", {0.85f, 0.72f, 0.33f}, {1, 0.4f, 0}},
                          {"BumperFront-paint", {0.6f, 0.45f, 2.02f}, {0, 0.3f, 1}},
                          {"BumperRear-paint", {0.6f, 0.47f, -2.02f}, {0, 0.3f, -1}}};
    const auto& surfaces = vehicle("Sedan").GetComponent<Vehicle>()->colorableParts;
    for (const Case& c : cases) {
        const Vector3 aim = car.TransformPoint(c.aim);
        // The viewing direction is made unit length first, so the eye is 1.1 metres from each
        // panel whatever numbers the table uses.
        const Vector3 eye = aim + car.TransformDirection(glm::normalize(c.from)) * 1.1f;
        // The eyes are 1.6 metres above the player's origin, so the body is lowered by that much
        // to bring the view to the chosen point.
        player->transform().setPosition(eye - Vector3(0, 1.6f, 0));
        // Primed again for each panel, since the previous one has just been painted. A progress of
        // 1 does not change the colour by itself; it takes one more frame of spray, so only
        // surfaces that are really hit turn red.
        for (const auto& s : surfaces) {
            s->currentColor = Color::White();
            s->newColor = can.color;
            s->progress = 1;
        }
        AimAt(aim);
        Input::SetMouseButton(0, true);
        RunFrames(2);
        Input::SetMouseButton(0, false);
        RunFrames(1);
        for (const auto& s : surfaces) {
            // Ids are the table name with "car-" in front, such as "car-paint-roof". Comparing
            // against this flag checks both directions at once: the aimed panel must be painted
            // and the others must not.
            const bool target = s->gameObject().id == std::string("car-") + c.surface;
            EXPECT_EQ(ColorablePart::SameColor(s->currentColor, can.color), target)
                << c.surface << " sprayed, " << s->gameObject().id << (target ? " not painted" : " painted");
        }
    }
}

// The driver's door is a bolted part right in the seat's zone: "Action" there takes it off or
// fits it without also getting in; with nothing to fit or take off, "Action" gets in.
TEST_F(Parts, actionAtTheDriversDoorWorksTheDoorWithoutGettingIn) {
    DetachablePart& door = mount("Sedan", "DoorFL");
    StepIntoZone("Sedan");
    // `playerIsSitting` on the seat means the player is within its zone and could get in, while
    // `isSittingInCar` on the player means they have. The first must hold, or the door would have
    // no competition for the key.
    ASSERT_TRUE(seat("Sedan").playerIsSitting);
    Loosen(door);
    Tap("Inventory2");
    AimAt(door.partMesh->transform().position());
    Tap("Action");
    EXPECT_FALSE(Shown(door));
    EXPECT_FALSE(move->isSittingInCar) << "the door came off; nobody got in";

    Item* loose = Nearest("Front Door", door.transform().position());
    ASSERT_NE(loose, nullptr);
    // Puts the wrench away before the door is picked up, so the next press fits the carried door.
    Tap("Inventory1");
    loose->transform().setPosition(door.transform().position());
    loose->GrabItem();
    RunFrames(3);
    ASSERT_EQ(move->cross->status(), 2);
    Tap("Action");
    EXPECT_TRUE(Shown(door));
    EXPECT_FALSE(move->isSittingInCar) << "the door went on; nobody got in";
    RunFrames(2);
    // The door is on but still unbolted. With empty hands that gives nothing to fit or take off,
    // so the same key now reaches the seat.
    Tap("Action");
    EXPECT_TRUE(move->isSittingInCar) << "with nothing to work on, Action gets in";
}
