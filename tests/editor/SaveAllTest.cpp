// Saving every table at once: all or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Lookup.h"
#include "SaveTraps.h"
#include "StartRecovery.h"
#include "ScriptedDialogs.h"
#include "TableFileCommit.h"
#include "TempDir.h"

namespace fs = std::filesystem;

// The base folder exists but has no Data folder in it. Every entry found afterwards must carry the
// table extension, so the count of 17 also shows that no temporary file or journal stayed behind.
TEST(SaveAll, CreatesAMissingDataFolder) {
    TempDir dir;
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    auto lookup = std::make_unique<Lookup>(dir.path(), Lookup::EditorThreadItemCapacity);
    ASSERT_TRUE(lookup->SaveAll(UnreadTables::Write));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path() / "Data")) {
        EXPECT_EQ(entry.path().extension(), ".mo2data");
        ++files;
    }
    EXPECT_EQ(files, 17);
    EXPECT_TRUE(dialogs.messages().empty());
}

// A save makes the two big tables in slices on several threads; whatever the counts, each file must
// hold exactly what its writer makes of the whole table, with one title line.
TEST(SaveAll, EveryFileHoldsWhatItsWriterMakesForAnyCount) {
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    // The base path can stay empty at first: the single writers only fill a map, and each round
    // sets a real folder before SaveAll.
    auto lookup = std::make_unique<Lookup>(fs::path(), Lookup::EditorThreadItemCapacity);
    // 0 stands for the empty table, and counts such as 3, 5 and 7 cannot be cut into two or four
    // equal slices, which is where a lost, doubled or misplaced row would show.
    for (int count : {0, 1, 2, 3, 4, 5, 7, 9}) {
        lookup->DisciplineCount = count;
        lookup->ThreadItemCount = count;
        for (int i = 0; i < count; ++i) {
            // Disciplines are filled from slot 1 and thread items from slot 0. With a count of 2,
            // that is Disciplines[1] and [2] but ThreadItems[0] and [1].
            lookup->Disciplines[static_cast<std::size_t>(i + 1)].Name = "Way " + std::to_string(i);
            lookup->ThreadItems[static_cast<std::size_t>(i)].Name = "Token " + std::to_string(i);
        }
        // The expected bytes come from calling the writers one after another on this thread. The
        // map is new in each round, so nothing from a smaller count is carried over.
        Lookup::TableFiles expected;
        lookup->SaveRaces(expected);
        lookup->SaveTalents(expected);
        lookup->SaveSkills(expected);
        lookup->SaveDisciplines(expected);
        lookup->SaveCircleAbilities(expected);
        lookup->SaveSpells(expected);
        lookup->SaveEquipment(expected);
        lookup->SaveKnacks(expected);
        ASSERT_EQ(expected.size(), 17u);

        TempDir dir;
        lookup->BasePath = dir.path();
        ASSERT_TRUE(lookup->SaveAll(UnreadTables::Write)) << count;
        for (const auto& [table, bytes] : expected)
            EXPECT_EQ(readFileBytes(dir.path() / "Data" / (table + ".mo2data")), bytes)
                << table << " " << count;
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(SaveAll, AFailingFifthFileReplacesNothing) {
    TempDir dir;
    // These four tables get known contents, so a save that replaced even one of them before it met
    // the obstacle would be noticed.
    const char* tables[] = {"Races", "Talents", "ArtisanSkills", "KnowledgeSkills"};
    for (const char* table : tables)
        dir.write(std::string("Data/") + table + ".mo2data", "old bytes");
    fs::create_directories(dir.path() / "Data" / "GeneralSkills.mo2data"); // a folder in its place
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    auto lookup = std::make_unique<Lookup>(dir.path(), Lookup::EditorThreadItemCapacity);
    lookup->TalentCount = 1;
    EXPECT_FALSE(lookup->SaveAll(UnreadTables::Write));
    for (const char* table : tables)
        EXPECT_EQ(readFileBytes(dir.path() / "Data" / (std::string(table) + ".mo2data")), "old bytes")
            << table;
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path() / "Data"))
        ++entries;
    // The five entries are the four old files and the folder that blocks GeneralSkills.
    EXPECT_EQ(entries, 5); // no temporary file and no new table left behind
    // A failed save must speak once for the whole set, not once per table.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("GeneralSkills.mo2data"), std::string::npos);
    EXPECT_NE(dialogs.messages()[0].find("No table was changed."), std::string::npos);

    // Once the obstacle is gone the same edits save.
    fs::remove(dir.path() / "Data" / "GeneralSkills.mo2data");
    // The same lookup is saved again without a reload, so the failed attempt must have left its
    // tables in memory intact. The blocking folder could be removed with a plain remove because it
    // was empty.
    EXPECT_TRUE(lookup->SaveAll(UnreadTables::Write));
    EXPECT_NE(readFileBytes(dir.path() / "Data" / "Talents.mo2data"), "old bytes");
}

TEST(SaveAll, AFailedWriteOfOneTableReplacesNothing) {
    TempDir dir;
    // An empty string from commitTableFiles means success; anything else is the message for the
    // user. This first commit lays down the old contents that the failing one must preserve.
    ASSERT_EQ(commitTableFiles(dir.path() / "Data", {{"One", "1"}, {"Two", "2"}, {"Three", "3"}}), "");
    EXPECT_EQ(readFileBytes(dir.path() / "Data" / "Two.mo2data"), "2");
    // The fault is aimed at Two alone. Nothing hinders One and Three, so finding their old
    // contents afterwards shows that no table is put in place until all of them have been written.
    // The object must stay alive across the commit below.
    FailingWrites diskFull("Two.mo2data", 1);
    const std::string failure =
        commitTableFiles(dir.path() / "Data", {{"One", "new"}, {"Two", "new"}, {"Three", "new"}});
    EXPECT_EQ(failure, "The rule table '" + (dir.path() / "Data" / "Two.mo2data").string() +
                           "' could not be written: No space left on device. No table was changed.");
    for (const auto& [table, bytes] : {std::pair{"One", "1"}, std::pair{"Two", "2"}, std::pair{"Three", "3"}})
        EXPECT_EQ(readFileBytes(dir.path() / "Data" / (std::string(table) + ".mo2data")), bytes) << table;
    // The new contents already written for the other tables must be cleaned up as well, not just
    // left unused.
    EXPECT_EQ(savingFilesIn(dir.path() / "Data"), std::vector<std::string>{});
}

// Replacing a file by renaming a new one over it would normally give it the new file's mode, so
// the commit has to carry the old mode across. Files or links that already lie at the temporary
// names must neither be overwritten nor followed.
TEST(SaveAll, TablesKeepTheirModeAndWhatLiesAtTheOldTemporaryNames) {
    for (const Trap kind : {Trap::File, Trap::Link}) {
        TempDir dir;
        const fs::path one = dir.write("Data/One.mo2data", "1");
        const fs::path two = dir.write("Data/Two.mo2data", "2");
        // The two files get different modes, 0640 and 0600, so a commit that gave every table one
        // fixed mode would fail for at least one of them.
        fs::permissions(one, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::permissions(two, fs::perms::owner_read | fs::perms::owner_write);
        // The traps have to be in place before the commit, and they are checked only after both
        // new contents and modes have been read back.
        const PlantedTraps oneTraps(one, kind), twoTraps(two, kind);
        ASSERT_EQ(commitTableFiles(dir.path() / "Data", {{"One", "new 1"}, {"Two", "new 2"}}), "");
        EXPECT_EQ(readFileBytes(one), "new 1");
        EXPECT_EQ(readFileBytes(two), "new 2");
        EXPECT_EQ(fs::status(one).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(fs::status(two).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        oneTraps.expectUntouched();
        twoTraps.expectUntouched();
    }
}

// Ledgerforge killed during its OK: the next start (which loads the tables) finds either the old
// tables or, once the journal was written, completes the new ones before it reads them.
TEST(SaveAll, AKilledSaveLeavesTheOldTablesOrIsCompletedAtTheNextStart) {
    struct Case {
        std::size_t stop; // the seam the save is stopped at
        bool journaled;   // the save had written its journal there
        const char* what;
    };
    // The stops are tied to the number of tables. Stop 2 comes before the first rename and stop 19
    // after the last, which leaves 17 steps for the 17 files a save writes; stop 10 therefore
    // falls after 8 renames. A change in the number of written tables moves these stops.
    const Case cases[] = {
        {1, false, "every file written, no journal yet"},
        {2, true, "journal written, nothing renamed"},
        {10, true, "half of the tables renamed"},
        {19, true, "every table renamed, the journal still there"},
    };
    // Puts the name into one talent and one knack, so that sets made with different names differ
    // in more than one file. Knack rows are changed through edit(), while talents are assigned
    // directly.
    auto tablesNamed = [](const fs::path& base, const std::string& name) {
        auto lookup = std::make_unique<Lookup>(base, Lookup::EditorThreadItemCapacity);
        lookup->TalentCount = 1;
        lookup->Talents[0].Identifier = lookup->Talents[0].Name = name;
        lookup->KnackCount = 1;
        lookup->Knacks[0].edit().Identifier = lookup->Knacks[0].edit().Name = name;
        return lookup;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ScriptedDialogs dialogs;
        DialogsScope scope(dialogs);
        ASSERT_TRUE(tablesNamed(dir.path(), "Oldmark")->SaveAll(UnreadTables::Write));
        const auto oldTables = visibleFiles(dir.path() / "Data");
        TempDir elsewhere;
        // An undisturbed save to another folder supplies the bytes that a completed save must
        // reach.
        ASSERT_TRUE(tablesNamed(elsewhere.path(), "Newmark")->SaveAll(UnreadTables::Write));
        const auto newTables = visibleFiles(elsewhere.path() / "Data");

        // This lookup writes over the folder that holds the Oldmark tables, so the stopped save
        // has old files to replace.
        auto edited = tablesNamed(dir.path(), "Newmark");
        ASSERT_TRUE(stoppedAtSeam(c.stop, [&] { edited->SaveAll(UnreadTables::Write); }));
        EXPECT_EQ(journalsIn(dir.path() / "Data").size(), c.journaled ? 1u : 0u);
        // Both checks can hold only if one of the edited tables was already renamed and another
        // was not. With talents and knacks as the only edits, the two must fall on different sides
        // of the stop.
        if (c.stop == 10) {
            EXPECT_NE(visibleFiles(dir.path() / "Data"), oldTables); // a mixed set, until the start
            EXPECT_NE(visibleFiles(dir.path() / "Data"), newTables);
        }

        // As a start does: the recovery, then the reading.
        EXPECT_EQ(recoverSavesBeforeReading(dir.path()).empty(), !c.journaled);
        // Recovery reports something exactly when the stopped save had left a journal. It must run
        // before LoadAll, which would otherwise read a mixed set at stop 10. The new Lookup makes
        // sure that the names checked below come from the files and not from the edited object.
        auto started = std::make_unique<Lookup>(dir.path(), Lookup::EditorThreadItemCapacity);
        std::string errors;
        started->LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
        EXPECT_EQ(visibleFiles(dir.path() / "Data"), c.journaled ? newTables : oldTables);
        EXPECT_EQ(started->Talents[0].Name, c.journaled ? "Newmark" : "Oldmark");
        // The journal must be gone once the tables are complete, so that a further start finds
        // nothing left to finish.
        EXPECT_EQ(journalsIn(dir.path() / "Data"), std::vector<std::string>{});
    }
}
