// Money notes in the game scene: the name shows the amount, "Action" puts it into the purse.
#include "player/ItemScene.h"
#include "player/Money.h"

class MoneyScene : public ItemScene {};

TEST_F(MoneyScene, aCarriedNoteOf500AddsItsAmountAndDisappears) {
    Item& note = Carry("Bundle of notes");
    Ref<Item> alive(&note);
    EXPECT_EQ(note.showedName, "Bundle of notes (500)");
    const int before = stats->money;
    Tap("Action");
    EXPECT_EQ(stats->money, before + 500);
    EXPECT_EQ(stats->moneyColor, Color(0, 1, 0, 1)) << "the green popup";
    EXPECT_FALSE(alive);
    EXPECT_FALSE(move->isGrabbing);
}

TEST_F(MoneyScene, aNoteLyingOnTheGroundIsNotSpent) {
    Item& note = Spawn("Banknote", Ahead(3));
    note.rb->isKinematic = true;
    const int before = stats->money;
    Tap("Action");
    EXPECT_EQ(stats->money, before);
    EXPECT_EQ(note.showedName, "Banknote (100)");
}
