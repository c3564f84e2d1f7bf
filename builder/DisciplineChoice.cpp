/*
 * Changes which disciplines a character holds, working directly on its two slots. A slot counts as
 * empty when its CircleReached is 0; emptying one also clears the name but leaves the rest of the
 * record in place, so readers must test the circle first. The first slot is kept filled as long as
 * a second discipline exists, which is why forgetFirst promotes.
 */
#include "DisciplineChoice.h"

#include "Character.h"

#include <algorithm>

namespace DisciplineChoice {

std::string raceRefusal(const Character& character, const Discipline& discipline, bool restrictByRace) {
    if (!restrictByRace) return {};
    // The race's name is searched for anywhere within the restriction text.
    if (discipline.RacialRestrictions.find(character.RaceData.Name) == std::string::npos) return {};
    return "Members of the " + character.RaceData.Name + " Race cannot learn the Discipline " + discipline.Name + ".";
}

void adoptFirst(Character& character, const Discipline& discipline) {
    character.FirstDiscipline = discipline;
    character.FirstDiscipline.CircleReached = 1;
}

void adoptSecond(Character& character, const Discipline& discipline) {
    character.SecondDiscipline = discipline;
    character.SecondDiscipline.CircleReached = 1;
}

bool canAddSecond(const Character& character, const Discipline& discipline) {
    return character.FirstDiscipline.CircleReached != 0 && character.SecondDiscipline.CircleReached == 0 &&
           character.FirstDiscipline.CircleReached >= character.SecondDisciplineMinCircle &&
           discipline.Name != character.FirstDiscipline.Name;
}

void promoteSecond(Character& character) {
    // The copy must come before the second slot is emptied, or the first would take over circle 0
    // and no name.
    character.FirstDiscipline = character.SecondDiscipline;
    character.SecondDiscipline.CircleReached = 0;
    character.SecondDiscipline.Name.clear();
}

void forgetFirst(Character& character) {
    if (character.SecondDiscipline.CircleReached != 0) {
        promoteSecond(character);
        return;
    }
    character.FirstDiscipline.CircleReached = 0;
    character.FirstDiscipline.Name.clear();
}

void forgetSecond(Character& character) {
    character.SecondDiscipline.CircleReached = 0;
    character.SecondDiscipline.Name.clear();
}

void autoAssignFreeTalentRanks(Character& character) {
    for (int t = 1; t <= 6; ++t) {
        TalentRanks& talent = character.FirstDiscipline.ranks(1, t);
        // 2 + 2 + 1 + 1 + 1 + 1 makes the eight free ranks. Earlier free ranks are overwritten,
        // while a higher Rank is kept.
        talent.FreeRanks = t <= 2 ? 2 : 1;
        talent.Rank = std::max(talent.Rank, talent.FreeRanks);
    }
}

SecondLabel secondLabel(const Character& character) {
    const int first = character.FirstDiscipline.CircleReached;
    if (character.SecondDiscipline.CircleReached != 0 || first < 1) return {};
    if (first >= character.SecondDisciplineMinCircle) return {"(Second Discipline)", true};
    return {"(No Second Discipline)", false};
}

} // namespace DisciplineChoice
