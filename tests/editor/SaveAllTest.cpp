// Saving every table at once: all or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Lookup.h"
#include "ScriptedDialogs.h"
#include "TableFileCommit.h"
#include "TempDir.h"

namespace fs = std::filesystem;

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
    auto lookup = std::make_unique<Lookup>(fs::path(), Lookup::EditorThreadItemCapacity);
    for (int count : {0, 1, 2, 3, 4, 5, 7, 9}) {
        lookup->DisciplineCount = count;
        lookup->ThreadItemCount = count;
        for (int i = 0; i < count; ++i) {
            lookup->Disciplines[static_cast<std::size_t>(i + 1)].Name = "Way " + std::to_string(i);
            lookup->ThreadItems[static_cast<std::size_t>(i)].Name = "Token " + std::to_string(i);
        }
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
    EXPECT_EQ(entries, 5); // no temporary file and no new table left behind
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("GeneralSkills.mo2data"), std::string::npos);
    EXPECT_NE(dialogs.messages()[0].find("No table was changed."), std::string::npos);

    // Once the obstacle is gone the same edits save.
    fs::remove(dir.path() / "Data" / "GeneralSkills.mo2data");
    EXPECT_TRUE(lookup->SaveAll(UnreadTables::Write));
    EXPECT_NE(readFileBytes(dir.path() / "Data" / "Talents.mo2data"), "old bytes");
}

TEST(SaveAll, AFolderInTheWayOfATemporaryFileReplacesNothing) {
    TempDir dir;
    ASSERT_EQ(commitTableFiles(dir.path() / "Data", {{"One", "1"}, {"Two", "2"}}), "");
    EXPECT_EQ(readFileBytes(dir.path() / "Data" / "Two.mo2data"), "2");
    dir.write("Data/Two.mo2data.tmp/x", "x");
    const std::string failure = commitTableFiles(dir.path() / "Data", {{"One", "new"}, {"Two", "new"}});
    EXPECT_NE(failure.find("Two.mo2data"), std::string::npos) << failure;
    EXPECT_EQ(readFileBytes(dir.path() / "Data" / "One.mo2data"), "1");
    EXPECT_FALSE(fs::exists(dir.path() / "Data" / "One.mo2data.tmp"));
}
