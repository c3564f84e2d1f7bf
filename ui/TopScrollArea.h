#pragma once
// A scroll area over a panel of controls that its window sends back to the top (and the left)
// whenever it shows a new record, so that every record starts at its first field.
#include <QScrollArea>

class TopScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    // The panel is the scrolled widget; it grows with the area's width.
    explicit TopScrollArea(QWidget* panel, QWidget* parent = nullptr);

    void scrollToTop();
};
