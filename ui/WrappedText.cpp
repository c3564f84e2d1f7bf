/*
 * Measures and paints a label's plain text with one routine, layOut, so that the height reported
 * and the lines drawn follow the same breaks. sizeHint caps the unwrapped width and takes the
 * height from heightForWidth, which remembers its last result; paintEvent lays the text out again
 * at the real width.
 */
#include "WrappedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The line width of a text that does not wrap: wider than any text a box shows.
constexpr qreal Unbounded = 1e6;
// The widest a text would like to be, in characters, before its lines wrap.
constexpr int PreferredColumns = 80;

} // namespace

WrappedText::WrappedText(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::NoTextInteraction); // drawn here, not by QLabel
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappedText::layOut(int width, QPainter* painter, int* widest) const {
    const QMargins margins = contentsMargins();
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // At least 1, so that margins wider than the label leave a positive line width.
    const qreal lineWidth = width < 0 ? Unbounded : std::max(width - margins.left() - margins.right(), 1);
    qreal y = 0, wide = 0;
    const QFontMetricsF metrics(font(), this);
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        // The lines a paragraph wraps into go on at its indentation (the problems under a file).
        qsizetype blanks = 0;
        while (blanks < paragraph.size() && paragraph.at(blanks) == QLatin1Char(' '))
            ++blanks;
        qreal indent = metrics.horizontalAdvance(paragraph.left(blanks));
        // An indentation over half the line would squeeze the wrapped lines, so they start at the
        // edge instead: with a line of 200, an indentation of 90 is kept and one of 120 becomes 0.
        if (indent > lineWidth / 2) indent = 0;
        QTextLayout layout(paragraph, font(), this);
        layout.setTextOption(option);
        layout.beginLayout();
        // The first line starts at 0 because its blanks are part of the text; only the lines after
        // it are shifted by the indentation.
        qreal x = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth - x);
            line.setPosition(QPointF(x, y));
            y += line.height();
            wide = std::max(wide, x + line.naturalTextWidth());
            x = indent;
        }
        layout.endLayout();
        // y runs on across the paragraphs and is already in the line positions, so each layout is
        // drawn from the same origin.
        if (painter) layout.draw(painter, QPointF(margins.left(), margins.top()));
    }
    // Rounded up, since a width short by a fraction would wrap the widest line: 120.3 gives 121
    // plus the margins.
    if (widest) *widest = static_cast<int>(std::ceil(wide)) + margins.left() + margins.right();
    return static_cast<int>(std::ceil(y)) + margins.top() + margins.bottom();
}

int WrappedText::heightForWidth(int width) const {
    if (measuredHeight_ < 0 || measuredWidth_ != width || measuredText_ != text()) {
        measuredText_ = text();
        measuredWidth_ = width;
        measuredHeight_ = layOut(width, nullptr);
    }
    return measuredHeight_;
}

int WrappedText::naturalWidth() const {
    int widest = 0;
    layOut(-1, nullptr, &widest);
    return widest;
}

QSize WrappedText::sizeHint() const {
    // With an average character of 7 pixels the cap is 560: a text 900 wide wraps at 560, one 300
    // wide keeps 300.
    const int width = std::min(naturalWidth(), fontMetrics().averageCharWidth() * PreferredColumns);
    return {width, heightForWidth(width)};
}

QSize WrappedText::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * 8 + margins.left() + margins.right(),
            fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

void WrappedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layOut(width(), &painter);
}

void WrappedText::changeEvent(QEvent* event) {
    // The kept height is checked against width and text only, so a new font or style has to mark
    // it stale here.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) measuredHeight_ = -1;
    QLabel::changeEvent(event);
}
