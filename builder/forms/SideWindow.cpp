/*
 * Gives side windows a common way in and out: showing one disables its opener, and leaving or
 * closing it enables the main window again. Until setMainWindowWidget has been called, opener() is
 * null and leaving just hides the window.
 */
#include "SideWindow.h"

#include "Windows.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {
QWidget* theMainWindow = nullptr;
}

QWidget* mainWindowWidget() {
    return theMainWindow;
}

void setMainWindowWidget(QWidget* window) {
    theMainWindow = window;
}

SideWindow::SideWindow(const char* objectName, const std::string& caption) : QWidget(nullptr, Qt::Window) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(toQString(caption));
    centreOnEveryShow(*this);
}

QWidget* SideWindow::opener() const {
    return mainWindowWidget();
}

void SideWindow::leave() {
    if (QWidget* w = opener()) enableWindow(*w, true);
    hideWindow(*this);
}

void SideWindow::keyPressEvent(QKeyEvent* event) {
    if (!answerSideWindowKey(*this, *event)) QWidget::keyPressEvent(event);
}

void SideWindow::closeEvent(QCloseEvent* event) {
    if (QWidget* w = opener()) enableWindow(*w, true);
    event->accept(); // the close hides the window; it is never destroyed
}

// Leaving enables the registered main window, whichever opener was passed here.
void showSideWindow(QWidget& opener, SideWindow& window) {
    enableWindow(opener, false);
    showWindow(window);
}
