#pragma once
// Finds the controls of a window that the user can work and that answer nothing: a button, tool
// button, menu action, check box, radio button, combo box, edit, spinner, list, grid, tree or text
// box whose signals have no connection of the window's and whose own handler (the controls of ui/) is not set.
// Header only, for the GUI test programs of every window library.
#include "Controls.h"
#include "ListBox.h"
#include "Memo.h"
#include "RadioGroup.h"
#include "StringGrid.h"
#include "TreeView.h"
#include "UpDown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace wiring {

// receivers is protected; a pointer to it taken through a subclass calls it on any object.
struct SignalPeek : QObject {
    using QObject::receivers;
};

// A control as made, before any window connects it: the connections it makes to itself (an item
// view answering its own clicks, a ui control calling its handler) are not the window's.
inline const QObject* freshOfKind(const QObject& object) {
    static const auto made = [] {
        auto* all = new std::map<std::string, QObject*>; // lives to the end of the test program
        auto add = [all](QObject* o) { (*all)[o->metaObject()->className()] = o; };
        add(new QAction(nullptr));
        add(new QPushButton);
        add(new QToolButton);
        add(new QCheckBox);
        add(new QRadioButton);
        add(new QComboBox);
        add(new QLineEdit);
        add(new QSpinBox);
        add(new QListWidget);
        add(new QTreeWidget);
        add(new QTableWidget);
        add(new QTextEdit);
        add(new QPlainTextEdit);
        add(new StringGrid);
        add(new ListBox);
        add(new TreeView);
        add(new Memo);
        return all;
    }();
    for (const QMetaObject* meta = object.metaObject(); meta; meta = meta->superClass())
        if (auto it = made->find(meta->className()); it != made->end()) return it->second;
    return nullptr;
}

// Whether the window connected any of the signals (more receivers than a fresh control has).
inline bool anyConnected(const QObject& object, std::initializer_list<const char*> signatures) {
    int (QObject::*receivers)(const char*) const = &SignalPeek::receivers;
    const QObject* fresh = freshOfKind(object);
    for (const char* signature : signatures) {
        if (object.metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature).constData()) < 0)
            continue;
        const QByteArray code = QByteArray("2") + QMetaObject::normalizedSignature(signature);
        const int mine = (object.*receivers)(code.constData());
        const int made = fresh && fresh->metaObject()->indexOfSignal(code.constData() + 1) >= 0
                             ? (fresh->*receivers)(code.constData())
                             : 0;
        if (mine > made) return true;
    }
    return false;
}

// A part of one of Qt's own composite controls (a spinner's edit, a list's cell editor, a tab
// bar's arrows): wired by Qt.
inline bool insideQtControl(const QObject& object, const QWidget& window) {
    if (object.objectName().startsWith(QLatin1String("qt_"))) return true;
    for (const QObject* p = object.parent(); p && p != &window; p = p->parent()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QScrollBar*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
    }
    return false;
}

inline bool actionWired(const QAction& action) {
    return anyConnected(action, {"triggered(bool)", "toggled(bool)"});
}

inline bool buttonWired(const QAbstractButton& button) {
    if (auto* tool = qobject_cast<const QToolButton*>(&button); tool && tool->defaultAction())
        return actionWired(*tool->defaultAction());
    if (anyConnected(button, {"clicked(bool)", "toggled(bool)", "pressed()", "released()"})) return true;
    if (const QButtonGroup* group = button.group();
        group && anyConnected(*group, {"buttonClicked(QAbstractButton*)", "idClicked(int)",
                                       "buttonToggled(QAbstractButton*,bool)", "idToggled(int,bool)"}))
        return true;
    for (const QObject* p = button.parent(); p; p = p->parent())
        if (auto* radios = qobject_cast<const RadioGroup*>(p)) return radios->hasHandler();
    return false;
}

inline bool lineEditWired(const QLineEdit& edit) {
    // The exit handler of Controls.h watches the edit's events.
    if (edit.findChild<ui_detail::ExitWatcher*>(QString(), Qt::FindDirectChildrenOnly)) return true;
    return anyConnected(edit, {"textChanged(QString)", "textEdited(QString)", "editingFinished()",
                               "returnPressed()"});
}

inline bool itemViewWired(const QAbstractItemView& view) {
    if (auto* grid = qobject_cast<const StringGrid*>(&view); grid && grid->hasHandler()) return true;
    if (auto* list = qobject_cast<const ListBox*>(&view); list && list->hasHandler()) return true;
    if (auto* tree = qobject_cast<const TreeView*>(&view); tree && tree->hasHandler()) return true;
    if (anyConnected(view, {"clicked(QModelIndex)", "doubleClicked(QModelIndex)", "activated(QModelIndex)",
                            "pressed(QModelIndex)", "itemSelectionChanged()", "currentRowChanged(int)",
                            "currentItemChanged(QListWidgetItem*,QListWidgetItem*)", "itemClicked(QListWidgetItem*)",
                            "itemDoubleClicked(QListWidgetItem*)", "itemChanged(QListWidgetItem*)",
                            "currentItemChanged(QTreeWidgetItem*,QTreeWidgetItem*)",
                            "itemClicked(QTreeWidgetItem*,int)", "itemDoubleClicked(QTreeWidgetItem*,int)",
                            "itemChanged(QTreeWidgetItem*,int)", "cellChanged(int,int)", "cellClicked(int,int)",
                            "cellDoubleClicked(int,int)", "currentCellChanged(int,int,int,int)",
                            "itemChanged(QTableWidgetItem*)"}))
        return true;
    const QItemSelectionModel* selection = view.selectionModel();
    return selection && anyConnected(*selection, {"selectionChanged(QItemSelection,QItemSelection)",
                                                  "currentChanged(QModelIndex,QModelIndex)",
                                                  "currentRowChanged(QModelIndex,QModelIndex)"});
}

// What the user can work in the window and what answers it. Read-only edits and text boxes show
// values and are left out.
inline std::string unwiredKind(QObject& object) {
    if (auto* action = qobject_cast<QAction*>(&object)) {
        if (action->isSeparator() || action->menu() || action->text().isEmpty()) return {};
        return actionWired(*action) ? std::string() : "menu action";
    }
    auto* widget = qobject_cast<QWidget*>(&object);
    if (!widget) return {};
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return buttonWired(*button) ? "" : "button";
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        const bool wired = anyConnected(*box, {"currentIndexChanged(int)", "activated(int)", "textActivated(QString)",
                                               "currentTextChanged(QString)", "editTextChanged(QString)"}) ||
                           (box->lineEdit() && lineEditWired(*box->lineEdit()));
        return wired ? "" : "combo box";
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->isReadOnly()) return {};
        return lineEditWired(*edit) ? "" : "edit";
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (spin->isReadOnly()) return {};
        return anyConnected(*spin, {"valueChanged(int)", "valueChanged(double)", "textChanged(QString)",
                                    "editingFinished()"})
                   ? ""
                   : "spinner";
    }
    if (auto* updown = qobject_cast<UpDown*>(widget)) {
        // Arrows bound to an edit change it; the edit's handler answers.
        const QLineEdit* bound = updown->associate();
        return updown->hasHandler() || (bound && lineEditWired(*bound)) ? "" : "spinner";
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) return itemViewWired(*view) ? "" : "list, grid or tree";
    if (auto* memo = qobject_cast<Memo*>(widget); memo && memo->hasHandler()) return {};
    if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        if (text->isReadOnly()) return {};
        return anyConnected(*text, {"textChanged()"}) ? "" : "text box";
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        if (plain->isReadOnly()) return {};
        return anyConnected(*plain, {"textChanged()"}) ? "" : "text box";
    }
    return {};
}

// The controls of the window (its own and its menus') that answer nothing, as "kind objectName",
// leaving out the names the caller lists as intentionally inert (with the reason beside them).
inline std::vector<std::string> unwiredControls(QWidget& window, const std::map<std::string, std::string>& inert = {}) {
    std::vector<std::string> found;
    std::vector<QObject*> objects;
    for (QObject* o : window.findChildren<QObject*>())
        objects.push_back(o);
    for (QAction* a : window.actions())
        objects.push_back(a);
    for (QObject* object : objects) {
        if (insideQtControl(*object, window)) continue;
        const std::string kind = unwiredKind(*object);
        if (kind.empty()) continue;
        const std::string name = object->objectName().toStdString();
        if (inert.count(name)) continue;
        std::string caption;
        if (auto* action = qobject_cast<QAction*>(object)) caption = action->text().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(object)) caption = button->text().toStdString();
        found.push_back(kind + " " + (name.empty() ? "(no name)" : name) + (caption.empty() ? "" : " \"" + caption + "\""));
    }
    return found;
}

} // namespace wiring
