/*
 * Checks the text card that a creature writes about itself, and the small stat type whose negative
 * values stand for words. The card tests build a lookup with made-up, predictable tables, set
 * fields on a fresh Creature and call DescriptionText, which joins the creature's own numbers with
 * the dice and attribute steps of the lookup. Two tests compare the whole card, spaces and blank
 * lines included; the others pick out single lines, or look for text that must be absent. Nothing
 * is shared between tests, so they can run in any order.
 */
#include "Creature.h"

#include <memory>

#include <gtest/gtest.h>

#include "Lookup.h"

namespace {

// Dice texts "D<step>" and attribute steps value / 3 + 2, so that every step on the card shows
// where it came from.
std::unique_ptr<Lookup> makeLookup() {
    // LoadAll is not called here: the two tables filled below by hand supply the steps and dice
    // the cards are compared with.
    auto lookup = std::make_unique<Lookup>(std::filesystem::path("."));
    // Starts at step 1, so entry 0 keeps whatever the Lookup constructor gave it.
    for (int s = 1; s <= Lookup::MaxStep; ++s)
        lookup->DiceTexts[s] = "D" + std::to_string(s);
    // Runs from row 0 up to and including the highest attribute value. The division is
    // whole-number: value 1 gives 0 + 2 = 2, value 4 gives 1 + 2 = 3, value 15 gives 5 + 2 = 7.
    for (int v = 0; v <= Lookup::MaxAttributeValue; ++v)
        lookup->Attributes[v].Step = v / 3 + 2;
    return lookup;
}

// The lines of the card after the attributes and before the defense block are checked apart.
std::string line(const std::string& card, const std::string& start) {
    // The newline put before the wanted start ties the match to the beginning of a line, so
    // "Durability" does not match inside "Horror Durability" on the powers line. The card's very
    // first line has no newline before it and cannot be found this way.
    const std::size_t at = card.find("\n" + start);
    // A missing line comes back as a text no card line equals, so the comparison fails with a
    // readable message instead of substr throwing.
    if (at == std::string::npos) return "(missing)";
    // The length is counted from the newline before the line, which makes it one longer than the
    // line's text: the result keeps its closing newline, and expected texts must end in one.
    return card.substr(at + 1, card.find('\n', at + 1) - at);
}

} // namespace

// Only -1 and -2 have words of their own; -3 already prints as a plain number, and so does 0.
TEST(CreatureStat, TextsAndSignedComparisons) {
    EXPECT_EQ(CreatureStat(-1).ToText(), "Immune");
    EXPECT_EQ(CreatureStat(-2).ToText(), "N/A");
    EXPECT_EQ(CreatureStat(-3).ToText(), "-3");
    EXPECT_EQ(CreatureStat(0).ToText(), "0");
    EXPECT_EQ(CreatureStat(42).ToText(), "42");

    CreatureStat stat;
    // The assignment is used as a value here, so it must yield something that compares equal to
    // the number just stored.
    EXPECT_EQ(stat = -1, -1);
    EXPECT_TRUE(stat == -1);
    // With -1 stored, the comparisons must treat it as below zero; an unsigned reading would make
    // it a huge number and turn both this check and the next one round.
    EXPECT_FALSE(stat > 0);
    EXPECT_TRUE(stat < 0);
    stat = 7;
    EXPECT_TRUE(stat > 6);
    EXPECT_FALSE(stat < 7);
    EXPECT_EQ(static_cast<int32_t>(stat), 7);
}

TEST(Creature, Defaults) {
    const Creature c;
    EXPECT_EQ(c.Identifier, "(Unnamed) the (New Creature)");
    EXPECT_EQ(c.Species, "(New Creature)");
    EXPECT_EQ(c.Name, "(Unnamed)");
    EXPECT_EQ(c.Size, "Medium");
    EXPECT_EQ(c.Type, "Humanoid");
    EXPECT_EQ(c.Reference, "(new creature)");
    EXPECT_EQ(c.Page, "");
    EXPECT_EQ(c.RuleSet, "2ed");
    EXPECT_EQ(c.Official, "Yes");
    // Value 1 for the attributes is what gives "(1) 2/D2" on the default card: 1 / 3 + 2 = 2.
    for (int value : {c.Dexterity, c.Strength, c.Toughness, c.Perception, c.Willpower, c.Charisma})
        EXPECT_EQ(value, 1);
    // Pointers and expected texts are matched by position, so a stat added here needs its text at
    // the same place in the list below and a higher bound in the loop.
    const CreatureStat* stats[] = {&c.Initiative,
                                   &c.PhysicalDefense,
                                   &c.SpellDefense,
                                   &c.SocialDefense,
                                   &c.PhysicalArmor,
                                   &c.MysticalArmor,
                                   &c.CombatMove,
                                   &c.FullMove,
                                   &c.WoundThreshold,
                                   &c.Knockdown,
                                   &c.RecoveryTests,
                                   &c.RecoveryStep,
                                   &c.UnconsciousnessRating,
                                   &c.DeathRating,
                                   &c.KarmaPoints,
                                   &c.KarmaStep,
                                   &c.MinimumDurability,
                                   &c.MaximumDurability};
    const char* texts[] = {"6", "8", "8", "8",  "0",  "2", "35", "70", "10",
                           "6", "3", "6", "29", "38", "0", "0",  "0",  "0"};
    // The index is printed on failure, since the texts alone repeat ("8", "6", "0") and would not
    // tell which stat is wrong.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(stats[i]->ToText(), texts[i]) << i;
    EXPECT_TRUE(c.MustGiveUpAttacksForSpells);
    EXPECT_FALSE(c.VariableEffectStep);
    EXPECT_EQ(c.AttackTypeCount + c.PowerCount + c.EquipmentCount + c.SpellCount + c.LegendPoints + c.Cost,
              0);
}

// A new creature shows which lines appear without any data: the sections for cost, spells, powers,
// karma, durability and equipment are left out, while Loot and Description stay with nothing after
// them. The space after "(new creature)" is there because the page that follows it is empty.
TEST(Creature, DefaultCard) {
    const auto lookup = makeLookup();
    EXPECT_EQ(Creature().DescriptionText(*lookup), "(New Creature)\n"
                                                   "Medium Humanoid\n"
                                                   "Rule Set:  2ed\n"
                                                   "Official:  Yes\n"
                                                   "Reference: (new creature) \n"
                                                   "\nAttributes:\n"
                                                   "Dexterity : (1) 2/D2\n"
                                                   "Strength  : (1) 2/D2\n"
                                                   "Toughness : (1) 2/D2\n"
                                                   "Perception: (1) 2/D2\n"
                                                   "Willpower : (1) 2/D2\n"
                                                   "Charisma  : (1) 2/D2\n"
                                                   "\nOffense:\n"
                                                   "Initiative: 6/D6\n"
                                                   "Number of attacks: 0\n"
                                                   "\nDefense:\n"
                                                   "Physical Defense : 8\n"
                                                   "Spell Defense    : 8\n"
                                                   "Social Defense   : 8\n"
                                                   "Physical Armor : 0\n"
                                                   "Mystical Armor : 2\n"
                                                   "Unconsciousness Rating: 29\n"
                                                   "Death Rating          : 38\n"
                                                   "Wound Threshold: 10\n"
                                                   "Knockdown: 6\n"
                                                   "Number of Recovery tests per day: 3\n"
                                                   "Recovery Step: 6/D6\n"
                                                   "\nCombat Move: 35\n"
                                                   "Full Move  : 70\n"
                                                   "\nLegend Points: 0\n"
                                                   "Loot: \n"
                                                   "\nDescription: \n");
}

TEST(Creature, FullCard) {
    const auto lookup = makeLookup();
    Creature c;
    c.Name = "Fang";
    c.Species = "Wolf";
    c.Size = "Small";
    c.Type = "Animal";
    c.Reference = "Bestiary";
    c.Page = "12";
    c.Official = "No";
    c.Cost = 250;
    c.Dexterity = 15;
    c.Strength = 12;
    c.Toughness = 9;
    // A negative attribute prints "N/A" for -1 as well as for -2, unlike SpellDefense below, where
    // -1 prints "Immune". Its line also has a single space before the colon instead of the padding
    // used for the other attributes.
    c.Perception = -1;
    c.Willpower = 4;
    c.Charisma = -2;
    c.Initiative = 7;
    c.AttackCount = 2;
    c.AttackTypeCount = 2;
    c.AttackTypes[0] = "Bite";
    c.AttackSteps[0] = 9;
    c.DamageSteps[0] = 10;
    c.AttackTypes[1] = "Claws";
    c.AttackSteps[1] = 8;
    c.DamageSteps[1] = 7;
    // With MustGiveUpAttacksForSpells left at its default of true, the count is printed in
    // brackets, "(1)".
    c.SpellCount = 1;
    c.SpellcastingStep = 11;
    c.SpellEffectStep = 12;
    c.PowerCount = 3;
    // A power called plainly "Durability" leaves the usual rates in force: 4 per level for
    // unconsciousness, 5 for death.
    c.PowerNames[0] = "Durability";
    c.PowerSteps[0] = 4;
    // No step is set for this power, so the card shows the bare name, between two powers that
    // carry step and dice.
    c.PowerNames[1] = "Howl";
    c.PowerNames[2] = "Track";
    c.PowerSteps[2] = 13;
    c.KarmaPoints = 5;
    c.KarmaStep = 6;
    c.SpellDefense = -1;
    c.SocialDefense = -2;
    // The two levels widen both ratings into a range. Unconsciousness runs from 20 + 2 * 4 = 28 to
    // 20 + 4 * 4 = 36, death from 25 + 2 * 5 = 35 to 25 + 4 * 5 = 45.
    c.MinimumDurability = 2;
    c.MaximumDurability = 4;
    c.UnconsciousnessRating = 20;
    c.DeathRating = 25;
    c.RecoveryStep = -2;
    c.EquipmentCount = 2;
    c.EquipmentNames[0] = "Collar";
    // The type is set but does not show: the equipment list prints names only.
    c.EquipmentTypes[0] = "Clothing";
    c.EquipmentNames[1] = "Bell";
    c.LegendPoints = 300;
    c.Loot = "Pelt";
    c.Description = "Grey.";
    c.Habitat = "Forest";
    c.SpecialRules = "Pack";
    c.AdventureHook = "Lost cub";
    EXPECT_EQ(c.DescriptionText(*lookup), "Fang\nSpecies: Wolf\n"
                                          "Small Animal\n"
                                          "Rule Set:  2ed\n"
                                          "Official:  No\n"
                                          "Reference: Bestiary 12\n"
                                          "Cost: 250 silver\n"
                                          "\nAttributes:\n"
                                          "Dexterity : (15) 7/D7\n"
                                          "Strength  : (12) 6/D6\n"
                                          "Toughness : (9) 5/D5\n"
                                          "Perception : N/A\n"
                                          "Willpower : (4) 3/D3\n"
                                          "Charisma : N/A\n"
                                          "\nOffense:\n"
                                          "Initiative: 7/D7\n"
                                          "Number of attacks: 2\n"
                                          "Bite: Attack Step: 9/D9 Damage Step: 10/D10\n"
                                          "Claws: Attack Step: 8/D8 Damage Step: 7/D7\n"
                                          "Number of Spells: (1)\n"
                                          "Spell Casting  : 11/D11 Effect: 12/D12\n"
                                          "\nPowers: Durability 4/D4, Howl, Track 13/D13.\n"
                                          "\nKarma Points: 5\n"
                                          "Karma Step: 6/D6\n"
                                          "\nDefense:\n"
                                          "Physical Defense : 8\n"
                                          "Spell Defense    : Immune\n"
                                          "Social Defense   : N/A\n"
                                          "Physical Armor : 0\n"
                                          "Mystical Armor : 2\n"
                                          "Unconsciousness Rating: 20 (28 - 36)\n"
                                          "Death Rating          : 25 (35 - 45)\n"
                                          "Wound Threshold: 10\n"
                                          "Knockdown: 6\n"
                                          "Durability: 2-4\n"
                                          "Number of Recovery tests per day: 3\n"
                                          "Recovery Step: N/A\n"
                                          "\nCombat Move: 35\n"
                                          "Full Move  : 70\n"
                                          "\nLegend Points: 300\n"
                                          "Equipment: \n"
                                          "Collar\n"
                                          "Bell\n"
                                          "\n"
                                          "Loot: Pelt\n"
                                          "\nDescription: Grey.\n"
                                          "\nHabitat: Forest\n"
                                          "\nSpecial Rules: Pack\n"
                                          "\nAdventure Hook: Lost cub\n");
}

// An empty name and the placeholder name count alike as no name, and the species then becomes the
// title. The start of the card is cut out with substr because line() cannot reach the first line.
TEST(Creature, TitleUsesNameOnlyWhenGiven) {
    const auto lookup = makeLookup();
    Creature c;
    c.Species = "Wolf";
    c.Name = "";
    EXPECT_EQ(c.DescriptionText(*lookup).substr(0, 5), "Wolf\n");
    c.Name = "(Unnamed)";
    EXPECT_EQ(c.DescriptionText(*lookup).substr(0, 5), "Wolf\n");
    c.Name = "Rex";
    EXPECT_EQ(c.DescriptionText(*lookup).substr(0, 18), "Rex\nSpecies: Wolf\n");
}

TEST(Creature, DurabilityRatings) {
    const auto lookup = makeLookup();
    Creature c;
    c.MinimumDurability = 2;
    c.MaximumDurability = 4;
    c.UnconsciousnessRating = 20;
    c.DeathRating = 25;
    c.PowerCount = 2;
    // In the brackets the death rate comes first and the unconsciousness rate second. With (6/5),
    // unconsciousness is 20 + 2 * 5 = 30 to 20 + 4 * 5 = 40, and death is 25 + 2 * 6 = 37 to 25 +
    // 4 * 6 = 49.
    c.PowerNames[0] = "Horror Durability (6/5)";
    c.PowerNames[1] = "Dragon Durability (7/6)";
    // The first of the two names decides.
    std::string card = c.DescriptionText(*lookup);
    EXPECT_EQ(line(card, "Unconsciousness"), "Unconsciousness Rating: 20 (30 - 40)\n");
    EXPECT_EQ(line(card, "Death"), "Death Rating          : 25 (37 - 49)\n");

    // Both entries now carry (7/6): 20 + 2 * 6 = 32 to 20 + 4 * 6 = 44, and 25 + 2 * 7 = 39 to 25
    // + 4 * 7 = 53.
    c.PowerNames[0] = "Dragon Durability (7/6)";
    card = c.DescriptionText(*lookup);
    EXPECT_EQ(line(card, "Unconsciousness"), "Unconsciousness Rating: 20 (32 - 44)\n");
    EXPECT_EQ(line(card, "Death"), "Death Rating          : 25 (39 - 53)\n");

    c.PowerCount = 0; // powers beyond the count are not searched
    // Equal levels collapse the range to one number, 20 + 2 * 4 = 28 at the usual rate, and the
    // durability line to a single "2".
    c.MaximumDurability = 2;
    // A rating that prints as a word gets no range after it, even though durability is set.
    c.DeathRating = -1;
    card = c.DescriptionText(*lookup);
    EXPECT_EQ(line(card, "Unconsciousness"), "Unconsciousness Rating: 20 (28)\n");
    EXPECT_EQ(line(card, "Death"), "Death Rating          : Immune\n");
    EXPECT_EQ(line(card, "Durability"), "Durability: 2\n");

    // A lowest level of 0 still gives a range as long as the highest is above 0: 10 + 0 * 5 = 10
    // to 10 + 3 * 5 = 25.
    c.MinimumDurability = 0;
    c.MaximumDurability = 3;
    c.DeathRating = 10;
    card = c.DescriptionText(*lookup);
    EXPECT_EQ(line(card, "Death"), "Death Rating          : 10 (10 - 25)\n");
    EXPECT_EQ(line(card, "Durability"), "Durability: 0-3\n");
}

TEST(Creature, OptionalLinesAndVariants) {
    const auto lookup = makeLookup();
    Creature c;
    // Initiative reads "N/A" for -1, as attributes do, not "Immune".
    c.Initiative = -1;
    c.SpellCount = 2;
    c.MustGiveUpAttacksForSpells = false;
    // The flag replaces the effect step and its dice with "See reference"; the casting step is
    // still printed.
    c.VariableEffectStep = true;
    c.SpellcastingStep = 9;
    c.KarmaPoints = 4; // karma step 0: no karma lines
    const std::string card = c.DescriptionText(*lookup);
    EXPECT_EQ(line(card, "Initiative"), "Initiative: N/A\n");
    EXPECT_EQ(line(card, "Number of Spells"), "Number of Spells: 2\n");
    EXPECT_EQ(line(card, "Spell Casting"), "Spell Casting  : 9/D9 Effect: See reference\n");
    EXPECT_EQ(card.find("Karma"), std::string::npos);
    EXPECT_EQ(card.find("Powers"), std::string::npos);
    EXPECT_EQ(card.find("Equipment"), std::string::npos);
    EXPECT_EQ(card.find("Habitat"), std::string::npos);
    // Loot and Description are printed even when empty, one blank line apart, in contrast to the
    // sections checked just above.
    EXPECT_NE(card.find("\nLoot: \n\nDescription: \n"), std::string::npos);
}

TEST(Creature, StepsAndCountsOutsideTheTablesStayInside) {
    const auto lookup = makeLookup();
    Creature c;
    // The card keeps the number as entered, 400, but takes the step from the last attribute row:
    // 150 / 3 + 2 = 52.
    c.Dexterity = 400;
    c.Initiative = 150;
    // The attack names stay empty, so an attack line begins directly with ": Attack", and line()
    // returns the first of them, the one with the steps set below.
    c.AttackTypeCount = 9;
    // A step below the dice table gets an empty dice text, hence "-5/" with nothing behind the
    // slash, while steps above it, 150 and 1000, take the text "D100". The step itself is printed
    // unchanged in both cases.
    c.AttackSteps[0] = -5;
    c.DamageSteps[0] = 1000;
    c.PowerCount = 80;
    c.EquipmentCount = 70;
    // A cost below zero drops the cost line, just as the default cost of 0 does.
    c.Cost = -4;
    const std::string card = c.DescriptionText(*lookup);
    EXPECT_EQ(line(card, "Dexterity"), "Dexterity : (400) 52/D52\n"); // attribute row 150
    EXPECT_EQ(line(card, "Initiative"), "Initiative: 150/D100\n");
    EXPECT_EQ(line(card, ": Attack"), ": Attack Step: -5/ Damage Step: 1000/D100\n");
    EXPECT_EQ(card.find("Cost"), std::string::npos);
}
