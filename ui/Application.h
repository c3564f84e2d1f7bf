#pragma once
// The application object of every program: installs the Qt dialogs and shell, keeps typed texts
// storable (StoredText.h), and shows an exception that escapes an event handler in a message box
// instead of ending the program.
#include "Guard.h"
#include "QtDialogs.h"
#include "QtShell.h"

#include <QApplication>

#include <functional>
#include <string>

// The one line a program prints, before Qt starts, when it would show its windows on a desktop
// and none is there (no X or Wayland display); empty when a display is set, or another platform
// (offscreen, a -platform argument) was chosen. `environment` reads a variable (null when unset).
std::string missingDesktopText(const std::string& program, int argc, char** argv,
                               const std::function<const char*(const char*)>& environment);

// For work begun before Qt starts (the tables read ahead): sets the user's locale, as the
// application object would, so that numbers read meanwhile take the decimal point they will have;
// false when no desktop is there, for then the application object ends the process at once.
bool prepareForWorkBeforeQt(int argc, char** argv);

class Application : public QApplication {
  public:
    // The title shows in message boxes and the task bar.
    Application(int& argc, char** argv, const QString& title);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    QtDialogs dialogs_;
    QtShell shell_;
};
