// The descriptions of the column tables against the files they describe: the sample rule set's
// header of each table is the description's title and labels, so the reader skips exactly those
// tokens and the writer writes them back; and every equipment list has one number and takes the
// rows meant for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Lookup.h"
#include "LookupReader.h"
#include "RuleTables.h"

namespace {

namespace fs = std::filesystem;

// The first tokens of a sample table file, decoded.
std::vector<std::string> firstTokens(const char* table, int count) {
    lookup_detail::TokenReader in(fs::path(AC_SAMPLE_DATA) / (std::string(table) + ".mo2data"));
    std::vector<std::string> tokens;
    std::string token;
    for (int i = 0; i < count && in.text(token); ++i)
        tokens.push_back(token);
    return tokens;
}

template <class Table> std::vector<std::string> described(const Table& table) {
    std::vector<std::string> header{table.texts.title};
    table.forEachColumn([&](const auto& column) { header.emplace_back(column.label); });
    return header;
}

} // namespace

TEST(RuleTables, EachSampleTableBeginsWithTheDescribedTitleAndLabels) {
    int tables = 0;
    rule_tables::forEachColumnTable([&](const auto& table) {
        SCOPED_TRACE(table.texts.file);
        ++tables;
        const std::vector<std::string> header = described(table);
        ASSERT_EQ(static_cast<int>(header.size()), table.headerTokens);
        EXPECT_EQ(firstTokens(table.texts.file, table.headerTokens), header);
    });
    EXPECT_EQ(tables, 15);
}

TEST(RuleTables, EveryColumnTableIsAmongTheFilesAndWrittenByTheEditor) {
    std::set<std::string> written;
    for (const rule_tables::TableFile& file : rule_tables::ruleTableFiles)
        if (file.written) written.insert(file.file);
    EXPECT_EQ(written.size(), 17u); // what the editor's save writes
    rule_tables::forEachColumnTable([&](const auto& table) {
        EXPECT_TRUE(table.texts.written) << table.texts.file;
        EXPECT_EQ(written.count(table.texts.file), 1u) << table.texts.file;
    });
}

// The tables of formats of their own: the sample file of each that the editor writes begins with
// the described title, and each is among the table files as the editor writes it or not.
TEST(RuleTables, EachOwnTableIsAmongTheFilesAndAWrittenOneBeginsWithItsTitle) {
    using namespace rule_tables;
    for (const OwnTable* table : {&AttributeTable, &StepDiceTable, &SuccessLevelTable, &NameTable,
                                  &DisciplineTable, &ThreadItemTable}) {
        SCOPED_TRACE(table->texts.file);
        const std::size_t t = tableFileIndex(table->texts.file);
        ASSERT_LT(t, std::size(ruleTableFiles));
        EXPECT_EQ(ruleTableFiles[t].written, table->texts.written);
        EXPECT_EQ(ruleTableFiles[t].capacity, table->capacity);
        EXPECT_EQ(table->texts.written, table->texts.title != nullptr);
        if (table->texts.title) {
            EXPECT_EQ(firstTokens(table->texts.file, 1), std::vector<std::string>{table->texts.title});
        }
    }
}

TEST(RuleTables, EachEquipmentListHasANumberOfItsOwnAndItsStoreCapacity) {
    std::set<int> numbers;
    std::set<const void*> lists;
    Lookup lookup(fs::path("/nonexistent"));
    rule_tables::forEachEquipmentList([&](const auto& list) {
        numbers.insert(list.texts.category);
        lists.insert(&list.list(lookup));
        EXPECT_EQ(static_cast<std::size_t>(list.capacity), list.list(lookup).size());
    });
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(lists.size(), 16u);
}

// The category of a general-table row picks the first list whose rule takes it.
TEST(RuleTables, AGeneralTableCategoryPicksItsList) {
    const struct {
        const char* category;
        int list; // the list's number; -1: none
    } cases[] = {
        {"Adventuring", 8},
        {"Adventuring, Magic", 8},
        {"Animals", 14},
        {"Clothing", 6},
        {"Magic", 9},
        {"Magic, Blood Charms", 11},
        {"Magic. Blood Charms", 11},
        {"Magic, Potions", 10},
        {"Magic. Potions", 10},
        {"Provisions", 7},
        {"Service", 12},
        {"Vehicle", 13},
        {"Valuable", 15},
        {"Magic, Scrolls", -1},
        {"magic", -1},
        {"Potions", -1},
    };
    for (const auto& c : cases) {
        int picked = -1;
        rule_tables::forEachListOf(rule_tables::GeneralEquipmentTable, [&](const auto& list) {
            if (picked < 0 && list.texts.rule.matches(c.category)) picked = list.texts.category;
        });
        EXPECT_EQ(picked, c.list) << c.category;
    }
}
