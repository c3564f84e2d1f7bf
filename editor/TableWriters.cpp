// The writers of the editable rule tables: column tables (a title line, a label line, one line of
// fields per record) and the two keyword tables (one key and value per line).
#include <algorithm>
#include <type_traits>
#include <utility>

#include "Functions.h"
#include "Lookup.h"
#include "RuleTables.h"
#include "TableText.h"
#include "TableWriters.h"

using table_text::Row;
using table_text::Sink;

namespace {

// The title line and the label line of a column table.
template <class Table> void writeHead(Sink& out, const Table& table) {
    // The title is a field of its own that ends its line, so it carries the end mark and a line
    // feed and no TAB.
    out.field(table.texts.title, true, true);
    // n counts the labels as they go out, and only the label that brings it to columnCount gets
    // the line feed. With three columns, labels 1 and 2 end in a TAB and label 3 ends the line, so
    // columnCount must equal the number of columns that forEachColumn visits.
    int n = 0;
    table.forEachColumn(
        [&](const auto& column) { out.field(column.label, ++n == Table::columnCount, true); });
}

// The same, made once for each table: the same bytes at every save, and most of a table's file
// when it holds few rows. (Each table has a type of its own; the writers run on threads, and a
// static is made under its own guard.)
template <class Table> void head(Sink& out, const Table& table) {
    // Remembers the address of the first table passed in for this type. Another object of the same
    // type could hold other labels, so it fails the comparison below and is written afresh instead
    // of getting the kept lines.
    static const Table* const madeFor = &table;
    static const std::string lines = table_writers::bytes([&](Sink& s) { writeHead(s, table); });
    if (&table == madeFor)
        out.raw(lines);
    else
        writeHead(out, table);
}

// One record's fields, in the table's column order.
template <class Table, class Record> void writeColumns(Row& row, const Record& entry, const Table& table) {
    // The column's field is a pointer to member, applied to what recordOf returns for the entry; a
    // column therefore needs no code of its own here.
    const auto& record = recordOf(entry);
    table.forEachColumn([&](const auto& column) {
        const auto& value = record.*(column.field);
        // The kind is a constant of the column's type, so only the matching branch below is
        // instantiated. A text column never has to compile as a number, nor the other way round.
        constexpr auto kind = std::remove_cvref_t<decltype(column)>::kind;
        using rule_tables::ColumnKind;
        // Every kind without a branch of its own goes to row.number, which takes a long long. A
        // single-precision 2.5 would be written as 2 there, so such a column stops the build.
        static_assert(kind != ColumnKind::Single, "no written table holds a single-precision column");
        if constexpr (kind == ColumnKind::Text || kind == ColumnKind::Weight) row.text(value);
        else if constexpr (kind == ColumnKind::Cost) row.cost(value);
        else row.number(value);
    });
}

// The write callable runs twice, first to measure and then to write, so it must produce the same
// bytes both times and change nothing. Files are appended, so the order of the calls is their
// order in the list.
template <class Write> void addFile(Lookup::TableFiles& files, const char* table, Write write) {
    files.emplace_back(table, table_writers::bytes(write));
}

// A column table: its title and labels, then one row per record from its first slot to count-1.
template <class Table> void addTable(Lookup::TableFiles& files, const Lookup& l, const Table& table) {
    addFile(files, table.texts.file, [&](Sink& out) {
        head(out, table);
        // Slots are counted from 0 even where rows start later: with texts.first at 1, slot 0 is
        // passed over and slot 1 gives the first row. Each record needs a new Row, because a Row
        // notes the sink's size at its start.
        for (auto [i, record] : indexed(used(Table::list(l), Table::count(l)))) {
            if (i < table.texts.first) continue;
            Row row(out);
            writeColumns(row, record, table);
            row.end();
        }
    });
}

} // namespace

void Lookup::SaveRaces(TableFiles& files) const {
    addTable(files, *this, rule_tables::RaceTable);
}

void Lookup::SaveTalents(TableFiles& files) const {
    addTable(files, *this, rule_tables::TalentTable);
}

void Lookup::SaveSkills(TableFiles& files) const {
    addTable(files, *this, rule_tables::ArtisanSkillTable);
    addTable(files, *this, rule_tables::KnowledgeSkillTable);
    addTable(files, *this, rule_tables::GeneralSkillTable);
}

void Lookup::SaveCircleAbilities(TableFiles& files) const {
    addTable(files, *this, rule_tables::CircleAbilityTable);
}

void Lookup::SaveSpells(TableFiles& files) {
    // The sort changes the lists in place, which is why this method is not const. It has to come
    // before addFile, since the writer takes the lists in the order they have.
    SortSpells();
    addFile(files, rule_tables::SpellTable.texts.file, [&](Sink& out) { table_writers::spells(out, *this); });
}

void table_writers::spells(Sink& out, const Lookup& l) {
    using rule_tables::SpellTable;
    head(out, SpellTable);
    // All lists go into one table, one after another with nothing between them. The list number
    // serves only to find that list's own count.
    for (auto [list, spells] : indexed(used(l.Spells, l.SpellListCount))) {
        for (const Spell& s : used(spells, l.SpellCount[list])) {
            Row row(out);
            writeColumns(row, s, SpellTable);
            row.end();
        }
    }
}

void Lookup::SaveEquipment(TableFiles& files) const {
    table_writers::weaponsAndArmour(files, *this);
    SaveThreadItems(files);
    table_writers::otherEquipment(files, *this);
}

void table_writers::weaponsAndArmour(Lookup::TableFiles& files, const Lookup& l) {
    rule_tables::forEachKindTable([&](const auto& table) { addTable(files, l, table); });
}

void table_writers::otherEquipment(Lookup::TableFiles& files, const Lookup& l) {
    using rule_tables::GeneralEquipmentTable;
    addFile(files, GeneralEquipmentTable.texts.file, [&](Sink& out) {
        head(out, GeneralEquipmentTable);
        // Several lists share this one file and its head, which addTable cannot do because it
        // takes a single list. No first slot is skipped here.
        rule_tables::forEachListOf(GeneralEquipmentTable, [&](const auto& list) {
            for (const Equipment& e : used(list.list(l), list.count(l))) {
                Row row(out);
                writeColumns(row, e, GeneralEquipmentTable);
                row.end();
            }
        });
    });
}

void Lookup::SaveKnacks(TableFiles& files) const {
    addTable(files, *this, rule_tables::KnackTable);
}
void Lookup::SaveDisciplines(TableFiles& files) const {
    addFile(files, rule_tables::DisciplineTable.texts.file, [&](Sink& out) {
        table_writers::disciplines(out, *this, 1, table_writers::disciplineEnd(*this), true);
    });
}

int table_writers::disciplineEnd(const Lookup& l) {
    // Slot 0 is unused, so the count is also the last used slot and the end is one past it: 15
    // gives 16, and 0 or less gives 1, an empty range. A count beyond the array ends at
    // DisciplineCapacity.
    return std::clamp(l.DisciplineCount, 0, Lookup::DisciplineCapacity - 1) + 1;
}

void table_writers::disciplines(Sink& out, const Lookup& l, int first, int end, bool title) {
    // Unlike the titles of the other tables, this one is written without the end mark.
    if (title) out.field(rule_tables::DisciplineTable.texts.title, true, false);
    table_text::KeywordLines lines(out);
    // Consecutive slices join to the bytes of the whole table if only the first has the title,
    // such as 1 to 8 and then 8 to disciplineEnd. Only first is corrected here; end must not
    // exceed disciplineEnd.
    for (int i = std::max(first, 1); i < end; ++i) {
        const Discipline& d = l.Disciplines[static_cast<std::size_t>(i)];
        lines.key(0, "Discipline");
        lines.text(1, "Name", d.Name);
        lines.text(1, "Identifier", d.Identifier);
        lines.text(1, "Official", d.Official);
        lines.text(1, "Reference", d.Reference);
        lines.text(1, "Racial Restrictions", d.RacialRestrictions);
        lines.text(1, "Rule Set", d.RuleSet);
        lines.text(1, "Counterpart", d.Counterpart);
        lines.number(1, "Spell Limit", d.SpellLimit);
        // The clamped number is both written and used for the loop, so the file announces exactly
        // as many circles as follow. Circles sit in slots 1 to circleSlots - 1; the talents below
        // follow the same rule.
        const int circles = std::clamp(d.NumberOfCircles, 0, Discipline::circleSlots - 1);
        lines.number(1, "Number of Circles", circles);
        for (int c = 1; c <= circles; ++c) {
            const Circle& circle = d.Circles[static_cast<std::size_t>(c)];
            const int talents = std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
            lines.key(1, "Circle");
            lines.number(2, "Number of Talents", talents);
            for (int t = 1; t <= talents; ++t) {
                lines.key(2, "Talent");
                lines.text(3, "Identifier", circle.Talents[static_cast<std::size_t>(t)].Identifier);
                lines.text(3, "Is Disciplinary",
                           circle.Disciplinary[static_cast<std::size_t>(t)] ? "Yes" : "No");
                lines.key(2, "/Talent");
            }
            lines.text(2, "Ability", circle.Ability.Identifier);
            lines.key(1, "/Circle");
        }
        lines.key(0, "/Discipline");
    }
}

void Lookup::SaveThreadItems(TableFiles& files) const {
    addFile(files, rule_tables::ThreadItemTable.texts.file, [&](Sink& out) {
        table_writers::threadItems(out, *this, 0, table_writers::threadItemEnd(*this), true);
    });
}

int table_writers::threadItemEnd(const Lookup& l) {
    return usedCount(l.ThreadItemCount, l.ThreadItems.size());
}

void table_writers::threadItems(Sink& out, const Lookup& l, int first, int end, bool title) {
    if (title) out.field(rule_tables::ThreadItemTable.texts.title, true, true);
    // Thread items start at slot 0, unlike disciplines, so a negative first becomes 0. The caller
    // keeps end within threadItemEnd.
    for (int i = std::max(first, 0); i < end; ++i)
        table_text::writeThreadItem(out, l.ThreadItems[static_cast<std::size_t>(i)]);
}
