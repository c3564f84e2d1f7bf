// The one way every file is saved: a new temporary file beside the target, renamed over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <iomanip>
#include <regex>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ReplaceFile.h"
#include "SaveTraps.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Follows links, so it gives the mode of the file behind one. The mask keeps the permission bits
// and drops the file type. If stat fails, the expectation reports it and the zeroed status gives
// mode 0.
mode_t modeOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// Sets the mode with chmod after writing, because the mode of a newly created file is cut down by
// the umask and would depend on who runs this.
fs::path plainFile(const TempDir& dir, const std::string& name, const std::string& bytes, mode_t mode) {
    const fs::path file = dir.write(name, bytes);
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    return file;
}

// Every entry of the folder, by name.
std::vector<std::string> namesIn(const fs::path& folder) {
    // Includes names that start with a dot, so a forgotten temporary file or journal shows up in
    // the comparison. Sorted because a directory iterator has no fixed order.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a start's recovery of a folder of tables says went wrong: completes the killed saves and
// removes the temporary files of the tables' saves.
std::string recoveryProblems(const fs::path& folder) {
    return recoverGroupSaves(folder, [](std::string_view file) { return file.ends_with(".mo2data"); }).problems;
}

} // namespace

TEST(ReplaceFile, KeepsThePermissionBitsOfTheReplacedFile) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0444}, mode_t{0640}, mode_t{0755}}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const fs::path file = plainFile(dir, "Hero.ac", "old", mode);
        // A file this user may not write is refused as writing it in place would be (root may).
        const bool mayWrite = ::access(file.c_str(), W_OK) == 0;
        // Renaming over a file takes write permission on its folder, not on the file. The refusal
        // at mode 0444 thus has to come from a check of the file itself; without it a read-only
        // file would be replaced silently.
        EXPECT_EQ(replaceFile(file, "new"), mayWrite ? "" : "Permission denied");
        EXPECT_EQ(readFileBytes(file), mayWrite ? "new" : "old");
        EXPECT_EQ(modeOf(file), mode);
        EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
    }
}

TEST(ReplaceFile, ANewFileGetsTheUsualModeAndMissingFoldersOnRequest) {
    // The umask can only be read by setting it, so it is set to some value and put back at once.
    // With a mask of 022, for example, the expected mode is 0666 without 022, which is 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    TempDir dir;
    EXPECT_EQ(replaceFile(dir.path() / "Hero.ac", "new"), "");
    EXPECT_EQ(modeOf(dir.path() / "Hero.ac"), 0666 & ~mask);

    // By default a missing folder is an error and nothing is created on the way; only the third
    // argument, true, makes the folders.
    EXPECT_EQ(replaceFile(dir.path() / "no" / "Hero.ac", "new"), "No such file or directory");
    EXPECT_FALSE(fs::exists(dir.path() / "no"));
    EXPECT_EQ(replaceFile(dir.path() / "made" / "Hero.ac", "new", true), "");
    EXPECT_EQ(readFileBytes(dir.path() / "made" / "Hero.ac"), "new");
}

// Renaming over the link itself would turn it into a plain file and leave the linked file old. The
// save has to find the end of the chain first and put its temporary file beside that file.
TEST(ReplaceFile, ASaveThroughALinkReplacesTheLinkedFileAndKeepsTheLink) {
    struct Case {
        const char* what;
        // Each link's name and where it points (relative to the folder).
        std::vector<std::pair<std::string, std::string>> links;
        std::string linked; // the file the save must replace
    };
    const Case cases[] = {
        {"relative link", {{"Hero.ac", "real/Hero.ac"}}, "real/Hero.ac"},
        {"chain of links", {{"Hero.ac", "step"}, {"step", "real/Hero.ac"}}, "real/Hero.ac"},
        {"link to a file not made yet", {{"Hero.ac", "real/New.ac"}}, "real/New.ac"},
        {"absolute link", {{"Hero.ac", "/ABSOLUTE/real/Hero.ac"}}, "real/Hero.ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path real = plainFile(dir, "real/Hero.ac", "old", 0600);
        std::vector<std::pair<fs::path, fs::path>> made; // each link and where it points
        for (const auto& [name, to] : c.links) {
            // The temporary folder's path is known only at run time, so a target beginning with
            // "/ABSOLUTE/" is put below it; 10 is the length of that prefix. Other targets stay
            // relative and are resolved from the link's own folder.
            const fs::path pointed = to.starts_with("/ABSOLUTE/") ? dir.path() / to.substr(10) : fs::path(to);
            fs::create_symlink(pointed, dir.path() / name);
            made.emplace_back(dir.path() / name, pointed);
        }
        EXPECT_EQ(replaceFile(dir.path() / "Hero.ac", "new"), "");
        EXPECT_EQ(readFileBytes(dir.path() / c.linked), "new");
        // Only an existing target has a mode to keep. In the case of the file not made yet,
        // real/Hero.ac is not the target at all.
        if (c.linked == "real/Hero.ac") {
            EXPECT_EQ(modeOf(real), 0600u);
        }
        for (const auto& [link, pointed] : made) {
            ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
            EXPECT_EQ(fs::read_symlink(link), pointed);
        }
        EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
        // The temporary file belongs in the folder of the linked file, so both folders are
        // searched for leftovers.
        EXPECT_EQ(savingFilesIn(dir.path() / "real"), std::vector<std::string>{});
    }
}

TEST(ReplaceFile, LinksAndFilesAtTheOldTemporaryNamesAreLeftAlone) {
    for (const Trap kind : {Trap::File, Trap::Link}) {
        for (const bool exists : {true, false}) {
            SCOPED_TRACE(std::string(kind == Trap::File ? "file" : "link") +
                         (exists ? ", old target" : ", new target"));
            TempDir dir;
            const fs::path file = dir.path() / "Hero.ac";
            if (exists) plainFile(dir, "Hero.ac", "old", 0644);
            const PlantedTraps traps(file, kind);
            EXPECT_EQ(replaceFile(file, "new"), "");
            // symlink_status does not follow links, so a save that had left a link at this name
            // would fail here even if the link led to a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            EXPECT_EQ(readFileBytes(file), "new");
            traps.expectUntouched();
        }
    }
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char* what;
        std::size_t failsAfter;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"at once", 0, ENOSPC, "No space left on device"},
        {"in the middle", 5, ENOSPC, "No space left on device"},
        {"another reason", 9, EIO, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = plainFile(dir, "Hero.ac", "the old bytes", 0640);
        const fs::path other = plainFile(dir, "Other.ac", "other", 0644);
        {
            // Applies only to the file named, and only until the end of this block. The save after
            // the block has to run without it to show that the earlier failure left nothing in the
            // way.
            FailingWrites diskFull("Hero.ac", c.failsAfter, c.error);
            EXPECT_EQ(replaceFile(file, "the new, longer bytes"), c.reason);
            EXPECT_EQ(replaceFile(other, "saved"), ""); // only the file named fails
        }
        EXPECT_EQ(readFileBytes(file), "the old bytes");
        EXPECT_EQ(modeOf(file), 0640u);
        EXPECT_EQ(readFileBytes(other), "saved");
        // Lists the whole folder and not just names of the expected pattern, so a temporary file
        // left under any name would be found.
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Hero.ac", "Other.ac"}));
        EXPECT_EQ(replaceFile(file, "the new bytes"), ""); // once the disk has room
        EXPECT_EQ(readFileBytes(file), "the new bytes");
    }
}

TEST(ReplaceFile, WhatIsNoFileIsRefusedAndKept) {
    TempDir dir;
    // The folder is not empty, so its content would show if a save had cleared it away to make
    // room.
    fs::create_directories(dir.path() / "Hero.ac" / "inside");
    EXPECT_EQ(replaceFile(dir.path() / "Hero.ac", "new"), "Is a directory");
    EXPECT_TRUE(fs::is_directory(dir.path() / "Hero.ac" / "inside"));
    ASSERT_EQ(::mkfifo((dir.path() / "Pipe.ac").c_str(), 0600), 0);
    // No system error fits a FIFO standing at the target, so the message is the program's own
    // text, unlike the folder and the link loop, which give the system's.
    EXPECT_EQ(replaceFile(dir.path() / "Pipe.ac", "new"), "something that is not a file is in its place");
    EXPECT_TRUE(fs::is_fifo(dir.path() / "Pipe.ac"));
    fs::create_symlink("loop", dir.path() / "loop");
    EXPECT_EQ(replaceFile(dir.path() / "loop", "new"), "Too many levels of symbolic links");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Hero.ac", "Pipe.ac", "loop"}));
}

TEST(ReplaceFile, ASaveInProgressShowsAsANamedTemporaryFileOnlyWhileItRuns) {
    TempDir dir;
    const fs::path file = plainFile(dir, "Hero.ac", "old", 0600);
    std::vector<std::string> names;
    {
        // A StagedFile makes its temporary file when constructed. Leaving the block without
        // replaceTogether destroys it, which removes the temporary file and leaves the target as
        // it was.
        StagedFile first(file);
        first.write("never finished");
        const std::vector<std::string> during = savingFilesIn(dir.path());
        ASSERT_EQ(during.size(), 1u);
        // The name is a dot, the target's name, six letters or digits and ".saving". Cleaning up
        // after killed saves relies on this form, so the two have to change together.
        EXPECT_TRUE(std::regex_match(during[0], std::regex(R"(\.Hero\.ac\.[A-Za-z0-9]{6}\.saving)")))
            << during[0];
        // The bytes are never open to more than the file was.
        EXPECT_EQ(modeOf(dir.path() / during[0]), 0600u);
        names.push_back(during[0]);
    }
    EXPECT_EQ(readFileBytes(file), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Hero.ac"});
    // Another save picks another name.
    for (int i = 0; i < 5; ++i) {
        // Lives for one round of the loop, so exactly one temporary file exists when its name is
        // read.
        StagedFile next(file);
        names.push_back(savingFilesIn(dir.path()).at(0));
    }
    // unique only finds equal neighbours, so the names are sorted first; an unchanged end then
    // means that all six differ.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST(ReplaceFile, TheNextSaveRemovesTheLeftoversOfKilledSavesInItsFolder) {
    TempDir dir;
    const fs::path file = plainFile(dir, "Hero.ac", "old", 0644);
    // A child process stands in for a killed save. Leaving by _exit runs no destructors, so the
    // temporary file stays behind just as after a kill, while the parent goes on with the test.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Killed in the middle: nothing of the save cleans up after it.
        StagedFile saving(file);
        saving.write("half");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::vector<std::string> killed = savingFilesIn(dir.path());
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(readFileBytes(file), "old");

    // Near misses of the pattern, each off in one way: no random part, five characters, seven
    // characters, a dash among them, no leading dot, and text after ".saving". A looser match in
    // the clean-up would delete one of them.
    const std::vector<std::string> kept = {
        ".Hero.ac.saving", // not of the pattern
        ".Hero.ac.AbC12.saving", ".Hero.ac.AbC1234.saving",    ".Hero.ac.AbC-23.saving",
        "Hero.ac.AbC123.saving", ".Hero.ac.AbC123.saving.txt",
    };
    for (const std::string& name : kept)
        dir.write(name, "keep");
    // Matches the pattern for Hero.ac in full, so it must go, along with the child's file. Neither
    // is in the expected list below.
    dir.write(".Hero.ac.Zz9999.saving", "left by an earlier save");
    // Another file's, in the form a save makes, is not this save's to remove.
    dir.write(".Other.ac.AbC123.saving", "left by a killed save of another file");
    // Has the right shape, as "draft1" is six characters, but belongs to another file name. The
    // shape alone must not be enough for removal.
    dir.write(".thesis.tex.draft1.saving", "the user's own");
    // A link of that name is no file left by a save.
    fs::create_symlink(dir.path() / "bait.txt", dir.path() / ".Hero.ac.Link00.saving");
    dir.write("bait.txt", "bait");

    EXPECT_EQ(replaceFile(file, "new"), "");
    EXPECT_EQ(readFileBytes(file), "new");
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"Hero.ac", "bait.txt", ".Hero.ac.Link00.saving", ".Other.ac.AbC123.saving",
                                     ".thesis.tex.draft1.saving"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(readFileBytes(dir.path() / "bait.txt"), "bait");
}

TEST(ReplaceFile, TwoSavesOfOneFileInterleavedBothSucceed) {
    struct Case {
        const char* what;
        bool firstFinished; // the first save has put its bytes on the disk when the second starts
    };
    for (const Case c : {Case{"while the first writes", false}, Case{"once the first is written", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = plainFile(dir, "Hero.ac", "old", 0644);
        // A vector, since replaceTogether takes one even for a single file. It also keeps the
        // first save alive while the second runs from start to end.
        std::vector<StagedFile> first;
        first.emplace_back(file);
        first.back().write("first");
        if (c.firstFinished) first.back().finish(false);
        // The second save's clean-up of leftovers runs while the first holds its temporary file.
        EXPECT_EQ(replaceFile(file, "second"), "");
        EXPECT_EQ(readFileBytes(file), "second");
        // Each save renames a temporary file of its own, so the last rename wins: the target goes
        // from "second" to "first". Had the second save's clean-up taken the first's temporary
        // file, this would return 0.
        EXPECT_EQ(replaceTogether(first), 1u);
        EXPECT_EQ(first.back().failure(), "");
        EXPECT_EQ(readFileBytes(file), "first");
        first.clear();
        EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
    }
}

TEST(ReplaceFile, ALongFileNameGetsATemporaryFileOfItsOwn) {
    TempDir dir;
    // 253 characters, close to the usual Linux limit of 255 for one name. The normal form adds 15
    // (the dot, ".", six characters and ".saving"), which would make 268 and be refused, so the
    // save needs a shorter temporary name.
    const fs::path file = dir.path() / (std::string(250, 'n') + ".ac");
    EXPECT_EQ(replaceFile(file, "first"), "");
    EXPECT_EQ(replaceFile(file, "second"), "");
    EXPECT_EQ(readFileBytes(file), "second");
    EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

TEST(ReplaceFile, ACopyReplacesTheTargetWithTheSourceBytes) {
    TempDir dir;
    // The bytes run through all 256 values, as 7 has no factor in common with 256. Zero bytes and
    // line ends are therefore included, and copying as text would show.
    std::string picture;
    for (int i = 0; i < 200000; ++i) // more than one read
        picture += static_cast<char>(i * 7);
    const fs::path source = dir.write("portrait.jpg", picture);
    const fs::path target = plainFile(dir, "Hero.jpg", "old", 0640);
    const PlantedTraps traps(target, Trap::Link);
    EXPECT_EQ(replaceFileWithCopy(target, source), "");
    EXPECT_EQ(readFileBytes(target), picture);
    EXPECT_EQ(modeOf(target), 0640u);
    traps.expectUntouched();

    const fs::path missing = dir.path() / "missing.jpg";
    EXPECT_EQ(replaceFileWithCopy(target, missing),
              "'" + missing.string() + "' cannot be read: No such file or directory");
    // A pipe or a folder as the source is refused at once: opening a pipe to read would wait.
    const fs::path pipe = dir.path() / "pipe.jpg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(60);
    // The kind of source is checked before it is opened to be read. The alarm set above ends the
    // process if opening the pipe waits after all, and it is switched off once both refusals are
    // in.
    for (const auto& [notAFile, kind] : {std::pair{pipe, "a FIFO"}, std::pair{dir.path(), "a folder"}})
        EXPECT_EQ(replaceFileWithCopy(target, notAFile),
                  "'" + notAFile.string() + "' is " + kind + ", not a regular file");
    ::alarm(0);
    EXPECT_EQ(readFileBytes(target), picture);
    EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
}

TEST(ReplaceTogether, OneFailingFileReplacesNone) {
    TempDir dir;
    const std::vector<std::string> names = {"One.mo2data", "Two.mo2data", "Three.mo2data"};
    for (const std::string& name : names)
        dir.write(name, "old " + name);
    // Only the second of three files fails, so there is a good file before it and one after it.
    // Neither may be renamed.
    FailingWrites diskFull("Two.mo2data", 2);
    std::vector<StagedFile> files;
    for (const std::string& name : names) {
        files.emplace_back(dir.path() / name);
        files.back().write("new " + name);
    }
    // Returns how many files were replaced. All the files must be completely written before the
    // first rename, and so one failed write gives 0. The failure is recorded on the file it
    // belongs to; the others do not count as failed.
    EXPECT_EQ(replaceTogether(files), 0u);
    EXPECT_FALSE(files[0].failed());
    EXPECT_EQ(files[1].failure(), "No space left on device");
    // Destroying the staged files removes their temporary files, which the listing of the folder
    // below depends on.
    files.clear();
    for (const std::string& name : names)
        EXPECT_EQ(readFileBytes(dir.path() / name), "old " + name);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"One.mo2data", "Three.mo2data", "Two.mo2data"}));
}

TEST(ReplaceTogether, ARenameThatFailsStopsTheRestAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::vector<StagedFile> files;
    for (const char* name : {"One.mo2data", "Two.mo2data", "Three.mo2data"}) {
        files.emplace_back(dir.path() / name);
        files.back().write(name);
    }
    fs::create_directories(dir.path() / "Two.mo2data" / "inside"); // comes in the way after staging
    // The renames go in the order of the vector: One succeeds, Two meets the folder, Three is not
    // tried. What was renamed stays renamed, so the count 1 tells the caller how far it got.
    EXPECT_EQ(replaceTogether(files), 1u);
    EXPECT_EQ(files[1].failure(), "Is a directory");
    files.clear();
    EXPECT_EQ(readFileBytes(dir.path() / "One.mo2data"), "One.mo2data");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"One.mo2data", "Two.mo2data"}));
}

// What a group save of three files with two stale ones leaves, old or new, for a folder.
struct GroupSaveSets {
    // The member lists of names are initialized before this body runs, so they can be used here.
    // oldSet gets five entries, three old files and two stale ones, and only it is written to the
    // folder. newSet gets three: a completed save has removed the stale files.
    explicit GroupSaveSets(const fs::path& folder) : folder(folder) {
        for (const std::string& name : names) {
            oldSet[name] = "old " + name;
            newSet[name] = "new " + name;
        }
        for (const std::string& name : staleNames)
            oldSet[name] = "stale " + name;
        for (const auto& [name, bytes] : oldSet)
            std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // Stages every file, then lets replaceTogether rename them and remove the stale ones. The
    // result is not looked at, since callers compare the folder with oldSet and newSet instead.
    void save() const {
        std::vector<StagedFile> files;
        for (const std::string& name : names) {
            files.emplace_back(folder / name);
            files.back().write(newSet.at(name));
        }
        std::vector<fs::path> stale;
        for (const std::string& name : staleNames)
            stale.push_back(folder / name);
        replaceTogether(files, stale);
    }

    const std::vector<std::string> names = {"One.mo2data", "Two.mo2data", "Three.mo2data"};
    const std::vector<std::string> staleNames = {"Gone.mo2data", "Left.mo2data"};
    fs::path folder;
    std::map<std::string, std::string> oldSet, newSet;
};

TEST(ReplaceTogether, AKillAtAnyStepLeavesTheOldSetOrTheNewOneOnceRecovered) {
    std::size_t stops = 0;
    // Stops the save one step later in each round until it runs through unstopped, which ends the
    // loop. The bound of 20 only keeps the loop finite; the count after it checks the real number
    // of steps.
    for (std::size_t at = 1; at < 20; ++at) {
        SCOPED_TRACE("stopped at step " + std::to_string(at));
        TempDir dir;
        const GroupSaveSets sets(dir.path());
        if (!stoppedAtSeam(at, [&] { sets.save(); })) {
            EXPECT_EQ(visibleFiles(dir.path()), sets.newSet);
            EXPECT_EQ(journalsIn(dir.path()), std::vector<std::string>{});
            break;
        }
        ++stops;
        // The journal decides the direction. Without one, recovery must give the old set; with
        // one, it must finish the new set, however few of the renames were done.
        const bool journaled = !journalsIn(dir.path()).empty();
        // Before its journal is written, the save has changed nothing.
        if (!journaled) {
            EXPECT_EQ(visibleFiles(dir.path()), sets.oldSet);
        }
        // Another save's clean-up of leftovers keeps the new files that the journal still needs.
        { StagedFile other(dir.path() / "Two.mo2data"); }
        EXPECT_EQ(recoveryProblems(dir.path()), "");
        // From the second stop on, this needs the journal to be there still, even after the last
        // removal. A save that dropped its journal earlier would be compared with the old set and
        // fail.
        EXPECT_EQ(visibleFiles(dir.path()), journaled ? sets.newSet : sets.oldSet);
        EXPECT_EQ(journalsIn(dir.path()), std::vector<std::string>{});
        EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
    }
    // On the disk, the journal, three renames, two removals.
    EXPECT_EQ(stops, 7u);
}

TEST(ReplaceTogether, RecoveryLeavesASaveThatStillRuns) {
    TempDir dir;
    const GroupSaveSets sets(dir.path());
    std::size_t step = 0;
    std::vector<std::map<std::string, std::string>> seen;
    // The function is called at each step from inside the running save. Recovery thus meets a
    // journal whose owner is still at work, and must leave alone both the journal and the files
    // still waiting to be renamed.
    injectGroupSaveSeam([&] {
        if (++step != 3) return; // the journal written, one file renamed
        EXPECT_EQ(journalsIn(dir.path()).size(), 1u);
        const std::map<std::string, std::string> before = visibleFiles(dir.path());
        EXPECT_EQ(recoveryProblems(dir.path()), "");
        EXPECT_EQ(visibleFiles(dir.path()), before);
        EXPECT_EQ(journalsIn(dir.path()).size(), 1u);
    });
    sets.save();
    // The function refers to local variables of this test, so it has to be taken out before they
    // go; a later group save would otherwise call it.
    injectGroupSaveSeam({});
    EXPECT_EQ(step, 7u);
    EXPECT_EQ(visibleFiles(dir.path()), sets.newSet);
    EXPECT_EQ(journalsIn(dir.path()), std::vector<std::string>{});
}

// The fields of a journal as a group save writes them, for journals made by hand.
std::string journalOf(const std::vector<std::string>& fields) {
    std::string bytes;
    // Every field ends with a zero byte, the last one too. A file name cannot contain that byte,
    // so names need no escaping.
    for (const std::string& field : fields)
        bytes += field + '\0';
    return bytes;
}

std::string onlyJournalIn(const fs::path& folder) {
    const std::vector<std::string> journals = journalsIn(folder);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns a string. The next line covers the case of no journal.
    EXPECT_EQ(journals.size(), 1u);
    return journals.empty() ? std::string() : readFileBytes(folder / journals[0]);
}

void replaceJournal(const fs::path& folder, const std::string& bytes) {
    const std::vector<std::string> journals = journalsIn(folder);
    ASSERT_EQ(journals.size(), 1u);
    // Keeps the journal's name and replaces only its content, so recovery still finds it as the
    // journal of the same save.
    std::ofstream(folder / journals[0], std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ReplaceTogether, AJournalNamesItsFilesRelativeToItsFolderWithSizesAndChecksums) {
    TempDir dir;
    const GroupSaveSets sets(dir.path());
    ASSERT_TRUE(stoppedAtSeam(2, [&] { sets.save(); })); // the journal written, nothing renamed
    const std::string journal = onlyJournalIn(dir.path());
    EXPECT_EQ(journal.find(dir.path().string()), std::string::npos) << "no absolute path";
    // The zero bytes are added as characters, since a string literal given to std::string ends at
    // the first one. A rename is recorded as the word, the target's name and the temporary file's
    // name, in that order.
    EXPECT_NE(journal.find(std::string("rename") + '\0' + "One.mo2data" + '\0' + ".One.mo2data."),
              std::string::npos);
    // For a stale file the size follows the name: "stale Gone.mo2data" is 6 + 12 = 18 bytes.
    EXPECT_NE(journal.find(std::string("remove") + '\0' + "Gone.mo2data" + '\0' + "18" + '\0'),
              std::string::npos);
}

TEST(ReplaceTogether, AFolderMovedOrCopiedAfterAKillCompletesItsOwnSaveOnly) {
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "copied" : "moved");
        TempDir dir;
        const fs::path original = dir.path() / "Data";
        fs::create_directory(original);
        const GroupSaveSets sets(original);
        // Stopping in the middle of the renames matters: the two checks below make sure the folder
        // is neither old nor new, so the recovery has real work to do.
        ASSERT_TRUE(stoppedAtSeam(3, [&] { sets.save(); })); // One renamed, Two and Three waiting
        const std::map<std::string, std::string> mixed = visibleFiles(original);
        ASSERT_NE(mixed, sets.oldSet);
        ASSERT_NE(mixed, sets.newSet);
        const fs::path other = dir.path() / "Elsewhere";
        if (copied)
            fs::copy(original, other, fs::copy_options::recursive);
        else
            fs::rename(original, other);

        // Works in the new place because the journal names its files relative to its folder. With
        // absolute names, recovering the copy would have changed the original, or found nothing
        // after the move.
        EXPECT_EQ(recoveryProblems(other), "");
        EXPECT_EQ(visibleFiles(other), sets.newSet);
        EXPECT_EQ(savingFilesIn(other), std::vector<std::string>{});
        EXPECT_EQ(journalsIn(other), std::vector<std::string>{});
        if (copied) {
            EXPECT_EQ(visibleFiles(original), mixed); // untouched until its own recovery
            EXPECT_EQ(recoveryProblems(original), "");
            EXPECT_EQ(visibleFiles(original), sets.newSet);
        }
    }
}

TEST(ReplaceTogether, AJournalThatDoesNotHoldIsNotFollowedAndChangesNothing) {
    struct Case {
        const char* what;
        std::size_t stop; // where the save was stopped: 2 the journal written, 3 One renamed
        std::function<void(const fs::path& folder, const fs::path& outside)> spoil;
        const char* says; // a part of the message
    };
    // Finds the temporary file by its beginning, as the six random characters are not known. For
    // "Two.mo2data" that is ".Two.mo2data."; if there is none, the path is empty.
    auto temporaryOf = [](const fs::path& folder, const std::string& name) {
        for (const std::string& saving : savingFilesIn(folder))
            if (saving.starts_with("." + name + ".")) return folder / saving;
        return fs::path();
    };
    // The journal with one field changed.
    auto edited = [](const fs::path& folder, const std::string& from, const std::string& to) {
        std::string bytes = onlyJournalIn(folder);
        // Searches with a zero byte on both sides, so only a whole field matches: "One.mo2data" is
        // found as the target but not inside ".One.mo2data." and the rest of a temporary name. The
        // length 1 is needed, as "\0" alone would make an empty string. The leading zero byte is
        // skipped when replacing.
        const std::size_t at = bytes.find(std::string("\0", 1) + from + '\0');
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at + 1, from.size(), to);
        replaceJournal(folder, bytes);
    };
    // Each case damages a stopped save in one way and names a part of the expected message.
    // Changing the target alone is enough to be noticed: with One renamed to Four, the temporary
    // name still begins with ".One.mo2data." and no longer fits. The last case stops at step 3,
    // where One's temporary file is rightly gone but Two's is still needed.
    const std::vector<Case> cases = {
        {"a name outside its folder", 2,
         [&](const fs::path& folder, const fs::path&) { edited(folder, "One.mo2data", "../Outside.txt"); },
         "cannot be read as the journal of a save"},
        {"an absolute name", 2,
         [&](const fs::path& folder, const fs::path& outside) {
             edited(folder, "One.mo2data", (outside / "Outside.txt").string());
         },
         "cannot be read as the journal of a save"},
        {"another file's temporary", 2,
         [&](const fs::path& folder, const fs::path&) { edited(folder, "One.mo2data", "Four.mo2data"); },
         "the new version of 'Four.mo2data', '.One.mo2data."},
        {"one file named twice", 2,
         [&](const fs::path& folder, const fs::path&) { edited(folder, "One.mo2data", "Two.mo2data"); },
         "it names 'Two.mo2data' twice"},
        {"a cut temporary", 2,
         [&](const fs::path& folder, const fs::path&) {
             // The new version is "new Two.mo2data", 15 bytes, so 3 bytes no longer agree with the
             // size in the journal.
             fs::resize_file(temporaryOf(folder, "Two.mo2data"), 3);
         },
         "is not the one the save wrote"},
        {"an emptied temporary", 2,
         [&](const fs::path& folder, const fs::path&) {
             std::ofstream(temporaryOf(folder, "Three.mo2data"), std::ios::trunc);
         },
         "is not the one the save wrote"},
        {"a temporary made a link to the user's file", 2,
         [&](const fs::path& folder, const fs::path& outside) {
             // The copy has the same bytes, so size and checksum both agree, and only the fact
             // that the temporary file is a link can give it away. The copy lies beside both
             // folders, which keeps it out of the listings compared below.
             const fs::path temporary = temporaryOf(folder, "Two.mo2data");
             fs::copy_file(temporary, outside.parent_path() / "Copy.txt");
             fs::remove(temporary);
             fs::create_symlink(outside.parent_path() / "Copy.txt", temporary);
         },
         "is not the one the save wrote"},
        {"a missing temporary of a file not yet replaced", 3,
         [&](const fs::path& folder, const fs::path&) { fs::remove(temporaryOf(folder, "Two.mo2data")); },
         "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path folder = dir.path() / "Data";
        const fs::path outside = dir.path() / "Home";
        fs::create_directory(folder);
        fs::create_directory(outside);
        std::ofstream(outside / "Outside.txt") << "the user's own";
        const GroupSaveSets sets(folder);
        ASSERT_TRUE(stoppedAtSeam(c.stop, [&] { sets.save(); }));
        c.spoil(folder, outside);
        // Taken after the damage, so the comparison shows what recovery changed and not what the
        // case itself did.
        const std::map<std::string, std::string> before = visibleFiles(folder);
        const std::vector<std::string> journals = journalsIn(folder);

        const std::string problems = recoveryProblems(folder);
        EXPECT_NE(problems.find(c.says), std::string::npos) << problems;
        EXPECT_EQ(visibleFiles(folder), before); // nothing renamed, no stale file removed
        EXPECT_EQ(journalsIn(folder), journals); // left for the user to see
        EXPECT_EQ(readFileBytes(outside / "Outside.txt"), "the user's own");
        EXPECT_EQ(namesIn(outside), std::vector<std::string>{"Outside.txt"});
    }
}

TEST(ReplaceTogether, APlantedJournalOfRemovalsAloneIsUndone) {
    TempDir dir;
    const fs::path folder = dir.path();
    dir.write("Races.mo2data", "the user's races");
    dir.write("Gone.mo2data", "removed by the save");
    // Computes the checksum the way a save does, over the file's exact bytes, so the journal below
    // is correct in every field. It must then be turned down for holding removals alone, not for a
    // wrong sum.
    ContentSum gone;
    gone.add("removed by the save");
    std::ostringstream sum;
    // Sixteen hexadecimal digits, filled with zeros at the front; without the filling, a small sum
    // would be written shorter. The size 19 in the journal is the length of "removed by the save".
    sum << std::hex << std::setw(16) << std::setfill('0') << gone.value();
    // Even with the size and checksum of the file as it is, no file goes: no save removes alone.
    dir.write(".groupsave.Plant0.journal",
              journalOf({"group save 2", "remove", "Gone.mo2data", "19", sum.str(), "end"}));
    const GroupSaveRecovery recovered = recoverGroupSaves(folder);
    EXPECT_EQ(recovered.problems, "");
    // Undoing such a journal is reported in done and not in problems, and the journal itself is
    // removed, so the next start does not meet it again.
    EXPECT_EQ(recovered.done, "The journal '" + (folder / ".groupsave.Plant0.journal").string() +
                                  "' named 1 file to remove and none to replace; it was undone, and the files are kept.");
    EXPECT_EQ(readFileBytes(folder / "Races.mo2data"), "the user's races");
    EXPECT_EQ(readFileBytes(folder / "Gone.mo2data"), "removed by the save");
    EXPECT_EQ(journalsIn(folder), std::vector<std::string>{});
}

TEST(ReplaceTogether, ARecoveryReadsNoJournalThatIsNoPlainFileOrTooLarge) {
    TempDir dir;
    dir.write("Races.mo2data", "the user's races");
    ASSERT_EQ(::mkfifo((dir.path() / ".groupsave.Fifo00.journal").c_str(), 0600), 0);
    const fs::path huge = dir.path() / ".groupsave.Huge00.journal";
    {
        // Starts like a real journal naming a file that exists, so following it would remove
        // Races.mo2data. The stream is a temporary object and is closed at the end of the
        // statement, before the file is resized.
        std::ofstream(huge, std::ios::binary) << journalOf({"group save 2", "remove", "Races.mo2data"});
    }
    // 300 shifted left by 20 is 300 MiB, 314572800 bytes. Only the size is large, so recovery has
    // to refuse it by size instead of reading it into memory.
    fs::resize_file(huge, std::uintmax_t(300) << 20); // sparse: costs no disk
    ::alarm(60); // a blocking open of the pipe would hang here: the alarm ends the test instead
    const std::string problems = recoverGroupSaves(dir.path()).problems;
    ::alarm(0);
    // The whole text is compared: the oversized journal is reported, while the pipe is passed over
    // without a message.
    EXPECT_EQ(problems, "'" + huge.string() + "' cannot be read as the journal of a save; it is left as it is.");
    EXPECT_EQ(readFileBytes(dir.path() / "Races.mo2data"), "the user's races");
}

TEST(ReplaceTogether, AStartRemovesTheTemporaryFilesOfSavesKilledBeforeTheirJournal) {
    TempDir dir;
    const GroupSaveSets sets(dir.path());
    ASSERT_TRUE(stoppedAtSeam(1, [&] { sets.save(); })); // written and on the disk, no journal yet
    // One temporary file for each file saved. Without a journal nobody will rename them, so
    // recovery removes them; it may do so because their targets end in ".mo2data", which the
    // helper's filter accepts.
    ASSERT_EQ(savingFilesIn(dir.path()).size(), 3u);
    EXPECT_EQ(recoveryProblems(dir.path()), "");
    EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(visibleFiles(dir.path()), sets.oldSet);
}

TEST(ReplaceTogether, AJournalThatCannotBeFollowedWholeChangesNothingAndIsTriedAgain) {
    TempDir dir;
    const GroupSaveSets sets(dir.path());
    ASSERT_TRUE(stoppedAtSeam(3, [&] { sets.save(); })); // One renamed, Two and Three waiting
    // A folder with something in it takes the place of a file that is still to be renamed, which
    // makes the journal impossible to complete.
    fs::remove(dir.path() / "Two.mo2data");
    fs::create_directories(dir.path() / "Two.mo2data" / "inside");
    // Found before anything is renamed: Three stays old, Gone stays.
    const std::map<std::string, std::string> before = visibleFiles(dir.path());
    EXPECT_EQ(recoveryProblems(dir.path()),
              "The journal '" + (dir.path() / journalsIn(dir.path()).at(0)).string() +
                  "' was not followed, and nothing was changed: 'Two.mo2data' is a folder. It is left as it is.");
    EXPECT_EQ(journalsIn(dir.path()).size(), 1u);
    EXPECT_EQ(visibleFiles(dir.path()), before);

    // Clears the obstacle without putting the old file back. The kept journal and temporary files
    // are enough to finish: the same recovery now succeeds and removes the journal.
    fs::remove_all(dir.path() / "Two.mo2data");
    EXPECT_EQ(recoveryProblems(dir.path()), "");
    EXPECT_EQ(visibleFiles(dir.path()), sets.newSet);
    EXPECT_EQ(journalsIn(dir.path()), std::vector<std::string>{});
}

// A real small file system, where this test may mount one.
class SmallFileSystem : public ::testing::Test {
  protected:
    // Mounting needs rights that many users lack, so the test is skipped where it fails. The mount
    // covers the temporary folder, limited to 64 KiB, which makes running out of space quick and
    // real.
    void SetUp() override {
        if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "no file system can be mounted here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override {
        // TearDown runs after a skip as well, hence the flag. It also runs before dir is
        // destroyed, so the folder is no longer a mount point when it is removed. MNT_DETACH takes
        // the mount away even if something in it is still open.
        if (mounted) ::umount2(dir.path().c_str(), MNT_DETACH);
    }
    void remountReadOnly() {
        // MS_REMOUNT changes the existing mount and keeps its files. A failed ASSERT here ends
        // only this helper, not the test that called it.
        ASSERT_EQ(::mount("tmpfs", dir.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
            << std::strerror(errno);
    }

    TempDir dir;
    bool mounted = false;
};

TEST_F(SmallFileSystem, AFullDiskLeavesTheOldFileAndSaysWhy) {
    // Written before the disk is filled, since there would be no room for it afterwards. Its 4000
    // bytes have to survive the failed save.
    const fs::path file = dir.write("Hero.ac", std::string(4000, 'o'));
    // Fills what is left.
    const int fd = ::open((dir.path() / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_NE(fd, -1);
    const std::string block(4096, 'f');
    // Goes on after a short write and stops once nothing more can be written, so the disk is full
    // rather than nearly full.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    // 20000 bytes do not fit beside the filler. The lack of space is met while writing the
    // temporary file, before any rename, so the old file is still complete.
    EXPECT_EQ(replaceFile(file, std::string(20000, 'n')), "No space left on device");
    EXPECT_EQ(readFileBytes(file), std::string(4000, 'o'));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Hero.ac", "filler"}));
}

TEST_F(SmallFileSystem, AReadOnlyFileSystemLeavesTheOldFileAndSaysWhy) {
    const fs::path file = dir.write("Hero.ac", "old");
    // Has to come after the file is written. From here on not even a temporary file can be made,
    // so the save fails with the system's own message and the old bytes remain.
    remountReadOnly();
    EXPECT_EQ(replaceFile(file, "new"), "Read-only file system");
    EXPECT_EQ(readFileBytes(file), "old");
}
