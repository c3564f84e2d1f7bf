#pragma once
// The editor's splash: shown first, it loads every rule table on its first timer tick and then
// hides, which shows the warning.
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

class TSplashForm : public QWidget {
  public:
    TSplashForm();

    QLabel* VersionLbl = nullptr;
    QProgressBar* Progress = nullptr;
    QTimer* Timer1 = nullptr;

    void Timer1Timer();
    void FormHide();

    bool loaded() const { return loaded_; }

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    bool loaded_ = false;
};
