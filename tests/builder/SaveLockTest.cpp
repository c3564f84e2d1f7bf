// The hold under which a save compares the file and renames over it, so that two savers of one file
// never replace a version that neither was asked about, and what a save does with whatever it finds
// at the name: its own folder and one outside are compared byte for byte after every save.
#include "SaveLock.h"

#include "CharacterFile.h"
#include "OpenWatch.h"
#include "ReplaceFile.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Shortens the wait for a busy hold. In several tests the same thread keeps the first hold while
// it tries for a second, so nobody can let go in the meantime and the wait has to run out.
class SaveHoldTest : public ::testing::Test {
  protected:
    void SetUp() override { setSaveHoldWait(std::chrono::milliseconds(50)); }
    // Zero stands for the default wait, not for no wait. The setting outlives the fixture object,
    // so it is put back for the tests that follow.
    void TearDown() override { setSaveHoldWait(std::chrono::milliseconds(0)); }

    TempDir folder;
};

// A wait that runs a step at its first call, then waits on, or stops at once.
class ScriptedWait final : public SaveWait {
  public:
    // Lets a test act at the moment when a hold has found the file busy and begins to wait; two
    // tests use it to wake the main thread.
    std::function<void()> atFirstCall;
    bool cancel = false;
    int calls = 0, ended = 0;

    // Counts every call but runs the step at the first one alone, which matters for a step such as
    // setting a promise, since that throws the second time. Returning false gives up the wait.
    bool keepWaiting(const fs::path&, std::chrono::milliseconds, std::chrono::milliseconds) override {
        if (calls++ == 0 && atFirstCall) atFirstCall();
        return !cancel;
    }
    void waitEnded() override { ++ended; }
};

// Everything below a folder, links not followed: a link as where it leads, a file as its bytes.
std::map<std::string, std::string> everythingIn(const fs::path& root) {
    // Sorted by the path below the root, so that two listings compare equal whatever order the
    // folder yields. The root itself is not listed.
    std::map<std::string, std::string> found;
    // The iterator does not go into linked folders by default. With "in" a link to "out", the file
    // is listed once, as out/Hero.mo2, and "in" is listed as a link.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();
        // Takes the status of the entry itself, not of what a link leads to. Links and FIFOs must
        // be sorted out before the last branch: reading /dev/zero through a link would not end,
        // and opening a FIFO waits for a writer.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status))
            found[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_fifo(status))
            found[name] = "FIFO";
        else if (fs::is_directory(status))
            found[name] = "folder";
        else
            found[name] = readFileBytes(entry.path());
    }
    return found;
}

void expectSameFiles(const std::map<std::string, std::string>& found,
                     const std::map<std::string, std::string>& expected) {
    const auto names = [](const std::map<std::string, std::string>& files) {
        std::vector<std::string> all;
        for (const auto& [name, bytes] : files) all.push_back(name);
        return all;
    };
    // Comparing the names first shows a file left behind or missing by its name, and ensures that
    // at() below finds each one.
    ASSERT_EQ(names(found), names(expected));
    for (const auto& [name, bytes] : expected) {
        const std::string& is = found.at(name);
        // Compares as a bool and prints 40 bytes of each side, because EXPECT_EQ would print the
        // huge file in full.
        EXPECT_TRUE(is == bytes) << name << " holds " << is.size() << " bytes \"" << is.substr(0, 40)
                                 << "\", not " << bytes.size() << " \"" << bytes.substr(0, 40) << "\"";
    }
}

} // namespace

// Every row plants files in its own folder ("in") and in one outside it ("out"), saves in/Hero.mo2
// as read with the version `seen`, answering a question about another version with `answer`, and
// then compares both folders byte for byte with what the row expects.
TEST_F(SaveHoldTest, ASaveWritesOnlyTheFileItReplacesAndOnlyAVersionItSawOrWasAskedAbout) {
    // Some rows put a FIFO or a link to /dev/zero at the name. A save that opened one or read the
    // other to its end would hang.
    Watchdog watchdog("a save of whatever lies at the name");
    // Three times the limit for a character file. Such a file must still count as another version,
    // with one question asked, and be left whole when the answer is to keep it.
    const std::string huge(static_cast<std::size_t>(3 * characterFileLimit), 'h');
    enum Kind { File, Link, Fifo, Folder };
    struct Plant {
        // Relative to the row's root, and planted in the order given. Folders above it are made as
        // needed.
        const char* path;
        Kind kind;
        std::string bytes; // a file's, or where a link leads
    };
    // WaitCancelled also has another save holding the file, but there the wait stops at its first
    // call instead of running out.
    enum class Other { None, HoldsTheFile, HoldsAnotherOfItsFolder, WaitCancelled };
    const std::string mine = "my character\n";
    const struct {
        const char* what;
        std::vector<Plant> plants;
        // Its bytes are turned into a stamp below; none becomes an empty stamp, as for a character
        // that has no file yet.
        std::optional<std::string> seen; // what this program read; none: a new file
        // Rows that expect no question carry the answer that would spoil their result: Keep where
        // the save must succeed, Overwrite where it must fail. A question asked and obeyed there
        // by mistake would show.
        OtherVersion answer;
        Other other;
        bool saved;
        std::size_t questions;
        // Anything planted but not named here must keep its bytes. A save through a link names
        // out/Hero.mo2, and in/Hero.mo2 must still be the link.
        std::map<std::string, std::string> changed; // in the planted files: their bytes after it
    } cases[] = {
        {"the version read", {{"in/Hero.mo2", File, "read\n"}}, "read\n", OtherVersion::Keep, Other::None, true, 0,
         {{"in/Hero.mo2", mine}}},
        {"a new file", {}, std::nullopt, OtherVersion::Keep, Other::None, true, 0, {{"in/Hero.mo2", mine}}},
        {"another version, kept", {{"in/Hero.mo2", File, "theirs\n"}}, "read\n", OtherVersion::Keep, Other::None,
         false, 1, {}},
        {"another version, overwritten", {{"in/Hero.mo2", File, "theirs\n"}}, "read\n", OtherVersion::Overwrite,
         Other::None, true, 1, {{"in/Hero.mo2", mine}}},
        {"another version of the same size", {{"in/Hero.mo2", File, "reaD\n"}}, "read\n", OtherVersion::Keep,
         Other::None, false, 1, {}},
        {"a link to a file outside", {{"in/Hero.mo2", Link, "../out/Hero.mo2"}, {"out/Hero.mo2", File, "read\n"}},
         "read\n", OtherVersion::Keep, Other::None, true, 0, {{"out/Hero.mo2", mine}}},
        {"a link to another version outside",
         {{"in/Hero.mo2", Link, "../out/Hero.mo2"}, {"out/Hero.mo2", File, "theirs\n"}}, "read\n", OtherVersion::Keep,
         Other::None, false, 1, {}},
        {"a link to no file yet outside", {{"in/Hero.mo2", Link, "../out/Hero.mo2"}, {"out", Folder, ""}},
         std::nullopt, OtherVersion::Keep, Other::None, true, 0, {{"out/Hero.mo2", mine}}},
        {"in a folder that is a link to one outside", {{"in", Link, "out"}, {"out/Hero.mo2", File, "read\n"}},
         "read\n", OtherVersion::Keep, Other::None, true, 0, {{"out/Hero.mo2", mine}}},
        {"a FIFO", {{"in/Hero.mo2", Fifo, ""}}, "read\n", OtherVersion::Overwrite, Other::None, false, 0, {}},
        {"a link to a FIFO outside", {{"in/Hero.mo2", Link, "../out/pipe"}, {"out/pipe", Fifo, ""}}, "read\n",
         OtherVersion::Overwrite, Other::None, false, 0, {}},
        {"a link to a device", {{"in/Hero.mo2", Link, "/dev/zero"}}, "read\n", OtherVersion::Overwrite, Other::None,
         false, 0, {}},
        {"a folder", {{"in/Hero.mo2/inside.mo2", File, "kept\n"}}, "read\n", OtherVersion::Overwrite, Other::None,
         false, 0, {}},
        {"a link to a folder outside",
         {{"in/Hero.mo2", Link, "../out/folder"}, {"out/folder/inside.mo2", File, "kept\n"}}, "read\n",
         OtherVersion::Overwrite, Other::None, false, 0, {}},
        {"a huge file, kept", {{"in/Hero.mo2", File, huge}}, "read\n", OtherVersion::Keep, Other::None, false, 1, {}},
        {"a huge file, overwritten", {{"in/Hero.mo2", File, huge}}, "read\n", OtherVersion::Overwrite, Other::None,
         true, 1, {{"in/Hero.mo2", mine}}},
        {"held by another save", {{"in/Hero.mo2", File, "read\n"}}, "read\n", OtherVersion::Overwrite,
         Other::HoldsTheFile, false, 0, {}},
        {"held through a link by another save",
         {{"in/Hero.mo2", Link, "../out/Hero.mo2"}, {"out/Hero.mo2", File, "read\n"}}, "read\n",
         OtherVersion::Overwrite, Other::HoldsTheFile, false, 0, {}},
        {"its folder held by a save of another file",
         {{"in/Hero.mo2", File, "read\n"}, {"in/Other.mo2", File, "other\n"}}, "read\n", OtherVersion::Overwrite,
         Other::HoldsAnotherOfItsFolder, false, 0, {}},
        {"the wait cancelled", {{"in/Hero.mo2", File, "read\n"}}, "read\n", OtherVersion::Overwrite,
         Other::WaitCancelled, false, 0, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const TempDir root;
        fs::create_directory(root.path() / "out");
        std::map<std::string, std::string> expected{{"out", "folder"}};
        // "in" is made here unless the row plants it itself as a link, since a link cannot be
        // created where a folder already stands.
        if (std::none_of(k.plants.begin(), k.plants.end(), [](const Plant& p) { return std::string(p.path) == "in"; }))
            fs::create_directory(root.path() / "in"), expected["in"] = "folder";
        for (const Plant& plant : k.plants) {
            const fs::path at = root.path() / plant.path;
            fs::create_directories(at.parent_path());
            // Every folder above the plant will be listed too: in/Hero.mo2/inside.mo2 adds
            // "in/Hero.mo2" and then "in", until the path is empty.
            for (fs::path up = fs::path(plant.path).parent_path(); !up.empty(); up = up.parent_path())
                expected[up.string()] = "folder";
            switch (plant.kind) {
            case File:
                root.write(plant.path, plant.bytes);
                expected[plant.path] = plant.bytes;
                break;
            case Link:
                // The target is read from the link's own folder, so ../out/Hero.mo2 in "in" leads
                // to the outside folder. It need not exist.
                fs::create_symlink(plant.bytes, at);
                expected[plant.path] = "link to " + plant.bytes;
                break;
            case Fifo:
                ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
                expected[plant.path] = "FIFO";
                break;
            case Folder:
                // No error when the folder is there already, as "out" is.
                fs::create_directories(at);
                expected[plant.path] = "folder";
                break;
            }
        }
        // Laid over the planted state: it replaces the bytes of a planted file or adds a file that
        // the save must create.
        for (const auto& [path, bytes] : k.changed) expected[path] = bytes;

        ScriptedDialogs scripted;
        const DialogsScope scope(scripted);
        std::string name = (root.path() / "in/Hero.mo2").string();
        const SeenFile seen{name, k.seen ? stampOfBytes(*k.seen) : FileStamp{}};
        std::size_t questions = 0;
        // Three outcomes can be told apart: this text stays if write is never called, an empty
        // reason means written, and any other is why replaceFile refused.
        std::string reason = "not written";
        const auto ask = [&](std::string&, const FileStamp&) { return ++questions, k.answer; };
        const auto write = [&](const std::string& to) {
            reason = replaceFile(to, mine);
            return reason.empty();
        };
        std::optional<SaveHold> otherSave;
        // The last plant is the real file in both rows of this kind. In the linked one the other
        // save holds out/Hero.mo2 while this save goes by in/Hero.mo2, and the two must still
        // meet.
        if (k.other == Other::HoldsTheFile) otherSave.emplace(root.path() / k.plants.back().path);
        if (k.other == Other::HoldsAnotherOfItsFolder) otherSave.emplace(root.path() / "in/Other.mo2");
        ScriptedWait wait;
        wait.cancel = k.other == Other::WaitCancelled;
        // There has to be a holder to wait for, or the cancelling wait would never be called.
        if (wait.cancel) otherSave.emplace(root.path() / "in/Hero.mo2");
        EXPECT_EQ(saveOverSeenVersion(name, seen, ask, write, &wait), k.saved);
        otherSave.reset();

        EXPECT_EQ(questions, k.questions);
        // A wait that began is ended once, whether it ran out or was cancelled; a save that finds
        // the file free calls neither method.
        EXPECT_EQ(wait.ended, wait.calls > 0 ? 1 : 0);
        EXPECT_EQ(wait.calls > 0, k.other != Other::None);
        if (k.other != Other::None) {
            EXPECT_EQ(scripted.messages().size(), 1u);
            // Searching backwards from position 0 can match at the start alone, so this checks how
            // the message begins. The two endings are compared in full in a later test.
            EXPECT_EQ(scripted.messages().front().rfind("'" + name + "' was not saved: ", 0), 0u);
            EXPECT_EQ(reason, "not written");
        } else {
            // A kept version and a refused write bring up no message from the save itself: the
            // first was the user's answer, and the second leaves its reason with the write
            // callback.
            EXPECT_EQ(scripted.messages(), std::vector<std::string>{});
        }
        // Something that is not a file is refused by the save, never by a hang.
        if (!k.saved && k.questions == 0 && k.other == Other::None) {
            // Nobody held the file and no question was asked, so the failure must have come from
            // replaceFile, which means that the write was reached and refused.
            EXPECT_NE(reason, "not written");
        }
        expectSameFiles(everythingIn(root.path()), expected);
    }
}

TEST_F(SaveHoldTest, HoldsTheFileASaveReplacesAgainstEveryOtherHoldOfIt) {
    folder.write("real/Hero.mo2", "a character");
    fs::create_symlink("real/Hero.mo2", folder.path() / "Link.mo2");
    folder.write("Other.mo2", "another character");
    const struct {
        const char* held;
        const char* other;
        // True where both names end in one folder once links are followed. Link.mo2 lies beside
        // Other.mo2 but leads into "real", so it meets real/New.mo2 and not Other.mo2.
        bool otherWaits;
    } cases[] = {
        {"real/Hero.mo2", "real/Hero.mo2", true},
        {"Link.mo2", "real/Hero.mo2", true}, // a link's save replaces the file it leads to
        {"real/Hero.mo2", "Link.mo2", true},
        {"New.mo2", "New.mo2", true}, // no file yet: two saves would both make it
        {"real/Hero.mo2", "real/New.mo2", true}, // the saves of one folder take turns
        {"real/Hero.mo2", "Other.mo2", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.held) + " held, " + k.other + " saved");
        SaveHold held(folder.path() / k.held);
        ASSERT_FALSE(held.busy());
        // The second hold is a temporary that ends with this statement, so it cannot be what the
        // next one meets. Where it is busy, it has first waited the full 50 ms.
        EXPECT_EQ(SaveHold(folder.path() / k.other).busy(), k.otherWaits);
        held.release();
        // Shows that the first hold was what stood in the way, and that the attempt which failed
        // left nothing held.
        EXPECT_FALSE(SaveHold(folder.path() / k.other).busy());
    }
}

TEST_F(SaveHoldTest, AWaitingHoldTakesTheFileThatTheHoldingSaveRenamedOverTheOldOne) {
    setSaveHoldWait(std::chrono::milliseconds(0)); // the default wait: the holder lets go at once
    const fs::path file = folder.write("Hero.mo2", "old version");
    // An optional, so that reset() can end the hold at a chosen point while the waiter is still
    // running.
    std::optional<SaveHold> first;
    first.emplace(file);
    // Set from the waiter's first keepWaiting call, when it has already met the busy hold. Without
    // this signal the thread might start after the rename and find the new file without ever
    // having waited.
    std::promise<void> waiting;
    // Starts as true, so that a waiter which never got as far as its hold fails the test.
    bool busy = true;
    FileStamp seenByTheWaiter;
    std::thread waiter([&] {
        ScriptedWait wait;
        wait.atFirstCall = [&] { waiting.set_value(); };
        const SaveHold second(file, &wait);
        busy = second.busy();
        seenByTheWaiter = second.stamp();
    });
    waiting.get_future().wait(); // the waiter waits for the first save's hold
    // Puts a different file at the name while the waiter waits. Its stamp must therefore come from
    // the name as it is once the hold is gained, not from what it saw before waiting.
    ASSERT_EQ(replaceFile(file, "new version"), "");
    first.reset();
    // The waiter's results are plain variables; joining first is what allows them to be read here
    // without a lock.
    waiter.join();
    EXPECT_FALSE(busy);
    EXPECT_EQ(seenByTheWaiter, stampOfBytes("new version"));
}

TEST_F(SaveHoldTest, AWaitingHoldFollowsALinkThatTheHoldingSaveChanged) {
    setSaveHoldWait(std::chrono::milliseconds(0));
    folder.write("a/Hero.mo2", "in a");
    folder.write("b/Hero.mo2", "in b");
    const fs::path link = folder.path() / "Link.mo2";
    fs::create_symlink("a/Hero.mo2", link);
    std::optional<SaveHold> first;
    first.emplace(link);
    std::promise<void> waiting;
    // Lives outside the thread, so that the hold is still there after the join and the test can
    // try which folder it covers.
    std::optional<SaveHold> second;
    std::thread waiter([&] {
        ScriptedWait wait;
        wait.atFirstCall = [&] { waiting.set_value(); };
        second.emplace(link, &wait);
    });
    waiting.get_future().wait();
    // The waiter began while the link led to a/Hero.mo2. Once it gets its turn it has to follow
    // the link again, or it would hold a's folder while its save replaced the file in b.
    fs::remove(link);
    fs::create_symlink("b/Hero.mo2", link);
    first.reset();
    waiter.join();
    EXPECT_FALSE(second->busy());
    EXPECT_EQ(second->stamp(), stampOfBytes("in b"));
    // It holds b's folder, not a's.
    setSaveHoldWait(std::chrono::milliseconds(50));
    EXPECT_FALSE(SaveHold(folder.path() / "a/Hero.mo2").busy());
    // Nobody lets go of the second hold, so this attempt runs out after the 50 ms just set.
    EXPECT_TRUE(SaveHold(folder.path() / "b/Hero.mo2").busy());
}

TEST_F(SaveHoldTest, ASaveThatAnotherSaveHoldsTooLongSavesNothingAndSaysSo) {
    ScriptedDialogs scripted;
    const DialogsScope scope(scripted);
    const fs::path file = folder.write("Hero.mo2", "their version");
    // Held to the end of the test by this same thread, so neither save below can get its turn.
    const SaveHold theirs(file);
    std::string name = file.string();
    bool asked = false, written = false;
    EXPECT_FALSE(saveOverSeenVersion(
        name, {name, stampOfBytes("my old version")},
        [&](std::string&, const FileStamp&) { return asked = true, OtherVersion::Overwrite; },
        [&](const std::string&) { return written = true; }));
    // The version given as seen differs from the one on disk, so a comparison would have led to a
    // question. None came: the hold is needed before the file is compared.
    EXPECT_FALSE(asked);
    EXPECT_FALSE(written);
    EXPECT_EQ(scripted.messages(),
              std::vector<std::string>{"'" + name +
                                       "' was not saved: another AmberCairn (or another program) is saving it and "
                                       "did not finish in time. The file is unchanged and the changes here are "
                                       "kept: try Save again."});
    EXPECT_EQ(readFileBytes(file), "their version");

    // A wait stopped by the user says so.
    scripted.asked.clear();
    ScriptedWait wait;
    wait.cancel = true;
    // This time the version seen is the one on disk. Nothing but the cancelled wait can stop the
    // save, and no question could explain it.
    EXPECT_FALSE(saveOverSeenVersion(
        name, {name, stampOfBytes("their version")}, [&](std::string&, const FileStamp&) { return OtherVersion::Keep; },
        [&](const std::string&) { return written = true; }, &wait));
    EXPECT_FALSE(written);
    // One refusal is enough: the wait is not asked again after it.
    EXPECT_EQ(wait.calls, 1);
    EXPECT_EQ(scripted.messages(),
              std::vector<std::string>{"'" + name +
                                       "' was not saved: the wait for another AmberCairn (or another program) that "
                                       "is saving it was cancelled. The file is unchanged and the changes here are "
                                       "kept: try Save again."});
}

TEST_F(SaveHoldTest, SomethingThatIsNotAFileIsNeverOpenedAndTheSaveRefusesIt) {
    Watchdog watchdog("holding a FIFO");
    const fs::path fifo = folder.path() / "Fifo.mo2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("Fifo.mo2", folder.path() / "LinkToFifo.mo2");
    // Opening or writing to /dev/null neither blocks nor leaves a trace, so for this name the
    // refusal is the one thing that can be checked.
    fs::create_symlink("/dev/null", folder.path() / "Device.mo2");
    fs::create_directory(folder.path() / "Folder.mo2");
    // Watches the FIFO and the folder themselves. The link is covered as well, since opening it
    // would open the FIFO; the device is not watched.
    OpenWatch watch{fifo, folder.path() / "Folder.mo2"};
    for (const char* name : {"Fifo.mo2", "LinkToFifo.mo2", "Device.mo2", "Folder.mo2"}) {
        SCOPED_TRACE(name);
        std::string file = (folder.path() / name).string();
        {
            // In a block of its own, so that this hold is gone before the save below takes one;
            // otherwise the save would stop at a busy folder and never reach the write.
            const SaveHold hold(file);
            EXPECT_FALSE(hold.busy());
            EXPECT_FALSE(hold.isFile());
            // With nothing read there is no version to compare, which is why the save below asks
            // nothing although it is given a known stamp.
            EXPECT_FALSE(hold.stamp().known);
        }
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
        // The text starts empty and a successful write leaves it empty too, so a text here proves
        // both that the write was called and that it refused.
        EXPECT_NE(reason, "");
        // Checked after each name, so that the trace tells which of them led to an opening.
        EXPECT_FALSE(watch.opened());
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
    // Guards the map and the list of problems, which both threads fill. It plays no part in
    // keeping their saves apart.
    std::mutex guard;
    std::map<std::uint64_t, std::uint64_t> replacedBy; // a saved version's digest -> the one it replaced
    std::vector<std::string> problems;
    auto saver = [&](int who) {
        // Read in the thread itself, so one saver may start from a version that the other has
        // already written. That counts as read.
        SeenFile seen{name, stampOfFile(file)};
        for (int save = 0; save < savesEach; ++save) {
            // Names saver and turn, so no two saves write the same bytes. Equal bytes would share
            // a digest and so one entry in the map, and the chain would no longer count every
            // save.
            const std::string bytes = "saver " + std::to_string(who) + ", save " + std::to_string(save) + "\n";
            std::vector<FileStamp> askedAbout;
            const auto ask = [&](std::string&, const FileStamp& other) {
                // May run more than once in a save if the file changes again while a question is
                // open, so all stamps are collected.
                askedAbout.push_back(other);
                std::this_thread::yield(); // the other saver may save while the question is open
                return OtherVersion::Overwrite;
            };
            const auto write = [&](const std::string& to) {
                // Taken inside the write, while the save has its hold and just before the rename,
                // so it is the version that really gets replaced.
                const FileStamp replaced = stampOfFile(to);
                const std::string reason = replaceFile(to, bytes);
                // Locked after the file has been replaced. Taking it earlier would make the savers
                // wait for each other here and hide a hold that does not work.
                const std::lock_guard lock(guard);
                const bool asked = std::find(askedAbout.begin(), askedAbout.end(), replaced) != askedAbout.end();
                // A version may be replaced if it is the one this saver last read or wrote, or one
                // it was asked about during this save.
                if (replaced != seen.stamp && !asked)
                    problems.push_back(bytes + " replaced a version it was not asked about");
                if (!reason.empty()) problems.push_back(bytes + " failed: " + reason);
                replacedBy[stampOfBytes(bytes).digest] = replaced.digest;
                return reason.empty();
            };
            std::string to = name;
            // After a save the saver knows its own bytes and nothing newer. If the other saves
            // next, this one must be asked about that version at its next turn.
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
    // 150 saves from each of two savers make 300 entries, one for each version written.
    ASSERT_EQ(replacedBy.size(), 2u * savesEach);
    std::size_t chain = 0;
    const std::uint64_t start = stampOfBytes("the first version\n").digest;
    // Walks from the file's present version back to the first. Had two saves both replaced the
    // first version, the walk from the later one would reach the start after 1 step with 2 entries
    // in the map, and the lost save would show. The bound on chain ends the walk if the entries
    // ever form a circle.
    for (std::uint64_t version = stampOfFile(file).digest; version != start && chain <= replacedBy.size(); ++chain) {
        const auto found = replacedBy.find(version);
        if (found == replacedBy.end()) break;
        version = found->second;
    }
    EXPECT_EQ(chain, replacedBy.size());
}
