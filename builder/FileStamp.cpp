#include "FileStamp.h"

#include <string>
#include <system_error>

#include "ReadableFile.h"

FileStamp stampOfBytes(std::string_view bytes) {
    std::uint64_t digest = 14695981039346656037ull;
    for (const char c : bytes) {
        digest ^= static_cast<unsigned char>(c);
        digest *= 1099511628211ull;
    }
    return {true, bytes.size(), digest};
}

FileStamp stampOfFile(const std::filesystem::path& file) {
    ReadableFile in(file);
    std::string bytes;
    if (in.readAll(bytes) != ReadableFile::Whole::Read) return {};
    return stampOfBytes(bytes);
}

bool changedSince(const std::filesystem::path& file, const FileStamp& stamp) {
    if (!stamp.known) return false;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return false;
    // Another size is another content; only a file of the same size is read.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size != stamp.size) return true;
    return stampOfFile(file) != stamp;
}
