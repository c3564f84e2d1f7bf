// A window built just before its first show: built once, whatever reaches it first, and shown
// with every control its build made, laid out as if built in its constructor.
#include "FirstShow.h"

#include "QtTestApp.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window whose build adds a laid-out button that counts its clicks.
struct LazyWindow {
    QWidget window;
    QPushButton* button = nullptr;
    int builds = 0;
    int clicks = 0;

    LazyWindow() {
        buildBeforeFirstShow(window, [this] {
            ++builds;
            auto* layout = new QVBoxLayout(&window);
            button = new QPushButton(QStringLiteral("Take"), &window);
            button->setObjectName(QStringLiteral("TakeBtn"));
            button->setMinimumSize(200, 120);
            layout->addWidget(button);
            QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
            window.ensurePolished(); // a build that polishes its own window runs once all the same
        });
    }
};

struct FirstReach {
    const char* what;
    std::function<void(QWidget&)> reach;
};

} // namespace

TEST(FirstShow, NothingIsBuiltUntilTheWindowIsReached) {
    testApp();
    LazyWindow lazy;
    lazy.window.setWindowTitle(QStringLiteral("A title"));
    lazy.window.resize(300, 200);
    lazy.window.move(10, 10);
    EXPECT_FALSE(isBuilt(lazy.window));
    EXPECT_EQ(lazy.builds, 0);
    EXPECT_EQ(lazy.window.findChild<QPushButton*>(), nullptr);
}

TEST(FirstShow, TheEventLoopBeforeTheShowBuildsNothing) {
    testApp();
    LazyWindow lazy;
    QCoreApplication::processEvents(); // delivers the polish request every new widget posts
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(isBuilt(lazy.window));
    EXPECT_EQ(lazy.builds, 0);
    lazy.window.show();
    EXPECT_EQ(lazy.builds, 1);
    ASSERT_NE(lazy.button, nullptr);
    EXPECT_TRUE(lazy.button->isVisible());
}

TEST(FirstShow, WhateverReachesTheWindowFirstBuildsItOnce) {
    testApp();
    const FirstReach reaches[] = {
        {"show", [](QWidget& w) { w.show(); }},
        {"forced build", [](QWidget& w) { ensureBuilt(w); }},
        {"fitting its size to its controls", [](QWidget& w) { w.adjustSize(); }},
        {"picture of the window", [](QWidget& w) { (void)w.grab(); }},
    };
    for (const FirstReach& first : reaches) {
        SCOPED_TRACE(first.what);
        LazyWindow lazy;
        first.reach(lazy.window);
        EXPECT_TRUE(isBuilt(lazy.window));
        EXPECT_EQ(lazy.builds, 1);
        // Later shows and forced builds find it built.
        lazy.window.show();
        lazy.window.hide();
        ensureBuilt(lazy.window);
        lazy.window.show();
        EXPECT_EQ(lazy.builds, 1);
        EXPECT_EQ(lazy.window.findChildren<QPushButton*>().size(), 1);
    }
}

TEST(FirstShow, TheFirstShowShowsTheBuiltControlsLaidOut) {
    testApp();
    LazyWindow lazy;
    lazy.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lazy.window));
    ASSERT_NE(lazy.button, nullptr);
    EXPECT_TRUE(lazy.button->isVisible());
    // The window grew to hold its layout, as one built in its constructor does.
    EXPECT_GE(lazy.window.width(), 200);
    EXPECT_GE(lazy.window.height(), 120);
    QTest::mouseClick(lazy.button, Qt::LeftButton);
    EXPECT_EQ(lazy.clicks, 1);
}

TEST(FirstShow, APolishedWindowIsBuiltAtOnce) {
    testApp();
    QWidget window;
    window.ensurePolished();
    int builds = 0;
    buildBeforeFirstShow(window, [&] { ++builds; });
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(isBuilt(window));
    window.show();
    EXPECT_EQ(builds, 1);
}

TEST(FirstShow, AWindowWithoutDeferredBuildCountsAsBuilt) {
    testApp();
    QWidget window;
    EXPECT_TRUE(isBuilt(window));
    ensureBuilt(window);
    EXPECT_TRUE(isBuilt(window));
}

TEST(FirstShow, TheSizeAndPlaceTheBuildGivesHoldAtTheFirstShow) {
    testApp();
    QWidget window;
    buildBeforeFirstShow(window, [&] {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("Small"), &window));
        window.resize(640, 420); // larger than the controls need
        window.move(30, 40);
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(640, 420));
    EXPECT_EQ(window.pos(), QPoint(30, 40));
    // A size set after the build, before the show, is the one shown.
    QWidget later;
    buildBeforeFirstShow(later, [&] { later.resize(500, 300); });
    ensureBuilt(later);
    later.resize(320, 200);
    later.show();
    EXPECT_EQ(later.size(), QSize(320, 200));
}
