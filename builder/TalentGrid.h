#pragma once
// The talents tab's grid: one row per talent the character holds (first discipline, second
// discipline without its Durability talents and without the talents the first also holds, the
// high-circle talents, Versatility and its talents), the selection a row name stands for, and
// the selected talent.
#include <string>
#include <vector>

class Character;
class Lookup;
struct Talent;
struct TalentRanks;
struct TalentRules;

namespace TalentGrid {

// Which talent the rank controls act on: (c, t, 0, 0) first discipline, (0, 0, c, t) second,
// (-1, i) versatility talent i, (-1, -1) Versatility, (-1, -2) Leadership, (-1, -3) Talent
// Pattern, (-1, -4) Attribute Pattern, all 0 none.
struct Selection {
    int circle = 0;
    int slot = 0;
    int secondCircle = 0;
    int secondSlot = 0;
    bool operator==(const Selection&) const = default;
};

struct Row {
    std::string name;
    std::string rank;
    std::string base;
    std::string step;
    std::string discipline;
};

struct Grid {
    std::vector<Row> rows;           // empty: the grid keeps one blank row
    bool versatilityButtons = false; // first circle 1 or more and Versatility
};

// Builds the rows. Links each second-discipline talent that the reached first-discipline circles
// also hold to that copy (circle and slot), and unlinks one they no longer hold.
Grid fillTalentGrid(Character& character, const Lookup& lookup);

// The selection of a row's name, searched in the order first discipline (last match), second
// discipline, Versatility and its talents (name trimmed), high-circle talents; none for a blank
// row or a character without a first discipline.
Selection selectTalent(const Character& character, const std::string& rowName);
// A selected talent: what the tables say of it and the character's ranks in it.
struct SelectedTalent {
    const TalentRules* talent = nullptr;
    TalentRanks* ranks = nullptr;
    explicit operator bool() const { return ranks != nullptr; }
};
// The talent a selection names, none (false) for none or a selection outside the lists.
SelectedTalent selectedTalent(Character& character, const Selection& selection);

// Free ranks a circle-1 talent's spinner may reach: the ranks left plus its own, at most 3.
int freeRankMaximum(const Character& character, const TalentRanks& talent);

} // namespace TalentGrid
