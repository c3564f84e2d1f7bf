/*
 * Checks the text card that a character's familiar writes about itself, and the short answers it
 * gives instead of a card. The fixture puts a bear and a wolf in the creature table and makes the
 * character's familiar a wolf, storing only its species. When DescriptionText finds the species,
 * it refreshes the familiar from the table's row, works in the familiar's bonuses and leaves out
 * optional lines that have no value. Tests therefore change the familiar or the table row and ask
 * for the text again. The steps of the bonuses come from a character's attributes, so it matters
 * which character is asked.
 */
#include "DerivedFixture.h"

namespace {

class FamiliarTextTest : public DerivedFixture {
  protected:
    FamiliarTextTest() {
        Creature wolf;
        wolf.Species = "Wolf";
        wolf.Size = "Small";
        wolf.Type = "Animal";
        wolf.Reference = "Bestiary";
        wolf.Dexterity = 7;
        wolf.Strength = 4;
        wolf.Toughness = 6;
        wolf.Perception = 8;
        // A negative value means the creature has none: the card shows N/A for this attribute and
        // Immune for the Social Defense below.
        wolf.Willpower = -1;
        wolf.Charisma = 3;
        wolf.Initiative = 9;
        wolf.PhysicalDefense = 10;
        wolf.SpellDefense = 8;
        wolf.SocialDefense = -1;
        wolf.PhysicalArmor = 2;
        wolf.MysticalArmor = 3;
        wolf.CombatMove = 40;
        wolf.FullMove = 80;
        wolf.WoundThreshold = 9;
        wolf.Knockdown = 7;
        wolf.RecoveryTests = 2;
        wolf.RecoveryStep = 5;
        wolf.UnconsciousnessRating = 25;
        wolf.DeathRating = 30;
        // AttackCount is the number of attacks printed, while AttackTypeCount says how many
        // entries of the three lists below are shown; the two need not agree.
        wolf.AttackCount = 1;
        wolf.AttackTypeCount = 2;
        wolf.AttackTypes = {"Bite", "Claw"};
        wolf.AttackSteps = {10, 9};
        wolf.DamageSteps = {8, 6};
        wolf.PowerNames[0] = "Tracking";
        wolf.PowerSteps[0] = 12;
        // Howl gets no step, so the card prints its name alone, after Tracking 12/d12.
        wolf.PowerNames[1] = "Howl";
        wolf.PowerCount = 2;
        wolf.SpecialRules = "Pack tactics";
        wolf.Description = "A grey wolf.";
        Creature bear;
        bear.Species = "Bear";
        // The bear stands first so that the wolf has to be found by its species and not by
        // position 0.
        lookup->Creatures[0] = bear;
        lookup->Creatures[1] = wolf;
        lookup->CreatureCount = 2;

        Character& c = ch();
        // Blood Share adds its rank to the Toughness step, 1 + 5 = 6, Thought Link to the
        // Perception step, 2 + 6 = 8, and Animal Possession to the Willpower step, 1 + 4 = 5.
        c.ToughnessValue = 10;  // step 5
        c.PerceptionValue = 12; // step 6
        c.WillpowerValue = 8;   // step 4

        Familiar& f = familiar();
        f.Active = true;
        f.Name = "Fang";
        f.CreatureData.Species = "Wolf";
        // One bonus point raises the wolf's Dexterity from 7 to 10 on the card; two ranks of
        // Durability raise unconsciousness from 25 to 33 and death from 30 to 40, that is 4 and 5
        // a rank.
        f.DexterityBonus = 1;
        f.Durability = 2;
        f.PhysicalDefenseBonus = 1;
        f.ThoughtLinkRank = 2;
        f.SpellMatrixRank = 3;
        f.Pattern.ThreadTalents[0] = "Tracking";
        f.Pattern.ThreadTalentNames[0] = "Tracking Talent";
        f.Pattern.ThreadRanks[0] = 2;
        // Index 0 is the Physical Defense thread, which the character gains; PhysicalDefenseBonus
        // above raises the familiar's own defense, 10 + 1 = 11.
        f.Pattern.DefenseThreadRanks[0] = 1;
    }

    Familiar& familiar() { return ch().FamiliarData; }

    // Thought Link 300 - 100, Spell Matrix 600, pattern 300 + 100.
    const std::string wolfCard = "Fang (Wolf)\n"
                                 "Character Bonuses:\n"
                                 "Blood Share 1:6/d6\n"
                                 "Thought Link 2:8/d8\n"
                                 "Spell Matrix 3\n"
                                 "Tracking Talent +2\n"
                                 "Physical Defense +1\n"
                                 "\nFamiliar Description:\n"
                                 "Small Animal\n"
                                 "Rule Set:  2ed\n"
                                 "Official:  Yes\n"
                                 "Reference: Bestiary\n"
                                 "\nAttrbutes:\n"
                                 "Dexterity : (10) 4/d4\n"
                                 "Strength  : (4) 2/d2\n"
                                 "Toughness : (6) 3/d3\n"
                                 "Perception: (8) 4/d4\n"
                                 "Willpower : N/A\n"
                                 "Charisma  : (3) 1/d1\n"
                                 "\nOffense:\n"
                                 "Initiative: 9/d9\n"
                                 "Number of attacks: 1\n"
                                 "Bite: Attack Step: 10/d10 Damage Step: 8/d8\n"
                                 "Claw: Attack Step: 9/d9 Damage Step: 6/d6\n"
                                 "\nPowers: Tracking 12/d12, Howl.\n"
                                 "\nDefense:\n"
                                 "Physical Defense : 11\n"
                                 "Spell Defense    : 8\n"
                                 "Social Defense   : Immune\n"
                                 "Physical Armor : 2\n"
                                 "Mystical Armor : 3\n"
                                 "Unconsciousness Rating: 33\n"
                                 "Death Rating          : 40\n"
                                 "Wound Threshold: 9\n"
                                 "Knockdown: 7\n"
                                 "Number of Recovery tests per day: 2\n"
                                 "Recovery Step: 5/d5\n"
                                 "\nCombat Move: 40\n"
                                 "Full Move  : 80\n"
                                 "\nDescription: A grey wolf.\n"
                                 "\nSpecial Rules: Pack tactics\n"
                                 "\nlegend Points cost: 1200\n";
};

TEST_F(FamiliarTextTest, FullCard) {
    EXPECT_EQ(familiar().DescriptionText(), wolfCard);
    // The creature was refreshed from the rule tables.
    EXPECT_EQ(familiar().CreatureData.Description, "A grey wolf.");
    EXPECT_TRUE(dialogs.asked.empty());

    // Break only adds the closing sentence: the rest of the card must stay byte for byte the same.
    familiar().Break();
    EXPECT_EQ(familiar().DescriptionText(),
              wolfCard +
                  "\nThe oath with the familiar has been broken; This inflicts 3 wounds that cannot be "
                  "healed for a year and a day.\n");
}

TEST_F(FamiliarTextTest, InactiveIncompleteAndUnknown) {
    familiar().CreatureData.Species = "Dragon";
    // The unknown species is set first to show that an inactive familiar is answered before the
    // species matters, without a dialog.
    familiar().Active = false;
    EXPECT_EQ(familiar().DescriptionText(), "(None)");
    familiar().Active = true;
    for (const char* species : {"", "(New Creature)", "(None)"}) {
        familiar().CreatureData.Species = species;
        EXPECT_EQ(familiar().DescriptionText(), "(Incomplete)");
    }
    EXPECT_TRUE(dialogs.asked.empty());

    familiar().CreatureData.Species = "Dragon";
    // A marker in the stored creature, to show that a failed search leaves it as it was.
    familiar().CreatureData.Description = "kept";
    EXPECT_EQ(familiar().DescriptionText(), "Error in Familiar: Unknown creature 'Dragon'.");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Error in Familiar: Unknown creature 'Dragon'.");
    EXPECT_EQ(familiar().CreatureData.Description, "kept");
}

TEST_F(FamiliarTextTest, LastCreatureOfTheSpeciesWins) {
    Creature second = lookup->Creatures[1];
    second.Description = "The second wolf.";
    lookup->Creatures[2] = second;
    lookup->CreatureCount = 3;
    familiar().CreatureData.Description = "stored";
    const std::string text = familiar().DescriptionText();
    EXPECT_NE(text.find("\nDescription: The second wolf.\n"), std::string::npos);
    EXPECT_EQ(familiar().CreatureData.Description, "The second wolf.");
}

// The blood-magic summary of a character lends its own attributes, whichever character the main
// window shows; the card on its own follows the current character.
TEST_F(FamiliarTextTest, SummaryStepsTheBonusesFromItsOwnCharacter) {
    const auto shown = std::make_unique<Character>(); // every attribute 5: step 2
    // With every step at 2, the card gives 1 + 2 = 3 and 2 + 2 = 4, while the summary keeps 6 and
    // 8.
    services.currentCharacter = shown.get();
    const std::string summary = ch().BloodMagicText();
    EXPECT_NE(summary.find("Blood Share 1:6/d6\nThought Link 2:8/d8\n"), std::string::npos) << summary;
    EXPECT_NE(familiar().DescriptionText().find("Blood Share 1:3/d3\nThought Link 2:4/d4\n"), std::string::npos);
}

TEST_F(FamiliarTextTest, OptionalLines) {
    Familiar& f = familiar();
    // The placeholder counts as no name, so the card opens with the species alone, without
    // brackets.
    f.Name = "(Unnamed)";
    f.BloodShareRank = 0;
    f.ThoughtLinkRank = 0;
    f.AnimalPossessionRank = 1;
    f.SpellMatrixRank = 0;
    f.Pattern.ThreadTalents[0].clear(); // a rank without a talent is no thread
    f.Pattern.DefenseThreadRanks = {0, 2, 3, 4, 5};
    // Notes take the place of the creature's own description in the tail below.
    f.Notes = "Loyal.";
    // A reference into the table: the card is refreshed from this row, so the changes have to be
    // made here and not in the familiar's CreatureData.
    Creature& wolf = lookup->Creatures[1];
    wolf.Initiative = -2;
    wolf.RecoveryStep = -1;
    wolf.KarmaPoints = 4;
    wolf.KarmaStep = 6;
    wolf.SpellCount = 2;
    wolf.SpellcastingStep = 7;
    wolf.SpellEffectStep = 9;
    wolf.MustGiveUpAttacksForSpells = false;
    wolf.EquipmentNames[0] = "Collar";
    wolf.EquipmentCount = 1;
    wolf.SpecialRules.clear();
    // The names stay in the arrays; the counts decide what is printed, so the powers and the
    // attack lines vanish while the number of attacks, held apart, stays 1.
    wolf.PowerCount = 0;
    wolf.AttackTypeCount = 0;
    const std::string text = f.DescriptionText();
    const std::string head = "Wolf\n"
                             "Character Bonuses:\n"
                             "Animal Possession 1:5/d5\n"
                             "Spell Defense +2\n"
                             "Social Defense +3\n"
                             "Wound Threshold +4\n"
                             "Mystic Armor +5\n"
                             "\nFamiliar Description:\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string offense = "\nOffense:\n"
                                "Initiative: N/A\n"
                                "Number of attacks: 1\n"
                                "Number of Spells: 2\n"
                                "Spell Casting  : 7/d7 Effect: 9/d9\n"
                                "\nKarma Points: 4\n"
                                "Karma Step: 6/d6\n"
                                "\nDefense:\n";
    EXPECT_NE(text.find(offense), std::string::npos) << text;
    const std::string tail = "Recovery Step: Immune\n"
                             "\nCombat Move: 40\n"
                             "Full Move  : 80\n"
                             "Equipment: \nCollar\n\n"
                             "\nDescription: Loyal.\n"
                             "\nlegend Points cost: 4300\n";
    // Without this check a text shorter than the tail would make the unsigned subtraction below
    // wrap round.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;

    // Brackets mark spells that cost attacks, and a variable effect hides the step 9 behind a hint
    // to the reference.
    wolf.MustGiveUpAttacksForSpells = true;
    wolf.VariableEffectStep = true;
    EXPECT_NE(
        f.DescriptionText().find("Number of Spells: (2)\nSpell Casting  : 7/d7 Effect: See reference\n"),
        std::string::npos);
}

} // namespace
