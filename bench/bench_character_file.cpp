// Saving and loading a character whose every list is at capacity on the full-capacity rule set, in
// the file the character builder writes for it, against writing and reading the same tokens with
// plain file streams, and the load beside its fair floor (TokenFloor.h) over the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "Character.h"
#include "CharacterFile.h"
#include "FullCapacityCharacter.h"
#include "SpellTree.h"
#include "TokenFloor.h"

namespace {

// The spells a character can hold: every list it may learn from (its disciplines' lists and those
// its versatility talents open) filled from the table as learning a spell fills it, up to the
// character's capacity; the other lists stay empty.
void learnUsableSpells(Character& c, const Lookup& l) {
    c.Spells = {};
    c.SpellCounts.fill(0);
    for (int list = 0; list < l.SpellListCount; ++list) {
        if (!SpellTree::spellListUsable(c, l, list)) continue;
        for (int i = 0; i < l.SpellCount[fullcharacter::at(list)]; ++i)
            if (SpellTree::learnSpell(c, l, list, l.Spells[fullcharacter::at(list)][fullcharacter::at(i)])
                    .outcome == SpellTree::LearnOutcome::Refused)
                break;
    }
}

// The full-capacity character of FullCapacityCharacter.h on the full-capacity rule set, with only
// the spells of the lists it can use, the texts of its blood oaths, pattern items and description
// filled and its familiar of the last species of the table, saved once by the program's writer.
struct Setup {
    fullcharacter::Fixture& full = fullcharacter::fixture();
    Lookup* lookup = full.lookup.get();
    Character* character = full.character.get();
    std::string file = (full.folder.path() / "Full.mo2").string();
    std::string plainFile = (full.folder.path() / "plain.txt").string();
    std::vector<std::string> tokens;
    int spells = 0;
    int spellLists = 0;

    Setup() {
        Character& c = *character;
        c.Description = "A long description\nover two lines";
        for (auto& o : c.BloodOaths)
            o.Description = "An oath, sworn in blood.";
        c.BloodOathCount = Character::BloodMagicCapacity;
        for (auto& p : c.PatternItems)
            p.Name = "A pattern item";
        c.FamiliarData.CreatureData = lookup->Creatures[static_cast<std::size_t>(lookup->CreatureCount - 1)];
        learnUsableSpells(c, *lookup);

        saveCharacterFile(c, file, *lookup);
        for (int count : c.SpellCounts) {
            spells += count;
            spellLists += count > 0;
        }
        std::istringstream in(characterFileText(c, *lookup, c.PortraitFile));
        for (std::string token; in >> token;)
            tokens.push_back(token);
        // The load measured is a whole one: every entry found, nothing to warn about.
        std::string warnings;
        if (!loadCharacter(file, warnings, *lookup) || !warnings.empty()) {
            std::fprintf(stderr, "The full-capacity character does not load cleanly:\n%s", warnings.c_str());
            std::abort();
        }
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
    std::printf("Character file as the builder writes it: %ju bytes, %d spells in %d usable lists\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(s.file)), s.spells, s.spellLists);
    tokenfloor::compareInBatches(
        "Character load", 21, 50, [&] { loadOnce(s); }, floor());
    return 0;
}
