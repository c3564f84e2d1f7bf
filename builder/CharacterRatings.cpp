// The combined talent list, movement, carrying, the ratings, recovery, karma and money left.
#include <cmath>

#include "Character.h"
#include "DerivedValues.h"
#include "Functions.h"

using derived::add16;
using derived::isDurabilityIdentifier;

namespace {

// Sum of a thread-item value over the items that count as worn or as no armour piece.
template <class Owner> int32_t countedThreadItems(const Owner& c, int (ThreadItem::*value)() const) {
    int32_t total = 0;
    for (auto [i, item] : indexed(used(c.ThreadItems, c.ThreadItemCount))) {
        // Armour pieces count only at the two worn indices, while every other kind counts just by
        // being in the list. The index i must therefore be the position in ThreadItems, as the
        // worn indices are.
        if (!derived::isArmourPiece(item.ItemType) || i == c.WornThreadArmor || i == c.WornThreadShield)
            total += (item.*value)();
    }
    return total;
}

// Circles are counted from 1, so a discipline with no circle gives 0 or less and loops up to this
// value do not run. The upper limit keeps the index inside Circles.
int lastCircle(const Discipline& discipline) {
    return std::min(discipline.CircleReached, Discipline::circleSlots - 1);
}

int lastSlot(const Circle& circle) {
    return std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
}

// Rounds to a tenth, halves to the even tenth; the result is a whole number of tenths.
double tenths(double silver) {
    // The caller divides by 10 to get silver back. Under the default rounding mode 0.25 silver
    // becomes 2 tenths and 0.75 becomes 8.
    return std::nearbyint(silver * 10.0);
}

std::string movement(const Lookup& lookup, int32_t row) {
    // Negative modifiers can push the sum below the first row: Dexterity 4 with a modifier of -5
    // gives -1, which is read as row 1.
    if (row < 1) row = 1;
    const Attribute& attribute = lookup.attributeRow(row);
    return std::to_string(attribute.FullMovement) + " / " + std::to_string(attribute.CombatMovement);
}

} // namespace

void Character::BuildTalentList() {
    // Cleared before the early return, so a character without a first discipline ends up with an
    // empty list, whatever the second one holds.
    AllTalentCount = 0;
    if (FirstDiscipline.CircleReached <= 0) return;
    int count = 0;
    auto append = [this, &count](const TalentRules& talent, const TalentRanks& ranks) {
        // Talents beyond the capacity are dropped without notice. This happens before sorting, so
        // the last ones read are lost, not the last by name.
        if (count >= AllTalentCapacity) return;
        Talent& entry = AllTalents[static_cast<std::size_t>(count++)];
        // A discipline keeps rules and ranks apart, so the two base parts of the entry are filled
        // one after the other.
        static_cast<TalentRules&>(entry) = talent;
        static_cast<TalentRanks&>(entry) = ranks;
    };
    for (int c = 1; c <= lastCircle(FirstDiscipline); ++c) {
        const Circle& circle = FirstDiscipline.Circles[static_cast<std::size_t>(c)];
        for (int t = 1; t <= lastSlot(circle); ++t)
            append(circle.Talents[static_cast<std::size_t>(t)], FirstDiscipline.ranks(c, t));
    }
    if (SecondDiscipline.CircleReached > 0) {
        for (int c = 1; c <= lastCircle(SecondDiscipline); ++c) {
            const Circle& circle = SecondDiscipline.Circles[static_cast<std::size_t>(c)];
            for (int t = 1; t <= lastSlot(circle); ++t) {
                const TalentRules& talent = circle.Talents[static_cast<std::size_t>(t)];
                const TalentRanks& ranks = SecondDiscipline.ranks(c, t);
                // From the second discipline, talents with a link circle and the Durability
                // talents are left out; the first discipline's talents go in unfiltered.
                if (ranks.LinkCircle == 0 && !isDurabilityIdentifier(talent.Identifier))
                    append(talent, ranks);
            }
        }
    }
    auto talent = [&](int i) -> Talent& { return AllTalents[static_cast<std::size_t>(i)]; };
    // Sorts by the local count, because AllTalentCount is still 0 here and is set only once the
    // list is in order.
    exchangeSort(
        count, [&](int j, int i) { return talent(j).Name < talent(i).Name; },
        [&](int i, int j) { std::swap(talent(i), talent(j)); });
    AllTalentCount = static_cast<int16_t>(count);
}

std::string Character::MovementText(const Lookup& lookup) const {
    return movement(lookup, int32_t{Dexterity()} + RaceData.MovementModifier +
                    countedThreadItems(*this, &ThreadItem::EffectiveMovementDex));
}

std::string Character::FlyingMovementText(const Lookup& lookup) const {
    // cannotFly is a marker, not a number to add, so it has to be caught before the sum.
    if (RaceData.FlyingModifier == cannotFly) return "N/A";
    return movement(lookup, int32_t{Dexterity()} + RaceData.FlyingModifier +
                    countedThreadItems(*this, &ThreadItem::EffectiveFlyingDex));
}

int16_t Character::CarryingStrength() const {
    const int16_t strength =
        add16(Strength(), countedThreadItems(*this, &ThreadItem::EffectiveCarryingCapacity));
    // Penalties from items cannot bring the result below 1: Strength 3 with -5 gives 1.
    return strength < 1 ? int16_t{1} : strength;
}

// Not const, because merging rewrites the items' merged talent lists; UnconsciousnessRating and
// DeathRating call this and are not const for the same reason.
int16_t Character::durabilityBonusRanks() {
    int16_t ranks = 0;
    for (auto [i, item] : indexed(used(ThreadItems, ThreadItemCount))) {
        if (!threadItemCounts(i)) continue;
        // Must come before the merged ids and bonuses are read, or the loop would work on lists
        // from an earlier state of the item.
        item.MergeTalentBonuses();
        for (auto [k, id] : indexed(used(item.MergedTalentIds, item.MergedTalentCount)))
            if (isDurabilityIdentifier(id))
                ranks = add16(ranks, item.MergedTalentBonuses[static_cast<std::size_t>(k)]);
    }
    // Pattern items and the familiar are read at slot 0 only, while the group pattern further down
    // is read over all its counted threads.
    auto firstSlot = [&ranks](const PatternItem& pattern) {
        if (isDurabilityIdentifier(pattern.ThreadTalents[0])) ranks = add16(ranks, pattern.ThreadRanks[0]);
    };
    for (const PatternItem& pattern : used(PatternItems, PatternItemCount)) firstSlot(pattern);
    if (FamiliarData.Active && !FamiliarData.Broken) firstSlot(FamiliarData.Pattern);
    // A promise has no rank of its own here, so each one made on Durability adds a single rank.
    for (const auto& promise : used(BloodPromises, BloodPromiseCount))
        if (isDurabilityIdentifier(promise.Ability)) ranks = add16(ranks, 1);
    if (GroupPatternBond.Active && !GroupPatternBond.Broken) {
        const PatternItem& pattern = GroupPatternBond.Pattern;
        // Ids and ranks are parallel arrays: k must index the same thread in both.
        for (auto [k, talent] : indexed(used(pattern.ThreadTalents, pattern.ThreadCount)))
            if (isDurabilityIdentifier(talent))
                ranks = add16(ranks, pattern.ThreadRanks[static_cast<std::size_t>(k)]);
    }
    return ranks;
}

namespace {

// The first discipline's talents with a rating modifier add (bonus + rank) times it.
int16_t talentRating(const Discipline& discipline, int16_t start, int16_t bonus, int TalentRules::*modifier) {
    // The bonus only works through a talent whose modifier is not zero. From a start of 30, with
    // bonus 2, rank 5 and modifier 6, the rating grows by 42 to 72; a talent with modifier 0 adds
    // nothing.
    int16_t rating = start;
    for (int c = 1; c <= lastCircle(discipline); ++c) {
        const Circle& circle = discipline.Circles[static_cast<std::size_t>(c)];
        for (int t = 1; t <= lastSlot(circle); ++t) {
            const TalentRules& talent = circle.Talents[static_cast<std::size_t>(t)];
            const int16_t ranks = add16(bonus, discipline.ranks(c, t).Rank);
            rating = add16(rating, static_cast<int16_t>(ranks * static_cast<int16_t>(talent.*modifier)));
        }
    }
    return rating;
}

} // namespace

int16_t Character::UnconsciousnessRating(const Lookup& lookup) {
    // The row comes from Toughness(), not from the stored ToughnessValue.
    const int16_t start = static_cast<int16_t>(lookup.attributeRow(Toughness()).UnconsciousnessRating);
    return talentRating(FirstDiscipline, start, durabilityBonusRanks(),
                        &TalentRules::UnconsciousnessRatingModifier);
}

int16_t Character::DeathRating(const Lookup& lookup) {
    const int16_t start = static_cast<int16_t>(lookup.attributeRow(Toughness()).DeathRating);
    int16_t rating =
        talentRating(FirstDiscipline, start, durabilityBonusRanks(), &TalentRules::DeathRatingModifier);
    // Each upheld Blood Peace adds one point, on top of the talents; the unconsciousness rating
    // has no such step.
    for (const auto& peace : used(BloodPeaces, BloodPeaceCount))
        if (peace.Upheld) rating = add16(rating, 1);
    return rating;
}

int16_t Character::WoundThreshold(const Lookup& lookup) const {
    // One slot of DefenseThreadRanks holds the thread for the wound threshold, and the same index
    // serves the familiar, the group pattern and the pattern items.
    const auto thread = static_cast<std::size_t>(PatternItem::WoundThresholdThread);
    int16_t v = static_cast<int16_t>(lookup.attributeRow(Toughness()).WoundThreshold);
    v = add16(v, RaceData.WoundThresholdModifier);
    v = add16(v, countedThreadItems(*this, &ThreadItem::EffectiveWoundThreshold));
    // The familiar and the group pattern count only while active and not broken; pattern items
    // have no such condition.
    if (FamiliarData.Active && !FamiliarData.Broken)
        v = add16(v, FamiliarData.Pattern.DefenseThreadRanks[thread]);
    if (GroupPatternBond.Active && !GroupPatternBond.Broken)
        v = add16(v, GroupPatternBond.Pattern.DefenseThreadRanks[thread]);
    for (const PatternItem& pattern : used(PatternItems, PatternItemCount))
        v = add16(v, pattern.DefenseThreadRanks[thread]);
    return v;
}

std::string Character::RecoveryTestsText(const Lookup& lookup) const {
    // The one-half sign as a single byte, as in Latin-1 and Windows-1252. It is not valid UTF-8 on
    // its own, so the text has to be shown in such a code page.
    const std::string half = "\xBD";
    const double x = static_cast<double>(lookup.attributeRow(Toughness()).RecoveryTestsPerDay) +
                     countedThreadItems(*this, &ThreadItem::EffectiveRecoveryTests);
    // Handled apart so that one half is shown as the sign alone, without a leading 0.
    if (x == 0.5) return half;
    const double whole = std::trunc(x);
    std::string text = std::to_string(static_cast<long long>(whole));
    // Any fraction is written as one half: 2.5 gives 2 followed by the sign, and a whole 3 gives
    // just 3.
    if (x != whole) text += half;
    return text;
}

int16_t Character::RecoveryStep(const Lookup& lookup) const {
    return add16(static_cast<int16_t>(lookup.attributeRow(Toughness()).Step),
                 countedThreadItems(*this, &ThreadItem::EffectiveRecoveryStep));
}

int16_t Character::MaximumKarma() const {
    int16_t karma = static_cast<int16_t>(RaceData.MaximumKarma);
    // Both disciplines add the modifiers of every circle reached, not only of the latest one.
    for (const Discipline* discipline : {&FirstDiscipline, &SecondDiscipline})
        for (int c = 1; c <= lastCircle(*discipline); ++c)
            karma =
                add16(karma, discipline->Circles[static_cast<std::size_t>(c)].Ability.MaximumKarmaModifier);
    return add16(karma, countedThreadItems(*this, &ThreadItem::EffectiveMaxKarmaBonus));
}

int16_t Character::KarmaStep() const {
    return add16(static_cast<int16_t>(RaceData.KarmaStep),
                 countedThreadItems(*this, &ThreadItem::EffectiveKarmaStepBonus));
}

double Character::MoneyLeft() {
    // The rounded debt is written back to the character, which is why this method is not const.
    Debt = tenths(Debt) / 10.0;
    double total = -Debt;
    // Valuables are added unrounded and the total is rounded once at the end. A debt of 12.34 is
    // stored as 12.3; with two valuables worth 5 each, -2.3 is returned, a negative result meaning
    // money owed.
    for (const Equipment& valuable : used(Valuables, ValuableCount)) total += valuable.Count * valuable.Cost;
    return tenths(total) / 10.0;
}
