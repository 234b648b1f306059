// The interaction half of the player controller in the game scene: what the ray dispatches to,
// the bolt rule of the wrench, the crosshair, the tool slots and when nothing is used at all.
#include "engine/render/Cursor.h"
#include "player/ActionButtonInteractable.h"
#include "player/CrossStatus.h"
#include "player/ItemScene.h"
#include "player/MouseButton0Interactable.h"
#include "player/WrenchInteractable.h"

namespace {
// Counts how often the primary-button kind of use reaches the object, so a test can tell one use
// from none or two.
struct Clicked : MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(Clicked)
    int n = 0;
    void PerformAction() override { ++n; }
};
// The same counter for the kind that is used with "Action".
struct Actioned : ActionButtonInteractable {
    OUTSKIRTS_COMPONENT(Actioned)
    int n = 0;
    void PerformAction() override { ++n; }
};
// Stands in for a bolt of a vehicle part.
struct BoltStandIn : WrenchInteractable {
    OUTSKIRTS_COMPONENT(BoltStandIn)
    int turns = 0;
    void PinAction() override { ++turns; }
};
}  // namespace

class Interaction : public ItemScene {
protected:
    CrossStatus& cross() { return *move->cross; }
    /// Releases the primary button and/or "Action" in the same frame.
    void Release(bool primary, bool action) {
        // Both inputs go down for one frame and come up together before the next. Use happens on
        // release, so this is what puts the two kinds in competition within a single frame.
        if (primary) Input::SetMouseButton(0, true);
        if (action) Press("Action", true);
        RunFrames(1);
        Input::SetMouseButton(0, false);
        Press("Action", false);
        RunFrames(1);
    }
    void Remove(Object& o) {
        Destroy(&o);
        // Destruction takes effect as the frame runs. Without it the old block could still stand
        // in the ray's way when the next case puts up its own.
        RunFrames(1);
    }
};

TEST_F(Interaction, theFirstKindOnTheHitObjectWinsAndThePrimaryButtonComesBeforeAction) {
    // `shown`: the crosshair after the release; a use through the button kind's "Action" keeps it.
    struct Case {
        const char* what;
        bool clickable, actionable, primary, action;
        int clicks, actions, shown;
    };
    // With both kinds on the object and both inputs released, the click count is 1 and the action
    // count 0, so the primary button wins. With "Action" alone the second count is 1 instead. The
    // crosshair drops to 0 after a use by the matching input of the first kind found, and stays at
    // 1 otherwise.
    for (Case c : {Case{"button, primary", true, false, true, false, 1, 0, 0},
                   Case{"button, Action", true, false, false, true, 0, 0, 1},
                   Case{"pump, Action", false, true, false, true, 0, 1, 0},
                   Case{"pump, primary", false, true, true, false, 0, 0, 1},
                   Case{"both kinds, both released together", true, true, true, true, 1, 0, 0},
                   Case{"both kinds, Action alone", true, true, false, true, 0, 1, 1}}) {
        Object& target = Block(1.0f);
        // A kind the case leaves out has no component and a null pointer, which the checks below
        // read as a count of zero.
        auto* click = c.clickable ? &target.AddComponent<Clicked>() : nullptr;
        auto* act = c.actionable ? &target.AddComponent<Actioned>() : nullptr;
        RunFrames(2);
        Release(c.primary, c.action);
        EXPECT_EQ(click ? click->n : 0, c.clicks) << c.what;
        EXPECT_EQ(act ? act->n : 0, c.actions) << c.what;
        EXPECT_EQ(cross().status(), c.shown) << c.what;
        Remove(target);
    }
}

TEST_F(Interaction, theWrenchReachesOnlyBoltsOnLayer11WithinTheRaysReachAndPressesNothingElse) {
    struct Case {
        const char* what;
        float distance;
        int layer;
        bool wrench, bolt, trigger;
        int turns, clicks, shown;
    };
    // Reach lies between the 1.3 that still turns a bolt and the 1.7 that does not. The wrench,
    // layer 11 and a bolt component are all needed: each of the rows lacking one of them expects
    // no turn.
    for (Case c : {Case{"a bolt within a metre", 0.8f, 11, true, true, false, 1, 0, 1},
                   Case{"a bolt that is a trigger", 0.8f, 11, true, true, true, 1, 0, 1},
                   Case{"a bolt at arm's length, as at an engine bay", 1.3f, 11, true, true, false, 1, 0, 1},
                   Case{"a bolt beyond the reach", 1.7f, 11, true, true, false, 0, 0, 0},
                   Case{"a bolt without the wrench", 0.8f, 11, false, true, false, 0, 0, 0},
                   Case{"something on layer 11 that is no bolt", 0.8f, 11, true, false, false, 0, 0, 0},
                   Case{"a bolt on the default layer", 0.8f, 0, true, true, false, 0, 0, 0},
                   Case{"a button with the wrench in hand", 0.8f, 0, true, false, false, 0, 0, 0},
                   Case{"a button with empty hands", 0.8f, 0, false, false, false, 0, 1, 1}}) {
        // The second slot takes out the wrench and the first empties the hands, so the state left
        // by the previous row does not matter.
        Tap(c.wrench ? "Inventory2" : "Inventory1");
        ASSERT_EQ(move->WrenchInHand(), c.wrench);
        Object& target = Block(c.distance, c.layer);
        target.GetComponent<BoxCollider>()->isTrigger = c.trigger;
        // Every target is also clickable, bolts included. That way the rows with the wrench in
        // hand prove that it suppresses ordinary clicks, and the last row proves that the same
        // click works without it.
        auto& click = target.AddComponent<Clicked>();
        auto* bolt = c.bolt ? &target.AddComponent<BoltStandIn>() : nullptr;
        // Starts from 0, so a crosshair left at 1 by the previous row cannot pass for this row's
        // result.
        move->ChangeCross(0);
        Input::SetMouseButton(0, true);
        // The crosshair is read while the button is still down, because a use on release can
        // change it.
        RunFrames(2);
        EXPECT_EQ(cross().status(), c.shown) << c.what << ": crosshair while pointing";
        Input::SetMouseButton(0, false);
        RunFrames(1);
        EXPECT_EQ(bolt ? bolt->turns : 0, c.turns) << c.what;
        EXPECT_EQ(click.n, c.clicks) << c.what;
        Remove(target);
    }
}

TEST_F(Interaction, theCrosshairShowsOneImageAndAWaitingPartHoldsItsOwn) {
    struct Case {
        bool disable;
        int asked, shown;
    };
    // While disabled, the crosshair stays at image 2 whatever is asked for. The rows share one
    // crosshair and run in order, so the last one shows that requests work again once the flag is
    // cleared.
    for (Case c : {Case{false, 1, 1}, Case{false, 0, 0}, Case{false, 2, 2}, Case{true, 1, 2}, Case{true, 0, 2},
                   Case{true, 2, 2}, Case{false, 1, 1}}) {
        move->crossDisable = c.disable;
        cross().ChangeCross(c.asked);
        EXPECT_EQ(cross().status(), c.shown) << "asked " << c.asked << (c.disable ? " while disabled" : "");
        // Checks every image, not just the expected one, so two showing at the same time would
        // fail.
        for (size_t i = 0; i < cross().crossSprites.size(); ++i)
            EXPECT_EQ(cross().crossSprites[i]->activeSelf(), static_cast<int>(i) == c.shown) << "image " << i;
    }
}

TEST_F(Interaction, theRayShowsUsableThingsResetsOnEmptySpaceAndKeepsItsStateOnAWallWithTheWrench) {
    Object& button = Block(1.0f);
    button.AddComponent<Clicked>();
    RunFrames(2);
    EXPECT_EQ(cross().status(), 1) << "a button";
    Remove(button);
    RunFrames(2);
    EXPECT_EQ(cross().status(), 0) << "nothing within reach";
    Object& wall = Block(1.2f);
    RunFrames(2);
    EXPECT_EQ(cross().status(), 0) << "a wall is nothing to use";
    Tap("Inventory2");
    // Set by hand to a value the wall would not give, since without the wrench the same wall
    // leaves the crosshair at 0. Staying at 1 shows that the ray did not touch it.
    move->ChangeCross(1);
    RunFrames(2);
    EXPECT_EQ(cross().status(), 1) << "with the wrench, pointing at a wall leaves the crosshair alone";
    Remove(wall);
    RunFrames(2);
    EXPECT_EQ(cross().status(), 0);
}

TEST_F(Interaction, toolSlotsShowOneToolAndTheNozzleExcludesTheOthers) {
    struct Case {
        bool wrench, rod, nozzle, ownsRod;
        const char* button;
        bool wrenchAfter, rodAfter;
    };
    // Asking for the rod without owning it leaves the wrench out. With the nozzle shown no other
    // tool can be taken, and the last row, which presses a button that is no slot, shows that a
    // wrench already out is put away too.
    for (Case c : {Case{false, false, false, false, "Inventory2", true, false},
                   Case{true, false, false, true, "Inventory3", false, true},
                   Case{true, false, false, false, "Inventory3", true, false},
                   Case{false, true, false, true, "Inventory2", true, false},
                   Case{true, true, false, true, "Inventory1", false, false},
                   Case{false, false, true, true, "Inventory2", false, false},
                   Case{false, false, true, true, "Inventory3", false, false},
                   Case{true, false, true, false, "Jump", false, false}}) {
        move->wrench->SetActive(c.wrench);
        move->fishingRod->SetActive(c.rod);
        move->fuelPump->SetActive(c.nozzle);
        stats->haveFishingRod = c.ownsRod;
        Tap(c.button);
        EXPECT_EQ(move->wrench->activeSelf(), c.wrenchAfter) << c.button;
        EXPECT_EQ(move->fishingRod->activeSelf(), c.rodAfter) << c.button;
        EXPECT_EQ(move->fuelPump->activeSelf(), c.nozzle) << "only the pump shows and hides the nozzle";
    }
}

TEST_F(Interaction, nothingIsUsedInThirdPersonWhileAMenuHasTheMouseOrTheTelevisionMenuIsShown) {
    Object& target = Block(1.0f);
    auto& click = target.AddComponent<Clicked>();
    Object& tv = scene().CreateObject("TV menu");
    tv.SetActive(false);
    move->tvMenu = &tv;
    Camera& first = *move->firstPerson;
    struct Case {
        const char* what;
        std::function<void(bool)> block;
    };
    // Each entry switches one obstacle on or off, and only one is on at a time, so a click that
    // gets through points to the obstacle that failed.
    for (const Case& c : {Case{"third person", [&](bool on) { first.setEnabled(!on); }},
                          Case{"menu", [](bool on) { Cursor::SetVisible(on); }},
                          Case{"television", [&](bool on) { tv.SetActive(on); }}}) {
        c.block(true);
        Click();
        EXPECT_EQ(click.n, 0) << c.what;
        c.block(false);
    }
    // The same click on the same block now counts, which shows that the block was within reach all
    // along and that only the obstacles held the earlier clicks back.
    Click();
    EXPECT_EQ(click.n, 1) << "and used again once they are gone";
}

TEST_F(Interaction, theNozzleFillLabelRoundsHalvesToEven) {
    struct Case {
        float level, capacity;
        FuelType fuel;
        const char* text;
    };
    // 19.5 and 18.5 are ties and go to the even neighbours, 20 and 18. 0.05 and 55.51 simply go to
    // the nearest whole number, 0 and 56. The capacity is not rounded to a whole number: 20.5
    // stays as it is.
    for (Case c :
         {Case{19.5f, 56, FuelType::Petrol, "20/56L of Petrol"}, Case{18.5f, 56, FuelType::Disel, "18/56L of Disel"},
          Case{0.05f, 20.5f, FuelType::TwoStrokeFuel, "0/20.5L of TwoStrokeFuel"},
          Case{55.51f, 56, FuelType::Petrol, "56/56L of Petrol"}}) {
        EXPECT_EQ(FirstPersonMovement::FillLabel(c.level, c.capacity, c.fuel), c.text);
    }
}
