// AmberCairn's windows on a 1024 x 700 desktop with a window manager (tests/on_desktop.sh).
#include "MainWindowFixture.h"
#include "Menus.h"
#include "OptionsWindow.h"
#include "Text.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "../ui/OnDesktop.h"

namespace {
// Opens the program's windows on a real desktop and measures whether they fit. Both tests skip
// themselves when onDesktop() is false and otherwise call start() before they touch a window. One
// walks the list from programWindows() and checks frames, the other opens the options window by
// its menu action and compares the size of its controls with their size hints.
class OnDesktop : public MainWindowTest {};
} // namespace

TEST_F(OnDesktop, EveryWindowOpensWithItsWholeFrameOnTheScreen) {
    if (!onDesktop()) GTEST_SKIP() << "needs a window manager: run by tests/on_desktop.sh";
    start();
    expectShownWithinScreen(main());
    const std::vector<QWidget*> windows = programWindows();
    EXPECT_GT(windows.size(), 10U);
    // The main window was shown and checked above, so it is left out here.
    for (QWidget* window : windows)
        if (window != &main()) expectShownWithinScreen(*window);
}

// Opened from the View menu, the options window shows every caption of its controls whole: each
// check box, radio button and label as large as its text asks.
TEST_F(OnDesktop, TheOptionsWindowShowsEveryCaptionWhole) {
    if (!onDesktop()) GTEST_SKIP() << "needs a window manager: run by tests/on_desktop.sh";
    start();
    showWindow(main());
    trigger(*main().Options1);
    TOptionsForm& options = *OptionsWindow;
    ASSERT_TRUE(processEventsUntil([&] { return options.isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(options.screen()->availableGeometry().contains(options.frameGeometry()));
    int captions = 0;
    for (QWidget* control : options.findChildren<QWidget*>()) {
        const bool caption = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control) ||
                             qobject_cast<QLabel*>(control) || qobject_cast<QPushButton*>(control);
        // Hidden controls and those whose name ends in UD are not measured and not counted.
        if (!control->isVisible() || !caption || control->objectName().endsWith("UD")) continue;
        const QSize asked = control->sizeHint();
        EXPECT_GE(control->height(), asked.height()) << fromQString(control->objectName());
        EXPECT_GE(control->width(), asked.width()) << fromQString(control->objectName());
        // A control's own position is relative to its parent, so it is mapped to the window before
        // the comparison.
        const QRect inWindow(control->mapTo(&options, QPoint()), control->size());
        EXPECT_TRUE(options.rect().contains(inWindow)) << fromQString(control->objectName());
        ++captions;
    }
    // Without this count the test would pass even if the loop had measured nothing.
    EXPECT_GT(captions, 20);
    options.OKBtn->click();
}
