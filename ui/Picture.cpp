#include "Picture.h"

#include "ReadableFile.h"
#include "ShownPath.h"
#include "Text.h"

#include <QBuffer>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <jpeglib.h>
#include <jerror.h>
#include <vector>

namespace {

// libjpeg reports fatal errors through a callback that must not return; it jumps back here.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings are ignored, but for pixel data that ends early (at the end of the file or at a
// marker): libjpeg would make up the missing rows, which for a header that claims a large picture
// over a few bytes means decoding a picture that is not there. A cut-off picture is refused.
void jpegWarning(j_common_ptr info, int level) {
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
        jpegFail(info);
}
constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;

constexpr long long maxJpegPixelsPerByte = 1024;

bool isJpeg(const QByteArray& bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// The libjpeg calls run in functions whose locals are all plain data, so that the error jump
// skips no destructor; each sets its own jump target.
bool readJpegHeader(jpeg_decompress_struct& info, JpegError& error, const QByteArray& bytes, bool& cmyk) {
    if (setjmp(error.jump)) return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    return true;
}

// Allocates the decoder's buffers, for a progressive picture the coefficients of the whole picture.
bool startJpeg(jpeg_decompress_struct& info, JpegError& error) {
    if (setjmp(error.jump)) return false;
    jpeg_start_decompress(&info);
    return true;
}

bool readJpegRows(jpeg_decompress_struct& info, JpegError& error, unsigned char* row, unsigned char* pixels,
                  qsizetype stride, bool cmyk) {
    if (setjmp(error.jump)) return false;
    while (info.output_scanline < info.output_height) {
        unsigned char* out = pixels + stride * static_cast<qsizetype>(info.output_scanline);
        jpeg_read_scanlines(&info, &row, 1);
        for (unsigned x = 0; x < info.output_width; ++x) {
            if (cmyk) {
                // Adobe writes the inks inverted, which is what the decoder hands out.
                const unsigned char* p = &row[x * 4];
                out[x * 3 + 0] = static_cast<unsigned char>(p[0] * p[3] / 255);
                out[x * 3 + 1] = static_cast<unsigned char>(p[1] * p[3] / 255);
                out[x * 3 + 2] = static_cast<unsigned char>(p[2] * p[3] / 255);
            } else {
                out[x * 3 + 0] = row[x * 3 + 0];
                out[x * 3 + 1] = row[x * 3 + 1];
                out[x * 3 + 2] = row[x * 3 + 2];
            }
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

PictureLoad decodeJpeg(const QByteArray& bytes) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegWarning;
    jpeg_create_decompress(&info);
    auto failed = [&](std::string reason) {
        jpeg_destroy_decompress(&info);
        return PictureLoad{QImage(), std::move(reason)};
    };
    bool cmyk = false;
    if (!readJpegHeader(info, error, bytes, cmyk))
        return failed(std::string("not a readable JPEG picture: ") + error.message);
    // The size is checked before the decoder allocates anything for it.
    const long long pixels = static_cast<long long>(info.image_width) * info.image_height;
    if (pixels > maxPicturePixels) return failed("the JPEG picture is too large");
    // Even a picture of one colour takes a bit per block of 8 by 8 pixels; a header that claims
    // far more pixels than its data can hold would only have libjpeg make up the rows.
    if (pixels / maxJpegPixelsPerByte > bytes.size())
        return failed("the JPEG picture claims more pixels than its data holds");
    if (!startJpeg(info, error))
        return failed(std::string("not a readable JPEG picture: ") + error.message);
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB888);
    if (image.isNull()) return failed("not enough memory for the JPEG picture");
    std::vector<unsigned char> row(static_cast<std::size_t>(info.output_width) * info.output_components);
    if (!readJpegRows(info, error, row.data(), image.bits(), image.bytesPerLine(), cmyk))
        return failed(std::string("not a readable JPEG picture: ") + error.message);
    jpeg_destroy_decompress(&info);
    return {image, {}};
}

PictureLoad loadPicture(const std::filesystem::path& fileName) {
    ReadableFile file{fileName};
    const ShownPath shown = shownPath(fileName);
    if (file.state() == ReadableFile::State::NotRegular) return {QImage(), shown + " " + file.reason()};
    if (!file.isOpen()) return {QImage(), "cannot open " + shown + ": " + file.openFailure()};
    std::string read;
    switch (file.readAll(read, MaxFileBytes)) {
    case ReadableFile::Whole::Read:
        break;
    case ReadableFile::Whole::TooLarge:
        return {QImage(), shown + " is too large for a picture"};
    case ReadableFile::Whole::Failed:
        return {QImage(), "cannot read " + shown + ": " + file.readFailure()};
    }
    // A view of the bytes read, which stay while it is used.
    const QByteArray bytes = QByteArray::fromRawData(read.data(), static_cast<qsizetype>(read.size()));
    if (isJpeg(bytes)) {
        PictureLoad load = decodeJpeg(bytes);
        if (!load.ok()) load.error = shown + ": " + load.error;
        return load;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize claimed = reader.size();
    if (claimed.isValid() && static_cast<long long>(claimed.width()) * claimed.height() > maxPicturePixels)
        return {QImage(), shown + ": the picture is too large"};
    QImage image = reader.read();
    if (image.isNull()) return {QImage(), shown + ": " + fromQString(reader.errorString())};
    return {image, {}};
}

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
}

std::string PictureBox::loadFromFile(const std::filesystem::path& fileName) {
    PictureLoad load = loadPicture(fileName);
    if (!load.ok()) return load.error.empty() ? shownPath(fileName) + ": no picture" : load.error;
    setPicture(load.image);
    return {};
}

void PictureBox::setPicture(const QImage& image) {
    image_ = image;
    refresh();
}

void PictureBox::clearPicture() {
    image_ = QImage();
    clear();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refresh();
}

void PictureBox::refresh() {
    if (image_.isNull()) {
        clear();
        return;
    }
    QImage shown = image_;
    if (image_.width() > width() || image_.height() > height())
        shown = image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(shown));
}
