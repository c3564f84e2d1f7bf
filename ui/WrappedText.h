#pragma once
// The text of a message box: plain lines that wrap at the label's width between words, and a word
// wider than that (a long path, say) broken where it reaches the edge. QLabel wraps only between
// words and lets a longer one run past its width, which a box can show only with a horizontal
// scroll bar that hides the last line.
#include <QLabel>

class QPainter;

class WrappedText : public QLabel {
  public:
    explicit WrappedText(const QString& text, QWidget* parent = nullptr);

    // The lines as they are, those wider than about eighty characters wrapped.
    QSize sizeHint() const override;
    // A few characters wide: no word sets the width.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The width of the widest line, none wrapped.
    int naturalWidth() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Lays the text out in lines of at most `width` (none wrapped for a negative width) and gives
    // its height, and the widest line's width in `widest`; draws the lines when given a painter.
    int layOut(int width, QPainter* painter, int* widest = nullptr) const;

    // The last measure, taken again when the text, the font or the width changes.
    mutable QString measuredText_;
    mutable int measuredWidth_ = 0, measuredHeight_ = -1;
};
