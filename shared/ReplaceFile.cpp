/*
 * Saves a file whole: the two replace functions fill a StagedFile, call replace() only once the
 * writing is over and return its failure text, empty on success. writeCopy stops before that step
 * and leaves finishing the save to its caller.
 */
#include "ReplaceFile.h"

#include "ReadableFile.h"
#include "ShownPath.h"

#include <array>

namespace fs = std::filesystem;

std::string replaceFile(const fs::path& target, std::string_view bytes, bool createFolders) {
    StagedFile file(target, createFolders);
    file.write(bytes);
    file.replace();
    return file.failure();
}

namespace {

// Why the source of a copy cannot be read; empty when it is open.
std::string unreadable(const fs::path& source, const ReadableFile& in) {
    if (in.state() == ReadableFile::State::NotRegular) return "'" + shownPath(source) + "' " + in.reason();
    if (!in.isOpen()) return "'" + shownPath(source) + "' cannot be read: " + in.openFailure();
    // A failed read closes the descriptor but leaves the state Open, so isOpen() alone would miss
    // it.
    if (in.failed()) return "'" + shownPath(source) + "' cannot be read: " + in.readFailure();
    return {};
}

std::string copyInto(StagedFile& file, ReadableFile& in, const fs::path& source) {
    if (std::string reason = unreadable(source, in); !reason.empty()) return reason;
    std::array<char, 65536> buffer;
    while (!file.failed()) {
        const std::size_t got = in.read(buffer.data(), buffer.size());
        // Tested before the end of file: a read that fails at once also returns 0 bytes and would
        // pass for a complete copy.
        if (in.failed()) return unreadable(source, in);
        if (got == 0) break;
        file.write(std::string_view(buffer.data(), got));
    }
    // Also empty after a failed write, which the caller finds in file.failure().
    return {};
}

} // namespace

std::string writeCopy(StagedFile& file, const fs::path& source) {
    ReadableFile in(source);
    return copyInto(file, in, source);
}

std::string replaceFileWithCopy(const fs::path& target, const fs::path& source) {
    // A source that cannot be opened leaves the target's folder untouched.
    ReadableFile in(source);
    if (std::string reason = unreadable(source, in); !reason.empty()) return reason;
    StagedFile file(target);
    // Returning here skips replace(), so a half-read source never takes the target's place.
    if (std::string reason = copyInto(file, in, source); !reason.empty()) return reason;
    file.replace();
    return file.failure();
}
