// The editor rules that need no window.
#include <gtest/gtest.h>

#include <memory>

#include "EditorModel.h"

TEST(RemoveSpaces, DropsBlanksOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"New Artisan Skill", "NewArtisanSkill"}, {"", ""}, {"   ", ""}, {"a\tb\nc d", "a\tb\ncd"}};
    for (const Case& c : cases) {
        std::string out = "stale";
        RemoveSpaces(out, c.in);
        EXPECT_EQ(out, c.out) << c.in;
    }
    std::string same = "x y";
    RemoveSpaces(same, same);
    EXPECT_EQ(same, "xy");
}

TEST(EditorDefaults, NewRecordsOfTheEditor) {
    EXPECT_EQ(newEditorRace().Identifier, "New");
    EXPECT_EQ(newEditorRace().Name, "(New Race)");
    EXPECT_EQ(newEditorRace().RuleSet, "");
    EXPECT_EQ(newEditorSkill(1).TypeKey, 1);
    EXPECT_EQ(newEditorSkill(1).Page, "");
    EXPECT_EQ(newEditorGeneralSkill().TypeKey, 2);
    EXPECT_EQ(tableFullMessage("race", 39, "races"), "The race table is full (39 races); nothing was added.");
}

namespace {

class CircleAbilities : public ::testing::Test {
  protected:
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);

    CircleAbility ability(int pdef, int sodef = 0, int ini = 0, int maxk = 0) {
        CircleAbility a;
        a.Description = "Two words";
        a.PhysicalDefenseModifier = pdef;
        a.SocialDefenseModifier = sodef;
        a.InitiativeModifier = ini;
        a.MaximumKarmaModifier = maxk;
        return a;
    }
};

} // namespace

TEST_F(CircleAbilities, IdentifierFromTheModifiersMadeUnique) {
    lookup->CircleAbilityCount = 3;
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2), 0), "PDef2");
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2, 1), 0), "PDef2SoDef1");
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(0, 0, 1, 2), 0), "Ini1MaxK2");
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(-1), 0), "PDef-1");
    lookup->CircleAbilities[1].Identifier = "PDef2";
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2), 0), "PDef2_1");
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2), 1), "PDef2"); // its own slot does not count
    lookup->CircleAbilities[2].Identifier = "PDef2_1";
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2), 0), "PDef2_2");
    // No modifiers: the description, made unique as well.
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(0), 0), "Two words");
    lookup->CircleAbilities[2].Identifier = "Two words";
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(0), 0), "Two words_1");
}

TEST_F(CircleAbilities, CarryingReachesEveryCircleAndADiscardPutsItBack) {
    lookup->DisciplineCount = 2;
    for (int d = 1; d <= 2; ++d) {
        Discipline& discipline = lookup->Disciplines[static_cast<std::size_t>(d)];
        discipline.Identifier = "D" + std::to_string(d);
        discipline.NumberOfCircles = 3;
        discipline.Circles[1].Ability.Identifier = "PDef2";
        discipline.Circles[2].Ability.Identifier = "(Not Defined)";
        discipline.Circles[3].Ability.Identifier = "(New Circle Ability)";
    }
    lookup->Disciplines[1].Circles[4].Ability.Identifier = "PDef2"; // beyond its circles
    CircleCarryJournal journal;
    CircleAbility changed = ability(2, 1);
    changed.Identifier = "PDef2SoDef1";
    journal.carry(*lookup, "PDef2", changed);
    EXPECT_EQ(lookup->Disciplines[1].Circles[1].Ability.Identifier, "PDef2SoDef1");
    EXPECT_EQ(lookup->Disciplines[2].Circles[1].Ability.SocialDefenseModifier, 1);
    EXPECT_EQ(lookup->Disciplines[1].Circles[4].Ability.Identifier, "PDef2");
    changed.SocialDefenseModifier = 3;
    changed.Identifier = "PDef2SoDef3";
    journal.carry(*lookup, "PDef2SoDef1", changed);
    EXPECT_EQ(lookup->Disciplines[2].Circles[1].Ability.Identifier, "PDef2SoDef3");
    // Placeholders are never carried, in either direction.
    CircleAbility fresh;
    fresh.Identifier = "PDef5";
    journal.carry(*lookup, "(New Circle Ability)", fresh);
    journal.carry(*lookup, "(Not Defined)", fresh);
    EXPECT_EQ(lookup->Disciplines[1].Circles[3].Ability.Identifier, "(New Circle Ability)");
    EXPECT_EQ(lookup->Disciplines[1].Circles[2].Ability.Identifier, "(Not Defined)");
    fresh.Identifier = "";
    journal.carry(*lookup, "PDef2SoDef3", fresh);
    EXPECT_EQ(lookup->Disciplines[1].Circles[1].Ability.Identifier, "PDef2SoDef3");

    journal.restore(*lookup);
    EXPECT_EQ(lookup->Disciplines[1].Circles[1].Ability.Identifier, "PDef2");
    EXPECT_EQ(lookup->Disciplines[2].Circles[1].Ability.Identifier, "PDef2");
}

TEST(RaceLimits, TheFourCouplingCases) {
    struct Case {
        const char* what;
        AttributeLimits start;
        char changed; // 'm' modifier, 'n' minimum, 'x' maximum
        int value;
        AttributeLimits result;
    } cases[] = {
        {"modifier +10 with maximum 18", {0, 3, 18}, 'm', 10, {10, 3, 15}},
        {"modifier -5 with minimum 3", {0, 3, 18}, 'm', -5, {-5, 6, 18}},
        {"minimum 3 while the modifier is -3", {-3, 4, 18}, 'n', 3, {-2, 3, 18}},
        {"maximum 17 to 18 while the modifier is 8", {8, 3, 17}, 'x', 18, {7, 3, 18}},
        {"no coupling needed", {1, 5, 12}, 'm', 2, {2, 5, 12}},
        {"requests beyond a spinner are clamped", {0, 3, 18}, 'm', 40, {10, 3, 15}},
    };
    for (const Case& c : cases) {
        const AttributeLimits r = c.changed == 'm'   ? afterModifierChange(c.start, c.value)
                                  : c.changed == 'n' ? afterMinimumChange(c.start, c.value)
                                                     : afterMaximumChange(c.start, c.value);
        EXPECT_EQ(r.modifier, c.result.modifier) << c.what;
        EXPECT_EQ(r.minimum, c.result.minimum) << c.what;
        EXPECT_EQ(r.maximum, c.result.maximum) << c.what;
    }
}

TEST(RaceLimits, KarmaDiceOfAStepOutsideTheTableAtTheNearestStep) {
    auto lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
    lookup->DiceTexts[1] = "D4-2";
    lookup->DiceTexts[12] = "2D6";
    lookup->DiceTexts[100] = "many";
    EXPECT_EQ(karmaDiceText(*lookup, 12), "2D6");
    EXPECT_EQ(karmaDiceText(*lookup, 0), "D4-2");
    EXPECT_EQ(karmaDiceText(*lookup, -7), "D4-2");
    EXPECT_EQ(karmaDiceText(*lookup, 255), "many");
}
