// The plain rules behind the skills, spells, equipment and talents tabs, for a character whose
// lists are full and rule tables at capacity: what each tab's fill computes before it writes cells.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Character.h"
#include "Inventory.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "SkillRanks.h"
#include "SpellTree.h"
#include "TalentGrid.h"

namespace {

// Times the rule computations behind four character tabs with Google Benchmark, on one shared data
// set. The fixture builds rule tables and a character in memory, fills their lists up to the
// capacity constants and points the global MainForm at its own form object. Each benchmark then
// fetches that same fixture and repeats its tab's calls in the timing loop. Identifiers given to
// the character match keys written into the tables, so the two sides must be changed together. Two
// benchmarks sort the shared character in place, and nothing puts the earlier order back between
// runs.
struct Fixture {
    std::unique_ptr<Lookup> lookup =
        std::make_unique<Lookup>(std::filesystem::path("/nonexistent-rule-tables"));
    MainFormServices mainForm;
    std::unique_ptr<Character> c = std::make_unique<Character>();

    Fixture() {
        // The bound is inclusive: steps 0 to MaxStep give MaxStep + 1 texts.
        for (int step = 0; step <= Lookup::MaxStep; ++step)
            lookup->DiceTexts[static_cast<std::size_t>(step)] = "d" + std::to_string(step);
        lookup->SpellListCount = Lookup::SpellListCapacity;
        for (int l = 0; l < Lookup::SpellListCapacity; ++l) {
            const auto li = static_cast<std::size_t>(l);
            lookup->SpellListKey[li] = "List" + std::to_string(l);
            lookup->SpellListName[li] = "Spells " + std::to_string(l);
            lookup->SpellListThreadWeaving[li] = "Weave" + std::to_string(l);
            lookup->SpellCount[li] = Lookup::SpellCapacity;
            for (int s = 0; s < Lookup::SpellCapacity; ++s) {
                Spell& spell = lookup->Spells[li][static_cast<std::size_t>(s)].edit();
                spell.Name = "Spell " + std::to_string(s);
                // Circles repeat through 1 to 15 as text: spell 0 gets "1", spell 14 gets "15" and
                // spell 15 starts again at "1".
                spell.Circle = std::to_string(s % 15 + 1);
                spell.Discipline = lookup->SpellListKey[li];
            }
        }
        // Both pointers are plain and own nothing. They stay valid because the one Fixture is a
        // static that lives until the program exits.
        mainForm.lookup = lookup.get();
        MainForm = &mainForm;

        c->HasVersatility = true;
        // Versatility talent i carries the same text as the thread weaving entry of spell list i,
        // so "Weave3" on the character pairs with list 3 in the tables.
        c->VersatilityTalentCount = Character::VersatilityTalentCapacity;
        for (int i = 0; i < Character::VersatilityTalentCapacity; ++i)
            c->VersatilityTalents[static_cast<std::size_t>(i)].Identifier = "Weave" + std::to_string(i);
        // The list holds pointers so that the writes reach the character's own two disciplines and
        // not copies.
        for (Discipline* d : {&c->FirstDiscipline, &c->SecondDiscipline}) {
            d->CircleReached = 15;
            // These are keys of the first two spell lists filled above, which ties each discipline
            // to a list that exists.
            d->Identifier = d == &c->FirstDiscipline ? "List0" : "List1";
            for (int circle = 1; circle <= 15; ++circle) {
                // Bound by reference, as the names below must land in the discipline itself.
                // Circles and talent slots are counted from 1 here, so index 0 is left as
                // constructed.
                Circle& slots = d->Circles.edit()[static_cast<std::size_t>(circle)];
                slots.NumberOfTalents = 7;
                for (int t = 1; t <= 7; ++t) {
                    TalentRules& talent = slots.Talents[static_cast<std::size_t>(t)];
                    // The numbers do not repeat within a discipline: circle 1 gives 8 to 14,
                    // circle 2 gives 15 to 21, and circle 15 ends at 112. Both disciplines use the
                    // same names.
                    talent.Identifier = talent.Name = "Talent " + std::to_string(circle * 7 + t);
                    d->ranks(circle, t).Rank = circle;
                    // "Talent 9" is itself one of the generated talents, circle 1 slot 2 (1 * 7 +
                    // 2), so the base name can be found in the discipline.
                    talent.BaseTalent = "Talent 9";
                }
            }
        }
        // The Character capacities bound these loops while the same indexes read the lookup's
        // tables, so they must not exceed the Lookup capacities.
        for (int l = 0; l < Character::SpellListCapacity; ++l) {
            const auto li = static_cast<std::size_t>(l);
            c->SpellCounts[li] = Character::SpellCapacity;
            for (int s = 0; s < Character::SpellCapacity; ++s)
                c->Spells[li][static_cast<std::size_t>(s)] = lookup->Spells[li][static_cast<std::size_t>(s)];
        }
        for (int i = 0; i < Character::SkillCapacity; ++i) {
            c->ArtisanSkills[static_cast<std::size_t>(i)].Name = "Artisan " + std::to_string(i);
            c->KnowledgeSkills[static_cast<std::size_t>(i)].Name = "Knowledge " + std::to_string(i);
            c->GeneralSkills[static_cast<std::size_t>(i)].Name = "General " + std::to_string(i);
        }
        c->ArtisanSkillCount = c->KnowledgeSkillCount = c->GeneralSkillCount = Character::SkillCapacity;
        // Generic over the list type: it needs only size(), indexing and a Name in the elements.
        // The count comes from the list itself, so it follows a changed capacity.
        auto fill = [](auto& list, int& count) {
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i].Name = "Item " + std::to_string(i);
            count = static_cast<int>(list.size());
        };
        fill(c->Armors, c->ArmorCount);
        fill(c->Shields, c->ShieldCount);
        fill(c->MeleeWeapons, c->MeleeWeaponCount);
        fill(c->Clothing, c->ClothingCount);
        fill(c->AdventuringEquipment, c->AdventuringEquipmentCount);
        fill(c->ThreadItems, c->ThreadItemCount);
        fill(c->Valuables, c->ValuableCount);
        c->CustomItemCount = Character::CustomItemCapacity;
    }
};

Fixture& fixture() {
    // Built on the first call and kept from then on, so the cost of filling the tables is paid
    // once. Calling it ahead of the timing loop keeps that cost out of the measured time.
    static Fixture f;
    return f;
}

void BM_SkillRowsAndPools(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // The three skill kinds are timed together with the free rank pools as one iteration.
        for (int kind = 0; kind < 3; ++kind)
            benchmark::DoNotOptimize(SkillRanks::skillRows(*f.c, *f.lookup, kind));
        benchmark::DoNotOptimize(SkillRanks::UpdateFreeSkillRanks(*f.c, *f.lookup));
    }
}
BENCHMARK(BM_SkillRowsAndPools)->Unit(benchmark::kMicrosecond);

void BM_SpellTreeAndGrid(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpellTree::spellTreeLayout(*f.c, *f.lookup));
        // The sort is part of the measured time and works on the shared character, so its order
        // carries over into the following iterations.
        f.c->SortSpells();
        benchmark::DoNotOptimize(SpellTree::spellGridRows(*f.c, *f.lookup));
    }
}
BENCHMARK(BM_SpellTreeAndGrid)->Unit(benchmark::kMicrosecond);

void BM_InventoryRows(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.c->SortEquipment();
        benchmark::DoNotOptimize(Inventory::inventoryRows(*f.c));
        benchmark::DoNotOptimize(Inventory::totalWeightText(*f.c));
    }
}
BENCHMARK(BM_InventoryRows)->Unit(benchmark::kMicrosecond);

void BM_TalentGridRows(benchmark::State& state) {
    // Only the grid computation is inside the loop; the character and tables are passed as the
    // fixture left them.
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(TalentGrid::fillTalentGrid(*f.c, *f.lookup));
}
BENCHMARK(BM_TalentGridRows)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
