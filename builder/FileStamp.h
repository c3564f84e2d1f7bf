#pragma once
// What a file held when this program last read or wrote it, so that a save can tell whether
// another program (another copy of this one, say) has written the file since.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class ReadableFile;

struct FileStamp {
    bool known = false; // false: nothing was read or written, there is nothing to compare with
    std::uintmax_t size = 0;
    std::uint64_t digest = 0; // the content checksum of the bytes (ContentSum)

    bool operator==(const FileStamp&) const = default;
};

// A file larger than a character file can be (which Open refuses) is told apart by its size and
// its first characterFileLimit bytes, so that stamping a huge file reads no more than Open would.
FileStamp stampOfBytes(std::string_view bytes);
// The file as it is now, read through ReadableFile; not known when it cannot be read or is no
// regular file (a FIFO, a device or a folder is never opened, so it cannot keep the caller waiting).
FileStamp stampOfFile(const std::filesystem::path& file);
// The same of a file already open, read from where it stands.
FileStamp stampOfFile(ReadableFile& file);

// The file a program last read or wrote, with what it held then.
struct SeenFile {
    std::string file;
    FileStamp stamp;
};
