// The ranked exchange sort leaves entries in exactly the order the plain exchange sort of whole
// records leaves them, equal keys included.
#include "ExchangeSort.h"
#include "Functions.h"
#include "LookupReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Entry {
    std::string name;
    int circle = 0;
    int id = 0; // where the entry started
};

// The plain exchange sort, swapping whole records.
template <class Key> std::vector<Entry> plainSort(std::vector<Entry> entries, Key key) {
    ::exchangeSort(
        static_cast<int>(entries.size()), [&](int j, int i) { return key(entries[j]) < key(entries[i]); },
        [&](int i, int j) { std::swap(entries[i], entries[j]); });
    return entries;
}

std::vector<int> ids(const std::vector<Entry>& entries) {
    std::vector<int> out;
    for (const Entry& e : entries) out.push_back(e.id);
    return out;
}

std::vector<Entry> randomEntries(std::mt19937& random, int count, int distinctNames) {
    std::uniform_int_distribution<int> name(0, distinctNames - 1), circle(0, 3);
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({"n" + std::to_string(name(random)), circle(random), i});
    return entries;
}

auto byName = [](const Entry& e) -> const std::string& { return e.name; };
auto byNameCopy = [](const Entry& e) { return "k" + e.name; }; // a key built per call
auto byCircleAndName = [](const Entry& e) { return std::tuple<int, const std::string&>(e.circle, e.name); };

} // namespace

TEST(ExchangeSortTest, EqualKeysEndWhereThePlainSortPutsThem) {
    std::vector<Entry> entries{{"B", 0, 0}, {"B", 0, 1}, {"A", 0, 2}};
    lookup_detail::exchangeSort(entries.data(), 3, byName);
    EXPECT_EQ(ids(entries), (std::vector<int>{2, 1, 0})); // A, second B, first B
}

TEST(ExchangeSortTest, RandomInputsWithManyEqualKeysMatchThePlainSort) {
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        const int count = std::uniform_int_distribution<int>(0, 80)(random);
        const int distinct = std::uniform_int_distribution<int>(1, 8)(random);
        const std::vector<Entry> input = randomEntries(random, count, distinct);

        std::vector<Entry> byReference = input;
        lookup_detail::exchangeSort(byReference.data(), count, byName);
        EXPECT_EQ(ids(byReference), ids(plainSort(input, byName))) << "round " << round;

        std::vector<Entry> byValue = input;
        exchangeSortByKey(byValue.data(), count, byNameCopy);
        EXPECT_EQ(ids(byValue), ids(plainSort(input, byNameCopy))) << "round " << round;

        std::vector<Entry> twoKeys = input;
        const std::vector<int> order = exchangeSortByKey(twoKeys.data(), count, byCircleAndName);
        EXPECT_EQ(ids(twoKeys), ids(plainSort(input, byCircleAndName))) << "round " << round;
        if (count >= 2) { EXPECT_EQ(order, ids(twoKeys)); } // the order names where each entry came from
    }
}

TEST(ExchangeSortTest, SortedAndReversedRunsMatchThePlainSort) {
    for (int count : {1, 2, 7, 64}) {
        std::vector<Entry> ascending, descending;
        for (int i = 0; i < count; ++i) {
            ascending.push_back({std::string(1, static_cast<char>('a' + i % 5)), 0, i});
            descending.push_back({std::string(1, static_cast<char>('z' - i % 5)), 0, i});
        }
        for (const std::vector<Entry>& input : {ascending, descending}) {
            std::vector<Entry> fast = input;
            lookup_detail::exchangeSort(fast.data(), count, byName);
            EXPECT_EQ(ids(fast), ids(plainSort(input, byName))) << count;
        }
    }
}

// All keys different, shuffled; and the same with a single pair of equal keys among them, where
// the order of that pair is the exchanges' own.
TEST(ExchangeSortTest, DistinctKeysAndOneEqualPairMatchThePlainSort) {
    std::mt19937 random(77);
    for (int count : {2, 3, 50, 300}) {
        std::vector<Entry> distinct;
        for (int i = 0; i < count; ++i) distinct.push_back({"n" + std::to_string(i), 0, i});
        std::shuffle(distinct.begin(), distinct.end(), random);
        for (int i = 0; i < count; ++i) distinct[static_cast<std::size_t>(i)].id = i;
        std::vector<Entry> onePair = distinct;
        onePair.back().name = onePair.front().name;
        for (const std::vector<Entry>& input : {distinct, onePair}) {
            std::vector<Entry> fast = input;
            lookup_detail::exchangeSort(fast.data(), count, byName);
            EXPECT_EQ(ids(fast), ids(plainSort(input, byName))) << count;
        }
    }
}

namespace {

// Counts the records alive at once, so that a sort that copies the table aside shows.
struct Counted {
    static inline int alive = 0;
    static inline int most = 0;
    int key = 0;
    explicit Counted(int k) : key(k) { note(); }
    Counted(const Counted& other) : key(other.key) { note(); }
    Counted(Counted&& other) noexcept : key(other.key) { note(); }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --alive; }
    static void note() { most = std::max(most, ++alive); }
};

} // namespace

// The records are put in order within the list, one of them aside at a time.
TEST(ExchangeSortTest, RecordsMoveWithinTheList) {
    std::mt19937 random(99);
    for (int count : {2, 3, 10, 200}) {
        std::vector<Counted> entries;
        entries.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) entries.emplace_back(std::uniform_int_distribution<int>(0, 9)(random));
        std::vector<int> expected;
        for (const Counted& c : entries) expected.push_back(c.key);
        std::stable_sort(expected.begin(), expected.end());
        Counted::most = Counted::alive;
        exchangeSortByKey(entries.data(), count, [](const Counted& c) { return c.key; });
        std::vector<int> keys;
        for (const Counted& c : entries) keys.push_back(c.key);
        EXPECT_EQ(keys, expected) << count;
        EXPECT_LE(Counted::most, count + 1) << count;
    }
}
