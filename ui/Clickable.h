#pragma once
// Clicks and double clicks on widgets that have no click event of their own: labels, pictures and
// panels. The handlers run for the left mouse button, only while the widget is enabled.
#include <functional>

class QWidget;

void onClick(QWidget& widget, std::function<void()> handler);
void onDoubleClick(QWidget& widget, std::function<void()> handler);
// Works a click or double click as the user's mouse does (tests, keyboard twins).
void click(QWidget& widget);
void doubleClick(QWidget& widget);
// Whether the widget has a handler for a click or a double click.
bool answersClick(const QWidget& widget);
bool answersDoubleClick(const QWidget& widget);
