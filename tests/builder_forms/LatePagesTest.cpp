// The hidden pages of the main window make their controls at their first need: a page the user
// has not opened and no code has reached costs nothing at the start, and once made it is, control
// for control, the page the window would have had with every page made at its construction.
#include "AttributeGeneration.h"
#include "CharacterFile.h"
#include "Dump.h"
#include "RichTextBox.h"
#include "Controls.h"
#include "ListBox.h"
#include "MainWindowFixture.h"
#include "Menus.h"
#include "SampleCharacter.h"
#include "StringGrid.h"
#include "TreeView.h"
#include "UpDown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <map>
#include <sstream>
#include <vector>

namespace {

// Every model index's display text below parent, depth first, one line each.
void dumpModel(std::ostream& out, const QAbstractItemModel& model, const QModelIndex& parent, int depth) {
    for (int r = 0; r < model.rowCount(parent); ++r) {
        out << std::string(static_cast<std::size_t>(depth), ' ');
        for (int c = 0; c < model.columnCount(parent); ++c)
            out << model.index(r, c, parent).data().toString().toStdString() << '\t';
        out << '\n';
        const QModelIndex first = model.index(r, 0, parent);
        if (model.hasChildren(first)) dumpModel(out, model, first, depth + 1);
    }
}

// What a control shows and how it stands, as text.
std::string describe(const QWidget& page, const QWidget& w, bool withGeometry) {
    std::ostringstream out;
    out << w.metaObject()->className() << ' ' << w.objectName().toStdString() << " enabled " << w.isEnabled()
        << " shown " << w.isVisibleTo(&page) << " tip " << w.toolTip().toStdString() << " min "
        << w.minimumHeight() << ' ' << w.styleSheet().toStdString();
    if (withGeometry) {
        const QRect r = w.geometry();
        out << " at " << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
    }
    if (const auto* l = qobject_cast<const QLabel*>(&w)) out << " text " << l->text().toStdString();
    if (const auto* e = qobject_cast<const QLineEdit*>(&w))
        out << " text " << e->text().toStdString() << " readonly " << e->isReadOnly();
    if (const auto* m = qobject_cast<const QTextEdit*>(&w)) out << " text " << m->toPlainText().toStdString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w))
        out << " text " << b->text().toStdString() << " checked " << b->isChecked();
    if (const auto* g = qobject_cast<const QGroupBox*>(&w)) out << " title " << g->title().toStdString();
    if (const auto* c = qobject_cast<const QComboBox*>(&w)) {
        out << " items";
        for (int i = 0; i < c->count(); ++i) out << ' ' << c->itemText(i).toStdString();
        out << " at " << c->currentIndex() << ' ' << c->currentText().toStdString();
    }
    if (const auto* u = dynamic_cast<const UpDown*>(&w))
        out << " spin " << u->minimum() << ".." << u->maximum() << " at " << u->position();
    if (const auto* v = qobject_cast<const QAbstractItemView*>(&w); v && v->model()) {
        out << " current " << v->currentIndex().row() << ',' << v->currentIndex().column() << '\n';
        dumpModel(out, *v->model(), v->rootIndex(), 1);
    }
    return out.str();
}

// Every control of every page, in the order the pages made them.
std::vector<std::string> everyControl(TMainForm& form, bool withGeometry) {
    form.buildEveryPage();
    std::vector<std::string> lines;
    for (int i = 0; i < form.PageControl->count(); ++i) {
        QWidget& page = *form.PageControl->widget(i);
        for (const QWidget* w : page.findChildren<QWidget*>()) {
            // Qt's own parts of a control (scroll bars, headers) come as Qt makes them.
            if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
            lines.push_back(page.objectName().toStdString() + ": " + describe(page, *w, withGeometry));
        }
    }
    return lines;
}

// Each page's controls in the order Tab visits them.
std::vector<std::string> focusOrder(TMainForm& form) {
    std::vector<std::string> order;
    for (int i = 0; i < form.PageControl->count(); ++i) {
        QWidget* page = form.PageControl->widget(i);
        std::string line = page->objectName().toStdString() + ":";
        QWidget* w = &form;
        do {
            w = w->nextInFocusChain();
            if (page->isAncestorOf(w) && w->focusPolicy() & Qt::TabFocus) line += ' ' + w->objectName().toStdString();
        } while (w != &form);
        order.push_back(line);
    }
    return order;
}

// The lines that differ, each with its place, the first few only.
void expectSameLines(const std::vector<std::string>& late, const std::vector<std::string>& atOnce) {
    EXPECT_EQ(late.size(), atOnce.size());
    int told = 0;
    for (std::size_t i = 0; i < std::min(late.size(), atOnce.size()) && told < 8; ++i)
        if (late[i] != atOnce[i]) {
            ADD_FAILURE() << "line " << i << "\n made late: " << late[i] << "\n made at once: " << atOnce[i];
            ++told;
        }
}

class LatePagesTest : public MainWindowTest {
  protected:
    void TearDown() override { TMainForm::everyPageAtOnce = false; }
    std::vector<LatePage*> latePages() {
        return {&main().attributesPage, &main().disciplinePage, &main().talentsPage, &main().knacksPage,
                &main().skillsPage,     &main().equipmentPage,  &main().spellsPage,  &main().magicPage};
    }
    // Started, then the sample character opened through the File menu.
    void startOnSample() {
        start();
        const std::filesystem::path file = folder.path() / "Sample.mo2";
        ASSERT_TRUE(saveCharacterFile(*samplecharacter::build(*main().lookup), file.string(), *main().lookup));
        scripted.fileNames = {file.string()};
        ASSERT_TRUE(trigger(*main().Open1));
        ASSERT_EQ(main().currentFileName, file.string());
    }
    // Edits on the character page, whose refreshes reach the other pages.
    void editCharacterPage() {
        setText(*main().NameEdit, "Ilvane Torrow");
        setText(*main().LPAwardsEdit, "52000");
        // A race whose limits move two base values: their spinners' ranges write them back.
        Race& race = main().lookup->Races[2];
        race.DexterityMaximum = 4;
        race.StrengthMinimum = 14;
        setItemIndex(*main().RaceCBox, 1);
        setText(*main().KarmaBoughtEdit, "3");
    }
    struct Seen {
        std::vector<std::string> controls;
        std::vector<std::string> focus;
        std::vector<std::string> visited; // the controls again, each page shown in turn
    };
    Seen look() {
        Seen seen{everyControl(main(), false), focusOrder(main()), {}};
        main().show();
        for (int i = 0; i < main().PageControl->count(); ++i) {
            main().PageControl->setCurrentIndex(i);
            QApplication::processEvents();
        }
        seen.visited = everyControl(main(), true);
        main().hide();
        return seen;
    }
    // The same scenario with every page made at the construction and with the pages made late.
    void expectSameBothWays(const std::function<void()>& scenario) {
        Seen pages[2];
        for (bool atOnce : {true, false}) {
            TMainForm::everyPageAtOnce = atOnce;
            scenario();
            pages[atOnce ? 0 : 1] = look();
            windows.reset();
        }
        expectSameLines(pages[1].controls, pages[0].controls);
        expectSameLines(pages[1].focus, pages[0].focus);
        expectSameLines(pages[1].visited, pages[0].visited);
    }
};

} // namespace

TEST_F(LatePagesTest, AHiddenPageIsMadeAtItsFirstShowOrAtTheFirstUseOfAControl) {
    start();
    const std::vector<LatePage*> late = latePages();
    for (LatePage* page : late) EXPECT_FALSE(page->built());
    EXPECT_EQ(main().Skills->findChildren<QWidget*>().size(), 0);

    // The skills tab clicked: that page only is made, and its entry refresh finds its controls.
    QTabBar* bar = main().PageControl->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(main().PageControl->indexOf(main().Skills)).center());
    EXPECT_TRUE(main().skillsPage.built());
    EXPECT_GT(main().Skills->findChildren<QWidget*>().size(), 0);
    EXPECT_EQ(main().SkillTree->rootCount(), 3);
    EXPECT_FALSE(main().equipmentPage.built());

    // A control of a page never shown, read through its member, is there with what the start put in.
    EXPECT_EQ(main().SkillHeaderGrid->cell(3, 0), "Step");
    EXPECT_EQ(main().EquipmentTab->findChildren<QWidget*>().size(), 0);
    EXPECT_EQ(main().NewEquipmentTree->rootCount(), 17);
    EXPECT_TRUE(main().equipmentPage.built());
}

TEST_F(LatePagesTest, EveryPageMadeLateIsThePageMadeWithTheWindow) {
    SCOPED_TRACE("started");
    expectSameBothWays([this] { start(); });
    SCOPED_TRACE("a full character loaded, then the character page edited");
    expectSameBothWays([this] {
        startOnSample();
        editCharacterPage();
    });
}

// On a screen too small for the window's opening size as on a large one: the show and the resizes
// make no page, and a page shown in a window too small for it scrolls as far as it needs.
TEST_F(LatePagesTest, AWindowOfAnySizeMakesAPageOnlyAtItsFirstShow) {
    start();
    main().show();
    QApplication::processEvents();
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700), QSize(700, 500)}) {
        main().resize(size);
        QApplication::processEvents();
    }
    for (LatePage* page : latePages()) EXPECT_FALSE(page->built());
    auto* scroll = main().findChild<QScrollArea*>(QStringLiteral("CentralScroll"));
    ASSERT_NE(scroll, nullptr);
    QTabBar* bar = main().PageControl->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(main().PageControl->indexOf(main().Skills)).center());
    QApplication::processEvents();
    EXPECT_TRUE(main().skillsPage.built());
    EXPECT_FALSE(main().equipmentPage.built());
    const QSize page = main().Skills->layout()->totalMinimumSize();
    const QWidget& pages = *scroll->widget();
    EXPECT_GE(pages.height(), page.height());
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(0, pages.height() - scroll->viewport()->height()));
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    main().hide();
}

TEST_F(LatePagesTest, AListingReadsTheExtraBloodAmountsOfTheMagicPageWithoutMakingIt) {
    std::string listed[2];
    for (bool atOnce : {true, false}) {
        TMainForm::everyPageAtOnce = atOnce;
        startOnSample();
        ASSERT_TRUE(trigger(*main().Print1));
        listed[atOnce ? 0 : 1] = fromQString(windows->dump->DumpRich->toPlainText());
        windows->dump->BtnClose->click();
        EXPECT_EQ(main().magicPage.built(), atOnce);
        windows.reset();
    }
    EXPECT_FALSE(listed[1].empty());
    EXPECT_EQ(listed[1], listed[0]);
}

TEST_F(LatePagesTest, TheAttributesPageIsNotMadeHoweverOftenTheCharacterIsShown) {
    start();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(trigger(*main().New1)); // unchanged: no question
    EXPECT_FALSE(main().attributesPage.built());
}

// File > New and File > Open, over and over: the pages not made hold what the last refresh wrote
// into their records (a page keeps no writes of its own), and once shown they are the pages made
// with the window.
TEST_F(LatePagesTest, RefreshesOverAndOverLeaveThePagesAsTheLastRefreshWroteThem) {
    // Without a discipline the talents page is not reached; the sample's talents fill its grid.
    const auto refreshes = [this](int times, bool withSample) {
        const std::filesystem::path plainFile = folder.path() / "Plain.mo2";
        const std::filesystem::path sampleFile = folder.path() / "Sample.mo2";
        Character plain;
        plain.Name = "Ebben Sorrow";
        ASSERT_TRUE(saveCharacterFile(plain, plainFile.string(), *main().lookup));
        ASSERT_TRUE(saveCharacterFile(*samplecharacter::build(*main().lookup), sampleFile.string(), *main().lookup));
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(trigger(*main().New1));
            const std::string file = (withSample && i % 2 == 0 ? sampleFile : plainFile).string();
            scripted.fileNames = {file};
            ASSERT_TRUE(trigger(*main().Open1));
            ASSERT_EQ(main().currentFileName, file);
        }
    };
    start();
    refreshes(40, false);
    for (LatePage* page : {&main().talentsPage, &main().disciplinePage}) EXPECT_FALSE(page->built());
    windows.reset();
    for (bool withSample : {false, true}) {
        SCOPED_TRACE(withSample ? "the sample and a plain character in turn" : "a plain character");
        expectSameBothWays([&] {
            start();
            refreshes(5, withSample);
            EXPECT_EQ(main().talentsPage.built(), TMainForm::everyPageAtOnce);
        });
    }
}

// Every refresh writes the magic page's values, which the listings and the legend point count
// read whether the page is made or not; once made, the values follow its edits as the user types.
TEST_F(LatePagesTest, TheMagicPageIsMadeFromItsValuesWhichFollowItsEdits) {
    startOnSample();
    editCharacterPage();
    EXPECT_FALSE(main().magicPage.built());
    const std::string used = fromQString(main().LPUsedMainLbl->text());

    QTabBar* bar = main().PageControl->tabBar();
    main().show();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(main().PageControl->indexOf(main().MagicTab)).center());
    ASSERT_TRUE(main().magicPage.built());
    EXPECT_EQ(fromQString(main().LPUsedMainLbl->text()), used);
    for (int extra = 0; extra < 3; ++extra) {
        QLineEdit* edits[] = {main().BloodMagicEdit, main().BloodWoundEdit, main().DepatterningEdit};
        EXPECT_EQ(main().bloodExtraText(extra), fromQString(edits[extra]->text()));
    }
    main().BloodWoundEdit->setFocus();
    main().BloodWoundEdit->selectAll();
    QTest::keyClicks(main().BloodWoundEdit, QStringLiteral("12"));
    EXPECT_EQ(main().bloodExtraText(1), "12");
    EXPECT_EQ(main().bloodExtraPosition(1), 12);
    QTest::keyClick(main().DepatterningEdit, Qt::Key_Up);
    EXPECT_EQ(main().bloodExtraPosition(2), main().DepatterningUD->position());
    EXPECT_EQ(main().bloodExtraText(2), fromQString(main().DepatterningEdit->text()));
    main().hide();
}

// The refreshes read the attributes page's edits from its values, which follow the edits once the
// page is made.
TEST_F(LatePagesTest, TheAttributesPageIsMadeFromItsValuesWhichFollowItsEdits) {
    startOnSample();
    editCharacterPage();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(trigger(*main().New1)); // unchanged since the open: no question
    EXPECT_FALSE(main().attributesPage.built());

    QTabBar* bar = main().PageControl->tabBar();
    main().show();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(main().PageControl->indexOf(main().Attributes)).center());
    ASSERT_TRUE(main().attributesPage.built());
    QApplication::setActiveWindow(&main());
    QLineEdit& dexterity = *main().BaseEdit[0];
    dexterity.setFocus();
    dexterity.selectAll();
    QTest::keyClicks(&dexterity, QStringLiteral("9"));
    QTest::keyClick(&dexterity, Qt::Key_Tab); // leaving the edit stores it
    const Character& c = *main().currentCharacter;
    EXPECT_EQ(c.DexterityValue - AttributeGeneration::raceModifier(c.RaceData, 0) - c.DexterityIncreases, 9);
    EXPECT_EQ(main().BaseUD[0]->position(), 9);
    main().hide();
}
