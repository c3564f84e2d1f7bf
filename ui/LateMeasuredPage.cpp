#include "LateMeasuredPage.h"

#include <QLayout>

LateMeasuredPage::LateMeasuredPage(QWidget* parent) : QWidget(parent) {}

QSize LateMeasuredPage::sizeHint() const {
    return measured_ ? QWidget::sizeHint() : QSize(0, 0);
}

QSize LateMeasuredPage::minimumSizeHint() const {
    return measured_ ? QWidget::minimumSizeHint() : QSize(0, 0);
}

bool LateMeasuredPage::hasHeightForWidth() const {
    return measured_ && QWidget::hasHeightForWidth();
}

int LateMeasuredPage::heightForWidth(int width) const {
    return measured_ ? QWidget::heightForWidth(width) : -1;
}

void LateMeasuredPage::measure() {
    if (measured_) return;
    measured_ = true;
    updateGeometry(); // the sizes cached for the page were those of an unmeasured one
    // A hidden page's new sizes reach its tab widget only through the layout that holds it.
    if (QWidget* holder = parentWidget(); holder && holder->layout()) holder->layout()->invalidate();
}

void LateMeasuredPage::setVisible(bool visible) {
    if (visible) measure();
    QWidget::setVisible(visible);
}
