/*
 * Builds menus, menu items and tool buttons as actions with an object name, a caption and a
 * handler. Menu items and tool buttons are made by the same helper, which sends each handler
 * through runGuarded. Captions pass through the conversions of Text.h both ways, and a file's name
 * has its "&" doubled on the way in. An event filter on the application lets the shortcuts of a
 * window's actions win over the edit that has the focus; it looks for the actions among the
 * window's descendants each time, so actions added later count too.
 */
#include "Menus.h"

#include "Guard.h"
#include "Text.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

QMenu* addMenu(QMenuBar& bar, const char* objectName, const std::string& caption) {
    QMenu* menu = bar.addMenu(toQString(caption));
    menu->setObjectName(QString::fromLatin1(objectName));
    // The menu and its action get different names: "File" gives the action "FileAction".
    menu->menuAction()->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Action"));
    return menu;
}

QMenu* addSubmenu(QMenu& menu, const char* objectName, const std::string& caption) {
    QMenu* sub = menu.addMenu(toQString(caption));
    sub->setObjectName(QString::fromLatin1(objectName));
    // Unlike in addMenu, the submenu and its action share one name, so a lookup by name must also
    // give the type.
    sub->menuAction()->setObjectName(QString::fromLatin1(objectName));
    return sub;
}

namespace {
// The owner is the action's parent and deletes it. An empty handler leaves the action unconnected,
// so the caller can still connect it.
QAction* makeAction(QWidget& owner, const char* objectName, const std::string& caption,
                    std::function<void()> handler) {
    auto* action = new QAction(toQString(caption), &owner);
    action->setObjectName(QString::fromLatin1(objectName));
    if (handler) {
        // The action is also the context of the connection, so the stored handler goes when the
        // action does.
        QObject::connect(action, &QAction::triggered, action,
                         [handler = std::move(handler)] { runGuarded(handler); });
    }
    return action;
}
} // namespace

QAction* addMenuItem(QMenu& menu, const char* objectName, const std::string& caption,
                     std::function<void()> handler, const QKeySequence& shortcut) {
    QAction* action = makeAction(menu, objectName, caption, std::move(handler));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    menu.addAction(action);
    // The shortcut works while the menu is closed: the window owns the action as well.
    if (QWidget* window = menu.window(); window && window != &menu) window->addAction(action);
    return action;
}

void addSeparator(QMenu& menu) {
    menu.addSeparator();
}

QAction* addToolButton(QToolBar& bar, const char* objectName, const std::string& caption,
                       const std::string& hint, std::function<void()> handler) {
    QAction* action = makeAction(bar, objectName, caption, std::move(handler));
    setHint(*action, hint);
    bar.addAction(action);
    return action;
}

void setCaption(QAction& action, const std::string& caption) {
    action.setText(toQString(caption));
}

void setCaption(QAction& action, const ShownPath& name) {
    // Qt takes a single "&" as the accelerator mark: "A&B" is stored as "A&&B" and shown as "A&B".
    // caption() gives back the stored form, with both.
    action.setText(messageQString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

std::string caption(const QAction& action) {
    return fromQString(action.text());
}

void setHint(QAction& action, const std::string& hint) {
    action.setToolTip(toQString(hint));
    action.setStatusTip(toQString(hint));
}

bool trigger(QAction& action) {
    // QAction::trigger() does not look at visibility, so it is tested here. True means the action
    // was triggered, even if it has no handler.
    if (!action.isEnabled() || !action.isVisible()) return false;
    action.trigger();
    return true;
}

namespace {
// Lets a key through to the window's shortcut when it is one of the window's action shortcuts.
class ShortcutKeeper : public QObject {
  public:
    explicit ShortcutKeeper(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    // Qt first offers a key to the focused widget as ShortcutOverride; a widget that accepts it
    // gets the key as plain input. Ignoring the event and returning true keeps it from the widget,
    // so Qt goes on to match shortcuts.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sees the events of the whole application; keys pressed in other windows, such
        // as dialogs, are left alone.
        if (!widget || widget->window() != &window_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : window_.findChildren<QAction*>()) {
            // One key press is compared with the action's first shortcut, so a sequence of several
            // keys does not match. A disabled action leaves the key to the edit.
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed && action->isEnabled()) {
                event->ignore();
                return true; // the edit does not claim the key; the shortcut runs
            }
        }
        return false;
    }

  private:
    QWidget& window_;
};
} // namespace

void keepShortcutsInEdits(QWidget& window) {
    qApp->installEventFilter(new ShortcutKeeper(window));
}
