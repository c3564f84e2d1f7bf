/*
 * Every ordering question goes through before(): setItems sorts a copy with it, and addItem finds
 * its place by a binary search that relies on it. That search is right only while the list is
 * already in this order, so a list handed to setSortedItems must have gone through sortItems
 * first.
 */
#include "SortedListBox.h"

#include "Text.h"

#include <algorithm>

SortedListBox::SortedListBox(QWidget* parent) : ListBox(parent) {}

bool SortedListBox::before(const std::string& a, const std::string& b) {
    const int byLetters = QString::compare(toQString(a), toQString(b), Qt::CaseInsensitive);
    if (byLetters != 0) return byLetters < 0;
    return a < b;
}

int SortedListBox::addItem(const std::string& item) {
    int low = 0;
    int high = count();
    // Finds the first item that does not stand before the new one, so a duplicate lands ahead of
    // its equal: adding "b" to "a", "b", "c" ends with low at 1.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (before(itemText(middle), item))
            low = middle + 1;
        else
            high = middle;
    }
    insertItem(low, toQString(item));
    return low;
}

void SortedListBox::sortItems(std::vector<std::string>& items) {
    std::stable_sort(items.begin(), items.end(), before);
}

void SortedListBox::setItems(const std::vector<std::string>& items) {
    std::vector<std::string> sorted = items;
    sortItems(sorted);
    ListBox::setItems(sorted);
}

void SortedListBox::setSortedItems(const std::vector<std::string>& sorted) {
    ListBox::setItems(sorted);
}

std::vector<std::string> SortedListBox::items() const {
    std::vector<std::string> all;
    all.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        all.push_back(itemText(i));
    return all;
}

int SortedListBox::indexOf(const std::string& item) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == item) return i;
    return -1;
}
