// Fuel in the game scene: the engine burning from its tank, a canister pouring into a tank, and
// the pumps' nozzles filling tanks and canisters through the interaction ray.
#include "engine/physics/BoxCollider.h"
#include "player/Canister.h"
#include "vehicles/FuelTank.h"
#include "vehicles/Refuel.h"
#include "vehicles/VehicleRig.h"

// Puts fuel tanks, canisters and pumps in front of the player, lets the game run for a set number
// of frames or seconds, and compares litres, bills, labels and sounds with amounts worked out by
// hand. Fuel moves by three routes: out of a tank through a running engine, out of a canister
// inside a tank's trigger, and through a nozzle while the mouse button is held. The table tests
// share one drivetrain and one player, so a case sets the state it depends on and destroys its
// objects before the next. A nozzle must be taken before it can fill and hung back before another
// can be taken.
class Fuel : public VehicleRig {
protected:
    /// A filler cap a metre ahead; `engine` makes it a vehicle's tank, otherwise a cargo tank.
    FuelTank& MakeTank(bool engine, FuelType type = FuelType::Petrol, float level = 20, float size = 56) {
        Object& cap = Control("Filler");
        auto& tank = cap.AddComponent<FuelTank>();
        if (engine) tank.car = drivetrain;
        tank.fuelType = type;
        tank.fuelLevel = level;
        tank.tankSize = size;
        // Activation comes last, so the tank wakes with its car, fuel type, level and size already
        // in place; a bad fuel type is reported at this point.
        Activate(cap);
        return tank;
    }
    Refuel& MakePump(const std::string& name, FuelType type, bool tankerOnly = false) {
        Object& pump = Control(name);
        // The hanging nozzle is a child of the pump, so destroying the pump at the end of a case
        // removes both. Its active flag is what the tests read to tell whether the nozzle hangs or
        // is out.
        Object& hanging = scene().CreateObject(name + " nozzle", &pump.transform());
        auto& r = pump.AddComponent<Refuel>();
        r.fuelType = type;
        r.onlyForCisterns = tankerOnly;
        r.fuelPumpModel = &hanging;
        r.shopName.clear();  // a pump of no station: the bill stays on the pump
        Activate(pump);
        return r;
    }
    /// Shows only `o` of the things made a metre ahead.
    void Point(Object& o, std::initializer_list<Object*> others) {
        // Pumps and tanks are made at the same spot, so the others must be hidden or the
        // interaction ray could meet the wrong one. The two frames let the change reach physics
        // and the player's ray before a test presses anything.
        for (Object* x : others) x->SetActive(false);
        o.SetActive(true);
        RunFrames(2);
    }
    std::string Label() { return move->itemName->text; }
};

TEST_F(Fuel, aRunningEngineBurnsFromItsShutTankInProportionToItsRevolutions) {
    struct Case {
        const char* what;
        bool running, open;
        float rpm, perSecond;
    };
    // The burn is linear in revolutions: 3000 rpm uses 0.006 litres a second, so ten seconds take
    // 0.06 from the tank, and 6000 rpm take 0.12. The remaining rows each change one condition
    // that must stop the burn altogether.
    for (Case c : {Case{"3000 rpm", true, false, 3000, 0.006f}, Case{"6000 rpm", true, false, 6000, 0.012f},
                   Case{"below 20 rpm", true, false, 19, 0}, Case{"cap open", true, true, 3000, 0},
                   Case{"engine off", false, false, 3000, 0}}) {
        FuelTank& tank = MakeTank(true);
        tank.isOpen = c.open;
        drivetrain->engineIsEnabled = c.running;
        drivetrain->rpm = c.rpm;
        const float before = tank.fuelLevel;
        RunSeconds(10);
        EXPECT_NEAR(before - tank.fuelLevel, c.perSecond * 10, 1e-3) << c.what;
        // The frame after Destroy lets the removal happen, so the old tank does not burn alongside
        // the one made for the next case.
        Destroy(&tank.gameObject());
        RunFrames(1);
    }
}

TEST_F(Fuel, aTankBurnsOnlyUntilItsLevelDropsBelowZero) {
    // At 6000 rpm the engine uses 0.012 litres a second, so 0.001 litres last about 0.08 seconds.
    // Two seconds of unchecked burning would take 0.024 litres and leave the level near -0.023.
    FuelTank& tank = MakeTank(true, FuelType::Petrol, 0.001f);
    drivetrain->engineIsEnabled = true;
    drivetrain->rpm = 6000;
    RunSeconds(2);
    // The level may pass zero by the last portion but no further: one step burns roughly 0.0002
    // litres, well inside the 0.001 allowed here.
    EXPECT_LT(tank.fuelLevel, 0);
    EXPECT_GT(tank.fuelLevel, -0.001f);
}

// Adds a tank with a trigger volume to the fuel fixture. A canister has to be in its final place
// before the tank is made, because the tank copies the canister's position once and does not
// follow it.
class Pouring : public Fuel {
protected:
    /// A tank whose trigger takes in the canister lying on the grass two metres ahead.
    FuelTank& TankAround(Canister& can, bool engine) {
        // The object is built inactive, so the collider, tank and sound source are all wired up
        // before any of them wakes.
        Object& o = Inactive("Filler");
        o.transform().setPosition(can.transform().position());
        auto& volume = o.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.size = Vector3(1.5f);
        auto& tank = o.AddComponent<FuelTank>();
        if (engine) tank.car = drivetrain;
        tank.isOpen = true;
        // The fixture keeps just the latest tank's source. In a table test `fx` therefore belongs
        // to the current case and must not be read after that case's tank is destroyed.
        fx = &o.AddComponent<AudioSource>();
        fx->playOnAwake = false;
        tank.effects = fx;
        tank.sfx = Tone("pour", 1);
        o.SetActive(true);
        return tank;
    }
    Canister& LyingCanister(float level) {
        Item& it = Spawn("Red canister", Ahead(2));
        // The level and the open cap are set after the fall, and the tank is placed after that, so
        // the trigger is centred on the spot where the canister came to rest.
        RunSeconds(1);  // fall and settle
        auto& can = *it.GetComponent<Canister>();
        can.canisterLevel = level;
        can.isOpen = true;
        return can;
    }
    // Pouring sound of the tank made last by TankAround; null until then.
    AudioSource* fx = nullptr;
};

TEST_F(Pouring, anOpenCanisterInTheTriggerPoursOneHundredthOfALitrePerStep) {
    Canister& can = LyingCanister(10);
    FuelTank& tank = TankAround(can, true);
    RunSeconds(1);
    // Fifty physics steps a second at 0.01 litres each give 0.5 litres. The tolerance of 0.03
    // allows for three steps more or fewer at the edges of the run.
    EXPECT_NEAR(tank.fuelLevel, 0.5f, 0.03f);
    // The tank starts empty, so the two levels must still add up to the canister's original 10
    // litres: what one gains the other loses.
    EXPECT_NEAR(can.canisterLevel + tank.fuelLevel, 10, 1e-4);
    EXPECT_TRUE(fx->isPlaying());
    // The trigger reaches 0.75 metres from its centre, so a shift of 5 metres takes the canister
    // well out. The frames that follow give physics time to report the exit.
    can.gameObject().transform().setPosition(can.transform().position() + Vector3(0, 0, 5));
    RunFrames(3);
    EXPECT_FALSE(fx->isPlaying()) << "the pouring sound ends when the canister leaves";
}

TEST_F(Pouring, aCanisterHeldInTheHandsPoursToo) {
    Item& it = Carry("Red canister");  // carried items are triggers on a kinematic body
    auto& can = *it.GetComponent<Canister>();
    can.isOpen = true;
    can.canisterLevel = 10;
    FuelTank& tank = TankAround(can, true);
    // The tank's trigger has to notice another trigger here, not a solid body as with the canister
    // on the grass, and the rate must come out the same.
    RunSeconds(1);
    EXPECT_NEAR(tank.fuelLevel, 0.5f, 0.03f);
}

TEST_F(Pouring, aFullTankTakesOneMorePortionAndNothingFlowsUnlessEverythingFits) {
    struct Case {
        const char* what;
        bool tankOpen, canOpen, running, engineTank;
        FuelType canFuel;
        float canLevel, tankLevel, poured;
    };
    // The first row shows that the tank is compared with its size before a portion goes in: at
    // exactly 56 litres one more 0.01 is accepted, and at 56.01 the next is refused. Each later
    // row starts from a pour that would work and spoils one condition.
    for (Case c : {Case{"exactly full: one more", true, true, false, true, FuelType::Petrol, 10, 56, 0.01f},
                   Case{"cap shut", false, true, false, true, FuelType::Petrol, 10, 20, 0},
                   Case{"canister shut", true, false, false, true, FuelType::Petrol, 10, 20, 0},
                   Case{"engine running", true, true, true, true, FuelType::Petrol, 10, 20, 0},
                   Case{"wrong fuel", true, true, false, true, FuelType::Disel, 10, 20, 0},
                   Case{"empty canister", true, true, false, true, FuelType::Petrol, 0, 20, 0},
                   Case{"cargo tank", true, true, false, false, FuelType::Petrol, 10, 20, 0}}) {
        Canister& can = LyingCanister(c.canLevel);
        can.isOpen = c.canOpen;
        can.fuelType = c.canFuel;
        FuelTank& tank = TankAround(can, c.engineTank);
        // TankAround leaves the cap open and the level at its default. Both are replaced before a
        // frame runs, so nothing can pour under the wrong settings.
        tank.isOpen = c.tankOpen;
        tank.fuelLevel = c.tankLevel;
        drivetrain->engineIsEnabled = c.running;
        RunSeconds(1);
        EXPECT_NEAR(tank.fuelLevel - c.tankLevel, c.poured, 1e-4) << c.what;
        // The sound must agree with the flow: it starts in the row where a portion went in and
        // stays off in the rows where the pour was refused.
        EXPECT_EQ(fx->isPlaying(), c.poured > 0) << c.what;
        Destroy(&tank.gameObject());
        Destroy(&can.gameObject());
        RunFrames(2);
    }
}

TEST_F(Fuel, oneNozzleAtATimeAndItHangsBackOnItsOwnPump) {
    Refuel& a = MakePump("Pump A", FuelType::Petrol);
    Refuel& b = MakePump("Pump B", FuelType::Disel);
    // Taking the nozzle needs the ray on pump A alone. Pump A is hidden in the next stage while
    // its nozzle is out, and the player must still hold that nozzle.
    Point(a.gameObject(), {&b.gameObject()});
    Tap("Action");
    EXPECT_TRUE(a.playerIsRefueling);
    EXPECT_TRUE(move->isRefueling);
    EXPECT_TRUE(move->NozzleInHand());
    EXPECT_EQ(move->currentRefuel.get(), &a);
    EXPECT_FALSE(a.fuelPumpModel->activeSelf());

    Point(b.gameObject(), {&a.gameObject()});
    Tap("Action");
    // With A's nozzle in hand, pump B neither gives out its own nor accepts A's, and the player's
    // current pump stays A.
    EXPECT_FALSE(b.playerIsRefueling);
    EXPECT_TRUE(b.fuelPumpModel->activeSelf());
    EXPECT_EQ(move->currentRefuel.get(), &a);

    Point(a.gameObject(), {&b.gameObject()});
    // The same key on the pump the nozzle came from hangs it back, which clears the pump's flag,
    // the player's flags and the reference to the pump together.
    Tap("Action");
    EXPECT_FALSE(a.playerIsRefueling);
    EXPECT_FALSE(move->isRefueling);
    EXPECT_FALSE(move->NozzleInHand());
    EXPECT_FALSE(move->currentRefuel);
    EXPECT_TRUE(a.fuelPumpModel->activeSelf());
}

TEST_F(Fuel, theNozzleFillsFiveHundredthsOfALitrePerFrameAndBillsItsFuel) {
    struct Case {
        const char* what;
        FuelType pump;
        bool tankerPump, engineTank, open;
        FuelType tank;
        float level, size, added, billed;
        const char* label;
    };
    // Ten frames at 0.05 litres add 0.5. Petrol is billed at 10 a litre, so 5, and diesel at 8, so
    // 4, while a tanker pump bills nothing. In the label the level is a whole number that is not
    // cut down, so 20.6 reads 21, but the size keeps its fraction, as in 12000.5.
    for (Case c :
         {Case{"petrol into a car", FuelType::Petrol, false, true, true, FuelType::Petrol, 20.1f, 56, 0.5f, 5,
               "21/56L of Petrol"},
          Case{"diesel into a tanker's engine", FuelType::Disel, false, true, true, FuelType::Disel, 19.3f, 150, 0.5f,
               4, "20/150L of Disel"},
          Case{"tanker pump into a cargo tank, free", FuelType::Disel, true, false, true, FuelType::Disel, 0.2f,
               12000.5f, 0.5f, 0, "1/12000.5L of Disel"},
          Case{"tanker pump into a car", FuelType::Petrol, true, true, true, FuelType::Petrol, 20, 56, 0, 0, ""},
          Case{"ordinary pump into a cargo tank", FuelType::Disel, false, false, true, FuelType::Disel, 0, 9000, 0, 0,
               ""},
          Case{"cap shut", FuelType::Petrol, false, true, false, FuelType::Petrol, 20, 56, 0, 0, ""},
          Case{"wrong fuel", FuelType::Disel, false, true, true, FuelType::Petrol, 20, 56, 0, 0, ""},
          Case{"full", FuelType::Petrol, false, true, true, FuelType::Petrol, 56, 56, 0, 0, ""}}) {
        // The pump is alone in view while its nozzle is taken. The tank is made afterwards, since
        // it would stand in the same place.
        Refuel& pump = MakePump("Pump", c.pump, c.tankerPump);
        Tap("Action");
        ASSERT_TRUE(move->NozzleInHand()) << c.what;
        FuelTank& tank = MakeTank(c.engineTank, c.tank, c.level, c.size);
        tank.isOpen = c.open;
        Point(tank.gameObject(), {&pump.gameObject()});
        // Text left from pointing at the pump would hide a refusal, as the refused rows expect an
        // empty label.
        move->itemName->text.clear();
        Input::SetMouseButton(0, true);
        RunFrames(10);
        EXPECT_EQ(Label(), c.label) << c.what;
        Input::SetMouseButton(0, false);
        RunFrames(1);
        EXPECT_NEAR(tank.fuelLevel - c.level, c.added, 1e-3) << c.what;
        EXPECT_NEAR(pump.fuelPaymentAmount, c.billed, 1e-3) << c.what;
        // The nozzle has to go back before the pump is destroyed. Otherwise the player would still
        // hold one, and the next case could not take its own.
        Point(pump.gameObject(), {&tank.gameObject()});
        Tap("Action");
        ASSERT_FALSE(move->NozzleInHand()) << c.what;
        Destroy(&pump.gameObject());
        Destroy(&tank.gameObject());
        RunFrames(2);
    }
}

TEST_F(Fuel, theNozzleFillsAnOpenCanisterOfItsFuelButATankerPumpDoesNot) {
    for (bool tankerOnly : {false, true}) {
        Refuel& pump = MakePump("Pump", FuelType::Petrol, tankerOnly);
        Tap("Action");
        Item& it = Spawn("Red canister", Ahead(0.8f));
        it.GetComponent<Rigidbody>()->isKinematic = true;  // hangs in view
        auto& can = *it.GetComponent<Canister>();
        can.isOpen = true;
        // Four frames at 0.05 litres bring 19.5 to 19.7, which the label shows as 20. The bill is
        // 0.2 litres at 10, so 2.
        can.canisterLevel = 19.5f;
        Point(it.gameObject(), {&pump.gameObject()});
        Input::SetMouseButton(0, true);
        RunFrames(4);
        EXPECT_EQ(Label(), tankerOnly ? "" : "20/20L of Petrol");
        Input::SetMouseButton(0, false);
        RunFrames(1);
        EXPECT_NEAR(can.canisterLevel, tankerOnly ? 19.5f : 19.7f, 1e-3);
        EXPECT_NEAR(pump.fuelPaymentAmount, tankerOnly ? 0 : 2, 1e-3);
        Point(pump.gameObject(), {&it.gameObject()});
        Tap("Action");
        Destroy(&pump.gameObject());
        Destroy(&it.gameObject());
        RunFrames(2);
    }
}

TEST_F(Fuel, aPumpOrTankOfNoKnownFuelIsALoggedLine) {
    // Capturing starts before the pump is activated, because the error is written while the
    // component wakes.
    LogCapture log;
    Object& pump = Control("Odd pump");
    pump.AddComponent<Refuel>().fuelType = static_cast<FuelType>(7);
    Activate(pump);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Refuel on 'Odd pump': fuelType 7 is no fuel kind"));
    // Nothing is checked after this press: using a pump with a bad fuel type only has to leave the
    // game running. The values 7 and -1 try both sides of the valid range.
    Tap("Action");
    MakeTank(true, static_cast<FuelType>(-1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FuelTank on 'Filler': fuelType -1 is no fuel kind"));
}

TEST_F(Fuel, atTheStationEachPumpHandsOutItsNozzleAndTheTankerPumpFillsNoCanister) {
    struct Case {
        const char* pump;
        const char* canister;
        float filled;
    };
    for (Case c : {Case{"Petrol pump", "Red canister", 0.5f}, Case{"Diesel pump", "Yellow canister", 0.5f},
                   Case{"Tanker pump", "Yellow canister", 0}}) {
        Object* pumpObject = scene().Find(c.pump);
        ASSERT_NE(pumpObject, nullptr) << c.pump;
        auto* pump = pumpObject->GetComponent<Refuel>();
        // Stand on the nozzle's side of the pump, facing it.
        const Vector3 front = pumpObject->transform().TransformPoint(Vector3(1.5f, 0, 0));
        RaycastHit ground;
        Physics::Raycast(front + Vector3(0, 1, 0), Vector3(0, -1, 0), ground);  // under the canopy
        // The spot lies on the pump's local x side, so a quarter turn to the left of the pump's
        // own heading makes the player look back at it. Starting 5 centimetres above the ground
        // keeps the body from beginning inside it, and the half second lets it settle.
        player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0),
                                                   pumpObject->transform().rotation() * math::Euler(0, -90, 0));
        RunSeconds(0.5f);
        Tap("Action");
        ASSERT_TRUE(move->NozzleInHand()) << c.pump;
        EXPECT_FALSE(pump->fuelPumpModel->activeSelf()) << c.pump;
        Item& it = Spawn(c.canister, Ahead(0.5f));  // held before the pump, not inside it
        it.GetComponent<Rigidbody>()->isKinematic = true;
        auto& can = *it.GetComponent<Canister>();
        can.isOpen = true;
        // The spawned canister's own level is kept, so the fill is measured as a difference.
        const float before = can.canisterLevel;
        RunFrames(2);
        Input::SetMouseButton(0, true);
        RunFrames(10);
        Input::SetMouseButton(0, false);
        RunFrames(1);
        EXPECT_NEAR(can.canisterLevel - before, c.filled, 1e-3) << c.pump;
        // The canister hangs between the player and the pump, so it has to be gone before the ray
        // can reach the pump to hang the nozzle back.
        Destroy(&it.gameObject());
        RunFrames(2);
        Tap("Action");
        EXPECT_FALSE(move->NozzleInHand()) << c.pump << ": hung back";
        EXPECT_TRUE(pump->fuelPumpModel->activeSelf()) << c.pump;
    }
}
