// The pop-up menu with radio items: one checked item per menu, by the user or by code, and the
// menu opened where the control asks for it.
#include "Menus.h"
#include "PopupMenu.h"
#include "QtTestApp.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>

#include <gtest/gtest.h>

TEST(PopupMenu, RadioItemsKeepOneCheckedAndRunTheirHandlerOnlyForTheUser) {
    testApp();
    QListWidget control;
    QMenu* menu = addPopupMenu(control, "OrderPopup");
    ASSERT_EQ(control.findChild<QMenu*>("OrderPopup"), menu);
    std::vector<std::string> ran;
    QAction* first = addRadioItem(*menu, "ByGroup", "By &Group", [&] { ran.push_back("group"); }, true);
    QAction* second = addRadioItem(*menu, "ByName", "By &Name", [&] { ran.push_back("name"); });
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(first->text().toStdString(), "By &Group");

    EXPECT_TRUE(trigger(*second)); // as the user's choice
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(ran, (std::vector<std::string>{"name"}));

    trigger(*second); // choosing the checked item again keeps it checked and runs it again
    EXPECT_TRUE(second->isChecked());
    EXPECT_EQ(ran.size(), 2u);

    checkRadioItem(*first); // by code: the other goes off, no handler runs
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(ran.size(), 2u);

    second->setEnabled(false);
    EXPECT_FALSE(trigger(*second));
    EXPECT_TRUE(first->isChecked());
}

TEST(PopupMenu, TwoMenusHaveGroupsOfTheirOwn) {
    testApp();
    QListWidget a, b;
    QMenu* ma = addPopupMenu(a, "A");
    QMenu* mb = addPopupMenu(b, "B");
    QAction* a1 = addRadioItem(*ma, "A1", "One", {}, true);
    QAction* b1 = addRadioItem(*mb, "B1", "One", {}, true);
    QAction* b2 = addRadioItem(*mb, "B2", "Two", {});
    checkRadioItem(*b2);
    EXPECT_TRUE(a1->isChecked());
    EXPECT_FALSE(b1->isChecked());
}

TEST(PopupMenu, OpensWhereTheControlAsksForIt) {
    testApp();
    QListWidget control;
    control.resize(200, 100);
    control.show();
    QMenu* menu = addPopupMenu(control, "Popup");
    addRadioItem(*menu, "Only", "Only", {}, true);
    EXPECT_EQ(control.contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_FALSE(menu->isVisible());
    emit control.customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}
