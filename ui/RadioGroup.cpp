/*
 * Shows a list of captions as exclusive radio buttons whose group ids are their indexes. Choices
 * by the user and by setItemIndex both arrive at the toggle connection made in the constructor,
 * which runs clicked_ when the index differs from last_. setItems starts over with nothing checked
 * and runs no handler.
 */
#include "RadioGroup.h"

#include "Guard.h"
#include "Text.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const std::string& caption, QWidget* parent)
    : QGroupBox(toQString(caption), parent), group_(new QButtonGroup(this)) {
    new QVBoxLayout(this);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (!on) return;
        const int now = itemIndex();
        if (now == last_) return;
        last_ = now;
        if (clicked_) runGuarded(clicked_);
    });
}

void RadioGroup::setItems(const std::vector<std::string>& items) {
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    last_ = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(toQString(items[i]), this);
        // Takes the box's objectName as it is now, so that must be set before the items: "kind"
        // gives kind0, kind1.
        b->setObjectName(objectName() + QString::number(i));
        group_->addButton(b, static_cast<int>(i));
        layout()->addWidget(b);
        buttons_.push_back(b);
    }
}

int RadioGroup::itemCount() const {
    return static_cast<int>(buttons_.size());
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (index == itemIndex()) return;
    if (index < 0 || index >= itemCount()) {
        // An exclusive group refuses to uncheck its checked button. The connection ignores buttons
        // going off, so last_ and clicked_ are handled here.
        group_->setExclusive(false);
        for (QRadioButton* b : buttons_) b->setChecked(false);
        group_->setExclusive(true);
        last_ = -1;
        if (clicked_) runGuarded(clicked_);
        return;
    }
    buttons_[static_cast<std::size_t>(index)]->setChecked(true);
}

QRadioButton* RadioGroup::button(int index) const {
    if (index < 0 || index >= itemCount()) return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}
