#pragma once
// The discipline and circle editors' rules without a window: a circle's talent slots put in order,
// the count of correctly defined circles, the racial-restriction texts and a new discipline.
#include <string>
#include <vector>

#include "Lookup.h"

// A slot that holds no talent: "(Not Defined)" or the identifier of a talent with its defaults.
bool isUndefinedTalent(const TalentRules& talent);
// The defined slots first, in their order, each talent once with its flag; Number of Talents
// counts them.
void normalizeCircleTalents(Circle& circle);
// Talents in slots 1..Number of Talents, none of them "(Not Defined)" or a default talent.
bool isCircleDefined(const Circle& circle);
// How many circles from circle 1 on are correctly defined; the count stops at the first that is not.
int countDefinedCircles(const Discipline& discipline);

// The races 1..count-1 split by whether their name occurs anywhere in the restriction text.
struct RaceLists {
    std::vector<std::string> allowed;
    std::vector<std::string> restricted;
};
RaceLists raceLists(const Lookup& lookup, const std::string& restrictions);
// The text with a race added at its end (", " between entries).
std::string withRestriction(const std::string& restrictions, const std::string& race);
// The restricted races other than entry cut, joined by ", ".
std::string restrictionsWithout(const std::vector<std::string>& restricted, int cut);

// The record the discipline editor's New makes: the defaults, every circle with two undefined
// talent slots and no circle counted as defined.
Discipline newEditorDiscipline();
