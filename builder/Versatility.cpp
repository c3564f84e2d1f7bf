/*
 * Works out which talents a character may take through Versatility and adds a chosen one.
 * versatilityCandidates gathers the lowest teaching circle per identifier, gathers the identifiers
 * to leave out, then filters the talent table by both. takeVersatilityTalent uses that result only
 * to find the circle to store and does not refuse a talent missing from it. Candidates hold
 * positions in the talent table, so both calls need the same, unchanged tables.
 */
#include "Versatility.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

namespace Versatility {

namespace {

// Same value as the default of Candidate::circle; stored for a talent taken without being a
// candidate.
constexpr int NoCircle = 16;

// Calls f(talent, circle) for every used slot of circles 1..last of the discipline.
template <class F> void forSlots(const Discipline& d, int last, F&& f) {
    // Circle and slot 0 are passed over, so both counts are held to one less than the array size.
    // A last of 0 or less visits nothing.
    last = std::clamp(last, 0, Discipline::circleSlots - 1);
    for (int c = 1; c <= last; ++c) {
        const Circle& circle = d.Circles[static_cast<std::size_t>(c)];
        const int slots = std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
        for (int s = 1; s <= slots; ++s)
            f(circle.Talents[static_cast<std::size_t>(s)], c);
    }
}

} // namespace

std::vector<Candidate> versatilityCandidates(const Character& c, const Lookup& lookup) {
    // With both circles at 0 no table slot is visited, so there are no candidates.
    const int highest = std::max(c.FirstDiscipline.CircleReached, c.SecondDiscipline.CircleReached);

    // Lowest circle per identifier over the disciplines of the tables.
    std::unordered_map<std::string, int> lowest;
    for (const Discipline& discipline : lookup.listedDisciplines())
        forSlots(discipline, highest, [&](const TalentRules& t, int circle) {
            // emplace leaves an existing entry alone, and the next line then keeps the smaller
            // circle: a talent met at circle 5 and later at 3 ends with 3.
            auto [it, inserted] = lowest.emplace(t.Identifier, circle);
            if (!inserted) it->second = std::min(it->second, circle);
        });

    std::unordered_set<std::string> excluded;
    auto exclude = [&](const TalentRules& t, int) { excluded.insert(t.Identifier); };
    if (c.FirstDiscipline.CircleReached > 0)
        forSlots(c.FirstDiscipline, c.FirstDiscipline.NumberOfCircles, exclude);
    if (c.SecondDiscipline.CircleReached > 0)
        forSlots(c.SecondDiscipline, c.SecondDiscipline.NumberOfCircles, exclude);
    for (const Talent& t : used(c.VersatilityTalents, c.VersatilityTalentCount))
        excluded.insert(t.Identifier);

    std::vector<Candidate> candidates;
    for (auto [k, talent] : indexed(used(lookup.Talents, lookup.TalentCount))) {
        const auto found = lowest.find(talent.Identifier);
        // Teaching and exclusion are matched by identifier, the two special cases by name. The
        // end() test must come first, as found is read below.
        if (found == lowest.end() || excluded.count(talent.Identifier) != 0 || talent.Name == "Versatility" ||
            talent.Name.find("Durability") != std::string::npos)
            continue;
        candidates.push_back({k, found->second});
    }
    return candidates;
}

TakeResult takeVersatilityTalent(Character& c, const Lookup& lookup, const std::string& name,
                                 const std::vector<Candidate>& candidates) {
    TakeResult result;
    int found = -1;
    for (auto [k, talent] : indexed(used(lookup.Talents, lookup.TalentCount)))
        if (talent.Name == name) {
            found = k;
            // Names need not be unique in the table; the first match counts.
            break;
        }

    if (found < 0) {
        result.message = "Talent not found " + name + ".";
        return result;
    }
    int circle = NoCircle;
    // Compares table positions, not names, so a second talent of the same name cannot lend its
    // circle.
    for (const Candidate& candidate : candidates)
        if (candidate.talent == found) circle = candidate.circle;
    int count = usedCount(c.VersatilityTalentCount, c.VersatilityTalents.size());
    // Must come before the writes below, which use count as an index. With 15 held, places 0 to 14
    // are taken.
    if (count >= Character::VersatilityTalentCapacity) {
        result.message = "The list of versatility talents is full (" +
                         std::to_string(Character::VersatilityTalentCapacity) + " talents): " + name +
                         " is not added.";
        return result;
    }
    c.VersatilityTalents[static_cast<std::size_t>(count)] = lookup.Talents[static_cast<std::size_t>(found)];
    // Talent and circle lie in parallel arrays and must be written at the same index; the count
    // goes up only after both are in place.
    c.VersatilityTalentCircles[static_cast<std::size_t>(count)] = circle;
    c.VersatilityTalentCount = count + 1;
    result.added = true;
    return result;
}

} // namespace Versatility
