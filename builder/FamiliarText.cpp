// The familiar's description: what it gives the current character, then its creature card with
// the familiar's own bonuses applied.
#include "Bloodmagic.h"
#include "Character.h"
#include "DerivedValues.h"
#include "Dialogs.h"


namespace {

std::string num(long long value) {
    return std::to_string(value);
}

int stepOf(const Lookup& lookup, int value) {
    return lookup.attributeRow(value).Step;
}

const std::string& dice(const Lookup& lookup, int step) {
    return lookup.diceText(step);
}

// "<step>/<dice>"
std::string stepText(const Lookup& lookup, int step) {
    return num(step) + "/" + dice(lookup, step);
}

// A talent of the character the familiar lends: rank, then the step of the attribute plus it.
std::string characterBonus(const Lookup& lookup, const char* label, int32_t rank, int attribute) {
    // An empty string drops the whole line, so the caller can append the result without testing
    // the rank.
    if (rank <= 0) return {};
    return std::string(label) + num(rank) + ":" + stepText(lookup, stepOf(lookup, attribute) + rank) + "\n";
}

// One bonus point is worth 3 attribute points but one step. The step is looked up for the unraised
// value and the bonus added to it, so value 10 with bonus 2 prints 16 and the step of row 10 plus
// 2. A negative value yields the ready-made missing line and ignores the bonus. The label must end
// with the opening parenthesis that is closed here.
std::string attributeLine(const Lookup& lookup, const char* label, const char* missing, int value, int32_t bonus) {
    if (value < 0) return missing;
    return std::string(label) + num(value + 3 * bonus) + ") " + stepText(lookup, stepOf(lookup, value) + bonus) + "\n";
}

// A negative Value has no number to add to, so the stat's own text is printed and the bonus is
// dropped. Otherwise the sum is taken in long long, which keeps a large value plus bonus from
// overflowing.
std::string defenseLine(const char* label, const CreatureStat& stat, int32_t bonus) {
    if (stat.Value < 0) return label + stat.ToText() + "\n";
    return label + num(static_cast<long long>(stat.Value) + bonus) + "\n";
}

// The stat's value is itself the step here, so it goes straight to the dice lookup without passing
// through an attribute row.
std::string steppedStat(const Lookup& lookup, const char* label, const CreatureStat& stat) {
    if (stat.Value < 0) return label + stat.ToText() + "\n";
    return label + stat.ToText() + "/" + dice(lookup, stat.Value) + "\n";
}

// Indexed by the position in Pattern.DefenseThreadRanks: the order must match that array, which
// must not have more entries than there are labels.
const char* const DefenseThreadLabels[] = {"Physical Defense +", "Spell Defense +", "Social Defense +",
                                           "Wound Threshold +", "Mystic Armor +"};

} // namespace

// Besides building the text, this replaces CreatureData with the rule table's entry for the same
// species, so the call changes the familiar. An inactive familiar, or one whose species is empty
// or a placeholder, returns early with CreatureData untouched.
std::string Familiar::DescriptionText(const Lookup& lookup, const Character* owner) {
    if (!Active) return "(None)";
    const std::string species = CreatureData.Species;
    if (species.empty() || species == "(New Creature)" || species == "(None)") return "(Incomplete)";

    bool found = false;
    // The search runs on after a match, so if a species occurs twice in the table, the later entry
    // is the one kept.
    for (const Creature& creature : used(lookup.Creatures, lookup.CreatureCount)) {
        if (creature.Species == species) {
            CreatureData = creature;
            found = true;
        }
    }
    if (!found) {
        // An unknown species leaves the stored CreatureData as it was; the same message is shown
        // in a dialog and returned in place of the description.
        const std::string error = "Error in Familiar: Unknown creature '" + species + "'.";
        dialogs().showMessage(error);
        return error;
    }

    const Creature& c = CreatureData;
    std::string text;
    // The placeholder names count as no name, and the species then stands alone as the heading.
    if (!Name.empty() && Name != "(Unnamed)" && Name != "(None)")
        text += Name + " (" + species + ")\n";
    else
        text += species + "\n";

    text += "Character Bonuses:\n";
    // Without an owner the bonuses are stepped from the lowest attribute row.
    text += characterBonus(lookup, "Blood Share ", BloodShareRank, owner ? owner->Toughness() : 0);
    text += characterBonus(lookup, "Thought Link ", ThoughtLinkRank, owner ? owner->Perception() : 0);
    text += characterBonus(lookup, "Animal Possession ", AnimalPossessionRank, owner ? owner->Willpower() : 0);
    if (SpellMatrixRank > 0) text += "Spell Matrix " + num(SpellMatrixRank) + "\n";
    // Only the first thread talent slot is printed. The test looks at ThreadTalents while the text
    // comes from ThreadTalentNames, so the two arrays must be filled together.
    if (Pattern.ThreadRanks[0] > 0 && !Pattern.ThreadTalents[0].empty())
        text += Pattern.ThreadTalentNames[0] + " +" + num(Pattern.ThreadRanks[0]) + "\n";
    for (std::size_t k = 0; k < Pattern.DefenseThreadRanks.size(); ++k)
        if (Pattern.DefenseThreadRanks[k] > 0)
            text += DefenseThreadLabels[k] + num(Pattern.DefenseThreadRanks[k]) + "\n";

    text += "\nFamiliar Description:\n";
    text += c.Size + " " + c.Type + "\n";
    text += "Rule Set:  " + c.RuleSet + "\n";
    text += "Official:  " + c.Official + "\n";
    text += "Reference: " + c.Reference + "\n";

    text += "\nAttrbutes:\n";
    // The card's values stay unchanged; the familiar's bonuses are added only in the printed text.
    text += attributeLine(lookup, "Dexterity : (", "Dexterity : N/A\n", c.Dexterity, DexterityBonus);
    text += attributeLine(lookup, "Strength  : (", "Strength  : N/A\n", c.Strength, StrengthBonus);
    text += attributeLine(lookup, "Toughness : (", "Toughness : N/A\n", c.Toughness, ToughnessBonus);
    text += attributeLine(lookup, "Perception: (", "Perception: N/A\n", c.Perception, PerceptionBonus);
    text += attributeLine(lookup, "Willpower : (", "Willpower : N/A\n", c.Willpower, WillpowerBonus);
    text += attributeLine(lookup, "Charisma  : (", "Charisma  : N/A\n", c.Charisma, CharismaBonus);

    text += "\nOffense:\n";
    text += steppedStat(lookup, "Initiative: ", c.Initiative);
    text += "Number of attacks: " + num(c.AttackCount) + "\n";
    // AttackSteps and DamageSteps run parallel to AttackTypes, so one index serves all three. The
    // number printed above comes from AttackCount, a separate field from the AttackTypeCount that
    // bounds this loop.
    for (auto [i, type] : indexed(used(c.AttackTypes, c.AttackTypeCount))) {
        const auto a = static_cast<std::size_t>(i);
        text += type + ": Attack Step: " + stepText(lookup, c.AttackSteps[a]) +
                " Damage Step: " + stepText(lookup, c.DamageSteps[a]) + "\n";
    }
    if (c.SpellCount > 0) {
        // Parentheses around the count mark a creature that must give up attacks to cast its
        // spells.
        if (c.MustGiveUpAttacksForSpells)
            text += "Number of Spells: (" + num(c.SpellCount) + ")\n";
        else
            text += "Number of Spells: " + num(c.SpellCount) + "\n";
        text += "Spell Casting  : " + stepText(lookup, c.SpellcastingStep) + " Effect: ";
        text += c.VariableEffectStep ? std::string("See reference") : stepText(lookup, c.SpellEffectStep);
        text += "\n";
    }
    if (const auto powers = used(c.PowerNames, c.PowerCount); !powers.empty()) {
        text += "\nPowers: ";
        for (auto [i, name] : indexed(powers)) {
            const auto p = static_cast<std::size_t>(i);
            if (i > 0) text += ", ";
            text += name;
            // A step of 0 means the power has none, and its name is printed alone.
            if (c.PowerSteps[p] != 0) text += " " + stepText(lookup, c.PowerSteps[p]);
        }
        text += ".\n";
    }
    // Both karma values must be above 0, otherwise the whole section is left out.
    if (c.KarmaPoints > 0 && c.KarmaStep > 0) {
        text += "\nKarma Points: " + c.KarmaPoints.ToText() + "\n";
        text += "Karma Step: " + c.KarmaStep.ToText() + "/" + dice(lookup, c.KarmaStep.Value) + "\n";
    }

    text += "\nDefense:\n";
    text += defenseLine("Physical Defense : ", c.PhysicalDefense, PhysicalDefenseBonus);
    text += defenseLine("Spell Defense    : ", c.SpellDefense, SpellDefenseBonus);
    text += defenseLine("Social Defense   : ", c.SocialDefense, SocialDefenseBonus);
    text += defenseLine("Physical Armor : ", c.PhysicalArmor, PhysicalArmorBonus);
    text += defenseLine("Mystical Armor : ", c.MysticalArmor, MysticArmorBonus);
    // Durability is multiplied before it is passed as the bonus: 3 ranks add 12 to the
    // unconsciousness rating and 15 to the death rating.
    text += defenseLine("Unconsciousness Rating: ", c.UnconsciousnessRating, 4 * Durability);
    text += defenseLine("Death Rating          : ", c.DeathRating, 5 * Durability);
    // From here on the card's own values are printed without any familiar bonus; a wound threshold
    // thread shows up only among the character bonuses above.
    text += "Wound Threshold: " + c.WoundThreshold.ToText() + "\n";
    text += "Knockdown: " + c.Knockdown.ToText() + "\n";
    text += "Number of Recovery tests per day: " + c.RecoveryTests.ToText() + "\n";
    text += steppedStat(lookup, "Recovery Step: ", c.RecoveryStep);

    text += "\nCombat Move: " + c.CombatMove.ToText() + "\n";
    text += "Full Move  : " + c.FullMove.ToText() + "\n";
    if (const auto equipment = used(c.EquipmentNames, c.EquipmentCount); !equipment.empty()) {
        text += "Equipment: \n";
        for (const std::string& name : equipment)
            text += name + "\n";

        text += "\n";
    }
    // The familiar's own notes, when there are any, take the place of the creature's description.
    text += "\nDescription: " + (Notes.empty() ? c.Description : Notes) + "\n";
    if (!c.SpecialRules.empty()) text += "\nSpecial Rules: " + c.SpecialRules + "\n";
    text += "\nlegend Points cost: " + num(LegendPointCost()) + "\n";
    if (!State.empty()) text += "\n" + State + "\n";
    return text;
}
