/*
 * Runs one table of removals against a std::array and a FixedList, so removeUsed is held to the
 * same results for both list types. Each case starts from a, b, c, d and states the return value,
 * the count and all four entries expected afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "FixedList.h"
#include "Functions.h"

namespace {

using Names = std::array<std::string, 4>;

// With count 9 and index 3 the count is first cut to the capacity of 4, so countAfter is 3 and not
// 8.
struct RemovalCase {
    const char* what;
    int count;
    int index;
    bool removed;
    int countAfter;
    Names after;
};

// A full list a, b, c, d; removal moves the later entries up and resets the freed one.
const RemovalCase Cases[] = {
    {"first", 4, 0, true, 3, {"b", "c", "d", ""}},
    {"middle", 4, 1, true, 3, {"a", "c", "d", ""}},
    {"last used", 3, 2, true, 2, {"a", "b", "", "d"}},
    {"the only one", 1, 0, true, 0, {"", "b", "c", "d"}},
    {"count above the capacity", 9, 3, true, 3, {"a", "b", "c", ""}},
    {"index at the count", 3, 3, false, 3, {"a", "b", "c", "d"}},
    {"negative index", 4, -1, false, 4, {"a", "b", "c", "d"}},
    {"negative count", -2, 0, false, -2, {"a", "b", "c", "d"}},
    {"empty list", 0, 0, false, 0, {"a", "b", "c", "d"}},
};

template <class List> void expectRemoval(List list, const RemovalCase& c) {
    int count = c.count;
    EXPECT_EQ(removeUsed(list, count, c.index), c.removed) << c.what;
    EXPECT_EQ(count, c.countAfter) << c.what;
    // Compares the unused entries too: after the removal at count 3, index 2, the d beyond the
    // count must still be there.
    for (std::size_t i = 0; i < c.after.size(); ++i)
        EXPECT_EQ(list[i], c.after[i]) << c.what << ", entry " << i;
}

TEST(UsedEntries, RemovalKeepsTheOrderAndStaysWithinTheUsedEntries) {
    for (const RemovalCase& c : Cases) {
        expectRemoval(Names{"a", "b", "c", "d"}, c);
        FixedList<std::string, 4> list;
        for (std::size_t i = 0; i < 4; ++i)
            list[i] = std::string(1, static_cast<char>('a' + i));
        expectRemoval(list, c);
    }
}

} // namespace
