// Saving and loading a character whose every list is at capacity, against writing and reading
// the same tokens with plain file streams, and the load beside its fair floor (TokenFloor.h) over
// the same file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "../tests/builder/CharacterFileTables.h"
#include "Character.h"
#include "CharacterFile.h"
#include "Dialogs.h"
#include "TempDir.h"
#include "TokenFloor.h"

namespace {

struct Setup {
    SilentDialogs silent;
    DialogsScope scope{silent};
    TempDir dir;
    std::unique_ptr<Lookup> lookup = charfiletables::makeLookup(dir.path());
    std::unique_ptr<Character> character = std::make_unique<Character>();
    std::string file = (dir.path() / "Full.mo2").string();
    std::string plainFile = (dir.path() / "plain.txt").string();
    std::vector<std::string> tokens;

    Setup() {
        Lookup& l = *lookup;
        // Twenty spell lists of 125 spells each.
        for (int i = 0; i < Lookup::SpellListCapacity; ++i) {
            const auto list = static_cast<std::size_t>(i);
            l.SpellListKey[list] = "Caster" + std::to_string(i);
            l.SpellListName[list] = "Caster " + std::to_string(i);
            l.SpellCount[list] = Character::SpellCapacity;
            for (int j = 0; j < Character::SpellCapacity; ++j)
                l.Spells[list][static_cast<std::size_t>(j)] =
                    charfiletables::spell(l.SpellListKey[list], "Spell " + std::to_string(j), "1");
        }
        l.SpellListCount = Lookup::SpellListCapacity;

        Character& c = *character;
        c.SetRace(l.Races[1]);
        c.Description = "A long description\nover two lines";
        c.FirstDiscipline = l.Disciplines[1];
        c.FirstDiscipline.CircleReached = 3;
        c.SecondDiscipline = l.Disciplines[2];
        c.SecondDiscipline.CircleReached = 3;
        auto fill = [](auto& list, int& count, const auto& entry) {
            for (auto& item : list) {
                item = entry;
                item.Identifier = "My own name for it";
                item.Count = 3;
            }
            count = static_cast<int>(list.size());
        };
        for (auto& s : c.ArtisanSkills)
            s = l.ArtisanSkills[0];
        for (auto& s : c.KnowledgeSkills)
            s = l.KnowledgeSkills[0];
        for (auto& s : c.GeneralSkills)
            s = l.GeneralSkills[5];
        c.ArtisanSkillCount = c.KnowledgeSkillCount = c.GeneralSkillCount = Character::SkillCapacity;
        for (int i = 0; i < Character::SpellListCapacity; ++i) {
            for (int j = 0; j < Character::SpellCapacity; ++j)
                c.Spells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                    l.Spells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            c.SpellCounts[static_cast<std::size_t>(i)] = Character::SpellCapacity;
        }
        fill(c.AdventuringEquipment, c.AdventuringEquipmentCount, l.AdventuringItems[1]);
        fill(c.Animals, c.AnimalCount, l.Animals[0]);
        fill(c.Clothing, c.ClothingCount, l.ClothingItems[0]);
        fill(c.MagicEquipment, c.MagicEquipmentCount, l.MagicItems[0]);
        fill(c.BloodCharms, c.BloodCharmCount, static_cast<const Equipment&>(l.BloodCharms[0]));
        fill(c.Potions, c.PotionCount, l.Potions[0]);
        fill(c.Provisions, c.ProvisionCount, l.Provisions[0]);
        fill(c.Services, c.ServiceCount, l.Services[0]);
        fill(c.Vehicles, c.VehicleCount, l.Vehicles[0]);
        fill(c.ThrowingWeapons, c.ThrowingWeaponCount, l.ThrowingWeapons[0]);
        fill(c.MeleeWeapons, c.MeleeWeaponCount, l.MeleeWeapons[0]);
        fill(c.MissileWeapons, c.MissileWeaponCount, l.MissileWeapons[0]);
        fill(c.Missiles, c.MissileCount, l.Missiles[0]);
        fill(c.Armors, c.ArmorCount, l.Armors[0]);
        fill(c.Shields, c.ShieldCount, l.Shields[0]);
        fill(c.ThreadItems, c.ThreadItemCount, l.ThreadItems[0]);
        fill(c.Valuables, c.ValuableCount, l.Valuables[1]);
        for (auto& text : c.CustomItems)
            text = "A custom item of the character";
        c.CustomItemCount = Character::CustomItemCapacity;
        for (auto& k : c.Knacks)
            k = l.Knacks[1];
        c.KnackCount = Character::KnackCapacity;
        for (auto& t : c.VersatilityTalents)
            t = l.Talents[1];
        c.VersatilityTalentCount = Character::VersatilityTalentCapacity;
        for (auto& o : c.BloodOaths)
            o.Description = "An oath, sworn in blood.";
        c.BloodOathCount = Character::BloodMagicCapacity;
        c.BloodPeaceCount = Character::BloodMagicCapacity;
        c.BloodPromiseCount = Character::BloodMagicCapacity;
        for (auto& p : c.PatternItems)
            p.Name = "A pattern item";
        c.PatternItemCount = Character::PatternItemCapacity;

        saveCharacterFile(c, file, l);
        std::istringstream in(characterFileText(c, l, c.PortraitFile));
        for (std::string token; in >> token;)
            tokens.push_back(token);
    }
};

Setup& setup() {
    static Setup instance;
    return instance;
}

tokenfloor::Floor& floor() {
    static tokenfloor::Floor instance({setup().file});
    return instance;
}

void loadOnce(Setup& s) {
    std::string warnings;
    auto loaded = loadCharacter(s.file, warnings, *s.lookup);
    benchmark::DoNotOptimize(loaded.get());
}

void BM_SaveCharacter(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(saveCharacterFile(*s.character, s.file, *s.lookup));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(s.file)));
}

void BM_LoadCharacter(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state)
        loadOnce(s);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(s.file)));
}

// The load after every spell list was read anew (as a first load, or one after the rule editor
// changed the lists): the indexes kept with the lists are built again.
void BM_LoadCharacterAfterSpellsChanged(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        Lookup& l = *s.lookup;
        for (std::size_t list = 0; list < l.Spells.size(); ++list)
            for (int j = 0; j < l.SpellCount[list]; ++j)
                l.Spells[list][static_cast<std::size_t>(j)] = SharedRecord<Spell>(*l.Spells[list][static_cast<std::size_t>(j)]);
        state.ResumeTiming();
        loadOnce(s);
    }
}

// The reader alone: the same load into a fresh character, whose construction and destruction
// (BM_ConstructCharacter) are left out of the time. BM_LoadCharacter is the whole load.
void BM_LoadIntoFreshCharacter(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        auto character = std::make_unique<Character>();
        std::string warnings;
        state.ResumeTiming();
        benchmark::DoNotOptimize(loadCharacterFile(*character, s.file, warnings, *s.lookup));
        state.PauseTiming();
        character.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(s.file)));
}

// The same tokens written one by one with a plain output stream.
void BM_PlainStreamWrite(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        std::ofstream out(s.plainFile);
        for (const std::string& token : s.tokens)
            out << token << '\t';
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(s.plainFile)));
}

// The same file read token by token with a plain input stream.
void BM_PlainStreamRead(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        std::ifstream in(s.file);
        std::size_t n = 0;
        for (std::string token; in >> token;)
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(s.file)));
}

void BM_FairFloor(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(floor().run());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(s.file)));
}

// Constructing (and destroying) the fresh character a load fills, for reference.
void BM_ConstructCharacter(benchmark::State& state) {
    for (auto _ : state) {
        auto c = std::make_unique<Character>();
        benchmark::DoNotOptimize(c.get());
    }
}

// A copy of the loaded character into a fresh one and its destruction: the records a load must
// copy in, without reading the file.
void BM_CopyCharacter(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        auto c = std::make_unique<Character>(*s.character);
        benchmark::DoNotOptimize(c.get());
    }
}

} // namespace

BENCHMARK(BM_SaveCharacter);
BENCHMARK(BM_LoadCharacter);
BENCHMARK(BM_LoadCharacterAfterSpellsChanged);
BENCHMARK(BM_LoadIntoFreshCharacter);
BENCHMARK(BM_PlainStreamWrite);
BENCHMARK(BM_PlainStreamRead);
BENCHMARK(BM_FairFloor);
BENCHMARK(BM_ConstructCharacter);
BENCHMARK(BM_CopyCharacter);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setup& s = setup();
    tokenfloor::compare("Character load", 21, [] {}, [&] { loadOnce(s); }, floor());
    return 0;
}
