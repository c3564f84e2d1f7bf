// The sample rule set with one table damaged at a time, loaded as the character builder loads it:
// at most one short box per damaged file, whatever the damage.
#include "Lookup.h"
#include "RuleTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Watchdog.h"

namespace fs = std::filesystem;

namespace {

// What one load leaves behind: the filled store and the texts of the boxes shown on the way. The
// tests damage a file, call loadAll and compare both parts, so the messages are copied out and
// outlive the scripted dialogs that collected them.
struct Loaded {
    std::unique_ptr<Lookup> lookup;
    std::vector<std::string> messages;
};

class LookupDamageTest : public ::testing::Test {
  protected:
    // The damage is done to a copy in this test's own temporary folder, so the sample itself stays
    // as it is for the other tests.
    void SetUp() override { fs::copy(AC_SAMPLE_DATA, dir.path() / "Data", fs::copy_options::recursive); }

    // Takes the bare table name and builds the full path, as the expected messages quote it. The
    // helpers bytes and put instead take a path below Data with its extension.
    fs::path table(const std::string& name) const { return dir.path() / "Data" / (name + ".mo2data"); }
    std::string bytes(const std::string& relative) const { return readFileBytes(dir.path() / "Data" / relative); }
    void put(const std::string& relative, const std::string& bytes) const { dir.write("Data/" + relative, bytes); }
    // The file with its first `what` replaced by `by`.
    void replaceIn(const std::string& relative, const std::string& what, const std::string& by) const {
        // The text must be present, or a case would load an undamaged file and test nothing. The
        // assertion leaves this helper alone and not the calling test, which goes on with the
        // failure recorded.
        std::string b = bytes(relative);
        const std::size_t at = b.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        put(relative, b.replace(at, what.size(), by));
    }

    Loaded loadAll() const {
        // The scripted dialogs have to be in place before LoadAll runs, so that its boxes land in
        // the script. The null argument means that no progress is reported.
        ScriptedDialogs script;
        DialogsScope scope(script);
        Loaded loaded{std::make_unique<Lookup>(dir.path()), {}};
        std::string errors;
        loaded.lookup->LoadAll(errors, nullptr);
        loaded.messages = script.messages();
        return loaded;
    }

    TempDir dir;
};

// Every table the character builder reads, by file name.
std::vector<const char*> tableNames() {
    std::vector<const char*> names;
    // The list follows ruleTableFiles, so a table added there is covered by the loops below
    // without a change here. Pointers to the names are kept, not copies.
    for (const rule_tables::TableFile& table : rule_tables::ruleTableFiles)
        names.push_back(table.file);
    return names;
}
const std::vector<const char*> tables = tableNames();

} // namespace

// The baseline for the tests below: they expect exact messages for one damaged file, which works
// because the undamaged set adds none of its own.
TEST_F(LookupDamageTest, TheSampleLoadsWithoutAWord) {
    EXPECT_EQ(loadAll().messages, std::vector<std::string>{});
}

// The thread-item table and a creature file are read empty without a word; their readings still
// say they were empty, for the question before a save writes them.
TEST_F(LookupDamageTest, EveryEmptyTableSaysItIsEmptyButTheThreadItemsAndACreatureFile) {
    for (const char* name : tables) {
        SCOPED_TRACE(name);
        // The original bytes are put back at the end of the pass, so one table at a time is
        // damaged and a message can be blamed on the table named in the trace.
        const std::string before = bytes(std::string(name) + ".mo2data");
        put(std::string(name) + ".mo2data", "");
        const Loaded loaded = loadAll();
        if (std::string(name) == "EqThread")
            EXPECT_EQ(loaded.messages, std::vector<std::string>{});
        else
            EXPECT_EQ(loaded.messages,
                      std::vector<std::string>{"The rule table '" + table(name).string() + "' is empty."});
        // This holds for the silent thread-item table too: the missing box does not mean that the
        // emptiness went unrecorded.
        EXPECT_EQ(loaded.lookup->tableReading(name), FileReading::Empty);
        put(std::string(name) + ".mo2data", before);
    }
    // The first text is an empty file, the second a header line with no creature after it. The
    // literals are split because a hex escape swallows any hex digits that follow: the 2, the C of
    // Creature and the d of datafile would all join the B7.
    for (const char* bytes : {"", "Ashenmoor\xB7" "2\xB7" "Creature\xB7" "datafile\xB7\n"}) {
        SCOPED_TRACE(bytes);
        put("Creatures/AshHound.mo2creature", bytes);
        const Loaded loaded = loadAll();
        EXPECT_EQ(loaded.messages, std::vector<std::string>{});
        // Without this flag the test would pass when the file has no entry at all, since the
        // checks inside the loop would not run.
        bool found = false;
        for (const CreatureFileReading& reading : loaded.lookup->CreatureFiles)
            if (reading.File == "AshHound.mo2creature") {
                found = true;
                EXPECT_FALSE(reading.Whole);
                // The first character tells the two cases apart: it is the closing zero for the
                // empty text and a letter for the header line.
                EXPECT_EQ(reading.Problem, *bytes ? "holds no creature" : "is empty");
            }
        EXPECT_TRUE(found);
    }
}

// A table cut inside the last text of an entry (its end mark lost with the rest of the file).
TEST_F(LookupDamageTest, ATableCutInsideAnEntrySaysSoAndLeavesTheEntryOut) {
    // These tables end their rows with a text, so a row's last text is closed by the B7 mark right
    // before the line break. The search below depends on that.
    for (const char* name : {"ArtisanSkills", "KnowledgeSkills", "GeneralSkills", "Talents", "Knacks", "Races",
                             "Names", "Spells", "Equipment", "EqMissile", "EqMissileWpn"}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(name) + ".mo2data";
        const std::string before = bytes(file);
        // Starting at half the file size puts the cut among the rows, well past the header, with
        // whole entries before it.
        const std::size_t lineEnd = before.find("\xB7\n", before.size() / 2);
        ASSERT_NE(lineEnd, std::string::npos);
        // Dropping the last two characters along with the mark leaves a text that is begun but not
        // closed. A row ending in p110 would now end in p1.
        put(file, before.substr(0, lineEnd - 2)); // in the middle of the last word of the row's last text
        EXPECT_EQ(loadAll().messages, std::vector<std::string>{"The rule table '" + table(name).string() +
                                                               "' ends inside an entry; that entry is left out."});
        put(file, before);
    }
    // The entry before the cut is the last one kept, whole.
    const std::string skills = bytes("ArtisanSkills.mo2data");
    // The same cut as in the loop, made once more because the loop has put the file back.
    put("ArtisanSkills.mo2data", skills.substr(0, skills.find("\xB7\n", skills.size() / 2) - 2));
    const Loaded cut = loadAll();
    // The count covers the entries that were kept, so count minus one is the last of them. An
    // entry left out by the cut must not be counted.
    const Skill& last = cut.lookup->ArtisanSkills[static_cast<std::size_t>(cut.lookup->ArtisanSkillCount - 1)];
    // The last five characters show that the reference was read to its end. A reference shorter
    // than that would make substr throw, because the start position would wrap to a huge number.
    EXPECT_EQ(last.Reference.substr(last.Reference.size() - 5), " p110");
}

// A token of megabytes where the reader quotes one: the message quotes sixty bytes of it.
TEST_F(LookupDamageTest, AHugeTokenIsQuotedShort) {
    const std::string huge(2'000'000, 'x');
    const std::string quoted = "'" + std::string(60, 'x') + "...'";
    // One place where a reader quotes a token: the first occurrence of the text in replace becomes
    // the text in by. The name in what goes to the trace.
    struct Case {
        const char* what;
        std::string file, replace, by;
    };
    // Most replacements keep the tabs or marks around the token, so the two million characters
    // arrive as one token where a short one stood. For a number column, the first 0 between two
    // tabs in the talents becomes the long text.
    const Case cases[] = {
        {"number column", "Talents.mo2data", "\t0\t", "\t" + huge + "\t"},
        {"success level", "SuccessLevels.mo2data", "\n", "\n" + huge + "\t"},
        {"discipline keyword", "Disciplines2.mo2data", "\xB7Identifier\t", "\xB7" + huge + "\t"},
        {"discipline name", "Disciplines2.mo2data", "Name\tSwordmaster\xB7", "Name\t" + huge + " Identifer"},
        {"thread-item keyword", "EqThread.mo2data", "\xB7Weight\t", "\xB7" + huge + "\t"},
        {"thread-item number", "EqThread.mo2data", "Requirement\t1", "Requirement\t" + huge},
        {"dice text", "RankRoll.mo2data", "\n", "\n" + huge + "\n"},
        {"creature number", "Creatures/AshHound.mo2creature", "\xB7" "Dex\t8", "\xB7" "Dex\t" + huge},
        {"creature species", "Creatures/AshHound.mo2creature", "\tAsh\xB7Hound\xB7\n\xB7Size", "\t" + huge + "\n\xB7Siz"},
        {"equipment category", "Equipment.mo2data", "\tAdventuring\xB7\t", "\t" + huge + "\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = bytes(c.file);
        replaceIn(c.file, c.replace, c.by);
        const Loaded loaded = loadAll();
        // This has to be an assertion that stops the test, since the checks after it read the
        // first message.
        ASSERT_EQ(loaded.messages.size(), 1u);
        // The bound leaves room for the path and the wording but is far below the size of the
        // token, so quoting it whole would fail.
        EXPECT_LT(loaded.messages[0].size(), 3000u);
        EXPECT_NE(loaded.messages[0].find(std::string(60, 'x') + "..."), std::string::npos) << loaded.messages[0];
        // Together with the check above this pins the length: sixty characters stand before the
        // dots, and no run of sixty-one occurs anywhere in the message.
        EXPECT_EQ(loaded.messages[0].find(std::string(61, 'x')), std::string::npos);
        put(c.file, before);
    }
}

// Damage that gives hundreds of findings in one file: one box, twenty of them, and the count of
// the rest.
TEST_F(LookupDamageTest, HundredsOfFindingsInOneFileComeInOneBox) {
    std::string noise;
    // A fixed start value makes the noise the same on each run, so a failure can be repeated.
    unsigned state = 12345;
    for (int i = 0; i < 60'000; ++i) {
        // Unsigned arithmetic wraps without harm here. The byte is taken from bit 16 upwards
        // because the low bits of such a generator repeat after short periods. The first step
        // gives 3554416254, shifted 54236, whose low byte is 0xDC.
        state = state * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(state >> 16));
    }
    std::string nuls;
    // The length 3 must be passed, as a string built from the literal alone would end at its first
    // zero byte. The loop makes 6000 bytes of tokens that hold nothing but zeros.
    for (int i = 0; i < 2000; ++i)
        nuls += std::string("\0\0\t", 3);
    struct Case {
        const char* what;
        std::string file, bytes;
    };
    // Each text begins with a line of its own, so the noise comes after the place of a header. Two
    // cases also open a record first, which sends the zero bytes to the reader of that record's
    // lines.
    const Case cases[] = {
        {"NUL bytes in the thread items", "EqThread.mo2data", "T\xB7\nThreadItem\xB7\n" + nuls},
        {"random bytes in the disciplines", "Disciplines2.mo2data", "T\xB7\n" + noise},
        {"random bytes in the thread items", "EqThread.mo2data", "T\xB7\n" + noise},
        {"a creature of NUL bytes", "Creatures/AshHound.mo2creature", "T\xB7\nCreature\xB7\n" + nuls},
        {"random dice", "RankRoll.mo2data", "T\xB7\n" + noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = bytes(c.file);
        put(c.file, c.bytes);
        const Loaded loaded = loadAll();
        ASSERT_EQ(loaded.messages.size(), 1u);
        // The closing words about further findings prove that the list was shortened, and the size
        // limit then checks that the quoted part stayed short too.
        EXPECT_NE(loaded.messages[0].find(" more."), std::string::npos) << loaded.messages[0];
        EXPECT_LT(loaded.messages[0].size(), 20'000u);
        put(c.file, before);
    }
}

TEST_F(LookupDamageTest, ATokenThatIsNoDiceTextIsRefusedNamingTheStep) {
    // The line end in the search text matters: it skips step 12, which reads 3d8 - 1, and finds
    // step 13, where 3d8 stands alone.
    replaceIn("RankRoll.mo2data", "3d8\xB7\n", "3d8x\xB7\n");
    const Loaded loaded = loadAll();
    EXPECT_EQ(loaded.messages,
              std::vector<std::string>{"The rule table '" + table("RankRoll").string() +
                                       "' holds '3d8x' where the dice of step 13 belong; that step stays empty."});
    // The refused token still uses up its step. Its neighbours keep their own texts, so later dice
    // do not move down by one.
    EXPECT_EQ(loaded.lookup->DiceTexts[13], "");
    EXPECT_EQ(loaded.lookup->DiceTexts[12], "3d8 - 1");
    EXPECT_EQ(loaded.lookup->DiceTexts[14], "3d8 + 1");
}

// Every way a reader falls short of a table is in the table's report, with its first problem; a
// table read whole says so. The save decides from this report alone which tables to ask about.
TEST_F(LookupDamageTest, EveryShortfallIsInTheTablesReport) {
    struct Case {
        const char* what;
        const char* table;
        std::string from, to; // the first `from` becomes `to`; an empty `from`: the file becomes `to`
        FileReading reading;
        std::string problem; // the start of the report's first problem, after the file's name
    };
    // Read before the loop, while the file is still whole; the cut-header case takes the first 117
    // bytes of it.
    const std::string knacks = bytes("Knacks.mo2data");
    // A star in an expected problem stands for the full path of the table, which depends on the
    // temporary folder. The three cases of surplus entries append rows to full tables, so the
    // number left out equals the rows added: two, three and one.
    const Case cases[] = {
        {"unknown category", "Equipment", "Backpack\xB7\tAdventuring\xB7", "Backpack\xB7\tTools\xB7",
         FileReading::Misread, "Unrecognized Equipment category :Tools (item 'Backpack' in '"},
        {"empty category", "Equipment", "Backpack\xB7\tAdventuring\xB7", "Backpack\xB7\t\xB7",
         FileReading::Misread, "The row 'Backpack' without a category is left out (row 2)."},
        {"cost that is no number", "Equipment", "Backpack\xB7\tAdventuring\xB7\t1\xB7\t5\xB7",
         "Backpack\xB7\tAdventuring\xB7\t1\xB7\tfive\xB7", FileReading::Misread,
         "A cost 'five' is written as 0 (row 2, 'Backpack')."},
        {"cost of a kind table", "EqMelee", "Broadsword\xB7\tMelee\xB7Weapon\xB7\t3\xB7\t50\xB7",
         "Broadsword\xB7\tMelee\xB7Weapon\xB7\t3\xB7\t-\xB7", FileReading::Misread,
         "A cost '-' is written as 0 (row 1, 'Broadsword')."},
        {"cost of a thread item", "EqThread", "\xB7" "Cost\t1500\xB7", "\xB7" "Cost\t-\xB7", FileReading::Misread,
         "Thread item 'Emberthorn Blade': a cost '-' is written as 0."},
        // A part of a row counts as a row.
        {"attributes beyond 150", "Attributes", "",
         bytes("Attributes.mo2data") + "151\t9880\t52\t77\t916\t458\t6455\t12910\t320\t78\t311\t13\t47\n152\n",
         FileReading::Misread, "The rule table '*' holds more entries than fit; 2 were left out."},
        {"dice beyond step 100", "RankRoll", "", bytes("RankRoll.mo2data") + "23d8\xB7\n23d8\xB7+\xB7" "1\xB7\nmore\xB7\n",
         FileReading::Misread, "The rule table '*' holds more entries than fit; 3 were left out."},
        {"success levels beyond 50", "SuccessLevels", "", bytes("SuccessLevels.mo2data") + "26\t51\t65\t79\t93\n",
         FileReading::Misread, "The rule table '*' holds more entries than fit; 1 was left out."},
        {"misspelt end line", "EqThread", "\n/ThreadItem\xB7\n", "\n/ThreadItm\xB7\n", FileReading::Misread,
         "Thread item 'Emberthorn Blade': Unknown Property '/ThreadItm' at rank 6."},
        {"unknown item key", "EqThread", "\xB7Weight\t", "\xB7Wieght\t", FileReading::Misread,
         "Thread item 'Emberthorn Blade': 'Weight', not 'Wieght' expected."},
        {"discipline key misspelt", "Disciplines2", "\xB7Identifier\t", "\xB7Identifer\t",
         FileReading::Misread, ""},
        {"header cut", "Knacks", "", knacks.substr(0, 117), FileReading::Cut,
         "The rule table '*' ends inside its header row; nothing of it is read."},
        {"empty file", "Races", "", "", FileReading::Empty, "The rule table '*' is empty."},
        {"bad number", "Talents", "Battle\xB7Roar\xB7\t5\t", "Battle\xB7Roar\xB7\tfive\t", FileReading::Cut,
         "The rule table '*' holds 'five' where a number belongs (row 20, 'BattleRoar'); the rest of it is "
         "not read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = std::string(c.table) + ".mo2data";
        const std::string before = bytes(file);
        if (c.from.empty())
            put(file, c.to);
        else
            replaceIn(file, c.from, c.to);
        const Loaded loaded = loadAll();
        const TableReport report = loaded.lookup->tableReport(c.table);
        EXPECT_EQ(report.reading, c.reading);
        // The report must hold at least one problem before the first one can be read.
        ASSERT_FALSE(report.problems.empty());
        // The path goes in for the first star. A text without a star is compared as written.
        std::string expected = c.problem;
        if (const std::size_t star = expected.find('*'); star != std::string::npos)
            expected.replace(star, 1, table(c.table).string());
        // The expected text is compared with the start of the problem, so it may stop early. An
        // empty one matches anything, which leaves the misspelt discipline key checked for its
        // reading and for having some problem.
        EXPECT_EQ(report.problems[0].substr(0, expected.size()), expected);
        // Damage to one table must not lower the reading of another, or the question before a save
        // would name tables that were read whole.
        for (const char* other : tables)
            if (std::string(other) != c.table) {
                EXPECT_EQ(loaded.lookup->tableReading(other), FileReading::Whole) << other;
            }
        put(file, before);
    }
    // The loop has put its files back, and a new store reads them afresh: a bad reading belongs to
    // the store that made it.
    EXPECT_EQ(loadAll().lookup->tableReading("EqThread"), FileReading::Whole); // read again, whole again
}

// A misspelt end line of a thread item loses neither that item nor the next one.
TEST_F(LookupDamageTest, AMisspeltEndLineOfAThreadItemKeepsTheNextItem) {
    // The undamaged load comes first and serves as the yardstick, so the test needs no fixed names
    // or counts from the sample.
    const Loaded whole = loadAll();
    replaceIn("EqThread.mo2data", "\n/ThreadItem\xB7\n", "\n/ThreadItm\xB7\n");
    const Loaded misspelt = loadAll();
    // Equal counts show that the first item was not dropped and that the second was not swallowed
    // by it; the name and the highest rank then check that each landed in its own slot.
    ASSERT_EQ(misspelt.lookup->ThreadItemCount, whole.lookup->ThreadItemCount);
    EXPECT_EQ(misspelt.lookup->ThreadItems[1].Name, whole.lookup->ThreadItems[1].Name);
    EXPECT_EQ(misspelt.lookup->ThreadItems[0].MaxRank, whole.lookup->ThreadItems[0].MaxRank);
}

// A FIFO, a folder or a device where a table or a creature file belongs is named for what it is,
// at once: nothing waits for a writer, and the table counts as not read.
TEST_F(LookupDamageTest, WhatIsNoRegularFileIsNamedWithoutWaiting) {
    // What the thing is called in the message, and how to create it at a path. The lambdas capture
    // nothing, which lets them convert to this plain function pointer.
    struct Kind {
        const char* what;
        void (*make)(const fs::path&);
    };
    // The device is a link to /dev/null, which ends at once when read. A reader that did not look
    // at the file type would take it for an empty table.
    const Kind kinds[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
    };
    // Opening a FIFO for reading normally blocks until something opens it for writing. The
    // watchdog spans both loops, because a reader that opened first and looked later would hang
    // here.
    Watchdog watchdog("loading tables that are no regular files");
    for (const Kind& kind : kinds) {
        for (const char* name : tables) {
            SCOPED_TRACE(std::string(name) + " as " + kind.what);
            const std::string before = bytes(std::string(name) + ".mo2data");
            // The regular file must go first, since none of the three kinds can be created under a
            // name that is taken.
            fs::remove(table(name));
            kind.make(table(name));
            const Loaded loaded = loadAll();
            EXPECT_EQ(loaded.messages, std::vector<std::string>{"The rule table '" + table(name).string() + "' is " +
                                                                kind.what + ", not a regular file; it is not read."});
            // The reading is Missing and not Empty, although nothing can be read from the device
            // either.
            EXPECT_EQ(loaded.lookup->tableReading(name), FileReading::Missing);
            fs::remove(table(name));
            put(std::string(name) + ".mo2data", before);
        }
        // A creature file gets the same treatment, but its message speaks of a creature file
        // instead of a rule table.
        SCOPED_TRACE(std::string("a creature file as ") + kind.what);
        const fs::path creature = dir.path() / "Data/Creatures/AshHound.mo2creature";
        const std::string before = bytes("Creatures/AshHound.mo2creature");
        fs::remove(creature);
        kind.make(creature);
        const Loaded loaded = loadAll();
        EXPECT_EQ(loaded.messages, std::vector<std::string>{"The creature file '" + creature.string() + "' is " +
                                                            kind.what + ", not a regular file; it is not read."});
        fs::remove(creature);
        put("Creatures/AshHound.mo2creature", before);
    }
}
