// The creature builder: saving 500 full creatures beside plain stream writing of the same bytes,
// the distinct lists and the window's first show on the full set, and a list click.
#include "BenchApp.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <fstream>
#include <memory>

#include "CreatureFile.h"
#include "CreatureRules.h"
#include "Crittermain.h"
#include "Dialogs.h"
#include "FullRuleSet.h"
#include "ListBox.h"
#include "SortedListBox.h"

#include <QComboBox>
#include "Lookup.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

const TempDir& ruleSet() {
    static TempDir dir;
    static bool written = false;
    if (!written) {
        writeFullRuleSet(dir.path(), 200);
        written = true;
    }
    return dir;
}

std::unique_ptr<Lookup> fullCreatures() {
    auto lookup = std::make_unique<Lookup>(ruleSet().path(), Lookup::EditorThreadItemCapacity);
    SilentDialogs silent;
    DialogsScope scope(silent);
    lookup->LoadCreatureTables(nullptr);
    return lookup;
}

void BM_SaveCreatures(benchmark::State& state) {
    auto lookup = fullCreatures();
    TempDir target;
    lookup->BasePath = target.path();
    std::string error;
    for (auto _ : state)
        if (!lookup->SaveCreatures(error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SaveCreatures)->Unit(benchmark::kMillisecond);

// The same bytes written by plain streams straight into their files (no temporary, no rename).
void BM_PlainStreamWriting(benchmark::State& state) {
    auto lookup = fullCreatures();
    TempDir target;
    const fs::path folder = target.path() / "Data" / "Creatures";
    fs::create_directories(folder);
    std::vector<std::string> species;
    for (int i = 0; i < lookup->CreatureCount; ++i)
        species.push_back(lookup->Creatures[static_cast<std::size_t>(i)].Species);
    const auto names = creatureFileNames(species);
    for (auto _ : state)
        for (int i = 0; i < lookup->CreatureCount; ++i) {
            const std::string bytes = creatureFileText(lookup->Creatures[static_cast<std::size_t>(i)]);
            std::ofstream out(folder / names[static_cast<std::size_t>(i)], std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
}
BENCHMARK(BM_PlainStreamWriting)->Unit(benchmark::kMillisecond);

void BM_DistinctLists(benchmark::State& state) {
    auto lookup = fullCreatures();
    for (auto _ : state) {
        benchmark::DoNotOptimize(creature_rules::distinctTypes(*lookup));
        benchmark::DoNotOptimize(creature_rules::distinctAttackTypes(*lookup));
        benchmark::DoNotOptimize(creature_rules::distinctPowerNames(*lookup));
        benchmark::DoNotOptimize(creature_rules::distinctHabitats(*lookup));
        benchmark::DoNotOptimize(creature_rules::distinctEquipmentNames(*lookup));
    }
}
BENCHMARK(BM_DistinctLists)->Unit(benchmark::kMillisecond);

QApplication& app() {
    return benchApp();
}

// The whole first show on the full set: loading, dice boxes, the lists and creature 0.
void BM_FirstShow(benchmark::State& state) {
    app();
    SilentDialogs silent;
    DialogsScope scope(silent);
    for (auto _ : state) {
        beastwright::TCritterForm form(ruleSet().path());
        form.FormShow();
    }
}
BENCHMARK(BM_FirstShow)->Unit(benchmark::kMillisecond);

// The first show's lists alone, into the window's boxes, on the full set.
void BM_FirstShowLists(benchmark::State& state) {
    app();
    SilentDialogs silent;
    DialogsScope scope(silent);
    beastwright::TCritterForm form(ruleSet().path());
    form.FormShow();
    for (auto _ : state) {
        form.TypeBox->clear();
        std::vector<std::string> powers = creature_rules::distinctPowerNames(*form.lookup());
        form.PowersAvailableList->setItems(powers);
        form.EquipmentAvailableList->setItems(creature_rules::distinctEquipmentNames(*form.lookup()));
        std::vector<std::string> species;
        for (int i = 0; i < form.lookup()->CreatureCount; ++i)
            species.push_back(form.lookup()->Creatures[static_cast<std::size_t>(i)].Species);
        form.CreatureList->setItems(species);
    }
}
BENCHMARK(BM_FirstShowLists)->Unit(benchmark::kMillisecond);

// A click in the creature list: commit the working copy and show the chosen creature.
void BM_ListClick(benchmark::State& state) {
    app();
    SilentDialogs silent;
    DialogsScope scope(silent);
    beastwright::TCritterForm form(ruleSet().path());
    form.FormShow();
    int next = 1;
    for (auto _ : state) {
        form.CreatureList->setItemIndex(next);
        form.CreatureListClick();
        next = (next + 7) % form.lookup()->CreatureCount;
    }
}
BENCHMARK(BM_ListClick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
