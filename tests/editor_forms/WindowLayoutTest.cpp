// How the editor's windows lay out on a 1400 x 900 screen, shown for real (offscreen): field panels
// whole where the screen has room, lists and grids as wide as their texts, arrows beside their
// edits, details lined up.
#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <set>
#include <vector>

#include "EditorFormsFixture.h"
#include "Editcircleabilities.h"
#include "Editdiscipline2.h"
#include "Editorsplash.h"
#include "Editthreaditem.h"
#include "Editthreadrank.h"
#include "Memo.h"
#include "StringGrid.h"
#include "UpDown.h"

namespace {

// This test program's screen, set before its application object is made.
const bool desktopScreen = [] {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty() || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" AC_TEST_FIXTURES "/screens/1400x900.json");
    return true;
}();

class EditorLayout : public EditorForms {
  protected:
    void SetUp() override {
        EditorForms::SetUp();
        ASSERT_TRUE(desktopScreen);
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1400, 900));
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // The widget's rectangle in the window's coordinates.
    static QRect inWindow(const QWidget& widget) {
        return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
    }
    // A mouse click on a list entry, as the user's.
    static void clickEntry(QListWidget& list, int row) {
        QListWidgetItem* item = list.item(row);
        ASSERT_NE(item, nullptr);
        list.scrollToItem(item);
        clickAt(*list.viewport(), QPointF(list.visualItemRect(item).center()));
    }
    // The arrows sit right of their edit, touching it, as tall as it and on its line.
    static void expectBeside(const QWidget& edit, const QWidget& arrows) {
        const QRect e = inWindow(edit), a = inWindow(arrows);
        EXPECT_GE(a.left(), e.right()) << fromQString(arrows.objectName());
        EXPECT_LE(a.left() - e.right(), 2) << fromQString(arrows.objectName());
        EXPECT_EQ(a.height(), e.height()) << fromQString(arrows.objectName());
        EXPECT_EQ(a.top(), e.top()) << fromQString(arrows.objectName());
    }
};

} // namespace

TEST_F(EditorLayout, DisciplineEditorShowsItsFieldPanelWholeWithItsLimitArrowsBesideTheEdit) {
    EditEntranceForm->DisBtn->click();
    settle();
    TDisciplineForm2& form = *DisciplineForm2;
    ASSERT_TRUE(form.isVisible());
    auto* scroll = form.findChild<QScrollArea*>("DataScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    const QRect details(form.DetailsMemo->mapTo(scroll->viewport(), QPoint(0, 0)), form.DetailsMemo->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(details)) << details.bottom();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(form.frameGeometry()));
    expectBeside(*form.SpellNumLimit.edit, *form.SpellNumLimit.spinner);
    picture(form, "discipline-editor");
}

TEST_F(EditorLayout, DisciplineDetailsLineUpTheirValues) {
    EditEntranceForm->DisBtn->click();
    settle();
    TDisciplineForm2& form = *DisciplineForm2;
    const Lookup& l = EditEntranceForm->lookup();
    int restricted = -1; // a sample discipline with a racial restriction, so that all five lines show
    for (int d = 1; d <= l.DisciplineCount && restricted < 0; ++d)
        if (!l.Disciplines[static_cast<std::size_t>(d)].RacialRestrictions.empty()) restricted = d - 1;
    ASSERT_GE(restricted, 0);
    clickEntry(*form.DisciplineList, restricted);
    settle();
    QTextDocument& details = *form.DetailsMemo->document();
    std::set<int> colons;
    int lines = 0;
    for (QTextBlock block = details.begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(QLatin1Char('\t'))) continue;
        details.documentLayout()->blockBoundingRect(block);
        colons.insert(qRound(block.layout()->lineAt(0).cursorToX(block.text().indexOf(QLatin1Char(':')))));
        ++lines;
    }
    EXPECT_EQ(lines, 5); // official, reference, max circle, rule set, racial restrictions
    EXPECT_EQ(colons.size(), 1U);
}

TEST_F(EditorLayout, CircleAbilityListShowsEveryEntryWhole) {
    EditEntranceForm->AbilityBtn->click();
    settle();
    QListWidget& list = *CircleAbilityForm->AbilityList;
    ASSERT_GT(list.count(), 10);
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    for (int i = 0; i < list.count(); ++i)
        EXPECT_LE(list.visualItemRect(list.item(i)).left() + list.fontMetrics().horizontalAdvance(list.item(i)->text()),
                  list.viewport()->width())
            << fromQString(list.item(i)->text());
}

TEST_F(EditorLayout, ThreadRankGridsShareTheirWidthAndTheBonusArrowsSitBesideTheEdit) {
    EditEntranceForm->ThreadBtn->click();
    settle();
    ThreadItemForm->RankBtns[1]->click();
    settle();
    TThreadRankForm& rank = *ThreadRankForm;
    ASSERT_TRUE(rank.isVisible());
    for (StringGrid* grid : {rank.TalentBonusGrid, rank.SpellAbilitiesGrid, rank.SpellGrid}) {
        const int room = grid->viewport()->width();
        EXPECT_EQ(grid->colWidth(0) + grid->colWidth(1), room) << fromQString(grid->objectName());
        EXPECT_GE(grid->colWidth(0), room / 2) << fromQString(grid->objectName());
        // A two-word name on one line, with the cell's margins.
        EXPECT_GE(grid->colWidth(0), grid->fontMetrics().horizontalAdvance("Arcane Reading") + 40)
            << fromQString(grid->objectName());
    }
    expectBeside(*rank.TalentBonusEdit, *rank.TalentBonusUD);
    picture(rank, "thread-rank-editor");
}
