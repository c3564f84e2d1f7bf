// The helpers that size windows and grids to their contents, and line up tabbed details, shown for
// real (offscreen).
#include "GridColumns.h"
#include "Memo.h"
#include "ScreenFit.h"
#include "StringGrid.h"

#include "QtTestApp.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include <gtest/gtest.h>

#include <set>

namespace {

class LayoutHelpers : public ::testing::Test {
  protected:
    void SetUp() override { testApp(); }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

// Where the first colon of each line with a tab lies in the box, as laid out.
std::set<int> colonColumns(Memo& box) {
    std::set<int> x;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(QLatin1Char('\t'))) continue;
        box.document()->documentLayout()->blockBoundingRect(block); // lays the block out
        x.insert(qRound(block.layout()->lineAt(0).cursorToX(block.text().indexOf(QLatin1Char(':')))));
    }
    return x;
}

} // namespace

TEST_F(LayoutHelpers, GridColumnsShareTheWidthInTheirProportions) {
    StringGrid grid;
    grid.setGridCols(2);
    grid.setGridRows(3);
    shareGridWidth(grid, {3, 1});
    grid.show();
    for (const int rows : {3, 60}) { // the second needs a vertical scroll bar
        grid.setGridRows(rows);
        for (const int width : {300, 700}) {
            grid.resize(width, 200);
            settle();
            const int room = grid.viewport()->width();
            EXPECT_EQ(grid.colWidth(0) + grid.colWidth(1), room) << width << " " << rows;
            EXPECT_NEAR(grid.colWidth(0), room * 3 / 4, 1) << width << " " << rows;
            EXPECT_FALSE(grid.horizontalScrollBar()->isVisible()) << width << " " << rows;
        }
    }
}

// Resting the mouse on each cell: a text its column cuts short shows whole in the tooltip, a text
// shown whole and an empty cell show none.
TEST_F(LayoutHelpers, CutCellsShowTheirWholeTextInTheirTooltip) {
    StringGrid grid;
    grid.setGridCols(2);
    grid.setGridRows(2);
    grid.setColWidth(0, 60);
    grid.setColWidth(1, 60);
    const std::string cut = "A text far too long for its narrow column";
    grid.setCell(0, 0, cut);
    grid.setCell(1, 0, "Short");
    tipCutCells(grid);
    grid.resize(300, 200);
    grid.show();
    settle();
    const struct {
        int col, row;
        std::string tip;
    } cases[] = {{0, 0, cut}, {1, 0, ""}, {0, 1, ""}};
    for (const auto& c : cases) {
        const QModelIndex index = grid.model()->index(c.row, c.col);
        EXPECT_EQ(wholeCellWidth(grid, index) > grid.colWidth(c.col), !c.tip.empty()) << c.col << " " << c.row;
        const QPoint at = grid.visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(), c.tip) << c.col << " " << c.row;
        QToolTip::hideText(); // gone after a moment, before the next cell is asked
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    }
}

TEST_F(LayoutHelpers, AWindowOpensAtItsContentsSizeAsFarAsTheScreenHasRoom) {
    QWidget window;
    window.setMinimumSize(300, 200);
    const QSize screen = window.screen()->availableGeometry().size();
    struct Case {
        QSize wanted;
        bool widthKept, heightKept;
    } cases[] = {
        {{400, 300}, true, true},
        {{screen.width() * 2, 300}, false, true},
        {{400, screen.height() * 2}, true, false},
        {{100, 100}, false, false}, // below the minimum size
    };
    for (const Case& c : cases) {
        resizeWithinScreen(window, c.wanted);
        const QSize size = window.size();
        if (c.widthKept) { EXPECT_EQ(size.width(), c.wanted.width()); }
        if (c.heightKept) { EXPECT_EQ(size.height(), c.wanted.height()); }
        EXPECT_GE(size.width(), 300);
        EXPECT_GE(size.height(), 200);
        if (c.wanted.width() > screen.width()) { EXPECT_LT(size.width(), screen.width()); }
        if (c.wanted.height() > screen.height()) { EXPECT_LT(size.height(), screen.height()); }
    }
}

TEST_F(LayoutHelpers, TabbedValuesLineUpWhateverTheLabelWidths) {
    Memo box;
    box.resize(500, 300);
    // Written for a font in which the short labels need two tabs to reach the long ones' column.
    box.setText("Title line\nOfficial\t\t: Yes\nReference\t: p. 12\nMax circle\t: 15\nRule set\t\t: 2ed\n"
                "Racial restrictions\t: Troll\n     an indented line: no tab");
    box.show();
    ASSERT_GT(colonColumns(box).size(), 1U); // the default stops do not line them up
    lineUpTabbedValues(box);
    settle();
    const std::set<int> x = colonColumns(box);
    ASSERT_EQ(x.size(), 1U);
    EXPECT_GT(*x.begin(), box.fontMetrics().horizontalAdvance("Racial restrictions"));
}
