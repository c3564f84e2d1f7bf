#pragma once
// The disciplines page's changes to a character: adopting a table discipline into a slot,
// promoting the second discipline, the race restriction, whether a second may be added, and the
// eight free talent ranks of a new first discipline.
#include <string>

class Character;
struct Discipline;

namespace DisciplineChoice {

// The message when the race may not learn the discipline ("Members of the ... Race cannot learn
// the Discipline ...."), empty when it may (or when the restriction is off).
std::string raceRefusal(const Character& character, const Discipline& discipline, bool restrictByRace);

// A whole copy of the table record with its circle set to 1.
void adoptFirst(Character& character, const Discipline& discipline);
void adoptSecond(Character& character, const Discipline& discipline);

// A second discipline may be added: none held, the first at the second-discipline circle or
// above, and another discipline than the first.
bool canAddSecond(const Character& character, const Discipline& discipline);

// The second discipline (its circle included) becomes the first; the second slot is emptied.
void promoteSecond(Character& character);
// Forgets the first discipline: promotes the second when one is held, else empties the first.
void forgetFirst(Character& character);
void forgetSecond(Character& character);

// Slots 1 and 2 of circle 1 get 2 free ranks, slots 3 to 6 one; a rank below its free ranks is
// raised to them.
void autoAssignFreeTalentRanks(Character& character);

// The second label when no second discipline is held: "(Second Discipline)" (enabled) once the
// first circle reaches the second-discipline circle, "(No Second Discipline)" (disabled) below
// it; empty text when the rule does not apply (no first discipline, or a second held).
struct SecondLabel {
    std::string text;
    bool enabled = false;
};
SecondLabel secondLabel(const Character& character);

} // namespace DisciplineChoice
