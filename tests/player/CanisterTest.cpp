// Fuel canisters in the game scene: the cap opens and closes from the hands, and the carried
// canister's name reads its level.
#include "player/Canister.h"
#include "player/ItemScene.h"

class CanisterScene : public ItemScene {};

TEST_F(CanisterScene, actionOpensAndClosesTheCapOnlyWhileCarried) {
    Item& it = Spawn("Red canister", Ahead(3));
    // Without physics moving it, the canister stays at the place it is given, both here and after
    // it is brought closer for the click.
    it.rb->isKinematic = true;
    Canister& can = *it.GetComponent<Canister>();
    RunFrames(1);
    Tap("Action");
    EXPECT_FALSE(can.isOpen) << "lying on the ground";
    it.transform().setPosition(Ahead(1));
    RunFrames(2);
    Click();
    // The canister starts closed, so the first tap opens it and the second closes it again.
    for (bool open : {true, false}) {
        Tap("Action");
        EXPECT_EQ(can.isOpen, open);
        EXPECT_EQ(can.capMesh->activeSelf(), !open) << "the cap shows while closed";
    }
}

TEST_F(CanisterScene, theCarriedNameReadsTheLevelToOneDecimalWithHalvesToEven) {
    Item& it = Carry("Red canister");
    Canister& can = *it.GetComponent<Canister>();
    struct Case {
        float level, size;
        FuelType fuel;
        const char* name;
    };
    // 7.25 and 7.75 are exact in binary, so both are true ties: the first goes down to 7.2 and the
    // second up to 7.8, each to the even digit. Whole values lose their decimal, as in 0 and 20,
    // while a size of 20.5 keeps it.
    for (Case c : {Case{7.25f, 20, FuelType::Petrol, "Red canister(7.2/20L) of Petrol"},
                   Case{7.75f, 20, FuelType::Petrol, "Red canister(7.8/20L) of Petrol"},
                   Case{0, 56, FuelType::Disel, "Red canister(0/56L) of Disel"},
                   Case{20, 20.5f, FuelType::TwoStrokeFuel, "Red canister(20/20.5L) of TwoStrokeFuel"}}) {
        can.canisterLevel = c.level;
        can.canisterSize = c.size;
        can.fuelType = c.fuel;
        // The name and its label are refreshed as frames run, not when the fields are set.
        RunFrames(2);
        EXPECT_EQ(it.showedName, c.name);
        EXPECT_EQ(move->itemName->text, c.name) << "the label follows the name";
    }
}
