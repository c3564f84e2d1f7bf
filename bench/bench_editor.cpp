// The rule-table editor on the full-capacity rule set: sorting and saving every table, beside
// plain stream writing of the same bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Lookup.h"
#include "TempDir.h"

namespace {

const Lookup& fullSet() {
    static TempDir dir;
    static std::unique_ptr<Lookup> lookup = [] {
        writeFullRuleSet(dir.path(), Lookup::EditorThreadItemCapacity);
        SilentDialogs silent;
        DialogsScope scope(silent);
        auto l = std::make_unique<Lookup>(dir.path(), Lookup::EditorThreadItemCapacity);
        std::string errors;
        l->LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
        return l;
    }();
    return *lookup;
}

void BM_SortAllAndSaveAll(benchmark::State& state) {
    TempDir out;
    auto lookup = std::make_unique<Lookup>(fullSet());
    lookup->BasePath = out.path();
    for (auto _ : state) {
        lookup->SortAll();
        benchmark::DoNotOptimize(lookup->SaveAll());
    }
}
BENCHMARK(BM_SortAllAndSaveAll)->Unit(benchmark::kMillisecond);

// The same seventeen files written with plain streams, for comparison.
void BM_PlainStreamWritingOfTheSameBytes(benchmark::State& state) {
    TempDir out;
    auto lookup = std::make_unique<Lookup>(fullSet());
    Lookup::TableFiles files;
    lookup->SaveRaces(files);
    lookup->SaveTalents(files);
    lookup->SaveSkills(files);
    lookup->SaveDisciplines(files);
    lookup->SaveCircleAbilities(files);
    lookup->SaveSpells(files);
    lookup->SaveEquipment(files);
    lookup->SaveKnacks(files);
    std::filesystem::create_directories(out.path() / "Data");
    for (auto _ : state)
        for (const auto& [table, bytes] : files) {
            std::ofstream file(out.path() / "Data" / (table + ".mo2data"),
                               std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
}
BENCHMARK(BM_PlainStreamWritingOfTheSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
