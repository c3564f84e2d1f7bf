/*
 * Checks that ReadableFile opens regular files only, tells the other kinds apart by state and
 * reason, and reads either whole or in pieces. Each case puts something in a TempDir, opens it by
 * constructing a ReadableFile, and then asks for its bytes.
 */
#include "ReadableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "TempDir.h"
#include "Watchdog.h"

namespace fs = std::filesystem;

namespace {

// The things that can stand where a file is read, made below the folder.
fs::path makeFifo(const TempDir& dir, const std::string& name) {
    const fs::path path = dir.path() / name;
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

} // namespace

TEST(ReadableFile, OnlyARegularFileOpensAndEveryOtherKindIsNamedWithoutWaiting) {
    TempDir dir;
    const fs::path plain = dir.write("plain.txt", "the bytes");
    fs::create_symlink(plain, dir.path() / "link.txt");
    const fs::path fifo = makeFifo(dir, "pipe.txt");
    fs::create_symlink(fifo, dir.path() / "pipelink.txt");
    fs::create_directory(dir.path() / "folder.txt");
    struct Case {
        fs::path path;
        ReadableFile::State state;
        std::string reason;
    };
    // Links are followed, so a link counts as what it points to. A path below a plain file is
    // Failed and not Missing, because the system answers "Not a directory" for it.
    const Case cases[] = {
        {plain, ReadableFile::State::Open, ""},
        {dir.path() / "link.txt", ReadableFile::State::Open, ""},
        {fifo, ReadableFile::State::NotRegular, "is a FIFO, not a regular file"},
        {dir.path() / "pipelink.txt", ReadableFile::State::NotRegular, "is a FIFO, not a regular file"},
        {dir.path() / "folder.txt", ReadableFile::State::NotRegular, "is a folder, not a regular file"},
        {"/dev/null", ReadableFile::State::NotRegular, "is a device, not a regular file"},
        {dir.path() / "none.txt", ReadableFile::State::Missing, "does not exist"},
        {dir.path() / "plain.txt" / "below", ReadableFile::State::Failed, "cannot be opened: Not a directory"},
    };
    // Opening a FIFO to read normally waits for a writer, and none ever comes here. The watchdog
    // must exist before the loop so that such a wait does not hang the run.
    Watchdog watchdog("opening a FIFO, a folder and a device");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        ReadableFile file(c.path);
        EXPECT_EQ(file.state(), c.state);
        EXPECT_EQ(file.reason(), c.reason);
        std::string bytes;
        // readAll may be called in any state: on a file that did not open it returns Failed and
        // leaves the string empty.
        EXPECT_EQ(file.readAll(bytes), c.state == ReadableFile::State::Open ? ReadableFile::Whole::Read
                                                                            : ReadableFile::Whole::Failed);
        EXPECT_EQ(bytes, c.state == ReadableFile::State::Open ? "the bytes" : "");
    }
}

TEST(ReadableFile, AFileLargerThanTheLimitIsNotReadAndOneAtTheLimitIs) {
    TempDir dir;
    const fs::path file = dir.write("big", std::string(1000, 'x'));
    // The limit itself is allowed: 1000 bytes pass at 1000 and fail at 999, and then no partial
    // bytes are handed out.
    for (const std::uintmax_t limit : {999u, 1000u, 4096u}) {
        SCOPED_TRACE(limit);
        ReadableFile in(file);
        std::string bytes;
        EXPECT_EQ(in.readAll(bytes, limit), limit < 1000 ? ReadableFile::Whole::TooLarge : ReadableFile::Whole::Read);
        EXPECT_EQ(bytes.size(), limit < 1000 ? 0u : 1000u);
    }
}

TEST(ReadableFile, ReadsInPiecesToTheEnd) {
    TempDir dir;
    ReadableFile in(dir.write("pieces", "abcdefgh"));
    ASSERT_TRUE(in.isOpen());
    EXPECT_EQ(in.size(), 8u);
    // Eight bytes in pieces of five arrive as 5, 3 and 0. A result of 0 with failed() still false
    // means the end of the file, not an error.
    char piece[5] = {};
    EXPECT_EQ(in.read(piece, 5), 5u);
    EXPECT_EQ(std::string(piece, 5), "abcde");
    EXPECT_EQ(in.read(piece, 5), 3u);
    EXPECT_EQ(std::string(piece, 3), "fgh");
    EXPECT_EQ(in.read(piece, 5), 0u);
    EXPECT_FALSE(in.failed());
}
