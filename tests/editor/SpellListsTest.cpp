// The spell editor's list operations: the orders, the commit that moves a spell, New, deletion and
// copying of rows, and their questions and messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SpellLists.h"

namespace {

using Names = std::vector<std::string>;

// Gives each test three disciplines and no spell lists. Lists are numbered in the order the test
// adds them, and the tests address them by these numbers.
class SpellLists : public ::testing::Test {
  protected:
    // The tests work on tables in memory and neither load nor save, so the base path need not
    // exist.
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
    // Must stay below lookup: members are initialised in the order of declaration, and this
    // reference is taken from the pointer.
    Lookup& l = *lookup;

    // Keys and display names differ by a blank ("Tidecaller" and "Tide Caller"), so code that used
    // one in place of the other would fail the comparisons.
    void SetUp() override {
        addDiscipline("Tidecaller", "Tide Caller");
        addDiscipline("Emberwright", "Ember Wright");
        addDiscipline("Gloomweaver", "Gloom Weaver");
    }
    void addDiscipline(const std::string& id, const std::string& name) {
        // The count is raised before it is used as an index, so slot 0 stays unused and
        // Tidecaller, Emberwright and Gloomweaver stand at 1, 2 and 3.
        Discipline& d = l.Disciplines[static_cast<std::size_t>(++l.DisciplineCount)];
        d.Identifier = id;
        d.Name = name;
    }
    // A list for discipline key with spells "name:circle".
    int addList(const std::string& key, const Names& spells) {
        const int list = l.SpellListCount++;
        l.SpellListKey[list] = key;
        l.SpellListName[list] = disciplineNameOf(l, key);
        for (const std::string& s : spells) {
            Spell spell;
            // "Wave:3" gives the name "Wave" and the circle "3". The text needs its colon: without
            // one, find returns npos, npos + 1 wraps to 0, and both fields get the whole text.
            spell.Name = s.substr(0, s.find(':'));
            spell.Circle = s.substr(s.find(':') + 1);
            spell.Discipline = key;
            l.Spells[list][l.SpellCount[list]++] = spell;
        }
        return list;
    }
    Names namesOf(int list) const {
        Names names;
        for (int s = 0; s < l.SpellCount[list]; ++s)
            names.push_back(l.Spells[list][s]->Name);
        return names;
    }
    static Names rowNames(const std::vector<SpellRow>& rows) {
        Names names;
        for (const SpellRow& r : rows)
            names.push_back(r.cells.name + "/" + r.cells.discipline);
        return names;
    }
};

} // namespace

TEST_F(SpellLists, ListsOrderByCircleAsNumberThenNameByteWise) {
    // Compared as text, "10" would come before "2"; as a number it puts Drift last. Within circle
    // 2 capital letters precede small ones byte by byte, which gives Mist, Zeta, alpha.
    addList("Tidecaller", {"alpha:2", "Zeta:2", "Drift:10", "Mist:2", "Odd:x", "Low:1"});
    sortWithinLists(l);
    // "x" is no whole number: it counts as circle 0 and the sort goes on.
    EXPECT_EQ(namesOf(0), (Names{"Odd", "Low", "Mist", "Zeta", "alpha", "Drift"}));
    EXPECT_EQ(spellCircle("x"), 0);
    // Blanks around a number do not stop it from being read.
    EXPECT_EQ(spellCircle(" 12 "), 12);
}

TEST_F(SpellLists, GridRowsInBothOrders) {
    addList("Tidecaller", {"Wave:3", "Bind:1"});
    addList("Emberwright", {"Bind:2", "Ash:1"});
    sortWithinLists(l);
    // ByDiscipline follows the lists as they stand, so Tide Caller comes before Ember Wright
    // although its name sorts later.
    EXPECT_EQ(rowNames(spellGridRows(l, SpellOrder::ByDiscipline)),
              (Names{"Bind/Tide Caller", "Wave/Tide Caller", "Ash/Ember Wright", "Bind/Ember Wright"}));
    // Equal names follow their discipline texts ("Emberwright" < "Tidecaller"); the lists keep theirs.
    const std::vector<SpellRow> byName = spellGridRows(l, SpellOrder::ByName);
    EXPECT_EQ(rowNames(byName), (Names{"Ash/Ember Wright", "Bind/Ember Wright", "Bind/Tide Caller", "Wave/Tide Caller"}));
    EXPECT_EQ(byName[1].cells.circle, "2");
    // A place is the list and the slot within it, not the grid row. List 1 holds Ash and Bind
    // after sorting, so its Bind is {1, 1}; a grid in another order can still lead back to the
    // right spell.
    EXPECT_EQ(byName[1].place, (SpellPlace{1, 1}));
    EXPECT_EQ(namesOf(0), (Names{"Bind", "Wave"}));
}

TEST_F(SpellLists, ListsOrderByDisplayNameAsWholes) {
    addList("Tidecaller", {"Wave:3"});
    addList("Gloomweaver", {"Dusk:1", "Pall:2"});
    addList("Emberwright", {"Ash:1"});
    // Key, name, spells and spell count must move together, or a list would show another
    // discipline's spells. The order inside a list is not touched.
    sortListsByName(l);
    EXPECT_EQ(l.SpellListName[0], "Ember Wright");
    EXPECT_EQ(l.SpellListKey[1], "Gloomweaver");
    EXPECT_EQ(namesOf(1), (Names{"Dusk", "Pall"}));
    EXPECT_EQ(l.SpellListKey[2], "Tidecaller");
}

TEST_F(SpellLists, CommitWritesInPlaceAndMovesAChangedDisciplineWithTheWindowFollowing) {
    addList("Tidecaller", {"Wave:3", "Bind:1", "Surge:2"});
    addList("Emberwright", {"Ash:1"});
    // The working spell is a copy, so changes to it reach the table only through commitSpell.
    Spell working = l.Spells[0][0];
    working.Circle = "4";
    EXPECT_EQ(commitSpell(l, working, {0, 0}, false).place, (SpellPlace{0, 0}));
    EXPECT_EQ(l.Spells[0][0]->Circle, "4");

    // A change of discipline moves it to the end of the other list; the last spell fills the hole.
    working.Discipline = "Emberwright";
    // Wave leaves slot 0 of {Wave, Bind, Surge} and Surge, the last, takes its place; Wave is
    // appended after Ash, at {1, 1}. The caller has to go on with the returned place, because {0,
    // 0} is now Surge.
    const SpellCommit moved = commitSpell(l, working, {0, 0}, true);
    EXPECT_TRUE(moved.refusal.empty());
    EXPECT_EQ(moved.place, (SpellPlace{1, 1}));
    EXPECT_EQ(namesOf(0), (Names{"Surge", "Bind"}));
    EXPECT_EQ(namesOf(1), (Names{"Ash", "Wave"}));
    // A later commit at the new place leaves the spell that took the old slot alone.
    working.Name = "Wave Two";
    commitSpell(l, working, moved.place, false);
    EXPECT_EQ(namesOf(0), (Names{"Surge", "Bind"}));
    EXPECT_EQ(namesOf(1), (Names{"Ash", "Wave Two"}));
}

TEST_F(SpellLists, CommitOpensAListAndDropsTheEmptiedOne) {
    addList("Tidecaller", {"Wave:3"});
    addList("Emberwright", {"Ash:1"});
    Spell working = l.Spells[0][0];
    working.Discipline = "Gloomweaver";
    // Moving Wave empties list 0, which is dropped, so Emberwright slides from 1 to 0 and the new
    // Gloomweaver list ends at 1. The returned place must use these final numbers, since a list 2
    // no longer exists.
    const SpellCommit moved = commitSpell(l, working, {0, 0}, true);
    ASSERT_EQ(l.SpellListCount, 2);
    EXPECT_EQ(l.SpellListKey[0], "Emberwright");
    EXPECT_EQ(l.SpellListKey[1], "Gloomweaver");
    EXPECT_EQ(l.SpellListName[1], "Gloom Weaver");
    EXPECT_EQ(moved.place, (SpellPlace{1, 0}));
    EXPECT_EQ(l.Spells[1][0]->Name, "Wave");
}

TEST_F(SpellLists, MovesNeedingRoomThatIsNotThereAreRefused) {
    addList("Tidecaller", {"Wave:3"});
    const int full = addList("Emberwright", {});
    // The slots are filled directly and the count is set afterwards, which brings the list exactly
    // to its capacity.
    for (int s = 0; s < Lookup::SpellCapacity; ++s)
        l.Spells[full][s].edit().Name = "S" + std::to_string(s), l.Spells[full][s].edit().Discipline = "Emberwright";
    l.SpellCount[full] = Lookup::SpellCapacity;
    Spell working = l.Spells[0][0];
    working.Discipline = "Emberwright";
    // spellMoveRefusal only asks and moves nothing; commitSpell must come to the same refusal by
    // itself and return the old place.
    EXPECT_EQ(spellMoveRefusal(l, {0, 0}, "Emberwright"), "The spell list of Ember Wright is full (250 spells).");
    const SpellCommit refused = commitSpell(l, working, {0, 0}, true);
    EXPECT_FALSE(refused.refusal.empty());
    EXPECT_EQ(refused.place, (SpellPlace{0, 0}));
    // A refused commit must not write the working copy either, or the spell would name Emberwright
    // while still standing in Tidecaller's list.
    EXPECT_EQ(l.Spells[0][0]->Discipline, "Tidecaller");
    EXPECT_EQ(l.SpellCount[full], Lookup::SpellCapacity);

    // No 21st list.
    while (l.SpellListCount < Lookup::SpellListCapacity)
        addList("K" + std::to_string(l.SpellListCount), {"X:1"});
    // Gloomweaver has no list and all list places are taken. The move is refused even though Wave
    // is the only spell in list 0, whose place would come free. Staying in Tidecaller needs no
    // room and is allowed.
    EXPECT_FALSE(spellMoveRefusal(l, {0, 0}, "Gloomweaver").empty());
    EXPECT_TRUE(spellMoveRefusal(l, {0, 0}, "Tidecaller").empty());
}

TEST_F(SpellLists, NewAppendsToTheFirstListOrOpensTheListOfDisciplineOne) {
    NewSpell first = appendNewSpell(l); // no list at all
    ASSERT_TRUE(first.refusal.empty());
    EXPECT_EQ(first.place, (SpellPlace{0, 0}));
    EXPECT_EQ(l.SpellListKey[0], "Tidecaller");
    EXPECT_EQ(l.SpellListName[0], "Tide Caller");
    const Spell& s = l.Spells[0][0];
    EXPECT_EQ(s.Name, "New Spell");
    EXPECT_EQ(s.Discipline, "Tidecaller");
    EXPECT_EQ(s.Circle, "1");
    EXPECT_EQ(s.Threads, "0");
    EXPECT_EQ(s.Official, "Yes");
    EXPECT_EQ(s.Reference, "Custom Spell");
    for (const std::string* text : {&s.WeavingDifficulty, &s.Range, &s.Duration, &s.Effect,
                                    &s.ReattunementDifficulty, &s.CastingDifficulty})
        EXPECT_EQ(*text, "(Select or type)");
    addList("Emberwright", {"Ash:1"});
    // The new spell goes to list 0 and not to the list added last.
    EXPECT_EQ(appendNewSpell(l).place, (SpellPlace{0, 1}));

    // Raising the count is enough to make the list full. New is then refused although
    // Emberwright's list still has room: it does not look for another list.
    l.SpellCount[0] = Lookup::SpellCapacity;
    const NewSpell refused = appendNewSpell(l);
    EXPECT_EQ(refused.refusal, "The spell list of Tide Caller is full (250 spells).");
    EXPECT_EQ(l.SpellCount[0], Lookup::SpellCapacity);

    // With neither lists nor disciplines there is no discipline one to open a list for, so New
    // refuses and must not leave an empty list behind.
    auto empty = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
    EXPECT_FALSE(appendNewSpell(*empty).refusal.empty());
    EXPECT_EQ(empty->SpellListCount, 0);
}

TEST_F(SpellLists, DeleteRowsPassesOverRowsThatMatchNothing) {
    addList("Tidecaller", {"Bind:1", "Surge:2", "Wave:3", "Tow:4"});
    addList("Emberwright", {"Ash:1"});
    // Rows match by name, display name and circle, not by slot, so a swap made for one row does
    // not mislead the next. Removing Bind gives {Tow, Surge, Wave}; Wave is then last and goes
    // without a swap. Ash exists, but not under "Nowhere", so it stays.
    deleteSpellRows(l, {{"Bind", "Tide Caller", "1"}, {"Gone", "Tide Caller", "2"}, {"Ash", "Nowhere", "1"},
                        {"Wave", "Tide Caller", "3"}});
    // Bind's slot takes Tow, then Wave's slot takes Surge... the list's last each time.
    EXPECT_EQ(namesOf(0), (Names{"Tow", "Surge"}));
    EXPECT_EQ(namesOf(1), (Names{"Ash"}));
}

TEST_F(SpellLists, CopyIsAllOrNothingAndReportsRowsWithoutSpell) {
    addList("Tidecaller", {"Bind:1", "Surge:2"});
    const Discipline& tide = l.Disciplines[1];
    const Discipline& gloom = l.Disciplines[3];
    // Into its own discipline: doubled.
    SpellCopy same = copySpellRows(l, {{"Bind", "Tide Caller", "1"}, {"Surge", "Tide Caller", "2"}}, tide);
    // The copies are appended in row order, and the ones just added are not copied again.
    EXPECT_EQ(same.copied, 2);
    EXPECT_EQ(namesOf(0), (Names{"Bind", "Surge", "Bind", "Surge"}));

    // A row without a spell is reported and passed over; it does not hold back Surge. The copy
    // opens Gloomweaver's list and takes that key as its discipline, but keeps its circle.
    SpellCopy other = copySpellRows(l, {{"Gone", "Tide Caller", "3"}, {"Surge", "Tide Caller", "2"}}, gloom);
    EXPECT_EQ(other.unknown, (Names{"Unknown Tide Caller spell 'Gone '."}));
    ASSERT_EQ(l.SpellListCount, 2);
    EXPECT_EQ(l.SpellListName[1], "Gloom Weaver");
    EXPECT_EQ(l.Spells[1][0]->Discipline, "Gloomweaver");
    EXPECT_EQ(l.Spells[1][0]->Circle, "2");

    // One slot is left for two spells, so neither is copied: the room for the whole request has to
    // be counted before the first append.
    l.SpellCount[1] = Lookup::SpellCapacity - 1;
    SpellCopy refused = copySpellRows(l, {{"Bind", "Tide Caller", "1"}, {"Surge", "Tide Caller", "2"}}, gloom);
    EXPECT_FALSE(refused.refusal.empty());
    EXPECT_EQ(refused.copied, 0);
    EXPECT_EQ(l.SpellCount[1], Lookup::SpellCapacity - 1);
}

TEST_F(SpellLists, QuestionsByteForByte) {
    // The blanks and quotes in these texts are part of what is compared, including the two blanks
    // after "Tide Caller" and the one before the question mark of the range question.
    const SpellCells top{"Bind", "Tide Caller", "1"}, bottom{"Wave", "Ember Wright", "3"};
    EXPECT_EQ(deleteOneQuestion("Bind"), "Delete the spell 'Bind'?");
    EXPECT_EQ(deleteRangeQuestion(top, bottom), "Delete the spells 'Bind (Tide Caller) through Wave (Ember Wright) ?");
    EXPECT_EQ(copyQuestion(top, top, false, "Gloom Weaver"), "Copy the Tide Caller  spell Bind to Gloom Weaver?");
    EXPECT_EQ(copyQuestion(top, bottom, true, "Gloom Weaver"),
              "Copy the spells Bind (Tide Caller) through Wave (Ember Wright) to Gloom Weaver?");
}

TEST_F(SpellLists, SuggestionListsKeepTheirBlanks) {
    struct Case {
        // The lists are held by reference, so the comparison reads the suggestion lists
        // themselves.
        const std::vector<std::string>& items;
        std::size_t size;
        const char *first, *last;
    };
    const Case cases[] = {
        {threadsSuggestions(), 22, "None", "20"},
        {difficultySuggestions(), 33, " - ", "30"},
        {rangeSuggestions(), 35, "- ", "5 mile radius "},
        {effectSuggestions(), 35, "See text ", "Strength +10 "},
        {castingSuggestions(), 26, "See text ", "Spell Defense of the fire or its creator "},
        {durationSuggestions(), 67, "Instant ", "Willforce +7 minutes "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.items.size(), c.size) << c.first;
        EXPECT_EQ(c.items.front(), c.first);
        EXPECT_EQ(c.items.back(), c.last);
    }
    // Entries from the middle are checked too, since size, first and last would not notice a
    // changed order or a lost blank between them. The range text ends in two blanks.
    EXPECT_EQ(effectSuggestions()[5], "Willforce +1 ");
    EXPECT_EQ(durationSuggestions()[19], "1 + Rank rounds ");
    EXPECT_EQ(rangeSuggestions()[12], "10 yards; see text  ");
}
