// AmberCairn started as its main does, on the program folder given: its windows are made, the main
// window is shown (the splash and the table loading), activated and painted once; then it ends.
// "--times" prints how long each phase took and the resident memory.
#include "Application.h"
#include "BuilderWindows.h"
#include "Dialogs.h"
#include "Functions.h"
#include "MainForm.h"
#include "Text.h"

#include "../StartupChild.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    using startup_child::millisecondsSince;
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    Application application(argc, argv, QString::fromLatin1(BuilderTitle));
    initStartupValues(BuilderVersionText);
    SilentDialogs silent;
    DialogsScope scope(silent);
    double at[4] = {};
    at[0] = millisecondsSince(start);
    BuilderWindows windows(argc > 1 ? argv[1] : ".", "");
    at[1] = millisecondsSince(start);
    windows.main->show();
    at[2] = millisecondsSince(start);
    // Without a window manager no activation event comes: the handler runs as it would.
    windows.main->FormActivate();
    at[3] = millisecondsSince(start);
    startup_child::waitForFirstPaint(*windows.main);
    if (times)
        std::printf("qt %.1f, windows %.1f, show+LoadAll %.1f, activation %.1f, first paint %.1f ms; ",
                    at[0], at[1] - at[0], at[2] - at[1], at[3] - at[2], millisecondsSince(start) - at[3]);
    startup_child::end(times, start, "ambercairn");
}
