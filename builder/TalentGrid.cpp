/*
 * Turns a character's talents into display rows and turns a row's name back into the talent behind
 * it. fillTalentGrid walks the reached circles of both disciplines, merges talents they share into
 * one row, then adds the high-circle and versatility rows. The selection goes the other way:
 * selectTalent maps a name to a numeric Selection, and selectedTalent maps that to pointers into
 * the character. Both directions rely on the same circle and slot bounds. Filling the grid also
 * rewrites the link fields of second-discipline talents, so it changes the character.
 */
#include "TalentGrid.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

namespace TalentGrid {

namespace {

// Circles are counted from 1 and index 0 is passed over, so the highest usable circle is
// circleSlots - 1. The clamp keeps a stored circle that is negative or too large from indexing
// outside the array.
int reached(const Discipline& d) {
    return std::clamp(d.CircleReached, 0, Discipline::circleSlots - 1);
}
// Slots count from 1 as circles do, hence the same upper bound of one less than the array size.
int slotsOf(const Circle& circle) {
    return std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
}

const TalentRules& at(const Discipline& d, int c, int t) {
    return d.Circles[static_cast<std::size_t>(c)].Talents[static_cast<std::size_t>(t)];
}

// Attribute numbers 0 to 5 follow the order of this array; any other number gives step 0.
int attributeStep(const Character& c, int attribute) {
    const int steps[] = {c.DexterityStep,  c.StrengthStep,  c.ToughnessStep,
                         c.PerceptionStep, c.WillpowerStep, c.CharismaStep};
    return attribute >= 0 && attribute <= 5 ? steps[attribute] : 0;
}

// Calls f(talent, ranks, circle, slot) for every talent of the reached circles; stops when f is
// true.
template <class D, class F> bool eachTalent(D& d, F&& f) {
    // D may be const or not, and the ranks reach f accordingly, so a caller can write to them only
    // through a non-const discipline. The result tells whether f stopped the walk.
    for (int c = 1; c <= reached(d); ++c)
        for (int t = 1; t <= slotsOf(d.Circles[static_cast<std::size_t>(c)]); ++t)
            if (f(at(d, c, t), d.ranks(c, t), c, t)) return true;
    return false;
}

// The rank of the base talent, searched in the first discipline, the second, the versatility
// talents; the talent whose ranks are `self` is skipped. -1 when not found.
int baseTalentRank(const Character& ch, const std::string& identifier, const TalentRanks* self) {
    int rank = -1;
    auto find = [&](const TalentRules& t, const TalentRanks& r, int, int) {
        // The talent itself is recognised by the address of its ranks, not by identifier, so
        // another copy with the same identifier still counts.
        if (&r == self || t.Identifier != identifier) return false;
        rank = r.Rank;
        return true;
    };
    // The || keeps the search order: the second discipline is walked only when the first has no
    // match.
    if (eachTalent(ch.FirstDiscipline, find) || eachTalent(ch.SecondDiscipline, find)) return rank;
    if (ch.HasVersatility)
        for (const Talent& t : used(ch.VersatilityTalents, ch.VersatilityTalentCount))
            if (find(t, t, 0, 0)) return rank;
    // Tells a missing talent from one held at rank 0, though talentRow shows both as "+0".
    return -1;
}

std::string stepText(const Lookup& lookup, int step) {
    if (step <= 0) return "-"; // a negative step shows as step 0 does
    return std::to_string(step) + " / " + lookup.diceText(step);
}

// The base column spells out what is added to the rank. Rank 4, attribute step 6, base talent at
// rank 3 and modifier -1 give "6+3-1" and step 4 + 6 - 1 + 3 = 12.
Row talentRow(const Character& ch, const Lookup& lookup, const TalentRules& talent, const TalentRanks& ranks,
              const std::string& discipline) {
    Row row{talent.Name, std::to_string(ranks.Rank), {}, {}, discipline};
    int step = 0;
    if (talent.AttributeKey >= 0 && talent.AttributeKey <= 5) {
        const int attribute = attributeStep(ch, talent.AttributeKey);
        row.base = std::to_string(attribute);
        step = ranks.Rank + attribute + talent.AttributeModifier;
    } else {
        // Without an attribute the step starts from 0 and leaves out the talent's own rank; if no
        // base talent adds to it, stepText shows "-".
        row.base = "-";
    }
    if (talent.BaseTalent != "(None)") {
        const int rank = baseTalentRank(ch, talent.BaseTalent, &ranks);
        row.base += "+" + std::to_string(std::max(rank, 0));
        if (rank > 0) step += rank;
    }
    // The sign is written by hand, so the number must be positive. Widening to long long first
    // keeps the absolute value defined even for the lowest int.
    if (talent.AttributeModifier != 0)
        row.base += (talent.AttributeModifier > 0 ? "+" : "-") +
                    std::to_string(std::abs(static_cast<long long>(talent.AttributeModifier)));
    row.step = stepText(lookup, step);
    return row;
}

Row highCircleRow(const Lookup& lookup, const Talent& talent, int attributeStepValue) {
    // A negative sum is held at 0 and still looked up as dice, where stepText would show "-".
    // Attribute step 7 and rank 3 give "10/" and its dice, without the spaces stepText puts around
    // the slash.
    const int step = std::max(attributeStepValue + talent.Rank, 0);
    return {talent.Name, std::to_string(talent.Rank), std::to_string(attributeStepValue),
            std::to_string(step) + "/" + lookup.diceText(step), "High Circle Talent."};
}

} // namespace

Grid fillTalentGrid(Character& ch, const Lookup& lookup) {
    Grid grid;
    // Entry k belongs to grid.rows[k]. That holds because the first discipline's rows go in before
    // all others; a row pushed earlier would shift the merge below onto wrong rows.
    std::vector<std::pair<int, int>> firstRows; // circle and slot of each first-discipline row
    eachTalent(ch.FirstDiscipline, [&](const TalentRules& t, const TalentRanks& r, int c, int s) {
        grid.rows.push_back(
            talentRow(ch, lookup, t, r, ch.FirstDiscipline.Name + "(" + std::to_string(c) + ")"));
        firstRows.emplace_back(c, s);
        return false;
    });
    // Durability talents are left out by identifier, with DurabilityMount as the exception. They
    // return before the link fields are touched.
    eachTalent(ch.SecondDiscipline, [&](const TalentRules& t, TalentRanks& r, int c, int) {
        if (t.Identifier.find("Durability") != std::string::npos && t.Identifier != "DurabilityMount")
            return false;
        // Cleared on each fill so that a link from an earlier state does not survive. Circle 0
        // means unlinked, as real circles start at 1.
        r.LinkCircle = 0;
        r.LinkSlot = 0;
        eachTalent(std::as_const(ch.FirstDiscipline),
                   [&](const TalentRules& first, const TalentRanks&, int fc, int fs) {
                       // Stops at the first match, so with duplicates the link goes to the lowest
                       // circle and slot.
                       if (first.Identifier != t.Identifier) return false;
                       r.LinkCircle = fc;
                       r.LinkSlot = fs;
                       return true;
                   });
        const std::string where = ch.SecondDiscipline.Name + "(" + std::to_string(c) + ")";
        if (r.LinkCircle == 0) {
            grid.rows.push_back(talentRow(ch, lookup, t, r, where));
            return false;
        }
        // The link was just found by the same walk that filled firstRows, so the search has a
        // match. The shared talent keeps the first discipline's row and numbers, and only its
        // discipline text grows, to something like "A(2), B(4)".
        const auto row =
            std::find(firstRows.begin(), firstRows.end(), std::make_pair(r.LinkCircle, r.LinkSlot));
        grid.rows[static_cast<std::size_t>(row - firstRows.begin())].discipline += ", " + where;
        return false;
    });
    // The higher of the two circles decides, so a second discipline alone can bring in these rows.
    // At circle 13 the first two appear; the third waits for 15.
    const int highest = std::max(ch.FirstDiscipline.CircleReached, ch.SecondDiscipline.CircleReached);
    if (highest >= 8) grid.rows.push_back(highCircleRow(lookup, ch.LeadershipTalent, ch.CharismaStep));
    if (highest >= 13) grid.rows.push_back(highCircleRow(lookup, ch.TalentPatternTalent, ch.PerceptionStep));
    if (highest >= 15)
        grid.rows.push_back(highCircleRow(lookup, ch.AttributePatternTalent, ch.PerceptionStep));
    if (ch.FirstDiscipline.CircleReached >= 1 && ch.HasVersatility) {
        grid.versatilityButtons = true;
        grid.rows.push_back({ch.VersatilityTalent.Name, std::to_string(ch.VersatilityTalent.Rank), "-", "-",
                             ch.RaceData.Name + " Racial Ability."});
        // Labels count from 1, while the slot in a Selection counts from 0: "Versatility Talent 1"
        // is slot 0.
        int number = 0;
        for (const Talent& t : used(ch.VersatilityTalents, ch.VersatilityTalentCount))
            grid.rows.push_back(
                talentRow(ch, lookup, t, t, "Versatility Talent " + std::to_string(++number)));
    }
    return grid;
}

Selection selectTalent(const Character& ch, const std::string& name) {
    Selection selection;
    // An empty name must stop here, or it would match a talent whose name is empty.
    if (ch.FirstDiscipline.CircleReached < 1 || name.empty()) return selection;
    eachTalent(ch.FirstDiscipline, [&](const TalentRules& t, const TalentRanks&, int c, int s) {
        // Returning false lets the walk go on, so a later match overwrites an earlier one.
        if (t.Name == name) selection = {c, s, 0, 0};
        return false;
    });
    if (selection.circle == 0 && ch.SecondDiscipline.CircleReached > 0)
        eachTalent(ch.SecondDiscipline, [&](const TalentRules& t, const TalentRanks&, int c, int s) {
            if (t.Name == name) selection = {0, 0, c, s};
            return false;
        });
    // These checks run even after a discipline match, so a versatility or high-circle talent of
    // the same name takes over the selection.
    if (ch.HasVersatility) {
        if (name == ch.VersatilityTalent.Name) {
            selection = {-1, -1, 0, 0};
        } else {
            const std::string trimmed = trimmedText(name);
            const auto talents = used(ch.VersatilityTalents, ch.VersatilityTalentCount);
            for (std::size_t i = 0; i < talents.size(); ++i)
                if (talents[i].Name == trimmed) selection = {-1, static_cast<int>(i), 0, 0};
        }
    }
    if (name == ch.LeadershipTalent.Name) selection = {-1, -2, 0, 0};
    if (name == ch.TalentPatternTalent.Name) selection = {-1, -3, 0, 0};
    if (name == ch.AttributePatternTalent.Name) selection = {-1, -4, 0, 0};
    return selection;
}

// Checks the selection against the character as it is now, since circles or talents may have
// changed after it was made. The pointers lead into the character, so writing through ranks
// changes it directly; they must not outlive it.
SelectedTalent selectedTalent(Character& ch, const Selection& s) {
    auto inDiscipline = [](Discipline& d, int c, int t) -> SelectedTalent {
        if (c < 1 || c > reached(d) || t < 1 || t > slotsOf(d.Circles[static_cast<std::size_t>(c)]))
            return {};
        return {&at(d, c, t), &d.ranks(c, t)};
    };
    // For these talents both pointers lead to the same object.
    auto held = [](Talent& talent) -> SelectedTalent { return {&talent, &talent}; };
    if (s.circle >= 1) return inDiscipline(ch.FirstDiscipline, s.circle, s.slot);
    if (s.circle == 0 && s.secondCircle >= 1)
        return inDiscipline(ch.SecondDiscipline, s.secondCircle, s.secondSlot);
    if (s.circle != -1) return {};
    if (s.slot >= 0)
        return s.slot < usedCount(ch.VersatilityTalentCount, ch.VersatilityTalents.size())
                   ? held(ch.VersatilityTalents[static_cast<std::size_t>(s.slot)])
                   : SelectedTalent{};
    switch (s.slot) {
    case -1:
        return held(ch.VersatilityTalent);
    case -2:
        return held(ch.LeadershipTalent);
    case -3:
        return held(ch.TalentPatternTalent);
    case -4:
        return held(ch.AttributePatternTalent);
    default:
        return {};
    }
}

int freeRankMaximum(const Character& ch, const TalentRanks& talent) {
    // The talent's own free ranks are added back because it may keep them: 0 left and 1 of its own
    // allow 1, while 2 left and 2 of its own give 4, held to 3.
    return std::min(ch.FreeTalentRanksLeft() + talent.FreeRanks, 3);
}

} // namespace TalentGrid
