#pragma once
// What a file held when this program last read or wrote it, so that a save can tell whether
// another program (another copy of this one, say) has written the file since.
#include <cstdint>
#include <filesystem>
#include <string_view>

struct FileStamp {
    bool known = false; // false: nothing was read or written, there is nothing to compare with
    std::uintmax_t size = 0;
    std::uint64_t digest = 0; // of the bytes, FNV-1a

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOfBytes(std::string_view bytes);
// The file as it is now; not known when it cannot be read.
FileStamp stampOfFile(const std::filesystem::path& file);

// Whether the file now holds other bytes than it held at the stamp. Only the bytes count: a file
// rewritten with the same bytes, or only touched, is no change. A file that is gone, or a stamp
// that is not known, is no change either: writing then loses nothing.
bool changedSince(const std::filesystem::path& file, const FileStamp& stamp);
