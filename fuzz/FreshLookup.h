#pragma once
// A rule-table store that the fuzz targets reuse from input to input: constructing one costs far
// more than an input (tens of megabytes of records under the sanitizers), so after each input the
// entries an input can have changed are put back as a new store holds them. The readers fill
// tables from the front and keep what lies beyond a count in its default state, so for each table
// the entries up to the largest count seen, and one more (a record cut short), are reset. The
// largest records (a discipline is some 1,300 texts) are reset only when their reader ran: their
// tables are written by their own readers and nothing else.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Lookup.h"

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
        mark(races_, l.RaceCount);
        mark(disciplines_, l.DisciplineCount + 1);
        mark(talents_, l.TalentCount);
        mark(knacks_, l.KnackCount);
        mark(abilities_, l.CircleAbilityCount);
        mark(artisan_, l.ArtisanSkillCount);
        mark(knowledge_, l.KnowledgeSkillCount);
        mark(general_, l.GeneralSkillCount);
        mark(spellLists_, l.SpellListCount);
        for (std::size_t i = 0; i < spells_.size(); ++i)
            mark(spells_[i], l.SpellCount[i]);
        mark(threadItems_, l.ThreadItemCount);
        mark(creatures_, l.CreatureCount);
        const int equipment[] = {
            l.AdventuringItemCount, l.AnimalCount,         l.ClothingItemCount, l.MagicItemCount,
            l.BloodCharmCount,      l.PotionCount,         l.ProvisionCount,    l.ServiceCount,
            l.VehicleCount,         l.ThrowingWeaponCount, l.MeleeWeaponCount,  l.MissileWeaponCount,
            l.MissileCount,         l.ArmorCount,          l.ShieldCount,       l.ValuableCount};
        for (std::size_t i = 0; i < std::size(equipment); ++i)
            mark(equipment_[i], equipment[i]);
    }

    // Which of the tables of the largest records were read since the last reset (all when unsaid).
    struct Read {
        bool disciplines = true;
        bool threadItems = true;
        bool creatures = true;
    };

    // Puts back every entry an input can have changed.
    void reset() { reset(Read{}); }
    void reset(Read read) {
        note();
        Lookup& l = *lookup_;
        const Lookup& p = *pristine_;
        renew(l.DiceTexts, p.DiceTexts);
        renew(l.SuccessLevels, p.SuccessLevels);
        renew(l.Attributes, p.Attributes);
        l.Fibonacci = p.Fibonacci;
        l.CreatureLP = p.CreatureLP;
        restore(l.Names, p.Names, names_);
        restore(l.Races, p.Races, races_);
        // Slot 0 holds the default discipline. A table that holds entries was read in any case.
        if (read.disciplines || disciplines_ > 1) restore(l.Disciplines, p.Disciplines, disciplines_, 1);
        restore(l.Talents, p.Talents, talents_);
        restore(l.Knacks, p.Knacks, knacks_);
        restore(l.CircleAbilities, p.CircleAbilities, abilities_);
        restore(l.ArtisanSkills, p.ArtisanSkills, artisan_);
        restore(l.KnowledgeSkills, p.KnowledgeSkills, knowledge_);
        restore(l.GeneralSkills, p.GeneralSkills, general_);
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
        restore(l.AdventuringItems, p.AdventuringItems, equipment_[0]);
        restore(l.Animals, p.Animals, equipment_[1]);
        restore(l.ClothingItems, p.ClothingItems, equipment_[2]);
        restore(l.MagicItems, p.MagicItems, equipment_[3]);
        restore(l.BloodCharms, p.BloodCharms, equipment_[4]);
        restore(l.Potions, p.Potions, equipment_[5]);
        restore(l.Provisions, p.Provisions, equipment_[6]);
        restore(l.Services, p.Services, equipment_[7]);
        restore(l.Vehicles, p.Vehicles, equipment_[8]);
        restore(l.ThrowingWeapons, p.ThrowingWeapons, equipment_[9]);
        restore(l.MeleeWeapons, p.MeleeWeapons, equipment_[10]);
        restore(l.MissileWeapons, p.MissileWeapons, equipment_[11]);
        restore(l.Missiles, p.Missiles, equipment_[12]);
        restore(l.Armors, p.Armors, equipment_[13]);
        restore(l.Shields, p.Shields, equipment_[14]);
        restore(l.Valuables, p.Valuables, equipment_[15]);
        l.NameCount = l.RaceCount = l.DisciplineCount = l.TalentCount = l.KnackCount = 0;
        l.CircleAbilityCount = l.ArtisanSkillCount = l.KnowledgeSkillCount = l.GeneralSkillCount = 0;
        l.SpellCount = p.SpellCount;
        l.SpellListCount = l.ThreadItemCount = l.CreatureCount = 0;
        l.AdventuringItemCount = l.AnimalCount = l.ClothingItemCount = l.MagicItemCount = 0;
        l.BloodCharmCount = l.PotionCount = l.ProvisionCount = l.ServiceCount = l.VehicleCount = 0;
        l.ThrowingWeaponCount = l.MeleeWeaponCount = l.MissileWeaponCount = l.MissileCount = 0;
        l.ArmorCount = l.ShieldCount = l.ValuableCount = 0;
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
    int names_ = 0, races_ = 0, disciplines_ = 0, talents_ = 0, knacks_ = 0, abilities_ = 0;
    int artisan_ = 0, knowledge_ = 0, general_ = 0, spellLists_ = 0, threadItems_ = 0, creatures_ = 0;
    std::array<int, Lookup::SpellListCapacity> spells_{};
    std::array<int, 16> equipment_{};
};
