/*
 * Two stacked arrow buttons step an int position kept within min_ and max_, optionally tied to a
 * line edit. The position reaches the edit through writeEdit, and typed numbers come back through
 * textChanged and followEdit; writing_ keeps the widget's own writes from being read back. The Up
 * and Down keys in the edit take the same path as the buttons.
 */
#include "UpDown.h"

#include "Guard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setArrowType(button == up_ ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        // Without focus on the buttons, the caret stays in the edit while they are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(16);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(up_, &QToolButton::clicked, this, [this] { click(true); });
    connect(down_, &QToolButton::clicked, this, [this] { click(false); });
}

void UpDown::associate(QLineEdit* edit) {
    associateUnwritten(edit);
    writeEdit();
}

// Releases the former edit first, or its keys and text would still drive this widget. The new
// edit's text is left alone and not read until it changes or a step is made.
void UpDown::associateUnwritten(QLineEdit* edit) {
    if (edit_) {
        edit_->removeEventFilter(this);
        disconnect(edit_, nullptr, this, nullptr);
    }
    edit_ = edit;
    if (!edit_) return;
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, [this] { followEdit(); });
}

void UpDown::setRange(int minimum, int maximum) {
    min_ = minimum;
    // A maximum below the minimum is raised to it: setRange(5, 2) gives 5 to 5.
    max_ = std::max(minimum, maximum);
    int kept = std::clamp(position_, min_, max_);
    if (kept != position_) setPosition(kept);
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    writeEdit();
}

// The edit shows the value unclamped: with a range of 0 to 10, 15 is displayed while position_
// becomes 10.
void UpDown::showValue(int value) {
    position_ = std::clamp(value, min_, max_);
    if (!edit_) return;
    writing_ = true;
    edit_->setText(QString::number(value));
    writing_ = false;
}

void UpDown::click(bool up) {
    followEdit(); // a number typed meanwhile counts
    // Computed in long long, since stepping up from 2147483647 would overflow an int.
    long long next = static_cast<long long>(position_) + (up ? increment_ : -increment_);
    setPosition(static_cast<int>(std::clamp<long long>(next, min_, max_)));
    // Runs even when the position was already at its limit and did not move.
    if (clicked_) runGuarded([&] { clicked_(up); });
}

void UpDown::writeEdit() {
    if (!edit_) return;
    writing_ = true;
    edit_->setText(QString::number(position_));
    writing_ = false;
}

// The whole trimmed text must be a number: " 12 " gives 12, while "12a", "+5", an empty text or
// one too large for int give nothing.
std::optional<int> UpDown::numberIn(const std::string& text) {
    const std::string trimmed = QString::fromStdString(text).trimmed().toStdString();
    int value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

void UpDown::followEdit() {
    if (!edit_ || writing_) return;
    const std::optional<int> value = numberIn(edit_->text().toStdString());
    if (!value) return;
    // With a range of 0 to 10, a typed 15 leaves the position as it was if keepOutOfRange_ is set,
    // else makes it 10; the text stays as typed.
    if (keepOutOfRange_ && (*value < min_ || *value > max_)) return;
    position_ = std::clamp(*value, min_, max_);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress && isEnabled()) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            click(key == Qt::Key_Up);
            // Consumes the key, so the edit does not handle it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
