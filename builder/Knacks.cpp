/*
 * Decides which table knacks the character may learn and keeps the list of learned ones sorted.
 * knackAvailable walks the talents of the reached circles through anyTalent and compares each with
 * the knack's talent text and rank; availableKnacks applies it to the whole table. Learning and
 * forgetting both re-sort the list, so positions held from before either call may no longer fit.
 * learnKnack itself tests only for room, so availability has to be checked beforehand.
 */
#include "Knacks.h"

#include <algorithm>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

namespace Knacks {

namespace {

bool contains(const std::string& text, const std::string& part) {
    // An empty part is found in every text.
    return text.find(part) != std::string::npos;
}

bool known(const Character& c, const std::string& identifier) {
    for (const Knack& knack : used(c.Knacks, c.KnackCount))
        if (knack.Identifier == identifier) return true;
    return false;
}

// Calls f(talent, ranks) for every talent of circles 1..reached of the discipline.
template <class F> bool anyTalent(const Discipline& d, F&& f) {
    // Circles and slots count from 1, with index 0 left out; the clamps keep stored numbers inside
    // the arrays. The walk ends at the first talent for which f returns true.
    const int reached = std::clamp(d.CircleReached, 0, Discipline::circleSlots - 1);
    for (int c = 1; c <= reached; ++c) {
        const Circle& circle = d.Circles[static_cast<std::size_t>(c)];
        const int slots = std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
        for (int s = 1; s <= slots; ++s)
            if (f(circle.Talents[static_cast<std::size_t>(s)], d.ranks(c, s))) return true;
    }
    return false;
}

// The rank a second-discipline talent counts with: the first discipline's copy for a linked one.
int secondRank(const Character& c, const TalentRanks& talent) {
    // A talent of rank 2 linked to a first-discipline slot of rank 6 counts as 6. Without a link,
    // or with one outside the circle and slot ranges, its own rank counts.
    if (talent.LinkCircle <= 0) return talent.Rank;
    if (talent.LinkCircle >= Discipline::circleSlots || talent.LinkSlot < 1 ||
        talent.LinkSlot >= Circle::talentSlots)
        return talent.Rank;
    return c.FirstDiscipline.ranks(talent.LinkCircle, talent.LinkSlot).Rank;
}

} // namespace

bool knackAvailable(const Character& c, const Knack& knack) {
    if (c.FirstDiscipline.CircleReached < 1 || known(c, knack.Identifier)) return false;
    auto fits = [&](const TalentRules& talent, int rank) {
        // The knack's talent text need only occur within the talent's identifier, and a rank equal
        // to the required one is enough.
        return contains(talent.Identifier, knack.Talent) && rank >= knack.TalentRank;
    };
    if (contains(knack.Discipline, c.FirstDiscipline.Identifier) || knack.Discipline == "All")
        if (anyTalent(c.FirstDiscipline,
                      [&](const TalentRules& t, const TalentRanks& r) { return fits(t, r.Rank); }))
            return true;
    // "All" was settled with the first discipline, so the second is asked only when the knack's
    // text names it.
    if (knack.Discipline != "All" && c.SecondDiscipline.CircleReached > 0 &&
        contains(knack.Discipline, c.SecondDiscipline.Identifier))
        if (anyTalent(c.SecondDiscipline,
                      [&](const TalentRules& t, const TalentRanks& r) { return fits(t, secondRank(c, r)); }))
            return true;
    return false;
}

std::vector<int> availableKnacks(const Character& c, const Lookup& lookup) {
    std::vector<int> available;
    for (auto [k, knack] : indexed(used(lookup.Knacks, lookup.KnackCount)))
        if (knackAvailable(c, knack)) available.push_back(k);
    return available;
}

int findTableKnack(const Character& c, const Lookup& lookup, const std::string& name) {
    for (auto [k, entry] : indexed(used(lookup.Knacks, lookup.KnackCount))) {
        const Knack& knack = entry;
        if (knack.Name != name) continue;
        // A name match from a foreign discipline does not end the search, as a later entry may
        // share the name.
        if (contains(knack.Identifier, c.FirstDiscipline.Identifier) ||
            contains(knack.Identifier, c.SecondDiscipline.Identifier) || knack.Discipline == "All")
            return k;
    }
    return -1;
}

std::string knackTalentName(const Lookup& lookup, const Knack& knack) {
    for (const auto& talent : used(lookup.Talents, lookup.TalentCount))
        if (talent.Identifier == knack.Talent) return talent.Name;
    return knack.Talent;
}

std::string knackReferenceText(const Knack& knack) {
    return knack.Reference + " " + knack.Page;
}

LearnResult learnKnack(Character& c, const Knack& knack) {
    LearnResult result;
    if (!appendBounded(c.Knacks, c.KnackCount, knack)) {
        result.message = "The list of knacks is full (" + std::to_string(Character::KnackCapacity) +
                         " knacks): " + knack.Name + " is not learned.";
        return result;
    }
    c.SortKnacks();
    // Sorting may have moved the new knack, so it is searched for by identifier. The loop runs to
    // the end, which makes the last match count.
    for (auto [i, learned] : indexed(used(c.Knacks, c.KnackCount)))
        if (learned->Identifier == knack.Identifier) result.index = i;

    return result;
}

bool forgetKnack(Character& c, int index) {
    const int count = usedCount(c.KnackCount, c.Knacks.size());
    if (index < 0 || index >= count) return false;
    // Of 5 knacks, forgetting 1 copies slot 4 into slot 1, empties slot 4 and leaves 4. Forgetting
    // the last one copies it onto itself before it is cleared.
    c.Knacks[static_cast<std::size_t>(index)] = c.Knacks[static_cast<std::size_t>(count - 1)];
    c.Knacks[static_cast<std::size_t>(count - 1)] = SharedRecord<Knack>{};
    c.KnackCount = count - 1;
    // Needed because the moved knack now stands out of order.
    c.SortKnacks();
    return true;
}

} // namespace Knacks
