#pragma once
// The application object of every program: installs the Qt dialogs and shell, keeps typed texts
// storable (StoredText.h), and shows an exception that escapes an event handler in a message box
// instead of ending the program.
#include "Guard.h"
#include "QtDialogs.h"
#include "QtShell.h"

#include <QApplication>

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
