// The stamp of what a file holds, and the hold under which a save compares the file and renames over
// it, so that two savers of one file never replace a version that neither was asked about.
#include "FileStamp.h"

#include "ReplaceFile.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SaveHoldTest : public ::testing::Test {
  protected:
    void SetUp() override { setSaveHoldWait(std::chrono::milliseconds(50)); }
    void TearDown() override { setSaveHoldWait(std::chrono::milliseconds(0)); }

    TempDir folder;
};

} // namespace

TEST(FileStamp, TellsEveryOtherContentAlsoOfTheSameSizeWrittenInTheSameSecond) {
    const std::string large(3 * 64 * 1024 + 7, 'a');
    std::string largeChangedAtTheEnd = large;
    largeChangedAtTheEnd.back() = 'b';
    const struct {
        std::string before, after;
        bool changed;
    } cases[] = {
        {"Name\tIlsa\n", "Name\tIlse\n", true}, {"ab", "ba", true},           {"abc", "abcd", true},
        {"", "x", true},                       {"same bytes", "same bytes", false},
        {large, largeChangedAtTheEnd, true},   {large, large, false},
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

TEST(FileStamp, AFifoADeviceOrAFolderHasNoStampAndKeepsNoOneWaiting) {
    TempDir folder;
    const fs::path fifo = folder.path() / "Hero.mo2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path linkToDevice = folder.path() / "Endless.mo2";
    fs::create_symlink("/dev/zero", linkToDevice);
    for (const fs::path& file : {fifo, linkToDevice, fs::path("/dev/zero"), folder.path(), folder.path() / "gone"}) {
        SCOPED_TRACE(file.string());
        EXPECT_FALSE(stampOfFile(file).known);
    }
}

TEST_F(SaveHoldTest, HoldsTheFileASaveReplacesAgainstEveryOtherHoldOfIt) {
    folder.write("real/Hero.mo2", "a character");
    fs::create_symlink("real/Hero.mo2", folder.path() / "Link.mo2");
    folder.write("Other.mo2", "another character");
    const struct {
        const char* held;
        const char* other;
        bool otherWaits;
    } cases[] = {
        {"real/Hero.mo2", "real/Hero.mo2", true},
        {"Link.mo2", "real/Hero.mo2", true}, // a link's save replaces the file it leads to
        {"real/Hero.mo2", "Link.mo2", true},
        {"New.mo2", "New.mo2", true}, // no file yet: two saves would both make it
        {"real/Hero.mo2", "Other.mo2", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.held) + " held, " + k.other + " saved");
        SaveHold held(folder.path() / k.held);
        ASSERT_FALSE(held.busy());
        EXPECT_EQ(SaveHold(folder.path() / k.other).busy(), k.otherWaits);
        held.release();
        EXPECT_FALSE(SaveHold(folder.path() / k.other).busy());
    }
}

TEST_F(SaveHoldTest, AWaitingHoldTakesTheFileThatTheHoldingSaveRenamedOverTheOldOne) {
    setSaveHoldWait(std::chrono::milliseconds(0)); // the default wait: the holder lets go at once
    const fs::path file = folder.write("Hero.mo2", "old version");
    std::optional<SaveHold> first;
    first.emplace(file);
    bool busy = true;
    FileStamp seenByTheWaiter;
    std::thread waiter([&] {
        const SaveHold second(file);
        busy = second.busy();
        seenByTheWaiter = second.stamp();
    });
    // Time for the waiter to open the old file and wait on it; it must take the new one either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(replaceFile(file, "new version"), "");
    first.reset();
    waiter.join();
    EXPECT_FALSE(busy);
    EXPECT_EQ(seenByTheWaiter, stampOfBytes("new version"));
}

TEST_F(SaveHoldTest, ASaveThatAnotherSaveHoldsTooLongSavesNothingAndSaysSo) {
    ScriptedDialogs scripted;
    const DialogsScope scope(scripted);
    const fs::path file = folder.write("Hero.mo2", "their version");
    const SaveHold theirs(file);
    std::string name = file.string();
    bool asked = false, written = false;
    EXPECT_FALSE(saveOverSeenVersion(
        name, {name, stampOfBytes("my old version")},
        [&](std::string&, const FileStamp&) { return asked = true, OtherVersion::Overwrite; },
        [&](const std::string&) { return written = true; }));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(written);
    EXPECT_EQ(scripted.messages(),
              std::vector<std::string>{"'" + name +
                                       "' was not saved: another AmberCairn (or another program) is saving it and "
                                       "did not finish in time. The file is unchanged and the changes here are "
                                       "kept: try Save again."});
    EXPECT_EQ(readFileBytes(file), "their version");
}

TEST_F(SaveHoldTest, SomethingThatIsNotAFileIsNeverOpenedAndTheSaveRefusesIt) {
    const fs::path fifo = folder.path() / "Fifo.mo2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("Fifo.mo2", folder.path() / "LinkToFifo.mo2");
    fs::create_symlink("/dev/null", folder.path() / "Device.mo2");
    fs::create_directory(folder.path() / "Folder.mo2");
    for (const char* name : {"Fifo.mo2", "LinkToFifo.mo2", "Device.mo2", "Folder.mo2"}) {
        SCOPED_TRACE(name);
        std::string file = (folder.path() / name).string();
        const SaveHold hold(file);
        EXPECT_FALSE(hold.busy());
        EXPECT_FALSE(hold.isFile());
        std::string reason;
        bool asked = false;
        EXPECT_FALSE(saveOverSeenVersion(
            file, {file, stampOfBytes("what was read")},
            [&](std::string&, const FileStamp&) { return asked = true, OtherVersion::Keep; },
            [&](const std::string& to) {
                reason = replaceFile(to, "the character");
                return reason.empty();
            }));
        EXPECT_FALSE(asked);
        EXPECT_NE(reason, "");
    }
}

// Two savers, each a thread with a hold of its own, save one file in turns nobody sets, each
// answering every question with "overwrite". Every version each replaces must be one it wrote or
// read last or was asked about; and since each save notes the version it replaced, the chain of
// replaced versions from the last one back to the first passes through every save, when none was
// lost between another saver's check and its rename.
TEST_F(SaveHoldTest, TwoSaversOfOneFileNeverReplaceAVersionTheyWereNotAskedAbout) {
    setSaveHoldWait(std::chrono::minutes(1)); // a slow disk's flush is no give-up here
    const fs::path file = folder.write("Shared.mo2", "the first version\n");
    const std::string name = file.string();
    constexpr int savesEach = 150;
    std::mutex guard;
    std::map<std::uint64_t, std::uint64_t> replacedBy; // a saved version's digest -> the one it replaced
    std::vector<std::string> problems;
    auto saver = [&](int who) {
        SeenFile seen{name, stampOfFile(file)};
        for (int save = 0; save < savesEach; ++save) {
            const std::string bytes = "saver " + std::to_string(who) + ", save " + std::to_string(save) + "\n";
            std::vector<FileStamp> askedAbout;
            const auto ask = [&](std::string&, const FileStamp& other) {
                askedAbout.push_back(other);
                std::this_thread::yield(); // the other saver may save while the question is open
                return OtherVersion::Overwrite;
            };
            const auto write = [&](const std::string& to) {
                const FileStamp replaced = stampOfFile(to);
                const std::string reason = replaceFile(to, bytes);
                const std::lock_guard lock(guard);
                const bool asked = std::find(askedAbout.begin(), askedAbout.end(), replaced) != askedAbout.end();
                if (replaced != seen.stamp && !asked)
                    problems.push_back(bytes + " replaced a version it was not asked about");
                if (!reason.empty()) problems.push_back(bytes + " failed: " + reason);
                replacedBy[stampOfBytes(bytes).digest] = replaced.digest;
                return reason.empty();
            };
            std::string to = name;
            if (saveOverSeenVersion(to, seen, ask, write))
                seen = {name, stampOfBytes(bytes)};
            else {
                const std::lock_guard lock(guard);
                problems.push_back(bytes + " was not saved");
            }
        }
    };
    std::thread first(saver, 0), second(saver, 1);
    first.join();
    second.join();
    EXPECT_EQ(problems, std::vector<std::string>{});
    ASSERT_EQ(replacedBy.size(), 2u * savesEach);
    std::size_t chain = 0;
    const std::uint64_t start = stampOfBytes("the first version\n").digest;
    for (std::uint64_t version = stampOfFile(file).digest; version != start && chain <= replacedBy.size(); ++chain) {
        const auto found = replacedBy.find(version);
        if (found == replacedBy.end()) break;
        version = found->second;
    }
    EXPECT_EQ(chain, replacedBy.size());
}

TEST(FileStamp, OnlyARegularFileHasOneAndNothingElseIsWaitedFor) {
    TempDir dir;
    const fs::path file = dir.write("Hero.mo2", "the character");
    EXPECT_EQ(stampOfFile(file), stampOfBytes("the character"));

    Watchdog watchdog("stamping a FIFO");
    const fs::path fifo = dir.path() / "pipe.mo2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder.mo2");
    for (const fs::path& other : {fifo, dir.path() / "folder.mo2", fs::path("/dev/null")})
        EXPECT_FALSE(stampOfFile(other).known) << other;
}
