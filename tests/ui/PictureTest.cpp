// Pictures: JPEG through libjpeg, other kinds through Qt, failures as errors.
#include "Picture.h"
#include "TempDir.h"

#include "QtTestApp.h"

#include <QBuffer>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {

// A JPEG of the given size, left half red and right half blue, made with libjpeg.
std::string makeJpeg(int width, int height, bool grey = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            if (grey) {
                row[static_cast<std::size_t>(x)] = 128;
            } else {
                bool left = x < width / 2;
                row[static_cast<std::size_t>(x) * 3 + 0] = left ? 255 : 0;
                row[static_cast<std::size_t>(x) * 3 + 1] = 0;
                row[static_cast<std::size_t>(x) * 3 + 2] = left ? 0 : 255;
            }
        }
        unsigned char* line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override { testApp(); }
    TempDir dir;
};

} // namespace

TEST_F(PictureTest, JpegDecodesToItsSizeAndColours) {
    const auto file = dir.write("portrait.jpg", makeJpeg(64, 48));
    PictureLoad load = loadPicture(file.string());
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.image.size(), QSize(64, 48));
    QColor left = load.image.pixelColor(8, 24), right = load.image.pixelColor(56, 24);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);

    PictureLoad grey = decodeJpeg(QByteArray::fromStdString(makeJpeg(5, 3, true)));
    ASSERT_TRUE(grey.ok()) << grey.error;
    EXPECT_EQ(grey.image.size(), QSize(5, 3));
    EXPECT_NEAR(grey.image.pixelColor(2, 1).green(), 128, 3);
}

TEST_F(PictureTest, OtherKindsAreReadByQt) {
    QImage image(7, 9, QImage::Format_RGB32);
    image.fill(Qt::green);
    const auto file = dir.path() / "portrait.png";
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    PictureLoad load = loadPicture(file.string());
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.image.size(), QSize(7, 9));
}

TEST_F(PictureTest, APictureThatCannotBeReadComesBackAsAnError) {
    const std::string jpeg = makeJpeg(32, 32);
    struct Case {
        const char* name;
        std::string bytes;
        bool mayGiveRows; // a JPEG cut inside its pixel data still gives its upper rows
    } cases[] = {
        {"truncated.jpg", jpeg.substr(0, 40), false},
        {"half.jpg", jpeg.substr(0, jpeg.size() / 2), true},
        {"text.jpg", "not a picture at all", false},
        {"empty.png", "", false},
        {"garbage.jpg", std::string("\xFF\xD8\xFF") + std::string(200, '\x7F'), false},
    };
    for (const Case& c : cases) {
        const auto file = dir.write(c.name, c.bytes);
        PictureLoad load = loadPicture(file.string());
        if (c.mayGiveRows && load.ok()) {
            EXPECT_EQ(load.image.size(), QSize(32, 32)) << c.name;
            continue;
        }
        EXPECT_FALSE(load.ok()) << c.name;
        EXPECT_TRUE(load.image.isNull()) << c.name;
        EXPECT_NE(load.error.find(c.name), std::string::npos) << load.error;
    }
    EXPECT_FALSE(loadPicture((dir.path() / "missing.jpg").string()).ok());
}

TEST_F(PictureTest, PictureBoxKeepsItsPictureWhenALoadFails) {
    PictureBox box;
    box.resize(20, 20);
    EXPECT_EQ(box.loadFromFile(dir.write("a.jpg", makeJpeg(40, 10)).string()), "");
    EXPECT_EQ(box.picture().size(), QSize(40, 10));
    ASSERT_FALSE(box.pixmap().isNull());
    EXPECT_LE(box.pixmap().width(), 20); // shown scaled down to fit, whole
    EXPECT_NE(box.loadFromFile(dir.write("b.jpg", "broken").string()), "");
    EXPECT_EQ(box.picture().size(), QSize(40, 10));
    box.clearPicture();
    EXPECT_FALSE(box.hasPicture());
}
