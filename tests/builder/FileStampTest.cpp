// The stamp of what a file holds, by which a save tells whether another program wrote the file.
#include "FileStamp.h"

#include "CharacterFile.h"
#include "OpenWatch.h"
#include "ReplaceFile.h"
#include "TempDir.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(FileStamp, TellsEveryOtherContentAlsoOfTheSameSizeWrittenInTheSameSecond) {
    const std::string large(3 * 64 * 1024 + 7, 'a');
    std::string largeChangedAtTheEnd = large;
    largeChangedAtTheEnd.back() = 'b';
    // A file Open can read is stamped whole; a larger one by its size and the bytes Open would read.
    const std::string atTheLimit(static_cast<std::size_t>(characterFileLimit), 'a');
    std::string atTheLimitChangedAtTheEnd = atTheLimit;
    atTheLimitChangedAtTheEnd.back() = 'b';
    const std::string beyond = atTheLimit + "more";
    std::string beyondChangedInside = beyond;
    beyondChangedInside[1000] = 'b';
    const struct {
        std::string before, after;
        bool changed;
    } cases[] = {
        {"Name\tIlsa\n", "Name\tIlse\n", true}, {"ab", "ba", true},           {"abc", "abcd", true},
        {"", "x", true},                       {"same bytes", "same bytes", false},
        {large, largeChangedAtTheEnd, true},   {large, large, false},
        {atTheLimit, atTheLimitChangedAtTheEnd, true}, {atTheLimit, beyond, true},
        {beyond, beyondChangedInside, true},   {beyond, beyond, false},
    };
    TempDir folder;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.after.substr(0, 20));
        const FileStamp before = stampOfFile(folder.write("Hero.mo2", k.before));
        const FileStamp after = stampOfFile(folder.write("Hero.mo2", k.after));
        ASSERT_TRUE(before.known);
        EXPECT_EQ(after, stampOfBytes(k.after));
        EXPECT_EQ(before != after, k.changed);
    }
}

// Only a regular file has a stamp: a FIFO, a device (also behind a link), a folder or a missing
// file has none, and none of them is even opened to be asked what it is.
TEST(FileStamp, OnlyARegularFileHasOneAndNothingElseIsOpenedOrWaitedFor) {
    Watchdog watchdog("stamping a FIFO");
    TempDir folder;
    EXPECT_EQ(stampOfFile(folder.write("Plain.mo2", "the character")), stampOfBytes("the character"));
    const fs::path fifo = folder.path() / "Hero.mo2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path linkToDevice = folder.path() / "Endless.mo2";
    fs::create_symlink("/dev/zero", linkToDevice);
    fs::create_directory(folder.path() / "folder.mo2");
    OpenWatch watch{fifo, folder.path()};
    for (const fs::path& file : {fifo, linkToDevice, fs::path("/dev/zero"), fs::path("/dev/null"), folder.path(),
                                 folder.path() / "folder.mo2", folder.path() / "gone"}) {
        SCOPED_TRACE(file.string());
        EXPECT_FALSE(stampOfFile(file).known);
    }
    EXPECT_FALSE(watch.opened());
}

TEST(FileStamp, AHugeFileIsReadNoFurtherThanOpenWouldReadIt) {
    Watchdog watchdog("stamping a huge file");
    TempDir dir;
    const fs::path huge = dir.write("Huge.mo2", "");
    const fs::path larger = dir.write("Larger.mo2", "");
    fs::resize_file(huge, std::uintmax_t{1} << 40); // sparse: a terabyte of zeros that takes no room
    fs::resize_file(larger, (std::uintmax_t{1} << 40) + 1);
    const FileStamp stamp = stampOfFile(huge);
    ASSERT_TRUE(stamp.known);
    EXPECT_EQ(stamp.size, std::uintmax_t{1} << 40);
    EXPECT_EQ(stamp.digest, stampOfBytes(std::string(static_cast<std::size_t>(characterFileLimit), '\0')).digest);
    EXPECT_NE(stampOfFile(larger), stamp);
}
