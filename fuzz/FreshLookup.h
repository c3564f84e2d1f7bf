#pragma once
// A rule-table store that the fuzz targets reuse from input to input: constructing one costs far
// more than an input (tens of megabytes of records under the sanitizers), so after each input the
// entries an input can have changed are put back as a new store holds them. The readers fill
// tables from the front and keep what lies beyond a count in its default state, so for each table
// the entries up to the largest count seen, and one more (a record cut short), are reset. The
// largest records (a discipline is some 1,300 texts) are reset only when their reader ran: their
// tables are written by their own readers and nothing else.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Lookup.h"
#include "RuleTables.h"

class FreshLookup {
  public:
    // The store reads its tables from memory when a source is given.
    FreshLookup(const std::filesystem::path& base, int threadItemCapacity,
                const MemoryFiles* memory = nullptr)
        : pristine_(std::make_unique<Lookup>(base, threadItemCapacity)),
          lookup_(std::make_unique<Lookup>(base, threadItemCapacity)) {
        lookup_->MemoryData = memory;
    }

    Lookup& operator*() { return *lookup_; }
    Lookup* operator->() { return lookup_.get(); }

    // Remembers the counts as they are now (call after every step that may lower a count).
    void note() {
        const Lookup& l = *lookup_;
        mark(names_, l.NameCount);
        mark(disciplines_, l.DisciplineCount + 1);
        std::size_t t = 0;
        rule_tables::forEachGridTable([&](const auto& table) { mark(grids_[t++], table.count(l)); });
        mark(spellLists_, l.SpellListCount);
        for (std::size_t i = 0; i < spells_.size(); ++i)
            mark(spells_[i], l.SpellCount[i]);
        mark(threadItems_, l.ThreadItemCount);
        mark(creatures_, l.CreatureCount);
        std::size_t e = 0;
        rule_tables::forEachEquipmentList([&](const auto& list) { mark(equipment_[e++], list.count(l)); });
    }

    // Which of the tables of the largest records, and whether the fixed tables (attributes, step
    // dice, success levels, which their readers fill whole), were read since the last reset (all
    // when unsaid).
    struct Read {
        bool disciplines = true;
        bool threadItems = true;
        bool creatures = true;
        bool fixedTables = true;
    };

    // Puts back every entry an input can have changed.
    void reset() { reset(Read{}); }
    void reset(Read read) {
        note();
        Lookup& l = *lookup_;
        const Lookup& p = *pristine_;
        if (read.fixedTables) {
            renew(l.DiceTexts, p.DiceTexts);
            renew(l.SuccessLevels, p.SuccessLevels);
            renew(l.Attributes, p.Attributes);
        }
        l.Fibonacci = p.Fibonacci;
        l.CreatureLP = p.CreatureLP;
        restore(l.Names, p.Names, names_);
        // Slot 0 holds the default discipline. A table that holds entries was read in any case.
        if (read.disciplines || disciplines_ > 1) restore(l.Disciplines, p.Disciplines, disciplines_, 1);
        std::size_t t = 0;
        rule_tables::forEachGridTable([&](const auto& table) {
            restore(table.list(l), table.list(p), grids_[t++]);
            table.count(l) = 0;
        });
        restore(l.SpellListKey, p.SpellListKey, spellLists_);
        restore(l.SpellListName, p.SpellListName, spellLists_);
        restore(l.SpellListThreadWeaving, p.SpellListThreadWeaving, spellLists_);
        restore(l.SpellListSpellcasting, p.SpellListSpellcasting, spellLists_);
        for (std::size_t i = 0; i < spells_.size(); ++i)
            restore(l.Spells[i], p.Spells[i], spells_[i]);
        if (read.threadItems || threadItems_ > 0) restore(l.ThreadItems, p.ThreadItems, threadItems_);
        if (read.creatures || creatures_ > 0) restore(l.Creatures, p.Creatures, creatures_);
        disciplines_ = threadItems_ = creatures_ = 0;
        std::vector<CreatureFileReading>().swap(l.CreatureFiles); // the creature files read, with memory
        std::size_t e = 0;
        rule_tables::forEachEquipmentList([&](const auto& list) {
            restore(list.list(l), list.list(p), equipment_[e++]);
            list.count(l) = 0;
        });
        l.NameCount = l.DisciplineCount = l.SpellListCount = l.ThreadItemCount = l.CreatureCount = 0;
        l.SpellCount = p.SpellCount;
    }

  private:
    static void mark(int& seen, int count) { seen = std::max(seen, count); }

    // Entries [0, n) made anew as copies of the pristine ones. Made anew rather than assigned, so
    // that the texts an input grew give their memory back: an input then frees what it took, and
    // the fuzzer's leak check does not run it a second time.
    template <class Table> static void renew(Table& table, const Table& pristine, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            std::destroy_at(&table[i]);
            std::construct_at(&table[i], pristine[i]);
        }
    }
    template <class Table> static void renew(Table& table, const Table& pristine) {
        renew(table, pristine, table.size());
    }

    template <class Table> static void assign(Table& table, const Table& pristine, std::size_t i) {
        if (i < table.size()) table[i] = pristine[i];
    }

    // Entries 0..seen back to the pristine ones. Those the readers filled (below seen) are made
    // anew. Entry seen, beyond the largest count, which only a record cut short can have touched,
    // and the first keep entries, which the readers only ever set to a new record, are assigned:
    // that costs little when they are as they were (a text grown there keeps its memory, and the
    // leak check runs that rare input a second time).
    template <class Table>
    static void restore(Table& table, const Table& pristine, int& seen, std::size_t keep = 0) {
        const std::size_t filled =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(seen, 0)), table.size());
        for (std::size_t i = 0; i < std::min(keep, filled); ++i)
            assign(table, pristine, i);
        for (std::size_t i = std::min(keep, filled); i < filled; ++i) {
            std::destroy_at(&table[i]);
            std::construct_at(&table[i], pristine[i]);
        }
        assign(table, pristine, filled);
        seen = 0;
    }

    std::unique_ptr<Lookup> pristine_;
    std::unique_ptr<Lookup> lookup_;
    int names_ = 0, disciplines_ = 0, spellLists_ = 0, threadItems_ = 0, creatures_ = 0;
    std::array<int, std::tuple_size_v<decltype(rule_tables::GridTables)>> grids_{}; // in their order
    std::array<int, Lookup::SpellListCapacity> spells_{};
    std::array<int, rule_tables::EquipmentListCount> equipment_{};
};
