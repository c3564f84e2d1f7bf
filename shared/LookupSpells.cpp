// The spell lists: one list per discipline text, in the order in which the texts first appear.
#include "Lookup.h"
#include "LookupReader.h"
#include "RuleTables.h"

#include <algorithm>

using lookup_detail::RowReader;
using lookup_detail::TokenReader;

// Fills the spell lists from the spell table and keeps them grouped by discipline. LoadSpells puts
// a spell into the list whose key equals its Discipline text, opening a list for a new text, and
// then takes each list's talents from Disciplines, which must therefore be filled beforehand.
// SortSpells first has DistributeSpells move spells that no longer match their list and remove
// empty lists, then sorts within each list. The per-list arrays share one index, and
// SpellListCount and SpellCount say how much of them is in use.
void Lookup::LoadSpells() {
    using rule_tables::SpellTable;
    const auto file = dataFile(SpellTable.texts.file);
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    const lookup_detail::Opening opening = lookup_detail::openTable(in, file, SpellTable.headerTokens);
    // Returning here keeps the lists of an earlier load. An empty table goes on instead and leaves
    // no lists, since the loop below finds no token.
    if (opening == lookup_detail::Opening::Unreadable) return;
    SpellCount.fill(0);
    SpellListCount = 0;

    // Built once: a field that no column fills carries the same default into every spell.
    Spell working;
    lookup_detail::LeftOut leftOut;
    while (!in.atEnd()) {
        RowReader row(in);
        rule_tables::readColumns(row, working, SpellTable);
        // working is stored only after this check, so a half-read row is never kept; the spells
        // before it stay.
        if (!row.ok()) {
            lookup_detail::reportEndsInside(file);
            break;
        }
        // With the texts A, B, A the first two spells open lists 0 and 1 and the third joins list
        // 0. Once all lists are taken, a spell with a new text is left out, while spells of known
        // texts are still stored.
        int list = 0;
        while (list < SpellListCount && SpellListKey[static_cast<std::size_t>(list)] != working.Discipline)
            ++list;
        if (list == SpellListCount) {
            if (SpellListCount == SpellListCapacity) {
                leftOut.add(working.Name);
                continue;
            }
            const auto l = static_cast<std::size_t>(list);
            SpellListKey[l] = working.Discipline;
            SpellListName[l].clear();
            SpellListThreadWeaving[l].clear();
            SpellListSpellcasting[l].clear();
            // DisciplineCount is itself an index in use, hence <=. Without a match the name stays
            // empty; with several the last one counts.
            for (int d = 0; d <= DisciplineCount; ++d)
                if (Disciplines[static_cast<std::size_t>(d)].Identifier == working.Discipline)
                    SpellListName[l] = Disciplines[static_cast<std::size_t>(d)].Name;
            ++SpellListCount;
        }
        const auto l = static_cast<std::size_t>(list);
        if (SpellCount[l] == SpellCapacity) {
            leftOut.add(working.Name);
            continue;
        }
        Spells[l][static_cast<std::size_t>(SpellCount[l])] = working;
        ++SpellCount[l];
    }
    if (leftOut.count() > 0) lookup_detail::reportLeftOut(file, leftOut);

    // The thread-weaving and spellcasting talents of each list's discipline: the last match of
    // each kind, walking circle by circle until the circle by which both kinds were met.
    for (int list = 0; list < SpellListCount; ++list) {
        const auto l = static_cast<std::size_t>(list);
        int d = 0;
        while (d <= DisciplineCount && Disciplines[static_cast<std::size_t>(d)].Identifier != SpellListKey[l])
            ++d;
        if (d > DisciplineCount) continue;
        const Discipline& discipline = Disciplines[static_cast<std::size_t>(d)];
        bool threadWeaving = false;
        bool spellcasting = false;
        // Circles and talents are read from index 1, so the highest index is one below the number
        // of slots; a larger stated number is cut to that.
        const int circles = std::min(discipline.NumberOfCircles, Discipline::circleSlots - 1);
        for (int c = 1; c <= circles; ++c) {
            const Circle& circle = discipline.Circles[static_cast<std::size_t>(c)];
            const int talents = std::min(circle.NumberOfTalents, Circle::talentSlots - 1);
            for (int t = 1; t <= talents; ++t) {
                const std::string& id = circle.Talents[static_cast<std::size_t>(t)].Identifier;
                if (id.find("ThreadWeaving") != std::string::npos) {
                    SpellListThreadWeaving[l] = id;
                    threadWeaving = true;
                }
                if (id.find("Spellcasting") != std::string::npos) {
                    SpellListSpellcasting[l] = id;
                    spellcasting = true;
                }
            }
            // Tested only after a whole circle. With thread weaving met in circle 1 and
            // spellcasting in circle 2, circle 2 is still read to its end and may replace the text
            // from circle 1, but circle 3 is not read.
            if (threadWeaving && spellcasting) break;
        }
    }
}

void Lookup::DistributeSpells() {
    // Misfiled spells move to the end of their own list; the last spell fills the hole. A spell
    // whose list is full stays where it is, so that nothing is lost.
    for (int list = 0; list < SpellListCount; ++list) {
        const auto l = static_cast<std::size_t>(list);
        int n = 0;
        while (n < SpellCount[l]) {
            SharedRecord<Spell>& spell = Spells[l][static_cast<std::size_t>(n)];
            if (spell->Discipline == SpellListKey[l]) {
                ++n;
                continue;
            }
            int target = 0;
            while (target < SpellListCount &&
                   SpellListKey[static_cast<std::size_t>(target)] != spell->Discipline)
                ++target;
            const auto m = static_cast<std::size_t>(target);
            if (target == SpellListCount || SpellCount[m] >= SpellCapacity) {
                ++n;
                continue;
            }
            Spells[m][static_cast<std::size_t>(SpellCount[m])] = spell;
            ++SpellCount[m];
            --SpellCount[l];
            // n stays put so that the spell brought in is checked next. With index 1 of five
            // spells misfiled, the count drops to 4 and entry 4 moves to index 1. spell refers to
            // the slot itself, so the copy to the other list has to come first.
            if (n != SpellCount[l]) spell = Spells[l][static_cast<std::size_t>(SpellCount[l])];
        }
    }

    // Lists left empty are removed; the later lists move down.
    int list = 0;
    while (list < SpellListCount) {
        if (SpellCount[static_cast<std::size_t>(list)] > 0) {
            ++list;
            continue;
        }
        // Counts of 3, 0, 2 become 3, 2. Going upwards copies each list before it is overwritten,
        // and list is not advanced, because the list that moved into this index may be empty too.
        for (int m = list + 1; m < SpellListCount; ++m) {
            const auto to = static_cast<std::size_t>(m - 1);
            const auto from = static_cast<std::size_t>(m);
            for (int s = 0; s < SpellCount[from]; ++s)
                Spells[to][static_cast<std::size_t>(s)] = Spells[from][static_cast<std::size_t>(s)];
            SpellCount[to] = SpellCount[from];
            SpellListKey[to] = SpellListKey[from];
            SpellListName[to] = SpellListName[from];
            SpellListThreadWeaving[to] = SpellListThreadWeaving[from];
            SpellListSpellcasting[to] = SpellListSpellcasting[from];
        }
        const auto last = static_cast<std::size_t>(SpellListCount - 1);
        SpellCount[last] = 0;
        SpellListKey[last].clear();
        SpellListName[last].clear();
        SpellListThreadWeaving[last].clear();
        SpellListSpellcasting[last].clear();
        --SpellListCount;
    }
}

void Lookup::SortSpells() {
    // Has to come first: filling holes breaks the order by key, and removing lists changes
    // SpellListCount, which bounds the loop below.
    DistributeSpells();
    for (auto [list, spells] : indexed(used(Spells, SpellListCount)))
        lookup_detail::exchangeSort(spells, SpellCount[list], [](const Spell& s) -> const std::string& {
            return rule_tables::SpellTable.key(s);
        });
}
