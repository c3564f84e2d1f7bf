/*
 * Gives a control a context menu and fills it with mutually exclusive items. addPopupMenu hangs
 * the menu on the control and opens it on request. addRadioItem then finds or creates the
 * exclusive action group, which is kept as a child of the menu, so no caller has to hold it and it
 * goes when the menu goes.
 */
#include "PopupMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

#include "Guard.h"
#include "Text.h"

QMenu* addPopupMenu(QWidget& control, const char* objectName) {
    auto* menu = new QMenu(&control);
    menu->setObjectName(QString::fromLatin1(objectName));
    control.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&control, &QWidget::customContextMenuRequested, menu, [menu, &control](const QPoint& at) {
        menu->popup(control.mapToGlobal(at));
    });
    return menu;
}

namespace {
QActionGroup& radioGroup(QMenu& menu) {
    auto* group = menu.findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QActionGroup(&menu);
        group->setExclusive(true);
    }
    return *group;
}
} // namespace

QAction* addRadioItem(QMenu& menu, const char* objectName, const std::string& caption,
                      std::function<void()> handler, bool checkedAtStart) {
    auto* item = new QAction(toQString(caption), &menu);
    item->setObjectName(QString::fromLatin1(objectName));
    item->setCheckable(true);
    // The item joins the group before it is checked, so that checking it here unchecks one added
    // earlier.
    radioGroup(menu).addAction(item);
    item->setChecked(checkedAtStart);
    if (handler)
        QObject::connect(item, &QAction::triggered, item, [handler = std::move(handler)] { runGuarded(handler); });
    menu.addAction(item);
    return item;
}

void checkRadioItem(QAction& item) {
    item.setChecked(true); // toggled, not triggered: no handler runs
}
