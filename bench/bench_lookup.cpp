// Loading the full-capacity rule set, beside a plain white-space tokenizer over the same files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Lookup.h"
#include "TempDir.h"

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

void BM_PlainTokenizer(benchmark::State& state) {
    const auto data = ruleSet().path() / "Data";
    for (auto _ : state)
        benchmark::DoNotOptimize(tokenizeAll(data));
}
BENCHMARK(BM_PlainTokenizer)->Unit(benchmark::kMillisecond);

double millisecondsOf(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Side by side: the two runs alternate, so that the machine's load falls on both alike.
    auto lookup = std::make_unique<Lookup>(ruleSet().path());
    std::vector<double> load, tokens;
    for (int i = 0; i < 11; ++i) {
        load.push_back(millisecondsOf([&] { loadAll(*lookup); }));
        tokens.push_back(millisecondsOf([&] { tokenizeAll(ruleSet().path() / "Data"); }));
    }
    const double loadMin = *std::min_element(load.begin(), load.end());
    const double tokensMin = *std::min_element(tokens.begin(), tokens.end());
    std::printf("LoadAll min %.1f ms, median %.1f ms; plain tokenizer min %.1f ms, median %.1f ms; "
                "ratio min %.2f, median %.2f (target: within 1.25)\n",
                loadMin, median(load), tokensMin, median(tokens), loadMin / tokensMin,
                median(load) / median(tokens));
    return 0;
}
