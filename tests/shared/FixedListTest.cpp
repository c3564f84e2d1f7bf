// The fixed-capacity list whose elements come into being when first reached: it reads, copies and
// compares as an array would, and the rule-table store and a new character hold only the entries
// they reached.
#include "FixedList.h"
#include "Functions.h"
#include "Lookup.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// An element whose default is not all zero bytes, so that a read of unbuilt memory shows.
struct Entry {
    std::string Name = "default";
    int Value = 7;
    bool operator==(const Entry&) const = default;
};
using Entries = FixedList<Entry, 50>;

TEST(FixedList, ElementsComeIntoBeingUpToTheHighestIndexReached) {
    Entries list;
    EXPECT_EQ(list.size(), 50u);
    EXPECT_EQ(list.builtCount(), 0u);

    Entry& third = list[2];
    third.Name = "third";
    EXPECT_EQ(list.builtCount(), 3u);
    EXPECT_EQ(list[0], Entry{});

    // Const access builds too and reads the default element.
    const Entries& view = list;
    EXPECT_EQ(view[9], Entry{});
    EXPECT_EQ(list.builtCount(), 10u);

    // Reaching further never moves an element.
    list[49].Value = 1;
    EXPECT_EQ(&list[2], &third);
    EXPECT_EQ(third.Name, "third");
    EXPECT_EQ(list.builtCount(), 50u);
}

TEST(FixedList, UsedAndAppendReachOnlyTheUsedEntries) {
    Entries list;
    int count = 0;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(appendBounded(list, count, Entry{"e" + std::to_string(i), i}));
    EXPECT_EQ(list.builtCount(), 4u);
    std::vector<std::string> names;
    for (const Entry& e : used(list, count)) names.push_back(e.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"e0", "e1", "e2", "e3"}));
    EXPECT_EQ(list.builtCount(), 4u);

    // A count beyond the list is held within it; a full list refuses the append.
    EXPECT_EQ(used(list, 80).size(), 50u);
    count = 50;
    EXPECT_FALSE(appendBounded(list, count, Entry{"late", 0}));
    EXPECT_EQ(count, 50);
    count = -1;
    EXPECT_FALSE(appendBounded(list, count, Entry{"late", 0}));
}

// Copies and assignments give the same elements at every index, whichever side reached further.
TEST(FixedList, CopiesAssignsAndComparesAsAnArray) {
    struct Case {
        const char* name;
        int targetReached; // elements of the target set before the assignment
        int sourceReached;
    };
    const Case cases[] = {
        {"longer into shorter", 2, 6},
        {"shorter into longer", 6, 2},
        {"into a fresh list", 0, 5},
        {"a fresh list into a used one", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entries source, target;
        for (int i = 0; i < c.sourceReached; ++i) source[static_cast<std::size_t>(i)] = Entry{"s", i};
        for (int i = 0; i < c.targetReached; ++i) target[static_cast<std::size_t>(i)] = Entry{"t", i};
        const Entry* kept = target.builtCount() > 0 ? &target[0] : nullptr;

        Entries copy(source);
        EXPECT_TRUE(copy == source);
        target = source;
        EXPECT_TRUE(target == source);
        for (int i = 0; i < 10; ++i) {
            const Entry expected = i < c.sourceReached ? Entry{"s", i} : Entry{};
            EXPECT_EQ(target[static_cast<std::size_t>(i)], expected);
        }
        if (kept) {
            EXPECT_EQ(&target[0], kept); // assigned in place
        }

        Entries moved(std::move(copy));
        EXPECT_TRUE(moved == source);
        target = Entries{};
        EXPECT_TRUE(target == Entries{});
        source[7].Value = 99;
        EXPECT_FALSE(moved == source);
    }
    // A shorter list (the editors' thread items) keeps its length through copies.
    FixedList<Entry, 50> shorter(20);
    EXPECT_EQ(shorter.size(), 20u);
    const FixedList<Entry, 50> copied(shorter);
    EXPECT_EQ(copied.size(), 20u);
    Entries full;
    full = shorter;
    EXPECT_EQ(full.size(), 20u);
    EXPECT_FALSE(shorter == Entries{});
}

// An element that counts how its copies came into being.
struct Counted {
    static inline int defaults = 0, copies = 0, assignments = 0;
    std::string Name = "default";
    Counted() { ++defaults; }
    explicit Counted(std::string name) : Name(std::move(name)) {}
    Counted(const Counted& other) : Name(other.Name) { ++copies; }
    Counted& operator=(const Counted& other) {
        Name = other.Name;
        ++assignments;
        return *this;
    }
};

// set() builds a fresh element straight from the value (never as a default first) and assigns one
// that exists; the elements before it come into being as defaults. setUnshared() does the same
// for a list that only its filler can reach.
TEST(FixedList, SetBuildsAFreshElementFromTheValueAndAssignsABuiltOne) {
    using List = FixedList<Counted, 10>;
    struct Setter {
        const char* name;
        Counted& (*set)(List& list, std::size_t i, const Counted& value);
    };
    const Setter setters[] = {
        {"set", [](List& list, std::size_t i, const Counted& value) -> Counted& { return list.set(i, value); }},
        {"setUnshared",
         [](List& list, std::size_t i, const Counted& value) -> Counted& { return list.setUnshared(i, value); }},
    };
    for (const Setter& setter : setters) {
        SCOPED_TRACE(setter.name);
        Counted::defaults = Counted::copies = Counted::assignments = 0;
        List list;
        const Counted value("set");
        Counted& third = setter.set(list, 2, value);
        EXPECT_EQ(&third, &list[2]);
        EXPECT_EQ(list.builtCount(), 3u);
        EXPECT_EQ(Counted::defaults, 2); // elements 0 and 1
        EXPECT_EQ(Counted::copies, 1);
        EXPECT_EQ(Counted::assignments, 0);
        EXPECT_EQ(list[0].Name, "default");
        EXPECT_EQ(list[2].Name, "set");

        const Counted other("again");
        setter.set(list, 1, other);
        setter.set(list, 2, other);
        EXPECT_EQ(Counted::defaults, 2);
        EXPECT_EQ(Counted::copies, 1);
        EXPECT_EQ(Counted::assignments, 2);
        EXPECT_EQ(list[1].Name, "again");
        EXPECT_EQ(list[2].Name, "again");
        EXPECT_EQ(list.builtCount(), 3u);
        EXPECT_DEATH(setter.set(list, 10, value), "");
    }
}

TEST(FixedList, AtRefusesAnIndexOutsideAndOperatorIndexEndsTheProgram) {
    FixedList<Entry, 50> list(20);
    EXPECT_EQ(list.at(19), Entry{});
    EXPECT_THROW(list.at(20), std::out_of_range);
    EXPECT_DEATH(list[20], "");
}

TEST(FixedList, ThreadsReadingOneFreshListSeeEveryElementBuiltOnce) {
    FixedList<Entry, 2000> list;
    std::vector<std::thread> readers;
    std::vector<int> sums(4, 0);
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            const FixedList<Entry, 2000>& view = list;
            for (std::size_t i = 0; i < 2000; i += 1 + static_cast<std::size_t>(t)) sums[static_cast<std::size_t>(t)] += view[i].Value;
        });
    for (std::thread& r : readers) r.join();
    EXPECT_EQ(list.builtCount(), 2000u);
    EXPECT_EQ(sums[0], 7 * 2000);
    EXPECT_EQ(sums[1], 7 * 1000);
}

// A store built where a changed store lay starts as a new one, at each length of the thread items.
TEST(FixedList, ARuleTableStoreBuiltAgainStartsFresh) {
    for (int round = 0; round < 2; ++round) { // the second round gets the memory of the first
        auto first = std::make_unique<Lookup>("/nowhere");
        first->Disciplines[5].Name = "Changed";
        first->Creatures[499].Name = std::string(100, 'x');
        first->ThreadItems[399].Name = "Changed";
        first->DisciplineCount = 7;
        first.reset();

        auto second = std::make_unique<Lookup>("/nowhere");
        EXPECT_EQ(second->Disciplines[5].Name, "New Discipline");
        EXPECT_EQ(second->Creatures[499].Name, Creature{}.Name);
        EXPECT_EQ(second->ThreadItems[399].Name, ThreadItem{}.Name);
        EXPECT_EQ(second->DisciplineCount, 0);
        EXPECT_EQ(second->threadItemCapacity(), Lookup::ThreadItemCapacity);
        EXPECT_EQ(second->Fibonacci[10], 89);
        // The editors' shorter thread-item table and a copy of the table.
        auto editor = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
        EXPECT_EQ(editor->threadItemCapacity(), Lookup::EditorThreadItemCapacity);
        auto copy = second->ThreadItems;
        EXPECT_EQ(copy.size(), second->ThreadItems.size());
    }
}

// Loading reaches only the entries a table holds (and the default slot 0 of the races and the
// disciplines): a reader that walks the whole capacity would give every process the full store.
TEST(FixedList, TheLoadedSampleStoreHoldsOnlyItsEntries) {
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    Lookup lookup(std::filesystem::path(AC_SAMPLE_DATA).parent_path());
    std::string errors;
    lookup.LoadAll(errors, nullptr);
    struct Table {
        const char* name;
        std::size_t built;
        int count;
    };
    const Table tables[] = {
        {"races", lookup.Races.builtCount(), lookup.RaceCount},
        {"disciplines", lookup.Disciplines.builtCount(), lookup.DisciplineCount + 1},
        {"talents", lookup.Talents.builtCount(), lookup.TalentCount},
        {"knacks", lookup.Knacks.builtCount(), lookup.KnackCount},
        {"circle abilities", lookup.CircleAbilities.builtCount(), lookup.CircleAbilityCount},
        {"general skills", lookup.GeneralSkills.builtCount(), lookup.GeneralSkillCount},
        {"spells of list 0", lookup.Spells[0].builtCount(), lookup.SpellCount[0]},
        {"melee weapons", lookup.MeleeWeapons.builtCount(), lookup.MeleeWeaponCount},
        {"thread items", lookup.ThreadItems.builtCount(), lookup.ThreadItemCount},
        {"creatures", lookup.Creatures.builtCount(), lookup.CreatureCount},
        {"names", lookup.Names.builtCount(), lookup.NameCount},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        EXPECT_GT(t.count, 0); // the sample set fills each of them
        EXPECT_LE(t.built, static_cast<std::size_t>(t.count));
    }
}


// Storage is made present ahead in stretches that double what is present (at least 64 KB, never
// past the storage), and what the storage holds stays as it was.
TEST(FixedList, StorageIsMadePresentInDoublingStretchesWithinTheList) {
    constexpr std::size_t K = 1024;
    struct Case {
        std::size_t present, need, total, expected;
    };
    const Case cases[] = {
        {0, 100, 1024 * K, 64 * K},     // the first stretch: 64 KB
        {0, 100, 10 * K, 10 * K},       // never past the storage
        {64 * K, 64 * K, 1024 * K, 64 * K}, // already present: nothing
        {64 * K, 65 * K, 1024 * K, 128 * K}, // doubled
        {64 * K, 300 * K, 1024 * K, 300 * K}, // a far reach: up to it
        {600 * K, 601 * K, 1024 * K, 1024 * K}, // doubled, held within the storage
    };
    std::vector<unsigned char> storage(1024 * K + 1, 0x5a);
    for (const Case& c : cases) {
        std::size_t present = c.present;
        fixed_list_detail::makePresent(storage.data() + 1, present, c.need, c.total);
        EXPECT_EQ(present, c.expected) << c.present << " " << c.need << " " << c.total;
    }
    EXPECT_EQ(std::count(storage.begin(), storage.end(), 0x5a), static_cast<std::ptrdiff_t>(storage.size()));

    FixedList<Entry, 40000> list; // 1.6 MB: made present ahead, reached far past one stretch, its entries as set
    for (std::size_t i = 0; i < list.size(); i += 997) list[i].Value = static_cast<int>(i);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].Value, i % 997 == 0 ? static_cast<int>(i) : 7);
}

} // namespace
