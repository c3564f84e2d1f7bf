#pragma once
// The spells tab's rules: which spell lists the character may use, the tree of the usable lists
// by circle, the grid rows of the learned spells, and learning and forgetting.
#include <string>
#include <vector>

#include "SharedRecord.h"

class Character;
class Lookup;
struct Spell;

namespace SpellTree {

// Circles a spell may have in the tree.
constexpr int MaximumCircle = 16;

// Spell list `list` of the tables is usable when the first or the second discipline (circle at
// least 1) has the list's key as identifier, or, with Versatility, a versatility talent is the
// list's thread-weaving talent. Byte-wise compares.
bool spellListUsable(const Character& character, const Lookup& lookup, int list);

// One root of the tree: the list's display name and, for a usable list, one node per circle 1..m
// (m the highest circle of its spells) holding the table positions of its spells in list order.
struct ListNode {
    std::string name;
    bool usable = false;
    std::vector<std::vector<int>> circles; // circles[c - 1]: spells of circle c
};
struct Layout {
    std::vector<ListNode> lists;
    // Spells of usable lists whose circle is no whole number from 1 to 16: "Error in " + name.
    std::vector<std::string> errors;
};
// The tree of every spell list of the tables (call Lookup::SortSpells first).
Layout spellTreeLayout(const Character& character, const Lookup& lookup);
// "Circle 3".
std::string circleNodeText(int circle);

// The table position of the last spell of that name in the list, -1 for none.
int findTreeSpell(const Lookup& lookup, int list, const std::string& name);

// The rows of the learned-spells grid, in list order: name, list display name (the first list whose
// key is the spell's discipline, empty for none), circle text, and where the spell stands.
struct GridRow {
    std::string name;
    std::string discipline;
    std::string circle;
    int list = -1;
    int index = -1;
};
std::vector<GridRow> spellGridRows(const Character& character, const Lookup& lookup);

// The first list whose display name is that text, -1 for none; the first learned spell of that
// list with that name and circle, -1 for none.
int spellListNamed(const Lookup& lookup, const std::string& displayName);
int findLearnedSpell(const Character& character, int list, const std::string& name,
                     const std::string& circle);

enum class LearnOutcome { Added, AlreadyKnown, Refused };
struct LearnResult {
    LearnOutcome outcome = LearnOutcome::Refused;
    std::string message; // for a full list
};
// Appends the spell (shared with the entry it comes from) to the character's list unless a spell of
// the same name and circle is there; a full list (125) or a list outside 0..19 adds nothing.
LearnResult learnSpell(Character& character, const Lookup& lookup, int list, const SharedRecord<Spell>& spell);

// Removes the learned spell at index of the list, the later ones moving up; false outside the list.
bool forgetSpell(Character& character, int list, int index);

// The forget refusal: the text, a line break, "Bugreports at : " and the contact address.
std::string forgetRefusalMessage(const std::string& contactAddress);

} // namespace SpellTree
