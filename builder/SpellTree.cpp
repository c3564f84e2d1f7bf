/*
 * Builds the tree of spell lists and circles, and learns, forgets and lists the character's
 * spells. A list number ties it together: the same number indexes the tables in Lookup and the
 * learned spells in Character, so the functions check it against the capacities before use.
 * spellTreeLayout reads the tables, while learnSpell and forgetSpell change the character's lists.
 * The grid rows carry list and index, the pair forgetSpell takes, and should be rebuilt after a
 * change.
 */
#include "SpellTree.h"

#include <algorithm>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

namespace SpellTree {

namespace {

// Taking the smaller capacity keeps a list number valid in both the Character and the Lookup
// arrays, and a negative stored count becomes 0.
int tableListCount(const Lookup& lookup) {
    return std::clamp(lookup.SpellListCount, 0,
                      std::min(Character::SpellListCapacity, Lookup::SpellListCapacity));
}

// The list number is not checked here; callers have to bound it first.
int learnedCount(const Character& c, int list) {
    return usedCount(c.SpellCounts[static_cast<std::size_t>(list)], Character::SpellCapacity);
}

// The spell's circle when it is a whole number from 1 to 16.
std::optional<int> treeCircle(const Spell& spell) {
    const std::optional<int> circle = IsInteger(spell.Circle) ? toInteger(spell.Circle) : std::nullopt;
    if (!circle || *circle < 1 || *circle > MaximumCircle) return std::nullopt;
    return circle;
}

} // namespace

// There are three ways in: the first discipline, the second, or a versatility talent matching the
// list's thread weaving. A discipline counts only once its reached circle is above 0, and the
// talents are ignored without HasVersatility.
bool spellListUsable(const Character& c, const Lookup& lookup, int list) {
    if (list < 0 || list >= Lookup::SpellListCapacity) return false;
    const auto l = static_cast<std::size_t>(list);
    if (c.FirstDiscipline.CircleReached > 0 && c.FirstDiscipline.Identifier == lookup.SpellListKey[l])
        return true;
    if (c.SecondDiscipline.CircleReached > 0 && c.SecondDiscipline.Identifier == lookup.SpellListKey[l])
        return true;
    if (!c.HasVersatility) return false;
    for (const Talent& talent : used(c.VersatilityTalents, c.VersatilityTalentCount))
        if (talent.Identifier == lookup.SpellListThreadWeaving[l]) return true;
    return false;
}

Layout spellTreeLayout(const Character& c, const Lookup& lookup) {
    Layout layout;
    for (int list = 0; list < tableListCount(lookup); ++list) {
        const auto l = static_cast<std::size_t>(list);
        ListNode node;
        node.name = lookup.SpellListName[l];
        node.usable = spellListUsable(c, lookup, list);
        if (node.usable) {
            const auto spells = used(lookup.Spells[l], lookup.SpellCount[l]);
            int highest = 0;
            for (const Spell& spell : spells)
                if (const auto circle = treeCircle(spell)) highest = std::max(highest, *circle);
            // The highest circle sets the size, so circles without spells keep an empty place:
            // spells of circles 1 and 3 give three entries, the second one empty, and circle 3
            // lands at index 2. The first pass must finish before the second can index.
            node.circles.resize(static_cast<std::size_t>(highest));
            for (auto [s, spell] : indexed(spells)) {
                // Table positions are stored, not spells. A circle such as "0" or "17" has no
                // place in the tree, so that spell goes to the errors.
                if (const auto circle = treeCircle(spell))
                    node.circles[static_cast<std::size_t>(*circle - 1)].push_back(s);
                else
                    layout.errors.push_back("Error in " + spell->Name);
            }
        }
        // Unusable lists are added without circles, which keeps a node's position equal to its
        // list number.
        layout.lists.push_back(std::move(node));
    }
    return layout;
}

std::string circleNodeText(int circle) {
    return "Circle " + std::to_string(circle);
}

int findTreeSpell(const Lookup& lookup, int list, const std::string& name) {
    if (list < 0 || list >= tableListCount(lookup)) return -1;
    const auto l = static_cast<std::size_t>(list);
    int found = -1;
    // The search runs to the end, so the last of several spells with the same name is returned.
    for (auto [s, spell] : indexed(used(lookup.Spells[l], lookup.SpellCount[l])))
        if (spell->Name == name) found = s;

    return found;
}

std::vector<GridRow> spellGridRows(const Character& c, const Lookup& lookup) {
    std::vector<GridRow> rows;
    const int lists = tableListCount(lookup);
    for (int list = 0; list < lists; ++list) {
        const auto learned = used(c.Spells[static_cast<std::size_t>(list)], learnedCount(c, list));
        for (std::size_t i = 0; i < learned.size(); ++i) {
            const Spell& spell = learned[i];
            GridRow row{spell.Name, {}, spell.Circle, list, static_cast<int>(i)};
            // The label follows the spell's own discipline key, not the list it is stored in;
            // without a match it stays empty.
            for (int k = 0; k < lists; ++k)
                if (lookup.SpellListKey[static_cast<std::size_t>(k)] == spell.Discipline) {
                    row.discipline = lookup.SpellListName[static_cast<std::size_t>(k)];
                    break;
                }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

int spellListNamed(const Lookup& lookup, const std::string& displayName) {
    for (int list = 0; list < tableListCount(lookup); ++list)
        if (lookup.SpellListName[static_cast<std::size_t>(list)] == displayName) return list;
    return -1;
}

int findLearnedSpell(const Character& c, int list, const std::string& name, const std::string& circle) {
    if (list < 0 || list >= Character::SpellListCapacity) return -1;
    const auto learned = used(c.Spells[static_cast<std::size_t>(list)], learnedCount(c, list));
    // Name and circle must both match, so the same name at another circle counts as a different
    // spell.
    for (std::size_t i = 0; i < learned.size(); ++i)
        if (learned[i]->Name == name && learned[i]->Circle == circle) return static_cast<int>(i);
    return -1;
}

LearnResult learnSpell(Character& c, const Lookup& lookup, int list, const SharedRecord<Spell>& spell) {
    if (list < 0 || list >= tableListCount(lookup)) return {};
    // This test precedes the append, so a known spell is reported as known even when the list is
    // full.
    if (findLearnedSpell(c, list, spell->Name, spell->Circle) >= 0) return {LearnOutcome::AlreadyKnown, {}};
    const auto l = static_cast<std::size_t>(list);
    if (!appendBounded(c.Spells[l], c.SpellCounts[l], spell))
        return {LearnOutcome::Refused, "The list of " + lookup.SpellListName[l] + " spells is full (" +
                                           std::to_string(Character::SpellCapacity) +
                                           " spells): " + spell->Name + " is not learned."};
    return {LearnOutcome::Added, {}};
}

bool forgetSpell(Character& c, int list, int index) {
    // The bound is the character's capacity, not the table count, so a spell can be forgotten even
    // if its list is no longer among the tables.
    if (list < 0 || list >= Character::SpellListCapacity) return false;
    const auto l = static_cast<std::size_t>(list);
    return removeUsed(c.Spells[l], c.SpellCounts[l], index);
}

std::string forgetRefusalMessage(const std::string& contactAddress) {
    return "What? trying to forget a spell you haven't learned yet? No can do.\nBugreports at : " +
           contactAddress;
}

} // namespace SpellTree
