// The programs' application object: the Qt dialogs and shell installed, an exception that escapes
// a handler shown in a message box while the program goes on.
#include "Application.h"
#include "Controls.h"
#include "MessageBox.h"

#include "QtTestApp.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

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
    std::function<void()> arm = [&] {
        whenModal<MessageBox>([&](MessageBox& box) {
            shown.push_back(box.windowTitle() + "|" + box.text());
            box.accept();
            arm();
        });
    };
    arm();
    QTimer::singleShot(0, &app, [&] {
        action();
        QCoreApplication::quit();
    });
    app.exec();
    return shown;
}

} // namespace

TEST(Application, InstallsTheQtDialogsAndShellAndShowsEscapedExceptions) {
    Dialogs* consoleDialogs = &dialogs();
    {
        Application app(argc, argv, "Rank Roll");
        app.setQuitOnLastWindowClosed(false);
        EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
        EXPECT_NE(dynamic_cast<QtShell*>(&shell()), nullptr);
        EXPECT_EQ(QApplication::applicationName(), "Rank Roll");
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Rank Roll");

        QPushButton button, unknown;
        onClick(button, [] { throw std::runtime_error("Load Error: rank 99"); });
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
        EXPECT_EQ(after, 1);
    }
    EXPECT_EQ(&dialogs(), consoleDialogs);
}
