// The listing window: its layout, every way out enabling the main window, Font and Print
// cancelled and confirmed (printing into a PDF file that is read back page by page), the rich-text
// save after a user edit and a font change, and the messages for folders that cannot be written.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextLayout>

#include "../builder/ListingFixture.h"
#include "../ui/QtTestApp.h"
#include "Dump.h"
#include "FullCapacityCharacter.h"
#include "PdfWords.h"
#include "QtDialogs.h"
#include "RtfWriter.h"
#include "SaveTraps.h"
#include "TempDir.h"
#include "Text.h"

namespace {

class DumpFormTest : public listingtest::ListingTest {
  public:
    QApplication& app = testApp();
    QWidget mainWindow;
    std::unique_ptr<TDumpForm> form;
    TempDir folder;

    void SetUp() override {
        ListingTest::SetUp();
        use(samplecharacter::build(lookup()));
        form = std::make_unique<TDumpForm>(&mainWindow);
        mainWindow.show();
    }
    void TearDown() override {
        form.reset();
        ListingTest::TearDown();
    }
    QPushButton& button(const char* name) { return *form->findChild<QPushButton*>(name); }
    void listing() {
        MakeCharacterListing(*form->DumpRich, input());
        form->showListing();
    }
    // The box printed through the Print button into a PDF file of that name, read back.
    PdfWords printedPdf(const std::string& name) {
        const auto pdf = folder.path() / name;
        programPrinter().setOutputFileName(QString::fromStdString(pdf.string()));
        dialogs.printers.push_back(true);
        button("PrintBtn").click();
        return readPdfWords(pdf);
    }
};

TEST_F(DumpFormTest, Layout) {
    EXPECT_EQ(form->windowTitle(), "The Amber Cairn - Character Listing");
    EXPECT_EQ(form->minimumSize(), QSize(800, 575));
    EXPECT_EQ(form->size(), QSize(800, 575));
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_EQ(form->findChild<QWidget*>("Panel1")->height(), 40);
    EXPECT_EQ(button("BtnClose").text(), "&Return");
    EXPECT_EQ(button("PrintBtn").text(), "&Print");
    EXPECT_EQ(button("BitBtn1").text(), "&Font");
    EXPECT_EQ(form->DumpRich->boxFont().pixelSize(), 13);
    EXPECT_FALSE(form->DumpRich->isReadOnly());
    listing();
    EXPECT_EQ(form->focusWidget(), &button("BtnClose"));
    EXPECT_FALSE(form->DumpRich->toPlainText().isEmpty());
}

TEST_F(DumpFormTest, EveryWayOutEnablesTheMainWindow) {
    listing();
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_TRUE(form->isVisible());
    button("BtnClose").click();
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(form->isVisible());

    listing();
    form->close();
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(form->isVisible());

    listing();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &escape);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DumpFormTest, FontCancelledKeepsTheFontAndAChoiceLasts) {
    listing();
    const QFont before = form->DumpRich->boxFont();
    button("BitBtn1").click(); // no answer scripted: cancelled
    EXPECT_EQ(form->DumpRich->boxFont(), before);
    dialogs.fonts.push_back(FontChoice{"Courier New", 14, true, false});
    button("BitBtn1").click();
    EXPECT_EQ(form->DumpRich->boxFont().pointSize(), 14);
    EXPECT_TRUE(form->DumpRich->boxFont().bold());
    listing(); // the next listing keeps the chosen font
    EXPECT_EQ(form->DumpRich->boxFont().pointSize(), 14);
}

// What a listing leaves in the box, written the plain way: one insertion per paragraph, with
// the paragraph's own tab stops and style, into a document of the box's font.
struct PlainBuild {
    QTextDocument doc;
    explicit PlainBuild(const RecordingRichText& listing, const RichTextBox& box) {
        doc.setDefaultFont(box.boxFont());
        QTextCursor cursor(&doc);
        bool first = true;
        for (const RecordingRichText::Paragraph& p : listing.paragraphs) {
            QTextBlockFormat block;
            QList<QTextOption::Tab> tabs;
            for (double points : p.tabs)
                tabs.append(QTextOption::Tab(points * box.logicalDpiX() / 72.0, QTextOption::LeftTab));
            block.setTabPositions(tabs);
            QTextCharFormat chars;
            chars.setFontWeight(p.style.bold ? QFont::Bold : QFont::Normal);
            chars.setFontItalic(p.style.italic);
            chars.setFontUnderline(p.style.underline);
            if (p.style.sizeDelta != 0) chars.setFontPointSize(box.boxPointSize() + p.style.sizeDelta);
            if (first) {
                cursor.setBlockFormat(block);
                cursor.setBlockCharFormat(chars);
            } else {
                cursor.insertBlock(block, chars);
            }
            first = false;
            cursor.insertText(toQString(p.text), chars);
        }
    }
};

std::string charsOf(const QTextCharFormat& f) {
    return std::string(f.fontWeight() >= QFont::Bold ? "b" : "") + (f.fontItalic() ? "i" : "") +
           (f.fontUnderline() ? "u" : "") +
           (f.hasProperty(QTextFormat::FontPointSize) ? "@" + std::to_string(f.fontPointSize()) : "");
}

// One line per block: its tab positions (their kinds only, without `positions`), its own character
// format and each run with its format.
std::string describe(const QTextDocument& doc, bool positions = true) {
    std::string out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (const QTextOption::Tab& tab : b.blockFormat().tabPositions())
            out += (positions ? std::to_string(tab.position) : "") + (tab.type == QTextOption::LeftTab ? "L " : "? ");
        out += "[" + charsOf(b.charFormat()) + "]";
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out += " {" + charsOf(it.fragment().charFormat()) + "}" + fromQString(it.fragment().text());
        out += "\n";
    }
    return out;
}

// Both listings of the sample character with every thread item described in full: the box holds
// every paragraph with its text, tab stops and formats as a paragraph-by-paragraph build does, and
// its rich-text view gives each paragraph its stops in points and its style. A stop stands where
// the listing put it or, where a text of its rows would reach it in the box's font, right of it;
// the file keeps the stops the box shows.
TEST_F(DumpFormTest, AListingIsHeldAsWrittenParagraphByParagraph) {
    options.ThreadItemListing = 0;
    using Listing = void (*)(RichTextSink&, const ListingInput&);
    for (const Listing make : {Listing(MakeCharacterListing), Listing(MakeShortDescription)}) {
        RecordingRichText recorded;
        make(recorded, input());
        form->DumpRich->appendLine("the previous listing");
        make(*form->DumpRich, input());
        form->showListing();

        const PlainBuild plain(recorded, *form->DumpRich);
        QTextDocument& held = *form->DumpRich->document();
        ASSERT_EQ(held.blockCount(), static_cast<int>(recorded.paragraphs.size()));
        EXPECT_EQ(held.toPlainText(), plain.doc.toPlainText());
        EXPECT_EQ(describe(held, false), describe(plain.doc, false));

        const RtfDocument rtf = form->DumpRich->toRtfDocument();
        ASSERT_EQ(rtf.paragraphs.size(), recorded.paragraphs.size());
        for (std::size_t i = 0; i < rtf.paragraphs.size(); ++i) {
            const RecordingRichText::Paragraph& p = recorded.paragraphs[i];
            const std::vector<double>& saved = rtf.paragraphs[i].tabs;
            const QList<QTextOption::Tab> shown = held.findBlockByNumber(static_cast<int>(i)).blockFormat().tabPositions();
            ASSERT_EQ(saved.size(), p.tabs.size()) << p.text;
            ASSERT_EQ(shown.size(), static_cast<qsizetype>(p.tabs.size())) << p.text;
            for (std::size_t k = 0; k < saved.size(); ++k) {
                EXPECT_GE(saved[k], p.tabs[k]) << p.text;
                EXPECT_NEAR(shown[static_cast<qsizetype>(k)].position, saved[k] * form->DumpRich->logicalDpiX() / 72.0, 1e-6)
                    << p.text;
            }
            ASSERT_EQ(rtf.paragraphs[i].runs.size(), p.text.empty() ? 0u : 1u) << p.text;
            if (p.text.empty()) continue;
            const RtfRun& run = rtf.paragraphs[i].runs[0];
            EXPECT_EQ(run.bold, p.style.bold) << p.text;
            EXPECT_EQ(run.pointSize != 0, p.style.sizeDelta != 0) << p.text;
        }
    }
}

TEST_F(DumpFormTest, PrintIntoAPdfFile) {
    listing();
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto pdf = folder.path() / "listing.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    button("PrintBtn").click(); // cancelled
    EXPECT_FALSE(std::filesystem::exists(pdf));
    dialogs.printers.push_back(true);
    button("PrintBtn").click();
    EXPECT_EQ(readFileBytes(pdf).substr(0, 5), "%PDF-");
    EXPECT_TRUE(dialogs.messages().empty());

    const auto unwritable = folder.path() / "missing" / "listing.pdf";
    printer.setOutputFileName(QString::fromStdString(unwritable.string()));
    dialogs.printers.push_back(true);
    EXPECT_FALSE(form->printListing());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find(unwritable.string()), std::string::npos);
    printer.setOutputFileName(QString());
}

// The print failure names the PDF's folder as the system names it, a long name whole; the rest of
// the message is as before. (A name with a byte that is no letter of the system's encoding cannot
// reach the printer: Qt holds its file name as a QString.)
TEST_F(DumpFormTest, APrintFailureNamesTheFolderAsTheSystemNamesIt) {
    listing();
    const struct {
        std::string folder;
        QString shown;
    } cases[] = {
        {"\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0", QString::fromUtf8("\u0437\u0438\u043C\u0430")},
        {"\xD0\xB7" + std::string(209, 'x'), QString::fromUtf8("\u0437") + QString(209, QLatin1Char('x'))},
        {"plain", QStringLiteral("plain")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.folder));
        const auto pdf = folder.path() / k.folder / "listing.pdf";
        UnwritableFolder unwritable(pdf.parent_path(), "listing.pdf");
        QPrinter& printer = programPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fromPathString(pdf.native()));
        dialogs.printers.push_back(true);
        button("PrintBtn").click();
        printer.setOutputFileName(QString());
        EXPECT_FALSE(std::filesystem::exists(pdf));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(messageQString(dialogs.messages()[0]).toStdString(),
                  ("The listing could not be printed to " + fromPathString(folder.path().native()) + "/" +
                   k.shown + "/listing.pdf: Permission denied")
                      .toStdString());
        EXPECT_EQ(withPlainPaths(dialogs.messages()[0]),
                  "The listing could not be printed to " + pdf.native() + ": Permission denied");
        dialogs.asked.clear();
    }
}

// Printing over an old PDF replaces it only with a whole new one, through a link too.
TEST_F(DumpFormTest, PrintOverAnOldPdfKeepsItUntilTheNewOneIsWhole) {
    listing();
    struct Case {
        const char* what;
        bool throughLink;
        std::size_t diskFullAfter; // 0: the disk has room
    };
    const Case cases[] = {
        {"room on the disk", false, 0},
        {"disk full at once", false, 1},
        {"disk full after the first pages", false, 5000},
        {"through a link", true, 0},
        {"through a link, disk full", true, 5000},
    };
    const std::string oldPdf = "%PDF-1.4 the old listing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto real = dir.write("kept/listing.pdf", oldPdf);
        std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                               std::filesystem::perms::group_read);
        const auto pdf = dir.path() / "listing.pdf";
        if (c.throughLink)
            std::filesystem::create_symlink(real, pdf);
        else
            std::filesystem::rename(real, pdf);
        const auto printed = c.throughLink ? real : pdf;
        QPrinter& printer = programPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        dialogs.printers.push_back(true);
        {
            std::optional<FailingWrites> full;
            if (c.diskFullAfter) full.emplace("listing.pdf", c.diskFullAfter);
            button("PrintBtn").click();
        }
        printer.setOutputFileName(QString());
        if (c.diskFullAfter) {
            EXPECT_EQ(readFileBytes(printed), oldPdf);
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0],
                      "The listing could not be printed to " + pdf.string() + ": No space left on device");
        } else {
            EXPECT_EQ(readFileBytes(printed).substr(0, 5), "%PDF-");
            EXPECT_GT(readFileBytes(printed).size(), oldPdf.size());
            EXPECT_EQ(readPdfWords(printed).error, "");
            EXPECT_TRUE(dialogs.messages().empty());
        }
        EXPECT_EQ(std::filesystem::is_symlink(pdf), c.throughLink);
        EXPECT_EQ(std::filesystem::status(printed).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read);
        EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
        EXPECT_EQ(savingFilesIn(dir.path() / "kept"), std::vector<std::string>{});
        dialogs.asked.clear();
    }
}

// The topmost of the page's words that are the text, the leftmost of them on its line.
const PdfWord* firstWord(const PdfPage& page, const std::string& text) {
    const PdfWord* first = nullptr;
    for (const PdfWord& w : page.words)
        if (w.text == text && (!first || w.yMin < first->yMin - 1 ||
                               (std::abs(w.yMin - first->yMin) < 1 && w.xMin < first->xMin)))
            first = &w;
    return first;
}

// The page's words line by line from the top, each line from the left.
std::vector<std::string> inReadingOrder(std::vector<PdfWord> words) {
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        if (std::abs(a.yMin - b.yMin) >= 1) return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    std::vector<std::string> out;
    for (const PdfWord& w : words)
        out.push_back(w.text);
    return out;
}

// The first word of the line at the word's height that starts with text, or null.
const PdfWord* onLineOf(const PdfPage& page, const PdfWord& word, const std::string& text) {
    for (const PdfWord& w : page.words)
        if (std::abs(w.yMin - word.yMin) < 1 && w.xMin > word.xMin && w.text.rfind(text, 0) == 0) return &w;
    return nullptr;
}

// A line of a printed page: its words from the left.
struct PrintedLine {
    std::size_t page;
    std::vector<PdfWord> words;
};

// Every page's lines from the top, without the page number that ends each page.
std::vector<PrintedLine> printedLines(const PdfWords& read) {
    std::vector<PrintedLine> lines;
    for (std::size_t p = 0; p < read.pages.size(); ++p) {
        std::vector<PdfWord> words = read.pages[p].words;
        std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            if (std::abs(a.yMin - b.yMin) >= 1) return a.yMin < b.yMin;
            return a.xMin < b.xMin;
        });
        const std::size_t first = lines.size();
        for (const PdfWord& w : words) {
            if (lines.size() == first || std::abs(lines.back().words.front().yMin - w.yMin) >= 1)
                lines.push_back({p, {}});
            lines.back().words.push_back(w);
        }
        if (lines.size() > first && lines.back().words.size() == 1 &&
            lines.back().words[0].text == std::to_string(p + 1))
            lines.pop_back();
    }
    return lines;
}

std::vector<std::string> wordsOf(const QString& text) {
    std::vector<std::string> out;
    for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        out.push_back(w.toStdString());
    return out;
}

// A line that continues a row: the last word of the repeated name (folded: the row's first word),
// the first value after it, the row's run (the rows before it with the same tab stops in the box,
// up to an empty line),
// and the value's place in the row: the column it is in (its text after that many tabs), whether it
// starts that column, and the blanks before it there; and whether it goes on folded, without the
// name.
struct ContinuedLine {
    PdfWord name, value;
    int run;
    std::size_t column;
    bool startsColumn;
    int blanks;
    bool folded;
};

// A printed word of a paragraph: the paragraph's block, the column (its text after that many tabs),
// its place among the paragraph's words, the line of the paragraph it was printed on (0 its first)
// and its box.
struct PlacedWord {
    int block;
    std::size_t column;
    std::size_t word;
    std::size_t line;
    PdfWord box;
};

// Walks the printed lines along the box's paragraphs: each paragraph's words are printed in their
// order; a row (a paragraph with a tab) that goes on to a further line starts that line with its
// own name (the words before its first tab) or, folded, `foldIndent` points or more right of the
// row's first word, and no line holds words of two paragraphs. Returns the first fault found,
// empty when there is none, the words printed apart from the repeated names, the lines that
// continue a row after a name that is not empty, and where each word of the box was printed.
std::string walkRows(const QTextDocument& box, const std::vector<PrintedLine>& lines,
                     std::vector<std::string>& printed, std::vector<ContinuedLine>* continued = nullptr,
                     std::vector<PlacedWord>* placed = nullptr, double foldIndent = INFINITY) {
    struct Word {
        std::string text;
        std::size_t column;
        bool startsColumn;
        int blanks;
    };
    struct Paragraph {
        std::vector<Word> words;
        std::vector<std::string> name;
        bool row;
        int run;
        int block;
    };
    std::vector<Paragraph> paragraphs;
    int run = 0;
    for (QTextBlock b = box.begin(); b.isValid(); b = b.next()) {
        // A table ends where the stops change or at an empty line.
        if (b.previous().isValid() &&
            (b.previous().blockFormat().tabPositions() != b.blockFormat().tabPositions() ||
             b.previous().text().trimmed().isEmpty()))
            ++run;
        std::vector<Word> words;
        const QStringList columns = b.text().split('\t');
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const std::vector<std::string> inColumn = wordsOf(columns[c]);
            const int blanks = static_cast<int>(columns[c].size() - columns[c].trimmed().size());
            for (std::size_t w = 0; w < inColumn.size(); ++w)
                words.push_back({inColumn[w], static_cast<std::size_t>(c), w == 0, w == 0 ? blanks : 0});
        }
        if (words.empty()) continue;
        paragraphs.push_back({words, wordsOf(columns.front()), columns.size() > 1, run, b.blockNumber()});
    }
    std::size_t at = 0, word = 0, lineOfParagraph = 0;
    PdfWord rowStart; // the first word of the paragraph being walked
    for (const PrintedLine& line : lines) {
        auto where = [&](const std::string& what) {
            std::string text;
            for (const PdfWord& w : line.words)
                text += (text.empty() ? "" : " ") + w.text;
            return "page " + std::to_string(line.page + 1) + ", line \"" + text + "\": " + what;
        };
        if (at == paragraphs.size()) return where("more lines than paragraphs");
        const Paragraph& p = paragraphs[at];
        std::size_t k = 0;
        if (word == 0 && !line.words.empty()) rowStart = line.words.front();
        if (word > 0 && p.row) {
            bool named = true;
            for (std::size_t n = 0; n < p.name.size() && named; ++n)
                named = n < line.words.size() && line.words[n].text == p.name[n];
            const bool folded =
                !named && !p.name.empty() && line.words.front().xMin >= rowStart.xMin + foldIndent;
            if (!named && !folded)
                return where("a row goes on without its name \"" + p.words.front().text + "\"");
            if (named) k = p.name.size();
            if (continued && (folded || k > 0) && k < line.words.size())
                continued->push_back({folded ? rowStart : line.words[k - 1], line.words[k], p.run,
                                      p.words[word].column, p.words[word].startsColumn, p.words[word].blanks,
                                      folded});
        }
        for (; k < line.words.size(); ++k, ++word) {
            if (word == p.words.size()) return where("holds words of the next paragraph");
            if (line.words[k].text != p.words[word].text)
                return where("\"" + line.words[k].text + "\" where \"" + p.words[word].text + "\" belongs");
            printed.push_back(p.words[word].text);
            if (placed)
                placed->push_back({p.block, p.words[word].column, word, lineOfParagraph, line.words[k]});
        }
        ++lineOfParagraph;
        if (word == p.words.size()) {
            ++at;
            word = 0;
            lineOfParagraph = 0;
        }
    }
    return at == paragraphs.size() ? std::string() : "paragraph " + std::to_string(at) + " not printed";
}

// Words of a page whose boxes overlap.
std::vector<std::string> overlaps(const PdfWords& read) {
    std::vector<std::string> out;
    for (std::size_t p = 0; p < read.pages.size(); ++p) {
        const std::vector<PdfWord>& words = read.pages[p].words;
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const PdfWord& a = words[i];
                const PdfWord& b = words[j];
                const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                if (across > 0.2 && down > 0.5 * std::min(a.height(), b.height()) && out.size() < 10)
                    out.push_back("page " + std::to_string(p + 1) + ": \"" + a.text + "\" and \"" + b.text + "\"");
            }
    }
    return out;
}

TEST_F(DumpFormTest, PrintedListingIsReadableOnEveryPage) {
    listing();
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    const auto pdf = folder.path() / "listing.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    dialogs.printers.push_back(true);
    button("PrintBtn").click();
    printer.setOutputFileName(QString());

    const PdfWords read = readPdfWords(pdf);
    ASSERT_EQ(read.error, "");
    EXPECT_GT(read.pages.size(), 1u);
    constexpr double margin = 28; // about a centimetre
    std::vector<std::string> printed, misplaced;
    for (std::size_t p = 0; p < read.pages.size(); ++p) {
        const PdfPage& page = read.pages[p];
        EXPECT_NEAR(page.width, 595, 1);
        for (const PdfWord& w : page.words) {
            const bool readable = w.height() >= 7 && w.height() <= 14;
            const bool onPaper = w.xMin >= margin && w.yMin >= margin && w.xMax <= page.width - margin &&
                                 w.yMax <= page.height - margin;
            if ((!readable || !onPaper) && misplaced.size() < 10)
                misplaced.push_back("page " + std::to_string(p + 1) + " \"" + w.text + "\" " +
                                    std::to_string(w.height()) + " pt high at " + std::to_string(w.xMin) + ", " +
                                    std::to_string(w.yMin) + " to " + std::to_string(w.xMax) + ", " +
                                    std::to_string(w.yMax));
        }
        // Each page ends with its number.
        std::vector<std::string> words = inReadingOrder(page.words);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.back(), std::to_string(p + 1));
    }
    EXPECT_EQ(misplaced, std::vector<std::string>{}); // too small, too large or off the paper
    // Every letter of the box, in its order: nothing cut off at the paper's edge or lost at a page
    // break (blanks aside; the names that head a row's further lines are the row's own again).
    walkRows(*form->DumpRich->document(), printedLines(read), printed);
    std::string held, letters;
    for (char c : form->DumpRich->toPlainText().toStdString())
        if (!std::isspace(static_cast<unsigned char>(c))) held += c;
    for (const std::string& word : printed)
        letters += word;
    EXPECT_EQ(letters, held);

    // Tab stops keep their distance from the line's start in points, as on the screen.
    const PdfPage& first = read.pages[0];
    const PdfWord* player = firstWord(first, "Player");
    ASSERT_NE(player, nullptr);
    struct Stop {
        const char* lineStart;
        const char* word;
        double points;
    } stops[] = {{"Name", ":", 100}, {"Dexterity", ":", 70}, {"Dexterity", "17(", 110},
                 {"Dexterity", "2d8", 230}, {"ATTRIBUTES", "step", 170},
                 {"Initiative", ":", 200}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(std::string(stop.lineStart) + " " + stop.word);
        const PdfWord* start = firstWord(first, stop.lineStart);
        ASSERT_NE(start, nullptr);
        const PdfWord* at = onLineOf(first, *start, stop.word);
        ASSERT_NE(at, nullptr);
        EXPECT_NEAR(at->xMin - player->xMin, stop.points, 2);
    }

    // The talents and spells tables are wider than the paper: each row is broken before the same
    // column, so that the later columns still stand under their titles (the value of the first row
    // below its title).
    const std::pair<const char*, const char*> columns[] = {
        {"discipline", "Swordmaster(2)"}, {"Casting", "Target's"}, {"Range", "40"}};
    for (const auto& [title, value] : columns) {
        SCOPED_TRACE(title);
        const PdfWord* titleWord = nullptr;
        const PdfWord* valueWord = nullptr;
        for (const PdfPage& page : read.pages) {
            if (titleWord) break;
            titleWord = firstWord(page, title);
            if (!titleWord) continue;
            for (const PdfWord& w : page.words)
                if (w.text == value && w.yMin > titleWord->yMin + 1 &&
                    (!valueWord || w.yMin < valueWord->yMin))
                    valueWord = &w;
        }
        ASSERT_NE(titleWord, nullptr);
        ASSERT_NE(valueWord, nullptr);
        EXPECT_NEAR(valueWord->xMin, titleWord->xMin, 1);
    }
}

// Both listings printed on A4 at the box's first font and at 10 to 16 points: each row's words
// stay on their row (a row too wide goes on under its own name, or folded a column's gap right of
// its start where a column is too wide to stand beside the names), in their order, no two words
// overlap, and nothing is printed smaller. On the lines that continue a row, the values keep a
// column's gap from the repeated name and those of one column stand at one place.
TEST_F(DumpFormTest, PrintedRowsKeepTheirWordsAtEveryFontSize) {
    using Listing = void (*)(RichTextSink&, const ListingInput&);
    const struct {
        const char* name;
        Listing make;
        int points; // 0: the box's first font
    } cases[] = {{"full listing", MakeCharacterListing, 0},      {"full listing", MakeCharacterListing, 10},
                 {"full listing", MakeCharacterListing, 14},     {"full listing", MakeCharacterListing, 16},
                 {"short description", MakeShortDescription, 0}, {"short description", MakeShortDescription, 16}};
    const QString family = form->DumpRich->boxFont().family();
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.points));
        if (c.points > 0) {
            dialogs.fonts.push_back(FontChoice{fromQString(family), c.points, false, false});
            button("BitBtn1").click();
        }
        const double size = form->DumpRich->boxPointSize();
        c.make(*form->DumpRich, input());
        form->showListing();
        const PdfWords read = printedPdf(std::string(c.name) + std::to_string(c.points) + ".pdf");
        ASSERT_EQ(read.error, "");
        std::vector<std::string> printed;
        std::vector<ContinuedLine> continued;
        EXPECT_EQ(walkRows(*form->DumpRich->document(), printedLines(read), printed, &continued, nullptr,
                           1.9 * size),
                  "");
        EXPECT_EQ(overlaps(read), std::vector<std::string>{});
        std::vector<std::string> offPaper;
        for (const PdfPage& page : read.pages)
            for (const PdfWord& w : page.words)
                if (w.xMax > page.width - 28 && offPaper.size() < 5) offPaper.push_back(w.text);
        EXPECT_EQ(offPaper, std::vector<std::string>{});

        // A word's box is as high as its font's ascent and descent: the most common height is
        // that of the chosen size, and none is below 85 % of it.
        std::map<long, std::size_t> heights;
        for (const PdfPage& page : read.pages)
            for (const PdfWord& w : page.words)
                ++heights[std::lround(w.height() * 10)];
        const double usual =
            std::max_element(heights.begin(), heights.end(), [](auto& a, auto& b) { return a.second < b.second; })
                ->first / 10.0;
        std::vector<std::string> smaller;
        for (const PdfPage& page : read.pages)
            for (const PdfWord& w : page.words)
                if (w.height() < 0.85 * usual && smaller.size() < 5)
                    smaller.push_back(w.text + " " + std::to_string(w.height()) + " pt high");
        EXPECT_EQ(smaller, std::vector<std::string>{}) << "usual height " << usual;

        // The gap after a repeated name is a column's (two ems), not a blank; and on the
        // continued lines of one table each column starts at one place.
        std::vector<std::string> close, apart;
        std::map<std::tuple<int, std::size_t, bool, int, bool>, double> columnAt;
        for (const ContinuedLine& line : continued) {
            const double gap = line.value.xMin - line.name.xMax;
            if (!line.folded && gap < 1.9 * size && close.size() < 5)
                close.push_back(line.name.text + " " + line.value.text + ": " + std::to_string(gap) + " pt");
            const auto [place, fresh] = columnAt.emplace(
                std::make_tuple(line.run, line.column, line.startsColumn, line.blanks, line.folded),
                line.value.xMin);
            if (!fresh && std::abs(place->second - line.value.xMin) > 1 && apart.size() < 5)
                apart.push_back(line.value.text + " at " + std::to_string(line.value.xMin) + ", its column at " +
                                std::to_string(place->second));
        }
        EXPECT_FALSE(continued.empty() && c.points >= 14); // the wide rows are continued
        EXPECT_EQ(close, std::vector<std::string>{});
        EXPECT_EQ(apart, std::vector<std::string>{});
    }
    printer.setOutputFileName(QString());
}

// The tables of a listing in the box: for each row of a table, the row of its column titles above
// it (a table goes on to an empty line or the next title row).
std::map<int, int> titleRowsOf(const QTextDocument& box) {
    static const QStringList titles = {"TALENTS", "KNACKS", "SKILLS", "ATTRIBUTES :", "Name"};
    std::map<int, int> out;
    int titleRow = -1;
    for (QTextBlock b = box.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.trimmed().isEmpty()) titleRow = -1;
        if (!text.contains('\t')) continue;
        if (titles.contains(text.section('\t', 0, 0).trimmed()))
            titleRow = b.blockNumber();
        else if (titleRow >= 0)
            out[b.blockNumber()] = titleRow;
    }
    return out;
}

// The title each word of a table's rows right of its name stands under, printed on a page wide
// enough for every row and on a narrower one, keyed by the row's block and the word's place in it.
// On the wide page: the last word of the title row that starts at or left of it. On the narrower
// page a line that continues the rows moves their words and titles left alike, each further line
// further: the title is the last, in reading order, of the title row's words that moved less far
// (on an earlier line) or as far and start at or left of it.
struct Titles {
    std::string wide, narrow;
};
std::map<std::pair<int, std::size_t>, Titles> titlesOf(const QTextDocument& box,
                                                       const std::vector<PlacedWord>& wide,
                                                       const std::vector<PlacedWord>& narrow) {
    std::map<std::pair<int, std::size_t>, std::pair<const PlacedWord*, const PlacedWord*>> both;
    for (const PlacedWord& w : wide)
        both[{w.block, w.word}].first = &w;
    for (const PlacedWord& w : narrow)
        both[{w.block, w.word}].second = &w;
    std::map<int, std::vector<std::pair<const PlacedWord*, const PlacedWord*>>> byBlock;
    for (const auto& [at, placed] : both)
        if (placed.first && placed.second) byBlock[at.first].push_back(placed);
    const auto moved = [](const std::pair<const PlacedWord*, const PlacedWord*>& w) {
        return w.second->box.xMin - w.first->box.xMin;
    };
    const auto name = [](const PlacedWord* t) {
        return t ? t->box.text + " (title " + std::to_string(t->word) + ")" : std::string("none");
    };
    std::map<std::pair<int, std::size_t>, Titles> out;
    for (const auto& [row, titleRow] : titleRowsOf(box)) {
        const auto& titles = byBlock[titleRow];
        for (const auto& w : byBlock[row]) {
            if (w.first->column == 0) continue;
            const PlacedWord* onWide = nullptr;
            const std::pair<const PlacedWord*, const PlacedWord*>* onNarrow = nullptr;
            for (const auto& t : titles) {
                if (t.first->box.xMin <= w.first->box.xMin + 1 &&
                    (!onWide || t.first->box.xMin > onWide->box.xMin))
                    onWide = t.first;
                const double line = moved(t) - moved(w); // above 0: an earlier line
                if (line < -0.5 || (line < 0.5 && t.second->box.xMin > w.second->box.xMin + 1)) continue;
                if (!onNarrow) {
                    onNarrow = &t;
                    continue;
                }
                const double later = moved(*onNarrow) - moved(t);
                if (later > 0.5 || (later > -0.5 && t.second->box.xMin > onNarrow->second->box.xMin))
                    onNarrow = &t;
            }
            out[{row, w.first->word}] = {name(onWide), name(onNarrow ? onNarrow->second : nullptr)};
        }
    }
    return out;
}

// The full-capacity rule set, read once.
Lookup& fullLookup() {
    static struct Loaded {
        TempDir folder;
        std::unique_ptr<Lookup> lookup;
        Loaded() {
            SilentDialogs silent;
            DialogsScope scope(silent);
            writeFullRuleSet(folder.path());
            lookup = std::make_unique<Lookup>(folder.path());
            std::string errors;
            lookup->LoadAll(errors, nullptr);
        }
    } loaded;
    return *loaded.lookup;
}

// The full listing of the sample character and of the full-capacity one, printed at the box's
// first font and at 8 to 16 points on A4 and on a page wide enough for every row: each value of
// the tables stands under the same column title on both, so that a title row and the rows below
// it are broken before the same columns, and no cell is split over two lines.
TEST_F(DumpFormTest, PrintedValuesStandUnderTheirTitlesAsOnAWidePage) {
    auto full = std::make_unique<Character>();
    fullcharacter::build(*full, fullLookup());
    PlainListingWindow fullWindow(*full);
    const QFont firstFont = form->DumpRich->boxFont();
    const QString family = firstFont.family();
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Portrait);
    const QPageSize wide(QSizeF(3000, 842), QPageSize::Point, "wide");
    for (const bool fullCapacity : {false, true}) {
        if (fullCapacity) {
            services.lookup = &fullLookup();
            services.currentCharacter = full.get();
        }
        const ListingInput listed =
            fullCapacity ? ListingInput{*full, fullLookup(), options, fullWindow} : input();
        for (const int points : {0, 8, 10, 12, 14, 16}) {
            const std::string what = std::string(fullCapacity ? "full-capacity" : "sample") +
                                     " character at " +
                                     (points ? std::to_string(points) + " points" : "the first font");
            SCOPED_TRACE(what);
            if (points > 0) {
                dialogs.fonts.push_back(FontChoice{fromQString(family), points, false, false});
                button("BitBtn1").click();
            } else {
                form->DumpRich->setBoxFont(firstFont);
            }
            const double size = form->DumpRich->boxPointSize();
            MakeCharacterListing(*form->DumpRich, listed);
            form->showListing();
            const QTextDocument& box = *form->DumpRich->document();
            std::vector<PlacedWord> placed[2]; // on the wide page, on A4
            for (const int page : {0, 1}) {
                printer.setPageSize(page == 0 ? wide : QPageSize(QPageSize::A4));
                const PdfWords read = printedPdf(std::to_string(page) + ".pdf");
                ASSERT_EQ(read.error, "");
                std::vector<std::string> printed;
                ASSERT_EQ(walkRows(box, printedLines(read), printed, nullptr, &placed[page], 1.9 * size), "");
            }
            const std::map<int, int> tables = titleRowsOf(box);
            std::vector<std::string> offTitle, split, broken;
            std::map<std::pair<int, std::size_t>, std::size_t> cellLines;
            auto wordOf = [&](const PlacedWord& w) {
                return fromQString(box.findBlockByNumber(w.block).text().simplified()) + ": " + w.box.text;
            };
            for (const PlacedWord& w : placed[0])
                if (w.line > 0 && tables.count(w.block) && broken.size() < 5) broken.push_back(wordOf(w));
            for (const PlacedWord& w : placed[1]) {
                if (!tables.count(w.block) || w.column == 0) continue;
                const auto [cell, fresh] = cellLines.emplace(std::make_pair(w.block, w.column), w.line);
                if (!fresh && cell->second != w.line && split.size() < 5) split.push_back(wordOf(w));
            }
            for (const auto& [at, titles] : titlesOf(box, placed[0], placed[1]))
                if (titles.narrow != titles.wide && offTitle.size() < 10)
                    offTitle.push_back(fromQString(box.findBlockByNumber(at.first).text().simplified()) +
                                       ": word " + std::to_string(at.second) + " under " + titles.narrow +
                                       " on A4, under " + titles.wide + " on the wide page");
            EXPECT_EQ(broken, std::vector<std::string>{}); // the wide page holds every row on one line
            EXPECT_EQ(offTitle, std::vector<std::string>{});
            EXPECT_EQ(split, std::vector<std::string>{});
        }
    }
    printer.setOutputFileName(QString());
}

// For each tab of each row of the box as laid out on screen: the stop it reaches (-1 past the last
// one) and the room between the text before it and the text after it, in pixels. A row also says
// whether it was laid out on more than one line.
struct ScreenTab {
    int stop;
    double room;
};
std::vector<std::vector<ScreenTab>> screenTabs(QTextDocument& doc, std::vector<int>& wrapped) {
    std::vector<std::vector<ScreenTab>> rows;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        rows.emplace_back();
        if (!b.text().contains('\t')) continue;
        doc.documentLayout()->blockBoundingRect(b); // laid out now
        QTextLayout& layout = *b.layout();
        if (layout.lineCount() > 1) wrapped.push_back(b.blockNumber());
        const QList<QTextOption::Tab> stops = b.blockFormat().tabPositions();
        for (int at = b.text().indexOf('\t'); at >= 0; at = b.text().indexOf('\t', at + 1)) {
            const QTextLine line = layout.lineForTextPosition(at);
            const double before = line.cursorToX(at);
            const double after = line.cursorToX(at + 1);
            int stop = -1;
            for (qsizetype k = 0; k < stops.size(); ++k)
                if (std::abs(stops[k].position - after) < 0.5) stop = static_cast<int>(k);
            rows.back().push_back({stop, after - before});
        }
    }
    return rows;
}

// Both listings in the box at every size from 8 to 16 points: each text after a tab stands at the
// stop it takes in the box's first font (no value jumps into the next column), a blank or more
// right of the text before it (no label runs into its value), and no row wraps onto a second line.
TEST_F(DumpFormTest, OnScreenEachLabelStaysApartFromItsValueAtEverySize) {
    using Listing = void (*)(RichTextSink&, const ListingInput&);
    const QFont firstFont = form->DumpRich->boxFont();
    const QString family = firstFont.family();
    for (const Listing make : {Listing(MakeCharacterListing), Listing(MakeShortDescription)}) {
        make(*form->DumpRich, input());
        form->showListing();
        std::vector<int> wrapped;
        const std::vector<std::vector<ScreenTab>> first = screenTabs(*form->DumpRich->document(), wrapped);
        for (int points = 8; points <= 16; ++points) {
            SCOPED_TRACE(std::to_string(points) + " points");
            dialogs.fonts.push_back(FontChoice{fromQString(family), points, false, false});
            button("BitBtn1").click();
            make(*form->DumpRich, input());
            QTextDocument& doc = *form->DumpRich->document();
            wrapped.clear();
            const std::vector<std::vector<ScreenTab>> now = screenTabs(doc, wrapped);
            ASSERT_EQ(now.size(), first.size());
            const double blank = QFontMetricsF(form->DumpRich->font(), form->DumpRich).horizontalAdvance(' ');
            std::vector<std::string> faults;
            for (std::size_t row = 0; row < now.size(); ++row) {
                const std::string text = fromQString(doc.findBlockByNumber(static_cast<int>(row)).text());
                for (std::size_t tab = 0; tab < now[row].size(); ++tab) {
                    const ScreenTab& t = now[row][tab];
                    const bool touching = (tab > 0 || text[0] != '\t') && t.room < blank * 0.99;
                    if ((t.stop != first[row][tab].stop || touching) && faults.size() < 10)
                            faults.push_back(text + " (tab " + std::to_string(tab + 1) + ": stop " + std::to_string(t.stop) +
                                             ", room " + std::to_string(t.room) + ")");
                }
            }
            EXPECT_EQ(faults, std::vector<std::string>{});
            EXPECT_EQ(wrapped, std::vector<int>{});
        }
        form->DumpRich->setBoxFont(firstFont); // the next listing starts from the first font again
    }
}

TEST_F(DumpFormTest, RichTextSaveKeepsTheUserEditAndFont) {
    listing();
    // The box's 13 pixels are saved as their size in points (9.75, written as 20 half points).
    const auto plain = folder.path() / "plain.rtf";
    ASSERT_TRUE(form->saveListing(plain.string()));
    EXPECT_NE(readFileBytes(plain).find("\\viewkind4\\f0\\fs20\n"), std::string::npos);

    QTextCursor cursor(form->DumpRich->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("Typed by the player");
    dialogs.fonts.push_back(FontChoice{"Courier New", 11, false, false});
    button("BitBtn1").click();
    const auto rtf = folder.path() / "listing.rtf";
    EXPECT_TRUE(form->saveListing("  " + rtf.string() + " \t"));
    const std::string bytes = readFileBytes(rtf);
    EXPECT_EQ(bytes.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(bytes.find("Typed by the player"), std::string::npos);
    EXPECT_NE(bytes.find("Courier New"), std::string::npos);
    EXPECT_NE(bytes.find("VALIDATION :"), std::string::npos);

    const auto unwritable = folder.path() / "missing" / "listing.rtf";
    EXPECT_FALSE(form->saveListing(unwritable.string()));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find(unwritable.string()), std::string::npos);

    // The next listing replaces what the user typed.
    MakeShortDescription(*form->DumpRich, input());
    EXPECT_FALSE(form->DumpRich->toPlainText().contains("Typed by the player"));
}

// Pictures of both listings for a look by eye: AC_SCREENSHOT_DIR=folder.
TEST_F(DumpFormTest, Pictures) {
    const char* out = std::getenv("AC_SCREENSHOT_DIR");
    if (!out) GTEST_SKIP() << "AC_SCREENSHOT_DIR not set";
    listing();
    form->DumpRich->moveCursor(QTextCursor::Start);
    form->DumpRich->ensureCursorVisible();
    form->grab().save(QString(out) + "/listing-full.png");
    form->DumpRich->verticalScrollBar()->setValue(form->DumpRich->verticalScrollBar()->maximum() / 3);
    form->grab().save(QString(out) + "/listing-full-tables.png");
    MakeShortDescription(*form->DumpRich, input());
    form->grab().save(QString(out) + "/listing-short.png");
}

} // namespace
