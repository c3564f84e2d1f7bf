/*
 * Adds, moves, copies, deletes and sorts the spells held in the parallel arrays of Lookup. One
 * list number selects the same list in Spells, SpellCount, SpellListKey, SpellListName,
 * SpellListThreadWeaving and SpellListSpellcasting, so code that opens, removes or swaps a list
 * has to treat all six alike. A SpellPlace is only a pair of indexes: after a sort, a move or a
 * deletion an older one may point at another spell, which is why commitSpell returns the new
 * place. Functions that can run out of room test for it before they add a spell and return the
 * reason as text. The suggestion lists at the end are separate, fixed data.
 */
#include "SpellLists.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "Functions.h"
#include "LookupReader.h"

namespace {

// The lists are numbered with int so that -1 can mean none. A negative number would turn into a
// huge index here, so callers rule out -1 first.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Reads the count together with the capacity through usedCount; the code here takes list numbers
// from 0 up to this result, not from the raw field.
int listCount(const Lookup& l) {
    return usedCount(l.SpellListCount, Lookup::SpellListCapacity);
}

// The list number must already be valid, since it indexes SpellCount without a check.
int spellCount(const Lookup& l, int list) {
    return usedCount(l.SpellCount[at(list)], Lookup::SpellCapacity);
}

// Circle (as a number), then name: the order of a list.
struct CircleAndName {
    // Compared as a number, so circle 9 comes before circle 10; as text "10" would come first.
    int circle;
    // Points into the spell being compared instead of copying its name, so a key must not outlive
    // that spell or be kept while the spell moves.
    const std::string* name;
    bool operator<(const CircleAndName& o) const { return circle != o.circle ? circle < o.circle : *name < *o.name; }
};

// Opens an empty list after the last for a discipline identifier; -1 when every list is in use.
int openList(Lookup& l, const std::string& key) {
    // The new list takes number n, the first unused one. With lists 0 to 3 open, n is 4 and the
    // count becomes 5.
    const int n = listCount(l);
    if (n >= Lookup::SpellListCapacity) return -1;
    // Records left in the list's slots need no clearing, because a count of 0 puts them all out of
    // use.
    l.SpellCount[at(n)] = 0;
    l.SpellListKey[at(n)] = key;
    // Gives an empty name when no discipline has this identifier; copySpellRows replaces the name
    // afterwards with the one it was given.
    l.SpellListName[at(n)] = disciplineNameOf(l, key);
    l.SpellListThreadWeaving[at(n)].clear();
    l.SpellListSpellcasting[at(n)].clear();
    l.SpellListCount = n + 1;
    return n;
}

// Removes the spell at place; the list's last spell fills the hole.
void removeSpell(Lookup& l, SpellPlace place) {
    // A reference, so the assignment below lowers the stored count itself. The place must be
    // valid: on an empty list the count would become -1.
    int& count = l.SpellCount[at(place.list)];
    count = spellCount(l, place.list) - 1;
    // The count is already lowered and so is the index of the last spell. Removing index 1 of 4
    // copies slot 3 into slot 1; removing index 3 copies nothing. The order within the list is not
    // kept, and a place that pointed at the last spell is now out of range.
    if (place.index != count) l.Spells[at(place.list)][at(place.index)] = l.Spells[at(place.list)][at(count)];
}

// Removes an empty list; the later lists move down.
void removeList(Lookup& l, int list) {
    // The last list number is n - 1, so the clearing after the loop relies on n being at least 1.
    const int n = listCount(l);
    for (int m = list + 1; m < n; ++m) {
        // Swapped, not copied, so the spell storage of the removed list travels to the end while
        // the others move down by one. Removing list 1 of 4 turns lists 2 and 3 into 1 and 2, and
        // clears number 3.
        std::swap(l.Spells[at(m - 1)], l.Spells[at(m)]);
        l.SpellCount[at(m - 1)] = l.SpellCount[at(m)];
        l.SpellListKey[at(m - 1)] = l.SpellListKey[at(m)];
        l.SpellListName[at(m - 1)] = l.SpellListName[at(m)];
        l.SpellListThreadWeaving[at(m - 1)] = l.SpellListThreadWeaving[at(m)];
        l.SpellListSpellcasting[at(m - 1)] = l.SpellListSpellcasting[at(m)];
    }
    l.SpellCount[at(n - 1)] = 0;
    l.SpellListKey[at(n - 1)].clear();
    l.SpellListName[at(n - 1)].clear();
    l.SpellListThreadWeaving[at(n - 1)].clear();
    l.SpellListSpellcasting[at(n - 1)].clear();
    l.SpellListCount = n - 1;
}

// Used by the move, the copy and the new spell, so all three refuse a full list in the same words.
std::string listFullMessage(const Lookup& l, int list) {
    return "The spell list of " + l.SpellListName[at(list)] + " is full (" +
           std::to_string(Lookup::SpellCapacity) + " spells).";
}

// Shared by spellMoveRefusal and copySpellRows, the two places that find out beforehand that
// openList would return -1.
std::string noMoreListsMessage() {
    return "Every one of the " + std::to_string(Lookup::SpellListCapacity) +
           " spell lists is in use; a spell list for another discipline cannot be opened.";
}

} // namespace

// The list is tested before the index because spellCount may only be asked about a list that
// exists; the && order keeps -1 from being used as an index.
bool isValidPlace(const Lookup& lookup, SpellPlace place) {
    return place.list >= 0 && place.list < listCount(lookup) && place.index >= 0 &&
           place.index < spellCount(lookup, place.list);
}

// Goes through edit() to get a record that can be written to; reading code in this file uses the
// slot directly.
Spell& spellAt(Lookup& lookup, SpellPlace place) {
    return lookup.Spells[at(place.list)][at(place.index)].edit();
}

// Text that toInteger cannot read sorts as circle 0, ahead of circle 1.
int spellCircle(const std::string& circle) {
    return toInteger(circle).value_or(0);
}

void sortWithinLists(Lookup& lookup) {
    // Has to come before the sort: a spell that changes lists afterwards would land outside the
    // order of its new list.
    lookup.DistributeSpells();
    for (auto [list, spells] : indexed(used(lookup.Spells, lookup.SpellListCount))) {
        // The key is built anew for each spell asked about and holds the address of its name, so
        // nothing is copied for a comparison.
        lookup_detail::exchangeSort(spells, lookup.SpellCount[list],
                                    [](const Spell& s) { return CircleAndName{spellCircle(s.Circle), &s.Name}; });
    }
}

// Only the display name decides the order, but the whole list moves with it. The spells inside a
// list are not sorted here.
void sortListsByName(Lookup& lookup) {
    Lookup& l = lookup;
    exchangeSort(
        listCount(l), [&](int j, int i) { return l.SpellListName[at(j)] < l.SpellListName[at(i)]; },
        [&](int i, int j) {
            // All six arrays are swapped together. Leaving one out would give a list the key, name
            // or count of another.
            std::swap(l.Spells[at(i)], l.Spells[at(j)]);
            std::swap(l.SpellCount[at(i)], l.SpellCount[at(j)]);
            std::swap(l.SpellListKey[at(i)], l.SpellListKey[at(j)]);
            std::swap(l.SpellListName[at(i)], l.SpellListName[at(j)]);
            std::swap(l.SpellListThreadWeaving[at(i)], l.SpellListThreadWeaving[at(j)]);
            std::swap(l.SpellListSpellcasting[at(i)], l.SpellListSpellcasting[at(j)]);
        });
    // Runs after the swaps, so the spells are assigned against the final list numbers.
    l.DistributeSpells();
}

// Rows are first collected list by list, each with the place it came from, so a row still leads to
// its spell after sorting by name.
std::vector<SpellRow> spellGridRows(const Lookup& lookup, SpellOrder order) {
    const bool byNameOrder = order == SpellOrder::ByName;
    std::vector<SpellRow> rows;
    // The pointers stay good because lookup is const here and no spell is added or moved before
    // the sort ends.
    std::vector<const Spell*> spellOf; // the spell of each row, kept only for the order by name
    for (auto [list, spells] : indexed(used(lookup.Spells, lookup.SpellListCount)))
        for (auto [s, spell] : indexed(used(spells, lookup.SpellCount[list]))) {
            rows.push_back({{spell->Name, lookup.SpellListName[list], spell->Circle}, {list, s}});
            if (byNameOrder) spellOf.push_back(&*spell);
        }
    if (!byNameOrder) return rows;
    // Row numbers are sorted, not the rows: a compare reads two spells, a move is one number.
    std::vector<std::size_t> byName(rows.size());
    std::iota(byName.begin(), byName.end(), std::size_t{0});
    // Compares the spell's own Discipline text, not the display name shown in the cell. Being
    // stable, it leaves spells with equal name and discipline in list order.
    std::stable_sort(byName.begin(), byName.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(spellOf[a]->Name, spellOf[a]->Discipline) < std::tie(spellOf[b]->Name, spellOf[b]->Discipline);
    });
    std::vector<SpellRow> sorted;
    sorted.reserve(rows.size());
    // byName holds each row number once, so each row is moved from exactly once. For the names C,
    // A, B it is 1, 2, 0.
    for (std::size_t r : byName)
        sorted.push_back(std::move(rows[r]));
    return sorted;
}

namespace {
// Compares whole records because a name alone does not single out a spell; the same name can stand
// in several lists. The tied fields are references into a and b, so no text is copied.
bool sameSpell(const Spell& a, const Spell& b) {
    auto fields = [](const Spell& s) {
        return std::tie(s.Name, s.Discipline, s.Circle, s.Threads, s.WeavingDifficulty, s.Range, s.Duration,
                        s.Effect, s.ReattunementDifficulty, s.CastingDifficulty, s.Official, s.Reference, s.Page,
                        s.RuleSet);
    };
    return fields(a) == fields(b);
}
} // namespace

// Finds a spell again after sorting has changed its place. Of identical records the first in list
// order is returned, and the default SpellPlace of -1, -1 fails isValidPlace.
SpellPlace findSpell(const Lookup& lookup, const Spell& spell) {
    for (auto [list, spells] : indexed(used(lookup.Spells, lookup.SpellListCount)))
        for (auto [s, held] : indexed(used(spells, lookup.SpellCount[list])))
            if (sameSpell(held, spell)) return {list, s};
    return {};
}

// Keys are compared exactly, including case and blanks. The -1 is what commitSpell and
// copySpellRows take as the sign to open a list.
int listWithKey(const Lookup& lookup, const std::string& key) {
    for (auto [list, listKey] : indexed(used(lookup.SpellListKey, lookup.SpellListCount)))
        if (listKey == key) return list;
    return -1;
}

// Display names need not be unique, unlike what a lookup by key expects; with two lists of one
// name only the first is reached.
int listWithName(const Lookup& lookup, const std::string& displayName) {
    for (auto [list, name] : indexed(used(lookup.SpellListName, lookup.SpellListCount)))
        if (name == displayName) return list;
    return -1;
}

// An empty result can also mean a discipline that was found but has an empty name.
std::string disciplineNameOf(const Lookup& lookup, const std::string& identifier) {
    for (const Discipline& discipline : lookup.listedDisciplines())
        if (discipline.Identifier == identifier) return discipline.Name;
    return "";
}

// Changes nothing, so it can be asked before a commit as well as by commitSpell itself.
std::string spellMoveRefusal(const Lookup& lookup, SpellPlace place, const std::string& discipline) {
    const int target = listWithKey(lookup, discipline);
    // Staying in the same list needs no free slot, so this comes before the test for a full list.
    if (target >= 0 && target == place.list) return "";
    if (target < 0) return listCount(lookup) >= Lookup::SpellListCapacity ? noMoreListsMessage() : "";
    return spellCount(lookup, target) >= Lookup::SpellCapacity ? listFullMessage(lookup, target) : "";
}

// The edit is saved in place first, then the spell moves if it must: append to the target, remove
// from the source, drop the source if it is now empty. The steps after the refusal test rely on it
// having found room.
SpellCommit commitSpell(Lookup& lookup, const Spell& working, SpellPlace place, bool disciplineChanged) {
    if (!isValidPlace(lookup, place)) return {place, ""};
    Spell& slot = spellAt(lookup, place);
    // Written before the move is examined, so a refused move still keeps the other edits.
    slot = working;
    const std::string& key = lookup.SpellListKey[at(place.list)];
    // Without disciplineChanged the spell stays where it is even if its discipline differs from
    // the list's key.
    if (!disciplineChanged || working.Discipline == key) return {place, ""};
    std::string refusal = spellMoveRefusal(lookup, place, working.Discipline);
    if (!refusal.empty()) {
        slot.Discipline = key; // stays a spell of the list that holds it
        return {place, refusal};
    }
    int target = listWithKey(lookup, working.Discipline);
    // Cannot return -1 here, because spellMoveRefusal has already turned down the case where every
    // list is in use.
    if (target < 0) target = openList(lookup, working.Discipline);
    // The old count is the index of the first free slot: with 5 spells in the target, the moved
    // one gets index 5 and the count becomes 6.
    const int index = spellCount(lookup, target);
    lookup.Spells[at(target)][at(index)] = working;
    lookup.SpellCount[at(target)] = index + 1;
    // The target is always another list, since its key differs from this one's, so filling the
    // hole here does not disturb the index just given out.
    removeSpell(lookup, place);
    if (spellCount(lookup, place.list) == 0) {
        removeList(lookup, place.list);
        // Lists after the removed one moved down. Emptying list 1 with target 3 makes the target
        // 2; a target of 0 stays 0.
        if (target > place.list) --target;
    }
    return {{target, index}, ""};
}

// Adds to list 0 whatever discipline it belongs to; the user changes the discipline later through
// commitSpell.
NewSpell appendNewSpell(Lookup& lookup) {
    if (listCount(lookup) == 0) {
        if (lookup.DisciplineCount < 1) return {{}, "There is no discipline to hold a new spell."};
        // Disciplines are numbered from 1, hence the test for at least one above. With no list
        // open, the new one becomes list 0, which the code below uses.
        openList(lookup, lookup.Disciplines[1].Identifier);
    }
    const int count = spellCount(lookup, 0);
    if (count >= Lookup::SpellCapacity) return {{}, listFullMessage(lookup, 0)};
    Spell spell;
    // Takes the list's key, so the new spell already belongs to the list that holds it.
    spell.Discipline = lookup.SpellListKey[0];
    spell.WeavingDifficulty = SelectOrType;
    spell.Range = SelectOrType;
    spell.Duration = SelectOrType;
    spell.Effect = SelectOrType;
    spell.ReattunementDifficulty = SelectOrType;
    spell.CastingDifficulty = SelectOrType;
    lookup.Spells[0][at(count)] = spell;
    lookup.SpellCount[0] = count + 1;
    return {{0, count}, ""};
}

// Matches by the shown texts instead of by place, because each removal moves a spell and would
// spoil places gathered earlier. Two equal rows remove two spells of that name, if there are two.
// A list that loses its last spell stays open.
void deleteSpellRows(Lookup& lookup, const std::vector<SpellCells>& rows) {
    for (const SpellCells& row : rows) {
        const int list = listWithName(lookup, row.discipline);
        if (list < 0) continue;
        for (auto [s, spell] : indexed(used(lookup.Spells[at(list)], lookup.SpellCount[at(list)])))
            if (spell->Name == row.name) {
                // The loop must stop here: its range was made with the old count, and the last
                // spell has just moved into slot s.
                removeSpell(lookup, {list, s});
                break;
            }
    }
}

// Works in two phases. First it gathers all copies without touching the lists, then it checks the
// room and appends, so a refusal leaves the lists as they were and copies never match a later row.
SpellCopy copySpellRows(Lookup& lookup, const std::vector<SpellCells>& rows, const Discipline& destination) {
    SpellCopy result;
    std::vector<Spell> copies;
    for (const SpellCells& row : rows) {
        bool found = false;
        // Goes on through all lists of that name, so a row can yield one copy from each; the break
        // below leaves only the inner loop.
        for (auto [list, name] : indexed(used(lookup.SpellListName, lookup.SpellListCount))) {
            if (name != row.discipline) continue;
            for (const Spell& spell : used(lookup.Spells[list], lookup.SpellCount[list]))
                if (spell.Name == row.name) {
                    copies.push_back(spell);
                    copies.back().Discipline = destination.Identifier;
                    found = true;
                    break;
                }
        }
        if (!found) result.unknown.push_back("Unknown " + row.discipline + " spell '" + row.name + " '.");
    }
    // Returns before a list is opened, so rows that match nothing cannot leave an empty list
    // behind.
    if (copies.empty()) return result;
    int target = listWithKey(lookup, destination.Identifier);
    if (target < 0 && listCount(lookup) >= Lookup::SpellListCapacity) {
        result.refusal = noMoreListsMessage();
        return result;
    }
    // A list still to be opened has its full capacity free. If an existing one is 3 short of full,
    // 3 copies fit and 4 are refused as a whole.
    const int room = target < 0 ? Lookup::SpellCapacity : Lookup::SpellCapacity - spellCount(lookup, target);
    if (static_cast<int>(copies.size()) > room) {
        result.refusal = "Copying " + std::to_string(copies.size()) + " spells to " + destination.Name +
                         " would pass the " + std::to_string(Lookup::SpellCapacity) +
                         " spells its list can hold; nothing was copied.";
        return result;
    }
    if (target < 0) {
        target = openList(lookup, destination.Identifier);
        // Uses the name of the given destination, whatever openList found under its identifier.
        lookup.SpellListName[at(target)] = destination.Name;
    }
    for (const Spell& copy : copies) {
        const int count = spellCount(lookup, target);
        lookup.Spells[at(target)][at(count)] = copy;
        lookup.SpellCount[at(target)] = count + 1;
    }
    result.copied = static_cast<int>(copies.size());
    return result;
}

std::string deleteOneQuestion(const std::string& workingName) {
    return "Delete the spell '" + workingName + "'?";
}

std::string deleteRangeQuestion(const SpellCells& top, const SpellCells& bottom) {
    return "Delete the spells '" + top.name + " (" + top.discipline + ") through " + bottom.name + " (" +
           bottom.discipline + ") ?";
}

// bottom is read only when range is true.
std::string copyQuestion(const SpellCells& top, const SpellCells& bottom, bool range,
                         const std::string& destinationName) {
    if (!range) return "Copy the " + top.discipline + "  spell " + top.name + " to " + destinationName + "?";
    return "Copy the spells " + top.name + " (" + top.discipline + ") through " + bottom.name + " (" +
           bottom.discipline + ") to " + destinationName + "?";
}

// ---- Suggestions --------------------------------------------------------------------------------

const char* const SelectOrType = "(Select or type)";

namespace {
// prefix + n + suffix for n from first to last.
void addNumbered(std::vector<std::string>& items, const std::string& prefix, int first, int last,
                 const std::string& suffix) {
    for (int n = first; n <= last; ++n)
        items.push_back(prefix + std::to_string(n) + suffix);
}
} // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid; the other suggestion functions work the same way.
const std::vector<std::string>& threadsSuggestions() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{"None", "Variable"};
        addNumbered(v, "", 1, 20, "");
        return v;
    }();
    return items;
}

const std::vector<std::string>& difficultySuggestions() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{" - ", "Target's Sell Defense"};
        // Starts at 0, so this adds 31 entries after the two texts.
        addNumbered(v, "", 0, 30, "");
        return v;
    }();
    return items;
}

// The blanks at the ends are part of the texts and reach whoever uses an entry, so a comparison
// with trimmed text would not match.
const std::vector<std::string>& rangeSuggestions() {
    static const std::vector<std::string> items{
        "- ",         "See text ",   "Self ",       "Sight",       "Touch ",      "Variable ",
        "Rank yards ", "1 yard ",    "2 yards ",    "3 yards ",    "5 yards ",    "10 yards ",
        "10 yards; see text  ",      "15 yards ",   "20 yards ",   "25 yards ",   "30 yards ",
        "40 yards ",  "50 yards ",   "60 yards ",   "75 yards ",   "80 yards ",   "100 yards ",
        "101 miles ", "120 yards ",  "150 yards ",  "250 yards ",  "500 yards ",  "1000 yards ",
        "1 mile ",    "10 miles ",   "100 miles ",  "5000 miles ", "1 mile radius ", "5 mile radius "};
    return items;
}

const std::vector<std::string>& effectSuggestions() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{"See text ", "Target's Willforce +3 ", "Willforce -1 ", "Willforce ",
                                   "Willforce (see text) "};
        addNumbered(v, "Willforce +", 1, 17, " ");
        for (const char* s : {"WillPower", "Willpower +5 ", "Willpower +9 ", "+5 steps to Charisma tests ",
                              "+5 steps to Karma ", "5 or Willforce +5 ", "Binds target ", "Blinds target ",
                              "Charisma +5 ", "Individual's Willforce ", "Loans spell ", "Stops aging ",
                              "Strength +10 "})
            v.push_back(s);
        return v;
    }();
    return items;
}

const std::vector<std::string>& castingSuggestions() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{"See text ", "Target's Spell Defense ", "Target's Spell Defense: see text ",
                                   "Caster's Spell Defense "};
        addNumbered(v, "", 2, 10, " ");
        for (const char* s : {"12 ", "15 ", "2 (See Text) ", "2 or more; see text  ", "6; see text  ",
                              "5 or higher; see text  ", "8 or more; see text  ",
                              "2, then target's spell defense; see text  ", "2/Target's Spell Defense; see text  ",
                              "2 or Target's Spell Defense ", "2 or poisons Spell Defense ",
                              "Spell Defense of target door ", "Spell Defense of the fire or its creator "})
            v.push_back(s);
        return v;
    }();
    return items;
}

const std::vector<std::string>& durationSuggestions() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{"Instant ",   "One year and one day ",    "Permanent ", "See text ",
                                   "Variable ", "1 round per success level ", "1 round; see text  ",
                                   "1 round ",  "2 rounds ", "3 rounds ", "4 rounds ", "5 rounds ", "1 minute ",
                                   "1 hour ",   "8 hours ",  "10 hours ", "Up to 24 hours ", "1 day ",
                                   "Rank rounds "};
        // Gives "1 + Rank rounds " to "8 + Rank rounds "; the calls stand between the fixed texts
        // because the order here is the order of the list.
        addNumbered(v, "", 1, 8, " + Rank rounds ");
        for (const char* s : {"10 + Rank rounds ", "12 + Rank rounds ", "15 + Rank rounds ", "Rank minutes "})
            v.push_back(s);
        addNumbered(v, "", 1, 8, " + Rank minutes ");
        for (const char* s :
             {"10 + Rank minutes ", "15 + Rank minutes ", "20 + Rank minutes ", "30 + Rank minutes ", "Rank hours ",
              "3 + Rank hours ", "4 + Rank hours ", "6 + Rank hours ", "7 + Rank hours ", "8 + Rank hours ",
              "10 + Rank hours ", "Rank days ", "1 + Rank days ", "2 + Rank days ", "3 + Rank days ",
              "5 + Rank days ", "7 + Rank days ", "Rank months ", "3 + Rank months ", "1 + Rank years ",
              "Rank weeks (to Rank years) ", "Rank x 10 hours ", "Rank x 10 minutes ", "Rank years ",
              "Willpower + d10 rounds ", "Willforce +5 rounds ", "Willforce +5 minutes ", "Willforce +7 minutes "})
            v.push_back(s);
        return v;
    }();
    return items;
}
