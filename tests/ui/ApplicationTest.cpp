// The programs' application object: the Qt dialogs and shell installed, an exception that escapes
// a handler shown in a message box while the program goes on.
#include "Application.h"
#include "Controls.h"
#include "MessageBox.h"

#include "QtTestApp.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

namespace {

// QApplication keeps references to argc and argv, so they must outlive every application object
// made here.
int argc = 1;
char name[] = "test";
char* argv[] = {name, nullptr};

// An object whose own event handling throws, outside any helper.
class Throwing : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("from an event");
        return QObject::event(e);
    }
};

// Runs the action and records the text of every message box it brings up.
std::vector<QString> boxesOf(QApplication& app, const std::function<void()>& action) {
    std::vector<QString> shown;
    // A std::function, so that the lambda can call itself by name. Each box handled arms the watch
    // for the next one; without that, a second box would stay open and block the action.
    std::function<void()> arm = [&] {
        whenModal<MessageBox>([&](MessageBox& box) {
            shown.push_back(box.windowTitle() + "|" + box.text());
            box.accept();
            arm();
        });
    };
    arm();
    // Queued first and run once exec has started the event loop; the quit after the action is what
    // lets exec return.
    QTimer::singleShot(0, &app, [&] {
        action();
        QCoreApplication::quit();
    });
    app.exec();
    return shown;
}

} // namespace

TEST(Application, InstallsTheQtDialogsAndShellAndShowsEscapedExceptions) {
    // Remembered to check at the end that destroying the application puts the earlier dialogs
    // back.
    Dialogs* consoleDialogs = &dialogs();
    {
        Application app(argc, argv, "Rank Roll");
        // Otherwise closing a message box, the last visible window, could end the event loop
        // before the action is done.
        app.setQuitOnLastWindowClosed(false);
        EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
        EXPECT_NE(dynamic_cast<QtShell*>(&shell()), nullptr);
        EXPECT_EQ(QApplication::applicationName(), "Rank Roll");
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Rank Roll");

        QPushButton button, unknown;
        onClick(button, [] { throw std::runtime_error("Load Error: rank 99"); });
        // Not a std::exception, so there is no text to show: the box is still expected, with the
        // title and an empty message.
        onClick(unknown, [] { throw 42; });
        Throwing object;
        int after = 0;
        std::vector<QString> shown = boxesOf(app, [&] {
            button.click();
            unknown.click();
            QEvent user(QEvent::User);
            QCoreApplication::sendEvent(&object, &user);
            ++after; // the program goes on
        });
        EXPECT_EQ(shown, (std::vector<QString>{"Rank Roll|Load Error: rank 99", "Rank Roll|",
                                               "Rank Roll|from an event"}));
        // Reached only if none of the three exceptions travelled back through click or sendEvent
        // into the action.
        EXPECT_EQ(after, 1);
    }
    EXPECT_EQ(&dialogs(), consoleDialogs);
}

namespace {

// The decision, over the environment a program can be started in.
TEST(Application, SaysInOneLineWhenNoDesktopIsThere) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        bool platformArgument;
        bool missing;
    };
    // Empty variables count as unset. The xcb platform still needs a display, while offscreen does
    // not, whether it is chosen by the variable or by the -platform argument.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false, true},   {"", "", "", false, true},
        {":0", nullptr, nullptr, false, false},     {nullptr, "wayland-0", nullptr, false, false},
        {nullptr, nullptr, "xcb", false, true},     {nullptr, nullptr, "offscreen", false, false},
        {nullptr, nullptr, nullptr, true, false},
    };
    for (const Case& c : cases) {
        char program[] = "AmberCairn", platform[] = "-platform", offscreen[] = "offscreen";
        char* args[] = {program, platform, offscreen, nullptr};
        // The array is the same for every case; a count of 1 hides the platform argument from the
        // function.
        const int count = c.platformArgument ? 3 : 1;
        // The variables come from this lookup instead of the real environment, so the cases hold
        // on machines with and without a desktop.
        const std::string text = missingDesktopText("AmberCairn", count, args, [&](const char* name) {
            const std::string n = name;
            return n == "DISPLAY" ? c.display : n == "WAYLAND_DISPLAY" ? c.wayland
                                               : n == "QT_QPA_PLATFORM" ? c.platform : nullptr;
        });
        EXPECT_EQ(!text.empty(), c.missing) << (c.display ? c.display : "-") << " " << (c.platform ? c.platform : "-");
        if (c.missing) {
            EXPECT_EQ(text.find('\n'), std::string::npos);
            EXPECT_NE(text.find("AmberCairn needs a desktop"), std::string::npos);
            EXPECT_NE(text.find("xvfb-run ./dev run"), std::string::npos);
        }
    }
}

// Each real program, started with no display, ends at once with that one line and no Qt abort.
TEST(Application, EveryProgramWithoutADesktopPrintsOneLineAndEnds) {
    for (const char* program : {"AmberCairn", "Ledgerforge", "Beastwright", "RankRoll"}) {
        // The three variables are removed for the child only. popen reads just standard output, so
        // 2>&1 brings in what the program writes to standard error.
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") +
                                    AC_PROGRAM_FOLDER + "/" + program + "' 2>&1";
        FILE* output = popen(command.c_str(), "r");
        ASSERT_NE(output, nullptr);
        std::string text;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, output)) text += buffer;
        // The output has been read to its end by now, so the program cannot be stuck on a full
        // pipe while pclose waits for it.
        const int status = pclose(output);
        // An abort would not pass as this: the shell reports a death by signal as 128 plus its
        // number, 134 for SIGABRT.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << program << ": " << status;
        // The whole output is compared, so a single extra line from Qt would fail the test too.
        EXPECT_EQ(text, std::string(program) +
                            " needs a desktop to show its windows, and no display was found (DISPLAY is not set); "
                            "on a machine without one, start it under xvfb-run, e.g. xvfb-run ./dev run\n");
    }
}

} // namespace
