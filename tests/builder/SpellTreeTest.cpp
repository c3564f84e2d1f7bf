// The spells tab's rules: usable lists, the tree by circle, the learned-spells grid, learning.
#include "SpellTree.h"

#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestTables.h"

namespace {

using namespace SpellTree;

// The fixture's character starts without a discipline, next to a table of two spell lists. List 0
// holds three spells with good circles. List 1 holds four: slots 0 and 3 are the same spell, and
// slots 1 and 2 have circles that cannot be placed. The tests refer to spells by these slots, so
// the order of the addSpell calls matters.
class SpellTreeTest : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();

    SpellTreeTest() {
        tables.addSpellList("Emberwright", "Emberwright");
        // Key and display name differ on purpose: disciplines are matched by the key "Veilweaver",
        // while the tree shows "Veil Weaver".
        tables.addSpellList("Veilweaver", "Veil Weaver");
        addSpell(0, "Ash Cloud", "1");
        addSpell(0, "Cinder Rain", "8");
        addSpell(0, "Flicker", "2");
        addSpell(1, "Mirror Shade", "3");
        addSpell(1, "Odd Circle", "x");
        addSpell(1, "Too High", "17");
        addSpell(1, "Mirror Shade", "3");
    }
    Lookup& lookup() { return *tables.lookup; }
    // Appends to the list: the old SpellCount is the new slot, and the count goes up in the same
    // expression. The list must have been added before, because its key is copied into the spell's
    // Discipline, from which the grid later finds the name to show.
    void addSpell(int list, const std::string& name, const std::string& circle) {
        const auto l = static_cast<std::size_t>(list);
        Spell& s = lookup().Spells[l][static_cast<std::size_t>(lookup().SpellCount[l]++)].edit();
        s.Name = name;
        s.Circle = circle;
        s.Discipline = lookup().SpellListKey[l];
    }
    const Spell& tableSpell(int list, int index) {
        return lookup().Spells[static_cast<std::size_t>(list)][static_cast<std::size_t>(index)];
    }
};

TEST_F(SpellTreeTest, UsableLists) {
    EXPECT_FALSE(spellListUsable(*c, lookup(), 0));
    c->FirstDiscipline.Identifier = "Emberwright";
    EXPECT_FALSE(spellListUsable(*c, lookup(), 0)); // circle 0: no discipline
    c->FirstDiscipline.CircleReached = 1;
    EXPECT_TRUE(spellListUsable(*c, lookup(), 0));
    c->SecondDiscipline.Identifier = "Veilweaver";
    c->SecondDiscipline.CircleReached = 1;
    EXPECT_TRUE(spellListUsable(*c, lookup(), 1));
    // With the second discipline back at circle 0, only the versatility talent can still open list
    // 1. Its identifier is the list's key followed by "ThreadWeaving".
    c->SecondDiscipline.CircleReached = 0;
    c->VersatilityTalents[0].Identifier = "VeilweaverThreadWeaving";
    c->VersatilityTalentCount = 1;
    EXPECT_FALSE(spellListUsable(*c, lookup(), 1)); // versatility talents count only with Versatility
    c->HasVersatility = true;
    EXPECT_TRUE(spellListUsable(*c, lookup(), 1));
    c->VersatilityTalents[0].Identifier = "veilweaverThreadWeaving";
    EXPECT_FALSE(spellListUsable(*c, lookup(), 1)); // case-sensitive
    // An index below 0 or past the lists answers false, so callers need no range check of their
    // own.
    EXPECT_FALSE(spellListUsable(*c, lookup(), -1));
    EXPECT_FALSE(spellListUsable(*c, lookup(), 25));
}

TEST_F(SpellTreeTest, TreeOpensUsableListsUpToTheirHighestCircle) {
    Layout layout = spellTreeLayout(*c, lookup());
    ASSERT_EQ(layout.lists.size(), 2u);
    EXPECT_EQ(layout.lists[1].name, "Veil Weaver");
    EXPECT_TRUE(layout.lists[0].circles.empty()); // every list has a root, closed when not usable
    // List 1 already holds two spells with bad circles, but it is closed here, so nothing is
    // reported for it yet.
    EXPECT_TRUE(layout.errors.empty());

    c->FirstDiscipline.Identifier = "Emberwright";
    c->FirstDiscipline.CircleReached = 1;
    layout = spellTreeLayout(*c, lookup());
    // The number of circles comes from the highest spell circle in the list, Cinder Rain's 8, and
    // not from the circle the character has reached. Index k stands for circle k + 1, and the
    // numbers inside are spell slots: circles[1] holds slot 2, Flicker.
    ASSERT_EQ(layout.lists[0].circles.size(), 8u); // not only circle 1
    EXPECT_EQ(layout.lists[0].circles[0], std::vector<int>{0});
    EXPECT_EQ(layout.lists[0].circles[1], std::vector<int>{2});
    EXPECT_TRUE(layout.lists[0].circles[4].empty());
    EXPECT_EQ(layout.lists[0].circles[7], std::vector<int>{1});
    EXPECT_EQ(circleNodeText(8), "Circle 8");

    c->SecondDiscipline.Identifier = "Veilweaver";
    c->SecondDiscipline.CircleReached = 2;
    layout = spellTreeLayout(*c, lookup());
    // Mirror Shade's 3 is the highest valid circle; the 17 of Too High does not stretch the tree.
    ASSERT_EQ(layout.lists[1].circles.size(), 3u);
    // Equal spells are not merged in the tree: both slots of Mirror Shade stay under circle 3.
    EXPECT_EQ(layout.lists[1].circles[2], (std::vector<int>{0, 3}));
    // A circle that is no number or outside 1..16 leaves the spell out, reported by name.
    EXPECT_EQ(layout.errors, (std::vector<std::string>{"Error in Odd Circle", "Error in Too High"}));
}

TEST_F(SpellTreeTest, LearningOncePerNameAndCircle) {
    c->FirstDiscipline.Identifier = "Veilweaver";
    c->FirstDiscipline.CircleReached = 1;
    EXPECT_EQ(findTreeSpell(lookup(), 1, "Mirror Shade"), 3); // the last one of that name
    EXPECT_EQ(findTreeSpell(lookup(), 1, "Nothing"), -1);
    EXPECT_EQ(findTreeSpell(lookup(), 5, "Mirror Shade"), -1);
    EXPECT_EQ(learnSpell(*c, lookup(), 1, tableSpell(1, 3)).outcome, LearnOutcome::Added);
    // Slot 0 is another table entry than slot 3, but name and circle agree, so it counts as known
    // and the count stays at 1.
    EXPECT_EQ(learnSpell(*c, lookup(), 1, tableSpell(1, 0)).outcome, LearnOutcome::AlreadyKnown);
    EXPECT_EQ(c->SpellCounts[1], 1);
    EXPECT_EQ(learnSpell(*c, lookup(), 4, tableSpell(1, 0)).outcome, LearnOutcome::Refused);

    // Raising the count alone is enough to make the list full. Emberwright is not this character's
    // discipline, yet the reason given in the message is the full list.
    c->SpellCounts[0] = Character::SpellCapacity;
    const SpellTree::LearnResult full = learnSpell(*c, lookup(), 0, tableSpell(0, 1));
    EXPECT_EQ(full.outcome, LearnOutcome::Refused);
    EXPECT_EQ(full.message,
              "The list of Emberwright spells is full (125 spells): Cinder Rain is not learned.");
}

TEST_F(SpellTreeTest, GridRowsAfterSortingAndForgetting) {
    c->FirstDiscipline.Identifier = "Emberwright";
    c->FirstDiscipline.CircleReached = 3;
    // Learned in the order circle 8, 2, 1, so that the sort below has something to move.
    for (int s : {1, 2, 0})
        learnSpell(*c, lookup(), 0, tableSpell(0, s));
    // A copy of Ash Cloud, so it has circle 1 too, but with a Discipline that no list has as its
    // key.
    Spell stray = tableSpell(0, 0);
    stray.Name = "Stray";
    stray.Discipline = "Unknown";
    learnSpell(*c, lookup(), 0, stray);
    c->SortSpells();
    std::vector<GridRow> rows = spellGridRows(*c, lookup());
    ASSERT_EQ(rows.size(), 4u);
    // Sorted by circle: 1, 1, 2, 8.
    EXPECT_EQ(rows[0].name, "Ash Cloud");
    EXPECT_EQ(rows[1].name, "Stray");
    EXPECT_EQ(rows[1].discipline, ""); // no list of that key
    EXPECT_EQ(rows[2].name, "Flicker");
    EXPECT_EQ(rows[3].name, "Cinder Rain");
    EXPECT_EQ(rows[3].discipline, "Emberwright");
    EXPECT_EQ(rows[3].circle, "8");

    EXPECT_EQ(spellListNamed(lookup(), "Veil Weaver"), 1);
    EXPECT_EQ(spellListNamed(lookup(), ""), -1);
    // The result is the slot after sorting; Flicker was learned second but now stands at 2. The
    // circle has to match as well as the name.
    EXPECT_EQ(findLearnedSpell(*c, 0, "Flicker", "2"), 2);
    EXPECT_EQ(findLearnedSpell(*c, 0, "Flicker", "3"), -1);
    // Forgetting slot 2 of four closes the gap: Cinder Rain moves from 3 to 2, and slot 3 is then
    // past the end, which the next call refuses.
    EXPECT_TRUE(forgetSpell(*c, 0, 2));
    EXPECT_FALSE(forgetSpell(*c, 0, 3));
    EXPECT_FALSE(forgetSpell(*c, -1, 0));
    EXPECT_EQ(spellGridRows(*c, lookup())[2].name, "Cinder Rain");

    // Another first discipline: the old list is emptied by the sort.
    c->FirstDiscipline.Identifier = "Veilweaver";
    c->SortSpells();
    EXPECT_TRUE(spellGridRows(*c, lookup()).empty());
    EXPECT_EQ(forgetRefusalMessage("bugs@example.invalid"),
              "What? trying to forget a spell you haven't learned yet? No can do.\nBugreports at : "
              "bugs@example.invalid");
}

} // namespace
