#pragma once
// Keys pressed in real shown windows as the user's keyboard presses them, and the checks every
// window shares: Escape leaves a side window, Return presses its default button, Tab leaves a
// grid, list or memo for the next control.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace keydrive {

// Pressed and released on the control with the focus (shortcuts first, as Qt delivers them).
inline void press(QWidget& window, Qt::Key key) {
    QApplication::setActiveWindow(&window);
    QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == &window
                          ? QApplication::focusWidget()
                          : &window;
    const QString typed = key == Qt::Key_Return ? QStringLiteral("\r") : key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
}

inline QPushButton* defaultButton(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->isEnabled()) return button;
    return nullptr;
}

// Shown by show(), Escape hides the window; shown again, Return clicks its default button (if it
// has one) whatever control has the focus, a memo's line break apart.
inline void escapeAndReturn(QWidget& window, const std::function<void()>& show) {
    show();
    ASSERT_TRUE(window.isVisible());
    press(window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape";
    show();
    QPushButton* ok = defaultButton(window);
    if (!ok) return;
    int clicks = 0;
    auto counting = QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    press(window, Qt::Key_Return);
    QObject::disconnect(counting);
    EXPECT_EQ(clicks, 1) << "Return presses " << ok->objectName().toStdString();
    if (window.isVisible()) press(window, Qt::Key_Escape);
}

// Tab in the control moves the focus on to another control of the same window.
inline void tabLeaves(QWidget& control) {
    QWidget& window = *control.window();
    QApplication::setActiveWindow(&window);
    control.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control.hasFocus()) << control.objectName().toStdString();
    press(window, Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    EXPECT_NE(now, &control) << "Tab stays in " << control.objectName().toStdString();
    EXPECT_TRUE(now && now->window() == &window);
}

} // namespace keydrive
