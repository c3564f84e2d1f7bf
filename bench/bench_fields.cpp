// The field reader and writer over a few megabytes of tokens, beside a plain white-space tokenizer
// over the same bytes.
#include "Functions.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Rows like those of the rule tables: texts with blanks, numbers, the odd two-line text.
const std::vector<std::string>& sampleTexts() {
    // The function-local static is filled on the first call and kept until the program ends, so
    // the benchmarks here share one set of texts and the returned reference stays valid.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        const char* words[] = {"Melee Weapons",
                               "Sky Corsair",
                               "Wayfarer's Handbook",
                               "Yes",
                               "No",
                               "2ed",
                               "0.75",
                               "Karma on Initiative",
                               "first line\nsecond line",
                               "",
                               "Custom Talent",
                               "Thread Weaving",
                               "AbateCurse",
                               "12",
                               "Magic, Blood Charms"};
        // The modulo runs through the 15 texts in turn: entry 0 is "Melee Weapons", entry 14 the
        // blood charms, entry 15 "Melee Weapons" again.
        for (int i = 0; i < 400000; ++i)
            t.emplace_back(words[i % (sizeof words / sizeof *words)]);
        return t;
    }();
    return texts;
}

// Built once from the sample texts; the three reading benchmarks parse these same bytes, so their
// rates can be compared.
const std::string& encodedStream() {
    static const std::string bytes = [] {
        std::ostringstream out;
        int column = 0;
        for (const std::string& text : sampleTexts()) {
            // The counter is raised before the test, so fields 13, 26, 39 and so on end a row.
            // 400,000 fields give 30,769 full rows and a last one of 3 fields. As 13 and 15 share
            // no factor, each text comes to stand in each column.
            const bool endOfRow = ++column % 13 == 0;
            WriteField(text, out, endOfRow, true);
        }
        return out.str();
    }();
    return bytes;
}

void BM_WriteField(benchmark::State& state) {
    const std::vector<std::string>& texts = sampleTexts();
    for (auto _ : state) {
        std::ostringstream out;
        // Starts again in each iteration, so the row ends fall as in encodedStream() and its size
        // is right for the byte count below.
        int column = 0;
        for (const std::string& text : texts)
            WriteField(text, out, ++column % 13 == 0, true);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(encodedStream().size()));
}

void BM_ReadField(benchmark::State& state) {
    const std::string& bytes = encodedStream();
    // Taken from the registered argument: 0 reads with the numeric flag off, 1 with it on.
    const bool numeric = state.range(0) != 0;
    for (auto _ : state) {
        // The stream takes its own copy of the bytes, and that copy is part of the measured time.
        std::istringstream in(bytes);
        std::string field;
        std::size_t count = 0;
        for (;;) {
            ReadField(field, in, numeric);
            // Tested before counting, so the read that fails at the end is not counted. fail()
            // ignores a lone end-of-file bit, so a good last field that touches the end still
            // counts.
            if (in.fail()) break;
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The stream's own token extraction over the same bytes, without decoding.
void BM_StreamTokenizer(benchmark::State& state) {
    const std::string& bytes = encodedStream();
    for (auto _ : state) {
        std::istringstream in(bytes);
        std::string token;
        std::size_t count = 0;
        while (in >> token)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// A white-space split straight over the bytes in memory: the floor for any tokenizer.
void BM_MemoryTokenizer(benchmark::State& state) {
    const std::string& bytes = encodedStream();
    for (auto _ : state) {
        std::size_t count = 0;
        std::string token;
        std::size_t i = 0;
        const std::size_t n = bytes.size();
        while (i < n) {
            // The range from tab to carriage return holds tab, line feed, vertical tab, form feed
            // and carriage return. The bound is tested first, so no byte past the end is read.
            while (i < n && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r')))
                ++i;
            const std::size_t start = i;
            while (i < n && !(bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r')))
                ++i;
            // False only when trailing white space led to the end. For "ab  cd\n" the starts are 0
            // and 4, giving two tokens; the third pass skips the line feed, starts at 7 and adds
            // nothing.
            if (i > start) {
                token.assign(bytes, start, i - start);
                ++count;
            }
        }
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(token);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

} // namespace

BENCHMARK(BM_WriteField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamTokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryTokenizer)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
