#pragma once
// Windows on a desktop with a window manager, which draws their frames (title bar and borders)
// and places them as on a user's screen: the tests named OnDesktop run only when their test
// program runs there (tests/on_desktop.sh starts Xvfb and openbox and runs it); elsewhere they
// are skipped.
#include "QtTestApp.h"
#include "Windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline bool onDesktop() {
    testApp();
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The program's windows, each shown once: the frameless ones (splash windows) are windows too.
inline std::vector<QWidget*> programWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::SplashScreen) continue;
        if (widget->objectName().isEmpty() || widget->objectName() == QLatin1String("MessageBox")) continue;
        windows.push_back(widget);
    }
    return windows;
}

// The window shown as its opener shows it; its whole frame, once the window manager has drawn it,
// lies in the free area of the screen, the window no smaller than its minimum size.
inline void expectShownWithinScreen(QWidget& window) {
    const std::string name = window.objectName().toStdString();
    showWindow(window);
    const bool frameless =
        window.windowFlags().testFlag(Qt::FramelessWindowHint) || window.windowType() == Qt::SplashScreen;
    EXPECT_TRUE(processEventsUntil([&] {
        return window.isVisible() && window.windowHandle() &&
               (frameless || !window.windowHandle()->frameMargins().isNull());
    })) << name
        << " got no frame";
    const QRect area = window.screen()->availableGeometry();
    // The frame's place and the window's size follow the window manager's answers, which on a busy
    // machine may come after the window was placed and sized again: the window is judged once they
    // agree with what it asked for last.
    processEventsUntil([&] {
        return area.contains(window.frameGeometry()) && window.width() >= window.minimumWidth() &&
               window.height() >= window.minimumHeight();
    });
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << name << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " on " << area.width() << "x" << area.height();
    EXPECT_GE(window.width(), window.minimumWidth()) << name;
    EXPECT_GE(window.height(), window.minimumHeight()) << name;
    hideWindow(window);
    QCoreApplication::processEvents();
}
