#pragma once
// The creature builder's splash window, shown while its tables load: two pictures, the version and
// a progress bar that the loader moves.
#include <QImage>
#include <QWidget>

#include <thread>

class QLabel;
class QProgressBar;

namespace beastwright {

// The splash window's two pictures, drawn on a thread of their own from the moment this is made
// (they are plain images, no window is touched), while the program builds its first window.
class SplashPicturesAhead {
  public:
    SplashPicturesAhead();
    ~SplashPicturesAhead();
    SplashPicturesAhead(const SplashPicturesAhead&) = delete;
    SplashPicturesAhead& operator=(const SplashPicturesAhead&) = delete;
    // The beast's head and the scroll of notes, once drawn; empty images after the first take.
    std::pair<QImage, QImage> take();

  private:
    QImage beast_, notes_;
    std::thread drawing_;
};

class TSplashForm : public QWidget {
    Q_OBJECT
  public:
    // Draws its pictures itself, unless they were drawn ahead.
    explicit TSplashForm(QWidget* parent = nullptr, SplashPicturesAhead* pictures = nullptr);

    QLabel* LoadingLbl;
    QLabel* VersionLbl;
    QProgressBar* Progress;
};

} // namespace beastwright
