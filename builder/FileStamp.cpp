#include "FileStamp.h"

#include "CharacterFile.h"
#include "ContentSum.h"
#include "ReadableFile.h"

#include <algorithm>
#include <array>

namespace {

// The bytes of a file that its stamp sums: all that Open reads.
constexpr std::uintmax_t stampedBytes = characterFileLimit;

} // namespace

FileStamp stampOfBytes(std::string_view bytes) {
    ContentSum sum;
    sum.add(bytes.substr(0, static_cast<std::size_t>(std::min<std::uintmax_t>(bytes.size(), stampedBytes))));
    return {true, bytes.size(), sum.value()};
}

FileStamp stampOfFile(const std::filesystem::path& file) {
    ReadableFile readable(file);
    return stampOfFile(readable);
}

FileStamp stampOfFile(ReadableFile& readable) {
    if (!readable.isOpen()) return {};
    // Read in pieces from the start, so that a file of any size costs no more memory than a piece.
    std::array<char, 64 * 1024> piece{};
    ContentSum sum;
    std::uintmax_t read = 0;
    while (read < stampedBytes) {
        const std::size_t room =
            static_cast<std::size_t>(std::min<std::uintmax_t>(piece.size(), stampedBytes - read));
        const std::size_t got = readable.read(piece.data(), room);
        if (readable.failed()) return {};
        sum.add({piece.data(), got});
        read += got;
        if (got < room) return {true, read, sum.value()};
    }
    return {true, std::max(read, readable.size()), sum.value()};
}
