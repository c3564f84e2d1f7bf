#pragma once
// A page of a tab widget whose contents count towards the tab widget's size only from the page's
// first show on. Asking a tab widget for its size asks every page, and measuring a page asks each
// of its labels and fields for theirs; a page that has never been shown keeps that work out of the
// window's first show. Once shown (or measured on request) the page reports its true sizes, so the
// tab widget (and a scroll area around it) grows as a page that needs more room is first seen.
#include <QWidget>

class LateMeasuredPage : public QWidget {
  public:
    explicit LateMeasuredPage(QWidget* parent = nullptr);

    bool measured() const { return measured_; }
    // From now on the page reports its true sizes; its tab widget is told that they changed.
    void measure();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setVisible(bool visible) override;

  private:
    bool measured_ = false;
};
