// Windows shown and hidden, the filling flag, and the shell seen through its recording fake.
#include "Windows.h"
#include "Filling.h"
#include "Shell.h"
#include "Splash.h"

#include "QtTestApp.h"
#include "ScreenFit.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(FillingGuard, SetsTheFlagForItsScopeAndPutsTheOldValueBack) {
    bool filling = false;
    {
        FillingGuard outer(filling);
        EXPECT_TRUE(filling);
        {
            FillingGuard inner(filling); // a fill inside a fill leaves the flag set
        }
        EXPECT_TRUE(filling);
    }
    EXPECT_FALSE(filling);
    try {
        FillingGuard guard(filling);
        throw std::runtime_error("refresh failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(filling);
}

// A window whose flag is set from its construction: its first show's guard leaves it clear.
TEST(FillingGuard, GivenAValueLeavesThatValueWhateverItFound) {
    for (const bool before : {true, false}) {
        bool filling = before;
        {
            FillingGuard guard(filling, false);
            EXPECT_TRUE(filling);
            FillingGuard inner(filling);
        }
        EXPECT_FALSE(filling) << before;
        filling = before;
        try {
            FillingGuard guard(filling, false);
            throw std::runtime_error("show failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(filling) << before;
    }
}

TEST(Windows, ShowHandlerRunsAtEachShowingAndCloseOnlyHides) {
    testApp();
    QWidget window;
    int shown = 0, closed = 0;
    onShow(window, [&] { ++shown; });
    onClose(window, [&](QCloseEvent&) { ++closed; });
    showWindow(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    showWindow(window); // the same window again, never made anew
    hideWindow(window);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(closed, 1);

    onClose(window, [](QCloseEvent& event) { event.ignore(); });
    showWindow(window);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    enableWindow(window, false);
    EXPECT_FALSE(window.isEnabled());
    enableWindow(window, true);
    EXPECT_TRUE(window.isEnabled());
}

TEST(Windows, StayOnTopKeepsThePlaceAndTheVisibility) {
    testApp();
    QWidget window;
    window.setGeometry(100, 120, 200, 300);
    showWindow(window);
    setStayOnTop(window, true);
    EXPECT_TRUE(isStayOnTop(window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(100, 120, 200, 300));
    setStayOnTop(window, false);
    EXPECT_FALSE(isStayOnTop(window));
    EXPECT_TRUE(window.isVisible());
    window.hide();
    setStayOnTop(window, true); // a hidden window stays hidden
    EXPECT_FALSE(window.isVisible());
}

// A window as tall as the free area, centred on its show, then moved by the window system: once as
// a window manager's late answer does, which puts the frame where the contents were to go and so
// the window off the free area, and once elsewhere, as the user does. Only the first is undone.
TEST(Windows, AFramePutWhereTheContentsWereToGoIsPlacedAgainAndOtherMovesAreKept) {
    testApp();
    for (const bool late : {true, false}) {
        const char* move = late ? "late answer" : "user's move";
        QWidget window;
        centreOnEveryShow(window);
        // Shown once for its frame, then as tall as the free area leaves room for.
        for (int show = 0; show < 2; ++show) {
            hideWindow(window);
            resizeWithinScreen(window, QSize(400, 5000));
            showWindow(window);
            ASSERT_TRUE(processEventsUntil([&] { return window.isVisible(); })) << move;
            QCoreApplication::processEvents();
        }
        const QRect area = freeArea(window);
        const QRect placed = window.geometry();
        const QMargins frame = frameMargins(window);
        ASSERT_TRUE(area.contains(placed.marginsAdded(frame))) << move;
        const QPoint to =
            late ? placed.topLeft() + QPoint(frame.left(), frame.top()) : placed.topLeft() + QPoint(30, 200);
        // Through the window's handle: the window system reports the move as its own.
        window.windowHandle()->setGeometry(QRect(to, placed.size()));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (late)
            EXPECT_EQ(window.geometry(), placed) << move;
        else
            EXPECT_EQ(window.geometry(), QRect(to, placed.size())) << move;
        hideWindow(window);
    }
}

TEST(Shell, ScopeInstallsTheRecordingShellAndPutsTheOldOneBack) {
    Shell* before = &shell();
    EXPECT_FALSE(shell().startProgram("RankRoll")); // nothing installed: nothing started
    {
        RecordingShell recording;
        ShellScope scope(recording);
        EXPECT_TRUE(shell().startProgram("RankRoll"));
        recording.answer = false;
        EXPECT_FALSE(shell().openDocument("https://example.org/sheet"));
        EXPECT_EQ(recording.calls, (std::vector<RecordingShell::Call>{
                                       {"start", "RankRoll"}, {"open", "https://example.org/sheet"}}));
    }
    EXPECT_EQ(&shell(), before);
}

TEST(Splash, LoaderProgressMovesTheBarOfAFramelessCentredWindow) {
    testApp();
    QWidget splash;
    splash.resize(670, 439);
    auto* bar = new QProgressBar(&splash);
    bar->setRange(0, 100);
    setSplashStyle(splash);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    splash.show();
    ProgressBarLoadProgress progress(*bar);
    LoadProgress& loader = progress;
    loader.setPosition(14);
    EXPECT_EQ(bar->value(), 14);
    loader.setPosition(120);
    EXPECT_EQ(bar->value(), 100);
}

namespace {
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};
} // namespace

// A step repaints the bar alone, and only when it moves.
TEST(Splash, AStepRepaintsOnlyTheBarAndOnlyWhenItMoves) {
    testApp();
    QWidget splash;
    splash.resize(670, 439);
    auto* other = new QWidget(&splash);
    other->setGeometry(0, 0, 670, 400);
    auto* bar = new QProgressBar(&splash);
    bar->setGeometry(10, 410, 650, 14);
    bar->setRange(0, 100);
    splash.show();
    repaintNow(splash);
    PaintCounter barPaints, otherPaints;
    bar->installEventFilter(&barPaints);
    other->installEventFilter(&otherPaints);
    ProgressBarLoadProgress progress(*bar);
    progress.setPosition(7);
    EXPECT_EQ(bar->value(), 7);
    EXPECT_EQ(barPaints.paints, 1); // the bar's own repaint is not doubled
    progress.setPosition(7);
    EXPECT_EQ(barPaints.paints, 1);
    EXPECT_EQ(otherPaints.paints, 0);
    // A step too small to change the bar's picture is painted all the same, once.
    bar->setRange(0, 1000000);
    bar->setValue(500000);
    repaintNow(*bar);
    barPaints.paints = 0;
    progress.setPosition(500001);
    EXPECT_EQ(bar->value(), 500001);
    EXPECT_EQ(barPaints.paints, 1);
}
