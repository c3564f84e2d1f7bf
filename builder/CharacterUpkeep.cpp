// Putting the character's lists in order, what its possessions weigh and cost in blood, and the
// values derived from the rest brought up to date.
#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Character.h"
#include "ExchangeSort.h"
#include "Functions.h"
#include "Lookup.h"
#include "PossessionKinds.h"
#include "SpellTree.h"

namespace {

// The exchange sort over a list of the character; `swapped(i, j)` runs after each exchange, so
// indices into the list can follow it.
template <class List, class Before, class Swapped>
void exchangeSort(List& list, int count, Before before, Swapped swapped) {
    auto at = [&](int i) -> typename List::value_type& { return list[static_cast<std::size_t>(i)]; };
    ::exchangeSort(
        usedCount(count, list.size()), [&](int j, int i) { return before(at(j), at(i)); },
        [&](int i, int j) {
            std::swap(at(i), at(j));
            swapped(i, j);
        });
}

template <class List, class Before>
void exchangeSort(List& list, int count, Before before) {
    exchangeSort(list, count, before, [](int, int) {});
}

// Texts compare byte by byte as unsigned numbers (std::string's own order): capitals first.
template <class T, std::size_t N>
void sortByName(FixedList<T, N>& list, int count) {
    exchangeSort(list, count, [](const T& a, const T& b) { return a.Name < b.Name; });
}

// A worn index follows its entry through an exchange of entries i and j.
void follow(int& worn, int i, int j) {
    if (worn == i)
        worn = j;
    else if (worn == j)
        worn = i;
}

// The weight text read in the locale's notation; a text that is no number weighs nothing.
double weightOf(const Equipment& item) { return toFloat(item.Weight).value_or(0.0) * item.Count; }

template <class T, std::size_t N>
double listWeight(const FixedList<T, N>& list, int count) {
    double weight = 0.0;
    for (const auto& entry : used(list, count)) weight += weightOf(entry);
    return weight;
}

} // namespace

void Character::SetRace(Race race) {
    RaceData = std::move(race);
    HasVersatility = RaceData.RacialAbilities.find("Versatility") != std::string::npos;
}

void Character::SortSkills() {
    sortByName(ArtisanSkills, ArtisanSkillCount);
    sortByName(KnowledgeSkills, KnowledgeSkillCount);
    sortByName(GeneralSkills, GeneralSkillCount);
}

void Character::DropUnusableSpells(const Lookup& lookup) {
    const int listCount = std::clamp(lookup.SpellListCount, 0, std::min(SpellListCapacity, Lookup::SpellListCapacity));
    for (int list = 0; list < listCount; ++list)
        if (!SpellTree::spellListUsable(*this, lookup, list)) SpellCounts[static_cast<std::size_t>(list)] = 0;
}

void Character::SortSpells(const Lookup& lookup) {
    const int listCount = std::clamp(lookup.SpellListCount, 0, std::min(SpellListCapacity, Lookup::SpellListCapacity));
    DropUnusableSpells(lookup);

    for (int list = 0; list < listCount; ++list) {
        const auto l = static_cast<std::size_t>(list);
        // By circle (no number counts as 0), then by name; each circle read once.
        const std::span<SharedRecord<Spell>> spells = used(Spells[l], SpellCounts[l]);
        exchangeSortByKey(spells.data(), static_cast<int>(spells.size()), [](const Spell& s) {
            return std::tuple<int, const std::string&>(toInteger(s.Circle).value_or(0), s.Name);
        });
    }
}

int Character::SettleDerived(const Lookup& lookup, const BloodExtras& extras, LPBreakDownServices* breakdown) {
    DropUnusableSpells(lookup);
    // Summed wide and kept within int: the extras come from edits and may be large.
    const auto stored = [](long long computed, int extra) {
        return static_cast<int>(std::clamp<long long>(computed + extra, INT_MIN, INT_MAX));
    };
    StoredBloodDamage = stored(TotalBloodDamage(), extras.damage);
    StoredBloodWounds = stored(TotalBloodWounds(), extras.wounds);
    StoredDepatterning = stored(TotalDepatterning(), extras.depatterning);
    return LegendPointsSpent(lookup, breakdown);
}

void Character::SortEquipment(const Lookup& lookup) {
    // Armours, shields and thread items move their worn indices along, missiles sort by more than
    // the name and valuables keep the order of their table: each has its own sort below.
    forEachPossessionKind([&](const auto& kind) {
        using Entry = typename std::remove_cvref_t<decltype(kind)>::Entry;
        if constexpr (!std::is_same_v<Entry, Armor> && !std::is_same_v<Entry, Shield> &&
                      !std::is_same_v<Entry, Missile> && !std::is_same_v<Entry, ThreadItem>)
            if (kind.texts.number != ValuableKind.texts.number) sortByName(kind.list(*this), kind.count(*this));
    });
    exchangeSort(Missiles, MissileCount, [](const Missile& a, const Missile& b) {
        return a.Name < b.Name || (a.Name == b.Name && a.TimesForged < b.TimesForged);
    });
    exchangeSort(
        Armors, ArmorCount, [](const Armor& a, const Armor& b) { return a.Name < b.Name; },
        [this](int i, int j) { follow(WornArmor, i, j); });
    exchangeSort(
        Shields, ShieldCount, [](const Shield& a, const Shield& b) { return a.Name < b.Name; },
        [this](int i, int j) { follow(WornShield, i, j); });
    exchangeSort(CustomItems, CustomItemCount, [](const std::string& a, const std::string& b) { return a < b; });
    exchangeSort(
        ThreadItems, ThreadItemCount, [](const ThreadItem& a, const ThreadItem& b) { return a.Name < b.Name; },
        [this](int i, int j) {
            follow(WornThreadArmor, i, j);
            follow(WornThreadShield, i, j);
        });
    SortValuables(lookup);
}

void Character::SortKnacks() {
    exchangeSort(Knacks, KnackCount, [](const Knack& a, const Knack& b) {
        return a.Name < b.Name || (a.Name == b.Name && a.Identifier < b.Identifier);
    });
}

void Character::SortValuables(const Lookup& lookup) {
    List<Equipment, ValuableCapacity> result{};
    int resultCount = 0;
    for (const Equipment& entry : used(lookup.Valuables, lookup.ValuableCount))
        for (const Equipment& own : used(Valuables, ValuableCount))
            if (own.Name == entry.Name && own.Count != 0) appendBounded(result, resultCount, own);
    Valuables = std::move(result);
    ValuableCount = resultCount;
}

double Character::EquipmentWeight() const {
    double weight = 0.0;
    // In the order of the file's sections, but thread items last.
    forEachPossessionKindInFileOrder([&](const auto& kind) {
        if (kind.texts.number != ThreadItemKind.texts.number) weight += listWeight(kind.list(*this), kind.count(*this));
    });
    // Thread items whose weight is no number add nothing; custom items weigh nothing.
    weight += listWeight(ThreadItems, ThreadItemCount);
    return weight;
}

int Character::EquipmentBloodDamage() const {
    int damage = 0;
    for (const Equipment& charm : BloodCharmKind.entries(*this))
        damage += charm.BloodDamage; // once per entry, whatever its count
    for (const ThreadItem& item : used(ThreadItems, ThreadItemCount)) damage += item.EffectiveBloodDamage();
    if (WornArmor >= 0 && WornArmor < usedCount(ArmorCount, Armors.size()))
        damage += Armors[static_cast<std::size_t>(WornArmor)].BloodDamage;
    return damage;
}

int Character::EquipmentBloodWounds() const {
    int wounds = 0;
    for (const Equipment& charm : BloodCharmKind.entries(*this))
        wounds += charm.BloodWounds;
    for (const ThreadItem& item : used(ThreadItems, ThreadItemCount)) wounds += item.EffectiveBloodWounds();
    if (WornArmor >= 0 && WornArmor < usedCount(ArmorCount, Armors.size()))
        wounds += Armors[static_cast<std::size_t>(WornArmor)].BloodWounds;
    return wounds;
}
