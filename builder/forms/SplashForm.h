#pragma once
// The splash window: the program's picture, its version and the progress of the table loading.
#include <QWidget>

class QLabel;
class QProgressBar;

class TSplashForm : public QWidget {
    Q_OBJECT
  public:
    TSplashForm();

    QLabel* VersionLbl;
    QLabel* LoadingLbl;
    QProgressBar* Progress;
};

extern TSplashForm* SplashForm;
