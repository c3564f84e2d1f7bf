// Legend-point totals of a character and what they write into the breakdown window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CharacterTestTables.h"

namespace {

using Edit = LPBreakDownEdit;
using Grid = LPBreakDownGrid;
using Rows = std::vector<LPBreakDownRecord::Row>;

// Checks what Character::LegendPointsSpent returns, stores in LegendPointsUsed and writes to the
// breakdown window. The parameterized suite runs a table of cases: a case's setUp function fills a
// new character, and its total is compared with both the return value and the stored field. The
// fixture tests read the window's edits and grids instead, so they have to call LegendPointsSpent
// first, because that call fills the window. In both kinds of test the tables object is created
// before the character and outlives it.
class CharacterLegendPoints : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();

    const std::string& edit(Edit e) const { return tables.breakdown.editText(e); }
    const Rows& rows(Grid g) const { return tables.breakdown.rows(g); }
};

TEST_F(CharacterLegendPoints, NewCharacterSpendsNothing) {
    EXPECT_EQ(c->LegendPointsSpent(), 0);
    EXPECT_EQ(c->LegendPointsUsed, 0);
    for (Edit e : {Edit::AttributesEdit, Edit::KarmaEdit, Edit::SpellsEdit, Edit::MiscLPEdit, Edit::ThreadLPEdit,
                   Edit::BloodMagicEdit, Edit::FamiliarEdit, Edit::PatternItemsEdit, Edit::AwardedEdit,
                   Edit::UsedEdit, Edit::UnusedEdit})
        EXPECT_EQ(edit(e), "0") << lpBreakDownEditName(e);
    // A grid without entries keeps a blank second row under its total instead of shrinking to one
    // row.
    EXPECT_EQ(rows(Grid::TalentsGrid), (Rows{{"Total", "0"}, {"", ""}}));
    EXPECT_EQ(rows(Grid::KnacksGrid), (Rows{{"Total", "0"}, {"", ""}}));
    EXPECT_EQ(rows(Grid::SkillsGrid), (Rows{{"Total", "0"}, {"Read/Write Languages", "0"}, {"Speak Language", "0"}}));
}

TEST_F(CharacterLegendPoints, NullBreakdownWindowStillGivesTheTotal) {
    // Clears the global window pointer after the fixture has been built. Ten karma points at 6
    // each must still give 60 through the return value, so the calculation may not depend on a
    // window being there.
    LPBreakDownForm = nullptr;
    c->KarmaBought = 10;
    EXPECT_EQ(c->LegendPointsSpent(), 60);
}

// Each case sets up one category; the total is what that category costs.
struct LegendPointCase {
    // Becomes the last part of the GoogleTest test name through the name function that closes the
    // suite, so it must be unique in the table and contain no spaces or punctuation.
    const char* name;
    std::function<void(Character&, CharacterTestTables&)> setUp;
    int total;
};

class LegendPointCases : public ::testing::TestWithParam<LegendPointCase> {};

TEST_P(LegendPointCases, Total) {
    // The suite's class does not derive from the fixture above, so the test builds its own tables
    // and character, and nothing one case sets on its character reaches the next.
    CharacterTestTables tables;
    auto c = std::make_unique<Character>();
    GetParam().setUp(*c, tables);
    EXPECT_EQ(c->LegendPointsSpent(), GetParam().total);
    EXPECT_EQ(c->LegendPointsUsed, GetParam().total);
}

Discipline disciplineAt(const char* identifier, int circle) {
    Discipline d;
    // The spell cases pass "Wizard" here, the same text they hand to addSpellList, so that the
    // discipline goes with that list and earns free spell circles.
    d.Identifier = identifier;
    d.Name = identifier;
    d.CircleReached = circle;
    return d;
}

// Second discipline taken up at first-discipline circle 5, with one talent in `circle` at `rank`.
std::function<void(Character&, CharacterTestTables&)> secondTalent(int circle, int rank, const char* firstRule,
                                                                   const char* nextRule, int startCircle = 5) {
    // Captures by value because the function object runs after this call has returned. For the two
    // rules that copies only the pointers, so the arguments must be texts that live on, as the
    // string literals in the table do.
    return [=](Character& c, CharacterTestTables&) {
        c.SecondDiscipline = disciplineAt("Second", circle);
        setCircleTalents(c.SecondDiscipline, circle, {makeTalent("Second talent", rank)});
        // Prices rank 1 of a circle 1 talent, while the other rule prices its later ranks. With
        // "Second Edition" twice and start circle 5, rank 2 costs 2100 + 500 = 2600; with "First
        // Edition" here it is 200 + 500 = 700.
        c.SecondDisciplineFirstRankCost = firstRule;
        // For a talent above circle 1 this rule prices rank 1 too: at circle 2 the total drops
        // from 300 to 100 when only this rule changes to "First Edition".
        c.SecondDisciplineNextRankCost = nextRule;
        // Moves the price of the first rank: under "Second Edition" it is 2100 at circle 5, 23300
        // at 9 and 676500 at 15, while under "First Edition" it falls from 1000 at 1 to 200 at 5
        // and 100 at 9. Start circle 40 costs the same as 15.
        c.SecondDisciplineStartCircle = startCircle;
    };
}

std::function<void(Character&, CharacterTestTables&)> firstTalent(int circle, int rank, int freeRanks = 0) {
    return [=](Character& c, CharacterTestTables&) {
        c.FirstDiscipline = disciplineAt("First", circle);
        // Free ranks lower the cost at circle 1 but not at circle 5: rank 3 with one free rank
        // costs 200 + 300 = 500 at circle 1, and rank 2 with two free ranks still costs 200 + 300
        // = 500 at circle 5.
        setCircleTalents(c.FirstDiscipline, circle, {makeTalent("First talent", rank, freeRanks)});
    };
}

std::function<void(Character&, CharacterTestTables&)> spellsOfCircles(int circles, int firstCircle) {
    return [=](Character& c, CharacterTestTables& t) {
        t.addSpellList("Wizard", "Wizardry");
        c.FirstDiscipline = disciplineAt("Wizard", firstCircle);
        c.WillpowerValue = 8; // step 5
        // Since the spells are all of circle 1, their number equals the sum of their circles. Six
        // cost 600; a Wizard at circle 1 with step 5 has 500 free, which leaves 100, and at circle
        // 2 the free amount covers all 600.
        c.SpellCounts[0] = circles;
        for (int i = 0; i < circles; ++i)
            c.Spells[0][static_cast<std::size_t>(i)].edit().Circle = "1";
    };
}

// The totals are literals, so a changed price or rule fails the case that covers it. Several rows
// differ from a neighbour in one argument, and the difference shows the rule. A first rank rule of
// "lots" makes rank 1 cost 0 and leaves the 500 of rank 2, and "-500" gives 0 rather than a
// credit.
INSTANTIATE_TEST_SUITE_P(
    Categories, LegendPointCases,
    ::testing::Values(
        LegendPointCase{"Karma", [](Character& c, CharacterTestTables&) { c.KarmaBought = 10; }, 60},
        LegendPointCase{"KarmaAtTheRaceCost",
             [](Character& c, CharacterTestTables&) {
                 c.KarmaBought = 3;
                 c.RaceData.KarmaCost = 10;
             },
             30},
        LegendPointCase{"ThreeDexterityIncreases", [](Character& c, CharacterTestTables&) { c.DexterityIncreases = 3; }, 4200},
        LegendPointCase{"OneIncreaseEachRestartsTheCount",
             [](Character& c, CharacterTestTables&) {
                 // The price climbs with the increases of one attribute, not with their sum: two
                 // first increases cost 800 each, 1600 together, while three in Dexterity alone
                 // cost 4200 instead of 3 x 800 = 2400.
                 c.DexterityIncreases = 1;
                 c.StrengthIncreases = 1;
             },
             1600},
        LegendPointCase{"CircleOneTalentWithAFreeRank", firstTalent(1, 3, 1), 500},
        LegendPointCase{"CircleOneTalentPaidByFreeRanks", firstTalent(1, 1, 1), 0},
        LegendPointCase{"CircleFiveTalentIgnoresFreeRanks", firstTalent(5, 2, 2), 500},
        LegendPointCase{"CircleNineTalent", firstTalent(9, 1), 300},
        LegendPointCase{"CircleThirteenTalent", firstTalent(13, 1), 500 + 0 /* Leadership and Talent Pattern rows at 0 */},
        LegendPointCase{"SecondEditionBothRules", secondTalent(1, 2, "Second Edition", "Second Edition"), 2600},
        LegendPointCase{"FirstEditionFirstRank", secondTalent(1, 2, "First Edition", "Second Edition"), 700},
        LegendPointCase{"FirstEditionFollowingRanks", secondTalent(1, 2, "Second Edition", "First Edition"), 2300},
        LegendPointCase{"FirstEditionFirstRankTakenAtCircleOne", secondTalent(1, 1, "First Edition", "Second Edition", 1), 1000},
        LegendPointCase{"FirstEditionFirstRankLateStart", secondTalent(1, 1, "First Edition", "Second Edition", 9), 100},
        LegendPointCase{"SecondEditionFirstRankAtCircleNine", secondTalent(1, 1, "Second Edition", "Second Edition", 9), 23300},
        LegendPointCase{"SecondEditionFirstRankAtCircleFifteen", secondTalent(1, 1, "Second Edition", "Second Edition", 15),
             676500},
        LegendPointCase{"StartCircleOutsideTheTableTakesTheNearest", secondTalent(1, 1, "Second Edition", "Second Edition", 40),
             676500},
        LegendPointCase{"AsFirstDiscipline", secondTalent(1, 1, "As First Discipline (100 LP)", "Second Edition"), 100},
        LegendPointCase{"AmountWithThousandsPoint", secondTalent(1, 1, "14.400", "Second Edition"), 14400},
        LegendPointCase{"AmountOfTheOptionsWindow", secondTalent(1, 1, "100", "Second Edition"), 100},
        LegendPointCase{"FirstRankRuleThatIsNoNumberCostsNothing", secondTalent(1, 2, "lots", "Second Edition"), 500},
        LegendPointCase{"NegativeAmountCostsNothing", secondTalent(1, 1, "-500", "Second Edition"), 0},
        LegendPointCase{"SecondDisciplineCircleTwoSecondEdition", secondTalent(2, 1, "Second Edition", "Second Edition"), 300},
        LegendPointCase{"SecondDisciplineCircleTwoFirstEdition", secondTalent(2, 1, "Second Edition", "First Edition"), 100},
        LegendPointCase{"SecondDisciplineCircleFiveSecondEdition", secondTalent(5, 1, "Second Edition", "Second Edition"), 500},
        LegendPointCase{"SecondDisciplineCircleNineFirstEdition", secondTalent(9, 1, "Second Edition", "First Edition"), 300},
        LegendPointCase{"SecondDisciplineCircleThirteen", secondTalent(13, 1, "Second Edition", "Second Edition"), 1300},
        LegendPointCase{"LeadershipAtRankTwo",
             [](Character& c, CharacterTestTables&) {
                 c.FirstDiscipline = disciplineAt("First", 8);
                 // Leadership has a field of its own outside the circles' talents. Its two ranks
                 // cost 200 + 300 = 500, as much as rank 2 of a circle 5 talent.
                 c.LeadershipTalent.Rank = 2;
             },
             500},
        LegendPointCase{"VersatilityAndItsTalents",
             [](Character& c, CharacterTestTables&) {
                 c.HasVersatility = true;
                 c.VersatilityTalent.Rank = 2;                    // 100 + 200
                 c.VersatilityTalents[0] = makeTalent("Climb", 1); // circle 5: 200
                 c.VersatilityTalentCircles[0] = 5;
                 c.VersatilityTalents[1] = makeTalent("Far", 1); // circle 16: nothing
                 c.VersatilityTalentCircles[1] = 16;
                 // Includes the circle 16 talent, so its missing cost comes from its circle and
                 // not from lying past the count: 300 + 200 + 0 = 500.
                 c.VersatilityTalentCount = 2;
             },
             500},
        LegendPointCase{"Knacks",
             [](Character& c, CharacterTestTables&) {
                 c.Knacks[0].edit().LPCost = 300;
                 c.Knacks[1].edit().LPCost = 500;
                 c.KnackCount = 2;
             },
             800},
        LegendPointCase{"SkillWithAFreeRank",
             [](Character& c, CharacterTestTables&) {
                 c.ArtisanSkills[0].Rank = 2;
                 // The free rank takes away the cheaper one: rank 1 would cost 200 and rank 2
                 // costs 300, so 300 remains.
                 c.ArtisanSkills[0].FreeRanks = 1;
                 c.ArtisanSkillCount = 1;
             },
             300},
        LegendPointCase{"SpellsAboveTheFreeCircles", spellsOfCircles(6, 1), 100},
        LegendPointCase{"SpellsWithinTheFreeCircles", spellsOfCircles(6, 2), 0},
        LegendPointCase{"SpellOfAListNoDisciplineUses",
             [](Character& c, CharacterTestTables& t) {
                 // The list is registered, but the character has no Wizard discipline, so no free
                 // circles are deducted and the circle 3 spell costs its full 300.
                 t.addSpellList("Wizard", "Wizardry");
                 c.SpellCounts[0] = 1;
                 c.Spells[0][0].edit().Circle = "3";
             },
             300},
        LegendPointCase{"SpellCircleThatIsNoNumberCountsZero",
             [](Character& c, CharacterTestTables& t) {
                 t.addSpellList("Wizard", "Wizardry");
                 // Both spells are inside the count, so the total of 200 shows that the circle
                 // "three" adds 0 and does not stop the sum before the second spell.
                 c.SpellCounts[0] = 2;
                 c.Spells[0][0].edit().Circle = "three";
                 c.Spells[0][1].edit().Circle = "2";
             },
             200},
        LegendPointCase{"SecondDisciplineSpellCircles",
             [](Character& c, CharacterTestTables& t) {
                 t.addSpellList("Wizard", "Wizardry");
                 c.SecondDiscipline = disciplineAt("Wizard", 1); // 200 free
                 c.SpellCounts[0] = 3;
                 for (int i = 0; i < 3; ++i)
                     c.Spells[0][static_cast<std::size_t>(i)].edit().Circle = "1";
             },
             100},
        LegendPointCase{"ThreadItems",
             [](Character& c, CharacterTestTables&) {
                 c.ThreadItems[0].LPCostBase = 1;
                 c.ThreadItems[0].MaxRank = 3;
                 c.ThreadItems[0].CurrentRank = 3; // 100 + 200 + 300
                 c.ThreadItems[1].LPCostBase = 3;
                 c.ThreadItems[1].MaxRank = 1;
                 c.ThreadItems[1].CurrentRank = 1; // 300
                 c.ThreadItemCount = 2;
             },
             900},
        LegendPointCase{"InactiveFamiliarCostsNothing",
             [](Character& c, CharacterTestTables&) { c.FamiliarData.PlayerDurability = true; }, 0},
        LegendPointCase{"ActiveFamiliar",
             [](Character& c, CharacterTestTables&) {
                 c.FamiliarData.Active = true;
                 c.FamiliarData.PlayerDurability = true; // 100
                 c.FamiliarData.ThoughtLinkRank = 2;     // 300 - 100
             },
             300},
        LegendPointCase{"FamiliarAtRankZeroIsNeverNegative",
             [](Character& c, CharacterTestTables&) {
                 c.FamiliarData.Active = true;
                 // The 100 of rank 1 is deducted from the price of a familiar's rank, as in 300 -
                 // 100 above. At rank 0 that would leave -100, so the result is held at 0.
                 c.FamiliarData.BloodShareRank = 0;
                 c.FamiliarData.ThoughtLinkRank = 0;
             },
             0},
        LegendPointCase{"ActiveBloodSworn",
             [](Character& c, CharacterTestTables&) {
                 c.BloodSwornBond.Active = true;
                 c.BloodSwornBond.BloodShareRank = 3;
             },
             500},
        LegendPointCase{"InactiveBloodSwornCostsNothing",
             [](Character& c, CharacterTestTables&) { c.BloodSwornBond.BloodShareRank = 3; }, 0},
        LegendPointCase{"BloodSwornAtRankZeroIsNeverNegative",
             [](Character& c, CharacterTestTables&) {
                 c.BloodSwornBond.Active = true;
                 c.BloodSwornBond.BloodShareRank = 0;
             },
             0},
        LegendPointCase{"GroupPattern",
             [](Character& c, CharacterTestTables&) {
                 c.GroupPatternBond.Active = true;
                 PatternItem& p = c.GroupPatternBond.Pattern;
                 p.ThreadTalents[0] = "Climb";
                 p.ThreadRanks[0] = 2; // column 3: 800
             },
             800},
        LegendPointCase{"InactiveGroupPatternCostsNothing",
             [](Character& c, CharacterTestTables&) {
                 PatternItem& p = c.GroupPatternBond.Pattern;
                 p.ThreadTalents[0] = "Climb";
                 p.ThreadRanks[0] = 2;
             },
             0},
        LegendPointCase{"PatternItems",
             [](Character& c, CharacterTestTables&) {
                 PatternItem& p = c.PatternItems[0];
                 p.ThreadTalents[0] = "Climb";
                 p.ThreadRanks[0] = 3;          // 600
                 // Defense threads are charged on top of talent threads: 100 + 200 + 300 for the
                 // talent thread, 100 + 200 here and 100 for the second item make 1000.
                 p.DefenseThreadRanks[0] = 2;   // 300
                 c.PatternItems[1].ThreadTalents[0] = "Climb";
                 c.PatternItems[1].ThreadRanks[0] = 1; // 100
                 c.PatternItemCount = 2;
             },
             1000},
        LegendPointCase{"Miscellaneous", [](Character& c, CharacterTestTables&) { c.MiscLegendPoints = 250; }, 250}),
    [](const ::testing::TestParamInfo<LegendPointCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterLegendPoints, TalentGridListsEveryCountedTalentByName) {
    c->FirstDiscipline = disciplineAt("First", 8);
    // The talent at rank 0 is stored in the circle but gets no row in the grid.
    setCircleTalents(c->FirstDiscipline, 1, {makeTalent("Avert Strike", 3, 1), makeTalent("Unused", 0)});
    setCircleTalents(c->FirstDiscipline, 5, {makeTalent("Climbing", 2)});
    c->SecondDiscipline = disciplineAt("Second", 1);
    Talent linked = makeTalent("Avert Strike", 3);
    // The link names circle 1, slot 1 of the first discipline, where Avert Strike already stands.
    // Its ranks are paid for there, so this copy adds neither cost nor a second row.
    linked.LinkCircle = 1;
    linked.LinkSlot = 1;
    setCircleTalents(c->SecondDiscipline, 1, {linked, makeTalent("Karma Vigil", 1)});
    c->HasVersatility = true;

    // 500 + 500 + 2100 (second discipline first rank, start circle 5) + Leadership 0 + Versatility 0
    EXPECT_EQ(c->LegendPointsSpent(), 3100);
    EXPECT_EQ(rows(Grid::TalentsGrid), (Rows{{"Total", "3100"},
                                               {"Avert Strike", "500"},
                                               {"Climbing", "500"},
                                               {"Karma Vigil", "2100"},
                                               {"Leadership", "0"},
                                               {"Versatility", "0"}}));
    EXPECT_EQ(tables.breakdown.rowCount(Grid::TalentsGrid), 6);
}

TEST_F(CharacterLegendPoints, KnackAndSkillGrids) {
    // The names are not in alphabetical order, and the expected rows keep Spring Step before Leap:
    // the grid follows the slots.
    c->Knacks[0].edit().Name = "Spring Step";
    c->Knacks[0].edit().LPCost = 300;
    c->Knacks[1].edit().Name = "Leap";
    c->Knacks[1].edit().LPCost = 500;
    c->KnackCount = 2;
    c->ArtisanSkills[0].Name = "Carving";
    c->ArtisanSkills[0].Rank = 2;
    c->ArtisanSkills[0].FreeRanks = 1;
    c->ArtisanSkillCount = 1;
    c->KnowledgeSkills[0].Name = "Lore";
    c->KnowledgeSkills[0].Rank = 1;
    c->KnowledgeSkillCount = 1;

    EXPECT_EQ(c->LegendPointsSpent(), 800 + 300 + 200);
    EXPECT_EQ(rows(Grid::KnacksGrid), (Rows{{"Total", "800"}, {"Spring Step", "300"}, {"Leap", "500"}}));
    EXPECT_EQ(rows(Grid::SkillsGrid), (Rows{{"Total", "500"},
                                              {"Carving", "300"},
                                              {"Lore", "200"},
                                              {"Read/Write Languages", "0"},
                                              {"Speak Language", "0"}}));
}

TEST_F(CharacterLegendPoints, EditsSubtotalsAndTotals) {
    c->KarmaBought = 5;              // 30
    c->DexterityIncreases = 1;       // 800
    c->MiscLegendPoints = 70;
    c->ThreadItems[0].CurrentRank = 1; // 100
    c->ThreadItems[0].MaxRank = 1;
    c->ThreadItemCount = 1;
    c->BloodSwornBond.Active = true;
    c->BloodSwornBond.BloodShareRank = 2; // 200
    c->FamiliarData.Active = true;
    c->FamiliarData.PlayerDurability = true; // 100
    c->PatternItems[0].DefenseThreadRanks[1] = 1; // 100
    c->PatternItemCount = 1;
    c->LegendPoints = 1000;

    // Adds up to 1400, more than the 1000 awarded, so the unused edit has to show "-400".
    const int total = 30 + 800 + 70 + 100 + 200 + 100 + 100;
    EXPECT_EQ(c->LegendPointsSpent(), total);
    EXPECT_EQ(c->KarmaLPSpent, 30);
    EXPECT_EQ(c->ThreadItemLPSpent, 100);
    EXPECT_EQ(c->RankLPSpent, 800);
    EXPECT_EQ(edit(Edit::KarmaEdit), "30");
    EXPECT_EQ(edit(Edit::AttributesEdit), "800");
    EXPECT_EQ(edit(Edit::ThreadLPEdit), "100");
    EXPECT_EQ(edit(Edit::BloodMagicEdit), "200");
    EXPECT_EQ(edit(Edit::FamiliarEdit), "100");
    EXPECT_EQ(edit(Edit::PatternItemsEdit), "100");
    EXPECT_EQ(edit(Edit::MiscLPEdit), "70");
    EXPECT_EQ(edit(Edit::AwardedEdit), "1000");
    EXPECT_EQ(edit(Edit::UsedEdit), std::to_string(total));
    EXPECT_EQ(edit(Edit::UnusedEdit), std::to_string(1000 - total)); // may be negative
    EXPECT_EQ(edit(Edit::SpellsEdit), "0");
}

// Values only a damaged file could hold: the loops stay within the tables and end at once, and the
// total wraps like any 32-bit sum.
TEST_F(CharacterLegendPoints, AbsurdRanksNeitherHangNorLeaveTheTables) {
    c->DexterityIncreases = 2000000000;
    c->FirstDiscipline = disciplineAt("First", 99);
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied. Taken from the highest int as rank, it gives a difference beyond 32
    // bits.
    setCircleTalents(c->FirstDiscipline, 15, {makeTalent("Huge", 2147483647, -2147483647 - 1)});
    // Like the other oversized counts below, this one has to be cut to the size of its table; used
    // as a loop bound as it stands, it would lead past the end.
    c->FirstDiscipline.Circles.edit()[3].NumberOfTalents = 1000;
    c->SecondDisciplineStartCircle = -7;
    c->VersatilityTalentCount = 99;
    c->KnackCount = 100000;
    c->SpellCounts[0] = 5000;
    tables.addSpellList("First", "First spells");
    // No fixed number is expected. The second call has to return the same total, so the
    // calculation may not carry anything over from the first.
    const int total = c->LegendPointsSpent();
    EXPECT_EQ(c->LegendPointsSpent(), total);
    // The 100000 knacks are cut to KnackCapacity rows, plus one for the total.
    EXPECT_EQ(tables.breakdown.rowCount(Grid::KnacksGrid), Character::KnackCapacity + 1);
}

TEST_F(CharacterLegendPoints, EachCallOverwritesTheGrids) {
    c->KnackCount = 3;
    c->LegendPointsSpent();
    EXPECT_EQ(tables.breakdown.rowCount(Grid::KnacksGrid), 4);
    // The count falls from 3 to 0 on the same window, so the four rows must shrink to the total
    // and one blank row, with nothing left of the earlier call.
    c->KnackCount = 0;
    c->LegendPointsSpent();
    EXPECT_EQ(rows(Grid::KnacksGrid), (Rows{{"Total", "0"}, {"", ""}}));
}

} // namespace
