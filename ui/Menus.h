#pragma once
// Menus and the tool bar: one action per command, with an objectName, a caption whose "&" marks the
// accelerator, an optional shortcut and a hint. A menu item and its tool-bar twin are two actions
// where their handlers differ. The captions go through the code-page boundary of Text.h.
#include "ShownPath.h"

#include <QKeySequence>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

QMenu* addMenu(QMenuBar& bar, const char* objectName, const std::string& caption);
QMenu* addSubmenu(QMenu& menu, const char* objectName, const std::string& caption);
QAction* addMenuItem(QMenu& menu, const char* objectName, const std::string& caption,
                     std::function<void()> handler, const QKeySequence& shortcut = {});
void addSeparator(QMenu& menu);
// A tool button with a text caption (and the hint as its tool tip and status text).
QAction* addToolButton(QToolBar& bar, const char* objectName, const std::string& caption,
                       const std::string& hint, std::function<void()> handler);

void setCaption(QAction& action, const std::string& caption);
// A file's name as the caption, as the system names it, its "&" shown as itself.
void setCaption(QAction& action, const ShownPath& name);
std::string caption(const QAction& action);
void setHint(QAction& action, const std::string& hint);

// A caption names a file through shownPath: a path itself would show as code-page text.
template <class P, RefusedPath<P> = 0> void setCaption(QAction&, const P&) = delete;
template <class P, RefusedPath<P> = 0, class... Rest>
QAction* addMenuItem(QMenu&, const char*, const P&, Rest&&...) = delete;
template <class P, RefusedPath<P> = 0> QMenu* addSubmenu(QMenu&, const char*, const P&) = delete;

// Runs an action as the user's choice does: only when it is enabled and visible. Returns whether it ran.
bool trigger(QAction& action);

// The shortcuts of the window's actions also work while an edit has the focus, where the edit
// would otherwise keep keys such as Ctrl+A for itself.
void keepShortcutsInEdits(QWidget& window);
