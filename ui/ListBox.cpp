#include "ListBox.h"

#include "Guard.h"
#include "Text.h"

#include <QMouseEvent>

#include <algorithm>

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (userInput_) changedByUser_ = true;
    });
}

// Runs an input event; a selection changed meanwhile is the user's, and the handler runs once
// afterwards, outside the event, so that it may set the index itself without running again.
template <class Base> void ListBox::byUser(Base base) {
    userInput_ = true;
    changedByUser_ = false;
    base();
    userInput_ = false;
    if (changedByUser_ && changed_) {
        changedByUser_ = false;
        runGuarded(changed_);
    }
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    byUser([&] { QListWidget::mousePressEvent(event); });
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
    byUser([&] { QListWidget::mouseMoveEvent(event); });
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    byUser([&] { QListWidget::mouseReleaseEvent(event); });
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    byUser([&] { QListWidget::mouseDoubleClickEvent(event); });
    if (doubleClicked_ && itemAt(event->position().toPoint())) runGuarded(doubleClicked_);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    byUser([&] { QListWidget::keyPressEvent(event); });
}

int ListBox::itemIndex() const {
    QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected()) return -1;
    return row(item);
}

void ListBox::setItemIndex(int index) {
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
    for (const std::string& item : items)
        QListWidget::addItem(toQString(item));
}

std::string ListBox::itemText(int index) const {
    QListWidgetItem* it = item(index);
    return it ? fromQString(it->text()) : std::string();
}

std::vector<int> ListBox::selectedIndices() const {
    std::vector<int> out;
    for (QListWidgetItem* it : selectedItems())
        out.push_back(row(it));
    std::sort(out.begin(), out.end());
    return out;
}
