// The description texts and legend-point costs of a thread item; both read the rule tables.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "Functions.h"
#include "Lookup.h"
#include "ThreadItem.h"

namespace {

// Returning a std::string is what makes label + N(value) a concatenation; adding an int to a const
// char* would move the pointer instead.
std::string N(long long value) {
    return std::to_string(value);
}

// The values one set of property lines shows: one rank's own, or those in effect at the current rank.
struct PropertyValues {
    // The two builders below fill this struct by position, so the field order must match both of
    // their lists. A new field goes to the same place in all three; two neighbouring ints
    // exchanged would still compile and show, say, strength under the dexterity label.
    int bloodDamage = 0;
    int bloodWounds = 0;
    int depatterningRating = 0;
    int attackBonus = 0;
    int damageStep = 0;
    std::string addAttribute;
    int size = 0;
    std::string shortRange;
    std::string mediumRange;
    std::string longRange;
    int armorRating = 0;
    int mysticArmorBonus = 0;
    int dexterity = 0;
    int strength = 0;
    int toughness = 0;
    int perception = 0;
    int willpower = 0;
    int charisma = 0;
    int maxKarma = 0;
    int karmaStep = 0;
    int initiative = 0;
    int physicalDefense = 0;
    int spellDefense = 0;
    int socialDefense = 0;
    int movementDex = 0;
    int flyDex = 0;
    int carryingCapacity = 0;
    int woundThreshold = 0;
    int knockdown = 0;
    int recoveryTests = 0;
    int recoveryStep = 0;
};

// Takes the rank's stored numbers as they are: nothing is carried over from lower ranks, and
// forging is not added. The rule-table description uses this for each rank it lists.
PropertyValues ownValues(const ThreadItemRank& rank) {
    return PropertyValues{rank.BloodDamage,
                          rank.BloodWounds,
                          rank.DepatterningRating,
                          rank.AttackBonus,
                          rank.DamageStep,
                          rank.AddAttribute,
                          rank.Size,
                          rank.ShortRange,
                          rank.MediumRange,
                          rank.LongRange,
                          rank.ArmorRating,
                          rank.MysticArmorBonus,
                          rank.DexModifier,
                          rank.StrModifier,
                          rank.TghModifier,
                          rank.PerModifier,
                          rank.WilModifier,
                          rank.ChaModifier,
                          rank.MaxKarma,
                          rank.KarmaStep,
                          rank.InitiativeModifier,
                          rank.PhysicalDefense,
                          rank.SpellDefense,
                          rank.SocialDefense,
                          rank.MovementDex,
                          rank.FlyDex,
                          rank.CarryingCapacity,
                          rank.WoundThreshold,
                          rank.Knockdown,
                          rank.RecoveryTests,
                          rank.RecoveryStep};
}

// Takes the numbers from the Effective getters, so forging is already in the damage step and armor
// rating, and the four texts from the current rank. The merged talent and spell lists play no part
// here.
PropertyValues effectiveValues(const ThreadItem& item) {
    return PropertyValues{item.EffectiveBloodDamage(),
                          item.EffectiveBloodWounds(),
                          item.EffectiveDepatterningRating(),
                          item.EffectiveAttackBonus(),
                          item.EffectiveDamageStep(),
                          item.CurrentAddAttribute(),
                          item.EffectiveSize(),
                          item.CurrentShortRange(),
                          item.CurrentMediumRange(),
                          item.CurrentLongRange(),
                          item.EffectiveArmorRating(),
                          item.EffectiveMysticArmorBonus(),
                          item.EffectiveDexterityBonus(),
                          item.EffectiveStrengthBonus(),
                          item.EffectiveToughnessBonus(),
                          item.EffectivePerceptionBonus(),
                          item.EffectiveWillpowerBonus(),
                          item.EffectiveCharismaBonus(),
                          item.EffectiveMaxKarmaBonus(),
                          item.EffectiveKarmaStepBonus(),
                          item.EffectiveInitiativeModifier(),
                          item.EffectivePhysicalDefense(),
                          item.EffectiveSpellDefense(),
                          item.EffectiveSocialDefense(),
                          item.EffectiveMovementDex(),
                          item.EffectiveFlyingDex(),
                          item.EffectiveCarryingCapacity(),
                          item.EffectiveWoundThreshold(),
                          item.EffectiveKnockdown(),
                          item.EffectiveRecoveryTests(),
                          item.EffectiveRecoveryStep()};
}

// Zero means the property is absent and leaves no line; a negative value is shown with its sign.
void numberLine(std::string& text, const char* label, int value) {
    if (value != 0) text += label + N(value) + "\n";
}

// Trimming serves only the test, so a range of blanks is dropped while any other is shown exactly
// as stored.
void rangeLine(std::string& text, const char* label, const std::string& range) {
    if (!trimmedText(range).empty()) text += label + range + "\n";
}

// Sets the wording and order of the property lines for both descriptions, which therefore differ
// only in the values handed in.
void propertyLines(std::string& text, const PropertyValues& v) {
    numberLine(text, "Blood Damage : ", v.bloodDamage);
    numberLine(text, "Blood Wounds : ", v.bloodWounds);
    numberLine(text, "Depatterning Rating : ", v.depatterningRating);
    numberLine(text, "Attack Step Bonus : ", v.attackBonus);
    // The attribute is shown only along with a step. A step of 5 gives "Damage Step : 5 (fixed)"
    // for "Nothing" and "Damage Step : 5 + Strength" for "Strength"; a step of 0 hides both.
    if (v.damageStep != 0) {
        text += "Damage Step : " + N(v.damageStep);
        text += v.addAttribute == "Nothing" ? std::string(" (fixed)\n") : " + " + v.addAttribute + "\n";
    }
    numberLine(text, "Size : ", v.size);
    rangeLine(text, "Short Range : ", v.shortRange);
    rangeLine(text, "Medium Range : ", v.mediumRange);
    rangeLine(text, "Long Range : ", v.longRange);
    numberLine(text, "Armor Rating : ", v.armorRating);
    numberLine(text, "Mystic Armor Bonus : ", v.mysticArmorBonus);
    numberLine(text, "Dexterity Bonus : ", v.dexterity);
    numberLine(text, "Strength Bonus : ", v.strength);
    numberLine(text, "Toughness Bonus : ", v.toughness);
    numberLine(text, "Perception Bonus : ", v.perception);
    numberLine(text, "Willpower Bonus : ", v.willpower);
    numberLine(text, "Charisma Bonus : ", v.charisma);
    numberLine(text, "Maximum Karma Points Bonus : ", v.maxKarma);
    numberLine(text, "Karma Step Bonus : ", v.karmaStep);
    numberLine(text, "Initiative Modifier : ", v.initiative);
    numberLine(text, "Physical Defense Modifier : ", v.physicalDefense);
    numberLine(text, "Spell Defense Modifier : ", v.spellDefense);
    numberLine(text, "Social Defense Modifier : ", v.socialDefense);
    numberLine(text, "Movement Dex Modifier : ", v.movementDex);
    numberLine(text, "Flying Dex Modifier : ", v.flyDex);
    numberLine(text, "Carrying Capacity Modifier : ", v.carryingCapacity);
    numberLine(text, "Wound Threshold Modifier : ", v.woundThreshold);
    numberLine(text, "Knock Down Modifier : ", v.knockdown);
    numberLine(text, "Number of Recovery Tests per day Modifier : ", v.recoveryTests);
    numberLine(text, "Recovery Step Modifier : ", v.recoveryStep);
}

// The talent's name from the talent table, or the identifier itself when the table lacks it.
std::string talentName(const Lookup& lookup, const std::string& identifier) {
    // A linear search in table order, so the first entry with the identifier gives the name. It
    // runs once for each talent line.
    for (const Talent& talent : used(lookup.Talents, lookup.TalentCount))
        if (talent.Identifier == identifier) return talent.Name;
    return identifier;
}

// Size is deduced from both arrays, so identifiers and bonuses of different capacities do not
// compile. This lets one function serve a rank's own lists and the item's merged ones.
template <std::size_t Size>
void talentLines(std::string& text, const Lookup& lookup, const std::array<std::string, Size>& ids,
                 const std::array<int, Size>& bonuses, int count) {
    for (auto [i, id] : indexed(used(ids, count)))
        text += "Talent : " + talentName(lookup, id) + ", Bonus " + N(bonuses[i]) + "\n";
}

template <std::size_t Size>
void spellLines(std::string& text, const std::array<std::string, Size>& names,
                const std::array<std::string, Size>& disciplines, int count) {
    // The discipline is printed as its stored key, without a lookup in the tables.
    for (auto [i, name] : indexed(used(names, count)))
        text += "Spell : (" + disciplines[i] + ") " + name + "\n";
}

// The text alone decides whether the line appears, so a deed worth nothing still shows "(0 LP)",
// and a bonus without a deed text is not shown.
void deedLine(std::string& text, const ThreadItemRank& rank) {
    if (!trimmedText(rank.Deed).empty()) text += "Deed : " + rank.Deed + " (" + N(rank.DeedBonus) + " LP)\n";
}

// Builds the part that does not depend on a rank and opens both descriptions. The caller supplies
// the label of the thread-count line.
std::string head(const ThreadItem& item, const char* threadsLabel) {
    std::string text;
    // A unique item goes by its name even if it has an identifier. Otherwise the identifier leads
    // with the name in brackets, or the name stands alone where there is no identifier.
    if (item.UniqueItem == "Yes")
        text += item.Name + " (Unique)\n";
    else if (item.Identifier.empty())
        text += item.Name + "\n";
    else
        text += item.Identifier + " (" + item.Name + ")\n";
    if (!item.Description.empty()) text += item.Description + "\n";
    text += "Type : " + item.ItemType + "\n";
    text += "Spell Defense : " + N(item.SpellDefense) + "\n";
    text += "Maximum Rank : " + N(item.MaxRank) + "\n";
    text += threadsLabel + N(item.MaxThreads) + "\n";
    if (!item.Weight.empty()) text += "Weight : " + item.Weight + "\n";
    if (item.Cost != 0) text += "Cost : " + generalNumberText(item.Cost) + "\n";
    if (!item.Official.empty()) text += "Official : " + item.Official + "\n";
    if (!item.Reference.empty()) text += "Reference : " + item.Reference + "\n";

    // The order here must match the labels array below, because the two are paired by index.
    const int requirements[] = {item.LPRequirement,  item.CircleRequirement, item.DexRequirement,
                                item.StrRequirement, item.TghRequirement,    item.PerRequirement,
                                item.WilRequirement, item.ChaRequirement};
    const bool anyNumber =
        std::any_of(std::begin(requirements), std::end(requirements), [](int v) { return v != 0; });
    // The heading is written only if at least one requirement line will follow it.
    if (!item.RaceRequirement.empty() || !item.DisciplineRequirement.empty() || anyNumber) {
        text += "\nRequirements :\n";
        // The search for "Only" heeds case: "Elf Only" is listed as allowed, while "Elf only" is
        // listed as excluded.
        if (!item.RaceRequirement.empty())
            text += (item.RaceRequirement.find("Only") != std::string::npos ? "Races Allowed : "
                                                                            : "Races Excluded : ") +
                    item.RaceRequirement + "\n";
        if (!item.DisciplineRequirement.empty())
            text +=
                (item.DisciplineRequirement.find("Only") != std::string::npos ? "Disciplines Allowed : "
                                                                              : "Disciplines Excluded : ") +
                item.DisciplineRequirement + "\n";
        static constexpr const char* labels[] = {
            "Minimum Legend Points : ", "Minimum Circle : ",    "Minimum Dexterity : ",
            "Minimum Strength : ",      "Minimum Toughness : ", "Minimum Perception : ",
            "Minimum Willpower : ",     "Minimum Charisma : "};
        for (std::size_t i = 0; i < std::size(requirements); ++i)
            numberLine(text, labels[i], requirements[i]);
    }

    // A count of zero or less adds no line.
    if (item.TimesForged == 1)
        text += "Forged once\n";
    else if (item.TimesForged == 2)
        text += "Forged twice\n";
    else if (item.TimesForged == 3)
        text += "Forged thrice\n";
    else if (item.TimesForged > 3)
        text += "Forged " + N(item.TimesForged) + " times\n";
    return text;
}

} // namespace

// The sum is formed in long long, so an extreme base cannot overflow before it is clamped. Base 3
// and rank 2 read entry 3 + 2 - 1 = 4; base 1 and rank 1 read entry 1.
int ThreadItem::RankCost(const Lookup& lookup, int rank) const {
    // An index beyond the table is taken at its nearest bound; a cost that would not fit (the
    // table wraps at 32 bits far beyond any real item) is held at the largest whole number.
    const long long index = std::clamp<long long>(static_cast<long long>(LPCostBase) + rank - 1, 0,
                                                  Lookup::FibonacciCapacity - 1);
    const long long entry = lookup.Fibonacci[static_cast<std::size_t>(index)];
    if (entry < 0) return INT32_MAX;
    // The product is also formed in 64 bits. Entry 21474836 still gives 2147483600, while 21474837
    // would exceed the int range and is held at 2147483647.
    return static_cast<int>(std::min<long long>(100 * entry, INT32_MAX));
}

int ThreadItem::LegendPointCost(const Lookup& lookup) const {
    // A base of 0 is settled here, because RankCost has no case for it and would read the table
    // from index 0.
    if (LPCostBase == 0) return 0;
    long long total = 0;
    // Rank 0 costs nothing and is left out. Holding the total at the limit after each addition
    // keeps the final cast to int in range, however many ranks reach the limit themselves.
    for (int r = 1; r <= currentRankIndex(); ++r)
        total = std::min<long long>(total + RankCost(lookup, r), INT32_MAX);
    return static_cast<int>(total);
}

// Lists rank after rank with each one's own values, so a reader sees what every rank states and
// not what is in effect. The character's current rank has no influence on the ranks listed.
std::string ThreadItem::DescriptionText(const Lookup& lookup, bool full) const {
    std::string text = head(*this, "Maximum Treads : ");
    // The cap keeps the index within the ranks: a MaxRank of 20 stops at 14. A limit of 0 lists
    // just the basic properties, and a negative one leaves only the head.
    const int last = std::min(full ? MaxRank : KnownRank, MaxRankLimit);
    for (int r = 0; r <= last; ++r) {
        const ThreadItemRank& rank = Ranks[r];
        text += r == 0 ? std::string("\nBasic Properties:\n") : "\nRank " + N(r) + ":\n";
        if (!rank.Description.empty()) text += rank.Description + "\n";
        // Rank 0 needs no thread, so it has no cost line.
        if (r > 0) text += "Cost : " + N(RankCost(lookup, r)) + "\n";
        if (!trimmedText(rank.KeyKnowledge).empty()) text += "Key Knowledge : " + rank.KeyKnowledge + "\n";
        deedLine(text, rank);
        propertyLines(text, ownValues(rank));
        talentLines(text, lookup, rank.TalentIds, rank.TalentBonuses, rank.TalentCount);
        spellLines(text, rank.SpellNames, rank.SpellDisciplines, rank.SpellCount);
    }
    return text;
}

// Shows one section, headed by the current rank but filled with the values in effect over all
// ranks up to it. It cannot be const, because it rebuilds the merged lists in the item.
std::string ThreadItem::CharacterDescriptionText(const Lookup& lookup) {
    std::string text = head(*this, "Maximum Threads : ");
    // The clamped rank is used for the heading, the description and the indexing, so an
    // out-of-range CurrentRank cannot reach Ranks.
    const int current = currentRankIndex();
    text += current == 0 ? std::string("\nBasic Properties:\n") : "\nRank " + N(current) + ":\n";
    if (!Ranks[current].Description.empty()) text += Ranks[current].Description + "\n";
    propertyLines(text, effectiveValues(*this));
    // Each merge must run before its lines are written; otherwise they would show the lists as the
    // last merge left them.
    MergeTalentBonuses();
    talentLines(text, lookup, MergedTalentIds, MergedTalentBonuses, MergedTalentCount);
    MergeSpells();
    spellLines(text, MergedSpellNames, MergedSpellDisciplines, MergedSpellCount);

    // The next rank appears only while the character knows more ranks than are woven and the item
    // is not at its maximum. With CurrentRank 3, KnownRank 5 and MaxRank 6, rank 4 is previewed;
    // with KnownRank 3 or MaxRank 3 nothing is added.
    if (CurrentRank != MaxRank && CurrentRank < KnownRank) {
        text += "Next Rank:\tCost\t: " + N(RankCost(lookup, current + 1)) + "\n";
        // At rank 14 there is no further entry to read. The cost above needs no such test, since
        // RankCost clamps its table index and never touches Ranks.
        if (current + 1 <= MaxRankLimit) {
            const ThreadItemRank& next = Ranks[current + 1];
            if (!trimmedText(next.KeyKnowledge).empty())
                text += "\tKey Knowledge \t: " + next.KeyKnowledge + "\n";
            deedLine(text, next);
        }
    }
    return text;
}
