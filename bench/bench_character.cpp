// Validation and legend-point totals of a character whose every list is full, as the status
// refresh runs them after each change.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Character.h"
#include "Functions.h"
#include "LPBreakDown.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Options.h"

namespace {

// Times Character::Validate and LegendPointsSpent, alone and as a pair, on one character built in
// memory. The constructor fills attribute rows and spell-list names in a Lookup, points the
// globals MainForm, OptionsForm and LPBreakDownForm at its own members, then fills the character.
// fixture() builds this object at its first call and hands the same one to each benchmark, so a
// benchmark that changes a global must put it back. The benchmarks fetch it ahead of their timed
// loops, which keeps the construction out of the measured time.
struct Fixture {
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>(std::filesystem::path("/nonexistent-rule-tables"));
    MainFormServices mainForm;
    OptionsFormFields options;
    LPBreakDownRecord breakdown;
    std::unique_ptr<Character> character = std::make_unique<Character>();

    Fixture() {
        // The item weights set in fill are texts with a dot, "1.5".
        DecimalPointIsDot = true;
        // The bound is inclusive, so the table needs MaxAttributeValue + 1 rows. Value 10 gets
        // step 10 / 2 + 1 = 6, carrying 100 and lifting 200.
        for (int v = 0; v <= Lookup::MaxAttributeValue; ++v) {
            Attribute& row = lookup->Attributes[static_cast<std::size_t>(v)];
            row.Step = v / 2 + 1;
            row.CarryingCapacity = 10 * v;
            row.LiftingCapacity = 20 * v;
        }
        lookup->SpellListCount = Lookup::SpellListCapacity;
        for (int l = 0; l < Lookup::SpellListCapacity; ++l) {
            // List 0 takes the key "Wizard", the same text as the first discipline's Identifier;
            // the others become "List1", "List2" and so on, which match neither discipline.
            lookup->SpellListKey[static_cast<std::size_t>(l)] = l == 0 ? "Wizard" : "List" + std::to_string(l);
            lookup->SpellListName[static_cast<std::size_t>(l)] = "Spells " + std::to_string(l);
        }
        lookup->ValuableCount = Character::ValuableCapacity;
        mainForm.lookup = lookup.get();
        // The globals hold plain pointers into this object, so it must stay at one address for as
        // long as they are used; the static in fixture() ensures that.
        MainForm = &mainForm;
        OptionsForm = &options;
        LPBreakDownForm = &breakdown;
        fill(*character);
    }

    // Fills circles 1 to 15 of a discipline with rank 15 talents. A linkCircle of 0 means no
    // links; otherwise the first talent of each circle is linked to slot 1 of that circle.
    static void fillDiscipline(Discipline& d, const std::string& id, int linkCircle) {
        d.Identifier = id;
        d.Name = id;
        d.Official = "Yes";
        d.SpellLimit = 40;
        d.CircleReached = 15;
        d.NumberOfCircles = 15;
        for (int c = 1; c <= 15; ++c) {
            Circle& circle = d.Circles.edit()[static_cast<std::size_t>(c)];
            // Talent slots count from 1 and slot 0 is left alone, hence one talent fewer than
            // there are slots.
            circle.NumberOfTalents = Circle::talentSlots - 1;
            circle.Ability.MaximumKarmaModifier = 1;
            for (int t = 1; t < Circle::talentSlots; ++t) {
                TalentRules& talent = circle.Talents[static_cast<std::size_t>(t)];
                // The circle and slot make each identifier distinct within the discipline: circle
                // 3, slot 2 of "Wizard" gives "Wizard3_2".
                talent.Identifier = id + std::to_string(c) + "_" + std::to_string(t);
                talent.Name = talent.Identifier;
                TalentRanks& ranks = d.ranks(c, t);
                ranks.Rank = 15;
                // Just the first two talents of circle 1 have free ranks, 4 of their 15.
                ranks.FreeRanks = c == 1 && t <= 2 ? 4 : 0;
                ranks.LinkCircle = linkCircle != 0 && t == 1 ? linkCircle : 0;
                ranks.LinkSlot = ranks.LinkCircle != 0 ? 1 : 0;
            }
        }
        // This has to follow the loop, which would overwrite it. The identifier becomes
        // "WizardThreadWeaving" for the first discipline, while the Name stays "Wizard1_3".
        d.Circles.edit()[1].Talents[3].Identifier = id + "ThreadWeaving";
    }

    static void fill(Character& c) {
        fillDiscipline(c.FirstDiscipline, "Wizard", 0);
        fillDiscipline(c.SecondDiscipline, "Warrior", 1);
        c.HasVersatility = true;
        c.VersatilityTalent.Rank = 15;
        c.VersatilityTalentCount = Character::VersatilityTalentCapacity;
        for (int i = 0; i < Character::VersatilityTalentCapacity; ++i) {
            c.VersatilityTalents[static_cast<std::size_t>(i)].Rank = 5;
            // The circles run from 0 upwards, a different one for each versatility talent.
            c.VersatilityTalentCircles[static_cast<std::size_t>(i)] = i;
        }
        c.DexterityIncreases = c.StrengthIncreases = 3;
        c.KarmaBought = 30;
        // Generic over the list type, since the three skill lists need not share one. The count
        // comes from SkillCapacity but the loop covers the whole list, so the two must agree in
        // size.
        auto skills = [](auto& list, int& count) {
            count = Character::SkillCapacity;
            for (auto& skill : list) {
                skill.Name = "Skill";
                skill.Rank = 6;
                skill.FreeRanks = 1;
            }
        };
        skills(c.ArtisanSkills, c.ArtisanSkillCount);
        skills(c.KnowledgeSkills, c.KnowledgeSkillCount);
        skills(c.GeneralSkills, c.GeneralSkillCount);
        for (int l = 0; l < Character::SpellListCapacity; ++l) {
            c.SpellCounts[static_cast<std::size_t>(l)] = Character::SpellCapacity;
            for (SharedRecord<Spell>& spell : c.Spells[static_cast<std::size_t>(l)])
                spell.edit().Circle = "7";
        }
        c.KnackCount = Character::KnackCapacity;
        for (SharedRecord<Knack>& knack : c.Knacks)
            knack.edit().LPCost = 300;
        // Here the count is taken from the list itself, so lists of different capacities can share
        // the lambda.
        auto items = [](auto& list, int& count) {
            count = static_cast<int>(list.size());
            for (auto& item : list) {
                item.Name = "Item";
                item.Weight = "1.5";
            }
        };
        items(c.AdventuringEquipment, c.AdventuringEquipmentCount);
        items(c.Animals, c.AnimalCount);
        items(c.Clothing, c.ClothingCount);
        items(c.MagicEquipment, c.MagicEquipmentCount);
        items(c.BloodCharms, c.BloodCharmCount);
        items(c.Potions, c.PotionCount);
        items(c.Provisions, c.ProvisionCount);
        items(c.Services, c.ServiceCount);
        items(c.Vehicles, c.VehicleCount);
        items(c.ThrowingWeapons, c.ThrowingWeaponCount);
        items(c.MeleeWeapons, c.MeleeWeaponCount);
        items(c.MissileWeapons, c.MissileWeaponCount);
        items(c.Missiles, c.MissileCount);
        items(c.Armors, c.ArmorCount);
        items(c.Shields, c.ShieldCount);
        items(c.Valuables, c.ValuableCount);
        items(c.ThreadItems, c.ThreadItemCount);
        // Name and Weight were already set by items above; this adds the rank and requirement data
        // that only thread items have.
        for (ThreadItem& item : c.ThreadItems) {
            item.ItemType = "Melee Weapon";
            item.MaxRank = 14;
            item.CurrentRank = 14;
            item.KnownRank = 14;
            item.RaceRequirement = "Only Dwarf, Elf";
            item.DisciplineRequirement = "Only Wizard";
            item.CircleRequirement = 3;
            // Each rank entry gets its own modifier, equal to its index, so no two entries of an
            // item are alike.
            for (int r = 0; r < ThreadItem::RankCapacity; ++r)
                item.Ranks.edit()[static_cast<std::size_t>(r)].DexModifier = r;
        }
        // For custom items and blood magic only the counts are raised; the entries keep their
        // default contents.
        c.CustomItemCount = Character::CustomItemCapacity;
        c.BloodOathCount = c.BloodPromiseCount = c.BloodPeaceCount = Character::BloodMagicCapacity;
        c.PatternItemCount = Character::PatternItemCapacity;
        for (int i = 0; i < Character::PatternItemCapacity; ++i) {
            PatternItem& item = c.PatternItems[static_cast<std::size_t>(i)];
            // Even indexes become "Major" and odd ones "Group", so both magnitudes occur.
            item.SetMagnitude(i % 2 ? "Group" : "Major");
            for (int s = 0; s < PatternItem::SlotCapacity; ++s) {
                item.ThreadTalents[static_cast<std::size_t>(s)] = "Talent" + std::to_string(s);
                item.ThreadTalentNames[static_cast<std::size_t>(s)] = "Talent " + std::to_string(s);
                item.ThreadRanks[static_cast<std::size_t>(s)] = 3;
            }
            item.ThreadCount = 5;
            item.DefenseThreadRanks = {1, 1, 1, 1, 1};
        }
        c.BloodSwornBond.Active = true;
        c.BloodSwornBond.BloodShareRank = 4;
        c.GroupPatternBond.Active = true;
        c.FamiliarData.Active = true;
    }
};

// A function-local static is built once, however often the library calls a benchmark again to
// settle its iteration count.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_Validate(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new string each pass, so no iteration starts with text or capacity left by the one
        // before; its construction and destruction are part of the time.
        std::string text;
        benchmark::DoNotOptimize(f.character->Validate(text));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Validate)->Unit(benchmark::kMicrosecond);

void BM_LegendPointsSpent(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.character->LegendPointsSpent());
}
BENCHMARK(BM_LegendPointsSpent)->Unit(benchmark::kMicrosecond);

void BM_LegendPointsSpentWithoutBreakdownWindow(benchmark::State& state) {
    // The fixture must be fetched before the pointer is cleared: if this is the first call, its
    // constructor sets LPBreakDownForm and would undo the null.
    Fixture& f = fixture();
    LPBreakDownForm = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.character->LegendPointsSpent());
    // Restored for the benchmarks that run later, because the fixture's constructor will not run
    // again to do it.
    LPBreakDownForm = &f.breakdown;
}
BENCHMARK(BM_LegendPointsSpentWithoutBreakdownWindow)->Unit(benchmark::kMicrosecond);

// What the status refresh runs after every change.
void BM_StatusRefreshPair(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        std::string text;
        benchmark::DoNotOptimize(f.character->LegendPointsSpent());
        benchmark::DoNotOptimize(f.character->Validate(text));
    }
}
BENCHMARK(BM_StatusRefreshPair)->Unit(benchmark::kMicrosecond);

} // namespace

// Expands to a main that runs the benchmarks registered above and accepts the library's flags,
// such as --benchmark_filter.
BENCHMARK_MAIN();
