// The shopping bag in the game scene: quick "Action" releases take the last item out first,
// a two-second hold empties it at once, and the empty bag goes away.
#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "engine/render/Terrain.h"
#include "player/Bag.h"
#include "player/ItemScene.h"

class BagScene : public ItemScene {
protected:
    /// Carries a bag holding `names`.
    Bag& CarryBag(std::vector<std::string> names) {
        Item& it = Carry("Shopping bag");
        Bag& bag = *it.GetComponent<Bag>();
        bag.items = std::move(names);
        // The snapshot is taken once the bag is in the hands, so the bag itself counts as already
        // there and only what comes out of it later is reported as spawned.
        before_.clear();
        for (Item* i : scene().FindObjectsOfType<Item>()) before_.insert(i);
        return bag;
    }
    /// The items spawned since the bag was taken, in spawn order.
    std::vector<Item*> SpawnedItems() {
        std::vector<Item*> out;
        // Items are told apart by address, not by name, so a second "Sausage" still counts as new.
        // The order of the result is the order in which the scene lists its items.
        for (Item* i : scene().FindObjectsOfType<Item>())
            if (!before_.count(i)) out.push_back(i);
        return out;
    }
    std::vector<std::string> Spawned() {
        std::vector<std::string> out;
        for (Item* i : SpawnedItems()) out.push_back(i->itemName);
        return out;
    }
    void HoldAction(float seconds) {
        Press("Action", true);
        RunSeconds(seconds);
        Press("Action", false);
        // The release needs a frame of its own to be noticed before the caller looks at the
        // result.
        RunFrames(1);
    }
    std::set<Item*> before_;
};

TEST_F(BagScene, quickReleasesSpawnTheLastNameFirstAndTheReleaseAfterTheLastDropsTheBag) {
    Bag& bag = CarryBag({"Bread", "Beer", "Sausage"});
    // Turns false once the bag is destroyed, which makes it the only way to ask about the bag
    // after the last release; the plain reference must not be used by then.
    Ref<Bag> alive(&bag);
    for (const char* expected : {"Sausage", "Beer", "Bread"}) {
        // Press and release fall in separate frames, far short of the two-second hold, so each
        // pass takes out a single item.
        Press("Action", true);
        RunFrames(1);
        Press("Action", false);
        RunFrames(1);
        const std::vector<Item*> spawned = SpawnedItems();
        ASSERT_FALSE(spawned.empty());
        EXPECT_EQ(spawned.back()->itemName, expected);
        const Vector3 toItem = spawned.back()->transform().position() - view().position();
        EXPECT_LT(glm::length(toItem), 1.5f) << "within reach";
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.7
        // allows about 45 degrees off the view's axis.
        EXPECT_GT(glm::dot(math::Normalized(toItem), view().forward()), 0.7f)
            << "in front of the view, where it is seen";
        EXPECT_TRUE(alive) << "the bag stays while it holds something";
        RunFrames(1);
    }
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Sausage", "Beer", "Bread"}));
    // The fourth release finds the list empty. Taking out "Bread" before it left the bag in the
    // hands, so emptying and dropping the bag are two separate releases.
    Tap("Action");
    EXPECT_FALSE(alive) << "the empty bag is removed";
    EXPECT_FALSE(move->isGrabbing);
}

TEST_F(BagScene, holdingActionTwoSecondsEmptiesTheBagInListOrder) {
    struct Case {
        float hold;
        std::vector<std::string> spawned;
        bool bagLeft;
    };
    // A hold of 1.9 seconds ends before the limit and counts as a quick release: just the last
    // name, "Beer", comes out and the bag stays. At 2.05 seconds all three come out from first to
    // last and the bag is gone.
    for (const Case& c : {Case{1.9f, {"Beer"}, true}, Case{2.05f, {"Bread", "Water bottle", "Beer"}, false}}) {
        Bag& bag = CarryBag({"Bread", "Water bottle", "Beer"});
        Ref<Bag> alive(&bag);
        HoldAction(c.hold);
        EXPECT_EQ(Spawned(), c.spawned) << c.hold << " s";
        EXPECT_EQ(static_cast<bool>(alive), c.bagLeft) << c.hold << " s";
        // Clears the spawned items and, after the short hold, the bag still being carried, so the
        // next case starts with empty hands.
        for (Item* i : scene().FindObjectsOfType<Item>()) Destroy(&i->gameObject());
        RunFrames(1);
    }
}

TEST_F(BagScene, itemsEmptiedAtOnceComeOutSideBySideInViewAndNothingStartsInsideACollider) {
    RaycastHit ground;  // under the player's feet (the player's own layer 8 is left out)
    // The mask has every bit set but bit 8. Without that the ray, coming down from a height of
    // 200, would stop on the player's head and give a ground height that is too large.
    Physics::Raycast(Vector3(kSpotX, 200, kSpotZ), Vector3(0, -1, 0), ground, Physics::Infinity, ~(1 << 8));
    CarryBag({"Sausage", "Bread", "Beer", "Sausage"});
    HoldAction(2.1f);
    const std::vector<Item*> spawned = SpawnedItems();
    ASSERT_EQ(spawned.size(), 4u);
    for (size_t a = 0; a < spawned.size(); ++a) {
        const Vector3 p = spawned[a]->transform().position();
        EXPECT_GT(p.y, ground.point.y + 0.1f) << spawned[a]->itemName << " starts above the grass";
        EXPECT_GT(glm::dot(math::Normalized(p - view().position()), view().forward()), 0.7f) << "in view";
        // Comparing with the earlier items only covers each pair once and never measures an item
        // against itself.
        for (size_t b = 0; b < a; ++b)
            EXPECT_GT(math::Distance(p, spawned[b]->transform().position()), 0.2f) << "not inside another";
    }
    // Time for the items to fall and come to rest before their final places are checked.
    RunSeconds(3);
    for (Item* i : spawned) {
        const Vector3 p = i->transform().position();
        EXPECT_GT(p.y, ground.point.y - 0.1f) << i->itemName << " lies on the grass, not under it";
        EXPECT_LT(p.y, ground.point.y + 0.5f) << i->itemName;
        EXPECT_LT(math::Distance(p, player->transform().position()), 2.5f) << i->itemName << " where it fell";
    }
    // A copy asked for half a metre inside the terrain, or inside a crate, starts above it.
    const Vector3 aside = ground.point + Vector3(1.5f, 0, 0);
    Item& buried = Spawn("Sausage", aside - Vector3(0, 0.5f, 0));
    // Asked for 0.5 below the ground point, the item must have been raised by at least 0.3 to
    // pass.
    EXPECT_GT(buried.transform().position().y, aside.y - 0.2f);
    Object& crate = Block(2, 0, {1, 1, 1});
    Item& inCrate = Spawn("Bread", crate.transform().position());
    // The crate is one metre high, so half a metre above its centre is its top face.
    EXPECT_GT(inCrate.transform().position().y, crate.transform().position().y + 0.5f);
    RunSeconds(2);
    EXPECT_GT(buried.transform().position().y, aside.y - 0.2f) << "and stays on the ground";
}

TEST_F(BagScene, whatFallsBelowTheWorldIsPutBackAtTheSafePoint) {
    Terrain* terrain = scene().FindObjectOfType<Terrain>();
    ASSERT_NE(terrain, nullptr);
    Item& lost = Spawn("Sausage", Vector3(kSpotX, -20, kSpotZ));  // under the terrain, falling
    player->transform().setPosition(Vector3(kSpotX + 2, -25, kSpotZ));
    RunSeconds(4);
    for (Transform* t : {&lost.transform(), &player->transform()}) {
        const Vector3 p = t->position();
        // The ground is sampled under the place where each one ended up, because the safe point
        // need not be at the x and z where it was lost.
        const float ground = terrain->SampleHeight(p);  // under whatever else lies there
        EXPECT_GT(p.y, ground - 0.1f) << t->gameObject().name << " is back on the ground";
        EXPECT_LT(p.y, ground + 2.0f) << t->gameObject().name;
    }
    EXPECT_GT(stats->hungerLevel, 0) << "and the player survived the landing";
    EXPECT_TRUE(stats->deathCauseTxt && !stats->deathCauseTxt->gameObject().activeSelf());
}

TEST_F(BagScene, aPressThatBeganBeforeTheBagWasTakenIsNotTheBags) {
    Item& it = Spawn("Shopping bag", Ahead(1));
    Bag& bag = *it.GetComponent<Bag>();
    bag.items = {"Bread"};
    // Action goes down while the bag still lies in front of the player and stays down through the
    // grab.
    Press("Action", true);
    RunFrames(2);
    Click();
    ASSERT_TRUE(it.isGrabbed);
    // Longer than the two-second hold that would empty the bag. As the press began before the
    // grab, neither the hold nor the release that follows may take out the bread or drop the bag.
    RunSeconds(2.5f);
    Press("Action", false);
    RunFrames(1);
    EXPECT_EQ(bag.items.size(), 1u);
    EXPECT_TRUE(it.isGrabbed);
}
