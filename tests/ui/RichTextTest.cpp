// Listings written into the rich-text sink, shown in the box, edited, printed and saved as RTF.
#include "RichText.h"
#include "RichTextBox.h"
#include "RtfWriter.h"
#include "SaveTraps.h"
#include "TempDir.h"
#include "Text.h"

#include "QtTestApp.h"

#include <QKeyEvent>
#include <QPrinter>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

namespace {

// Reads back what the writer produces: the font, the base size and per paragraph its text (tabs
// as '\t', bytes of the code page as they are), its tab stops in twips and whether it starts bold.
struct ReadRtf {
    std::string font;
    int baseHalfPoints = 0;
    struct Paragraph {
        std::string text;
        std::vector<int> tabs;
        bool bold = false;
        int halfPoints = 0;
    };
    std::vector<Paragraph> paragraphs;
};

ReadRtf parseRtf(const std::string& rtf) {
    ReadRtf out;
    struct State {
        bool bold = false;
        int fs = 0;
        bool fontTable = false;
    };
    std::vector<State> stack{{}};
    ReadRtf::Paragraph current;
    bool started = false; // any text or \pard seen for the current paragraph
    for (std::size_t i = 0; i < rtf.size();) {
        char c = rtf[i];
        if (c == '{') {
            stack.push_back(stack.back());
            ++i;
        } else if (c == '}') {
            stack.pop_back();
            ++i;
        } else if (c == '\\') {
            char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                current.text += n;
                i += 2;
                continue;
            }
            if (n == '\'') {
                current.text += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
                i += 4;
                continue;
            }
            std::size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            std::string word = rtf.substr(i + 1, j - i - 1);
            std::size_t k = j;
            if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
            while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
                ++k;
            int number = k > j ? std::stoi(rtf.substr(j, k - j)) : 0;
            i = k;
            if (i < rtf.size() && rtf[i] == ' ') ++i;
            State& s = stack.back();
            if (word == "fonttbl")
                s.fontTable = true;
            else if (word == "b")
                s.bold = true;
            else if (word == "fs") {
                s.fs = number;
                if (out.baseHalfPoints == 0) out.baseHalfPoints = number;
            } else if (word == "pard") {
                current.tabs.clear();
                started = true;
            } else if (word == "tx")
                current.tabs.push_back(number);
            else if (word == "tab")
                current.text += '\t';
            else if (word == "u") {
                current.text += '?';
                if (i < rtf.size() && rtf[i] == '?') ++i;
            } else if (word == "par") {
                out.paragraphs.push_back(current);
                current = {};
                started = false;
            }
        } else if (c == '\n' || c == '\r') {
            ++i;
        } else {
            State& s = stack.back();
            if (s.fontTable) {
                if (c != ';') out.font += c;
            } else {
                if (current.text.empty()) {
                    current.bold = s.bold;
                    current.halfPoints = s.fs;
                }
                current.text += c;
                started = true;
            }
            ++i;
        }
    }
    if (started) out.paragraphs.push_back(current);
    return out;
}

// A line of a listing: the stops it is written with, its style and its text.
struct ListedLine {
    std::vector<double> stops;
    TextStyle style;
    std::string text;
};

// Writes the lines into the box after a clear, in one fill or each line as its own.
void writeLines(RichTextBox& box, const std::vector<ListedLine>& lines, bool oneFill) {
    std::optional<SinkFill> fill;
    if (oneFill) fill.emplace(box);
    box.clear();
    for (const ListedLine& line : lines) {
        box.setTabCount(0);
        for (std::size_t i = 0; i < line.stops.size(); ++i)
            box.setTabStop(static_cast<int>(i), line.stops[i]);
        box.appendLine(line.text, line.style);
    }
}

void type(QWidget& widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&widget, &key);
    }
}

} // namespace

TEST(TabStops, StopsAreSetByIndexAndTheCountTrimsThem) {
    TabStops stops;
    stops.set(0, 100);
    stops.set(1, 125);
    stops.set(2, 205);
    EXPECT_EQ(stops.effective(), (std::vector<double>{100, 125, 205}));
    stops.setCount(5); // the new ones wait to be set
    EXPECT_EQ(stops.effective(), (std::vector<double>{100, 125, 205}));
    for (int i = 0; i < 5; ++i)
        stops.set(i, 70 + 40 * i);
    stops.set(0, 15); // only some replaced: the others stay, in order of position
    stops.set(1, 200);
    EXPECT_EQ(stops.effective(), (std::vector<double>{15, 150, 190, 200, 230}));
    stops.setCount(2);
    EXPECT_EQ(stops.effective(), (std::vector<double>{15, 200}));
    stops.set(9, 1); // beyond the nine stops: ignored
    stops.set(-1, 1);
    EXPECT_EQ(stops.count, 2);
}

TEST(RecordingRichText, LineFeedsStartParagraphsThatTakeTheStopsSetLast) {
    RecordingRichText sink;
    sink.setTabStop(0, 100);
    sink.appendLine("Version 1.5.2.3\n");
    sink.setTabStop(1, 170);
    sink.appendLine("\nATTRIBUTES :\tvalue", {true});
    ASSERT_EQ(sink.paragraphs.size(), 4u);
    EXPECT_EQ(sink.paragraphs[1].text, "");
    EXPECT_EQ(sink.paragraphs[1].tabs, (std::vector<double>{100}));
    EXPECT_EQ(sink.paragraphs[3].tabs, (std::vector<double>{100, 170}));
    EXPECT_TRUE(sink.paragraphs[3].style.bold);
    EXPECT_EQ(sink.text(), "Version 1.5.2.3\n\n\nATTRIBUTES :\tvalue");
    sink.clear();
    sink.appendLine("x");
    EXPECT_TRUE(sink.paragraphs[0].tabs.empty());
}

TEST(RtfWriter, WritesParagraphsWithTabStopsAndStyles) {
    RtfDocument doc;
    doc.fontFamily = "Arial";
    doc.pointSize = 10;
    doc.paragraphs.push_back({{100, 125}, {{U"The Amber Cairn", true}}});
    doc.paragraphs.push_back(
        {{100, 125}, {{U"Name \t: Thorn"}, {U" (", false, true}, {U"ok", false, false, true}}});
    doc.paragraphs.push_back({{}, {{U"caf\u00E9 \u2019 {x} \\ \u4E2D", false, false, false, 12}}});
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\n"
        "\\viewkind4\\f0\\fs20\n"
        "\\pard\\tx2000\\tx2500 {\\b The Amber Cairn}\\par\n"
        "\\pard\\tx2000\\tx2500 Name \\tab : Thorn{\\i  (}{\\ul ok}\\par\n"
        "\\pard {\\fs24 caf\\'e9 \\'92 \\{x\\} \\\\ \\u20013?}}\n";
    EXPECT_EQ(writeRtf(doc), expected);
}

TEST(RtfWriter, AnEmptyDocumentIsOneEmptyParagraph) {
    RtfDocument doc;
    doc.fontFamily = "Odd{Name};";
    EXPECT_EQ(writeRtf(doc),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Odd\\{Name\\};}}\n"
              "\\viewkind4\\f0\\fs20\n\\pard }\n");
}

TEST(RtfWriter, SavesThroughATemporaryFileAndReportsFailures) {
    TempDir dir;
    RtfDocument doc;
    doc.paragraphs.push_back({{}, {{U"one"}}});
    const auto file = dir.path() / "listing.rtf";
    EXPECT_EQ(saveRtf(doc, file.string()), "");
    EXPECT_EQ(readFileBytes(file), writeRtf(doc));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp~"));
    EXPECT_NE(saveRtf(doc, (dir.path() / "no such folder" / "x.rtf").string()), "");
}

TEST(RtfWriter, ASaveLeavesWhatLiesAtTheOldTemporaryNamesAndAFailureKeepsTheOldFile) {
    RtfDocument doc;
    doc.paragraphs.push_back({{}, {{U"new"}}});
    for (const Trap kind : {Trap::File, Trap::Link}) {
        TempDir dir;
        const auto file = dir.write("listing.rtf", "old listing");
        const PlantedTraps traps(file, kind);
        EXPECT_EQ(saveRtf(doc, file.string()), "");
        EXPECT_EQ(readFileBytes(file), writeRtf(doc));
        traps.expectUntouched();
    }
    TempDir dir;
    const auto file = dir.write("listing.rtf", "old listing");
    FailingWrites diskFull("listing.rtf", 10);
    EXPECT_EQ(saveRtf(doc, file.string()), "No space left on device");
    EXPECT_EQ(readFileBytes(file), "old listing");
    EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
}

class RichTextBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { testApp(); }
};

TEST_F(RichTextBoxTest, ParagraphsCarryTheirTabStops) {
    RichTextBox box;
    RichTextSink& sink = box;
    sink.clear();
    sink.setWordWrap(false);
    EXPECT_EQ(box.lineWrapMode(), QTextEdit::NoWrap);
    sink.setTabStop(0, 100);
    sink.setTabStop(1, 125);
    sink.appendLine("The Amber Cairn", {true});
    sink.appendLine("Version 1.5.2.3\n");
    sink.setTabCount(1);
    sink.appendLine("Name \t: Thorn");
    QTextDocument& doc = *box.document();
    ASSERT_EQ(doc.blockCount(), 4);
    EXPECT_EQ(doc.toPlainText(), "The Amber Cairn\nVersion 1.5.2.3\n\nName \t: Thorn");
    auto tabs = doc.findBlockByNumber(1).blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, 100.0 * box.logicalDpiX() / 72);
    EXPECT_EQ(doc.findBlockByNumber(3).blockFormat().tabPositions().size(), 1);

    sink.clear(); // no text and no stops left
    sink.appendLine("");
    sink.appendLine("x");
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.toPlainText(), "\nx");
    EXPECT_TRUE(doc.findBlockByNumber(1).blockFormat().tabPositions().isEmpty());
}

// With the font the stops were given for, a stop stays where it was set unless a text before it
// would reach it; under a font twice as large the stops double, and each moves right of the texts
// that would reach it, a blank clear. A text that passes a stop under the first font (an indented
// row's stop) passes it under the other too. Without a stop font the stops are taken as given.
TEST_F(RichTextBoxTest, TabStopsFollowTheFontAndStayClearOfTheTexts) {
    const QFont small("DejaVu Sans", 10);
    QFont large = small;
    large.setPointSizeF(20);
    const QString wide = QStringLiteral("A label far wider than its column");
    struct Case {
        bool stopFont;
        QFont font;
    } cases[] = {{true, small}, {true, large}, {false, large}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.font.pointSize()) + (c.stopFont ? " with a stop font" : ""));
        RichTextBox box;
        box.setBoxFont(small);
        if (c.stopFont) box.setStopFont(small);
        box.setBoxFont(c.font);
        box.setTabStop(0, 20);
        box.setTabStop(1, 100);
        box.setTabStop(2, 200);
        box.appendLine("\tindented\tvalue");
        box.appendLine("Name\tx");
        box.appendLine((wide + "\t: 1").toStdString());
        const QTextDocument& doc = *box.document();
        const QList<QTextOption::Tab> tabs = doc.findBlockByNumber(0).blockFormat().tabPositions();
        ASSERT_EQ(tabs.size(), 3);
        const double points = 72.0 / box.logicalDpiX();
        const QFontMetricsF metrics(c.font, &box);
        const double scale = c.font.pointSizeF() / 10; // near it: the stops follow the measured width
        const double indentedEnd = tabs[0].position + metrics.horizontalAdvance("indented");
        const double wideEnd = metrics.horizontalAdvance(wide);
        if (!c.stopFont) {
            EXPECT_NEAR(tabs[0].position * points, 20, 1e-6);
            EXPECT_NEAR(tabs[1].position * points, 100, 1e-6);
            EXPECT_NEAR(tabs[2].position * points, 200, 1e-6);
            continue;
        }
        EXPECT_NEAR(tabs[0].position * points, 20 * scale, 20 * scale * 0.06); // "Name" passes it on purpose
        EXPECT_GE(tabs[1].position, std::max(100 * scale / points, indentedEnd + metrics.horizontalAdvance(' ')) - 0.5);
        EXPECT_GE(tabs[2].position, wideEnd + metrics.horizontalAdvance(' ') - 0.5);
        EXPECT_LE(tabs[2].position, std::max(200 * scale * 1.06 / points, wideEnd + 2 * metrics.horizontalAdvance(' ')));
    }
}

// A listing is written as one edit: the box lays it out once, and the user's undo takes back the
// whole listing, never a part of it; the text before the listing's clear is gone for good.
TEST_F(RichTextBoxTest, AFillIsOneEdit) {
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    box.appendLine("old text");
    int layouts = 0;
    QObject::connect(box.document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                     [&layouts] { ++layouts; });
    {
        SinkFill fill(box);
        RichTextSink& sink = box;
        sink.clear();
        sink.setTabStop(0, 100);
        sink.appendLine("The Amber Cairn", {true});
        sink.appendLine("Player \t: Ann\nName \t: Thorn");
        for (int i = 0; i < 200; ++i)
            sink.appendLine("Line \t" + std::to_string(i));
    }
    QTextDocument& doc = *box.document();
    ASSERT_EQ(doc.blockCount(), 203);
    EXPECT_EQ(doc.findBlockByNumber(2).text(), "Name \t: Thorn");
    EXPECT_TRUE(doc.findBlockByNumber(0).charFormat().fontWeight() >= QFont::Bold);
    EXPECT_EQ(doc.findBlockByNumber(202).blockFormat().tabPositions().size(), 1);
    EXPECT_LE(layouts, 2);

    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.toPlainText(), "");
}

// A listing's fill lays out each group's stops from its texts before they go in; lines appended one
// by one have the group they join laid out again each time. Both end alike: the same stops in every
// paragraph, a bold heading that pushes a stop and larger rows of a group included, and only the
// rows with a tab kept whole.
TEST_F(RichTextBoxTest, AFillLaysOutTheStopsAsLinesAppendedOneByOne) {
    const QFont reference("DejaVu Sans", 10);
    QFont boxFont = reference;
    boxFont.setPointSize(20);
    QFont bold = boxFont;
    bold.setBold(true);
    QFont boldReference = reference;
    boldReference.setBold(true);
    const QString heading = QStringLiteral("Heading of the table");
    RichTextBox together;
    RichTextBox apart;
    const auto points = [&together](const QFont& font, const QString& text) {
        return QFontMetricsF(font, &together).horizontalAdvance(text) * 72 / together.logicalDpiX();
    };
    // Just clear of the heading under the font the stops are given for: under the larger font the
    // blank after it takes more room than the stop keeps.
    const double headingStop = points(boldReference, heading) + 2;
    const std::vector<ListedLine> lines = {
        {{80, headingStop}, {true}, heading.toStdString() + "\tx"},
        {{80, headingStop}, {}, "Name\t: one\r\nno tab here\nRace\t: two\tthree"},
        {{80, headingStop}, {false, false, false, 4}, "Larger\t: 1"},
        {{80, headingStop}, {}, "\tindented\tvalue\r"},
        {{20, 60}, {}, "plain"},
        {{20, 60}, {}, "A\tB\tC\tD past the stops"},
    };
    auto fill = [&](RichTextBox& box, bool oneFill) {
        box.setBoxFont(reference);
        box.setStopFont(reference);
        box.setBoxFont(boxFont);
        writeLines(box, lines, oneFill);
    };
    fill(together, true);
    fill(apart, false);
    const QTextDocument& a = *together.document();
    const QTextDocument& b = *apart.document();
    ASSERT_EQ(a.toPlainText(), b.toPlainText());
    ASSERT_EQ(a.blockCount(), 8);
    const RtfDocument heldTogether = together.toRtfDocument();
    const RtfDocument heldApart = apart.toRtfDocument();
    EXPECT_GE(heldTogether.paragraphs[0].tabs.at(1), points(bold, heading) + points(bold, " ") - 1e-9);
    for (int i = 0; i < a.blockCount(); ++i) {
        const QTextBlockFormat fa = a.findBlockByNumber(i).blockFormat();
        const QTextBlockFormat fb = b.findBlockByNumber(i).blockFormat();
        EXPECT_EQ(fa.tabPositions(), fb.tabPositions()) << i;
        EXPECT_EQ(heldTogether.paragraphs[static_cast<std::size_t>(i)].tabs,
                  heldApart.paragraphs[static_cast<std::size_t>(i)].tabs)
            << i;
        EXPECT_EQ(fa.nonBreakableLines(), a.findBlockByNumber(i).text().contains('\t')) << i;
        EXPECT_EQ(fb.nonBreakableLines(), fa.nonBreakableLines()) << i;
    }
}

// A change of the box's font re-fits the stops of the whole listing as one edit, one undo step:
// the box, laid out to the end, then lays the text out again once, not once per block.
TEST_F(RichTextBoxTest, AFontChangeIsOneEdit) {
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    const QFont small("DejaVu Sans", 10);
    box.setBoxFont(small);
    box.setStopFont(small);
    {
        SinkFill fill(box);
        box.clear();
        box.setTabStop(0, 60);
        for (int i = 0; i < 300; ++i)
            box.appendLine("Line " + std::to_string(i) + "\t: value");
        box.appendLine("Big", {false, false, false, 4});
    }
    QTextDocument& doc = *box.document();
    doc.documentLayout()->documentSize(); // laid out to the end, as the box is after a while
    const double stop = doc.findBlockByNumber(0).blockFormat().tabPositions().at(0).position;
    int undoSteps = 0;
    QObject::connect(&doc, &QTextDocument::undoCommandAdded, [&undoSteps] { ++undoSteps; });
    QFont large = small;
    large.setPointSize(20);
    box.setBoxFont(large);
    EXPECT_GT(doc.findBlockByNumber(0).blockFormat().tabPositions().at(0).position, stop * 1.5);
    EXPECT_EQ(doc.findBlockByNumber(300).begin().fragment().charFormat().fontPointSize(), 24);
    EXPECT_EQ(undoSteps, 1);
}

// Within one fill, paragraphs with the same stops and style go in together: every paragraph
// keeps the stops and style it was written with, and a carriage return before a line feed or at
// the end of a line is no paragraph of its own, as outside a fill.
TEST_F(RichTextBoxTest, EachParagraphOfAFillKeepsItsStopsAndStyle) {
    const std::vector<ListedLine> lines = {
        {{}, {true}, "Title"},
        {{}, {}, "plain\r\nsecond"},
        {{100}, {}, "a\tone\r"},
        {{100}, {}, "b\tone\r\r"},
        {{100, 150}, {}, "c\tx\ty"},
        {{100, 150}, {false, true}, "d"},
        {{100, 150}, {false, false, true}, "e\rf"},
        {{100, 150}, {false, false, false, 4}, "\r"},
        {{}, {}, ""},
    };
    struct Block {
        std::string text;
        std::vector<double> stops;
        TextStyle style;
    };
    const std::vector<Block> expected = {
        {"Title", {}, {true}},
        {"plain", {}, {}},
        {"second", {}, {}},
        {"a\tone", {100}, {}},
        {"b\tone", {100}, {}},
        {"", {100}, {}},
        {"c\tx\ty", {100, 150}, {}},
        {"d", {100, 150}, {false, true}},
        {"e", {100, 150}, {false, false, true}},
        {"f", {100, 150}, {false, false, true}},
        {"", {100, 150}, {false, false, false, 4}},
        {"", {}, {}},
    };
    for (const bool oneFill : {true, false}) {
        RichTextBox box;
        box.setBoxFont(QFont("DejaVu Sans", 10));
        writeLines(box, lines, oneFill);
        // The box's cursor is left at the top, nothing selected.
        EXPECT_EQ(box.textCursor().position(), 0) << oneFill;
        EXPECT_FALSE(box.textCursor().hasSelection()) << oneFill;
        const RtfDocument held = box.toRtfDocument();
        ASSERT_EQ(held.paragraphs.size(), expected.size()) << oneFill;
        const QTextDocument& doc = *box.document();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Block& want = expected[i];
            const QTextBlock block = doc.findBlockByNumber(static_cast<int>(i));
            EXPECT_EQ(fromQString(block.text()), want.text) << i << oneFill;
            EXPECT_EQ(held.paragraphs[i].tabs, want.stops) << i << oneFill;
            ASSERT_EQ(block.blockFormat().tabPositions().size(), static_cast<qsizetype>(want.stops.size())) << i;
            const QTextCharFormat chars = block.charFormat();
            EXPECT_EQ(chars.fontWeight() >= QFont::Bold, want.style.bold) << i << oneFill;
            EXPECT_EQ(chars.fontItalic(), want.style.italic) << i << oneFill;
            EXPECT_EQ(chars.fontUnderline(), want.style.underline) << i << oneFill;
            EXPECT_EQ(chars.hasProperty(QTextFormat::FontPointSize) ? chars.fontPointSize() : 0,
                      want.style.sizeDelta ? 10 + want.style.sizeDelta : 0)
                << i << oneFill;
            for (const RtfRun& run : held.paragraphs[i].runs) {
                EXPECT_EQ(run.bold, want.style.bold) << i << oneFill;
                EXPECT_EQ(run.italic, want.style.italic) << i << oneFill;
            }
        }
    }
}

TEST_F(RichTextBoxTest, SavedFileHoldsTheUsersEditsAndTheChosenFont) {
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    box.setBoxFont(QFont("DejaVu Sans", 10));
    box.setTabStop(0, 100);
    box.setTabStop(1, 125);
    box.appendLine("The Amber Cairn", {true});
    box.appendLine("Player \t: Ann\nName \t: Thorn");
    box.setTabCount(1);
    box.appendLine("Big", {false, false, false, 4});

    box.setFocus();
    box.moveCursor(QTextCursor::End);
    type(box, QString::fromUtf8(" \u2019typed"));
    box.setBoxFont(QFont("DejaVu Serif", 14)); // the sized line keeps its distance

    TempDir dir;
    const auto file = dir.path() / "listing.rtf";
    ASSERT_EQ(box.saveAsRtf(file.string()), "");
    ReadRtf read = parseRtf(readFileBytes(file));
    EXPECT_EQ(read.font, "DejaVu Serif");
    EXPECT_EQ(read.baseHalfPoints, 28);
    ASSERT_EQ(read.paragraphs.size(), 4u);
    EXPECT_EQ(read.paragraphs[0].text, "The Amber Cairn");
    EXPECT_TRUE(read.paragraphs[0].bold);
    EXPECT_EQ(read.paragraphs[1].text, "Player \t: Ann");
    EXPECT_FALSE(read.paragraphs[1].bold);
    EXPECT_EQ(read.paragraphs[2].tabs, (std::vector<int>{2000, 2500}));
    EXPECT_EQ(read.paragraphs[3].text, "Big \x92typed");
    EXPECT_EQ(read.paragraphs[3].tabs, (std::vector<int>{2000}));
    EXPECT_EQ(read.paragraphs[3].halfPoints, 36);
}

TEST_F(RichTextBoxTest, PrintsTheWholeText) {
    RichTextBox box;
    box.appendLine("The Amber Cairn");
    box.appendLine("Name \t: Thorn");
    TempDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir.path() / "listing.pdf").string()));
    box.printTo(printer);
    const std::string pdf = readFileBytes(dir.path() / "listing.pdf");
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");
}
