// Effective attributes, blood totals, free talent ranks, initiative, defences and armour.
#include "Character.h"
#include "DerivedValues.h"
#include "PossessionKinds.h"

using derived::add16;
using derived::isArmourPiece;

namespace {

// These numbers skip Toughness, so they differ from the 0 to 5 attribute numbers of Character:
// Perception is 2 here but 3 there. The two must not be mixed.
enum BloodSwornAttribute : int16_t {
    SwornDexterity = 0,
    SwornStrength,
    SwornPerception,
    SwornWillpower,
    SwornCharisma,
    SwornNone = -1
};

// Both choices are tested separately, so a bond naming the same attribute twice gives 3.
int32_t bloodSwornBonus(const BloodSworn& bond, int16_t attribute) {
    // The SwornNone test matters for Toughness: without it, a bond field holding -1 would match
    // and grant a bonus.
    if (!bond.Active || bond.Broken || attribute == SwornNone) return 0;
    int32_t bonus = 0;
    if (bond.PlusTwoAttribute == attribute) bonus += 2;
    if (bond.PlusOneAttribute == attribute) bonus += 1;
    return bonus;
}

// Sum of a circle-ability modifier over circles 4 and up of the first discipline and, only when
// the first discipline counts, of the second.
int32_t highCircleAbilities(const Character& c, int CircleAbility::*modifier) {
    auto sum = [modifier](const Discipline& discipline) {
        int32_t total = 0;
        // Circles is indexed by circle number, so the circle reached is capped at the last slot
        // before the loop reads it.
        const int last = std::min(discipline.CircleReached, Discipline::circleSlots - 1);
        // Abilities add up circle by circle: at circle 6 the modifiers of circles 4, 5 and 6 all
        // count.
        for (int circle = 4; circle <= last; ++circle)
            total += discipline.Circles[static_cast<std::size_t>(circle)].Ability.*modifier;
        return total;
    };
    // A first discipline at circle 3 gives 0 even when the second has reached circle 5.
    if (c.FirstDiscipline.CircleReached < 4) return 0;
    int32_t total = sum(c.FirstDiscipline);
    if (c.SecondDiscipline.CircleReached >= 4) total += sum(c.SecondDiscipline);
    return total;
}

// A worn index that names an entry of its list, or -1.
int wornEntry(int index, int count, std::size_t capacity) {
    // An index left pointing past the used entries is treated like nothing worn, so callers only
    // need to test for a result of 0 or more.
    return index >= 0 && index < usedCount(count, capacity) ? index : -1;
}

// The member pointer picks which bonus is read from each thread item. No worn test is made here,
// so an armour piece adds its attribute bonus even when it is not worn, unlike in the defence and
// armour sums.
int16_t effectiveAttribute(const Character& c, int value, int (ThreadItem::*bonus)() const,
                           int16_t swornAttribute) {
    int16_t result = static_cast<int16_t>(value);
    for (const ThreadItem& item : used(c.ThreadItems, c.ThreadItemCount))
        result = add16(result, (item.*bonus)());
    return add16(result, bloodSwornBonus(c.BloodSwornBond, swornAttribute));
}

// Selects the field to add, so that one walk over the sources in bloodTotal serves all three
// totals.
enum class BloodValue { Damage, Wounds, Depatterning };

int32_t bloodValue(const Equipment& item, BloodValue which) {
    switch (which) {
    case BloodValue::Damage:
        return item.BloodDamage;
    case BloodValue::Wounds:
        return item.BloodWounds;
    case BloodValue::Depatterning:
        return item.DepatterningRating;
    }
    return 0;
}

int32_t bloodValue(const BloodMagic& bond, BloodValue which) {
    switch (which) {
    case BloodValue::Damage:
        return bond.BloodDamage;
    case BloodValue::Wounds:
        return bond.BloodWounds;
    case BloodValue::Depatterning:
        return bond.DepatterningRating;
    }
    return 0;
}

// Thread items are asked for their effective values through methods, where the other overloads
// read stored fields.
int32_t bloodValue(const ThreadItem& item, BloodValue which) {
    switch (which) {
    case BloodValue::Damage:
        return item.EffectiveBloodDamage();
    case BloodValue::Wounds:
        return item.EffectiveBloodWounds();
    case BloodValue::Depatterning:
        return item.EffectiveDepatterningRating();
    }
    return 0;
}

// The entry type of the list selects the bloodValue overload; an empty list gives 0.
template <class List> int32_t sumBlood(const List& list, int count, BloodValue which) {
    int32_t total = 0;
    for (const auto& entry : used(list, count)) total += bloodValue(entry, which);
    return total;
}

// Everything but the familiar and the revivals, which count for blood damage only.
int32_t bloodTotal(const Character& c, BloodValue which) {
    int32_t total = sumBlood(BloodCharmKind.list(c), BloodCharmKind.count(c), which);
    // Ordinary armour costs blood only while worn, whereas blood charms and thread items count
    // simply by being owned.
    const int armour = wornEntry(c.WornArmor, c.ArmorCount, c.Armors.size());
    if (armour >= 0) total += bloodValue(c.Armors[static_cast<std::size_t>(armour)], which);
    total += sumBlood(c.ThreadItems, c.ThreadItemCount, which);
    total += sumBlood(c.BloodPromises, c.BloodPromiseCount, which);
    // Only Active is tested for the bonds, so a broken bond that is still active keeps its blood
    // cost although it no longer gives attribute or defence bonuses.
    if (c.BloodSwornBond.Active) total += bloodValue(c.BloodSwornBond, which);
    if (c.GroupPatternBond.Active) total += bloodValue(c.GroupPatternBond, which);
    total += sumBlood(c.BloodPeaces, c.BloodPeaceCount, which);
    total += sumBlood(c.BloodOaths, c.BloodOathCount, which);
    return total;
}

// Defense-thread rank of the bonds (while active and intact) and of every pattern item.
int32_t patternDefense(const Character& c, int thread) {
    const auto t = static_cast<std::size_t>(thread);
    int32_t total = 0;
    if (c.GroupPatternBond.Active && !c.GroupPatternBond.Broken)
        total += c.GroupPatternBond.Pattern.DefenseThreadRanks[t];
    if (c.FamiliarData.Active && !c.FamiliarData.Broken)
        total += c.FamiliarData.Pattern.DefenseThreadRanks[t];
    // Pattern items have no active or broken test; each used entry counts.
    for (const PatternItem& pattern : used(c.PatternItems, c.PatternItemCount))
        total += pattern.DefenseThreadRanks[t];
    return total;
}

} // namespace

// The index must name an existing thread item, as it is used unchecked. A worn index of -1 matches
// no item, so an unworn armour piece gives false while any other kind gives true.
bool Character::threadItemCounts(int index) const {
    return !isArmourPiece(ThreadItems[static_cast<std::size_t>(index)].ItemType) ||
           index == WornThreadArmor || index == WornThreadShield;
}

int16_t Character::Dexterity() const {
    return effectiveAttribute(*this, DexterityValue, &ThreadItem::EffectiveDexterityBonus, SwornDexterity);
}

int16_t Character::Strength() const {
    return effectiveAttribute(*this, StrengthValue, &ThreadItem::EffectiveStrengthBonus, SwornStrength);
}

// Passing SwornNone makes the bond bonus 0, so only thread items can raise Toughness here.
int16_t Character::Toughness() const {
    return effectiveAttribute(*this, ToughnessValue, &ThreadItem::EffectiveToughnessBonus, SwornNone);
}

int16_t Character::Perception() const {
    return effectiveAttribute(*this, PerceptionValue, &ThreadItem::EffectivePerceptionBonus, SwornPerception);
}

int16_t Character::Willpower() const {
    return effectiveAttribute(*this, WillpowerValue, &ThreadItem::EffectiveWillpowerBonus, SwornWillpower);
}

int16_t Character::Charisma() const {
    return effectiveAttribute(*this, CharismaValue, &ThreadItem::EffectiveCharismaBonus, SwornCharisma);
}

int32_t Character::TotalBloodDamage() const {
    int32_t total = bloodTotal(*this, BloodValue::Damage);
    if (BloodSwornBond.Active) total += BloodSwornBond.Revivals;
    // As with the bonds, the familiar's blood damage depends on Active alone, while its defence
    // threads also need it unbroken.
    if (FamiliarData.Active) total += FamiliarData.BloodDamage;
    return total;
}

int32_t Character::TotalBloodWounds() const {
    return bloodTotal(*this, BloodValue::Wounds);
}

int32_t Character::TotalDepatterning() const {
    return bloodTotal(*this, BloodValue::Depatterning);
}

int32_t Character::FreeTalentRanksLeft() const {
    if (FirstDiscipline.CircleReached < 1) return 0;
    const Circle& circle = FirstDiscipline.Circles[1];
    // Talent slots are numbered from 1, and the clamp keeps a talent count outside the slot range
    // from reading past the last slot.
    const int last = std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
    int32_t given = 0;
    for (int slot = 1; slot <= last; ++slot)
        given += FirstDiscipline.ranks(1, slot).FreeRanks;
    // Free ranks of 3, 2 and 1 leave 2; ranks of 4, 3 and 2 give -1, which tells the caller that
    // too many were handed out.
    return 8 - given;
}

// Starts from the step of the effective Dexterity, so attribute bonuses are already in it. With
// step 6, armour penalty 3, shield penalty 1, a thread item modifier of 1 and abilities worth 2,
// the armoured result is 5.
int32_t Character::Initiative(const Lookup& lookup, unsigned char armoured) const {
    int32_t v = lookup.attributeRow(Dexterity()).Step;
    // Only the exact value 1 means armoured; any other nonzero value leaves armour and shield out.
    if (armoured == 1) {
        const int armour = wornEntry(WornArmor, ArmorCount, Armors.size());
        if (armour >= 0) v -= Armors[static_cast<std::size_t>(armour)].InitiativePenalty;
        const int shield = wornEntry(WornShield, ShieldCount, Shields.size());
        if (shield >= 0) v -= Shields[static_cast<std::size_t>(shield)].InitiativePenalty;
    }
    for (auto [i, item] : indexed(used(ThreadItems, ThreadItemCount))) {
        // Worn thread armour and shields follow the armoured switch, while other thread items
        // change initiative in both cases.
        const bool counts = isArmourPiece(item.ItemType)
                                ? (i == WornThreadArmor || i == WornThreadShield) && armoured == 1
                                : true;
        if (counts) v += item.EffectiveInitiativeModifier();
    }
    v += highCircleAbilities(*this, &CircleAbility::InitiativeModifier);
    // The floor comes last, so that bonuses first offset the penalties: 2 - 4 + 3 gives 1, not 4.
    return v < 1 ? 1 : v;
}

namespace {

// Shared by the three defences, which differ in the attribute, the modifiers and the thread number
// they pass. A table defence of 7 with race 1, thread items 2, abilities 1 and pattern threads 1
// gives 12. Unlike initiative, the result has no lower limit.
int32_t defense(const Lookup& lookup, const Character& c, int16_t attribute, int raceModifier,
                int (ThreadItem::*threadBonus)() const, int CircleAbility::*abilityModifier, int thread) {
    int32_t v = lookup.attributeRow(attribute).Defense + raceModifier;
    for (auto [i, item] : indexed(used(c.ThreadItems, c.ThreadItemCount))) {
        // Ordinary armour and shields add nothing to a defence; a thread armour piece does so only
        // while worn.
        if (!isArmourPiece(item.ItemType) || i == c.WornThreadArmor || i == c.WornThreadShield)
            v += (item.*threadBonus)();
    }
    v += highCircleAbilities(c, abilityModifier);
    return v + patternDefense(c, thread);
}

// Thread items that count towards the armour values in a mode.
int32_t threadArmour(const Character& c, int16_t mode, int (ThreadItem::*value)() const) {
    int32_t total = 0;
    for (auto [i, item] : indexed(used(c.ThreadItems, c.ThreadItemCount))) {
        // Mode 1 takes the worn thread armour, mode 2 also the worn thread shield. Thread items
        // that are not armour pieces count in every mode, even 0.
        const bool counts = isArmourPiece(item.ItemType) ? (i == c.WornThreadArmor && mode != 0) ||
                                                               (i == c.WornThreadShield && mode == 2)
                                                         : true;
        if (counts) total += (item.*value)();
    }
    return total;
}

} // namespace

// The attribute is the effective one, so a thread item can raise this defence twice: through a
// higher table row and through its own defence bonus.
int32_t Character::PhysicalDefense(const Lookup& lookup) const {
    return defense(lookup, *this, Dexterity(), RaceData.PhysicalDefenseModifier,
                   &ThreadItem::EffectivePhysicalDefense, &CircleAbility::PhysicalDefenseModifier,
                   PatternItem::PhysicalDefenseThread);
}

int32_t Character::SpellDefense(const Lookup& lookup) const {
    return defense(lookup, *this, Perception(), RaceData.SpellDefenseModifier, &ThreadItem::EffectiveSpellDefense,
                   &CircleAbility::SpellDefenseModifier, PatternItem::SpellDefenseThread);
}

int32_t Character::SocialDefense(const Lookup& lookup) const {
    return defense(lookup, *this, Charisma(), RaceData.SocialDefenseModifier, &ThreadItem::EffectiveSocialDefense,
                   &CircleAbility::SocialDefenseModifier, PatternItem::SocialDefenseThread);
}

int16_t Character::PhysicalArmor(int16_t mode) const {
    int32_t v = RaceData.NaturalPhysicalArmor;
    const int armour = wornEntry(WornArmor, ArmorCount, Armors.size());
    if (mode != 0 && armour >= 0) {
        const Armor& worn = Armors[static_cast<std::size_t>(armour)];
        // Each forging adds a point: a rating of 5 forged twice protects for 7.
        v += worn.ArmorRating + worn.TimesForged;
    }
    const int shield = wornEntry(WornShield, ShieldCount, Shields.size());
    // The shield needs mode 2 exactly, while the armour above counts in any mode but 0.
    if (mode == 2 && shield >= 0) v += Shields[static_cast<std::size_t>(shield)].ArmorRating;
    v += threadArmour(*this, mode, &ThreadItem::EffectiveArmorRating);
    return static_cast<int16_t>(v);
}

// Effective Willpower chooses the table row, so its bonuses count even in mode 0. Forging does not
// enter here, only the armour's own mystic bonus. The sum is made in 32 bits and narrowed at the
// end.
int16_t Character::MysticArmor(const Lookup& lookup, int16_t mode) const {
    int32_t v = lookup.attributeRow(Willpower()).MysticArmor + RaceData.NaturalMysticalArmor;
    const int armour = wornEntry(WornArmor, ArmorCount, Armors.size());
    if (mode != 0 && armour >= 0) v += Armors[static_cast<std::size_t>(armour)].MysticArmorBonus;
    const int shield = wornEntry(WornShield, ShieldCount, Shields.size());
    if (mode == 2 && shield >= 0) v += Shields[static_cast<std::size_t>(shield)].MysticArmorBonus;
    v += threadArmour(*this, mode, &ThreadItem::EffectiveMysticArmorBonus);
    return static_cast<int16_t>(v);
}
