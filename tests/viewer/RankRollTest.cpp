// The step-to-dice viewer: its table reader and its window.
#include "Functions.h"
#include "Rankrolllookup.h"
#include "Rankrollmain.h"
#include "ScriptedDialogs.h"
#include "StringGrid.h"
#include "TempDir.h"
#include "Watchdog.h"
#include "Windows.h"

#include "../ui/QtTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utility>

namespace {

// A dice text as written (blanks as 0xB7) and as shown.
std::string diceOf(int step) {
    // The literal is split before D4 because a hex escape takes in every hex digit after it:
    // \xB7D4 in one piece would be a single value too large for a char.
    return "D" + std::to_string(step) + "\xB7+\xB7" + "D4";
}
std::string shownDice(int step) {
    // The same text once loaded, with plain spaces for the 0xB7 bytes, so step 3 is written D3,
    // 0xB7, +, 0xB7, D4 and expected as "D3 + D4".
    return "D" + std::to_string(step) + " + D4";
}

// A table as the data folder holds it: header token, then one dice token per line (CR LF).
std::string tableFile(int steps, const std::string& lineEnd = "\r\n") {
    // The header holds 0xB7 between its words and no whitespace, so it reads as one token, and
    // step 1 is the second token of the file.
    std::string out = "Step\xB7to\xB7"
                      "Dice\xB7" +
                      lineEnd;
    // Each dice text gets a closing 0xB7 before the line end. The tests that cut or replace a text
    // count on that byte being there.
    for (int s = 1; s <= steps; ++s)
        out += diceOf(s) + "\xB7" + lineEnd;
    return out;
}

class RankRollTest : public ::testing::Test {
  protected:
    // Qt allows no widget before an application object exists, so this runs ahead of each test
    // body that builds a form.
    void SetUp() override { testApp(); }
    // GoogleTest builds a new fixture for each test, so a table written by one test is not in the
    // folder object of the next.
    TempDir dir;
};

} // namespace

TEST_F(RankRollTest, ReadsTheDiceOfSteps1To100WithTheirBlanks) {
    // Two more tokens follow step 100. The empty message expected below means that surplus tokens
    // are passed over without complaint.
    dir.write("Data/RankRoll.mo2data", tableFile(100) + "extra\xB7 tokens\xB7\n");
    rankroll::Lookup table(dir.path());
    EXPECT_EQ(table.LoadStepToDice(), "");
    // DiceTexts is indexed by the step itself, so entry 0 stands for no step and stays empty.
    EXPECT_EQ(table.DiceTexts[0], "");
    EXPECT_EQ(table.DiceTexts[1], shownDice(1));
    EXPECT_EQ(table.DiceTexts[57], "D57 + D4");
    EXPECT_EQ(table.DiceTexts[100], "D100 + D4");
    // A step of 250 is brought down to 100, and -3 on the next line is brought up to 0, whose text
    // is empty.
    EXPECT_EQ(table.diceText(250), "D100 + D4"); // outside the table: the nearest bound
    EXPECT_EQ(table.diceText(-3), "");

    // Line structure does not matter, nor a missing final line break.
    std::string oneLine = "H\xB7";
    // Odd steps follow a tab and even ones a space, and these dice carry no closing 0xB7. A
    // complete text must load without that mark, even as the last bytes of the file.
    for (int s = 1; s <= 100; ++s)
        oneLine += (s % 2 ? "\t" : " ") + diceOf(s);
    dir.write("Data/RankRoll.mo2data", oneLine);
    EXPECT_EQ(table.LoadStepToDice(), "");
    EXPECT_EQ(table.DiceTexts[100], "D100 + D4");
}

TEST_F(RankRollTest, AMissingOrShortTableSaysSoAndLeavesTheRestEmpty) {
    rankroll::Lookup table(dir.path());
    const std::string file = (dir.path() / "Data" / "RankRoll.mo2data").string();
    struct Case {
        const char* what;
        std::string bytes;
        bool create; // false: no file at all
        std::string message;
        // Steps 1 to this number must hold dice and the rest must be empty: with 40, entry 40 is
        // "D40 + D4" and entry 41 is "".
        int stepsRead;
    } cases[] = {
        {"absent", "", false, "The step-to-dice table '" + file + "' cannot be read; the dice stay empty.",
         0},
        {"empty", "", true, "The step-to-dice table '" + file + "' is empty; the dice stay empty.", 0},
        {"header only", "Title\xB7\n", true,
         "The step-to-dice table '" + file + "' holds no dice; the dice stay empty.", 0},
        {"short", tableFile(40, "\n"), true,
         "The step-to-dice table '" + file + "' ends after step 40; the later steps stay empty.", 40},
    };
    for (const Case& c : cases) {
        // The file of the case before has to go, or a case that creates none would read the old
        // one. Removing a path that does not exist is no error here.
        std::filesystem::remove(file);
        if (c.create) dir.write("Data/RankRoll.mo2data", c.bytes);
        // One Lookup serves all the cases, so its entries are filled with a marker first. A load
        // that fails early and leaves old texts standing then shows up in the loop below.
        table.DiceTexts.fill("stale");
        EXPECT_EQ(table.LoadStepToDice(), c.message) << c.what;
        for (int s = 0; s <= 100; ++s)
            EXPECT_EQ(table.DiceTexts[static_cast<std::size_t>(s)],
                      s >= 1 && s <= c.stepsRead ? shownDice(s) : "")
                << c.what << " step " << s;
    }
    // A folder, a FIFO or a device where the file belongs is named for what it is; nothing waits.
    const std::pair<const char*, void (*)(const std::string&)> kinds[] = {
        {"a folder", [](const std::string& f) { std::filesystem::create_directories(f); }},
        {"a FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a device", [](const std::string& f) { std::filesystem::create_symlink("/dev/null", f); }},
    };
    // Opening a FIFO for reading can block until someone opens it for writing, and this test has
    // no writer. The watchdog therefore has to exist before the first read of the loop.
    Watchdog watchdog("reading a FIFO as the step-to-dice table");
    for (const auto& [kind, make] : kinds) {
        // This takes away the regular file left by the last case, then the empty folder and the
        // FIFO of the earlier rounds. The kinds can be made in place because the Data folder
        // itself stays.
        std::filesystem::remove(file);
        make(file);
        // The device is reached through a symbolic link and must still be reported as a device, so
        // the target decides the kind and not the link.
        EXPECT_EQ(table.LoadStepToDice(), "The step-to-dice table '" + file + "' is " + kind +
                                              ", not a regular file; the dice stay empty.");
    }
}

// A token that is no dice text is refused with the step it stands for; a last text cut off (its end
// mark gone) as well. All the table's problems come in its one message.
TEST_F(RankRollTest, TokensThatAreNoDiceAreRefusedNamingTheStep) {
    rankroll::Lookup table(dir.path());
    const std::string named = "The step-to-dice table '" + (dir.path() / "Data" / "RankRoll.mo2data").string() + "'";
    std::string bytes = tableFile(100, "\n");
    // Changes the first match in bytes. The text looked for must be present: otherwise find gives
    // npos and string::replace throws.
    auto replace = [&bytes](const std::string& what, const std::string& by) {
        bytes.replace(bytes.find(what), what.size(), by);
    };
    // The new token keeps its closing 0xB7, so it counts as a whole token that is no dice text,
    // not as one cut short.
    replace("\n" + diceOf(3) + "\xB7\n", "\nthree\xB7\n");
    dir.write("Data/RankRoll.mo2data", bytes);
    EXPECT_EQ(table.LoadStepToDice(), named + " holds 'three' where the dice of step 3 belong; that step stays empty.");
    EXPECT_EQ(table.DiceTexts[3], "");
    // A refused token still uses up its step. Were it skipped, the dice of step 4 would move up
    // into step 3.
    EXPECT_EQ(table.DiceTexts[4], shownDice(4));

    // The bytes still hold 'three' from above, so this adds a second problem. The token is a
    // million characters long, and the message may quote just its first 60, followed by dots.
    replace("\n" + diceOf(7) + "\xB7\n", "\n" + std::string(1'000'000, 'w') + "\n");
    // The last line is D100, 0xB7, +, 0xB7, D4, 0xB7 and a line feed. Without its last five bytes
    // it ends after the plus sign.
    bytes.resize(bytes.size() - 5); // into the last step's text
    dir.write("Data/RankRoll.mo2data", bytes);
    // With more than one problem the message changes form: the table's name and the count come
    // first, then one line for each problem in the order of the steps.
    EXPECT_EQ(table.LoadStepToDice(),
              named + " has 3 problems:\nIt holds 'three' where the dice of step 3 belong; that step stays empty.\n"
                      "It holds '" + std::string(60, 'w') + "...' where the dice of step 7 belong; that step stays empty.\n"
                      "It ends inside the dice of step 100; that step stays empty.");
    EXPECT_EQ(table.DiceTexts[99], shownDice(99));
    EXPECT_EQ(table.DiceTexts[100], "");
}

TEST_F(RankRollTest, TheSampleRuleSetHoldsAllHundredSteps) {
    const std::filesystem::path sample = std::filesystem::path(AC_SAMPLE_DATA) / "RankRoll.mo2data";
    if (!std::filesystem::exists(sample)) GTEST_SKIP() << "no sample step-to-dice table yet";
    // Lookup is given the folder that contains Data, as in the other tests, so the parent of the
    // sample folder is passed. The sample path must not end in a slash, or parent_path would
    // merely drop the slash.
    rankroll::Lookup table(std::filesystem::path(AC_SAMPLE_DATA).parent_path());
    EXPECT_EQ(table.LoadStepToDice(), "");
    for (int s = 1; s <= 100; ++s)
        EXPECT_FALSE(table.DiceTexts[static_cast<std::size_t>(s)].empty()) << s;
}

TEST_F(RankRollTest, WindowShowsStepsAndDiceAtItsFirstShowing) {
    dir.write("Data/RankRoll.mo2data", tableFile(100));
    ScriptedDialogs script;
    DialogsScope scope(script);
    // The form is declared after the script and the scope, so it is destroyed before them and both
    // outlast anything it still does on the way out.
    TRankRollForm form(dir.path());
    EXPECT_EQ(form.windowTitle(), "Step/Dice Table");
    EXPECT_EQ(form.StayonTopBox->text(), "Stay on top");
    EXPECT_FALSE(form.StayonTopBox->isChecked());
    // The column comes first and the row second, so this cell is the dice of step 5.
    EXPECT_EQ(form.Grid->cell(1, 5), ""); // filled when shown, not before
    form.show();
    QCoreApplication::processEvents();
    StringGrid& grid = *form.Grid;
    EXPECT_EQ(grid.gridCols(), 2);
    // One title row and 100 steps, which makes the row number equal to the step.
    EXPECT_EQ(grid.gridRows(), 101);
    EXPECT_EQ(grid.cell(0, 0), "Step");
    EXPECT_EQ(grid.cell(1, 0), "Dice");
    for (int r = 1; r <= 100; ++r) {
        EXPECT_EQ(grid.cell(0, r), std::to_string(r));
        EXPECT_EQ(grid.cell(1, r), shownDice(r));
    }
    EXPECT_TRUE(script.asked.empty());

    // The marker would be overwritten if a second showing filled the grid again.
    grid.setCell(1, 5, "changed");
    form.hide();
    form.show(); // later showings change nothing
    EXPECT_EQ(grid.cell(1, 5), "changed");
}

TEST_F(RankRollTest, WithoutATableTheWindowShowsTheStepsAndSaysWhyOnce) {
    ScriptedDialogs script;
    DialogsScope scope(script);
    TRankRollForm form(dir.path());
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Grid->cell(0, 0), "Step");
    EXPECT_EQ(form.Grid->cell(1, 0), "Dice");
    for (int r = 1; r <= 100; ++r) {
        EXPECT_EQ(form.Grid->cell(0, r), std::to_string(r));
        EXPECT_EQ(form.Grid->cell(1, r), "");
    }
    // The second showing has the same missing table before it, and the count of one below proves
    // that the message is not repeated.
    form.hide();
    form.show();
    QCoreApplication::processEvents();
    // An ASSERT, because the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].find("RankRoll.mo2data"), std::string::npos);
}

TEST_F(RankRollTest, GridIsAReadOnlyRowListWithAVerticalScrollBar) {
    TRankRollForm form(dir.path());
    StringGrid& grid = *form.Grid;
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 0);
    EXPECT_EQ(grid.colWidth(0), 32);
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 16);
    EXPECT_EQ(grid.font().family(), "Arial");
    EXPECT_EQ(grid.font().pixelSize(), 13);
    EXPECT_FALSE(grid.showGrid());
    EXPECT_EQ(form.TopPanel->height(), 21);
}

// Both columns lie whole inside the view, and each is as wide as what its visible cells and its
// title need, in the font the grid has.
void expectColumnsWhole(const StringGrid& grid, const std::string& where) {
    SCOPED_TRACE(where);
    // The horizontal scroll bar is switched off, so a column that is too wide would show no bar,
    // yet the arrow keys could still shift the view. A maximum of 0 means there is nowhere to
    // shift to.
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid.columnViewportPosition(0), 0);
    EXPECT_LE(grid.columnViewportPosition(1) + grid.columnWidth(1), grid.viewport()->width());
    const int top = grid.rowAt(0);
    const int bottom = grid.rowAt(grid.viewport()->height() - 1);
    for (int col = 0; col < 2; ++col) {
        // rowAt gives -1 where no row lies. If the rows end above the lower edge of the view, the
        // loop runs to the last row of the model instead.
        for (int row = top; row <= (bottom < 0 ? grid.model()->rowCount() - 1 : bottom); ++row) {
            // What the grid's own cell painter asks for this cell.
            QStyleOptionViewItem option;
            // Takes over the grid's font metrics; a fresh option would carry those of the
            // application's default font.
            option.initFrom(&grid);
            const QModelIndex index = grid.model()->index(row, col);
            EXPECT_GE(grid.columnWidth(col), grid.itemDelegate()->sizeHint(option, index).width())
                << "column " << col << " row " << row;
        }
        EXPECT_GE(grid.horizontalHeader()->sectionSize(col), grid.horizontalHeader()->sectionSizeHint(col))
            << "title " << col;
    }
}

TEST_F(RankRollTest, BothColumnsStayWholeWithoutSidewaysScrollingWhereverTheKeysGo) {
    std::string wide = tableFile(100);
    // The wide text stands in the last row, out of sight when the window opens. The window must
    // widen for it at the first showing, not when the row scrolls into view.
    wide.replace(wide.find(diceOf(100)), diceOf(100).size(), "9D12\xB7+\xB7" "9D10\xB7+\xB7" "9D8\xB7+\xB7" "9D6");
    const struct {
        const char* what;
        std::string table;
        bool widened;
    } cases[] = {{"usual dice", tableFile(100), false}, {"wide dice", wide, true}};
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Page Down", Qt::Key_PageDown, Qt::NoModifier}, {"Page Down", Qt::Key_PageDown, Qt::NoModifier},
                {"End", Qt::Key_End, Qt::NoModifier},            {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
                {"Page Up", Qt::Key_PageUp, Qt::NoModifier},     {"Right", Qt::Key_Right, Qt::NoModifier},
                {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("Data/RankRoll.mo2data", c.table);
        ScriptedDialogs script;
        DialogsScope scope(script);
        TRankRollForm form(dir.path());
        form.show();
        QCoreApplication::processEvents();
        // 200 is the usual least width, so ordinary dice must leave it alone and the wide ones
        // must push it up.
        EXPECT_EQ(form.minimumWidth() > 200, c.widened) << form.minimumWidth();
        EXPECT_GE(form.width(), form.minimumWidth());
        EXPECT_LE(form.width(), form.maximumWidth());
        StringGrid& grid = *form.Grid;
        expectColumnsWhole(grid, "shown");
        for (const auto& k : keys) {
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack. It goes straight to the grid, which spares the test from depending on
            // keyboard focus.
            QCoreApplication::sendEvent(&grid, &press);
            QCoreApplication::processEvents();
            expectColumnsWhole(grid, k.name);
        }
        // Ctrl+Home is the last key, and row 1 is the first one below the title row.
        EXPECT_EQ(grid.currentGridRow(), 1); // the keys went through the grid and came back
    }
}

TEST_F(RankRollTest, ControlsAreFoundByTheirNames) {
    TRankRollForm form(dir.path());
    EXPECT_EQ(form.objectName(), "RankRollForm");
    // findChild gives null unless both the name and the type fit, so comparing pointers checks the
    // two together.
    EXPECT_EQ(form.findChild<QWidget*>("TopPanel"), form.TopPanel);
    EXPECT_EQ(form.findChild<QCheckBox*>("StayonTopBox"), form.StayonTopBox);
    EXPECT_EQ(form.findChild<StringGrid*>("Grid"), form.Grid);
}

TEST_F(RankRollTest, WindowSizeIsHeldInItsBounds) {
    TRankRollForm form(dir.path());
    EXPECT_EQ(form.size(), QSize(225, 533)); // the widest, for the caption
    struct Case {
        QSize asked, got;
    } cases[] = {{{150, 50}, {200, 110}}, {{400, 900}, {225, 900}}, {{210, 300}, {210, 300}}};
    // Width is held between 200 and 225, while height has a lower bound of 110 and may grow to
    // 900: asking for 400 x 900 gives 225 x 900.
    for (const Case& c : cases) {
        form.resize(c.asked);
        EXPECT_EQ(form.size(), c.got);
    }
}

// The window manager draws the caption in bold beside the window's icon and its three boxes, which
// take about 100 pixels of the title bar on the desktops this program is tried on.
TEST_F(RankRollTest, CaptionHasRoomInTheTitleBar) {
    dir.write("Data/RankRoll.mo2data", tableFile(100));
    TRankRollForm form(dir.path());
    form.show();
    QCoreApplication::processEvents();
    constexpr int besideCaption = 100;
    QFont bold = QApplication::font();
    bold.setBold(true);
    // At a width of 225, for example, 125 pixels remain for the bold caption.
    EXPECT_GE(form.width() - besideCaption, QFontMetrics(bold).horizontalAdvance(form.windowTitle()))
        << form.width();
    EXPECT_EQ(form.windowTitle(), "Step/Dice Table");
}

TEST_F(RankRollTest, StayOnTopFollowsTheCheckBox) {
    TRankRollForm form(dir.path());
    form.show();
    form.StayonTopBox->setChecked(true);
    EXPECT_TRUE(isStayOnTop(form));
    // In Qt, changing the window flags of a visible widget hides it until it is shown again, so
    // visibility is checked after each switch.
    EXPECT_TRUE(form.isVisible());
    form.StayonTopBox->setChecked(false);
    EXPECT_FALSE(isStayOnTop(form));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(RankRollTest, ClosingReleasesTheTable) {
    dir.write("Data/RankRoll.mo2data", tableFile(100));
    TRankRollForm form(dir.path());
    form.show();
    // Without a table here, the null after closing would prove nothing.
    ASSERT_NE(form.table(), nullptr);
    form.close();
    // The form lives on the stack, so closing must not delete it, and it can still be asked for
    // its table.
    EXPECT_EQ(form.table(), nullptr);
    EXPECT_FALSE(form.isVisible());
}

TEST(RankRollStartup, VersionTextIsTheViewers) {
    // The version text is set by this call, so it has to come before the comparison. No window is
    // made, hence no fixture.
    rankroll::initialiseViewer();
    EXPECT_EQ(ProgramVersionText, "1.5.2");
}
