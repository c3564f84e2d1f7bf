#pragma once
// A list box that keeps its items in alphabetical order (letters compared ignoring case, then
// byte-wise, so that two names differing only in case keep a fixed order); every item added goes
// to its sorted place. Its handlers run as ListBox's do: for the user, never for code.
#include "ListBox.h"

class SortedListBox : public ListBox {
    Q_OBJECT
  public:
    explicit SortedListBox(QWidget* parent = nullptr);

    // Inserts the item at its place and returns that index.
    int addItem(const std::string& item);
    void setItems(const std::vector<std::string>& items);
    // Items already in the order setItems gives them (sortItems), set without sorting again.
    void setSortedItems(const std::vector<std::string>& sorted);
    // The items in list order: what setItems does before it sets them.
    static void sortItems(std::vector<std::string>& items);
    // Every item, in list order.
    std::vector<std::string> items() const;
    // The index of the item equal byte for byte, or -1.
    int indexOf(const std::string& item) const;

    // True when a stands before b.
    static bool before(const std::string& a, const std::string& b);
};
