#pragma once
// A list box whose change handler runs only for the user's selection, never for code that sets
// the items or the index.
#include "UserChange.h"

#include <QListWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ItemTextSizes;

class ListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit ListBox(QWidget* parent = nullptr);

    void onChange(std::function<void()> handler) { changed_ = std::move(handler); }
    void onDoubleClick(std::function<void()> handler) { doubleClicked_ = std::move(handler); }
    // Return, Enter or Space on a selected row: the keyboard's way to what a double click does.
    void onActivate(std::function<void()> handler) { activated_ = std::move(handler); }
    // Whether any handler is set: a control the user can work that answers nothing is a fault.
    bool hasHandler() const { return changed_ || doubleClicked_ || activated_; }
    bool hasDoubleClick() const { return static_cast<bool>(doubleClicked_); }

    int itemIndex() const; // -1: none
    void setItemIndex(int index);
    int itemCount() const { return count(); }
    void addItem(const std::string& item);
    void setItems(const std::vector<std::string>& items);
    std::string itemText(int index) const;
    // For a list that allows several selected rows: their indices in ascending order.
    std::vector<int> selectedIndices() const;
    // Exactly that many rows high, without a scroll bar for them.
    void setVisibleRows(int rows);
    // Rows showing texts measured ahead take their sizes from there (the same as measured now).
    void useMeasuredSizes(std::shared_ptr<const ItemTextSizes> sizes);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::function<void()> changed_;
    std::function<void()> doubleClicked_;
    std::function<void()> activated_;
    UserChange userChange_;
};
