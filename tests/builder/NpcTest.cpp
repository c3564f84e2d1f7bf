// The random-character generator's window state and its first steps: gender, race, profession and
// attributes.
#include "NpcFixture.h"

namespace {

using Items = std::vector<std::string>;

class NpcTest : public NpcFixture {};

// Every selection is first moved off its default, so the checks below can only pass if FormShow()
// resets it.
TEST_F(NpcTest, ShowListsEachRaceAndProfessionOnceAndResetsTheSelections) {
    setProfessions({profession("Ferryman"), profession("Court Mage", "Wizard")});
    gen().RaceText = "Linear";
    gen().GenderIndex = 2;
    gen().ProfessionsText = "* Court Mage";
    gen().AttributeText = "3d6 In order";
    gen().OptimizeText = "Custom";
    gen().LPLimitIndex = NPCGenerator::CircleLimitMode;
    gen().FormShow();
    // The second call would double the lists if they were appended to instead of rebuilt.
    gen().FormShow();
    // The four drawing methods come first, then the races from slot 1 on in table order; the
    // unused slot 0 is not listed.
    EXPECT_EQ(gen().RaceItems, (Items{"Weighted - City", "Weighted - Highlands", "Weighted - Lowlands",
                                      "Linear", "\xB7 Dwarf", "\xB7 Ork", "\xB7 Human", "\xB7 Troll",
                                      "\xB7 Elf", "\xB7 Sa\x92rik", "\xB7 Stoneborn", "\xB7 Sprite"}));
    // The dot marks a non-adept and the star a profession tied to a discipline.
    // ProfessionsBoxChange() later tells the two apart by the text of the box.
    EXPECT_EQ(gen().ProfessionItems,
              (Items{"Random", "Adept", "Non-Adept", "\xB7 Ferryman", "* Court Mage"}));
    EXPECT_EQ(gen().RaceText, "Weighted - City");
    EXPECT_EQ(gen().GenderIndex, 0);
    EXPECT_EQ(gen().ProfessionsText, "Random");
    EXPECT_EQ(gen().AttributeText, "4d6 Optimized");
    EXPECT_EQ(gen().OptimizeText, "By Profession");
    // The enabled states and the limit items follow the reset selections.
    EXPECT_TRUE(gen().ProfessionModeEnabled);
    EXPECT_TRUE(gen().OptimizeEnabled);
    EXPECT_FALSE(gen().StatOrderEnabled);
    // "Random" offers no circle limit, so the circle mode chosen above has to fall back to legend
    // points.
    EXPECT_EQ(gen().LPLimitItems, (Items{"Legend Points", "Random"}));
    EXPECT_EQ(gen().LPLimitIndex, NPCGenerator::LegendPointsLimit);
}

// The mode group matters only where a profession is drawn, so a named one disables it. The third
// limit item, for circles, appears only where an adept is certain: "Random" might draw one but
// still has two items.
TEST_F(NpcTest, ProfessionBoxSetsTheModeGroupAndTheLimitItems) {
    const struct {
        const char* text;
        bool modeEnabled;
        int items;
    } cases[] = {{"Random", true, 2},
                 {"Adept", true, 3},
                 {"Non-Adept", true, 2},
                 {"\xB7 Ferryman", false, 2},
                 {"* Court Mage", false, 3}};
    for (const auto& c : cases) {
        gen().ProfessionsText = c.text;
        gen().ProfessionsBoxChange();
        EXPECT_EQ(gen().ProfessionModeEnabled, c.modeEnabled) << c.text;
        EXPECT_EQ(static_cast<int>(gen().LPLimitItems.size()), c.items) << c.text;
    }
    gen().ProfessionsText = "Adept";
    gen().ProfessionsBoxChange();
    // A circle limit survives a change between two choices that both offer it, and is dropped once
    // the box moves to one that does not.
    gen().LPLimitIndex = NPCGenerator::CircleLimitMode;
    gen().ProfessionsText = "* Court Mage";
    gen().ProfessionsBoxChange();
    EXPECT_EQ(gen().LPLimitIndex, NPCGenerator::CircleLimitMode);
    EXPECT_EQ(gen().Limit.LabelCaption, "Circle Limit");
    gen().ProfessionsText = "Non-Adept";
    gen().ProfessionsBoxChange();
    EXPECT_EQ(gen().LPLimitItems, (Items{"Legend Points", "Random"}));
    EXPECT_EQ(gen().LPLimitIndex, NPCGenerator::LegendPointsLimit);
    EXPECT_EQ(gen().Limit.LabelCaption, "Legend Point Limit");
}

// The control works in hundreds of legend points, so a limit of 1500 is shown as 15.
TEST_F(NpcTest, LimitGroupSetsUpTheLimitControls) {
    gen().LegendPointLimit = 1500;
    gen().LPLimitGroupClick();
    EXPECT_EQ(gen().Limit.Minimum, 0);
    EXPECT_EQ(gen().Limit.Maximum, 32000);
    EXPECT_EQ(gen().Limit.Position, 15);
    EXPECT_EQ(gen().Limit.EditText, "15");
    EXPECT_EQ(gen().Limit.UnitCaption, "x 100 legend Points");
    EXPECT_TRUE(gen().Limit.Enabled);
    // The flag must be down again afterwards, because LimitEditChange() ignores input while it is
    // set.
    EXPECT_FALSE(gen().Updating);

    gen().LPLimitIndex = NPCGenerator::RandomLimit;
    gen().LPLimitGroupClick();
    EXPECT_FALSE(gen().Limit.Enabled);

    // The same control now counts circles directly, from 1 to 15, and its unit carries the ordinal
    // ending for the number shown.
    gen().LPLimitIndex = NPCGenerator::CircleLimitMode;
    gen().CircleLimit = 2;
    gen().LPLimitGroupClick();
    EXPECT_EQ(gen().Limit.Minimum, 1);
    EXPECT_EQ(gen().Limit.Maximum, 15);
    EXPECT_EQ(gen().Limit.Position, 2);
    EXPECT_EQ(gen().Limit.UnitCaption, "nd Circle");
    EXPECT_EQ(gen().Limit.LabelCaption, "Circle Limit");
    EXPECT_TRUE(gen().Limit.Enabled);
}

// Rows build on each other: a rejected entry brings back the limit left by the row before it,
// which is why "-3" shows 40 and not 15.
TEST_F(NpcTest, LeavingTheLimitEditTakesOrRestoresTheLimit) {
    gen().LegendPointLimit = 1500;
    // Typed numbers are multiplied by 100, and the product must fit an int: 21474836 gives
    // 2147483600, just under 2147483647, while 21474837 would overflow and is refused. 40000 is
    // accepted although the control's own maximum is 32000.
    const struct {
        const char* typed;
        int limit;
        const char* shown;
    } legendPoints[] = {{"abc", 1500, "15"},        {"", 1500, "15"},
                        {"40", 4000, "40"},         {"-3", 4000, "40"},
                        {"21474837", 4000, "40"},   {"21474836", 2147483600, "21474836"},
                        {"40000", 4000000, "40000"}};
    for (const auto& c : legendPoints) {
        gen().Limit.EditText = c.typed;
        gen().LimitEditChange();
        EXPECT_EQ(gen().LegendPointLimit, c.limit) << c.typed;
        EXPECT_EQ(gen().Limit.EditText, c.shown) << c.typed;
    }
    gen().LPLimitIndex = NPCGenerator::CircleLimitMode;
    gen().CircleLimit = 5;
    // Circles are taken as typed, within 1 to 15; 16, 0 and text restore the current circle.
    const struct {
        const char* typed;
        int circle;
        const char* shown;
        const char* unit;
    } circles[] = {{"16", 5, "5", "th Circle"}, {"3", 3, "3", "rd Circle"}, {"0", 3, "3", "rd Circle"},
                   {"1", 1, "1", "st Circle"},  {"2", 2, "2", "nd Circle"}, {"15", 15, "15", "th Circle"},
                   {"x", 15, "15", "th Circle"}};
    // The mode was set without LPLimitGroupClick(), so the caption is given by hand for the first
    // row, whose input is refused.
    gen().Limit.UnitCaption = "th Circle";
    for (const auto& c : circles) {
        gen().Limit.EditText = c.typed;
        // A click on the arrows takes the edit text by the same rules as leaving the edit.
        gen().LimitUDClick();
        EXPECT_EQ(gen().CircleLimit, c.circle) << c.typed;
        EXPECT_EQ(gen().Limit.EditText, c.shown) << c.typed;
        EXPECT_EQ(gen().Limit.UnitCaption, c.unit) << c.typed;
    }
    // 7 would be a valid circle, so only the Updating flag can be what keeps the limit at 15.
    gen().Updating = true;
    gen().Limit.EditText = "7";
    gen().LimitEditChange();
    EXPECT_EQ(gen().CircleLimit, 15);
}

// An order of importance is of use only when rolls are pooled and handed out, so the "In order"
// methods and "Don't Generate" switch the choice off.
TEST_F(NpcTest, AttributeAndOptimizeBoxesEnableTheirControls) {
    for (const char* m : {"3d6 Optimized", "4d6 Optimized", "6-5-4-4-3-3 Optimized"}) {
        gen().AttributeText = m;
        gen().AttributeBoxChange();
        EXPECT_TRUE(gen().OptimizeEnabled) << m;
    }
    for (const char* m : {"Don't Generate", "3d6 In order", "4d6 In order"}) {
        gen().AttributeText = m;
        gen().AttributeBoxChange();
        EXPECT_FALSE(gen().OptimizeEnabled) << m;
    }
    // The attribute box still says "4d6 In order" here, so the custom list depends on the optimize
    // box alone.
    gen().OptimizeText = "Custom";
    gen().OptimizeBoxChange();
    EXPECT_TRUE(gen().StatOrderEnabled);
    gen().OptimizeText = "By Profession";
    gen().OptimizeBoxChange();
    EXPECT_FALSE(gen().StatOrderEnabled);
}

TEST_F(NpcTest, StatOrderButtonsMoveTheSelectedEntry) {
    const auto initial = gen().CustomStatOrder;
    // With nothing selected, neither button may touch the list.
    gen().StatOrderIndex = -1;
    gen().StatOrderUpBtnClick();
    gen().StatOrderDownBtnClick();
    // The first entry cannot move up nor the last one down; both moves would reach outside the six
    // entries.
    gen().StatOrderIndex = 0;
    gen().StatOrderUpBtnClick();
    EXPECT_EQ(gen().CustomStatOrder, initial);
    gen().StatOrderIndex = 5;
    gen().StatOrderDownBtnClick();
    EXPECT_EQ(gen().CustomStatOrder, initial);
    EXPECT_EQ(gen().StatOrderIndex, 5);
    // The entry changes places with its neighbour and the selection follows it: Charisma goes from
    // 5 to 4 and Willpower takes its place, so repeated clicks keep moving the same attribute.
    gen().StatOrderUpBtnClick();
    EXPECT_EQ(gen().StatOrderIndex, 4);
    EXPECT_EQ(gen().CustomStatOrder[4], "Charisma");
    EXPECT_EQ(gen().CustomStatOrder[5], "Willpower");
    gen().StatOrderIndex = 0;
    gen().StatOrderDownBtnClick();
    EXPECT_EQ(gen().StatOrderIndex, 1);
    EXPECT_EQ(gen().CustomStatOrder[0], "Strength");
    EXPECT_EQ(gen().CustomStatOrder[1], "Dexterity");
}

// Index 0 draws the sex, with 1 giving Male and 4 giving Female; 1 and 2 fix it without a draw.
TEST_F(NpcTest, Gender) {
    const struct {
        int index;
        std::vector<int> draws;
        const char* sex;
    } cases[] = {{0, {1}, "Male"}, {0, {4}, "Female"}, {1, {}, "Male"}, {2, {}, "Female"}};
    for (const auto& c : cases) {
        random.draws.assign(c.draws.begin(), c.draws.end());
        gen().GenderIndex = c.index;
        gen().AssignGender();
        EXPECT_EQ(ch().Sex, c.sex);
        // The two checks together pin the number of draws: a leftover means too few were taken, an
        // exhausted source too many.
        EXPECT_TRUE(random.draws.empty());
        EXPECT_FALSE(random.exhausted);
    }
}

TEST_F(NpcTest, WeightedRaceTables) {
    // Many rows sit on the edge of a range, so moving a boundary by one shows up: in the city 43
    // is still a Dwarf and 44 already an Ork.
    const struct {
        const char* table;
        int r; // 1..100
        const char* race;
    } cases[] = {{"Weighted - City", 1, "Dwarf"},
                 {"Weighted - City", 43, "Dwarf"},
                 {"Weighted - City", 44, "Ork"},
                 {"Weighted - City", 75, "Human"},
                 {"Weighted - City", 86, "Troll"},
                 {"Weighted - City", 93, "Elf"},
                 {"Weighted - City", 94, "Sa\x92rik"},
                 {"Weighted - City", 99, "Sa\x92rik"},
                 {"Weighted - City", 100, "Sprite"},
                 {"Weighted - Lowlands", 20, "Dwarf"},
                 {"Weighted - Lowlands", 42, "Ork"},
                 {"Weighted - Lowlands", 60, "Human"},
                 {"Weighted - Lowlands", 69, "Troll"},
                 {"Weighted - Lowlands", 85, "Elf"},
                 {"Weighted - Lowlands", 96, "Sa\x92rik"},
                 {"Weighted - Lowlands", 97, "Stoneborn"},
                 {"Weighted - Lowlands", 99, "Sprite"},
                 {"Weighted - Highlands", 26, "Dwarf"},
                 {"Weighted - Highlands", 34, "Ork"},
                 {"Weighted - Highlands", 44, "Human"},
                 {"Weighted - Highlands", 80, "Troll"},
                 {"Weighted - Highlands", 85, "Elf"},
                 {"Weighted - Highlands", 90, "Sa\x92rik"},
                 {"Weighted - Highlands", 91, "Stoneborn"},
                 {"Weighted - Highlands", 96, "Sprite"}};
    for (const auto& c : cases) {
        gen().RaceText = c.table;
        // For r = 44 the draw is 343, and 343 % 100 + 1 gives 44 again.
        random.add({c.r - 1 + 300}); // reduced modulo 100
        gen().AssignRace();
        EXPECT_EQ(ch().RaceData.Name, c.race) << c.table << " " << c.r;
    }
    // No message means that each race these rows drew was found in the rule set by its exact name.
    EXPECT_TRUE(dialogs.messages().empty());
    gen().RaceText = "Weighted - City";
    // Goes through the whole range of the draw, since the city table gives the Stoneborn no share
    // at all.
    for (int r = 0; r < 100; ++r) {
        random.add({r});
        gen().AssignRace();
        EXPECT_NE(ch().RaceData.Name, "Stoneborn");
    }
}

TEST_F(NpcTest, RaceSetsTheRaceAndItsStartingKarma) {
    gen().RaceText = "\xB7 Dwarf";
    gen().AssignRace();
    EXPECT_EQ(ch().RaceData.Name, "Dwarf");
    EXPECT_EQ(ch().CurrentKarma, 7);
    // A race picked by name must not use up a draw, or the steps after it would see shifted
    // numbers.
    EXPECT_EQ(random.used, 0);
}

TEST_F(NpcTest, LinearRaceDrawsOverTheRaceTable) {
    gen().RaceText = "Linear";
    random.add({3}); // 3 % 8 + 1 = race 4
    gen().AssignRace();
    EXPECT_EQ(ch().RaceData.Name, "Troll");

    // One race leaves a modulus of 1, so whatever is drawn ends at slot 1.
    rules->RaceCount = 2; // only the Dwarf
    for (int r : {0, 5, 99}) {
        // Back to the default race, so that the Dwarf of the previous round cannot pass for a new
        // result.
        ch().RaceData = Race();
        random.add({r});
        gen().AssignRace();
        EXPECT_EQ(ch().RaceData.Name, "Dwarf");
    }

    rules->RaceCount = 1; // no race: nothing is drawn
    ch().RaceData = Race();
    gen().AssignRace();
    // One draw for the Troll and three for the Dwarf; with no races the modulus would be 0, so the
    // step must report an error before drawing.
    EXPECT_EQ(random.used, 4);
    EXPECT_EQ(ch().RaceData.Name, "(New Race)");
    EXPECT_EQ(dialogs.messages(), Items{"Error in AssignRace : Unknown cbox choise 'Linear'"});
}

// The item is matched by looking for race names inside its text, and "Wood Elf" holds both "Elf"
// and "Wood Elf". The later table entry wins, so the result depends on the table's order.
TEST_F(NpcTest, RaceItemTakesTheLastRaceWhoseNameItHolds) {
    rules->RaceCount = 1;
    addRace("Elf");
    addRace("Wood Elf");
    addRace("Ork");
    gen().RaceText = "\xB7 Wood Elf";
    gen().AssignRace();
    EXPECT_EQ(ch().RaceData.Name, "Wood Elf");

    // Setting the count back to 1 makes addRace() fill from slot 1 again, now with the two names
    // in reverse order.
    rules->RaceCount = 1;
    addRace("Wood Elf");
    addRace("Elf");
    gen().AssignRace();
    EXPECT_EQ(ch().RaceData.Name, "Elf");
}

// Two separate failures: a box text that fits no choice, and a race that is drawn but missing from
// the rules. Both report and keep the race as it was.
TEST_F(NpcTest, RaceErrorsLeaveTheRace) {
    gen().RaceText = "Martian";
    gen().AssignRace();
    EXPECT_EQ(ch().RaceData.Name, "(New Race)");

    rules->RaceCount = 7; // no Stoneborn, no Sprite
    gen().RaceText = "Weighted - Highlands";
    // 92 stands for 93 in the 1 to 100 table, which falls in the highland range of the Stoneborn.
    random.add({92});
    gen().AssignRace();
    EXPECT_EQ(ch().RaceData.Name, "(New Race)");
    EXPECT_EQ(dialogs.messages(), (Items{"Error in AssignRace : Unknown cbox choise 'Martian'",
                                         "Error in AssignRace : Unknown Race 'Stoneborn'"}));
}

TEST_F(NpcTest, ProfessionsAreDrawnByWeight) {
    // Urban weights are 3, 0 and 2, rural ones 0, 2 and 0 once the negative is cut off. Alpha is
    // the only adept.
    Profession a = profession("Alpha", "Swordmaster");
    a.UrbanWeight = 3;
    a.RuralWeight = 0;
    Profession b = profession("Beta");
    b.UrbanWeight = 0;
    b.RuralWeight = 2;
    Profession c = profession("Gamma");
    c.UrbanWeight = 2;
    c.RuralWeight = -4; // counts as 0
    setProfessions({a, b, c});
    // The draw is reduced modulo the total weight of the professions the box allows. Mode 0 uses
    // the urban weights, so of 5 the draws 0 to 2 are Alpha and 3 and 4 Gamma. Mode 1 uses the
    // rural ones, and mode 2 gives each profession one share whatever its weights. "Adept" with 7
    // leaves 7 % 3 = 1, still Alpha.
    const struct {
        const char* box;
        int mode;
        int r;
        const char* chosen;
    } cases[] = {
        {"Random", 0, 0, "Alpha"},    {"Random", 0, 2, "Alpha"},    {"Random", 0, 3, "Gamma"},
        {"Random", 0, 4, "Gamma"},    {"Random", 0, 5, "Alpha"}, // 5 % 5
        {"Random", 1, 0, "Beta"},     {"Random", 1, 1, "Beta"},     {"Random", 2, 0, "Alpha"},
        {"Random", 2, 1, "Beta"},     {"Random", 2, 2, "Gamma"},    {"Adept", 0, 7, "Alpha"},
        {"Non-Adept", 0, 1, "Gamma"}, {"Non-Adept", 2, 1, "Gamma"}, {"Non-Adept", 2, 0, "Beta"},
    };
    for (const auto& t : cases) {
        gen().ProfessionsText = t.box;
        gen().ProfessionModeIndex = t.mode;
        random.add({t.r});
        gen().AssignProfession();
        EXPECT_EQ(gen().ChosenProfession.Name, t.chosen) << t.box << " " << t.mode << " " << t.r;
        EXPECT_TRUE(random.draws.empty());
    }
    EXPECT_TRUE(dialogs.messages().empty());
    // "Adept" in "Rural" mode: the only adept weighs 0, so nothing is drawn and none is chosen.
    gen().ProfessionsText = "Adept";
    gen().ProfessionModeIndex = 1;
    gen().AssignProfession();
    // The 14 draws are those of the 14 rows above, so the failed call took none; the profession
    // stays Beta from the last row.
    EXPECT_EQ(random.used, 14);
    EXPECT_EQ(dialogs.messages(), Items{"Error in 'AssignProfession()'"});
    EXPECT_EQ(gen().ChosenProfession.Name, "Beta");
}

TEST_F(NpcTest, UrbanModeNeverDrawsAWeightOfZero) {
    Profession a = profession("Alpha");
    a.UrbanWeight = 0;
    Profession b = profession("Beta");
    // Beta stands between two entries of weight 0, so a comparison that is off by one on either
    // side would choose Alpha.
    setProfessions({a, b, a});
    for (int r = 0; r < 20; ++r) {
        random.add({r});
        gen().AssignProfession();
        EXPECT_EQ(gen().ChosenProfession.Name, "Beta");
    }
}

// Names are again searched for inside the item's text, but here the first match wins, the reverse
// of the races: "Guard" is found in "Caravan Guard" before the longer name is reached.
TEST_F(NpcTest, ProfessionItemTakesTheFirstProfessionItHolds) {
    setProfessions({profession("Guard"), profession("Caravan Guard"), profession("Smith")});
    gen().ProfessionsText = "\xB7 Caravan Guard";
    gen().AssignProfession();
    EXPECT_EQ(gen().ChosenProfession.Name, "Guard");
    EXPECT_EQ(random.used, 0);
    // An item that matches nothing reports an error and keeps the earlier choice.
    gen().ProfessionsText = "\xB7 Tinker";
    gen().AssignProfession();
    EXPECT_EQ(gen().ChosenProfession.Name, "Guard");
    EXPECT_EQ(dialogs.messages(), Items{"Error in 'AssignProfession()'"});
}

// The fixture's data file lists no professions, so later steps must be able to work with the
// default one, which counts as a non-adept.
TEST_F(NpcTest, AnEmptyTableKeepsTheDefaultProfession) {
    gen().AssignProfession();
    EXPECT_EQ(gen().ChosenProfession.Name, "New Profession");
    EXPECT_TRUE(gen().ChosenProfession.isNonAdept());
    EXPECT_EQ(dialogs.messages(), Items{"Error in 'AssignProfession()'"});
}

// ---- Attributes ----

class NpcAttributesTest : public NpcFixture {
  protected:
    // This order, Dexterity to Charisma, is also the order in which the "In order" methods roll.
    std::array<int, 6> values() const {
        const Character& c = *character;
        return {c.DexterityValue,  c.StrengthValue,  c.ToughnessValue,
                c.PerceptionValue, c.WillpowerValue, c.CharismaValue};
    }
    void setRace(int index) { ch().SetRace(rules->Races[static_cast<std::size_t>(index)]); }
};

TEST_F(NpcAttributesTest, DontGenerateGivesFivesAndTheDefaultPoints) {
    ch().DexterityIncreases = 2;
    gen().AttributeText = "Don't Generate";
    gen().AssignAttributes();
    EXPECT_EQ(values(), (std::array<int, 6>{5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(ch().AttributePoints, 66);
    // A value of 5 costs 10 in the fixture's table. The points total stays at its default of 66,
    // so 6 are left over, unlike after rolling.
    EXPECT_EQ(ch().AttributePointsSpent, 6 * 10);
    EXPECT_EQ(ch().DexterityIncreases, 0);
    EXPECT_EQ(random.used, 0);
}

TEST_F(NpcAttributesTest, InOrderRollsEachAttributeAndLeavesNoPointsOver) {
    setRace(1); // Dwarf: 0 +2 +3 0 +1 -1
    gen().AttributeText = "3d6 In order";
    // The sums are 6, 18, 12, 3, 9 and 11; the race is added afterwards, so Strength becomes 18 +
    // 2 = 20 and Charisma 11 - 1 = 10.
    random.dice({1, 2, 3, /**/ 6, 6, 6, /**/ 4, 4, 4, /**/ 1, 1, 1, /**/ 2, 3, 4, /**/ 5, 5, 1});
    gen().AssignAttributes();
    EXPECT_EQ(values(), (std::array<int, 6>{6, 20, 15, 3, 10, 10}));
    // Costs come from the rolls before the race modifiers, so a race neither costs nor refunds
    // points. The total is then set to the amount spent.
    EXPECT_EQ(ch().AttributePointsSpent, 2 * (6 + 18 + 12 + 3 + 9 + 11));
    EXPECT_EQ(ch().AttributePoints, ch().AttributePointsSpent);

    setRace(3); // Human: no modifiers
    gen().AttributeText = "4d6 In order";
    // The lowest of four dice is dropped: 1, 6, 6, 6 gives 18 and 3, 1, 1, 1 gives 5. The dropped
    // die still uses a draw.
    random.dice(
        {1, 6, 6, 6, /**/ 2, 2, 2, 2, /**/ 3, 1, 1, 1, /**/ 6, 5, 4, 3, /**/ 1, 1, 1, 1, /**/ 2, 3, 4, 5});
    gen().AssignAttributes();
    EXPECT_EQ(values(), (std::array<int, 6>{18, 6, 5, 15, 3, 12}));
    EXPECT_TRUE(random.draws.empty());
}

TEST_F(NpcAttributesTest, OptimizedPoolsFollowTheOrderOfImportance) {
    setRace(3);
    // Six 3d6 rolls: 9, 18, 3, 12, 15, 6.
    auto script = [&] { random.dice({3, 3, 3, 6, 6, 6, 1, 1, 1, 4, 4, 4, 5, 5, 5, 2, 2, 2}); };
    // The rolls are sorted from high to low and handed out along the order of importance, so the
    // order in which they fell does not matter.
    gen().AttributeText = "3d6 Optimized";
    gen().OptimizeText = "By Profession";
    script();
    gen().AssignAttributes(); // Dexterity first, Charisma last
    EXPECT_EQ(values(), (std::array<int, 6>{18, 15, 12, 9, 6, 3}));
    EXPECT_EQ(ch().AttributePoints, ch().AttributePointsSpent);

    gen().ChosenProfession.StatOrder = {"Charisma",  "Willpower", "Perception",
                                        "Toughness", "Strength",  "Dexterity"};
    script();
    gen().AssignAttributes();
    EXPECT_EQ(values(), (std::array<int, 6>{3, 6, 9, 12, 15, 18}));

    gen().OptimizeText = "Custom";
    // Toughness is named first and takes the 18, Dexterity the 15 and Strength the 12.
    gen().CustomStatOrder = {"Toughness", "Dexterity", "Strength", "Perception", "Willpower", "Charisma"};
    script();
    gen().AssignAttributes();
    EXPECT_EQ(values(), (std::array<int, 6>{15, 12, 18, 9, 6, 3}));

    // A misspelt name gives its roll to nothing: Dexterity keeps 5, the highest roll is lost.
    gen().OptimizeText = "By Profession";
    // The previous round left 15 here. An attribute that no name matches is not written, so its
    // old value would otherwise show through.
    ch().DexterityValue = 5; // as in a fresh character
    gen().ChosenProfession.StatOrder = {"Dextrity",   "Strength",  "Toughness",
                                        "Perception", "Willpower", "Charisma"};
    script();
    gen().AssignAttributes();
    EXPECT_EQ(values(), (std::array<int, 6>{5, 15, 12, 9, 6, 3}));
    // The cost is worked out from the value Dexterity kept, 5, and not from the lost 18.
    EXPECT_EQ(ch().AttributePointsSpent, 2 * (5 + 15 + 12 + 9 + 6 + 3));
}

TEST_F(NpcAttributesTest, FourDiceAndTheFixedPoolAddTheRace) {
    setRace(1); // Dwarf
    gen().AttributeText = "4d6 Optimized";
    // Keeping the best three dice gives 18, 3, 6, 9, 12 and 15, which are sorted before the
    // Dwarf's modifiers are added.
    random.dice(
        {6, 6, 6, 1, /**/ 1, 1, 1, 1, /**/ 2, 2, 2, 2, /**/ 3, 3, 3, 3, /**/ 4, 4, 4, 4, /**/ 5, 5, 5, 5});
    gen().AssignAttributes();
    EXPECT_EQ(values(), (std::array<int, 6>{18, 15 + 2, 12 + 3, 9, 6 + 1, 3 - 1}));
    EXPECT_EQ(ch().AttributePointsSpent, 2 * (18 + 15 + 12 + 9 + 6 + 3));

    setRace(3);
    gen().AttributeText = "6-5-4-4-3-3 Optimized";
    // The name gives the dice per roll, 25 in all, and the best three of each count: six dice with
    // one 2 among 1s make 4, five 6s make 18. Sorted, the pool is 18, 15, 12, 9, 6, 4.
    random.dice(
        {1, 1, 1, 1, 1, 2, /**/ 6, 6, 6, 6, 6, /**/ 2, 2, 2, 1, /**/ 3, 3, 3, 3, /**/ 5, 5, 5, /**/ 4, 4, 4});
    gen().AssignAttributes();
    EXPECT_TRUE(random.draws.empty());
    EXPECT_EQ(values(), (std::array<int, 6>{18, 15, 12, 9, 6, 4}));

    // A method name that is not known changes no value and draws nothing: the total stays at 24
    // dice for the 4d6 rolls and 25 for the fixed pool.
    gen().AttributeText = "Point Buy";
    ch().DexterityValue = 11;
    gen().AssignAttributes();
    EXPECT_EQ(ch().DexterityValue, 11);
    EXPECT_EQ(random.used, 24 + 25);
}

} // namespace
