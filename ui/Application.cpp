#include "Application.h"

#include "Controls.h"
#include "MessageBox.h"
#include "StoredText.h"
#include "Text.h"

#include <exception>

Application::Application(int& argc, char** argv, const QString& title) : QApplication(argc, argv) {
    // The name, not the display name: Qt would append a display name to every window caption.
    setApplicationName(title);
    setDialogs(&dialogs_);
    setShell(&shell_);
    keepOpenListKeys(*this);
    keepWheelForScrolling(*this);
    keepTypedTextsStorable(*this);
}

Application::~Application() {
    setShell(nullptr);
    setDialogs(nullptr);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return false;
}

void showException(const std::string& message) {
    runMessageBox(QMessageBox::Critical, toQString(message), QDialogButtonBox::Ok);
}
