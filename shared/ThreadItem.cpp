/*
 * Works out what a thread item gives its bearer at the current rank. Numeric properties go through
 * one helper that takes the largest value over rank 0 and the ranks up to the current one, with
 * forging added afterwards where the item type earns it; texts come from the current rank alone.
 * Talents and spells are gathered from the same ranks into working lists inside the item, which go
 * stale when the ranks or the current rank change and must be merged again before they are read.
 */
#include "ThreadItem.h"

#include <algorithm>
#include <utility>

#include "Functions.h"

// The comparison is exact, quotes included; the two accepted texts differ only in the case of the
// last word's first letter.
bool isUnarmedWeaponType(const std::string& itemType) {
    return itemType == "'Unarmed' Weapon" || itemType == "'Unarmed' weapon";
}

namespace {

// Decides whether forging raises the damage step. Armor and shields are not in the list.
bool isWeaponType(const std::string& itemType) {
    return itemType == "Melee Weapon" || itemType == "Throwing Weapon" || itemType == "Missile Weapon" ||
           isUnarmedWeaponType(itemType);
}

} // namespace

// Both fields are inherited, so they are assigned in the body; a member initializer list cannot
// name them.
ThreadItem::ThreadItem() {
    Name = "New Thread Item";
    Category = "Thread";
}

// The bound is the fixed 14, not the item's own MaxRank: a CurrentRank of -1 gives 0 and 20 gives
// 14.
int ThreadItem::currentRankIndex() const {
    return std::clamp(CurrentRank, 0, MaxRankLimit);
}

namespace {

// The largest value of one property over rank 0 and ranks 1 to the current rank.
int largestOverRanks(const ThreadItem& item, int ThreadItemRank::*property) {
    // Starting from rank 0's value instead of zero lets a penalty survive: with -2 at rank 0 and
    // no thread woven the result is -2, while a woven rank that leaves the property at 0 lifts it
    // to 0.
    int value = item.Ranks[0].*property;
    for (int r = 1; r <= item.currentRankIndex(); ++r)
        value = std::max(value, item.Ranks[r].*property);
    return value;
}

} // namespace

// Ranks replace each other and do not add up: bonuses of 1, 3 and 2 at ranks 0 to 2 give 3 at rank
// 2.
int ThreadItem::EffectiveAttackBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::AttackBonus);
}

int ThreadItem::EffectiveDamageStep() const {
    const int step = largestOverRanks(*this, &ThreadItemRank::DamageStep);
    // Forging is added once, after the maximum. Steps 5, 7 and 6 at ranks 0 to 2 with one forging
    // give 7 + 1 = 8 for a melee weapon, and 7 for a shield.
    return isWeaponType(ItemType) ? step + TimesForged : step;
}

int ThreadItem::EffectiveSize() const {
    return largestOverRanks(*this, &ThreadItemRank::Size);
}

int ThreadItem::EffectiveArmorRating() const {
    const int rating = largestOverRanks(*this, &ThreadItemRank::ArmorRating);
    return ItemType == "Armor" ? rating + TimesForged : rating;
}

int ThreadItem::EffectiveMysticArmorBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::MysticArmorBonus);
}
int ThreadItem::EffectiveDexterityBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::DexModifier);
}
int ThreadItem::EffectiveStrengthBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::StrModifier);
}
int ThreadItem::EffectiveToughnessBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::TghModifier);
}
int ThreadItem::EffectivePerceptionBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::PerModifier);
}
int ThreadItem::EffectiveWillpowerBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::WilModifier);
}
int ThreadItem::EffectiveCharismaBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::ChaModifier);
}
int ThreadItem::EffectiveMaxKarmaBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::MaxKarma);
}
int ThreadItem::EffectiveKarmaStepBonus() const {
    return largestOverRanks(*this, &ThreadItemRank::KarmaStep);
}
int ThreadItem::EffectiveInitiativeModifier() const {
    return largestOverRanks(*this, &ThreadItemRank::InitiativeModifier);
}
int ThreadItem::EffectivePhysicalDefense() const {
    return largestOverRanks(*this, &ThreadItemRank::PhysicalDefense);
}
int ThreadItem::EffectiveSpellDefense() const {
    return largestOverRanks(*this, &ThreadItemRank::SpellDefense);
}
int ThreadItem::EffectiveSocialDefense() const {
    return largestOverRanks(*this, &ThreadItemRank::SocialDefense);
}
int ThreadItem::EffectiveMovementDex() const {
    return largestOverRanks(*this, &ThreadItemRank::MovementDex);
}
int ThreadItem::EffectiveFlyingDex() const {
    return largestOverRanks(*this, &ThreadItemRank::FlyDex);
}
int ThreadItem::EffectiveCarryingCapacity() const {
    return largestOverRanks(*this, &ThreadItemRank::CarryingCapacity);
}
int ThreadItem::EffectiveWoundThreshold() const {
    return largestOverRanks(*this, &ThreadItemRank::WoundThreshold);
}
int ThreadItem::EffectiveKnockdown() const {
    return largestOverRanks(*this, &ThreadItemRank::Knockdown);
}
int ThreadItem::EffectiveRecoveryTests() const {
    return largestOverRanks(*this, &ThreadItemRank::RecoveryTests);
}
int ThreadItem::EffectiveRecoveryStep() const {
    return largestOverRanks(*this, &ThreadItemRank::RecoveryStep);
}
int ThreadItem::EffectiveDepatterningRating() const {
    return largestOverRanks(*this, &ThreadItemRank::DepatterningRating);
}
// Drawbacks follow the same rule as bonuses: 2 at rank 1 and 3 at rank 2 cost 3, not 5.
int ThreadItem::EffectiveBloodDamage() const {
    return largestOverRanks(*this, &ThreadItemRank::BloodDamage);
}
int ThreadItem::EffectiveBloodWounds() const {
    return largestOverRanks(*this, &ThreadItemRank::BloodWounds);
}

// A range left empty at the current rank stays empty, even if a lower rank has one.
std::string ThreadItem::CurrentShortRange() const {
    return Ranks[currentRankIndex()].ShortRange;
}
std::string ThreadItem::CurrentMediumRange() const {
    return Ranks[currentRankIndex()].MediumRange;
}
std::string ThreadItem::CurrentLongRange() const {
    return Ranks[currentRankIndex()].LongRange;
}
// The attribute belongs to the current rank, while the damage step it is shown with may be the
// maximum from a lower one.
std::string ThreadItem::CurrentAddAttribute() const {
    return Ranks[currentRankIndex()].AddAttribute;
}

// For example, rank 0 with A+2, A+1 and rank 1 with A+3, B+1 merge to A+3, A+3, B+1.
void ThreadItem::MergeTalentBonuses() {
    // Rank 0's pairs as they are, repeats included.
    const ThreadItemRank& basic = Ranks[0];
    // Only the count is reset; old texts may remain behind it, so readers must stop at the count.
    MergedTalentCount = 0;
    for (auto [k, id] : indexed(used(basic.TalentIds, basic.TalentCount))) {
        MergedTalentIds[MergedTalentCount] = id;
        MergedTalentBonuses[MergedTalentCount] = basic.TalentBonuses[k];
        ++MergedTalentCount;
    }

    // Each later pair raises every entry of its talent, or is appended when there is none; a full
    // list takes no further talents.
    for (int r = 1; r <= currentRankIndex(); ++r) {
        const ThreadItemRank& rank = Ranks[r];
        for (auto [k, id] : indexed(used(rank.TalentIds, rank.TalentCount))) {
            const int bonus = rank.TalentBonuses[k];
            bool found = false;
            // The list is looked through afresh for each pair, so a talent just appended is found
            // again when the same rank repeats it. There is no break after a match, because rank 0
            // may have left several entries to raise.
            for (auto [m, merged] : indexed(used(MergedTalentIds, MergedTalentCount))) {
                if (merged != id) continue;
                found = true;
                if (bonus > MergedTalentBonuses[m]) MergedTalentBonuses[m] = bonus;
            }
            if (!found && MergedTalentCount < ListCapacity) {
                MergedTalentIds[MergedTalentCount] = id;
                MergedTalentBonuses[MergedTalentCount] = bonus;
                ++MergedTalentCount;
            }
        }
    }

    // Identifiers are ordered as text, so "10" comes before "9". The swap must move identifier and
    // bonus together, since only their shared index ties them.
    exchangeSort(
        MergedTalentCount, [&](int j, int i) { return MergedTalentIds[j] < MergedTalentIds[i]; },
        [&](int i, int j) {
            std::swap(MergedTalentIds[i], MergedTalentIds[j]);
            std::swap(MergedTalentBonuses[i], MergedTalentBonuses[j]);
        });
}

// Built like the talent list, but a spell has no value to raise, so a later rank can only append.
void ThreadItem::MergeSpells() {
    const ThreadItemRank& basic = Ranks[0];
    MergedSpellCount = 0;
    for (auto [k, name] : indexed(used(basic.SpellNames, basic.SpellCount))) {
        MergedSpellNames[MergedSpellCount] = name;
        MergedSpellDisciplines[MergedSpellCount] = basic.SpellDisciplines[k];
        ++MergedSpellCount;
    }

    for (int r = 1; r <= currentRankIndex(); ++r) {
        const ThreadItemRank& rank = Ranks[r];
        for (auto [k, name] : indexed(used(rank.SpellNames, rank.SpellCount))) {
            const std::string& discipline = rank.SpellDisciplines[k];
            bool known = false;
            // A spell is known only if name and discipline both match; the same name under two
            // disciplines makes two entries.
            for (auto [m, merged] : indexed(used(MergedSpellNames, MergedSpellCount)))
                if (merged == name && MergedSpellDisciplines[m] == discipline) known = true;
            if (!known && MergedSpellCount < ListCapacity) {
                MergedSpellNames[MergedSpellCount] = name;
                MergedSpellDisciplines[MergedSpellCount] = discipline;
                ++MergedSpellCount;
            }
        }
    }

    // Only the name decides the order; the discipline just travels with it.
    exchangeSort(
        MergedSpellCount, [&](int j, int i) { return MergedSpellNames[j] < MergedSpellNames[i]; },
        [&](int i, int j) {
            std::swap(MergedSpellNames[i], MergedSpellNames[j]);
            std::swap(MergedSpellDisciplines[i], MergedSpellDisciplines[j]);
        });
}
