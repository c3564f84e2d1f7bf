// Printing the full listing of the full-capacity character: what runs before the print dialog
// would show (File > Print Character Listing in the main window, and the listing window's Print,
// both with a dialog that answers Cancel at once), and the print into a PDF file against the floor:
// a plain QTextDocument with the same text and its default font, printed to a PDF printer of the
// same page layout.
#include "BenchApp.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>

#include "BuilderWindows.h"
#include "Dump.h"
#include "FullCapacityCharacter.h"
#include "Functions.h"
#include "Listings.h"
#include "MainForm.h"
#include "QtDialogs.h"
#include "RichTextBox.h"
#include "TempDir.h"

namespace {

using fullcharacter::fixture;

// The print dialog answers Cancel at once, and counts the times it was asked.
class CancelledPrint final : public SilentDialogs {
  public:
    int asked = 0;
    bool choosePrinter() override {
        ++asked;
        return false;
    }
};

// The main window and its listing window on the full-capacity rule set, holding a copy of the
// full-capacity character.
struct Windows {
    std::unique_ptr<BuilderWindows> windows;
    CancelledPrint dialogs;
    std::unique_ptr<DialogsScope> scope;
    Windows() {
        benchApp();
        initStartupValues(BuilderVersionText);
        fullcharacter::Fixture& f = fixture();
        windows = std::make_unique<BuilderWindows>(f.folder.path(), "");
        windows->main->show();
        windows->main->FormActivate();
        windows->main->replaceCharacter(std::make_unique<Character>(*f.character));
        windows->main->ShowCharacter();
        scope = std::make_unique<DialogsScope>(dialogs);
    }
};

Windows& windows() {
    static Windows* instance = new Windows; // never destroyed: the application object outlives it
    return *instance;
}

void BM_PrintCharacterListingUntilTheDialog(benchmark::State& state) {
    Windows& w = windows();
    TMainForm& main = *w.windows->main;
    w.dialogs.asked = 0;
    for (auto _ : state)
        main.PrintCharacterListing1->trigger();
    state.counters["asked"] = benchmark::Counter(w.dialogs.asked, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrintCharacterListingUntilTheDialog)->Unit(benchmark::kMicrosecond);

void BM_ListingWindowPrintUntilTheDialog(benchmark::State& state) {
    Windows& w = windows();
    w.windows->main->Print1->trigger(); // the listing window shows the full listing
    TDumpForm& dump = *w.windows->dump;
    w.dialogs.asked = 0;
    for (auto _ : state)
        dump.PrintBtn->click();
    state.counters["asked"] = benchmark::Counter(w.dialogs.asked, benchmark::Counter::kAvgIterations);
    state.counters["paragraphs"] = dump.DumpRich->document()->blockCount();
}
BENCHMARK(BM_ListingWindowPrintUntilTheDialog)->Unit(benchmark::kMicrosecond);

// A PDF printer on A4, as the print dialog leaves the program's printer for a file.
void setUpPdf(QPrinter& printer, const std::filesystem::path& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setOutputFileName(QString::fromStdString(file.string()));
}

// The listing window's box with the full listing, as the listing commands leave it.
TDumpForm& filledListingWindow() {
    benchApp();
    static QWidget* mainWindow = new QWidget;
    static TDumpForm* form = [] {
        auto* f = new TDumpForm(mainWindow);
        MakeCharacterListing(*f->DumpRich, fixture().input());
        return f;
    }();
    return *form;
}

void BM_PrintFullListingToPdf(benchmark::State& state) {
    RichTextBox& box = *filledListingWindow().DumpRich;
    TempDir folder;
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, folder.path() / "listing.pdf");
    for (auto _ : state) {
        const std::string failure = box.print(printer);
        if (!failure.empty()) state.SkipWithError(failure.c_str());
    }
    state.counters["paragraphs"] = box.document()->blockCount();
}
BENCHMARK(BM_PrintFullListingToPdf)->Unit(benchmark::kMillisecond);

void BM_PlainDocumentPrintToPdf(benchmark::State& state) {
    QTextDocument plain;
    plain.setPlainText(filledListingWindow().DumpRich->toPlainText());
    TempDir folder;
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, folder.path() / "plain.pdf");
    for (auto _ : state)
        plain.print(&printer);
    state.counters["paragraphs"] = plain.blockCount();
}
BENCHMARK(BM_PlainDocumentPrintToPdf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
