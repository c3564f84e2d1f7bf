// The HTML character sheet of a character whose every list is at capacity (25 thread items,
// 2,500 spells) on the full-capacity rule set, into a temporary folder: the one-file variant and
// the printer-friendly pages, each beside its floor, the same pages made in memory and written with
// plain writes (open, write, close), as before every save went through a temporary file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "FullCapacityCharacter.h"
#include "HtmlSheet.h"

namespace {

namespace fs = std::filesystem;
using fullcharacter::fixture;

void plainWrite(const fs::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd == -1) return;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

bool plainSheet(const std::string& file, bool printerFriendly) {
    auto& f = fixture();
    const htmlsheet::SheetFiles sheet =
        htmlsheet::makeSheet(*f.character, *f.lookup, f.options, file, printerFriendly, false, *f.window);
    std::error_code error;
    if (!sheet.pageFolder.empty()) fs::create_directories(sheet.pageFolder, error);
    if (!sheet.portrait.empty())
        fs::copy_file(sheet.portrait, sheet.portraitCopy, fs::copy_options::overwrite_existing, error);
    for (const auto& [page, bytes] : sheet.pages)
        plainWrite(page, bytes);
    return !error;
}

void BM_HtmlSheetOneFile(benchmark::State& state) {
    auto& f = fixture();
    const std::string file = (f.folder.path() / "Sheet.html").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.character->WriteHtmlSheet(file, false, false, f.window.get()));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_HtmlSheetOneFile)->Unit(benchmark::kMillisecond);

void BM_HtmlSheetOneFilePlainWrites(benchmark::State& state) {
    const std::string file = (fixture().folder.path() / "PlainSheet.html").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainSheet(file, false));
}
BENCHMARK(BM_HtmlSheetOneFilePlainWrites)->Unit(benchmark::kMillisecond);

void BM_HtmlSheetPrinterFriendly(benchmark::State& state) {
    auto& f = fixture();
    const std::string file = (f.folder.path() / "Pages.html").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.character->WriteHtmlSheet(file, true, false, f.window.get()));
}
BENCHMARK(BM_HtmlSheetPrinterFriendly)->Unit(benchmark::kMillisecond);

void BM_HtmlSheetPrinterFriendlyPlainWrites(benchmark::State& state) {
    const std::string file = (fixture().folder.path() / "PlainPages.html").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainSheet(file, true));
}
BENCHMARK(BM_HtmlSheetPrinterFriendlyPlainWrites)->Unit(benchmark::kMillisecond);

// What Save As HTML writes with printer-friendly pages on: the linked sheet and its pages, saved
// as one group, against the same files written plainly.
void BM_HtmlSheetWithPages(benchmark::State& state) {
    auto& f = fixture();
    const std::string file = (f.folder.path() / "Linked.html").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            f.character->WriteHtmlSheetWithPages(*f.lookup, f.options, file, f.window.get()));
}
BENCHMARK(BM_HtmlSheetWithPages)->Unit(benchmark::kMillisecond);

void BM_HtmlSheetWithPagesPlainWrites(benchmark::State& state) {
    const std::string file = (fixture().folder.path() / "PlainLinked.html").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainSheet(file, false));
        benchmark::DoNotOptimize(plainSheet(file, true));
    }
}
BENCHMARK(BM_HtmlSheetWithPagesPlainWrites)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
