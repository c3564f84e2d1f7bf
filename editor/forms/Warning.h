#pragma once
// The warning shown once after loading; its OK opens the menu.
#include <QWidget>

class QPushButton;

class TWarningForm : public QWidget {
  public:
    TWarningForm();

    QPushButton* OkBtn = nullptr;

    void OkBtnClick();

    // The eleven lines of the warning, top to bottom.
    static const char* const Lines[11];

  protected:
    void showEvent(QShowEvent* event) override;
};
