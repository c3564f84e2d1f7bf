#include "ItemTextSizes.h"

#include "Text.h"

#include <QTextLayout>
#include <QtMath>

#include <thread>

namespace {

// A text the style lays out as one line of the row's font alone: a text with line breaks or
// control characters, or none at all, is measured by the style itself.
bool plainLine(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return false;
    return true;
}

} // namespace

ItemTextSizes::ItemTextSizes(const QString& fontDescription) {
    font_.fromString(fontDescription);
}

// As the style lays out an item's text that does not wrap: lines one under the other, the widest
// line's natural width.
QSize ItemTextSizes::measureNow(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1 << 22);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = qMax(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSize(qCeil(width), qCeil(height));
}

void ItemTextSizes::measure(const std::vector<const std::string*>& texts, std::size_t from, std::size_t to) {
    sizes_.reserve(sizes_.size() + static_cast<qsizetype>(to - from));
    for (std::size_t k = from; k < to; ++k) {
        const QString line = toQString(*texts[k]);
        if (plainLine(line) && !sizes_.contains(line)) sizes_.insert(line, measureNow(line, font_));
    }
}

void ItemTextSizes::measure(const std::vector<const std::vector<std::string>*>& lists) {
    std::vector<const std::string*> texts;
    for (const std::vector<std::string>* list : lists)
        for (const std::string& text : *list) texts.push_back(&text);
    const std::size_t half = texts.size() / 2;
    ItemTextSizes second(font_.toString()); // its own font: a QFont is not shared between threads
    std::thread other([&] { second.measure(texts, half, texts.size()); });
    measure(texts, 0, half);
    other.join();
    sizes_.insert(second.sizes_);
}

MeasuredItemDelegate::MeasuredItemDelegate(std::shared_ptr<const ItemTextSizes> sizes, QObject* parent)
    : QStyledItemDelegate(parent), sizes_(std::move(sizes)) {}

QSize MeasuredItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!sizes_ || index.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // Only a row with nothing but its text, in the font measured in.
    const QSize text = item.features == QStyleOptionViewItem::HasDisplay && plainLine(item.text) &&
                               item.font == sizes_->font()
                           ? sizes_->find(item.text)
                           : QSize();
    if (!text.isValid()) return QStyledItemDelegate::sizeHint(option, index);
    if (!marginsKnown_) {
        const QSize full = QStyledItemDelegate::sizeHint(option, index);
        margins_ = full - ItemTextSizes::measureNow(item.text, item.font);
        marginsKnown_ = true;
        return full;
    }
    ++takenAhead_;
    return text + margins_;
}
