// The listing window: its layout, every way out enabling the main window, Font and Print
// cancelled and confirmed (printing into a PDF file that is read back page by page), the rich-text
// save after a user edit and a font change, and the messages for folders that cannot be written.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "../builder/ListingFixture.h"
#include "../ui/QtTestApp.h"
#include "Dump.h"
#include "PdfWords.h"
#include "QtDialogs.h"
#include "RtfWriter.h"
#include "SaveTraps.h"
#include "Text.h"
#include "TempDir.h"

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

// One line per block: its tab positions, its own character format and each run with its format.
std::string describe(const QTextDocument& doc) {
    std::string out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (const QTextOption::Tab& tab : b.blockFormat().tabPositions())
            out += std::to_string(tab.position) + (tab.type == QTextOption::LeftTab ? "L " : "? ");
        out += "[" + charsOf(b.charFormat()) + "]";
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out += " {" + charsOf(it.fragment().charFormat()) + "}" + fromQString(it.fragment().text());
        out += "\n";
    }
    return out;
}

// Both listings of the sample character with every thread item described in full: the box holds
// every paragraph with its text, tab stops and formats as a paragraph-by-paragraph build does, and
// its rich-text view gives each paragraph its stops in points and its style.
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
        EXPECT_EQ(describe(held), describe(plain.doc));

        const RtfDocument rtf = form->DumpRich->toRtfDocument();
        ASSERT_EQ(rtf.paragraphs.size(), recorded.paragraphs.size());
        for (std::size_t i = 0; i < rtf.paragraphs.size(); ++i) {
            const RecordingRichText::Paragraph& p = recorded.paragraphs[i];
            EXPECT_EQ(rtf.paragraphs[i].tabs, p.tabs) << p.text;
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

const PdfWord* firstWord(const PdfPage& page, const std::string& text) {
    for (const PdfWord& w : page.words)
        if (w.text == text) return &w;
    return nullptr;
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
        printed.insert(printed.end(), words.begin(), words.end() - 1);
    }
    EXPECT_EQ(misplaced, std::vector<std::string>{}); // too small, too large or off the paper
    // Every letter of the box, in its order: nothing cut off at the paper's edge or lost at a page
    // break (blanks aside, as words set close together read back as one).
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
                if (w.text == value && w.yMin > titleWord->yMin + 1) {
                    valueWord = &w;
                    break;
                }
        }
        ASSERT_NE(titleWord, nullptr);
        ASSERT_NE(valueWord, nullptr);
        EXPECT_NEAR(valueWord->xMin, titleWord->xMin, 1);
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
