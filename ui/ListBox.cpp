/*
 * Mouse and key events reach QListWidget through one UserChange object, which is also told of each
 * selection change; the setters call QListWidget without it. Double clicks and activation keys
 * have handlers of their own, run guarded. An index of -1 stands for no selected row throughout.
 */
#include "ListBox.h"

#include "Guard.h"
#include "ItemTextSizes.h"
#include "Text.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        userChange_.noteChange();
    });
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    userChange_.byUser([&] { QListWidget::mousePressEvent(event); }, changed_);
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
    userChange_.byUser([&] { QListWidget::mouseMoveEvent(event); }, changed_);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    userChange_.byUser([&] { QListWidget::mouseReleaseEvent(event); }, changed_);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    userChange_.byUser([&] { QListWidget::mouseDoubleClickEvent(event); }, changed_);
    // Runs after the list has handled the event; a double click on the empty area below the rows
    // has no item and is ignored.
    if (doubleClicked_ && itemAt(event->position().toPoint())) runGuarded(doubleClicked_);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool activation = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Enter on the number pad carries KeypadModifier, so that one is masked out. With another
    // modifier, no handler or no selected row, the key goes to the list as usual.
    if (activation && activated_ && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        itemIndex() >= 0) {
        event->accept();
        runGuarded(activated_);
        return;
    }
    userChange_.byUser([&] { QListWidget::keyPressEvent(event); }, changed_);
}

int ListBox::itemIndex() const {
    QListWidgetItem* item = currentItem();
    // A current row can be unselected, and then counts as none.
    if (!item || !item->isSelected()) return -1;
    return row(item);
}

void ListBox::setItemIndex(int index) {
    // With three items, -1 and 3 both clear the selection and the current row.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void ListBox::addItem(const std::string& item) {
    QListWidget::addItem(toQString(item));
}

void ListBox::setItems(const std::vector<std::string>& items) {
    clear();
    QListWidget::addItems(toQStrings(items)); // in one go: one insertion for the list's model, not one per entry
}

std::string ListBox::itemText(int index) const {
    QListWidgetItem* it = item(index);
    return it ? fromQString(it->text()) : std::string();
}

std::vector<int> ListBox::selectedIndices() const {
    std::vector<int> out;
    for (QListWidgetItem* it : selectedItems())
        out.push_back(row(it));
    // Qt promises no order for selectedItems.
    std::sort(out.begin(), out.end());
    return out;
}

void ListBox::setVisibleRows(int rows) {
    const bool probe = count() == 0; // a row's height is known only from a row
    if (probe) QListWidget::addItem(QStringLiteral("X"));
    // Row 0 stands for all rows: a height of 18, spacing 1, frame 1 and four rows give 4 * 20 + 2
    // = 82. The probe is deleted by hand because takeItem gives up ownership.
    const int row = sizeHintForRow(0) + 2 * spacing();
    if (probe) delete takeItem(0);
    setFixedHeight(rows * row + 2 * frameWidth());
}

void ListBox::useMeasuredSizes(std::shared_ptr<const ItemTextSizes> sizes) {
    QAbstractItemDelegate* previous = itemDelegate();
    setItemDelegate(new MeasuredItemDelegate(std::move(sizes), this));
    // A view does not own its delegate, so the replaced one is deleted here, but only if this list
    // is its parent.
    if (previous && previous->parent() == this) delete previous;
}
