#pragma once
// Finds the controls of a window that have no object name: what takes input (buttons, edits,
// boxes, spinners, lists, grids, trees, tab bars) and the labels that show a value. A label shows a
// value when it is blank or holds no letter (a count, a sum, a step), or when its text changed
// since a snapshot taken before the window was filled; caption labels hold words that stay.
// Header only, for the GUI test programs of every window library.
#include "UpDown.h"
#include "Wiring.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <QToolButton>

#include <map>
#include <string>
#include <vector>

namespace naming {

using LabelTexts = std::map<const QLabel*, QString>;

// The texts of the window's labels now, to tell the labels a fill changes from the captions.
inline LabelTexts labelTexts(const QWidget& window) {
    LabelTexts texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts[label] = label->text();
    return texts;
}

inline bool showsValue(const QLabel& label) {
    if (label.buddy()) return false; // a caption in front of its control
    const QString text = label.text();
    for (QChar c : text)
        if (c.isLetter()) return false;
    return true;
}

// The kind of control the widget is, or nothing for a widget that is no control (a panel, a group
// box's frame, a caption).
inline std::string controlKind(const QWidget& widget, const LabelTexts& before = {}) {
    if (qobject_cast<const QAbstractButton*>(&widget)) return "button";
    if (qobject_cast<const QComboBox*>(&widget)) return "combo box";
    if (qobject_cast<const QLineEdit*>(&widget)) return "edit";
    if (qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const UpDown*>(&widget)) return "spinner";
    if (qobject_cast<const QAbstractItemView*>(&widget)) return "list, grid or tree";
    if (qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget)) return "text box";
    if (qobject_cast<const QTabWidget*>(&widget)) return "tabs";
    if (qobject_cast<const QTabBar*>(&widget)) return "tab bar";
    if (qobject_cast<const QAbstractSlider*>(&widget)) return "slider";
    if (qobject_cast<const QProgressBar*>(&widget)) return "progress bar";
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        const auto it = before.find(label);
        if (showsValue(*label) || (it != before.end() && it->second != label->text())) return "value label";
    }
    return {};
}

// A part that a control makes of its own (a tab widget's bar, a spinner's arrows, a scroll area's
// bars, a tool bar's button for its action): named by its owner, or nameless by Qt.
inline bool partOfItsOwner(const QWidget& widget, const QWidget& window) {
    if (wiring::insideQtControl(widget, window)) return true;
    if (qobject_cast<const UpDown*>(widget.parentWidget())) return true;
    if (auto* tool = qobject_cast<const QToolButton*>(&widget);
        tool && tool->defaultAction() && !tool->defaultAction()->objectName().isEmpty())
        return true;
    if (qobject_cast<const QTabBar*>(&widget) && qobject_cast<const QTabWidget*>(widget.parentWidget()))
        return true;
    if (qobject_cast<const QAbstractSlider*>(&widget) && widget.parentWidget() &&
        widget.parentWidget()->objectName().startsWith(QLatin1String("qt_")))
        return true; // a scroll area's bars live in Qt's own containers
    return false;
}

// The controls of the window without an object name, as "kind "text" in parent", leaving out the
// "kind text" the caller lists with the reason beside it.
inline std::vector<std::string> unnamedControls(QWidget& window, const LabelTexts& before = {},
                                                const std::map<std::string, std::string>& excepted = {}) {
    std::vector<std::string> found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() || partOfItsOwner(*widget, window)) continue;
        const std::string kind = controlKind(*widget, before);
        if (kind.empty()) continue;
        std::string text;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text().toStdString();
        if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text().toStdString();
        if (excepted.count(kind + " " + text)) continue;
        found.push_back(kind + " \"" + text + "\" in " + widget->parentWidget()->metaObject()->className());
    }
    return found;
}

} // namespace naming
