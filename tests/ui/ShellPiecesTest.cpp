// The window pieces of the character builder's shell: radio groups, clickable labels, tab
// pictures, menu actions, the close query and the activation event.
#include "Clickable.h"
#include "Menus.h"
#include "QtTestApp.h"
#include "RadioGroup.h"
#include "TabPictures.h"
#include "WindowQuery.h"
#include "Windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QMouseEvent>

#include <gtest/gtest.h>

// Exercises small window helpers by sending Qt events or calling the helpers from code, then
// checks counters that the registered callbacks raise. Each test calls testApp() before it builds
// a widget, since Qt needs its application object by then. Most tests also repeat the action in a
// state that must not count, such as an unchanged choice or a disabled control, so a callback that
// runs too often fails as surely as one that never runs.
TEST(RadioGroupEvents, ClickRunsWhenTheChoiceChangesByUserOrCode) {
    testApp();
    RadioGroup group("Prices");
    group.setItems({"Free", "Standard", "Own"});
    int clicks = 0;
    group.onClick([&] { ++clicks; });
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_EQ(clicks, 1);
    group.setItemIndex(1); // no change, no click
    EXPECT_EQ(clicks, 1);
    group.button(2)->click();
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_EQ(clicks, 2);
    // Going from 2 to no choice is a change too, so the count rises from 2 to 3.
    group.setItemIndex(7); // outside: none chosen
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(clicks, 3);
}

TEST(ClickableLabels, ClickAndDoubleClickRunOnlyWhileEnabled) {
    testApp();
    QLabel label("link");
    label.resize(80, 20);
    int clicks = 0, doubles = 0;
    onClick(label, [&] { ++clicks; });
    onDoubleClick(label, [&] { ++doubles; });
    // sendEvent delivers at once, so the counters are up to date when send returns and no event
    // loop has to run.
    const auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &event);
    };
    // Press and release make the one click; the double-click event that follows raises only the
    // other counter.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
    label.setEnabled(false);
    const int before = clicks;
    click(label);
    doubleClick(label);
    EXPECT_EQ(clicks, before);
    EXPECT_EQ(doubles, 1);
}

TEST(TabPictures, IndexIsKeptAndOutsideClears) {
    testApp();
    QTabWidget pages;
    // Declared after pages so that it is destroyed first and leaves its parent; in the reverse
    // order pages would delete an object on the stack.
    QWidget page;
    pages.addTab(&page, "Validation");
    const ImageList images(3, QIcon());
    EXPECT_EQ(tabPicture(pages, page), -1);
    setTabPicture(pages, page, images, 2);
    EXPECT_EQ(tabPicture(pages, page), 2);
    // Three pictures give the indexes 0 to 2, so 3 is the first one outside and removes the
    // picture set before.
    setTabPicture(pages, page, images, 3);
    EXPECT_EQ(tabPicture(pages, page), -1);
}

TEST(MenuActions, CaptionsShortcutsAndTriggerOnlyWhenEnabled) {
    testApp();
    QMainWindow window;
    QMenu* file = addMenu(*window.menuBar(), "File1", "&File");
    int runs = 0;
    QAction* save = addMenuItem(*file, "Save1", "&Save", [&] { ++runs; }, QKeySequence(Qt::CTRL | Qt::Key_S));
    QMenu* reopen = addSubmenu(*file, "Reopen1", "&Reopen");
    EXPECT_EQ(window.findChild<QAction*>("Save1"), save);
    EXPECT_EQ(caption(*save), "&Save");
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(reopen->menuAction()->objectName(), "Reopen1");
    EXPECT_TRUE(trigger(*save));
    save->setEnabled(false);
    // The refused trigger is reported by the result and leaves runs at 1.
    EXPECT_FALSE(trigger(*save));
    EXPECT_EQ(runs, 1);
    setCaption(*save, "Other");
    setHint(*save, "A hint");
    EXPECT_EQ(caption(*save), "Other");
    EXPECT_EQ(save->toolTip(), "A hint");
}

TEST(WindowQueryEvents, CloseQueryCanKeepTheWindowOpenAndSkipsTheCloseHandler) {
    testApp();
    QWidget window;
    bool allow = false;
    int closes = 0;
    onClose(window, [&](QCloseEvent&) { ++closes; });
    // allow is captured by reference, so setting it later changes the answer without registering a
    // new query.
    onCloseQuery(window, [&] { return allow; });
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(closes, 0);
    allow = true;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closes, 1);
}

TEST(WindowQueryEvents, ActivationRunsEachTimeTheWindowBecomesActive) {
    testApp();
    QWidget window;
    int activations = 0;
    onActivate(window, [&] { ++activations; });
    // sendEvent does not take ownership, so one event on the stack can be sent twice.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_EQ(activations, 2);
}
