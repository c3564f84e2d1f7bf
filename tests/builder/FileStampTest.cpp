// The stamp of a character file: what it held when it was read or written here.
#include "FileStamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "TempDir.h"
#include "Watchdog.h"

namespace fs = std::filesystem;

TEST(FileStamp, OnlyARegularFileHasOneAndNothingElseIsWaitedFor) {
    TempDir dir;
    const fs::path file = dir.write("Hero.mo2", "the character");
    const FileStamp stamp = stampOfFile(file);
    EXPECT_EQ(stamp, stampOfBytes("the character"));
    EXPECT_FALSE(changedSince(file, stamp));

    Watchdog watchdog("stamping a FIFO");
    const fs::path fifo = dir.path() / "pipe.mo2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder.mo2");
    for (const fs::path& other : {fifo, dir.path() / "folder.mo2", fs::path("/dev/null")})
        EXPECT_FALSE(stampOfFile(other).known) << other;
    // The character's file replaced by a FIFO holds other bytes than it did.
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_TRUE(changedSince(file, stamp));
}
