// Carrying items in the game scene: picking up, dropping, throwing, bikes, names.
#include <functional>

#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "player/ItemScene.h"

class Carrying : public ItemScene {
protected:
    // Drops the vertical part, so that falling does not blur the comparison of horizontal speeds.
    Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
};

TEST_F(Carrying, aClickedItemIsCarriedWhereItWasSeenAndAReleaseDropsItSolidAgain) {
    const Vector3 seen = Ahead(1);
    Item& bread = Carry("Bread");
    EXPECT_TRUE(move->isGrabbing);
    EXPECT_EQ(move->grabbedItem.get(), &bread);
    EXPECT_EQ(bread.transform().parent(), move->grabPosition.get());
    EXPECT_LT(math::Distance(move->grabPosition->position(), seen), 0.05f) << "the carry point moved to the item";
    EXPECT_TRUE(bread.rb->isKinematic);
    EXPECT_FALSE(bread.rb->useGravity);
    for (auto& c : bread.itemColliders) EXPECT_TRUE(c->isTrigger) << "passes through the world";
    // Two frames last 0.033 s and so contain at least one 0.02 s fixed step; a single frame of
    // 0.017 s might contain none.
    RunFrames(2);
    EXPECT_EQ(move->itemName->text, "Bread") << "the label shows the carried item from the next fixed step";

    // With the hands full, the same click that picked the bread up lets it go.
    Click();
    EXPECT_FALSE(bread.isGrabbed);
    EXPECT_FALSE(move->isGrabbing);
    EXPECT_EQ(bread.transform().parent(), nullptr);
    EXPECT_FALSE(bread.rb->isKinematic);
    for (auto& c : bread.itemColliders) EXPECT_FALSE(c->isTrigger);
    RunFrames(2);
    EXPECT_EQ(move->itemName->text, "") << "and empties once nothing is carried";
    RunSeconds(1);
    EXPECT_LT(bread.transform().position().y, seen.y - 1) << "and it falls";
}

TEST_F(Carrying, holdingTheButtonUnderASecondDropsASecondOrMoreThrowsAlongTheView) {
    struct Case {
        float hold;
        bool thrown;
    };
    // 0.9 and 1.05 s lie on either side of the one-second limit; 2 s expects the same speed as
    // 1.05 s, so holding longer adds no force.
    for (Case c : {Case{0.9f, false}, Case{1.05f, true}, Case{2.0f, true}}) {
        Item& can = Carry("Red canister");
        HoldPrimary(c.hold);
        ASSERT_FALSE(can.isGrabbed) << c.hold;
        // The throw is a force, which turns into velocity only in a fixed step, so time has to
        // pass before the velocity is read.
        RunFrames(2);
        const Vector3 v = can.rb->velocity;
        if (c.thrown) {
            // 1200 N for one 0.02 s step on a 5 kg canister.
            EXPECT_NEAR(glm::length(Flat(v)), 1200 * 0.02f / can.rb->mass, 0.5f) << c.hold;
            // A cosine above 0.99 allows about 8 degrees between the flight and the view
            // direction.
            EXPECT_GT(glm::dot(math::Normalized(Flat(v)), Flat(view().forward())), 0.99f);
        } else {
            EXPECT_LT(glm::length(Flat(v)), 0.2f) << c.hold << " s only drops";
        }
        EXPECT_FALSE(can.isReadyToThrow);
        // Removed so that the next canister, spawned at the same spot, does not meet this one or
        // lose the click to it.
        Destroy(&can.gameObject());
        RunFrames(1);
    }
}

TEST_F(Carrying, releasingWhileCarryingAlwaysDropsEvenWhenTheRayRestsOnAnotherItem) {
    Item& bread = Carry("Bread");
    // Placed 0.4 m beyond the bread on the same line of sight and kept there by its kinematic
    // body, so the ray has something else to pick up at the moment of release.
    Item& behind = Spawn("Sausage", Ahead(1.4f));
    behind.rb->isKinematic = true;
    RunFrames(2);
    Click();
    EXPECT_FALSE(bread.isGrabbed);
    EXPECT_FALSE(behind.isGrabbed) << "the release drops, it does not pick up";
}

TEST_F(Carrying, aBikeSlowsThePlayerAndCannotBeTakenFromASeat) {
    Item& bike = Spawn("Bread", Ahead(1));
    // An ordinary item with the flag set: whatever differs from carrying bread comes from isBike
    // alone.
    bike.isBike = true;
    bike.rb->isKinematic = true;
    move->isSittingInCar = true;
    bike.GrabItem();
    EXPECT_FALSE(bike.isGrabbed) << "not from a seat";
    move->isSittingInCar = false;
    bike.GrabItem();
    EXPECT_TRUE(bike.isGrabbed);
    EXPECT_FLOAT_EQ(move->speed, 1);
    EXPECT_FLOAT_EQ(move->runSpeed, 2);
    // Releasing has to give back the walking and running speeds, 3 and 6, that the bike had cut to
    // 1 and 2.
    bike.ReleaseItem();
    EXPECT_FLOAT_EQ(move->speed, 3);
    EXPECT_FLOAT_EQ(move->runSpeed, 6);
}

TEST_F(Carrying, theHandsAreFreedWhenTheCarriedItemIsGoneAndReleasingAnotherItemKeepsIt) {
    Item& bread = Carry("Bread");
    Item& other = Spawn("Sausage", Ahead(3));
    // This item was never grabbed, so its release must not clear the grabbedItem that belongs to
    // the bread.
    other.ReleaseItem();
    EXPECT_TRUE(move->isGrabbing) << "releasing an item that is not in the hands leaves the carried one";
    EXPECT_EQ(move->grabbedItem.get(), &bread);
    Destroy(&bread.gameObject());
    // The bread goes without ReleaseItem, so the movement code needs frames to notice the loss and
    // free the hands.
    RunFrames(2);
    EXPECT_FALSE(move->isGrabbing) << "a carried item destroyed elsewhere no longer fills the hands";
    Item& next = Carry("Sausage");
    EXPECT_TRUE(next.isGrabbed);
}

TEST_F(Carrying, displayNamesFollowTheStoredLanguage) {
    struct Case {
        int language;
        const char* itemName;
        const char* russian;
        const char* objectName;
        const char* shown;
    };
    // Index 0 selects the Russian name and index 1 the itemName; when the chosen name is missing,
    // the next one available is shown, down to the object's own name.
    for (Case c : {Case{0, "Bread", "Хлеб", "x", "Хлеб"}, Case{1, "Bread", "Хлеб", "x", "Bread"},
                   Case{0, "Bread", "", "x", "Bread"}, Case{1, "", "", "Loose bolt", "Loose bolt"}}) {
        Preferences::SetInt("languageIndex", c.language);
        Object& o = scene().CreateObject(c.objectName);
        o.SetActive(false);  // fields first, then creation
        auto& it = o.AddComponent<Item>();
        it.itemName = c.itemName;
        it.russianName = c.russian;
        o.SetActive(true);
        EXPECT_EQ(it.showedName, c.shown);
        // Tests the first character of the C string, which is zero for an empty name; then the
        // object's name is expected to have been written into itemName.
        EXPECT_EQ(it.itemName, c.itemName[0] ? c.itemName : c.objectName) << "an unset key takes the object's name";
    }
}
