#pragma once
// Helpers shared by the magic page's handler files: storing a field (the modified flag follows a
// real change only), the description boxes, and the lists of bonds and pattern items that work
// alike (Add, Remove, renaming an entry).
#include "Dialogs.h"
#include "Functions.h"
#include "ListBox.h"
#include "StackedPanels.h"
#include "MainForm.h"
#include "Text.h"

#include <QListWidgetItem>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace magicpage {

// Stores the value; the modified flag is set only when the field changes.
template <class Field, class Value> bool store(bool& modified, Field& field, const Value& value) {
    if (field == value) return false;
    field = value;
    modified = true;
    return true;
}

// A description box: cleared, then given the text when there is one.
inline void showDescription(QTextEdit& box, const std::string& description) {
    box.clear();
    if (!description.empty()) box.setPlainText(toQString(description));
}

inline std::string memoText(const QTextEdit& box) {
    return fromQString(box.toPlainText());
}

inline void setEntry(ListBox& list, int index, const std::string& text) {
    if (QListWidgetItem* item = list.item(index)) item->setText(toQString(text));
}

// Whether the selection names an entry of the list as it stands.
inline bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

// What the bond lists and the pattern-item list have in common.
template <class Record, std::size_t N> struct EntryList {
    FixedList<Record, N>& records;
    int& count;
    ListBox& list;
    QWidget& panel;
    const char* name; // for the message of a full list
    void (TMainForm::*click)();
    std::string (*label)(const Record&);
};

// Appends a new record, selects it and shows it; a full list changes nothing and says so.
template <class Record, std::size_t N> void addEntry(TMainForm& form, EntryList<Record, N> l) {
    if (l.count < 0) l.count = 0;
    if (l.count >= static_cast<int>(N)) {
        dialogs().showMessage(std::string("The list of ") + l.name + " is full: it holds " + std::to_string(N) +
                              " entries.");
        return;
    }
    l.records[static_cast<std::size_t>(l.count)] = Record();
    l.list.addItem(l.label(l.records[static_cast<std::size_t>(l.count)]));
    l.list.setEnabled(true);
    l.list.setItemIndex(l.count);
    ++l.count;
    form.modified = true;
    (form.*l.click)();
    form.UpdateStatus();
}

// Removes the selected record; the list shows the first of those left, or is disabled with the
// panel hidden when none is left.
template <class Record, std::size_t N> void removeEntry(TMainForm& form, EntryList<Record, N> l) {
    const int at = l.list.itemIndex();
    if (!inRange(at, std::min(l.count, static_cast<int>(N)))) return;
    for (int i = at; i + 1 < l.count; ++i)
        l.records[static_cast<std::size_t>(i)] = l.records[static_cast<std::size_t>(i) + 1];
    --l.count;
    l.records[static_cast<std::size_t>(l.count)] = Record();
    form.modified = true;
    std::vector<std::string> labels;
    for (const Record& record : used(l.records, l.count)) labels.push_back(l.label(record));
    l.list.setItems(labels);
    if (l.count > 0) {
        l.list.setItemIndex(0);
        (form.*l.click)();
    } else {
        l.list.setEnabled(false);
        if (form.MagicDetailsPanels->visiblePanel() == &l.panel) form.MagicDetailsPanels->hidePanels();
    }
    form.UpdateStatus();
}

} // namespace magicpage
