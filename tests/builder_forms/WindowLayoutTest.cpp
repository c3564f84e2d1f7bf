// How the character builder's windows lay out on screen, shown for real (offscreen): no caption
// cut short, rows of edits lined up, grids within the 1280 x 800 main window.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Controls.h"
#include "FamiliarForm.h"
#include "ListBox.h"
#include "MainForm.h"
#include "OptionsWindow.h"
#include "PageBuilder.h"
#include "SampleCharacter.h"
#include "SideWindow.h"
#include "StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>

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
