#pragma once
// The character's skills as the skills tab shows and edits them: the three free pools (one free
// artisan rank, two free knowledge ranks and free skill points of Charisma step + 3, from which
// every other free rank is paid), their automatic assignment, the grid rows, learning, forgetting
// and the rank and free-rank edits. Skill kinds: 0 artisan, 1 knowledge, 2 general.
#include <string>
#include <vector>

class Character;
class Lookup;
struct Skill;

namespace SkillRanks {

constexpr int Artisan = 0;
constexpr int Knowledge = 1;
constexpr int General = 2;
constexpr int MaximumRank = 10;

struct FreeSkillPools {
    int artisan = 1;
    int knowledge = 2;
    int points = 0; // may be negative
};

// Recomputes the three free pools from the skills' free ranks and the step of the Charisma the
// character had before circle increases; stores them in the character and returns them.
FreeSkillPools UpdateFreeSkillRanks(Character& character, const Lookup& lookup);

// Updates the pools, then spends them in the fixed order: "Speak Language" up to 2 free ranks (and
// rank 2), "Read/Write Languages" 1, each artisan and knowledge skill without free ranks from its
// own pool or else the points, then the other general skills while points are left. Stores and
// returns the pools left.
FreeSkillPools AssignFreeSkillRanks(Character& character, const Lookup& lookup);

// One grid row: name, rank, base ("7", "7 + 2", "6 - 1", "-") and step ("9 / <dice>", general "-").
struct SkillRow {
    std::string name;
    std::string rank;
    std::string base;
    std::string step;
};
// The rows of one list in list order (empty for an empty list: the grid then keeps one blank row).
std::vector<SkillRow> skillRows(const Character& character, const Lookup& lookup, int kind);

// Count of the character's list of that kind (0 for another kind) and the skill at an index, or
// nullptr when the kind or the index is outside the list.
int skillCount(const Character& character, int kind);
Skill* skillAt(Character& character, int kind, int index);
const Skill* skillAt(const Character& character, int kind, int index);
// Position of the first skill of that name in the list, -1 for none.
int findSkill(const Character& character, int kind, const std::string& name);

// Learning the table entry at tablePosition of the kind's skill table: a skill of that name
// already held is found and nothing is added; otherwise a copy at rank 1 is appended and the lists
// sorted. index is the skill's position afterwards, -1 when nothing was found or added (full
// list: message says so, nothing changed).
struct LearnResult {
    int index = -1;
    bool added = false;
    std::string message;
};
LearnResult learnSkill(Character& character, const Lookup& lookup, int kind, int tablePosition);

// Removes the skill at index, the later ones moving up; false (nothing changed) outside the list.
bool forgetSkill(Character& character, int kind, int index);

// Free ranks a skill of that kind may take (1, 2, 4) and the free-rank spinner's maximum for a
// skill (3 for the two language skills, 1 for every other).
int freeRankLimit(int kind);
int freeRankSpinnerMaximum(const Skill& skill, int kind);

// What an edit does with its text: take the value, or have its text rewritten (the rewrite runs
// the change handler once more).
struct EditDecision {
    bool accept = false;
    int value = 0;
    std::string rewrite;
};
// Rank edit: no whole number gives back the stored rank, above 10 "10", below 0 "0".
EditDecision skillRankEdit(const std::string& text, int storedRank);
// Free-rank edit: no whole number or a number outside 0..freeRankLimit(kind) gives back the
// stored free ranks.
EditDecision freeRankEdit(const std::string& text, int kind, int storedFreeRanks);

// Sets the rank of the skill at index (0 forgets it); free ranks above the new rank come down to
// it. False outside the list.
bool setSkillRank(Character& character, int kind, int index, int rank);
// Sets the free ranks of the skill at index; a rank below them comes up to them. False outside
// the list.
bool setSkillFreeRanks(Character& character, int kind, int index, int freeRanks);

// A custom skill typed into the new-skill window, for the table of kind "Artisan" or "Knowledge".
// The name is trimmed, a TAB, line break, vertical tab or form feed in it becoming a blank; an
// empty name, one already in that table or a full table is refused with a message and adds
// nothing. Otherwise the skill (identifier and name the text, reference "Amber Cairn Custom
// Skill", page "-", rule set "All", user-added) is appended and the skill tables rewritten
// (Lookup::SaveSkillTables reports a failed write itself). Any other kind adds nothing.
struct CustomSkillResult {
    bool added = false;
    std::string name;    // the name as stored
    std::string message; // why nothing was added; empty when added or for another kind
};
CustomSkillResult addCustomSkill(Lookup& lookup, const std::string& kind, const std::string& typedName);

} // namespace SkillRanks
