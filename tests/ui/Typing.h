#pragma once
// Typing into a widget as the keyboard does, for the GUI tests.
#include <QString>
#include <QTest>
#include <QWidget>

// Types the text into the widget key by key, as the keyboard does; characters beyond ASCII
// arrive as a key with its text, as a keyboard layout or an input method sends them.
inline void typeText(QWidget& widget, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(&widget, static_cast<char>(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}
