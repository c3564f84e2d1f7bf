/*
 * Turns creature attributes into table-based statistics, scores a creature for its legend-point
 * award, and edits its lists of powers and equipment. The functions keep no state between calls:
 * they read the const Lookup tables and read or change the Creature handed in. For a statistic,
 * control runs from rule() to the attribute, then to the table row through base(), and from there
 * to a value or a bonus. Both award functions share combinedRating, highestSteps and the
 * saturating Sum, and differ in how they turn a step into points. List edits go through sortPairs
 * and removePair, so that a name and its step or type keep the same index.
 */
#include "CreatureRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "Functions.h"
#include "Lookup.h"
#include "RuleTables.h"

namespace creature_rules {

namespace {

// Kept as a 64-bit number so that comparisons and sums against it are done in 64 bits and cannot
// wrap before they are held.
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

// Holds only the upper end; a negative number passes through unchanged.
int64_t held(int64_t sum) {
    return std::min(sum, Int32Max);
}

} // namespace

// ---- Attributes and steps -----------------------------------------------------------------------

int attribute(const Creature& c, Attr which) {
    switch (which) {
    case Attr::Dexterity: return c.Dexterity;
    case Attr::Strength: return c.Strength;
    case Attr::Toughness: return c.Toughness;
    case Attr::Perception: return c.Perception;
    case Attr::Willpower: return c.Willpower;
    case Attr::Charisma: return c.Charisma;
    }
    // Reached only for a value outside the enumeration. A negative attribute means "no such
    // attribute", and base() answers it with nothing.
    return -1;
}

void setAttribute(Creature& c, Attr which, int value) {
    switch (which) {
    case Attr::Dexterity: c.Dexterity = value; break;
    case Attr::Strength: c.Strength = value; break;
    case Attr::Toughness: c.Toughness = value; break;
    case Attr::Perception: c.Perception = value; break;
    case Attr::Willpower: c.Willpower = value; break;
    case Attr::Charisma: c.Charisma = value; break;
    }
}

int attributeForStep(int step) {
    // The two branches leave a gap: step 1 gives 0, step 2 gives 2 and step 3 gives 5, so no step
    // gives the value 1.
    return step < 2 ? step - 1 : 3 * step - 4;
}

int stepForAttribute(const Lookup& lookup, int value) {
    // The sign is tested first so that the table is never asked for a negative row. The -1 that
    // attributeForStep gives for step 0 therefore comes back as step 0.
    return value < 0 ? 0 : lookup.attributeRow(value).Step;
}

// There is no lower bound here: a negative value stays negative and keeps its meaning of a missing
// attribute.
int heldAttribute(int value) {
    return std::min(value, MaxAttribute);
}

int heldStep(int step) {
    return std::clamp(step, 0, MaxAttributeStep);
}

// ---- Statistic groups ---------------------------------------------------------------------------

const GroupRule& rule(Group group) {
    // The rows must stand in the order of the Group enumeration, because the group's number is the
    // index. A new group needs its row at the same place here, a higher GroupCount and a case in
    // statisticField. The numbers in a row are bonusMin, bonusMax, valueMin and valueMax.
    static const std::array<GroupRule, GroupCount> rules = {{
        {"Initiative", Attr::Dexterity, Column::Step, -50, 50, -2, 100, true},
        {"Physical Defense", Attr::Dexterity, Column::Defense, -50, 50, -2, 100, false},
        {"Spell Defense", Attr::Perception, Column::Defense, -50, 50, -2, 100, false},
        {"Social Defense", Attr::Charisma, Column::Defense, -50, 50, -2, 100, false},
        {"Mystical Armor", Attr::Willpower, Column::MysticArmor, -50, 50, -2, 100, false},
        {"Combat Movement", Attr::Dexterity, Column::CombatMove, -500, 500, -2, 1000, false},
        {"Full Movement", Attr::Dexterity, Column::FullMove, -500, 500, -2, 1000, false},
        {"Wound Threshold", Attr::Toughness, Column::WoundThreshold, -50, 50, -2, 100, false},
        {"Knockdown", Attr::Strength, Column::Step, -50, 50, -2, 100, true},
        {"Recovery Tests", Attr::Toughness, Column::RecoveryTests, -50, 50, -2, 100, false},
        {"Recovery Step", Attr::Toughness, Column::Step, -50, 50, -2, 100, true},
        {"Unconsciousness Rating", Attr::Toughness, Column::Unconsciousness, -300, 1000, -2, 1000, false},
        {"Death Rating", Attr::Toughness, Column::Death, -300, 1000, -2, 1000, false},
        {"Spellcasting", Attr::Perception, Column::Step, -50, 100, 0, 100, true},
        {"Effect", Attr::Willpower, Column::Step, -50, 100, 0, 100, true},
    }};
    return rules[static_cast<std::size_t>(group)];
}

// The one mapping from a group to its field; statistic and setStatistic both go through it, so
// reading and writing cannot disagree. The reference points into the creature and is valid only as
// long as the creature is.
int& statisticField(Creature& c, Group group) {
    switch (group) {
    case Group::Initiative: return c.Initiative.Value;
    case Group::PhysicalDefense: return c.PhysicalDefense.Value;
    case Group::SpellDefense: return c.SpellDefense.Value;
    case Group::SocialDefense: return c.SocialDefense.Value;
    case Group::MysticalArmor: return c.MysticalArmor.Value;
    case Group::CombatMove: return c.CombatMove.Value;
    case Group::FullMove: return c.FullMove.Value;
    case Group::WoundThreshold: return c.WoundThreshold.Value;
    case Group::Knockdown: return c.Knockdown.Value;
    case Group::RecoveryTests: return c.RecoveryTests.Value;
    case Group::RecoveryStep: return c.RecoveryStep.Value;
    case Group::Unconsciousness: return c.UnconsciousnessRating.Value;
    case Group::Death: return c.DeathRating.Value;
    case Group::SpellCasting: return c.SpellcastingStep;
    case Group::SpellEffect: return c.SpellEffectStep;
    }
    // A reference has to refer to something, so a number outside the enumeration ends at
    // Initiative.
    return c.Initiative.Value;
}

int statistic(const Creature& c, Group group) {
    // The const_cast only lets the shared mapping be reused: the field is read and returned by
    // value, so the creature is not changed.
    return statisticField(const_cast<Creature&>(c), group);
}

void setStatistic(Creature& c, Group group, int value) {
    // Stores the number as given. The limits in GroupRule are not applied here; valueFromBonus
    // applies the limits its caller passes.
    statisticField(c, group) = value;
}

// The result is a double because a column may hold fractions; callers truncate only after adding
// or subtracting. Nothing, rather than 0, marks a missing attribute, so that baseText can show it
// differently from a real base of 0.
std::optional<double> base(const Lookup& lookup, int value, Column column) {
    if (value < 0) return std::nullopt;
    const Attribute& row = lookup.attributeRow(value);
    switch (column) {
    case Column::Step: return row.Step;
    case Column::Defense: return row.Defense;
    case Column::CombatMove: return row.CombatMovement;
    case Column::FullMove: return row.FullMovement;
    case Column::WoundThreshold: return row.WoundThreshold;
    case Column::RecoveryTests: return static_cast<double>(row.RecoveryTestsPerDay);
    case Column::Unconsciousness: return row.UnconsciousnessRating;
    case Column::Death: return row.DeathRating;
    case Column::MysticArmor: return row.MysticArmor;
    }
    return std::nullopt;
}

// Joins the rule table and the attribute table: for Knockdown the rule names Strength and the Step
// column, so the result is the step in the row of the creature's Strength.
std::optional<double> base(const Lookup& lookup, const Creature& creature, Group group) {
    const GroupRule& r = rule(group);
    return base(lookup, attribute(creature, r.attribute), r.column);
}

std::string baseText(std::optional<double> value) {
    if (!value) return "N/A";
    // The shortest text that reads back as the table's single-precision number.
    const float f = static_cast<float>(*value);
    // Formatting the double instead would show the digits gained by widening: a table value of 0.1
    // would read 0.10000000149011612.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::general);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::to_string(f);
    // to_chars writes a dot whatever the locale is, so the comma has to be put in afterwards.
    if (!DecimalPointIsDot) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The sum is truncated, not the base: bonus 2 on base 5.7 gives 7, and bonus -3 on base 2.5 gives
// -0.5 and so 0. A missing base counts as 0. Clamping comes before the cast, since casting a
// double outside the int range is undefined. valueMin must not be above valueMax.
int valueFromBonus(std::optional<double> b, int bonus, int valueMin, int valueMax) {
    const double sum = static_cast<double>(bonus) + b.value_or(0.0);
    const double truncated = std::trunc(sum);
    return static_cast<int>(std::clamp(truncated, static_cast<double>(valueMin), static_cast<double>(valueMax)));
}

// Value 7 on base 5.7 gives 1.3 and so bonus 1. With a fractional base this is not an exact
// inverse of valueFromBonus: bonus 1 on 5.7 leads back to 6, not 7. The clamp keeps the cast
// inside the int range.
int bonusFromValue(std::optional<double> b, int value) {
    const double difference = std::trunc(static_cast<double>(value) - b.value_or(0.0));
    return static_cast<int>(std::clamp(difference, -2147483648.0, 2147483647.0));
}

// ---- Legend points ------------------------------------------------------------------------------

int64_t combinedRating(const Creature& c) {
    // The search stops at the first of the two names, so the order of the power list decides when
    // a creature has both. The comparison is exact, including case and the bracketed part.
    int64_t multiplier = 5;
    for (const std::string& power : used(c.PowerNames, c.PowerCount)) {
        if (power == "Horror Durability (6/5)") {
            multiplier = 6;
            break;
        }
        if (power == "Dragon Durability (7/6)") {
            multiplier = 7;
            break;
        }
    }
    int64_t rating = c.DeathRating.Value;
    // With Death Rating 60 and durability 8 the result is 60 + 5 x 8 = 100, or 108 with multiplier
    // 6. The product is formed in 64 bits. The result can be 0 or negative, so both award
    // functions test it before use.
    if (c.MinimumDurability > 0) rating += multiplier * c.MinimumDurability.Value;
    return rating;
}

namespace {

// Highest attack and damage steps of the rows in use, each at least 0.
std::pair<int, int> highestSteps(const Creature& c) {
    // The two maxima are independent and may come from different rows: rows with attack 10, damage
    // 4 and attack 6, damage 12 give 10 and 12.
    int attack = 0;
    int damage = 0;
    for (auto [k, step] : indexed(used(c.AttackSteps, c.AttackTypeCount))) {
        attack = std::max(attack, step);
        damage = std::max(damage, c.DamageSteps[k]);
    }
    return {attack, damage};
}

// A running total that never falls and stops at the largest 32-bit number, so the award functions
// can add terms without checking each one.
class Sum {
  public:
    // A negative term counts as 0. A held total plus a product of two 32-bit numbers still fits 64
    // bits, so holding after each addition is enough.
    void add(int64_t term) { value_ = held(value_ + std::max<int64_t>(term, 0)); }
    int64_t value() const { return value_; }

  private:
    int64_t value_ = 0;
};

} // namespace

// Adds up points from the CreatureLP table, whose row is the step or value held to 0..40. Defenses
// read column 2 and the other terms column 1; column 0 is the rating that the combined rating is
// compared with.
int32_t SuggestLPOfficial(const Creature& c, const Lookup& lookup) {
    auto row = [](int64_t n) { return static_cast<std::size_t>(std::clamp<int64_t>(n, 0, 40)); };
    auto points = [&](int64_t n, int column) -> int64_t { return lookup.CreatureLP[row(n)][static_cast<std::size_t>(column)]; };
    Sum s;
    for (const CreatureStat* defense : {&c.PhysicalDefense, &c.SpellDefense, &c.SocialDefense})
        if (*defense > 0) s.add(points(defense->Value, 2));
    if (c.AttackTypeCount > 0) {
        const auto [attack, damage] = highestSteps(c);
        // The attack points count once per attack, and a negative count adds nothing. Damage
        // counts once and only for the part above 5: damage 12 reads row 7.
        s.add(points(attack, 1) * std::max(c.AttackCount, 0));
        if (damage > 5) s.add(points(damage - 5, 1));
    }
    // SpellCount only decides whether spellcasting counts at all; SuggestLPFibonacci also
    // multiplies by it.
    if (c.SpellCount > 0 && c.SpellcastingStep > 0) s.add(points(c.SpellcastingStep, 1));
    if (c.KarmaPoints > 0 && c.KarmaStep > 0) s.add(points(c.KarmaStep.Value, 1));
    if (c.PhysicalArmor > 0) s.add(points(c.PhysicalArmor.Value, 1));
    if (c.MysticalArmor > 0) s.add(points(c.MysticalArmor.Value, 1));
    const int64_t rating = combinedRating(c);
    if (rating > 0) {
        // Row 40 serves ratings from 480 up and ratings that no earlier row reaches. Otherwise the
        // first row from 1 to 39 whose column 0 is at least the rating wins, so the search relies
        // on that column rising.
        std::size_t r = 40;
        if (rating < 480)
            for (std::size_t k = 1; k < 40; ++k)
                if (lookup.CreatureLP[k][0] >= rating) {
                    r = k;
                    break;
                }
        s.add(lookup.CreatureLP[r][1]);
    }
    for (const int step : used(c.PowerSteps, c.PowerCount))
        if (step > 0) s.add(points(step, 1));
    // Carried past the next multiple of 5: 100 gives 105, 101 gives 105.
    const int64_t sum = s.value();
    // An empty sum gives 5, so the award is never 0. At the top, 2147483647 would be carried to
    // 2147483650, which fits the 64-bit sum and is then held back to 2147483647.
    return static_cast<int32_t>(held(sum + 5 - sum % 5));
}

// Uses a step or value directly as the index into the Fibonacci table, so high steps soon outweigh
// the rest. The total is divided by 3 and rounded down to two leading digits.
int32_t SuggestLPFibonacci(const Creature& c, const Lookup& lookup) {
    // Entries from 46 on do not fit 32 bits and count as the largest number; indexes above 99 as 99.
    auto fib = [&](int64_t k) -> int64_t {
        k = std::clamp<int64_t>(k, 0, Lookup::FibonacciCapacity - 1);
        if (k >= 46) return Int32Max;
        return lookup.Fibonacci[static_cast<std::size_t>(k)];
    };
    Sum s;
    for (const CreatureStat* defense : {&c.PhysicalDefense, &c.SpellDefense, &c.SocialDefense})
        if (*defense > 0) s.add(fib(defense->Value));
    if (c.AttackTypeCount > 0) {
        const auto [attack, damage] = highestSteps(c);
        if (attack > 0) s.add(fib(attack) * std::max(c.AttackCount, 0));
        if (damage > 0) s.add(fib(damage));
    }
    if (c.SpellCount > 0 && c.SpellcastingStep > 0) s.add(fib(c.SpellcastingStep) * c.SpellCount);
    if (c.KarmaPoints > 0 && c.KarmaStep > 0) s.add(fib(c.KarmaStep.Value));
    if (c.PhysicalArmor > 0) s.add(fib(c.PhysicalArmor.Value));
    if (c.MysticalArmor > 0) s.add(fib(c.MysticalArmor.Value));
    const int64_t rating = combinedRating(c);
    // Whole-number division: a rating of 100 reads entry 4, and one below 25 reads entry 0.
    if (rating > 0) s.add(fib(rating / 25));
    for (const int step : used(c.PowerSteps, c.PowerCount))
        if (step > 0) s.add(fib(step));
    // The sum was already held before this division, so the result is at most 715827882.
    int64_t sum = s.value() / 3;
    if (sum > 100) {
        // Two leading digits kept: 101 gives 100, 999 gives 990, 12345 gives 12000.
        int64_t scale = 1;
        // For 12345 the scale climbs to 1000, where 12 is left; multiplying back gives 12000.
        while (sum / scale >= 100)
            scale *= 10;
        sum = sum / scale * scale;
    }
    return static_cast<int32_t>(sum);
}

// ---- Distinct lists -----------------------------------------------------------------------------

namespace {

// The texts in byte order, each once. The texts are views of the tables' own: a full table repeats
// each power and item name hundreds of times, so the repeats go first and only the distinct texts
// are sorted and copied.
std::vector<std::string> distinct(const std::vector<std::string_view>& texts) {
    const std::unordered_set<std::string_view> seen(texts.begin(), texts.end());
    std::vector<std::string_view> once(seen.begin(), seen.end());
    std::sort(once.begin(), once.end()); // compares bytes as unsigned, as std::string does
    // The copies are made here, so the returned list no longer depends on the tables.
    return {once.begin(), once.end()};
}

// The callback appends views, not copies, so it may only add texts that live in the lookup; a view
// of a temporary would dangle before distinct copies it.
template <class Each> std::vector<std::string_view> overCreatures(const Lookup& lookup, Each each) {
    std::vector<std::string_view> texts;
    for (const Creature& creature : used(lookup.Creatures, lookup.CreatureCount)) each(creature, texts);
    return texts;
}

template <class Record, std::size_t N>
void addItems(std::vector<std::string_view>& texts, const FixedList<Record, N>& list, int count) {
    for (const Record& item : used(list, count)) texts.push_back(item.Name);
}

} // namespace

std::vector<std::string> distinctTypes(const Lookup& lookup) {
    // Nothing is filtered: a creature with an empty type puts the empty text in the list.
    return distinct(overCreatures(lookup, [](const Creature& c, auto& out) { out.push_back(c.Type); }));
}

std::vector<std::string> distinctAttackTypes(const Lookup& lookup) {
    return distinct(overCreatures(lookup, [](const Creature& c, auto& out) {
        // The loop variable must stay a reference, because a view of a per-round copy would
        // dangle.
        for (const std::string& type : used(c.AttackTypes, c.AttackTypeCount)) out.push_back(type);
    }));
}

std::vector<std::string> distinctPowerNames(const Lookup& lookup) {
    return distinct(overCreatures(lookup, [](const Creature& c, auto& out) {
        const auto names = used(c.PowerNames, c.PowerCount);
        out.insert(out.end(), names.begin(), names.end());
    }));
}

std::vector<std::string> distinctHabitats(const Lookup& lookup) {
    return distinct(overCreatures(lookup, [](const Creature& c, auto& out) { out.push_back(c.Habitat); }));
}

std::vector<std::string> distinctEquipmentNames(const Lookup& lookup) {
    std::vector<std::string_view> texts = overCreatures(lookup, [](const Creature& c, auto& out) {
        // The count is held to the capacity before it is used as an iterator offset, so a wrong
        // count cannot run past the array.
        const int n = std::clamp(c.EquipmentCount, 0, Creature::EquipmentCapacity);
        out.insert(out.end(), c.EquipmentNames.begin(), c.EquipmentNames.begin() + n);
    });
    rule_tables::forEachEquipmentList([&](const auto& list) {
        // The lists hold different record types, hence the generic lambda. The order of collecting
        // does not matter, since distinct sorts at the end.
        if (list.texts.offeredToCreatures) addItems(texts, list.list(lookup), list.count(lookup));
    });
    return distinct(texts);
}

// ---- Powers and equipment lines -----------------------------------------------------------------

namespace {

// Lists of pairs (a name and its step or type) that travel together.
template <class Names, class Others> void sortPairs(Names& names, Others& others, int count) {
    exchangeSort(
        count, [&](int j, int i) { return names[static_cast<std::size_t>(j)] < names[static_cast<std::size_t>(i)]; },
        [&](int i, int j) {
            // Only names are compared, but both lists must be swapped, or a power would end up
            // with another power's step.
            std::swap(names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(j)]);
            std::swap(others[static_cast<std::size_t>(i)], others[static_cast<std::size_t>(j)]);
        });
}

// Removes pair index of 0..count-1 and lowers the count; nothing outside.
template <class Names, class Others> void removePair(Names& names, Others& others, int& count, int index) {
    const int n = std::clamp(count, 0, static_cast<int>(names.size()));
    if (index < 0 || index >= n) return;
    // Closes the gap by moving each later pair down by one: of 4 pairs with index 1 removed, pair
    // 2 goes to 1 and pair 3 to 2, and the count becomes 3. The old last slot is not cleared.
    for (auto i = static_cast<std::size_t>(index); i + 1 < static_cast<std::size_t>(n); ++i) {
        names[i] = std::move(names[i + 1]);
        others[i] = std::move(others[i + 1]);
    }
    count = n - 1;
}

} // namespace

namespace {
// Line of the first power of that name, or -1.
int powerLine(const Creature& c, const std::string& name) {
    for (auto [i, power] : indexed(used(c.PowerNames, c.PowerCount)))
        if (power == name) return i;
    return -1;
}
} // namespace

int addPower(Creature& c, const std::string& name) {
    // The search comes before the capacity test, so a full creature still gets the index of a
    // power it has. The existing step is kept.
    if (const int line = powerLine(c, name); line >= 0) return line;
    const int n = std::clamp(c.PowerCount, 0, Creature::PowerCapacity);
    if (n >= Creature::PowerCapacity) return -1;
    c.PowerNames[static_cast<std::size_t>(n)] = name;
    // Must be set, because a slot past the count may still hold the step of a removed power.
    c.PowerSteps[static_cast<std::size_t>(n)] = 0;
    c.PowerCount = n + 1;
    sortPairs(c.PowerNames, c.PowerSteps, c.PowerCount);
    // Sorting may have moved the new power away from the end, so its index is looked up again.
    return powerLine(c, name);
}

void forgetPower(Creature& c, int index) {
    removePair(c.PowerNames, c.PowerSteps, c.PowerCount, index);
}

// Unlike addPower, this does not look for an existing name: adding the same name twice gives two
// lines.
bool addEquipmentLine(Creature& c, const std::string& name) {
    const int n = std::clamp(c.EquipmentCount, 0, Creature::EquipmentCapacity);
    if (n >= Creature::EquipmentCapacity) return false;
    c.EquipmentNames[static_cast<std::size_t>(n)] = name;
    // The slot may still hold the type of a removed line.
    c.EquipmentTypes[static_cast<std::size_t>(n)].clear();
    c.EquipmentCount = n + 1;
    sortPairs(c.EquipmentNames, c.EquipmentTypes, c.EquipmentCount);
    return true;
}

void removeEquipmentLine(Creature& c, int index) {
    removePair(c.EquipmentNames, c.EquipmentTypes, c.EquipmentCount, index);
}

std::string lowerCased(std::string text) {
    for (char& ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the range tests
        // below, so the comparison is done on the unsigned byte.
        const auto b = static_cast<unsigned char>(ch);
        unsigned char lower = b;
        // In Windows-1252 most capitals lie 32 below their small letters (0xC4 to 0xE4). 0xD7 is
        // the multiplication sign and stays. 0x8A, 0x8C and 0x8E lie 16 below theirs, and 0x9F
        // pairs with 0xFF. Other bytes are unchanged, whatever the locale is.
        if (b >= 'A' && b <= 'Z')
            lower = static_cast<unsigned char>(b + 32);
        else if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
            lower = static_cast<unsigned char>(b + 32);
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            lower = static_cast<unsigned char>(b + 16);
        else if (b == 0x9F)
            lower = 0xFF;
        ch = static_cast<char>(lower);
    }
    return text;
}

int findIgnoringCase(const std::vector<std::string>& items, const std::string& name) {
    // The wanted name is lower-cased once, outside the loop; the items are lower-cased on copies,
    // so the list itself keeps its spelling.
    const std::string wanted = lowerCased(name);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (lowerCased(items[i]) == wanted) return static_cast<int>(i);
    return -1;
}

} // namespace creature_rules
