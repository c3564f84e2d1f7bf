// Loading the full-capacity rule set, beside a plain white-space tokenizer over the same files
// and the fair floor of the load (TokenFloor.h) over exactly the files LoadAll reads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Lookup.h"
#include "RuleTables.h"
#include "TempDir.h"
#include "TokenFloor.h"

namespace {

const TempDir& ruleSet() {
    static TempDir dir;
    static bool written = false;
    if (!written) {
        writeFullRuleSet(dir.path());
        written = true;
    }
    return dir;
}

// Every token of every file of the rule set, taken as std::string.
long long tokenizeAll(const std::filesystem::path& folder) {
    long long tokens = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string token;
        while (in >> token)
            ++tokens;
    }
    return tokens;
}

// The files LoadAll reads from the full set, in its order: the tables of the character builder's
// sequence, then the creature files.
std::vector<std::filesystem::path> filesLoadAllReads() {
    const auto data = ruleSet().path() / "Data";
    std::vector<std::filesystem::path> files;
    for (const rule_tables::TableFile& table : rule_tables::ruleTableFiles)
        files.push_back(data / (std::string(table.file) + ".mo2data"));
    std::vector<std::filesystem::path> creatures;
    for (const auto& entry : std::filesystem::directory_iterator(data / "Creatures"))
        if (entry.path().extension() == ".mo2creature") creatures.push_back(entry.path());
    std::sort(creatures.begin(), creatures.end());
    files.insert(files.end(), creatures.begin(), creatures.end());
    return files;
}

tokenfloor::Floor& floor() {
    static tokenfloor::Floor instance(filesLoadAllReads());
    return instance;
}

void loadAll(Lookup& lookup) {
    std::string errors;
    lookup.LoadAll(errors, nullptr);
    benchmark::DoNotOptimize(lookup.CreatureCount);
}

void BM_LoadAll(benchmark::State& state) {
    auto lookup = std::make_unique<Lookup>(ruleSet().path());
    for (auto _ : state)
        loadAll(*lookup);
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

// A fresh store made and filled, as each program does at its start (its release left out).
void BM_LoadAllFreshStore(benchmark::State& state) {
    for (auto _ : state) {
        auto lookup = std::make_unique<Lookup>(ruleSet().path());
        loadAll(*lookup);
        state.PauseTiming();
        lookup.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAllFreshStore)->Unit(benchmark::kMillisecond);

void BM_FairFloor(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(floor().run());
}
BENCHMARK(BM_FairFloor)->Unit(benchmark::kMillisecond);

void BM_PlainTokenizer(benchmark::State& state) {
    const auto data = ruleSet().path() / "Data";
    for (auto _ : state)
        benchmark::DoNotOptimize(tokenizeAll(data));
}
BENCHMARK(BM_PlainTokenizer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using tokenfloor::median;
    using tokenfloor::millisecondsOf;
    using tokenfloor::minimum;
    // Side by side: the runs alternate, so that the machine's load falls on all alike.
    auto lookup = std::make_unique<Lookup>(ruleSet().path());
    std::vector<double> load, tokens;
    for (int i = 0; i < 11; ++i) {
        load.push_back(millisecondsOf([&] { loadAll(*lookup); }));
        tokens.push_back(millisecondsOf([&] { tokenizeAll(ruleSet().path() / "Data"); }));
    }
    std::printf("LoadAll min %.1f ms, median %.1f ms; plain tokenizer min %.1f ms, median %.1f ms; "
                "ratio min %.2f, median %.2f (target: within 1.25)\n",
                minimum(load), median(load), minimum(tokens), median(tokens), minimum(load) / minimum(tokens),
                median(load) / median(tokens));
    std::unique_ptr<Lookup> fresh;
    tokenfloor::compare(
        "LoadAll into a fresh store", 11,
        [&] { fresh.reset(); },
        [&] {
            fresh = std::make_unique<Lookup>(ruleSet().path());
            loadAll(*fresh);
        },
        floor());
    return 0;
}
