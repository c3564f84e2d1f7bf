#pragma once
// Typing into a control as the user does, from a short script: a plain character is typed as its
// key; a name in angle brackets is a key: <End>, <Home>, <BS> (Backspace), <Del>, <All> (the whole
// text selected with Home and Shift+End, as Ctrl+A is a window's shortcut in some programs), <Ret>
// (Return), <Out> (the focus moves to another control of the window).
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

#include "Typing.h"

inline void typeScript(QWidget& control, QWidget& elsewhere, const std::string& script) {
    QApplication::setActiveWindow(control.window());
    if (!control.hasFocus()) control.setFocus(Qt::MouseFocusReason);
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '<') {
            typeText(control, QString(QChar(script[i])));
            continue;
        }
        const std::size_t end = script.find('>', i);
        ASSERT_NE(end, std::string::npos) << script;
        const std::string key = script.substr(i + 1, end - i - 1);
        i = end;
        if (key == "End") QTest::keyClick(&control, Qt::Key_End);
        else if (key == "Home") QTest::keyClick(&control, Qt::Key_Home);
        else if (key == "BS") QTest::keyClick(&control, Qt::Key_Backspace);
        else if (key == "Del") QTest::keyClick(&control, Qt::Key_Delete);
        else if (key == "All") {
            QTest::keyClick(&control, Qt::Key_Home);
            QTest::keyClick(&control, Qt::Key_End, Qt::ShiftModifier);
        }
        else if (key == "Ret") QTest::keyClick(&control, Qt::Key_Return);
        else if (key == "Out") elsewhere.setFocus(Qt::TabFocusReason);
        else FAIL() << "no key <" << key << "> in " << script;
    }
}
