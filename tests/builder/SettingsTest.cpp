// The settings file: the writer's exact bytes, the reader's keyword scan and the recent files.
#include "Settings.h"

#include "TempDir.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace {
// "·" in the fixtures below stands for the byte 0xB7.
std::string dots(std::string text) {
    // Copies byte by byte and turns each UTF-8 pair C2 B7 into the single byte B7, so "a·b" goes
    // in as four bytes and comes out as three. Bytes outside such a pair pass unchanged.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At the last byte compare() sees only one character, which cannot equal the pair, so this
        // needs no bounds check of its own.
        if (text.compare(i, 2, "\xC2\xB7") == 0) {
            out += '\xB7';
            // Steps over the second byte of the pair; without it a B7 would be written twice.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Expected bytes for allOn() with twoFiles(). The Old File lines run from the oldest to the
// newest, because the reader adds each path at the top of the list: the last line read must be the
// newest. Blanks inside a path are written as B7 too, as in "My·Characters".
const char* const example = "Amber·Cairn·settings·\n"
                            "Version\t1.5023\n"
                            "Restrict·Disciplines·by·Race·\n"
                            "Auto·Assign·Talents·\n"
                            "Auto·Assign·Skills·\n"
                            "Automatically·Wear·First·Armor·\n"
                            "Automatically·pay·out·debts·\n"
                            "Consolidate·Coins·\n"
                            "Thread·Items·and·Talents\t1·\n"
                            "Thread·Item·Listing\t1·\n"
                            "Thread·Count·Method\t2·\n"
                            "Attribute·Points\t66·\n"
                            "Old·File·\tC:\\Games\\older.mo2·\n"
                            "Old·File·\tC:\\My·Characters\\newest.mo2·\n"
                            "Second·Discipline·Settings·\n"
                            "5\tSecond·Edition·\tSecond·Edition·\n"
                            "Auto·Assign·Familiar·LP·\n"
                            "Extra·Sheet·lines\t10·\n"
                            "Add·Printerfriendly·html·files·\n";

// Sets only the coins flag. The other flags and numbers in the example come from the constructor,
// so a changed default there also changes the expected text.
OptionsFormFields allOn() {
    OptionsFormFields options;
    options.ConsolidateCoins = true;
    return options;
}

// The last path added takes slot 0, which makes newest.mo2 the first entry here and the last Old
// File line in the example.
RecentFiles twoFiles() {
    RecentFiles recent;
    recent.add("C:\\Games\\older.mo2");
    recent.add("C:\\My Characters\\newest.mo2");
    return recent;
}

void read(const std::string& text, OptionsFormFields& options, RecentFiles& recent,
          SecondDisciplineSettings* second = nullptr) {
    // Takes the second discipline result when the caller passes no pointer for it, as the reader
    // is handed an object in either case.
    SecondDisciplineSettings ignored;
    readSettingsText(text, options, recent, second ? *second : ignored);
}
} // namespace

TEST(SettingsFile, WriterGivesTheDocumentedFileWithLineFeeds) {
    EXPECT_EQ(settingsFileText(allOn(), twoFiles()), dots(example));
}

TEST(SettingsFile, WrittenAndReadBackGivesTheSameOptionsAndRecentFiles) {
    OptionsFormFields written;
    written.AutoAssignSkills = false;
    written.ConsolidateCoins = true;
    written.ThreadItemTalents = 2;
    written.ThreadItemListing = 0;
    written.ThreadCountMethod = 1;
    written.AttributePoints = 200; // outside the window's range, kept anyway
    written.SecondDisciplineCircle = 1;
    written.FirstRankCost = "14.400";
    written.NextRankCost = "First Edition";
    written.ExtraSheetLines = 42;
    written.PrinterFriendlyHtml = false;
    RecentFiles recent;
    // three.mo2 ends in slot 0 but is written last. Equality of the lists after reading proves
    // that the two reversals cancel out, and the path with a blank proves that B7 turns back into
    // a space.
    for (const char* f : {"/a/one.mo2", "/b/two words.mo2", "/c/three.mo2"}) recent.add(f);

    OptionsFormFields back;
    RecentFiles backRecent;
    SecondDisciplineSettings second;
    read(settingsFileText(written, recent), back, backRecent, &second);
    EXPECT_EQ(back.AutoAssignTalents, true);
    // This flag starts on in a new object and has no line in the file when it is off, so false
    // here means that the reader cleared it.
    EXPECT_EQ(back.AutoAssignSkills, false);
    EXPECT_EQ(back.ConsolidateCoins, true);
    EXPECT_EQ(back.ThreadItemTalents, 2);
    EXPECT_EQ(back.ThreadItemListing, 0);
    EXPECT_EQ(back.ThreadCountMethod, 1);
    EXPECT_EQ(back.AttributePoints, 200);
    EXPECT_EQ(back.SecondDisciplineCircle, 1);
    EXPECT_EQ(back.FirstRankCost, "14.400");
    EXPECT_EQ(back.NextRankCost, "First Edition");
    EXPECT_EQ(back.ExtraSheetLines, 42);
    EXPECT_FALSE(back.PrinterFriendlyHtml);
    EXPECT_TRUE(back.AutoAssignFamiliarLP);
    EXPECT_EQ(backRecent, recent);
    // The second discipline's circle comes back twice, in the options and in this separate result;
    // both have to agree with the 1 that was written.
    EXPECT_TRUE(second.found);
    EXPECT_EQ(second.circle, 1);
}

TEST(SettingsFile, CarriageReturnLineFeedReadsAsLineFeed) {
    std::string crlf;
    for (char c : dots(example)) {
        // Puts the carriage return before its line feed; the other bytes stay the same, so line
        // ends are the only difference between the two inputs.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    OptionsFormFields a, b;
    RecentFiles ra, rb;
    read(dots(example), a, ra);
    read(crlf, b, rb);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(rb.paths[0], "C:\\My Characters\\newest.mo2");
    // Comparing the written texts covers the options that reach the file without naming them one
    // by one.
    EXPECT_EQ(settingsFileText(a, ra), settingsFileText(b, rb));
}

TEST(SettingsFile, MissingFlagLinesLeaveTheFlagsOff) {
    OptionsFormFields options; // constructor turns most flags on
    RecentFiles recent;
    // The text names no flag, yet the flags that the constructor turned on must go off: absence of
    // the line is how the file stores "off". A number has no such meaning, so a missing number
    // line changes nothing.
    read(dots("Amber·Cairn·settings·\nAttribute·Points\t70·\n"), options, recent);
    EXPECT_FALSE(options.RestrictDisciplinesByRace);
    EXPECT_FALSE(options.AutoAssignTalents);
    EXPECT_FALSE(options.AutoAssignSkills);
    EXPECT_FALSE(options.AutoWearFirstArmor);
    EXPECT_FALSE(options.AutoPayDebts);
    EXPECT_FALSE(options.AutoAssignFamiliarLP);
    EXPECT_FALSE(options.PrinterFriendlyHtml);
    EXPECT_EQ(options.AttributePoints, 70);
    EXPECT_EQ(options.ExtraSheetLines, 10); // number options keep their values
}

TEST(SettingsFile, ValuesThatAreNoWholeNumberOrDoNotFitArePassedOver) {
    // Each row gives all three numbers expected after the reading. 66, 2 and 10 are the
    // constructor's values, so a row that repeats them says its line had no effect. For instance,
    // 7 and -1 are not taken as a count method, and 99999999999 does not fit a 32-bit int.
    struct SettingsCase {
        const char* text;
        int attributePoints;
        int threadCount;
        int sheetLines;
    } cases[] = {
        {"Attribute·Points\tmany·\n", 66, 2, 10},
        {"Attribute·Points\t99999999999·\n", 66, 2, 10},
        {"Thread·Count·Method\t7·\n", 66, 2, 10},
        {"Thread·Count·Method\t-1·\n", 66, 2, 10},
        {"Extra·Sheet·lines\t40000·\n", 66, 2, 10},
        {"Extra·Sheet·lines\t\n", 66, 2, 10}, // value missing at the end
        {"Attribute·Points\t12·\nAttribute·Points\t13·\n", 13, 2, 10}, // later occurrence wins
    };
    for (const SettingsCase& c : cases) {
        // New objects for each row, or the 13 of one case could hide a failure in the next.
        OptionsFormFields options;
        RecentFiles recent;
        read(dots(c.text), options, recent);
        EXPECT_EQ(options.AttributePoints, c.attributePoints) << c.text;
        EXPECT_EQ(options.ThreadCountMethod, c.threadCount) << c.text;
        EXPECT_EQ(options.ExtraSheetLines, c.sheetLines) << c.text;
    }
}

TEST(SettingsFile, OldFileLinesComeInFileOrderAndDuplicatesCollapse) {
    OptionsFormFields options;
    RecentFiles recent;
    // The list grows as a; b, a; then a, b, since the repeated path moves up instead of being
    // added again; then A, a, b. Three entries remain from four lines and slot 3 stays empty.
    read(dots("Old·File·\t/x/a.mo2·\nOld·File·\t/x/b.mo2·\nOld·File·\t/x/a.mo2·\nOld·File·\t/x/A.mo2·\n"), options,
         recent);
    EXPECT_EQ(recent.paths[0], "/x/A.mo2"); // letter case makes a different entry
    EXPECT_EQ(recent.paths[1], "/x/a.mo2");
    EXPECT_EQ(recent.paths[2], "/x/b.mo2");
    EXPECT_EQ(recent.paths[3], "");
}

// A NUL ends a decoded token: "/x/a.mo2<NUL>b" would come back as "/x/a.mo2", another file.
TEST(SettingsFile, AnOldFilePathHoldingANulIsNotTaken) {
    OptionsFormFields options;
    RecentFiles recent;
    // The NUL bytes are joined on as strings of length one, because a literal passed as a C string
    // would end at the first NUL. The second bad path is a NUL alone.
    read(dots("Old·File·\t/x/good.mo2·\nOld·File·\t/x/a.mo2") + std::string(1, '\0') +
             dots("b.mo2·\nOld·File·\t") + std::string(1, '\0') + dots("·\nAuto·Assign·Skills·\n"),
         options, recent);
    EXPECT_EQ(recent.paths[0], "/x/good.mo2");
    EXPECT_EQ(recent.paths[1], "");
    EXPECT_TRUE(options.AutoAssignSkills); // the reading goes on after them
}

TEST(SettingsFile, PathsThatWouldNotReadBackAreNotWritten) {
    // Each path holds something the format uses itself or loses: a tab, a line feed, a pipe, a
    // byte B7 (second half of the UTF-8 division sign), or a blank at either end. The accented e
    // below is C3 A9 and has no B7, so it is kept.
    for (const char* bad : {"/x/tab\there.mo2", "/x/line\nbreak.mo2", "/x/pipe|name.mo2", "/x/caf\xC3\xB7.mo2",
                            " /x/leading.mo2", "/x/trailing.mo2 "}) {
        EXPECT_FALSE(recentPathKeepable(bad)) << bad;
        RecentFiles recent;
        recent.add(bad);
        // In a file with default options "Old" occurs only in recent file lines, so not finding it
        // means that no such line was written.
        EXPECT_EQ(settingsFileText(OptionsFormFields(), recent).find("Old"), std::string::npos) << bad;
    }
    EXPECT_TRUE(recentPathKeepable("/x/with blanks inside.mo2"));
    EXPECT_TRUE(recentPathKeepable("/x/caf\xC3\xA9.mo2"));
}

TEST(RecentFilesList, MovesToTheTopAndDropsTheOldest) {
    RecentFiles recent;
    // Added in reverse, so that "a", the last one, stands at the top.
    for (const char* f : {"e", "d", "c", "b", "a"}) recent.add(f);
    EXPECT_EQ(recent.paths, (std::array<std::string, 5>{"a", "b", "c", "d", "e"}));
    recent.add("c"); // from slot 2: slots 0 and 1 move down, 3 and 4 stay
    EXPECT_EQ(recent.paths, (std::array<std::string, 5>{"c", "a", "b", "d", "e"}));
    // A new path on a full list: all move down one slot and "e" falls off the end.
    recent.add("f");
    EXPECT_EQ(recent.paths, (std::array<std::string, 5>{"f", "c", "a", "b", "d"}));
    // An empty path must leave the list alone; otherwise a blank entry would push out a real one.
    recent.add("");
    EXPECT_EQ(recent.paths[0], "f");
}

TEST(SettingsFile, WriteReplacesThroughATemporaryFileAndReportsAFailure) {
    TempDir dir;
    const auto file = settingsFilePath(dir.path());
    // The writer returns an empty text for success and a message for failure, here for a folder
    // that does not exist. The second write goes over an existing file, and no .tmp file may
    // remain beside it.
    EXPECT_EQ(writeSettingsFile(file, "first"), "");
    EXPECT_EQ(writeSettingsFile(file, "second"), "");
    EXPECT_EQ(readFileBytes(file), "second");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_NE(writeSettingsFile(dir.path() / "missing" / "Settings.dat", "x"), "");
    std::string bytes;
    std::string problem;
    // False with an empty problem means that there is no file. False with a text means that
    // something is there but was not read, so callers have to look at both.
    EXPECT_FALSE(readSettingsFile(dir.path() / "none.dat", bytes, problem));
    EXPECT_EQ(problem, ""); // a first start: nothing to say
    EXPECT_TRUE(readSettingsFile(file, bytes, problem));
    EXPECT_EQ(bytes, "second");
    EXPECT_EQ(problem, "");
}

// What is in the settings file's place but not read whole is named once and kept: no FIFO waits
// for a writer, and a file beyond the bound is read no further.
TEST(SettingsFile, WhatIsNotReadWholeIsNamedAndReadNoFurther) {
    TempDir dir;
    const auto fifo = dir.path() / "fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.dat");
    // One file of exactly the limit and one a single byte longer fix the edge: the limit itself is
    // still read.
    const auto atBound = dir.write("bound.dat", std::string(settingsFileLimit, ' '));
    const auto beyond = dir.write("beyond.dat", std::string(settingsFileLimit + 1, ' '));
    const auto huge = dir.write("huge.dat", "");
    // Sets the length to 60 MiB without writing that much data from the test.
    std::filesystem::resize_file(huge, std::uintmax_t{60} << 20);
    const std::string kept = "; it is not read. The options start from their defaults, and AmberCairn does not "
                             "save them over this file when it closes.";
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {fifo, "is a FIFO, not a regular file"},
        {dir.path() / "folder.dat", "is a folder, not a regular file"},
        {"/dev/null", "is a device, not a regular file"},
        {beyond, "is larger than a settings file can be (more than 1 MB)"},
        {huge, "is larger than a settings file can be (more than 1 MB)"},
        {atBound, ""},
    };
    // Opening a FIFO for reading normally blocks until a writer opens it, and this test has none,
    // so a reader that opened it that way would hang here.
    Watchdog watchdog("reading a FIFO as the settings file");
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file.string());
        // Starts non-empty so that the size check below proves a refused file also clears the
        // caller's buffer.
        std::string bytes = "before";
        std::string problem;
        EXPECT_EQ(readSettingsFile(file, bytes, problem), why.empty());
        EXPECT_EQ(problem, why.empty() ? "" : "The settings file '" + file.string() + "' " + why + kept);
        EXPECT_EQ(bytes.size(), why.empty() ? settingsFileLimit : 0u);
    }
}
