// How the character builder's windows lay out on screen, shown for real (offscreen): no caption
// cut short, rows of edits lined up, grids within the 1280 x 800 main window, no grid text cut
// without its tooltip.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Controls.h"
#include "FamiliarForm.h"
#include "GridColumns.h"
#include "LPBreakDownForm.h"
#include "ListBox.h"
#include "MainForm.h"
#include "OptionsWindow.h"
#include "PageBuilder.h"
#include "SampleCharacter.h"
#include "SideWindow.h"
#include "StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class WindowLayoutTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        main().resize(1280, 800); // the size the main window opens with
        main().show();
        main().replaceCharacter(samplecharacter::build(*main().lookup));
        main().ShowCharacter();
        settle();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The visible labels and buttons of the window narrower than their text.
    static std::vector<std::string> cutTexts(QWidget& window) {
        std::vector<std::string> cut;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
            if (text.isEmpty()) continue;
            if (w->width() < w->sizeHint().width()) cut.push_back(w->objectName().toStdString());
        }
        return cut;
    }
    // The tooltip that resting the mouse on a data cell of the grid shows; empty for none.
    static std::string tipOf(StringGrid& grid, int col, int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, col));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
        const std::string tip = QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
        QToolTip::hideText(); // gone after a moment, before the next cell is asked
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        return tip;
    }
    // The texts of the grid's visible data cells that its columns cut short; a cut text whose
    // tooltip shows it whole is not counted.
    static std::vector<std::string> cutCells(StringGrid& grid) {
        std::vector<std::string> cut;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            for (int col = 0; col < grid.model()->columnCount(); ++col) {
                const QModelIndex index = grid.model()->index(row, col);
                const std::string text = index.data().toString().toStdString();
                if (text.empty() || wholeCellWidth(grid, index) <= grid.columnWidth(col)) continue;
                if (tipOf(grid, col, row) != text) cut.push_back(text);
            }
        }
        return cut;
    }
    // The left edges of the controls in window coordinates.
    static std::vector<int> lefts(QWidget& window, const std::vector<const char*>& names) {
        std::vector<int> x;
        for (const char* name : names) {
            auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
            x.push_back(w ? w->mapTo(&window, QPoint(0, 0)).x() : -1);
        }
        return x;
    }
};
} // namespace

TEST_F(WindowLayoutTest, OptionsWindowShowsEveryTextWhole) {
    main().Options1Click();
    settle();
    TOptionsForm& options = *windows->options;
    ASSERT_TRUE(options.isVisible());
    EXPECT_GE(options.width(), 649);
    EXPECT_EQ(options.minimumWidth(), options.maximumWidth()); // the width stays fixed
    EXPECT_EQ(cutTexts(options), std::vector<std::string>{});
    options.leave();
}

TEST_F(WindowLayoutTest, FamiliarWindowLinesUpItsRowsOfEdits) {
    main().FamiliarEditBtnClick();
    settle();
    TFamiliarForm& familiar = *windows->familiar;
    ASSERT_TRUE(familiar.isVisible());
    const std::vector<std::vector<const char*>> columns = {
        {"BloodShareRankEdit", "ThoughtLinkRankEdit", "AnimalPossessionRankEdit", "SpellMatrixRankEdit"},
        {"DexBonusEdit", "StrBonusEdit", "TouBonusEdit", "PerBonusEdit", "WilBonusEdit", "ChaBonusEdit",
         "DurBonusEdit", "PhysDefBonusEdit", "SpellDefBonusEdit", "SocialDefBonusEdit", "PhysArmorBonusEdit",
         "MystArmorBonusEdit"},
        {"CharPhysDefEdit", "CharSpellDefEdit", "CharSocialDefEdit", "CharWoundThrEdit", "CharMystArmorEdit"},
    };
    for (const auto& names : columns) {
        const std::vector<int> x = lefts(familiar, names);
        EXPECT_NE(x.front(), -1) << names.front();
        EXPECT_EQ(x, std::vector<int>(x.size(), x.front())) << names.front();
    }
    EXPECT_EQ(cutTexts(familiar), std::vector<std::string>{});
    familiar.leave();
}

TEST_F(WindowLayoutTest, PatternItemPanelLinesUpItsDefenseEdits) {
    setActivePage(*main().PageControl, *main().MagicTab);
    main().PatternItemsList->setItemIndex(0);
    main().PatternItemsListClick();
    settle();
    const std::vector<int> x = lefts(main(), {"ItemPhysDefEdit", "ItemSpellDefEdit", "ItemSocialDefEdit",
                                              "ItemWoundThresholdEdit", "ItemMysticArmorEdit"});
    EXPECT_NE(x.front(), -1);
    EXPECT_EQ(x, std::vector<int>(x.size(), x.front()));
}

TEST_F(WindowLayoutTest, GridsFitTheMainWindowAt1280By800) {
    setActivePage(*main().PageControl, *main().Talents);
    settle();
    StringGrid& talents = *main().TalentGrid;
    EXPECT_FALSE(talents.horizontalScrollBar()->isVisible());
    EXPECT_EQ(talents.horizontalHeader()->length(), talents.viewport()->width());

    setActivePage(*main().PageControl, *main().EquipmentTab);
    settle();
    StringGrid& inventory = *main().InventoryGrid;
    // The item column fills the grid; the two key columns take no room but keep their cells.
    EXPECT_EQ(inventory.horizontalHeader()->length(), inventory.viewport()->width());
    EXPECT_TRUE(inventory.isColumnHidden(2));
    EXPECT_TRUE(inventory.isColumnHidden(3));
    EXPECT_FALSE(inventory.cell(2, 1).empty());
}

TEST_F(WindowLayoutTest, LegendPointBreakdownShowsItsNamesAndPointsWhole) {
    const std::string longName = "A Knack Whose Name Runs Far Past The Width Of Its Column";
    main().currentCharacter->Knacks[0].edit().Name = longName;
    main().ShowCharacter();
    QTest::mouseClick(main().LPBreakDownBtn, Qt::LeftButton);
    TLPBreakDownForm& breakdown = *windows->breakdown;
    breakdown.resize(breakdown.width(), 700); // every row in view
    settle();
    ASSERT_TRUE(breakdown.isVisible());
    EXPECT_EQ(breakdown.width(), 785);
    for (LPBreakDownGrid which : {LPBreakDownGrid::SkillsGrid, LPBreakDownGrid::TalentsGrid, LPBreakDownGrid::KnacksGrid}) {
        StringGrid& grid = *breakdown.grid(which);
        SCOPED_TRACE(grid.objectName().toStdString());
        ASSERT_GT(grid.gridRows(), 1);
        EXPECT_EQ(grid.horizontalHeader()->length(), grid.viewport()->width()); // the view filled, nothing beyond
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(cutCells(grid), std::vector<std::string>{});
        for (int section = 0; section < 2; ++section) // the total's heading and figure
            EXPECT_GE(grid.horizontalHeader()->sectionSize(section), grid.horizontalHeader()->sectionSizeHint(section));
        for (int row = 0; row < grid.model()->rowCount(); ++row) { // every figure whole
            const QModelIndex points = grid.model()->index(row, 1);
            EXPECT_GE(grid.columnWidth(1), wholeCellWidth(grid, points)) << row;
        }
    }
    // The sample's longest talent name fits; a name too long for any column shows in its tooltip.
    StringGrid& talents = *breakdown.grid(LPBreakDownGrid::TalentsGrid);
    bool weaving = false;
    for (int row = 0; row < talents.model()->rowCount(); ++row) {
        const QModelIndex name = talents.model()->index(row, 0);
        if (!name.data().toString().startsWith(QStringLiteral("Thread Weaving"))) continue;
        weaving = true;
        EXPECT_GE(talents.columnWidth(0), wholeCellWidth(talents, name)) << name.data().toString().toStdString();
        EXPECT_EQ(tipOf(talents, 0, row), "");
    }
    EXPECT_TRUE(weaving);
    StringGrid& knacks = *breakdown.grid(LPBreakDownGrid::KnacksGrid);
    int longRow = -1;
    for (int row = 0; row < knacks.model()->rowCount(); ++row)
        if (knacks.model()->index(row, 0).data().toString().toStdString() == longName) longRow = row;
    ASSERT_NE(longRow, -1);
    EXPECT_LT(knacks.columnWidth(0), wholeCellWidth(knacks, knacks.model()->index(longRow, 0)));
    EXPECT_EQ(tipOf(knacks, 0, longRow), longName);
    breakdown.BitBtn1->click();
    EXPECT_FALSE(breakdown.isVisible());
}
