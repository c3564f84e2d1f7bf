#pragma once
// The room plain one-line texts take in a list's rows, measured ahead, on any thread (the tables'
// reading thread, say), so that a list of thousands of names lays out its rows without measuring
// every text again on the window's thread. A list given them through MeasuredItemDelegate takes a
// row's size from them where the row shows one of those texts in the font they were measured in,
// and measures any other row as it always does.
#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

#include <memory>
#include <string>
#include <vector>

class ItemTextSizes {
  public:
    // The font as QFont::toString() describes it: a QFont is not shared between threads.
    explicit ItemTextSizes(const QString& fontDescription);
    // Measures the texts of the lists, half of them on a second thread.
    void measure(const std::vector<const std::vector<std::string>*>& lists);
    const QFont& font() const { return font_; }
    // The text's laid-out width and height, rounded up; invalid for a text not measured.
    QSize find(const QString& text) const { return sizes_.value(text); }
    // The same measure taken now.
    static QSize measureNow(const QString& text, const QFont& font);

  private:
    void measure(const std::vector<const std::string*>& texts, std::size_t from, std::size_t to);

    QFont font_;
    QHash<QString, QSize> sizes_;
};

class MeasuredItemDelegate : public QStyledItemDelegate {
  public:
    MeasuredItemDelegate(std::shared_ptr<const ItemTextSizes> sizes, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // How many row sizes came from the texts measured ahead.
    int rowsTakenAhead() const { return takenAhead_; }

  private:
    std::shared_ptr<const ItemTextSizes> sizes_;
    // What the style adds to a text's measure; found on the first row measured in full.
    mutable QSize margins_;
    mutable bool marginsKnown_ = false;
    mutable int takenAhead_ = 0;
};
