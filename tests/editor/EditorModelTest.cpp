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
