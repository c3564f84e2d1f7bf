#pragma once
// A captioned group of radio buttons addressed by item index. The click handler runs whenever the
// chosen item changes, by the user or by code (as a check box's does).
#include <QGroupBox>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit RadioGroup(const std::string& caption, QWidget* parent = nullptr);

    void setItems(const std::vector<std::string>& items);
    int itemCount() const;
    int itemIndex() const; // -1: none
    // An index outside the items chooses none.
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

    void onClick(std::function<void()> handler) { clicked_ = std::move(handler); }
    // Whether any handler is set: a control the user can work that answers nothing is a fault.
    bool hasHandler() const { return bool(clicked_); }

  private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    std::function<void()> clicked_;
    int last_ = -1;
};
