#pragma once
// The spell editor's operations on the spell lists of Lookup, without a window: the two orders of
// the grid, the commit that moves a spell to the list of its discipline, New, the deletion and the
// copying of grid rows, and the questions and messages they need.
#include <string>
#include <vector>

#include "Lookup.h"

// A slot of a spell list; invalid (-1) when the spell has none.
struct SpellPlace {
    int list = -1;
    int index = -1;
    bool operator==(const SpellPlace&) const = default;
};
bool isValidPlace(const Lookup& lookup, SpellPlace place);
Spell& spellAt(Lookup& lookup, SpellPlace place); // place must be valid

// The three texts of a grid row.
struct SpellCells {
    std::string name, discipline, circle;
};
struct SpellRow {
    SpellCells cells;
    SpellPlace place;
};
enum class SpellOrder { ByDiscipline, ByName };

// A spell's circle as a whole number; a text that is none counts as 0.
int spellCircle(const std::string& circle);

// Every spell into the list of its discipline, then each list in ascending circle, then name.
void sortWithinLists(Lookup& lookup);
// The lists (whole) in order of their display names, then every spell into its list.
void sortListsByName(Lookup& lookup);
// The grid rows of every spell, list after list (as the lists stand), or by name and then by
// discipline text. The discipline cell is the display name of the list that holds the spell.
std::vector<SpellRow> spellGridRows(const Lookup& lookup, SpellOrder order);

// The first slot that holds exactly this record, or an invalid place.
SpellPlace findSpell(const Lookup& lookup, const Spell& spell);
// The first list with this key (discipline identifier) or display name; -1 when none.
int listWithKey(const Lookup& lookup, const std::string& key);
int listWithName(const Lookup& lookup, const std::string& displayName);
// Name of the first discipline 1..count with this identifier; "" when none.
std::string disciplineNameOf(const Lookup& lookup, const std::string& identifier);

// Why the spell at place cannot move to the list of discipline (a full list, or a new list needed
// when every list is in use); "" when it can.
std::string spellMoveRefusal(const Lookup& lookup, SpellPlace place, const std::string& discipline);

struct SpellCommit {
    SpellPlace place;     // where the spell now is
    std::string refusal;  // a move that was refused (the spell kept its list and discipline)
};
// Writes working into place (nothing when the place is invalid); when disciplineChanged and the
// spell's discipline is not its list's key, moves it to the list of that discipline, opening the
// list when there is none, and returns its new place.
SpellCommit commitSpell(Lookup& lookup, const Spell& working, SpellPlace place, bool disciplineChanged);

// A new spell at the end of the first list (which is opened for discipline 1 when there is none);
// an invalid place and the reason when there is no room or no discipline.
struct NewSpell {
    SpellPlace place;
    std::string refusal;
};
NewSpell appendNewSpell(Lookup& lookup);

// Removes, row by row, the first spell of the row's name in the first list of the row's
// discipline name; the list's last spell fills the hole. Rows that match nothing are passed over.
void deleteSpellRows(Lookup& lookup, const std::vector<SpellCells>& rows);

struct SpellCopy {
    std::vector<std::string> unknown; // one message per row that matched no spell
    std::string refusal;              // nothing was copied: no room
    int copied = 0;
};
// Appends to the list of destination (opened when there is none) a copy of every spell that a row
// names, with the destination's identifier as its discipline; all or nothing.
SpellCopy copySpellRows(Lookup& lookup, const std::vector<SpellCells>& rows, const Discipline& destination);

// The questions of Delete and Copy for one row or a range (top and bottom rows).
std::string deleteOneQuestion(const std::string& workingName);
std::string deleteRangeQuestion(const SpellCells& top, const SpellCells& bottom);
std::string copyQuestion(const SpellCells& top, const SpellCells& bottom, bool range,
                         const std::string& destinationName);

// The suggestions of the seven free-text boxes, in their order, and the text they start with.
extern const char* const SelectOrType;
const std::vector<std::string>& threadsSuggestions();
const std::vector<std::string>& difficultySuggestions(); // weaving and reattunement
const std::vector<std::string>& rangeSuggestions();
const std::vector<std::string>& effectSuggestions();
const std::vector<std::string>& castingSuggestions();
const std::vector<std::string>& durationSuggestions();
