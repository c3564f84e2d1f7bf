// What the readers take without a word (a cost that is no number, a general equipment row without
// a category, a creature's flag line of another text, an empty thread-item table or creature file)
// gives no box at the start of any of the three programs that load the tables; the reading still
// notes it, so that a save asks before it writes that file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AheadTableLoad.h"
#include "Lookup.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Each program's start-up, the load sequence it uses, with the box it gives for an error text.
struct StartUp {
    const char* program;
    std::function<std::unique_ptr<Lookup>(const fs::path&)> load;
};

const StartUp startUps[] = {
    {"AmberCairn",
     [](const fs::path& folder) {
         std::string errors;
         AheadTableLoad ahead(folder);
         std::unique_ptr<Lookup> tables = ahead.finish(errors, nullptr);
         if (!errors.empty()) dialogs().showMessage(errors);
         return tables;
     }},
    {"Ledgerforge",
     [](const fs::path& folder) {
         std::string errors;
         auto tables = std::make_unique<Lookup>(folder, Lookup::EditorThreadItemCapacity);
         tables->LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
         if (!errors.empty()) dialogs().showMessage(errors);
         return tables;
     }},
    {"Beastwright",
     [](const fs::path& folder) {
         auto tables = std::make_unique<Lookup>(folder, Lookup::EditorThreadItemCapacity);
         tables->LoadCreatureTables(nullptr);
         return tables;
     }},
};

struct Case {
    const char* what;
    const char* file; // under Data
    std::string from, to; // the first `from` becomes `to`; an empty `from`: the file becomes `to`
    const char* table;    // the rule table whose reading notes it; null for a creature file
    const char* noted;    // what the reading notes: in the table's report, or the creature file's problem
};

const Case cases[] = {
    {"cost '-' of a melee weapon", "EqMelee.mo2data", "\t3\xB7\t50\xB7\t", "\t3\xB7\t-\xB7\t", "EqMelee",
     "A cost '-' is written as 0 (row 1, 'Broadsword')."},
    {"empty cost of an armour", "EqArmor.mo2data", "Coat\xB7\tArmor\xB7\t4\xB7\t15\xB7", "Coat\xB7\tArmor\xB7\t4\xB7\t\xB7",
     "EqArmor", "An empty cost is written as 0 (row 1, 'Padded Coat')."},
    {"general row without a category", "Equipment.mo2data", "Bedroll\xB7\tAdventuring\xB7", "Bedroll\xB7\t\xB7",
     "Equipment", "The row 'Bedroll' without a category is left out (row "},
    {"cost '-' of a thread item", "EqThread.mo2data", "\xB7" "Cost\t1500\xB7", "\xB7" "Cost\t-\xB7", "EqThread",
     "Thread item 'Emberthorn Blade': a cost '-' is written as 0."},
    {"empty cost of a thread item", "EqThread.mo2data", "\xB7" "Cost\t1500\xB7", "\xB7" "Cost\t\xB7", "EqThread",
     "Thread item 'Emberthorn Blade': an empty cost is written as 0."},
    {"empty thread-item table", "EqThread.mo2data", "", "", "EqThread", nullptr},
    {"flag line 'Fixed effect Step'", "Creatures/AshHound.mo2creature", "Fixed\xB7" "Effect", "Fixed\xB7" "effect",
     nullptr, "was not read whole: the flag line 'Fixed effect Step' is written as 'Fixed Effect Step'"},
    {"empty creature file", "Creatures/AshHound.mo2creature", "", "", nullptr, "is empty"},
};

} // namespace

TEST(StartUpBoxes, WhatIsReadWithoutAWordGivesNoBoxInAnyProgramAndIsNoted) {
    for (const Case& c : cases) {
        TempDir dir;
        fs::copy(AC_SAMPLE_DATA, dir.path() / "Data", fs::copy_options::recursive);
        const fs::path file = dir.path() / "Data" / c.file;
        std::string bytes = c.to;
        if (!c.from.empty()) {
            bytes = readFileBytes(file);
            const std::size_t at = bytes.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.what;
            bytes.replace(at, c.from.size(), c.to);
        }
        dir.write("Data/" + std::string(c.file), bytes);
        const bool creatureFile = std::string(c.file).starts_with("Creatures/");
        for (const StartUp& s : startUps) {
            if (!creatureFile && std::string(s.program) == "Beastwright" &&
                std::string(c.file).starts_with("EqThread"))
                continue; // Beastwright reads no thread items
            SCOPED_TRACE(std::string(c.what) + " in " + s.program);
            ScriptedDialogs said;
            DialogsScope scope(said);
            const std::unique_ptr<Lookup> tables = s.load(dir.path());
            ASSERT_NE(tables, nullptr);
            EXPECT_EQ(said.asked.size(), 0u) << said.asked.front().text;
            if (creatureFile) {
                bool found = false;
                for (const CreatureFileReading& reading : tables->CreatureFiles)
                    if (reading.File == fs::path(c.file).filename().string()) {
                        found = true;
                        EXPECT_FALSE(reading.Whole);
                        EXPECT_EQ(reading.Problem, c.noted);
                    }
                EXPECT_TRUE(found);
                continue;
            }
            const TableReport report = tables->tableReport(c.table);
            if (!c.noted) {
                EXPECT_EQ(report.reading, FileReading::Empty);
                continue;
            }
            EXPECT_EQ(report.reading, FileReading::Misread);
            ASSERT_EQ(report.problems.size(), 1u);
            EXPECT_EQ(report.problems[0].substr(0, std::string(c.noted).size()), c.noted);
        }
    }
}
