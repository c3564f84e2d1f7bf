// Beastwright's windows on a 1024 x 700 desktop with a window manager (tests/on_desktop.sh).
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"
#include "Functions.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Text.h"

#include "../ui/OnDesktop.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <filesystem>

namespace {

// The creature window and its side windows over a copy of the sample rule set.
struct Beastwright {
    Beastwright() {
        form.setSideWindows(&dump, &splash);
        form.setExitHandler([](int) {});
    }
    static bool prepare(const std::filesystem::path& folder) {
        testApp();
        initStartupValues("1.5.2.2");
        std::filesystem::copy(std::filesystem::path(AC_SAMPLE_DATA), folder / "Data",
                              std::filesystem::copy_options::recursive);
        return true;
    }
    TempDir dir;
    bool prepared = prepare(dir.path()); // before the windows
    ScriptedDialogs script;
    DialogsScope scope{script};
    beastwright::TCritterForm form{dir.path()};
    beastwright::TDumpForm dump;
    beastwright::TSplashForm splash;
};

} // namespace

TEST(OnDesktop, EveryWindowOpensWithItsWholeFrameOnTheScreen) {
    if (!onDesktop()) GTEST_SKIP() << "needs a window manager: run by tests/on_desktop.sh";
    Beastwright program;
    beastwright::TCritterForm& form = program.form;
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&program.dump),
                            static_cast<QWidget*>(&program.splash)})
        expectShownWithinScreen(*window);
}

// On the small desktop the details scroll only up and down: every control, the Suggest button and
// the statistics' value columns among them, lies within the width of the details box.
TEST(OnDesktop, EveryDetailIsInReachWithoutSidewaysScrolling) {
    if (!onDesktop()) GTEST_SKIP() << "needs a window manager: run by tests/on_desktop.sh";
    Beastwright program;
    beastwright::TCritterForm& form = program.form;
    expectShownWithinScreen(form);
    showWindow(form);
    processEventsUntil([&] { return form.isVisible(); });
    QScrollArea& details = *form.DetailsScrollBox;
    // The rows are arranged once the window has its size and the panel its layout.
    EXPECT_TRUE(processEventsUntil([&] { return details.horizontalScrollBar()->maximum() == 0; }));
    QCoreApplication::processEvents();
    const int room = details.viewport()->width();
    int controls = 0;
    for (QWidget* control : details.widget()->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(details.widget()) || control->children().size() > 8) continue;
        const int right = control->mapTo(details.viewport(), QPoint(control->width(), 0)).x();
        EXPECT_LE(right, room) << fromQString(control->objectName()) << " "
                               << control->metaObject()->className();
        ++controls;
    }
    EXPECT_GT(controls, 50);
    EXPECT_TRUE(form.SuggestBtn->isVisibleTo(&form));
}
