// The talents tab's rows, links between the disciplines, selection and the selected talent.
#include "TalentGrid.h"

#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestTables.h"

namespace {

using TalentGrid::Selection;

// The first discipline holds three talents: Far Sight and Ward in circle 1, Lost Step in circle 2.
// They cover a base talent that is held, a missing attribute and a base talent that is not held.
class TalentGridTest : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();

    TalentGridTest() {
        // Every step up to and including MaxStep gets its own number as dice text, so an expected
        // "10 / d10" shows directly which entry was read.
        for (int step = 0; step <= Lookup::MaxStep; ++step)
            tables.lookup->DiceTexts[static_cast<std::size_t>(step)] = "d" + std::to_string(step);
        // Three different steps, so that a row's base tells which attribute was used.
        c->DexterityStep = 6;
        c->PerceptionStep = 5;
        c->CharismaStep = 4;
        c->FirstDiscipline.Name = "Warden";
        c->FirstDiscipline.CircleReached = 2;
        Talent sight = makeTalent("Far Sight", 3);
        // Key 0 is Dexterity. The base is step 6, plus Ward's rank 2, minus 1; with its own rank 3
        // the talent reaches step 10.
        sight.AttributeKey = 0;
        sight.AttributeModifier = -1;
        sight.BaseTalent = "Ward";
        Talent ward = makeTalent("Ward", 2);
        // Key 9 selects no attribute, so the row has no step whatever the rank.
        ward.AttributeKey = 9;
        setCircleTalents(c->FirstDiscipline, 1, {sight, ward});
        Talent lost = makeTalent("Lost Step", 1);
        // Key 3 is Perception: 5, plus 0 for the base talent not held, plus rank 1 makes step 6.
        lost.AttributeKey = 3;
        lost.BaseTalent = "Nothing";
        setCircleTalents(c->FirstDiscipline, 2, {lost});
    }
    const Lookup& lookup() { return *tables.lookup; }
};

TEST_F(TalentGridTest, RowsOfTheFirstDiscipline) {
    const TalentGrid::Grid grid = TalentGrid::fillTalentGrid(*c, lookup());
    ASSERT_EQ(grid.rows.size(), 3u);
    EXPECT_EQ(grid.rows[0].name, "Far Sight");
    EXPECT_EQ(grid.rows[0].base, "6+2-1");
    EXPECT_EQ(grid.rows[0].step, "10 / d10");
    EXPECT_EQ(grid.rows[0].discipline, "Warden(1)");
    EXPECT_EQ(grid.rows[1].base, "-"); // no attribute, no base talent
    EXPECT_EQ(grid.rows[1].step, "-");
    EXPECT_EQ(grid.rows[2].base, "5+0"); // a base talent not held
    EXPECT_EQ(grid.rows[2].step, "6 / d6");
    EXPECT_EQ(grid.rows[2].discipline, "Warden(2)");
    EXPECT_FALSE(grid.versatilityButtons);

    // 5 + 0 - 10 is -5, which the step column shows as a dash.
    c->FirstDiscipline.ranks(2, 1).Rank = -10; // negative: as step 0
    EXPECT_EQ(TalentGrid::fillTalentGrid(*c, lookup()).rows[2].step, "-");
    c->FirstDiscipline.ranks(2, 1).Rank = 200; // beyond the table: the dice of step 100
    EXPECT_EQ(TalentGrid::fillTalentGrid(*c, lookup()).rows[2].step, "205 / d100");

    auto nonAdept = std::make_unique<Character>();
    // Having Versatility is not enough for the buttons: without a discipline they stay off.
    nonAdept->HasVersatility = true;
    EXPECT_TRUE(TalentGrid::fillTalentGrid(*nonAdept, lookup()).rows.empty());
    EXPECT_FALSE(TalentGrid::fillTalentGrid(*nonAdept, lookup()).versatilityButtons);
}

TEST_F(TalentGridTest, SecondDisciplineSharedTalentsAndDurability) {
    c->SecondDiscipline.Name = "Seer";
    c->SecondDiscipline.CircleReached = 1;
    // Ward and Lost Step are also in the first discipline, so they extend those rows instead of
    // adding new ones. Durability7 gets no row, but DurabilityMount does, which makes four in all.
    setCircleTalents(c->SecondDiscipline, 1,
                     {makeTalent("Ward", 0), makeTalent("Durability7", 1), makeTalent("DurabilityMount", 1),
                      makeTalent("Lost Step", 0)});
    TalentGrid::Grid grid = TalentGrid::fillTalentGrid(*c, lookup());
    ASSERT_EQ(grid.rows.size(), 4u);
    EXPECT_EQ(grid.rows[1].discipline, "Warden(1), Seer(1)");
    EXPECT_EQ(grid.rows[2].discipline, "Warden(2), Seer(1)");
    EXPECT_EQ(grid.rows[3].name, "DurabilityMount");
    // Filling the grid also writes to the character: slot 4 of the second discipline now points to
    // circle 2, slot 1 of the first, where Lost Step is.
    EXPECT_EQ(c->SecondDiscipline.ranks(1, 4).LinkCircle, 2);
    EXPECT_EQ(c->SecondDiscipline.ranks(1, 4).LinkSlot, 1);

    // Circle 2 of the first discipline no longer reached: the link goes, the talent has its row.
    c->FirstDiscipline.CircleReached = 1;
    // Links are worked out again by each fill, so the grid must be refilled after a circle
    // changes. A LinkCircle of 0 means no link.
    grid = TalentGrid::fillTalentGrid(*c, lookup());
    EXPECT_EQ(c->SecondDiscipline.ranks(1, 4).LinkCircle, 0);
    EXPECT_EQ(grid.rows.back().name, "Lost Step");
    EXPECT_EQ(grid.rows.back().discipline, "Seer(1)");
}

TEST_F(TalentGridTest, HighCircleAndVersatilityRows) {
    c->FirstDiscipline.CircleReached = 2;
    c->SecondDiscipline.CircleReached = 13;
    c->LeadershipTalent = makeTalent("Leadership", 2);
    c->TalentPatternTalent = makeTalent("Talent Pattern", 1);
    c->HasVersatility = true;
    c->RaceData.Name = "Mossborn";
    c->VersatilityTalent = makeTalent("Versatility", 2);
    c->VersatilityTalents[0] = makeTalent("Climbing", 1);
    c->VersatilityTalentCount = 1;
    const TalentGrid::Grid grid = TalentGrid::fillTalentGrid(*c, lookup());
    // Three rows of the first discipline, then Leadership, Talent Pattern, Versatility and one
    // versatility talent. The second discipline was given a circle but no talents.
    ASSERT_EQ(grid.rows.size(), 7u);
    EXPECT_EQ(grid.rows[3].name, "Leadership");
    // Charisma step 4 plus rank 2. These rows write the step without spaces around the slash,
    // unlike the discipline rows.
    EXPECT_EQ(grid.rows[3].step, "6/d6");
    EXPECT_EQ(grid.rows[3].discipline, "High Circle Talent.");
    EXPECT_EQ(grid.rows[4].base, "5");
    EXPECT_EQ(grid.rows[5].discipline, "Mossborn Racial Ability.");
    EXPECT_EQ(grid.rows[5].step, "-");
    EXPECT_EQ(grid.rows[6].discipline, "Versatility Talent 1");
    EXPECT_TRUE(grid.versatilityButtons);

    // The first two numbers are circle and slot, with slots counted from 1. Circle -1 stands for
    // talents outside the circles: there -1 is Versatility itself, -2 is Leadership, and 0 upwards
    // is an index into the versatility talents. Spaces around a name are ignored, and an unknown
    // name gives the empty selection.
    const struct {
        const char* name;
        Selection selection;
    } cases[] = {{"Ward", {1, 2, 0, 0}},
                 {"Lost Step", {2, 1, 0, 0}},
                 {"Versatility", {-1, -1, 0, 0}},
                 {" Climbing ", {-1, 0, 0, 0}},
                 {"Leadership", {-1, -2, 0, 0}},
                 {"", {}},
                 {"Nobody", {}}};
    for (const auto& k : cases) {
        const Selection s = TalentGrid::selectTalent(*c, k.name);
        EXPECT_EQ(s, k.selection) << k.name;
    }
    EXPECT_EQ(TalentGrid::selectedTalent(*c, {-1, 0, 0, 0}).talent->Name, "Climbing");
    EXPECT_FALSE(TalentGrid::selectedTalent(*c, {-1, 1, 0, 0})); // beyond the versatility talents
    EXPECT_FALSE(TalentGrid::selectedTalent(*c, {3, 1, 0, 0}));  // circle not reached
    EXPECT_FALSE(TalentGrid::selectedTalent(*c, {}));
    EXPECT_EQ(TalentGrid::selectedTalent(*c, {1, 1, 0, 0}).talent->Name, "Far Sight");
    // The ranks are the character's own, not a copy, so a change made through the selection
    // reaches the character.
    EXPECT_EQ(TalentGrid::selectedTalent(*c, {1, 1, 0, 0}).ranks, &c->FirstDiscipline.ranks(1, 1));
}

TEST_F(TalentGridTest, FreeRankSpinnerMaximum) {
    TalentRanks& sight = c->FirstDiscipline.ranks(1, 1);
    // With no free ranks given out by the test, the limit is 3 and not the whole pool.
    EXPECT_EQ(TalentGrid::freeRankMaximum(*c, sight), 3);
    c->FirstDiscipline.ranks(1, 2).FreeRanks = 6;
    sight.FreeRanks = 1; // 1 left
    // 6 on Ward, 1 here and 1 left make a pool of 8. The maximum is the talent's own 1 plus the 1
    // left, so the spinner can keep what it already has.
    EXPECT_EQ(TalentGrid::freeRankMaximum(*c, sight), 2);
}

} // namespace
