/*
 * Switches a window's controls on in the constructor or off in the destructor, depending on the
 * entry flag, so the object's scope must span the whole show step. Both ends use the same walk
 * over the window's descendants.
 */
#include "DetailControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

#include "UpDown.h"

namespace {

bool isControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const UpDown*>(w);
}

} // namespace

DetailControls::DetailControls(QWidget& window, bool entry, std::initializer_list<const QWidget*> kept)
    : window_(window), entry_(entry), kept_(kept) {
    if (entry_) enable(true);
}

DetailControls::~DetailControls() {
    if (!entry_) enable(false);
}

void DetailControls::enable(bool enabled) {
    for (QWidget* w : window_.findChildren<QWidget*>()) {
        if (!isControl(w) || w->isWindow()) continue;
        // Only the outermost control: the parts of a box, a spinner or a list follow it.
        bool inner = false;
        // Starts at the control itself, so a kept control is skipped too, but p != w stops it
        // counting as its own container. The line edit inside a combo box is skipped because its
        // parent is a control.
        for (const QWidget* p = w; p && p != &window_ && !inner; p = p->parentWidget())
            inner = std::find(kept_.begin(), kept_.end(), p) != kept_.end() || (p != w && isControl(p));
        if (inner) continue;
        w->setEnabled(enabled);
    }
}
