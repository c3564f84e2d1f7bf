#pragma once
// The editor's splash: shown first, it loads every rule table on its first timer tick and then
// hides, which shows the warning.
#include <QWidget>

#include <memory>

class AheadTableLoad;
class QLabel;
class QProgressBar;
class QTimer;

class TSplashForm : public QWidget {
  public:
    TSplashForm();
    ~TSplashForm() override;

    // The tables read ahead on the menu's folder, which the first timer tick takes in place of a
    // reading of its own.
    void takeTablesReadAhead(std::unique_ptr<AheadTableLoad> load);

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
    std::unique_ptr<AheadTableLoad> tablesReadAhead_;
};
