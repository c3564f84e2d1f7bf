/*
 * Builds a creature's plain-text card by appending section after section to one string, from its
 * identity down to the adventure hook. Small helpers turn numbers, statistics and steps into text,
 * and the lookup supplies the step of an attribute value and the dice of a step. Counts that drive
 * a loop are first clamped to the size of their arrays, while the printed numbers of attacks and
 * spells stay as stored. Neither the creature nor the tables are changed.
 */
#include "Creature.h"

#include <algorithm>

#include "Lookup.h"

std::string CreatureStat::ToText() const {
    if (Value == Immune) return "Immune";
    if (Value == NotApplicable) return "N/A";
    return std::to_string(Value);
}

namespace {

std::string N(long long value) {
    return std::to_string(value);
}

std::string S(const CreatureStat& stat) {
    return stat.ToText();
}

// Steps and attribute values outside the tables are taken at the nearest bound.
std::string D(const Lookup& lookup, int step) {
    return lookup.diceText(step);
}

int A(const Lookup& lookup, int value) {
    return lookup.attributeRow(value).Step;
}

// The step is printed as given, even where its dice come from the nearest bound: the two can then
// disagree.
std::string stepText(const Lookup& lookup, int step) {
    return N(step) + "/" + D(lookup, step);
}

// "label: U (u x lo + U - u x hi + U)" and the like for the unconsciousness and death ratings.
std::string ratingLine(const char* label, const CreatureStat& rating, int perRank, int lo, int hi) {
    std::string line = std::string(label) + S(rating);
    // A rating of 0, "Immune" or "N/A" gets no bracket, nor does a creature without durability.
    // With rating 29, 4 per rank and durability 1 to 3, the line ends in "29 (33 - 41)"; equal
    // bounds give a single number.
    if (!(lo == 0 && hi == 0) && rating > 0) {
        // Widened before multiplying, so that a large durability cannot overflow int.
        const long long atLo = static_cast<long long>(perRank) * lo + rating.Value;
        line += " (" + N(atLo);
        if (lo != hi) line += " - " + N(static_cast<long long>(perRank) * hi + rating.Value);
        line += ")";
    }
    return line + "\n";
}

} // namespace

std::string Creature::DescriptionText(const Lookup& lookup) const {
    std::string text;
    if (!Name.empty() && Name != "(Unnamed)")
        text += Name + "\nSpecies: " + Species + "\n";
    else
        text += Species + "\n";
    text += Size + " " + Type + "\n";
    text += "Rule Set:  " + RuleSet + "\n";
    text += "Official:  " + Official + "\n";
    text += "Reference: " + Reference + " " + Page + "\n";
    if (Cost > 0) text += "Cost: " + N(Cost) + " silver\n";

    text += "\nAttributes:\n";
    // The label ends in the bracket that opens before the value, so a lacking attribute needs a
    // complete line of its own.
    struct AttributeLine {
        int value;
        const char* label;
        const char* notApplicable;
    };
    const AttributeLine attributes[] = {
        {Dexterity, "Dexterity : (", "Dexterity : N/A\n"},
        {Strength, "Strength  : (", "Strength : N/A\n"},
        {Toughness, "Toughness : (", "Toughness : N/A\n"},
        {Perception, "Perception: (", "Perception : N/A\n"},
        {Willpower, "Willpower : (", "Willpower : N/A\n"},
        {Charisma, "Charisma  : (", "Charisma : N/A\n"},
    };
    for (const AttributeLine& attribute : attributes) {
        // Must come before the table lookup, which would give a lacking attribute the step of the
        // nearest row.
        if (attribute.value < 0) {
            text += attribute.notApplicable;
            continue;
        }
        const int step = A(lookup, attribute.value);
        text += attribute.label + N(attribute.value) + ") " + stepText(lookup, step) + "\n";
    }

    text += "\nOffense:\n";
    // Both negative markers read "N/A" here, so "Immune" is never shown for initiative and no dice
    // are looked up for a marker.
    if (Initiative < 0)
        text += "Initiative: N/A\n";
    else
        text += "Initiative: " + S(Initiative) + "/" + D(lookup, Initiative.Value) + "\n";
    text += "Number of attacks: " + N(AttackCount) + "\n";
    // Attack lines are counted apart from the number of attacks: 2 attacks of one kind take one
    // line.
    const int attackLines = std::clamp(AttackTypeCount, 0, AttackCapacity);
    for (int i = 0; i < attackLines; ++i)
        text += AttackTypes[i] + ": Attack Step: " + stepText(lookup, AttackSteps[i]) +
                " Damage Step: " + stepText(lookup, DamageSteps[i]) + "\n";

    if (SpellCount > 0) {
        // Brackets mark spells that are cast in place of the attacks.
        if (MustGiveUpAttacksForSpells)
            text += "Number of Spells: (" + N(SpellCount) + ")\n";
        else
            text += "Number of Spells: " + N(SpellCount) + "\n";
        text += "Spell Casting  : " + stepText(lookup, SpellcastingStep) + " Effect: ";
        if (VariableEffectStep)
            text += "See reference\n";
        else
            text += stepText(lookup, SpellEffectStep) + "\n";
    }

    // The clamped count also bounds the durability search further down.
    const int powers = std::clamp(PowerCount, 0, PowerCapacity);
    if (powers > 0) {
        text += "\nPowers: ";
        for (int i = 0; i < powers; ++i) {
            if (i > 0) text += ", ";
            text += PowerNames[i];
            // Only 0 means no step; a negative step is still printed with dice.
            if (PowerSteps[i] != 0) text += " " + stepText(lookup, PowerSteps[i]);
        }
        text += ".\n";
    }

    // Both must be positive, which also leaves the section out for "Immune" and "N/A".
    if (KarmaPoints > 0 && KarmaStep > 0)
        text += "\nKarma Points: " + S(KarmaPoints) + "\n" + "Karma Step: " + S(KarmaStep) + "/" +
                D(lookup, KarmaStep.Value) + "\n";

    text += "\nDefense:\n";
    text += "Physical Defense : " + S(PhysicalDefense) + "\n";
    text += "Spell Defense    : " + S(SpellDefense) + "\n";
    text += "Social Defense   : " + S(SocialDefense) + "\n";
    text += "Physical Armor : " + S(PhysicalArmor) + "\n";
    text += "Mystical Armor : " + S(MysticalArmor) + "\n";

    const int lo = MinimumDurability.Value;
    const int hi = MaximumDurability.Value;
    // Rating points added per durability rank unless a power says otherwise. The power names give
    // the death figure first, so "(7/6)" means 7 for death and 6 for unconsciousness. The names
    // must match exactly, and the first match in the list wins.
    int unconsciousnessPerRank = 4;
    int deathPerRank = 5;
    for (int i = 0; i < powers; ++i) {
        if (PowerNames[i] == "Dragon Durability (7/6)") {
            unconsciousnessPerRank = 6;
            deathPerRank = 7;
            break;
        }
        if (PowerNames[i] == "Horror Durability (6/5)") {
            unconsciousnessPerRank = 5;
            deathPerRank = 6;
            break;
        }
    }
    text += ratingLine("Unconsciousness Rating: ", UnconsciousnessRating, unconsciousnessPerRank, lo, hi);
    text += ratingLine("Death Rating          : ", DeathRating, deathPerRank, lo, hi);

    text += "Wound Threshold: " + S(WoundThreshold) + "\n";
    text += "Knockdown: " + S(Knockdown) + "\n";
    // One positive bound is enough: 0 and 3 print as "0-3".
    if (lo > 0 || hi > 0) {
        if (lo == hi)
            text += "Durability: " + S(MinimumDurability) + "\n";
        else
            text += "Durability: " + S(MinimumDurability) + "-" + S(MaximumDurability) + "\n";
    }
    text += "Number of Recovery tests per day: " + S(RecoveryTests) + "\n";
    // As with initiative, either negative marker reads "N/A" and skips the dice.
    if (RecoveryStep < 0)
        text += "Recovery Step: N/A\n";
    else
        text += "Recovery Step: " + S(RecoveryStep) + "/" + D(lookup, RecoveryStep.Value) + "\n";

    text += "\nCombat Move: " + S(CombatMove) + "\n";
    text += "Full Move  : " + S(FullMove) + "\n";
    text += "\nLegend Points: " + N(LegendPoints) + "\n";

    const int equipment = std::clamp(EquipmentCount, 0, EquipmentCapacity);
    if (equipment > 0) {
        text += "Equipment: \n";
        for (int i = 0; i < equipment; ++i)
            text += EquipmentNames[i] + "\n";
        text += "\n";
    }

    text += "Loot: " + Loot + "\n";
    text += "\nDescription: " + Description + "\n";
    if (!Habitat.empty()) text += "\nHabitat: " + Habitat + "\n";
    if (!SpecialRules.empty()) text += "\nSpecial Rules: " + SpecialRules + "\n";
    if (!AdventureHook.empty()) text += "\nAdventure Hook: " + AdventureHook + "\n";
    return text;
}
