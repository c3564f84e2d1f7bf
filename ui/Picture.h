#pragma once
// Pictures: JPEG files are decoded with libjpeg, other kinds by Qt's image readers. A picture that
// cannot be read comes back with the reason instead of an image.
#include <QImage>
#include <QLabel>

#include <filesystem>
#include <string>

struct PictureLoad {
    QImage image;
    std::string error; // empty when the picture was read
    bool ok() const { return error.empty() && !image.isNull(); }
};

// The most pixels a picture may have; a header that claims more is refused before any decoding.
inline constexpr long long maxPicturePixels = 100'000'000; // far above any portrait

PictureLoad decodeJpeg(const QByteArray& bytes);
PictureLoad loadPicture(const std::filesystem::path& fileName);

// A picture box: shows its picture whole, scaled down to fit and centred, and keeps it between
// showings.
class PictureBox : public QLabel {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Returns the reason of a failure, empty on success; a failed load keeps the old picture.
    std::string loadFromFile(const std::filesystem::path& fileName);
    void setPicture(const QImage& image);
    void clearPicture();
    const QImage& picture() const { return image_; }
    bool hasPicture() const { return !image_.isNull(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    QImage image_;
};
