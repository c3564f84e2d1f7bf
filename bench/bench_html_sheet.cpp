// The HTML character sheet of a character whose every list is at capacity (25 thread items,
// 2,500 spells) on the full-capacity rule set, into a temporary folder: the one-file variant and
// the printer-friendly pages.
#include <benchmark/benchmark.h>

#include "FullCapacityCharacter.h"

namespace {

using fullcharacter::fixture;

void BM_HtmlSheetOneFile(benchmark::State& state) {
    auto& f = fixture();
    const std::string file = (f.folder.path() / "Sheet.html").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.character->WriteHtmlSheet(file, false, false, f.window.get()));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_HtmlSheetOneFile)->Unit(benchmark::kMillisecond);

void BM_HtmlSheetPrinterFriendly(benchmark::State& state) {
    auto& f = fixture();
    const std::string file = (f.folder.path() / "Pages.html").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.character->WriteHtmlSheet(file, true, false, f.window.get()));
}
BENCHMARK(BM_HtmlSheetPrinterFriendly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
