// The key index of a table: first and last position of a key among the used entries, and the
// guessed position that is taken only where it cannot hide an earlier entry with the same key.
#include "KeyIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string Name;
};

template <std::size_t N> std::array<Row, N> rows(const char* const (&names)[N]) {
    std::array<Row, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i].Name = names[i];
    return table;
}

TEST(KeyIndex, FindsTheFirstAndTheLastUsedEntryWithAKey) {
    const auto table = rows({"a", "b", "a", "c", "b"});
    struct Case {
        const char* key;
        int count;
        int first, last;
    };
    const Case cases[] = {
        {"a", 5, 0, 2}, {"b", 5, 1, 4}, {"c", 5, 3, 3}, {"d", 5, -1, -1},
        {"b", 3, 1, 1}, // entries past the count are not used
        {"c", 3, -1, -1}, {"a", 99, 0, 2}, // a count beyond the table is held within it
        {"a", -4, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
        KeyIndex index;
        EXPECT_EQ(index.first(table, c.count, &Row::Name, c.key), c.first);
        EXPECT_EQ(index.last(table, c.count, &Row::Name, c.key), c.last);
    }
}

// Keys are compared several bytes at a time: a key that differs in any one byte is another key,
// whatever its length.
TEST(KeyIndex, AKeyDifferingInAnyOneByteIsAnotherKey) {
    for (std::size_t length = 1; length <= 26; ++length) {
        std::string key;
        for (std::size_t i = 0; i < length; ++i)
            key += static_cast<char>('a' + i % 26);
        const auto table = rows({key.c_str()});
        KeyIndex index;
        EXPECT_EQ(index.first(table, 1, &Row::Name, key, 0), 0) << key;
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = key;
            other[at] = '#';
            // The guess tries the entry itself against the key before the index.
            EXPECT_EQ(index.first(table, 1, &Row::Name, other, 0), -1) << other;
            EXPECT_EQ(index.last(table, 1, &Row::Name, other), -1) << other;
        }
    }
}

TEST(KeyIndex, AGuessIsTakenOnlyWhereNoEarlierEntryCanShareTheKey) {
    const auto distinct = rows({"a", "b", "c", "d"});
    const auto doubled = rows({"a", "b", "a", "b"});
    struct Case {
        const char* name;
        const std::array<Row, 4>& table;
        int count;
        const char* key;
        int guess;
        int expected;
    };
    const Case cases[] = {
        {"a right guess", distinct, 4, "c", 2, 2},
        {"a wrong guess", distinct, 4, "c", 1, 2},
        {"a guess past the used entries", distinct, 2, "c", 2, -1},
        {"a guess past the table", distinct, 4, "d", 9, 3},
        {"a negative guess", distinct, 4, "a", -1, 0},
        {"a guess at a later entry with the key", doubled, 4, "a", 2, 0},
        {"a guess at the first entry with the key", doubled, 4, "b", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyIndex index;
        EXPECT_EQ(index.first(c.table, c.count, &Row::Name, c.key, c.guess), c.expected);
    }
}

TEST(KeyIndex, AResetIndexSeesTheChangedTable) {
    std::vector<Row> table = {{"a"}, {"b"}, {"c"}};
    KeyIndex index;
    EXPECT_EQ(index.first(table, 3, &Row::Name, "c", 2), 2);
    table[0].Name = "c"; // now shared with entry 2
    index.reset();
    EXPECT_EQ(index.first(table, 3, &Row::Name, "c", 2), 0);
    EXPECT_EQ(index.last(table, 3, &Row::Name, "c"), 2);
}

// The index kept between uses holds a copy of the keys: whatever changed in the table since the
// last use (a key in place, the count, the entries' order), the next use finds what the table holds.
TEST(KeptKeyIndex, SeesEveryChangeOfTheTableSinceItsLastUse) {
    struct Case {
        const char* name;
        void (*change)(std::vector<Row>&, int&);
        const char* key;
        int first, last;
    };
    const Case cases[] = {
        {"nothing changed", [](std::vector<Row>&, int&) {}, "b", 1, 1},
        {"a key changed in place", [](std::vector<Row>& t, int&) { t[2].Name[0] = 'b'; }, "b", 1, 2},
        {"a key changed to one as long", [](std::vector<Row>& t, int&) { t[1].Name = "d"; }, "b", -1, -1},
        {"the count grew", [](std::vector<Row>&, int& count) { count = 4; }, "b", 1, 3},
        {"the count shrank", [](std::vector<Row>&, int& count) { count = 1; }, "b", -1, -1},
        {"two entries swapped", [](std::vector<Row>& t, int&) { std::swap(t[0], t[1]); }, "b", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Row> table = {{"a"}, {"b"}, {"c"}, {"b"}};
        int count = 3;
        KeptKeyIndex kept;
        EXPECT_EQ(kept.of(table, count, &Row::Name).last("b"), 1);
        c.change(table, count);
        KeptKeyIndex& again = kept.of(table, count, &Row::Name);
        EXPECT_EQ(again.first(c.key), c.first);
        EXPECT_EQ(again.last(c.key), c.last);
    }
}

// A guessed lookup of the last entry gives what the unguessed one gives, also when the guess names
// an earlier entry of a key that a later change of the table doubled.
TEST(KeptKeyIndex, AGuessedLastIsTheLastEntryWithTheKey) {
    std::vector<Row> table = {{"a"}, {"b"}, {"c"}};
    struct Case {
        const char* key;
        int guess;
    };
    const Case cases[] = {{"b", 1}, {"b", 0}, {"b", 2}, {"b", -1}, {"b", 9}, {"d", 1}, {"a", 0}, {"c", 2}};
    KeptKeyIndex kept;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) table.push_back({"b"}); // now "b" is at 1 and 3
        KeptKeyIndex& index = kept.of(table, static_cast<int>(table.size()), &Row::Name);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.guess) + ", round " + std::to_string(round));
            EXPECT_EQ(index.last(c.key, c.guess), index.last(c.key));
        }
    }
    EXPECT_EQ(kept.of(table, 4, &Row::Name).last("b", 1), 3);
}

// A copy of a kept index starts empty and indexes the table it is given, not the other's copy of
// the keys.
TEST(KeptKeyIndex, ACopyIndexesItsOwnTable) {
    std::vector<Row> table = {{"a"}, {"b"}};
    KeptKeyIndex kept;
    EXPECT_EQ(kept.of(table, 2, &Row::Name).first("b"), 1);
    KeptKeyIndex copy = kept;
    const std::vector<Row> other = {{"b"}, {"a"}};
    EXPECT_EQ(copy.of(other, 2, &Row::Name).first("b"), 0);
    EXPECT_EQ(kept.first("b"), 1);
}

// The index of a list of shared records holds the records it indexed: a record edited (which
// gives the list a record of its own), one replaced, one moved or a changed count is seen at the
// next use, and a copy of the index finds what its own list holds.
TEST(HeldKeyIndex, SeesEveryOtherRecordOfTheListSinceItsLastUse) {
    struct Case {
        const char* name;
        void (*change)(std::vector<SharedRecord<Row>>&, int&);
        const char* key;
        int first;
    };
    const Case cases[] = {
        {"nothing changed", [](std::vector<SharedRecord<Row>>&, int&) {}, "c", 2},
        {"a record edited", [](std::vector<SharedRecord<Row>>& l, int&) { l[0].edit().Name = "c"; }, "c", 0},
        {"a record replaced", [](std::vector<SharedRecord<Row>>& l, int&) { l[1] = Row{"c"}; }, "c", 1},
        {"two records swapped", [](std::vector<SharedRecord<Row>>& l, int&) { std::swap(l[0], l[2]); }, "c",
         0},
        {"the count shrank", [](std::vector<SharedRecord<Row>>&, int& count) { count = 2; }, "c", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SharedRecord<Row>> list = {Row{"a"}, Row{"b"}, Row{"c"}};
        int count = 3;
        HeldKeyIndex<Row> held;
        EXPECT_EQ(held.of(list, count, &Row::Name).first("c", 2), 2);
        c.change(list, count);
        EXPECT_EQ(held.of(list, count, &Row::Name).first(c.key, 2), c.first);
        EXPECT_EQ(held.of(list, count, &Row::Name).first(c.key), c.first);
    }

    // A record handed out (counted on the index's holder) stays the one indexed after the list
    // changed and the index took the list anew.
    {
        std::vector<SharedRecord<Row>> list = {Row{"a"}, Row{"b"}};
        HeldKeyIndex<Row> held;
        const SharedRecord<Row> b = held.record(held.of(list, 2, &Row::Name).first("b"));
        EXPECT_TRUE(b.sameRecord(list[1]));
        list[1] = Row{"c"};
        EXPECT_EQ(held.of(list, 2, &Row::Name).first("b"), -1);
        EXPECT_EQ(b->Name, "b");
        EXPECT_TRUE(SharedRecord<Row>(held.record(1)).sameRecord(list[1]));
    }

    // A copy holds no keys of the other's: it indexes the list it is given, also one that holds
    // the very records the other indexed.
    const std::vector<SharedRecord<Row>> list = {Row{"a"}, Row{"b"}};
    HeldKeyIndex<Row> held;
    EXPECT_EQ(held.of(list, 2, &Row::Name).first("b"), 1);
    HeldKeyIndex<Row> copy = held;
    EXPECT_EQ(copy.of(list, 2, &Row::Name).first("b", 1), 1);
    HeldKeyIndex<Row> assigned;
    assigned = held;
    EXPECT_EQ(assigned.of(list, 2, &Row::Name).first("a", 0), 0);
}

} // namespace
