// Loading the full-capacity rule set, beside a plain white-space tokenizer over the same files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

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

template <class F> double bestOf(int runs, F f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto lookup = std::make_unique<Lookup>(ruleSet().path());
    const double load = bestOf(5, [&] { loadAll(*lookup); });
    const double tokens = bestOf(5, [&] { tokenizeAll(ruleSet().path() / "Data"); });
    std::printf("LoadAll %.1f ms, plain tokenizer %.1f ms, ratio %.2f (target: within 3)\n", load, tokens,
                load / tokens);
    return 0;
}
