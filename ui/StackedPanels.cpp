/*
 * Shows one detail panel at a time by switching the current widget of a stacked layout, with the
 * background as the entry that stands for "no panel". Only real panels are listed in panels_, so
 * showPanel refuses the background and visiblePanel turns it into nullptr.
 */
#include "StackedPanels.h"

#include <QStackedLayout>

#include <algorithm>

StackedPanels::StackedPanels(QWidget* parent)
    : QWidget(parent), stack_(new QStackedLayout(this)), background_(new QWidget(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    background_->setObjectName(QStringLiteral("background"));
    stack_->addWidget(background_);
    stack_->setCurrentWidget(background_);
}

QWidget* StackedPanels::addPanel(const QString& objectName) {
    auto* panel = new QWidget(this);
    panel->setObjectName(objectName);
    stack_->addWidget(panel); // not current: hidden
    panels_.push_back(panel);
    return panel;
}

void StackedPanels::showPanel(QWidget* panel) {
    if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end()) return;
    stack_->setCurrentWidget(panel);
}

void StackedPanels::hidePanels() {
    stack_->setCurrentWidget(background_);
}

QWidget* StackedPanels::visiblePanel() const {
    QWidget* current = stack_->currentWidget();
    return current == background_ ? nullptr : current;
}

// Indexes count from the first panel added, without the background: panel(0) is the stack's second
// widget. Outside the range the result is nullptr.
QWidget* StackedPanels::panel(int index) const {
    if (index < 0 || index >= panelCount()) return nullptr;
    return panels_[static_cast<std::size_t>(index)];
}
