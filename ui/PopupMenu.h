#pragma once
// A pop-up menu that a control opens with the right mouse button (or the context-menu key), and
// radio items in it: checking one, by the user or by code, unchecks the others of its group.
// Captions go through the code-page boundary of Text.h.
#include <functional>
#include <string>

class QAction;
class QMenu;
class QWidget;

// A pop-up menu owned by control and shown at the pointer when the user asks for it there.
QMenu* addPopupMenu(QWidget& control, const char* objectName);
// A checkable item in the menu's one radio group; the handler runs when the user chooses it (or
// trigger() of Menus.h runs it), after it has been checked.
QAction* addRadioItem(QMenu& menu, const char* objectName, const std::string& caption,
                      std::function<void()> handler, bool checkedAtStart = false);
// Checks the item by code; the others of its group are unchecked and no handler runs.
void checkRadioItem(QAction& item);
