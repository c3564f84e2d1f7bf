#pragma once
// A caption label whose size hints take one measure of its text. QLabel lays its text out three
// times for them (its preferred size, the height of one line and its narrowest width), which for a
// plain left-aligned text that does not wrap are the same rectangle; a window with many captions
// spends much of its making on those layouts. Any other label (rich text, wrapping, a picture, a
// buddy, a margin, an indent, a frame, another alignment) takes QLabel's own hints.
#include <QLabel>

class OneLineLabel : public QLabel {
  public:
    explicit OneLineLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // The hint as QLabel would give it, or an invalid size where QLabel's own must be asked.
    QSize measured() const;

    mutable QString measuredText_;
    mutable QSize measured_;
};
