// The changed flag of the character builder: looking at a character (showing its pages, moving
// through their controls, a refused action) leaves it clear; an edit through a page's control
// sets it. And the character page shows the same after New, Open and Reopen from any page as
// after a fresh load. Driven in the shown main window on the sample rule set and character.
#include "MainWindowFixture.h"
#include "Controls.h"
#include "ListBox.h"
#include "MainForm.h"
#include "Menus.h"
#include "OptionsWindow.h"
#include "StringGrid.h"
#include "Text.h"
#include "TreeView.h"
#include "UpDown.h"
#include "../ui/KeyDrive.h"
#include "../ui/MouseDrive.h"
#include "../ui/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {
class ChangedFlagTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(AC_SAMPLE_DATA).parent_path() / "Ilse.mo2", ilse);
        start();
        main().show();
        QApplication::setActiveWindow(&main());
    }
    Character& ch() { return *main().currentCharacter; }
    QTabWidget& pages() { return *main().PageControl; }
    void open(const std::filesystem::path& file) {
        scripted.fileNames.push_back(file.string());
        ASSERT_TRUE(trigger(*main().Open1));
        ASSERT_EQ(main().currentFileName, file.string());
    }
    // Chooses the page on the tab bar, as the user's click does.
    void choose(QWidget& page) {
        const int i = pages().indexOf(&page);
        mousedrive::clickAt(*pages().tabBar(), pages().tabBar()->tabRect(i).center());
        ASSERT_EQ(pages().currentWidget(), &page);
    }
    // Selects the edit's whole text, types the new one and presses Return.
    static void retype(QLineEdit& edit, const std::string& typed) {
        edit.setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        typeText(edit, toQString(typed));
        QTest::keyClick(&edit, Qt::Key_Return);
    }
    // What the character page shows: every label, edit and box by its name.
    std::map<std::string, std::string> characterPage() {
        std::map<std::string, std::string> shown;
        for (QLabel* l : main().CharacterTab->findChildren<QLabel*>())
            if (!l->objectName().isEmpty()) shown[fromQString(l->objectName())] = fromQString(l->text());
        for (QLineEdit* e : main().CharacterTab->findChildren<QLineEdit*>())
            if (!e->objectName().isEmpty()) shown[fromQString(e->objectName())] = text(*e);
        for (QComboBox* b : main().CharacterTab->findChildren<QComboBox*>())
            shown[fromQString(b->objectName())] = text(*b);
        return shown;
    }
    // The differences, one a line, for the failure message.
    static std::string differences(const std::map<std::string, std::string>& want,
                                   const std::map<std::string, std::string>& got) {
        std::string out;
        for (const auto& [name, value] : want) {
            const auto it = got.find(name);
            const std::string now = it == got.end() ? "(none)" : it->second;
            if (now != value) out += name + ": '" + now + "' instead of '" + value + "'\n";
        }
        return out;
    }
    std::filesystem::path ilse = folder.path() / "Ilse.mo2";
};
} // namespace

TEST_F(ChangedFlagTest, ShowingEveryPageAndMovingThroughItsControlsLeavesTheFlagClear) {
    open(ilse);
    ASSERT_FALSE(main().modified);
    for (int i = 0; i < pages().count(); ++i) {
        QWidget& page = *pages().widget(i);
        choose(page);
        EXPECT_FALSE(main().modified) << "showing " << fromQString(page.objectName());
        // Into every edit of the page and out again, as Tab and clicks move the focus.
        for (QLineEdit* edit : page.findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || !edit->isEnabled()) continue;
            edit->setFocus(Qt::TabFocusReason);
            keydrive::press(main(), Qt::Key_Tab);
            EXPECT_FALSE(main().modified) << "leaving " << fromQString(edit->objectName());
            main().modified = false;
        }
    }
    // And once more round, now that every page was filled.
    for (int i = pages().count() - 1; i >= 0; --i) choose(*pages().widget(i));
    EXPECT_FALSE(main().modified);
    // Nothing to save: New asks nothing.
    const std::size_t asked = scripted.asked.size();
    ASSERT_TRUE(trigger(*main().New1));
    EXPECT_EQ(scripted.asked.size(), asked);
}

TEST_F(ChangedFlagTest, AnEditThroughEachPagesControlSetsTheFlag) {
    open(ilse);
    Character& c = ch();
    ASSERT_GT(c.SecondDiscipline.CircleReached, 0);
    const auto other = [](int value, int high) { return std::to_string(value < high ? value + 1 : value - 1); };
    const struct {
        QWidget* page;
        std::function<void()> edit;
    } cases[] = {
        {main().CharacterTab, [&] { retype(*main().PlayerEdit, "Another player"); }},
        {main().Attributes,
         [&] { retype(*main().BaseEdit[0], other(toInteger(text(*main().BaseEdit[0])).value_or(10), 18)); }},
        {main().Discipline,
         [&] { retype(*main().SecondCircleEdit, other(c.SecondDiscipline.CircleReached, c.SecondDiscipline.NumberOfCircles)); }},
        {main().Talents, [&] { retype(*main().TalentRankEdit, other(toInteger(text(*main().TalentRankEdit)).value_or(1), 15)); }},
        {main().Knacks,
         [&] {
             ListBox& list = *main().KnacksAvailableList;
             ASSERT_GT(list.itemCount(), 0);
             mousedrive::clickAt(*list.viewport(), list.visualItemRect(list.item(0)).center());
             QTest::keyClick(&list, Qt::Key_Return);
         }},
        {main().Skills,
         [&] {
             TreeView& tree = *main().SkillTree;
             tree.setSelectedNode(TreeView::child(tree.root(1), 0));
             tree.setFocus();
             QTest::keyClick(&tree, Qt::Key_Return);
         }},
        {main().EquipmentTab,
         [&] {
             TreeView& tree = *main().NewEquipmentTree;
             TreeView::Node* root = tree.root(0);
             ASSERT_GT(TreeView::childCount(root), 0);
             tree.setSelectedNode(TreeView::child(root, 0));
             tree.setFocus();
             QTest::keyClick(&tree, Qt::Key_Return);
         }},
        {main().Spells,
         [&] {
             TreeView& tree = *main().SpellTree;
             TreeView::Node* spell = nullptr;
             for (int list = 0; list < main().lookup->SpellListCount && !spell; ++list) {
                 if (!main().usableSpellLists[static_cast<std::size_t>(list)]) continue;
                 TreeView::Node* root = tree.root(list);
                 for (int k = 0; k < TreeView::childCount(root) && !spell; ++k)
                     for (int s = 0; s < TreeView::childCount(TreeView::child(root, k)) && !spell; ++s) {
                         TreeView::Node* node = TreeView::child(TreeView::child(root, k), s);
                         const std::string name = TreeView::text(node);
                         bool known = false;
                         for (int r = 1; r < main().SpellGrid->gridRows(); ++r)
                             known = known || main().SpellGrid->cell(0, r) == name;
                         if (!known) spell = node;
                     }
             }
             ASSERT_NE(spell, nullptr);
             tree.setSelectedNode(spell);
             tree.setFocus();
             QTest::keyClick(&tree, Qt::Key_Return);
         }},
        {main().MagicTab, [&] { retype(*main().BloodMagicEdit, other(toInteger(text(*main().BloodMagicEdit)).value_or(0), 100)); }},
    };
    // The validation page only shows findings: nothing there to edit.
    for (const auto& k : cases) {
        choose(*k.page);
        ASSERT_FALSE(main().modified) << fromQString(k.page->objectName());
        k.edit();
        EXPECT_TRUE(main().modified) << fromQString(k.page->objectName());
        main().modified = false;
    }
}

TEST_F(ChangedFlagTest, ARefusedDisciplineDoubleClickLeavesTheFlagClear) {
    const auto doubleClick = [this](int entry) {
        ListBox& list = *main().DisciplineListBox;
        const QPoint at = list.visualItemRect(list.item(entry)).center();
        mousedrive::clickAt(*list.viewport(), at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    // Two disciplines held: another is not taken up.
    open(ilse);
    choose(*main().Discipline);
    const std::string first = ch().FirstDiscipline.Name;
    const std::string second = ch().SecondDiscipline.Name;
    int entry = 0;
    while (main().DisciplineListBox->itemText(entry) == first || main().DisciplineListBox->itemText(entry) == second)
        ++entry;
    doubleClick(entry);
    EXPECT_EQ(ch().FirstDiscipline.Name, first);
    EXPECT_EQ(ch().SecondDiscipline.Name, second);
    EXPECT_FALSE(main().modified);

    // A race the discipline refuses: the message, and no change.
    ASSERT_TRUE(trigger(*main().New1));
    choose(*main().Discipline);
    main().lookup->Disciplines[1].RacialRestrictions = ch().RaceData.Name;
    OptionsForm->RestrictDisciplinesByRace = true;
    const std::size_t said = scripted.messages().size();
    doubleClick(0);
    EXPECT_EQ(scripted.messages().size(), said + 1);
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 0);
    EXPECT_FALSE(main().modified);
    // Taken up, it sets the flag.
    OptionsForm->RestrictDisciplinesByRace = false;
    doubleClick(0);
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 1);
    EXPECT_TRUE(main().modified);
}

TEST_F(ChangedFlagTest, TheCharacterPageAfterNewOpenAndReopenFromAnyPageShowsWhatAFreshLoadShows) {
    const std::map<std::string, std::string> fresh = characterPage();
    EXPECT_EQ(fresh.at("LegendLbl"), "None");
    open(ilse);
    const std::map<std::string, std::string> loaded = characterPage();
    EXPECT_EQ(loaded.at("LegendLbl"), "Level 2");
    EXPECT_EQ(loaded.at("LPAwardsEdit"), std::to_string(ch().LegendPoints));
    // The flag has tests of its own: here no save question comes between.
    const auto from = [this](QWidget& page) {
        choose(page);
        main().modified = false;
    };
    for (int i = 0; i < pages().count(); ++i) {
        QWidget& page = *pages().widget(i);
        const std::string name = fromQString(page.objectName());
        from(page);
        ASSERT_TRUE(trigger(*main().New1));
        EXPECT_EQ(differences(fresh, characterPage()), "") << "New from " << name;
        from(page);
        open(ilse);
        EXPECT_EQ(differences(loaded, characterPage()), "") << "Open from " << name;
        from(page);
        ASSERT_TRUE(trigger(*main().New1));
        from(page);
        ASSERT_TRUE(trigger(*main().ReopenMenuLeaf[0]));
        EXPECT_EQ(differences(loaded, characterPage()), "") << "Reopen from " << name;
    }
}

// The options window changes the character only through its share of the options: leaving it
// with none of them changed, by Escape or OK, leaves nothing to save.
TEST_F(ChangedFlagTest, LeavingTheOptionsWindowSetsTheFlagOnlyForAChangeOfTheCharactersShare) {
    open(ilse);
    TOptionsForm& options = *OptionsWindow;
    const auto openOptions = [&] {
        ASSERT_TRUE(trigger(*main().Options1));
        ASSERT_TRUE(options.isVisible());
    };
    const auto newAsks = [&] {
        const std::size_t asked = scripted.asked.size();
        scripted.answers.push_back(MsgResult::Cancel);
        EXPECT_TRUE(trigger(*main().New1));
        const bool didAsk = scripted.asked.size() > asked;
        if (!didAsk) scripted.answers.pop_back();
        return didAsk;
    };
    openOptions();
    QTest::keyClick(&options, Qt::Key_Escape);
    EXPECT_FALSE(options.isVisible());
    EXPECT_FALSE(main().modified);
    openOptions();
    mousedrive::clickMiddle(*options.OKBtn);
    EXPECT_FALSE(options.isVisible());
    EXPECT_FALSE(main().modified);
    // An option the character file does not hold is no change of the character.
    openOptions();
    const bool wear = options.AutoWearFirstArmor;
    mousedrive::clickMiddle(*options.AutoWearCheck);
    ASSERT_NE(options.AutoWearFirstArmor, wear);
    mousedrive::clickMiddle(*options.OKBtn);
    EXPECT_FALSE(main().modified);
    mousedrive::clickMiddle(*options.AutoWearCheck); // back as it was, for the test after
    EXPECT_FALSE(newAsks()) << "after the options window was left with nothing of the character changed";

    // A rule of the character's own changed, and changed back: no change.
    open(ilse);
    ASSERT_EQ(ch().SecondDisciplineNextRankCost, "Second Edition");
    openOptions();
    options.NextRankCostBox->setFocus();
    QTest::keyClick(options.NextRankCostBox, Qt::Key_Down);
    ASSERT_EQ(options.NextRankCost, "First Edition");
    QTest::keyClick(options.NextRankCostBox, Qt::Key_Up);
    QTest::keyClick(&options, Qt::Key_Escape);
    EXPECT_FALSE(main().modified);
    // Changed, it sets the flag, and New asks.
    openOptions();
    options.NextRankCostBox->setFocus();
    QTest::keyClick(options.NextRankCostBox, Qt::Key_Down);
    mousedrive::clickMiddle(*options.OKBtn);
    EXPECT_EQ(ch().SecondDisciplineNextRankCost, "First Edition");
    EXPECT_TRUE(main().modified);
    EXPECT_TRUE(newAsks());
}

// A click on the karma warning works the karma out again; with nothing changed, nothing is to save.
TEST_F(ChangedFlagTest, AClickOnTheKarmaWarningLeavesTheFlagAsItWas) {
    open(ilse);
    choose(*main().CharacterTab);
    UpDown& spent = *main().KarmaSpentUD;
    // Spent beyond what there is: the warning shows.
    while (ch().CurrentKarma >= 0)
        spent.click(true);
    ASSERT_TRUE(main().modified);
    QCoreApplication::processEvents();
    ASSERT_TRUE(main().KarmaExclameImg->isVisible());
    main().modified = false;
    const int current = ch().CurrentKarma;
    mousedrive::clickMiddle(*main().KarmaExclameImg);
    EXPECT_EQ(ch().CurrentKarma, current);
    EXPECT_TRUE(main().KarmaExclameImg->isVisible());
    EXPECT_FALSE(main().modified);
    const std::size_t asked = scripted.asked.size();
    ASSERT_TRUE(trigger(*main().New1));
    EXPECT_EQ(scripted.asked.size(), asked);
}
