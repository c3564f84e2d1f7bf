// The full listing and the short description of a character whose every list is at capacity,
// on the full-capacity rule set, into the recording sink and into the listing window's real box
// (offscreen).
#include "BenchApp.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include "FullCapacityCharacter.h"
#include "Listings.h"
#include "RichText.h"
#include "RichTextBox.h"

namespace {

using fullcharacter::Fixture;
using fullcharacter::fixture;

QApplication& app() {
    return benchApp();
}

void BM_FullListing(benchmark::State& state) {
    Fixture& f = fixture();
    RecordingRichText sink;
    for (auto _ : state) {
        MakeCharacterListing(sink, f.input());
        benchmark::DoNotOptimize(sink.paragraphs.size());
    }
    state.counters["paragraphs"] = static_cast<double>(sink.paragraphs.size());
}
BENCHMARK(BM_FullListing)->Unit(benchmark::kMillisecond);

void BM_ShortDescription(benchmark::State& state) {
    Fixture& f = fixture();
    RecordingRichText sink;
    for (auto _ : state) {
        MakeShortDescription(sink, f.input());
        benchmark::DoNotOptimize(sink.paragraphs.size());
    }
    state.counters["paragraphs"] = static_cast<double>(sink.paragraphs.size());
}
BENCHMARK(BM_ShortDescription)->Unit(benchmark::kMillisecond);

void BM_FullListingIntoTheBox(benchmark::State& state) {
    app();
    Fixture& f = fixture();
    RichTextBox box;
    for (auto _ : state)
        MakeCharacterListing(box, f.input());
}
BENCHMARK(BM_FullListingIntoTheBox)->Unit(benchmark::kMillisecond);

void BM_ShortDescriptionIntoTheBox(benchmark::State& state) {
    app();
    Fixture& f = fixture();
    RichTextBox box;
    for (auto _ : state)
        MakeShortDescription(box, f.input());
}
BENCHMARK(BM_ShortDescriptionIntoTheBox)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
