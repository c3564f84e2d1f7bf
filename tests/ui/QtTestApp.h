#pragma once
// One application object for a GUI test program (offscreen), made on first use, plus small
// helpers to act on modal dialogs the code under test opens.
#include "StoredText.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

// The font library keeps a cache for the life of the process that the leak checker of the
// sanitizer build would report, and so does the message bus library on a real display (the tests
// on a desktop); every GUI test program includes this header in its one source.
extern "C" __attribute__((used)) inline const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        auto* a = new QApplication(argc, argv); // lives to the end of the test program
        a->setApplicationName("Test Program");
        keepTypedTextsStorable(*a); // as every program's application does
        return a;
    }();
    return *app;
}

// Runs the action on the modal dialog that the code under test opens next. Polls, because the
// dialog appears only once its own event loop runs.
template <class Dialog> void whenModal(std::function<void(Dialog&)> action) {
    auto* timer = new QTimer(QCoreApplication::instance()); // the running application's
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
    });
    timer->start();
}

// Runs the event loop until done() holds; false when it still does not hold after a generous
// bound (a guard against hanging, never a measure of speed).
inline bool processEventsUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 3000; ++round) {
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return done();
}
