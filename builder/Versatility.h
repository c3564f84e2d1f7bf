#pragma once
// The versatility window's rules: the talents the character may take through Versatility, each
// with the lowest circle at which a discipline of the rule tables teaches it, and taking one.
#include <string>
#include <vector>

class Character;
class Lookup;

namespace Versatility {

struct Candidate {
    int talent = -1; // position in the talent table
    int circle = 16; // equivalent circle
};

// Every table talent that some discipline of the rule tables teaches in circles 1..M (M the higher
// circle reached of the two disciplines), with the lowest such circle; in talent-table order.
// Left out: talents of the character's disciplines (any of their circles), "Versatility" itself,
// talents already taken through Versatility, and talents whose name contains "Durability".
std::vector<Candidate> versatilityCandidates(const Character& character, const Lookup& lookup);

// Takes the first table talent of that name: a copy goes to the versatility talents with its
// equivalent circle from the candidates (16 when it is none of them). With 15 held, or a name the
// table does not hold, nothing is added and `message` says why ("Talent not found " + name + ".").
struct TakeResult {
    bool added = false;
    std::string message;
};
TakeResult takeVersatilityTalent(Character& character, const Lookup& lookup, const std::string& name,
                                 const std::vector<Candidate>& candidates);

} // namespace Versatility
