#pragma once
// The knacks tab's rules: which table knacks the character may learn now, finding the table knack
// of a list entry, the details' talent name and reference, learning and forgetting.
#include <string>
#include <vector>

class Character;
class Lookup;
struct Knack;

namespace Knacks {

// A knack is available when it is not known (by identifier) and a talent of the first
// discipline's circles 1..reached ("All" or the discipline's identifier in the knack's
// discipline text), or of the second discipline's (its identifier in that text; not for "All"),
// has the knack's talent text in its identifier and at least the knack's rank. A second-discipline
// talent that the first discipline also holds counts with the first discipline's rank. Without a
// first discipline nothing is available.
bool knackAvailable(const Character& character, const Knack& knack);
// Positions of the available table knacks, in table order.
std::vector<int> availableKnacks(const Character& character, const Lookup& lookup);

// The table knack of an entry's name: the first whose identifier contains the first or second
// discipline's identifier, or whose discipline is "All"; -1 for none.
int findTableKnack(const Character& character, const Lookup& lookup, const std::string& name);

// The details: the name of the first table talent with the knack's talent identifier (the
// identifier itself when none has it), and reference + " " + page.
std::string knackTalentName(const Lookup& lookup, const Knack& knack);
std::string knackReferenceText(const Knack& knack);

// Appends a copy and sorts the knacks; the index of the last known knack with its identifier
// afterwards, or -1 with `message` set when the list is full.
struct LearnResult {
    int index = -1;
    std::string message;
};
LearnResult learnKnack(Character& character, const Knack& knack);
// The last knack moves into the gap, then the knacks are sorted; false outside the list.
bool forgetKnack(Character& character, int index);

} // namespace Knacks
