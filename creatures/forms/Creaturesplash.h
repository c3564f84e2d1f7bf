#pragma once
// The creature builder's splash window, shown while its tables load: two pictures, the version and
// a progress bar that the loader moves.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace beastwright {

class TSplashForm : public QWidget {
    Q_OBJECT
  public:
    explicit TSplashForm(QWidget* parent = nullptr);

    QLabel* LoadingLbl;
    QLabel* VersionLbl;
    QProgressBar* Progress;
};

} // namespace beastwright
