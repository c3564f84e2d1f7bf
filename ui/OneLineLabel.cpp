#include "OneLineLabel.h"

#include <QEvent>
#include <QStyle>
#include <QTextDocument>

namespace {
constexpr int noWrapWidth = 2000; // the width QLabel measures a text in when it has none
} // namespace

QSize OneLineLabel::measured() const {
    ensurePolished();
    const QString shown = text();
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
    // An empty label made so is no text label for QLabel, which gives it the size of one character.
    if (shown.isEmpty() || !plain || wordWrap() || buddy() || margin() != 0 || indent() > 0 || frameWidth() != 0 || !pixmap().isNull())
        return {};
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // QLabel measures without centring; a text placed from the left edge measures the same in every width.
    const int flags = QStyle::visualAlignment(direction, alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    if (flags & (Qt::AlignRight | Qt::AlignJustify)) return {};
    if (measured_.isValid() && measuredText_ == shown) return measured_;
    const QMargins margins = contentsMargins();
    const QRect bounds = fontMetrics().boundingRect(0, 0, noWrapWidth - margins.left() - margins.right(), noWrapWidth,
                                                    flags, shown);
    measuredText_ = shown;
    measured_ = bounds.size() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    return measured_;
}

QSize OneLineLabel::sizeHint() const {
    const QSize size = measured();
    return size.isValid() ? size.expandedTo(minimumSize()) : QLabel::sizeHint();
}

QSize OneLineLabel::minimumSizeHint() const {
    const QSize size = measured();
    return size.isValid() ? size.expandedTo(minimumSize()) : QLabel::minimumSizeHint();
}

void OneLineLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
        measured_ = QSize();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}
