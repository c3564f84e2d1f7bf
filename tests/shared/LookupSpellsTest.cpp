// The spell lists: building them from the Spells table, redistributing and sorting.
#include "Lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Dialogs.h"
#include "FullRuleSet.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

using fixture::field;

namespace {

// Checks how spells are grouped into one list per discipline. Two tests write a Spells table to a
// temporary folder and load it, which opens the lists and looks up their names and talents from
// the disciplines in memory. The other two fill the lists directly through setLists, then
// redistribute or sort them. The parallel arrays for key, name, count and spells share one list
// index, so a list that moves must move in all of them. Spells are changed through edit() and read
// through the arrow operator.
std::string spellRow(const std::string& name, const std::string& discipline) {
    std::vector<std::string> cells = {name, discipline, "1",  "1",   "5",   "10",
                                      "1",  "",         "10", "TMD", "Yes", "PG"};
    for (std::string& cell : cells)
        cell = field(cell);
    return fixture::row(cells);
}

std::string spellsFile(const std::vector<std::pair<std::string, std::string>>& spells) {
    std::string out;
    // The title line has the same word in each of its 13 cells, so these tests depend on the
    // position of a column and not on its title.
    for (int i = 0; i < 13; ++i)
        out += field("Title") + (i == 12 ? "\n" : "\t");
    for (const auto& [name, discipline] : spells)
        out += spellRow(name, discipline);
    return out;
}

// Lists with the given keys, each holding spells named after the disciplines given for it.
void setLists(Lookup& l, const std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
    l.SpellListCount = static_cast<int32_t>(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        l.SpellListKey[i] = lists[i].first;
        l.SpellListName[i] = lists[i].first + " name";
        // Only the counts limit what is valid. Spells left behind by an earlier, longer layout
        // stay in the array but lie past the count.
        l.SpellCount[i] = static_cast<int32_t>(lists[i].second.size());
        for (std::size_t s = 0; s < lists[i].second.size(); ++s) {
            // The name records where a spell started: "A2" is the third spell of list A, so it can
            // be recognised after it has moved.
            l.Spells[i][s].edit().Name = lists[i].first + std::to_string(s);
            l.Spells[i][s].edit().Discipline = lists[i].second[s];
        }
    }
}

std::vector<std::string> names(const Lookup& l, int list) {
    std::vector<std::string> out;
    // Stops at the list's own count, so entries past it do not show up in the comparison.
    for (int s = 0; s < l.SpellCount[static_cast<std::size_t>(list)]; ++s)
        out.push_back(l.Spells[static_cast<std::size_t>(list)][static_cast<std::size_t>(s)]->Name);
    return out;
}

} // namespace

TEST(SpellLists, LoadingOpensOneListPerDisciplineAndFindsItsTalents) {
    TempDir dir;
    std::string bytes =
        spellsFile({{"Fire", "Elementalist"}, {"Curse", "Necromancer"}, {"Air", "Elementalist"}});
    bytes.pop_back(); // the last row has no line break
    dir.write("Data/Spells.mo2data", bytes);
    ScriptedDialogs script;
    DialogsScope scope(script);
    auto l = std::make_unique<Lookup>(dir.path());
    l->DisciplineCount = 1;
    // Disciplines, circles and talents are counted from 1 here, so with a DisciplineCount of 1 the
    // entry is at index 1. The spell lists and their spells start at 0.
    Discipline& d = l->Disciplines[1];
    d.Identifier = "Elementalist";
    d.Name = "Elementalist Name";
    d.NumberOfCircles = 3;
    d.Circles.edit()[1].NumberOfTalents = 2;
    d.Circles.edit()[1].Talents[1].Identifier = "ThreadWeavingA";
    d.Circles.edit()[1].Talents[2].Identifier = "ThreadWeavingB";
    d.Circles.edit()[2].NumberOfTalents = 1;
    d.Circles.edit()[2].Talents[1].Identifier = "Spellcasting";
    d.Circles.edit()[3].NumberOfTalents = 1;
    d.Circles.edit()[3].Talents[1].Identifier = "ThreadWeavingC";
    l->LoadSpells();

    EXPECT_EQ(script.messages(), std::vector<std::string>{});
    // Lists open in the order their disciplines first appear in the table: Elementalist with Fire,
    // then Necromancer with Curse. Air joins the list already open.
    ASSERT_EQ(l->SpellListCount, 2);
    EXPECT_EQ(names(*l, 0), (std::vector<std::string>{"Fire", "Air"}));
    EXPECT_EQ(names(*l, 1), (std::vector<std::string>{"Curse"}));
    EXPECT_EQ(l->SpellListName[0], "Elementalist Name");
    // Circle 1 holds both ThreadWeavingA and ThreadWeavingB, and the later match replaces the
    // earlier one.
    EXPECT_EQ(l->SpellListThreadWeaving[0], "ThreadWeavingB"); // the walk stops after circle 2
    EXPECT_EQ(l->SpellListSpellcasting[0], "Spellcasting");
    // No discipline in memory has the identifier Necromancer. Its list is opened all the same,
    // with the name and talent left empty.
    EXPECT_EQ(l->SpellListName[1], "");
    EXPECT_EQ(l->SpellListThreadWeaving[1], "");
}

TEST(SpellLists, MoreListsOrSpellsThanFitAreLeftOut) {
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> spells;
    // One discipline more than there are lists: D0 to D19 take the 20 lists, and the spell of D20
    // finds none.
    for (int d = 0; d < 21; ++d)
        spells.push_back({"S", "D" + std::to_string(d)});
    // D0 already holds one spell, so these bring it to 252, two more than the 250 that fit.
    for (int s = 0; s < 251; ++s)
        spells.push_back({"T", "D0"});
    dir.write("Data/Spells.mo2data", spellsFile(spells));
    ScriptedDialogs script;
    DialogsScope scope(script);
    auto l = std::make_unique<Lookup>(dir.path());
    l->LoadSpells();
    EXPECT_EQ(l->SpellListCount, 20);
    EXPECT_EQ(l->SpellCount[0], 250);
    // One box reports all the losses in table order: the S of D20, then the last two T of D0,
    // which makes 3.
    EXPECT_EQ(script.messages(),
              (std::vector<std::string>{"The rule table '" + (dir.path() / "Data/Spells.mo2data").string() +
                                        "' holds more entries than fit; 3 were left out: 'S', 'T', 'T'."}));
}

TEST(SpellLists, DistributeMovesMisfiledSpellsAndRemovesEmptyLists) {
    auto l = std::make_unique<Lookup>("/tmp");
    // Two misfiled spells at the end of list A; lists C and D end up empty, E moves down two places;
    // a spell of an unknown discipline stays where it is.
    setLists(*l, {{"A", {"A", "X", "B", "B"}}, {"B", {"B"}}, {"C", {"A"}}, {"D", {"B"}}, {"E", {"E"}}});
    // A2 and A3 are neighbours and both must leave. If taking out A2 moves A3 into its place, a
    // walk that steps on at once would miss A3. The same holds for the neighbouring empty lists C
    // and D.
    l->DistributeSpells();
    ASSERT_EQ(l->SpellListCount, 3);
    EXPECT_EQ(l->SpellListKey[2], "E");
    // The name has to move down together with the key, from index 4 to index 2.
    EXPECT_EQ(l->SpellListName[2], "E name");
    EXPECT_EQ(names(*l, 0), (std::vector<std::string>{"A0", "A1", "C0"}));
    EXPECT_EQ(names(*l, 1), (std::vector<std::string>{"B0", "A2", "A3", "D0"}));
    EXPECT_EQ(names(*l, 2), (std::vector<std::string>{"E0"}));

    // A spell whose list is full stays where it is.
    setLists(*l, {{"A", {"B"}}, {"B", std::vector<std::string>(Lookup::SpellCapacity, "B")}});
    l->DistributeSpells();
    // List A keeps its one misfiled spell, so it is not empty and must not be removed either.
    EXPECT_EQ(l->SpellCount[0], 1);
    EXPECT_EQ(l->SpellCount[1], Lookup::SpellCapacity);
}

TEST(SpellLists, SortOrdersEachListByName) {
    auto l = std::make_unique<Lookup>("/tmp");
    setLists(*l, {{"A", {"A", "A", "A", "B"}}, {"B", {"B"}}});
    l->Spells[0][0].edit().Name = "zephyr";
    l->Spells[0][1].edit().Name = "Wind";
    l->Spells[0][2].edit().Name = "air";
    l->Spells[0][3].edit().Name = "Blast";
    l->Spells[1][0].edit().Name = "Curse";
    // Sorting also redistributes: Blast belongs to B and leaves list A. It is expected before
    // Curse, so spells must be moved before the lists are put in order.
    l->SortSpells();
    // Capitals come before small letters, which puts Wind ahead of air.
    EXPECT_EQ(names(*l, 0), (std::vector<std::string>{"Wind", "air", "zephyr"}));
    EXPECT_EQ(names(*l, 1), (std::vector<std::string>{"Blast", "Curse"}));
}
