// AmberCairn started as its main starts it, on the program folder given: the tables are read from
// the start, its windows are made, the main window is shown (the splash and the table loading),
// activated and painted once; then it ends.
// "--times" prints how long each phase took and the resident memory.
#include "AheadTableLoad.h"
#include "Application.h"
#include "BuilderWindows.h"
#include "Functions.h"
#include "MainForm.h"
#include "StartRecovery.h"
#include "Text.h"

#include <QTimer>

#include "../StartupChild.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

int main(int argc, char** argv) {
    using startup_child::millisecondsSince;
    using startup_child::processorMilliseconds;
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    const bool desktop = prepareForWorkBeforeQt(argc, argv);
    initStartupValues(BuilderVersionText);
    recoverSavesBeforeReading(folder);
    std::unique_ptr<AheadTableLoad> ahead = desktop ? std::make_unique<AheadTableLoad>(folder) : nullptr;
    Application application(argc, argv, QString::fromLatin1(BuilderTitle));
    double at[5] = {}, cpu[5] = {};
    auto mark = [&](int phase) {
        at[phase] = millisecondsSince(start);
        cpu[phase] = processorMilliseconds();
    };
    // The main window's show begins the table phase: the windows are made by then.
    struct ShowSeen : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (seen && event->type() == QEvent::Show && qobject_cast<TMainForm*>(watched)) {
                seen();
                seen = nullptr;
            }
            return QObject::eventFilter(watched, event);
        }
    } showSeen;
    showSeen.seen = [&] { mark(1); };
    application.installEventFilter(&showSeen);
    mark(0);
    BuilderWindows& windows = startCharacterBuilder(folder, "", std::move(ahead));
    mark(2);
    // The show queued the first activation; this comes after it.
    bool activated = false;
    QTimer::singleShot(0, [&] {
        activated = true;
        mark(3);
    });
    startup_child::waitForFirstPaint(*windows.main, [&] { return activated; });
    mark(4);
    if (times) {
        const char* phases[] = {"qt", "windows", "show+LoadAll", "activation", "first paint"};
        for (int p = 0; p < 5; ++p)
            std::printf("%s %.1f (%.1f)%s", phases[p], at[p] - (p ? at[p - 1] : 0.0), cpu[p] - (p ? cpu[p - 1] : 0.0),
                        p < 4 ? ", " : " ms wall (processor); ");
    }
    startup_child::end(times, start, "ambercairn");
}
