/*
 * Checks the blood magic records: their defaults, the changes made by breaking, upholding, making
 * permanent and resetting, and their Legend Point costs. The transition tests take one record
 * through several calls in a row, so each step starts from the state the previous one left. After
 * a step they compare the numbers and, in most cases, the flags and the State text. Refused steps
 * report through the dialogs, which the fixture replaces with scripted ones so that the messages
 * can be read back.
 */
#include "Bloodmagic.h"

#include <gtest/gtest.h>

#include "ScriptedDialogs.h"

namespace {

// These State texts are compared as whole strings, so a change of spacing, capitals or punctuation
// in the records must be made here too.
const std::string PeaceBroken =
    "The Blood Peace is broken; this inflicts a wound that cannot be healed naturally for a year and a day.";
const std::string PeaceUpheld = "The Blood Peace has been upheld by both sides for a year and a day. This "
                                "increases the character's death rating by one.";
const std::string PromiseBroken = "The Blood Promise is broken; this inflicts 2 wounds that cannot be healed "
                                  "naturally for a year and a day.";
// The space at the end belongs to the expected text.
const std::string PromisePermanent =
    "The Blood Promise has been made permanent by both sides after the Promise has been fulfilled. ";
const std::string SwornBroken = "The Blood Sworn bond is broken; this inflicts 7 wounds that cannot be "
                                "healed naturally for three years and "
                                "three days, one of which can not be healed in any way.";
const std::string GroupBroken = "The Group Pattern is broken; this inflicts a wound that cannot be healed "
                                "naturally for a year and a day.";
const std::string FamiliarBroken = "The oath with the familiar has been broken; This inflicts 3 wounds that "
                                   "cannot be healed for a year and a day.";

// The order matters, as the tests fill this by position: {2, 0, 1} is damage 2, no wounds and a
// depatterning rating of 1.
struct Values {
    int damage, wounds, depatterning;
};

// Takes the base class, so it serves the oath, peace, promise, sworn and group records alike. The
// familiar's numbers are checked field by field instead. A failure is reported at a line in here,
// so look at the values to find the step that caused it.
void expectValues(const BloodMagic& bond, Values v) {
    EXPECT_EQ(bond.BloodDamage, v.damage);
    EXPECT_EQ(bond.BloodWounds, v.wounds);
    EXPECT_EQ(bond.DepatterningRating, v.depatterning);
}

// dialogs must be declared before scope: members are built in this order and destroyed in reverse,
// so the scope ends while the dialogs it refers to still exist.
class BloodmagicTest : public ::testing::Test {
  protected:
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
};

TEST_F(BloodmagicTest, Defaults) {
    // The plain record has an empty Type and no blood damage; the kinds below set their own Type
    // and starting damage.
    BloodMagic oath;
    EXPECT_EQ(oath.Type, "");
    EXPECT_EQ(oath.Target, "(None)");
    EXPECT_TRUE(oath.Active);
    expectValues(oath, {0, 0, 0});

    BloodPeace peace;
    EXPECT_EQ(peace.Type, "BloodPeace");
    EXPECT_EQ(peace.Target, "(None)");
    expectValues(peace, {2, 0, 0});
    EXPECT_FALSE(peace.Broken);
    EXPECT_FALSE(peace.Upheld);

    BloodPromise promise;
    EXPECT_EQ(promise.Type, "BloodPromise");
    expectValues(promise, {4, 0, 0});
    EXPECT_EQ(promise.AbilityType, 1);
    EXPECT_EQ(promise.Ability, "");

    BloodSworn sworn;
    EXPECT_EQ(sworn.Type, "BloodSworn");
    // Unlike the other bonds here, a sworn bond starts with an empty Target. A new Character sets
    // "(None)" on its own sworn bond.
    EXPECT_EQ(sworn.Target, "");
    EXPECT_EQ(
        sworn.Description,
        "Blood Sworn characters gain one bonus rank in Thought Link, range 100meters and Empathic Sense, "
        "range rank + 3 miles; both usable only to communicate with each other.");
    expectValues(sworn, {4, 0, 0});
    EXPECT_EQ(sworn.PlusTwoAttribute, 0);
    EXPECT_EQ(sworn.PlusOneAttribute, 1);
    EXPECT_EQ(sworn.BloodShareRank, 1);
    EXPECT_EQ(sworn.LegendPointCost(), 0);

    GroupPattern group;
    EXPECT_EQ(group.Type, "Group");
    EXPECT_EQ(group.Target, "(None)");
    expectValues(group, {2, 0, 0});
    EXPECT_EQ(group.Pattern.Name, "Group Pattern Item");
    EXPECT_EQ(group.Pattern.Magnitude, "Group");
    EXPECT_EQ(group.Pattern.MaxThreads, 5);
    EXPECT_EQ(group.Pattern.MaxThreadRank, 5);

    Familiar familiar;
    EXPECT_TRUE(familiar.Active);
    EXPECT_EQ(familiar.BloodDamage, 3);
    EXPECT_EQ(familiar.BloodShareRank, 1);
    EXPECT_EQ(familiar.ThoughtLinkRank, 1);
    EXPECT_EQ(familiar.Pattern.Name, "familiar");
    EXPECT_EQ(familiar.Pattern.Magnitude, "Minor");
    EXPECT_EQ(familiar.Pattern.MaxThreads, 1);
    EXPECT_EQ(familiar.CreatureData.Species, "(New Creature)");
    // Building the records must not ask the user anything.
    EXPECT_TRUE(dialogs.asked.empty());
}

// Damage goes from 2 to 0 when the peace is upheld and back to 2 when it is broken, which also
// sets the depatterning rating to 1. Upheld and Broken are never both true after a step.
TEST_F(BloodmagicTest, BloodPeaceTransitions) {
    BloodPeace peace;
    peace.Uphold();
    expectValues(peace, {0, 0, 0});
    EXPECT_TRUE(peace.Upheld);
    EXPECT_EQ(peace.State, PeaceUpheld);

    // Breaking an upheld peace clears the upholding.
    peace.Break();
    expectValues(peace, {2, 0, 1});
    EXPECT_TRUE(peace.Broken);
    EXPECT_FALSE(peace.Upheld);
    EXPECT_EQ(peace.State, PeaceBroken);

    // A broken peace cannot be upheld: refused with a message, nothing changed.
    peace.Uphold();
    // ASSERT stops the test here if no message came; the next line would otherwise index an empty
    // list.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "A broken Blood Peace cannot be upheld.");
    expectValues(peace, {2, 0, 1});
    EXPECT_FALSE(peace.Upheld);
    EXPECT_EQ(peace.State, PeaceBroken);

    // Reset clears Broken, which is what allows the second Uphold to succeed where the one above
    // was refused.
    peace.Reset();
    expectValues(peace, {2, 0, 0});
    EXPECT_FALSE(peace.Broken);
    EXPECT_FALSE(peace.Upheld);
    EXPECT_EQ(peace.State, "");

    peace.Uphold();
    expectValues(peace, {0, 0, 0});
    EXPECT_TRUE(peace.Active);
}

// Follows the same pattern as the peace, with other numbers: damage starts at 4, falls to 2 when
// permanent and returns to 4 when broken. Reset then removes the depatterning rating.
TEST_F(BloodmagicTest, BloodPromiseTransitions) {
    BloodPromise promise;
    promise.MakePermanent();
    expectValues(promise, {2, 0, 0});
    EXPECT_TRUE(promise.Permanent);
    EXPECT_EQ(promise.State, PromisePermanent);

    promise.Break();
    expectValues(promise, {4, 0, 1});
    EXPECT_TRUE(promise.Broken);
    EXPECT_FALSE(promise.Permanent);
    EXPECT_EQ(promise.State, PromiseBroken);

    // The refusal must leave the numbers of the broken promise as they were, not lower the damage
    // to 2.
    promise.MakePermanent();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "A broken Blood Promise cannot be made permanent.");
    expectValues(promise, {4, 0, 1});
    EXPECT_FALSE(promise.Permanent);

    promise.Reset();
    expectValues(promise, {4, 0, 0});
    EXPECT_FALSE(promise.Broken);
    EXPECT_EQ(promise.State, "");
}

TEST_F(BloodmagicTest, SingleBondTransitions) {
    BloodSworn sworn;
    sworn.Break();
    // Breaking the sworn bond also sets BloodWounds to 1; for the peace, the promise and the group
    // pattern that field stays 0.
    expectValues(sworn, {4, 1, 1});
    EXPECT_TRUE(sworn.Broken);
    EXPECT_EQ(sworn.State, SwornBroken);
    sworn.Reset();
    expectValues(sworn, {4, 0, 0});
    EXPECT_FALSE(sworn.Broken);
    EXPECT_EQ(sworn.State, "");

    GroupPattern group;
    group.Break();
    expectValues(group, {2, 0, 1});
    EXPECT_TRUE(group.Broken);
    EXPECT_EQ(group.State, GroupBroken);
    group.Reset();
    expectValues(group, {2, 0, 0});
    EXPECT_EQ(group.State, "");

    Familiar familiar;
    // Starts from a value other than the default, so that the 3 below shows that Break sets the
    // damage outright and does not add to what was there.
    familiar.BloodDamage = 7;
    familiar.Break();
    EXPECT_EQ(familiar.BloodDamage, 3);
    EXPECT_TRUE(familiar.Broken);
    EXPECT_EQ(familiar.State, FamiliarBroken);
    // The familiar is restored with Mend, where the bonds above use Reset.
    familiar.Mend();
    EXPECT_EQ(familiar.BloodDamage, 3);
    EXPECT_FALSE(familiar.Broken);
    EXPECT_EQ(familiar.State, "");
    EXPECT_TRUE(familiar.Active);
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(BloodmagicTest, BloodSwornCostNeverNegative) {
    BloodSworn sworn;
    // The first rank is free, so its 100 points come off the running total: rank 2 is 300 - 100 =
    // 200 and rank 15 is 258200 - 100 = 258100. Ranks 16 and -1 lie outside the range and cost 0.
    const struct {
        int rank;
        int cost;
    } cases[] = {{0, 0}, {1, 0}, {2, 200}, {3, 500}, {15, 258100}, {16, 0}, {-1, 0}};
    for (const auto& c : cases) {
        sworn.BloodShareRank = static_cast<int16_t>(c.rank);
        EXPECT_EQ(sworn.LegendPointCost(), c.cost) << "rank " << c.rank;
    }
}

TEST_F(BloodmagicTest, FamiliarCost) {
    Familiar familiar;
    // The familiar's cost includes that of its pattern item, and at the starting ranks both are 0.
    EXPECT_EQ(familiar.LegendPointCost(), familiar.Pattern.LegendPointCost());
    EXPECT_EQ(familiar.LegendPointCost(), 0);
    // PlayerDurability adds a flat 100, which stays in the sum below. That sum comes to 1800.
    familiar.PlayerDurability = true;
    EXPECT_EQ(familiar.LegendPointCost(), 100);

    // Blood Share column 2 beyond rank 1, Thought Link column 1 beyond rank 1, the other two whole.
    familiar.BloodShareRank = 3;       // 1000 - 200
    familiar.ThoughtLinkRank = 2;      // 300 - 100
    familiar.AnimalPossessionRank = 2; // 300
    familiar.SpellMatrixRank = 1;      // 100
    // Talent and rank share a slot: index 0 in both arrays describes the same thread.
    familiar.Pattern.ThreadTalents[0] = "Durability";
    familiar.Pattern.ThreadRanks[0] = 2; // 300
    EXPECT_EQ(familiar.LegendPointCost(), 100 + 800 + 200 + 300 + 100 + 300);

    // Rank 0 of the free first ranks costs nothing instead of giving points back.
    Familiar bare;
    // Without the floor at zero, taking off the free first ranks would give -200 for Blood Share
    // and -100 for Thought Link.
    bare.BloodShareRank = 0;
    bare.ThoughtLinkRank = 0;
    EXPECT_EQ(bare.LegendPointCost(), 0);
}

TEST_F(BloodmagicTest, FamiliarRankFromLegendPoints) {
    // The rank is the highest one whose total cost the points cover. The pairs sit on both sides
    // of a threshold: 299 still gives rank 1 and 300 gives rank 2. Negative points give 0, and
    // anything from 258200 up stays at 15.
    const struct {
        int points;
        int rank;
    } cases[] = {{-5, 0},   {0, 0},     {99, 0},     {100, 1},     {299, 1},     {300, 2},
                 {1100, 4}, {23099, 9}, {23100, 10}, {258199, 14}, {258200, 15}, {2000000000, 15}};
    Familiar familiar;
    for (const auto& c : cases) {
        familiar.InvestedLegendPoints = c.points;
        EXPECT_EQ(familiar.RankFromLegendPoints(), c.rank) << c.points;
    }
}

} // namespace
