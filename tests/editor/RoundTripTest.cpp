// The editor's tables saved and read back: the sample rule set comes back byte for byte, and a
// full-capacity set comes back as the same tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FullRuleSet.h"
#include "Lookup.h"
#include "RuleTables.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "UnreadTables.h"

namespace fs = std::filesystem;

namespace {

// Loads the tables below base with the scripted dialogs in force for this call only, so a caller
// that goes on to save needs a DialogsScope of its own. Error text from LoadAll fails the test
// through EXPECT, but the lookup is still returned and the test runs on.
std::unique_ptr<Lookup> loaded(const fs::path& base, ScriptedDialogs& dialogs) {
    DialogsScope scope(dialogs);
    auto lookup = std::make_unique<Lookup>(base, Lookup::EditorThreadItemCapacity);
    std::string errors;
    lookup->LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
    EXPECT_EQ(errors, "");
    return lookup;
}

// Every table file the editor writes, from both folders, compared byte for byte.
void expectSameTableFiles(const fs::path& expected, const fs::path& actual) {
    for (const rule_tables::TableFile& table : rule_tables::ruleTableFiles) {
        // A table the editor does not write need not exist in the folder it saved to, so there is
        // nothing to compare.
        if (!table.written) continue;
        const std::string name = std::string(table.file) + ".mo2data";
        const std::string want = readFileBytes(expected / name);
        // Two empty strings would compare equal and prove nothing. The ASSERT leaves only this
        // helper; the calling test continues.
        ASSERT_FALSE(want.empty()) << name;
        // Comparing inside EXPECT_TRUE keeps the contents of whole table files out of the failure
        // message.
        EXPECT_TRUE(want == readFileBytes(actual / name)) << name << " differs";
    }
}

void copySample(const fs::path& to) {
    fs::create_directories(to / "Data");
    // The target folder already exists, so the sample's contents land directly in Data and not in
    // a subfolder of it.
    fs::copy(AC_SAMPLE_DATA, to / "Data", fs::copy_options::recursive);
}

} // namespace

TEST(RoundTrip, SampleSavedUnsortedIsByteIdenticalToTheSample) {
    TempDir from;
    TempDir to;
    copySample(from.path());
    ScriptedDialogs dialogs;
    auto lookup = loaded(from.path(), dialogs);
    EXPECT_TRUE(dialogs.messages().empty());
    // Loading and saving use different folders, so a table that SaveAll missed would be absent
    // here instead of passing as the copied sample.
    lookup->BasePath = to.path();
    DialogsScope scope(dialogs);
    ASSERT_TRUE(lookup->SaveAll(UnreadTables::Write));
    expectSameTableFiles(AC_SAMPLE_DATA, to.path() / "Data");
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(to.path() / "Data"))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST(RoundTrip, SortingAndSavingTwiceGivesTheSameBytes) {
    TempDir first;
    TempDir second;
    copySample(first.path());
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    auto lookup = loaded(first.path(), dialogs);
    lookup->SortAll();
    // This save overwrites the files the tables were loaded from, so the next load reads sorted
    // output.
    ASSERT_TRUE(lookup->SaveAll(UnreadTables::Write));
    auto again = loaded(first.path(), dialogs);
    again->BasePath = second.path();
    // Sorting rows that are already sorted must move nothing; equal rows that changed places would
    // show as different bytes.
    again->SortAll();
    ASSERT_TRUE(again->SaveAll(UnreadTables::Write));
    expectSameTableFiles(first.path() / "Data", second.path() / "Data");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(RoundTrip, FullCapacitySetComesBackAsTheSameTables) {
    TempDir from;
    TempDir to;
    TempDir third;
    writeFullRuleSet(from.path(), Lookup::EditorThreadItemCapacity);
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    auto lookup = loaded(from.path(), dialogs);
    EXPECT_EQ(lookup->ThreadItemCount, 200);
    EXPECT_EQ(lookup->TalentCount, 500);
    lookup->BasePath = to.path();
    // The target starts empty, so apart from the three tables copied in by hand the reload sees
    // only what this save wrote.
    ASSERT_TRUE(lookup->SaveAll(UnreadTables::Write));
    // Loaded from the saved files and saved again, the bytes do not move: the tables came back.
    fs::copy(from.path() / "Data" / "Attributes.mo2data", to.path() / "Data");
    fs::copy(from.path() / "Data" / "RankRoll.mo2data", to.path() / "Data");
    fs::copy(from.path() / "Data" / "Names.mo2data", to.path() / "Data");
    auto reloaded = loaded(to.path(), dialogs);
    EXPECT_EQ(reloaded->ThreadItemCount, 200);
    EXPECT_EQ(reloaded->TalentCount, 500);
    EXPECT_EQ(reloaded->KnackCount, 300);
    EXPECT_EQ(reloaded->DisciplineCount, 99);
    EXPECT_EQ(reloaded->SpellListCount, lookup->SpellListCount);
    reloaded->BasePath = third.path();
    ASSERT_TRUE(reloaded->SaveAll(UnreadTables::Write));
    expectSameTableFiles(to.path() / "Data", third.path() / "Data");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
}
