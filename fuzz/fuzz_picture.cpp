// Arbitrary bytes to the portrait loader under each picture extension: JPEG through libjpeg, the
// other kinds through Qt's image readers. Never a crash or a hang, and never a picture larger than
// the loader's limit: a header that claims a huge size is refused with the load error.
//
// First byte: the extension; the rest is the file, written to a memory folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>

#include "FuzzSupport.h"
#include "Picture.h"

namespace fs = std::filesystem;

namespace {

using fuzz::check;

const char* const extensions[] = {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".ico", ".tif", ".tiff", ".emf", ".wmf",
                                  ".JPG", ".ppm", ".xpm", ".xbm", ".pbm", ".pgm"};

const fs::path& folder() {
    static const fs::path path = fuzz::memoryFolder("picture");
    return path;
}

void checkLoad(const PictureLoad& load) {
    if (load.ok()) {
        check(static_cast<long long>(load.image.width()) * load.image.height() <= maxPicturePixels);
    } else {
        check(!load.error.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image readers' plug-ins are found through the application object.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string extension = extensions[data[0] % std::size(extensions)];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const fs::path file = folder() / ("portrait" + extension);
    fuzz::writeFile(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    checkLoad(loadPicture(file.string()));
    // Bytes that do not start as a JPEG reach libjpeg only from here.
    if (!bytes.startsWith("\xFF\xD8\xFF")) checkLoad(decodeJpeg(bytes));
    return 0;
}
