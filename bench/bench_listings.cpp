// The full listing and the short description of a character whose every list is at capacity,
// on the full-capacity rule set, into the recording sink and into the listing window's real box
// (offscreen).
#include "BenchApp.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>

#include "Dump.h"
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

// What the user waits for: the listing window's box, shown, filled and painted; against the same
// text set at once with setPlainText into the same shown box.
RichTextBox& shownBox() {
    app();
    static RichTextBox* box = [] {
        auto* b = new RichTextBox;
        b->resize(1000, 700);
        b->show();
        QApplication::processEvents();
        return b;
    }();
    return *box;
}

template <class Fill>
void fillShownBox(benchmark::State& state, Fill fill) {
    RichTextBox& box = shownBox();
    fixture(); // built before the clock runs
    for (auto _ : state) {
        fill(box);
        box.viewport()->repaint();
    }
    state.counters["paragraphs"] = box.document()->blockCount();
}

// The text a listing leaves in the box, set at once.
template <class Listing>
void setPlainIntoShownBox(benchmark::State& state, Listing listing) {
    RichTextBox& box = shownBox();
    listing(box, fixture().input());
    const QString text = box.toPlainText();
    fillShownBox(state, [&text](RichTextBox& b) { b.setPlainText(text); });
}

void BM_FullListingIntoTheShownBox(benchmark::State& state) {
    fillShownBox(state, [](RichTextBox& box) { MakeCharacterListing(box, fixture().input()); });
}
BENCHMARK(BM_FullListingIntoTheShownBox)->Unit(benchmark::kMillisecond);

void BM_FullListingTextSetPlainIntoTheShownBox(benchmark::State& state) {
    setPlainIntoShownBox(state, MakeCharacterListing);
}
BENCHMARK(BM_FullListingTextSetPlainIntoTheShownBox)->Unit(benchmark::kMillisecond);

void BM_ShortDescriptionIntoTheShownBox(benchmark::State& state) {
    fillShownBox(state, [](RichTextBox& box) { MakeShortDescription(box, fixture().input()); });
}
BENCHMARK(BM_ShortDescriptionIntoTheShownBox)->Unit(benchmark::kMillisecond);

void BM_ShortDescriptionTextSetPlainIntoTheShownBox(benchmark::State& state) {
    setPlainIntoShownBox(state, MakeShortDescription);
}
BENCHMARK(BM_ShortDescriptionTextSetPlainIntoTheShownBox)->Unit(benchmark::kMillisecond);

// The listing window itself, as the toolbar's print button and View > Character Listing (one
// handler) and View > Short Description leave it: hidden, then filled, shown and painted; against
// the same text set with setPlainText into the same window's box, shown and painted the same way.
TDumpForm& listingWindow() {
    app();
    static QWidget* mainWindow = new QWidget;
    static TDumpForm* form = new TDumpForm(mainWindow);
    return *form;
}

template <class Fill>
void fillListingWindow(benchmark::State& state, Fill fill) {
    TDumpForm& form = listingWindow();
    fixture();
    for (auto _ : state) {
        state.PauseTiming();
        form.hide();
        QApplication::processEvents();
        state.ResumeTiming();
        fill(*form.DumpRich);
        form.showListing();
        form.DumpRich->viewport()->repaint();
    }
    state.counters["paragraphs"] = form.DumpRich->document()->blockCount();
}

template <class Listing>
void setPlainIntoListingWindow(benchmark::State& state, Listing listing) {
    listing(*listingWindow().DumpRich, fixture().input());
    const QString text = listingWindow().DumpRich->toPlainText();
    fillListingWindow(state, [&text](RichTextBox& box) { box.setPlainText(text); });
}

using Listing = void (*)(RichTextSink&, const ListingInput&);

void BM_IntoTheListingWindow(benchmark::State& state, Listing listing) {
    fillListingWindow(state, [listing](RichTextBox& box) { listing(box, fixture().input()); });
}

void BM_TextSetPlainIntoTheListingWindow(benchmark::State& state, Listing listing) {
    setPlainIntoListingWindow(state, listing);
}

BENCHMARK_CAPTURE(BM_IntoTheListingWindow, FullListing, MakeCharacterListing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextSetPlainIntoTheListingWindow, FullListing, MakeCharacterListing)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IntoTheListingWindow, ShortDescription, MakeShortDescription)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextSetPlainIntoTheListingWindow, ShortDescription, MakeShortDescription)
    ->Unit(benchmark::kMillisecond);

// The listing window's Font button used again and again on the full listing, the box left to lay
// the text out between the clicks as it does while the user reads: every block's stops re-fitted
// for the new size.
void BM_FontOfTheListingWindow(benchmark::State& state) {
    TDumpForm& form = listingWindow();
    RichTextBox& box = *form.DumpRich;
    const QFont first = box.boxFont();
    MakeCharacterListing(box, fixture().input());
    form.showListing();
    int points = 10;
    for (auto _ : state) {
        state.PauseTiming();
        box.document()->documentLayout()->documentSize();
        QApplication::processEvents();
        state.ResumeTiming();
        box.setBoxFont(QFont(first.family(), points));
        box.viewport()->repaint();
        points = points == 10 ? 12 : 10;
    }
    box.setBoxFont(first);
    form.hide();
}
BENCHMARK(BM_FontOfTheListingWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
