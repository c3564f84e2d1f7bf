/*
 * Keeps a circle's talent slots in order and answers questions about circles, disciplines and
 * racial restrictions. Talents live in slots 1..7, and an unused slot is recognised by marker
 * texts in its identifier or name, so the checks depend on those exact strings. Normalizing first
 * closes gaps, then drops repeats, and finally stores the count that the circle check reads.
 * Restrictions are kept as one text, which the race functions split, extend and rebuild.
 */
#include "DisciplineRules.h"

#include <algorithm>

#include "Functions.h"

namespace {

constexpr int lastSlot = Circle::talentSlots - 1; // 7
const char* const notDefined = "(Not Defined)";

void markUndefined(TalentRules& talent) {
    talent.Identifier = notDefined;
    talent.Name = notDefined;
}

// Slots from..7 move up by one with their flags; slot 7 becomes undefined, its flag kept.
void closeUpFrom(Circle& circle, int from) {
    for (int i = from; i <= lastSlot; ++i) {
        circle.Talents[static_cast<std::size_t>(i - 1)] = circle.Talents[static_cast<std::size_t>(i)];
        circle.Disciplinary[static_cast<std::size_t>(i - 1)] = circle.Disciplinary[static_cast<std::size_t>(i)];
    }
    markUndefined(circle.Talents[lastSlot]);
}

} // namespace

bool isUndefinedTalent(const TalentRules& talent) {
    return talent.Identifier == notDefined || talent.Identifier == "NewTalent";
}

void normalizeCircleTalents(Circle& circle) {
    auto slot = [&](int s) -> TalentRules& { return circle.Talents[static_cast<std::size_t>(s)]; };
    // Going down from the last slot lets one pass close every gap: a talent moved to s - 1 is
    // tested again in the next round. With A, -, -, B the B moves from slot 4 to 3 and then to 2.
    for (int s = lastSlot; s >= 2; --s)
        if (!isUndefinedTalent(slot(s)) && isUndefinedTalent(slot(s - 1))) closeUpFrom(circle, s);
    int count = 0;
    while (count < lastSlot && !isUndefinedTalent(slot(count + 1)))
        ++count;
    for (int k = 1; k < count; ++k) {
        int l = k + 1;
        while (l <= count) {
            if (slot(l).Identifier == slot(k).Identifier) {
                // The later copy goes and the first keeps its flag. l stays put, because the next
                // talent has just moved into it: A B A C becomes A B C, and slot 3 is compared
                // again.
                closeUpFrom(circle, l + 1); // slot 7 itself: only marked undefined
                --count;
            } else {
                ++l;
            }
        }
    }
    circle.NumberOfTalents = count;
}

bool isCircleDefined(const Circle& circle) {
    if (circle.NumberOfTalents <= 0) return false;
    // A stored count above 7 is held to the slots that exist.
    const int talents = std::min(circle.NumberOfTalents, lastSlot);
    for (int t = 1; t <= talents; ++t) {
        const TalentRules& talent = circle.Talents[static_cast<std::size_t>(t)];
        if (talent.Name == notDefined || talent.Identifier == "NewTalent") return false;
    }
    return true;
}

int countDefinedCircles(const Discipline& discipline) {
    int count = 0;
    // The discipline's own NumberOfCircles is not consulted; the circles themselves decide.
    while (count < Discipline::circleSlots - 1 && isCircleDefined(discipline.Circles[static_cast<std::size_t>(count + 1)]))
        ++count;
    return count;
}

RaceLists raceLists(const Lookup& lookup, const std::string& restrictions) {
    RaceLists lists;
    for (const Race& race : lookup.listedRaces()) {
        const bool restricted = restrictions.find(race.Name) != std::string::npos;
        (restricted ? lists.restricted : lists.allowed).push_back(race.Name);
    }
    return lists;
}

std::string withRestriction(const std::string& restrictions, const std::string& race) {
    return restrictions.empty() ? race : restrictions + ", " + race;
}

std::string restrictionsWithout(const std::vector<std::string>& restricted, int cut) {
    std::string text;
    for (auto [i, race] : indexed(std::span(restricted))) {
        // Entries are dropped by position, so a cut outside the list leaves all the races in the
        // text.
        if (i == cut) continue;
        if (!text.empty()) text += ", ";
        text += race;
    }
    return text;
}

Discipline newEditorDiscipline() {
    Discipline discipline;
    for (int c = 1; c < Discipline::circleSlots; ++c)
        discipline.Circles.edit()[static_cast<std::size_t>(c)].NumberOfTalents = 2;
    discipline.NumberOfCircles = 0;
    return discipline;
}
