// Pictures: JPEG through libjpeg, other kinds through Qt, failures as errors.
#include "Picture.h"
#include "TempDir.h"
#include "Watchdog.h"

#include "QtTestApp.h"

#include <QBuffer>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {

// A JPEG of the given size, left half red and right half blue, made with libjpeg.
std::string makeJpeg(int width, int height, bool grey = false, bool progressive = false) {
    // The error manager is set before jpeg_create_compress, which may already report through it.
    // The standard one ends the program on a fatal error, so there is no failure to return.
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output itself and stores its final address and length through these
    // pointers when compression finishes, so both variables must stay alive until then.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, which must be set before this call. Quality and
    // progression come after it, as it would reset them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * info.input_components);
    // jpeg_write_scanlines moves next_scanline on, so the loop writes exactly image_height rows,
    // which jpeg_finish_compress requires.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            if (grey) {
                row[static_cast<std::size_t>(x)] = 128;
            } else {
                // With a width of 64, columns 0 to 31 are red and 32 to 63 blue.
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
    // The length is passed because JPEG data contains zero bytes. The copy is made before the
    // buffer is freed; destroying the compressor does not free it.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// gtest builds a new fixture for each test, so every test writes into a folder of its own, and the
// application exists before a widget such as PictureBox is made.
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
    // The samples lie in the middle of each half, well away from the edge at column 32, and the
    // bounds leave room because JPEG does not keep colours exactly.
    QColor left = load.image.pixelColor(8, 24), right = load.image.pixelColor(56, 24);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);

    // This one is decoded straight from memory, with no file. Its single component of 128 has to
    // come back as a grey of about 128.
    PictureLoad grey = decodeJpeg(QByteArray::fromStdString(makeJpeg(5, 3, true)));
    ASSERT_TRUE(grey.ok()) << grey.error;
    EXPECT_EQ(grey.image.size(), QSize(5, 3));
    EXPECT_NEAR(grey.image.pixelColor(2, 1).green(), 128, 3);
}

TEST_F(PictureTest, OtherKindsAreReadByQt) {
    QImage image(7, 9, QImage::Format_RGB32);
    image.fill(Qt::green);
    // QImage::save takes the format from the suffix, so this writes a PNG.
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
    } cases[] = {
        {"truncated.jpg", jpeg.substr(0, 40)},
        {"half.jpg", jpeg.substr(0, jpeg.size() / 2)}, // cut inside the pixel data
        {"text.jpg", "not a picture at all"},
        {"empty.png", ""},
        {"garbage.jpg", std::string("\xFF\xD8\xFF") + std::string(200, '\x7F')},
    };
    for (const Case& c : cases) {
        const auto file = dir.write(c.name, c.bytes);
        PictureLoad load = loadPicture(file.string());
        EXPECT_FALSE(load.ok()) << c.name;
        EXPECT_TRUE(load.image.isNull()) << c.name;
        EXPECT_NE(load.error.find(c.name), std::string::npos) << load.error;
    }
    const std::string missing = (dir.path() / "missing.jpg").string();
    EXPECT_EQ(loadPicture(missing).error, "cannot open " + missing + ": No such file or directory");
}

TEST_F(PictureTest, AFifoAFolderOrADeviceIsNamedWithoutWaiting) {
    const std::string fifo = (dir.path() / "pipe.jpg").string();
    // Opening a FIFO for reading normally waits for a writer, and here nobody writes, so a loader
    // that simply opened the file would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir.path() / "folder.png").string();
    std::filesystem::create_directory(folder);
    const std::pair<std::string, const char*> kinds[] = {{fifo, "a FIFO"}, {folder, "a folder"}, {"/dev/null", "a device"}};
    // Declared outside the loop, it lives through all three loads.
    Watchdog watchdog("loading a FIFO as a picture");
    for (const auto& [file, kind] : kinds) {
        const PictureLoad load = loadPicture(file);
        EXPECT_TRUE(load.image.isNull()) << file;
        EXPECT_EQ(load.error, file + " is " + kind + ", not a regular file");
    }
}

namespace {

// The picture as the header of a JPEG claims it: the frame header's height and width.
std::string withJpegSize(std::string jpeg, unsigned width, unsigned height) {
    // The frame header is the marker (2 bytes), a length (2), the sample precision (1), the height
    // (2) and the width (2), so height sits at 5 and 6 and width at 7 and 8, high byte first: 9000
    // is 0x2328 and becomes 0x23, 0x28. Sizes must fit 16 bits. The string comes by value, so the
    // caller's picture can serve several cases.
    std::size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos) frame = jpeg.find("\xFF\xC2"); // progressive
    EXPECT_NE(frame, std::string::npos);
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// A BMP whose header claims a size its few bytes of pixels do not hold.
std::string bmpClaiming(int32_t width, int32_t height) {
    // 54 bytes of headers and 4 of pixels, where 12000 x 10000 at 24 bits would take 360 million
    // bytes.
    std::string bmp(54 + 4, '\0');
    // BMP numbers are stored low byte first: 54 becomes 0x36, 0, 0, 0.
    auto put32 = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    // The pixels start at byte 54, behind a file header of 14 bytes and an info header of 40.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bmp[26] = 1;  // planes
    bmp[28] = 24; // bits per pixel
    return bmp;
}

} // namespace

TEST_F(PictureTest, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
    const std::string jpeg = makeJpeg(16, 16);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"huge.jpg", withJpegSize(jpeg, 30000, 30000), "the JPEG picture is too large"},
        // Within the limit, but far more pixels than the few bytes can hold.
        {"large.jpg", withJpegSize(jpeg, 9000, 9000), "claims more pixels than its data holds"},
        // Refused before the decoder allocates the coefficients of the whole picture.
        {"progressive.jpg", withJpegSize(makeJpeg(16, 16, false, true), 9000, 9000),
         "claims more pixels than its data holds"},
        // Few enough pixels for the data, but the data ends long before the rows.
        {"long.jpg", withJpegSize(jpeg, 16, 4000), "not a readable JPEG picture"},
        {"huge.bmp", bmpClaiming(12000, 10000), "the picture is too large"},
    };
    for (const Case& c : cases) {
        PictureLoad load = loadPicture(dir.write(c.name, c.bytes).string());
        EXPECT_FALSE(load.ok()) << c.name;
        EXPECT_TRUE(load.image.isNull()) << c.name;
        EXPECT_NE(load.error.find(c.name), std::string::npos) << load.error;
        // The reason is checked as well as the failure, since these files could fail for more than
        // one cause and each case is about a certain one.
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << load.error;
    }
    // A small BMP with the same kind of header still loads.
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    const auto file = dir.path() / "small.bmp";
    ASSERT_TRUE(small.save(QString::fromStdString(file.string())));
    EXPECT_TRUE(loadPicture(file.string()).ok());
}

TEST_F(PictureTest, PictureBoxKeepsItsPictureWhenALoadFails) {
    PictureBox box;
    box.resize(20, 20);
    EXPECT_EQ(box.loadFromFile(dir.write("a.jpg", makeJpeg(40, 10)).string()), "");
    // picture() keeps the size of the file, 40 x 10, while the pixmap is the copy fitted into the
    // box of 20 x 20.
    EXPECT_EQ(box.picture().size(), QSize(40, 10));
    ASSERT_FALSE(box.pixmap().isNull());
    EXPECT_LE(box.pixmap().width(), 20); // shown scaled down to fit, whole
    // A failed load answers with a message, a successful one with an empty string, and only
    // success replaces the picture.
    EXPECT_NE(box.loadFromFile(dir.write("b.jpg", "broken").string()), "");
    EXPECT_EQ(box.picture().size(), QSize(40, 10));
    box.clearPicture();
    EXPECT_FALSE(box.hasPicture());
}
