// Every cost and whole number of the editable tables at its extremes, written by the editor's
// writers and read back by the readers: each comes back as the same value, with either decimal
// separator, and a cost the readers would not take back is refused where it is typed.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "FieldCodec.h"
#include "Functions.h"
#include "Lookup.h"
#include "MemoryFiles.h"
#include "RuleTables.h"
#include "ScriptedDialogs.h"
#include "TableText.h"
#include "ThreadItemFile.h"
#include "UnreadTables.h"

namespace {

using rule_tables::ColumnKind;

// Sets the global decimal separator for one scope. The destructor puts the old value back even
// when a failed assertion leaves the test early, so that later tests are not affected.
struct SeparatorOfCosts {
    bool saved = DecimalPointIsDot;
    explicit SeparatorOfCosts(bool isDot) { DecimalPointIsDot = isDot; }
    ~SeparatorOfCosts() { DecimalPointIsDot = saved; }
};

// Costs as a user types them (written with a point here): the largest and the smallest taken, the
// least either side of 0, fractions that round to the tenth (0.3 and 0.05 are not exact in binary),
// and exponent forms.
// clang-format off
const char* const typedCosts[] = {"99999999999999.9", "-99999999999999.9", "0.1", "-0.1", "0", "-0.04",
                                  "12.34", "12.36", "0.3", "0.05", "1e13", "-1E13", "2.5e-1", "1.5E+2"};
// clang-format on
// Refused where they are typed: beyond what the tables hold, also once rounded, or beyond a double.
const char* const refusedCosts[] = {"1e308", "-1e308", "1e14", "99999999999999.95", "-100000000000000",
                                    "1e400"};

// Both ends of the 32-bit range and the values around 0, where a lost sign or a number read too
// narrowly would show.
const int wholes[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, 0, 1};
constexpr int wholeCount = static_cast<int>(std::size(wholes));
// One row for each typed cost, 14 in all, so every cost is stored once in each cost column; the
// five whole numbers repeat over the rows.
constexpr int rowCount = static_cast<int>(std::size(typedCosts));

// Reads the global separator when it is called, so the SeparatorOfCosts object must exist before
// any text is prepared.
std::string inLocale(std::string text) {
    if (!DecimalPointIsDot)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

// The costs the typed texts give, as the editors store them.
std::vector<double> storedCosts() {
    // The costs go through the same conversion as typed input, so the tables hold rounded values,
    // as after editing, and not the raw numbers.
    std::vector<double> costs;
    for (const char* typed : typedCosts) {
        const std::optional<double> cost = field_codec::costFromText(inLocale(typed));
        EXPECT_TRUE(cost) << typed;
        // A refused text is reported above and stored as 0, which keeps the list at one entry for
        // each row and the later indexing in range.
        costs.push_back(cost.value_or(0));
    }
    return costs;
}

// The same double, -0 told from 0.
void expectSameCost(double got, double want, const std::string& where) {
    // Comparing the bits allows no tolerance and also tells -0 from 0, which == would treat as
    // equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
        << where << ": " << generalNumberText(got) << " in place of " << generalNumberText(want);
}

// Row r of a column table: every whole number wholes[r % 5], every cost costs[r], texts that name it.
template <class Table, class Record>
void fillRow(Record& entry, const Table& table, int r, const std::vector<double>& costs) {
    auto& record = writableRecordOf(entry);
    table.forEachColumn([&](const auto& column) {
        auto& value = record.*(column.field);
        // The kind is known at compile time, and if constexpr drops the other branches, since
        // assigning a number to a text field or the reverse must not be compiled. The Category
        // column gets Adventuring in place of a row name, because the general equipment rows are
        // expected back in that list.
        constexpr ColumnKind kind = std::remove_cvref_t<decltype(column)>::kind;
        if constexpr (kind == ColumnKind::Number)
            value = wholes[r % wholeCount];
        else if constexpr (kind == ColumnKind::Cost)
            value = costs[static_cast<std::size_t>(r)];
        else if constexpr (kind == ColumnKind::Weight)
            value = "1";
        else if constexpr (kind == ColumnKind::Text)
            value = std::string(column.label) == "Category" ? "Adventuring" : "Row " + std::to_string(r);
    });
}

// Compares the columns that hold numbers and costs; texts and weights are filled in to make
// complete rows but are not checked here.
template <class Table, class Record>
void expectRow(const Record& readEntry, const Record& writtenEntry, const Table& table,
               const std::string& where) {
    const auto& read = recordOf(readEntry);
    const auto& written = recordOf(writtenEntry);
    table.forEachColumn([&](const auto& column) {
        constexpr ColumnKind kind = std::remove_cvref_t<decltype(column)>::kind;
        const std::string at = where + ", " + column.label;
        if constexpr (kind == ColumnKind::Number)
            EXPECT_EQ(read.*(column.field), written.*(column.field)) << at;
        else if constexpr (kind == ColumnKind::Cost)
            expectSameCost(read.*(column.field), written.*(column.field), at);
    });
}

// The whole numbers of a thread item and of its ranks; the rank limit and the cost index only
// within the ranges the item editor offers (0 to 14, and its 35 cost entries).
void fillThreadItem(ThreadItem& item, int r, double cost) {
    // Shifts the choice by row and by field, so neighbouring fields hold different values and a
    // mix-up between them shows. In row 1, k = 0 gives the largest number, k = 1 gives -1 and k =
    // 4 wraps round to the smallest.
    auto whole = [r](int k) { return wholes[(r + k) % wholeCount]; };
    item.Name = "Thread " + std::to_string(r);
    item.Cost = cost;
    int k = 0;
    for (int ThreadItem::*field :
         {&ThreadItem::LPRequirement, &ThreadItem::CircleRequirement, &ThreadItem::DexRequirement,
          &ThreadItem::StrRequirement, &ThreadItem::TghRequirement, &ThreadItem::PerRequirement,
          &ThreadItem::WilRequirement, &ThreadItem::ChaRequirement, &ThreadItem::SpellDefense,
          &ThreadItem::MaxThreads})
        item.*field = whole(k++);
    // Odd rows take the upper end of both limited ranges and even rows the lower end; 34 is the
    // last index of 35 entries.
    item.LPCostBase = r % 2 ? 34 : 0;
    item.MaxRank = r % 2 ? ThreadItem::MaxRankLimit : 0;
    // Rank 0 is filled as well, so an item with MaxRank 0 still has one rank, and k runs on from
    // the item's own fields.
    for (int rank = 0; rank <= item.MaxRank; ++rank) {
        ThreadItemRank& ranked = item.Ranks.edit()[static_cast<std::size_t>(rank)];
        for (const table_text::RankField& f : table_text::rankFields)
            if (f.number) ranked.*f.number = whole(k++);
        // One talent is entered so that the bonus belongs to a used place.
        ranked.TalentIds[0] = "Talent";
        ranked.TalentBonuses[0] = whole(k++);
        ranked.TalentCount = 1;
    }
}

void expectThreadItem(const ThreadItem& read, const ThreadItem& written, const std::string& where) {
    expectSameCost(read.Cost, written.Cost, where + ", Cost");
    for (int ThreadItem::*field :
         {&ThreadItem::LPRequirement, &ThreadItem::CircleRequirement, &ThreadItem::DexRequirement,
          &ThreadItem::StrRequirement, &ThreadItem::TghRequirement, &ThreadItem::PerRequirement,
          &ThreadItem::WilRequirement, &ThreadItem::ChaRequirement, &ThreadItem::SpellDefense,
          &ThreadItem::LPCostBase, &ThreadItem::MaxRank, &ThreadItem::MaxThreads})
        EXPECT_EQ(read.*field, written.*field) << where;
    // Goes by the ranks that were written, so a rank lost in reading shows as a difference instead
    // of being passed over.
    for (int rank = 0; rank <= written.MaxRank; ++rank) {
        const ThreadItemRank& got = read.Ranks[static_cast<std::size_t>(rank)];
        const ThreadItemRank& want = written.Ranks[static_cast<std::size_t>(rank)];
        for (const table_text::RankField& f : table_text::rankFields)
            if (f.number) {
                EXPECT_EQ(got.*f.number, want.*f.number) << where << ", rank " << rank << ", " << f.key;
            }
        // A different number of talents ends the comparison of this item, since the bonus would
        // then have no partner; the caller goes on with the next item.
        ASSERT_EQ(got.TalentCount, 1) << where << ", rank " << rank;
        EXPECT_EQ(got.TalentBonuses[0], want.TalentBonuses[0]) << where << ", rank " << rank;
    }
}

} // namespace

// For each separator, one Lookup is filled and saved into memory, a second one is loaded from
// those bytes, and the two are compared table by table.
TEST(NumberRoundTrip, EveryCostAndWholeNumberComesBackAsWritten) {
    for (const bool isDot : {true, false}) {
        SCOPED_TRACE(isDot ? "point" : "comma");
        // Has to come before the costs are converted and stay alive until the reading is done,
        // because writing and reading must use the same separator.
        SeparatorOfCosts separator(isDot);
        for (const char* typed : refusedCosts)
            EXPECT_FALSE(field_codec::costFromText(inLocale(typed))) << typed;
        const std::vector<double> costs = storedCosts();
        // The first typed text is meant to be the limit itself, so this keeps the test at the real
        // edge if maxCost is changed.
        expectSameCost(costs[0], field_codec::maxCost, "the largest cost");

        // Both Lookups get this base folder, so the paths under which the files are stored are the
        // ones the reader asks for.
        const std::filesystem::path base =
            std::string("/memory/number-round-trip/") + (isDot ? "point" : "comma");
        auto written = std::make_unique<Lookup>(base, Lookup::EditorThreadItemCapacity);
        Lookup& w = *written;
        // Every column table that holds a number or a cost, from its first slot.
        auto fill = [&](const auto& table) {
            using Table = std::remove_cvref_t<decltype(table)>;
            for (int r = 0; r < rowCount; ++r)
                fillRow(Table::list(w)[static_cast<std::size_t>(table.texts.first + r)], table, r, costs);
            // Rows start at texts.first, so the counter is the slot after the last row: with a
            // first slot of 1, the 14 rows fill slots 1 to 14 and the counter is 15.
            Table::count(w) = table.texts.first + rowCount;
        };
        rule_tables::forEachGridTable(fill);
        rule_tables::forEachKindTable(fill);
        // The general equipment table is filled through a single one of its lists,
        // AdventuringItems, so its rows and its counter are set by hand.
        for (int r = 0; r < rowCount; ++r)
            fillRow(w.AdventuringItems[static_cast<std::size_t>(r)], rule_tables::GeneralEquipmentTable, r,
                    costs);
        w.AdventuringItemCount = rowCount;
        for (int r = 0; r < rowCount; ++r)
            fillThreadItem(w.ThreadItems[static_cast<std::size_t>(r)], r, costs[static_cast<std::size_t>(r)]);
        w.ThreadItemCount = rowCount;
        // Disciplines start at slot 1 and their count is the last slot in use, unlike the counters
        // above; discipline d gets wholes[d - 1].
        for (int d = 1; d <= wholeCount; ++d) {
            w.Disciplines[static_cast<std::size_t>(d)].Name = "Discipline " + std::to_string(d);
            w.Disciplines[static_cast<std::size_t>(d)].SpellLimit = wholes[d - 1];
        }
        w.DisciplineCount = wholeCount;

        // The save functions add the content of each table to this map, and from there it is put
        // into the memory folder.
        Lookup::TableFiles files;
        w.SaveRaces(files);
        w.SaveTalents(files);
        w.SaveSkills(files);
        w.SaveDisciplines(files);
        w.SaveCircleAbilities(files);
        w.SaveEquipment(files);
        w.SaveKnacks(files);
        MemoryFolder folder;
        for (const auto& [table, bytes] : files)
            folder.put(w.dataFile(table), bytes);

        // Messages from the loading are collected instead of being shown; the scope has to be in
        // place before the first Load call.
        ScriptedDialogs dialogs;
        DialogsScope scope(dialogs);
        auto read = std::make_unique<Lookup>(base, Lookup::EditorThreadItemCapacity);
        Lookup& l = *read;
        // Must be set before the Load calls, so that they take the files from the memory folder.
        l.MemoryData = &folder;
        l.LoadRaces();
        l.LoadTalents();
        l.LoadKnacks();
        l.LoadCircleAbilities();
        l.LoadSkills();
        l.LoadEquipment();
        l.LoadThreadItems();
        std::string errors;
        l.LoadDisciplines(errors);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
        // Each table that was saved must also have been read as a whole, otherwise equal values
        // could come from a table read only in part.
        for (const auto& [table, bytes] : files)
            EXPECT_EQ(l.tableReading(table), FileReading::Whole) << table;

        auto compare = [&](const auto& table) {
            using Table = std::remove_cvref_t<decltype(table)>;
            // Inside a lambda this assertion leaves only the lambda: the rows of this table are
            // skipped and the next table is still compared.
            ASSERT_EQ(Table::count(l), Table::count(w)) << table.texts.file;
            for (int r = 0; r < rowCount; ++r) {
                // The same offset as in the filling, while the text for a failure counts the rows
                // from 1.
                const auto slot = static_cast<std::size_t>(table.texts.first + r);
                expectRow(Table::list(l)[slot], Table::list(w)[slot], table,
                          std::string(table.texts.file) + ", row " + std::to_string(r + 1));
            }
        };
        rule_tables::forEachGridTable(compare);
        rule_tables::forEachKindTable(compare);
        // Here the assertion stands in the test itself and ends it, since comparing rows that were
        // not read would only add further failures.
        ASSERT_EQ(l.AdventuringItemCount, rowCount);
        for (int r = 0; r < rowCount; ++r)
            expectRow(l.AdventuringItems[static_cast<std::size_t>(r)],
                      w.AdventuringItems[static_cast<std::size_t>(r)], rule_tables::GeneralEquipmentTable,
                      "Equipment, row " + std::to_string(r + 1));
        ASSERT_EQ(l.ThreadItemCount, rowCount);
        for (int r = 0; r < rowCount; ++r) {
            const ThreadItem& item = w.ThreadItems[static_cast<std::size_t>(r)];
            expectThreadItem(l.ThreadItems[static_cast<std::size_t>(r)], item,
                             "EqThread, item " + std::to_string(r));
            // The single thread-item file, written and read as its export and import do.
            const thread_item_file::Reading single = thread_item_file::read(thread_item_file::text(item));
            // An item that could not be read has no values worth comparing; the first problem is
            // taken only in that case.
            ASSERT_TRUE(single.ok()) << single.problems.front();
            expectThreadItem(single.item, item, "single file, item " + std::to_string(r));
        }
        ASSERT_EQ(l.DisciplineCount, wholeCount);
        for (int d = 1; d <= wholeCount; ++d)
            EXPECT_EQ(l.Disciplines[static_cast<std::size_t>(d)].SpellLimit, wholes[d - 1]) << d;
    }
}
