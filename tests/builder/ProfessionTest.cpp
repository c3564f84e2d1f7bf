// The profession record, its order and the professions file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utility>

#include "Dialogs.h"
#include "Profession.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Watchdog.h"

namespace {

namespace fs = std::filesystem;
using Items = std::vector<std::string>;

const fs::path SampleFile = fs::path(AC_SAMPLE_DATA) / "Professions.mo2data";
const std::string Header = "Ashenmoor\xB7"
                           "2\xB7"
                           "Non-Adept\xB7"
                           "NPC\xB7"
                           "Professions\xB7"
                           "datafile\xB7\n";

class ProfessionTest : public ::testing::Test {
  protected:
    ProfessionTest() : scope(dialogs) {}
    ScriptedDialogs dialogs;
    DialogsScope scope;
    TempDir folder;
    ProfessionTable table{};
};

TEST_F(ProfessionTest, DefaultsOfANewProfession) {
    const Profession p;
    EXPECT_EQ(p.Name, "New Profession");
    EXPECT_EQ(p.AssociatedDiscipline, "Non-Adept");
    EXPECT_TRUE(p.isNonAdept());
    EXPECT_EQ(p.NumMandatoryEq + p.NumMandatorySkills + p.NumSecondarySkills, 0);
    EXPECT_EQ(p.MinimumSilver, 5.0);
    EXPECT_EQ(p.MaximumSilver, 20.0);
    EXPECT_EQ(p.UrbanWeight, 1);
    EXPECT_EQ(p.RuralWeight, 1);
    EXPECT_EQ(p.StatOrder, (std::array<std::string, 6>{"Dexterity", "Strength", "Toughness", "Perception",
                                                       "Willpower", "Charisma"}));
}

TEST_F(ProfessionTest, SampleFileLoadsAndIsWrittenBackByteForByte) {
    const int count = loadProfessionsFile(SampleFile, table);
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(count, 11);
    EXPECT_EQ(table[0].Name, "Blade Duelist");
    EXPECT_EQ(table[0].AssociatedDiscipline, "Swordmaster");
    EXPECT_EQ(table[0].NumMandatoryEq, 4);
    EXPECT_EQ(table[0].MandatoryEquipment[3], "Fine Tunic");
    EXPECT_EQ(table[0].MandatoryEquipmentCategory[3], 6);
    EXPECT_EQ(table[0].StatOrder[1], "Charisma");
    const Profession& last = table[10];
    EXPECT_EQ(last.Name, "Village Smith");
    EXPECT_EQ(last.MinimumSilver, 15.0);
    EXPECT_EQ(last.SecondarySkills[0], "Craft skillgroup");
    EXPECT_EQ(last.SecondarySkillCategory[0], 3);

    const std::string bytes = readFileBytes(SampleFile);
    EXPECT_EQ(professionsFileText(table, count), bytes);
    const fs::path copy = folder.path() / "Professions.mo2data";
    ASSERT_TRUE(saveProfessionsFile(copy, table, count));
    EXPECT_EQ(readFileBytes(copy), bytes);
    EXPECT_FALSE(fs::exists(folder.path() / "Professions.mo2data.tmp"));
}

TEST_F(ProfessionTest, WriterLayout) {
    Profession& p = table[0];
    p.Name = "Reed Cutter";
    p.AssociatedDiscipline = "";
    p.MinimumSilver = 7.5;
    p.MaximumSilver = 10.0;
    p.UrbanWeight = 0;
    p.RuralWeight = -2;
    p.MandatorySkills[0] = "Fishing";
    p.MandatorySkillCategory[0] = 2;
    p.MandatorySkills[1] = "Craft skillgroup";
    p.MandatorySkillCategory[1] = 3;
    p.NumMandatorySkills = 2;
    EXPECT_EQ(
        professionsFileText(table, 1),
        Header + "Name\xB7\tReed\xB7"
                 "Cutter\xB7\tAssociated\xB7"
                 "Discipline\xB7\t\xB7\n"
                 "Minimum\xB7Silver\xB7\t7."
                 "5\tMaximum\xB7Silver\xB7\t10\tUrban\xB7Weight\xB7\t0\tRural\xB7Weight\xB7\t-2\n"
                 "numMandatoryEq\xB7\t0\n"
                 "Mandatory\xB7"
                 "Equipment\tCategory\xB7\n"
                 "\n"
                 "numMandatorySkills\xB7\t2\n"
                 "Mandatory\xB7Skills\tCategory\xB7\n"
                 "Fishing\xB7\t2\tCraft\xB7skillgroup\xB7\t3\t\n"
                 "numSecondarySkills\xB7\t0\n"
                 "Secondary\xB7Skills\tCategory\xB7\n"
                 "\n"
                 "Stat\xB7Order:\xB7"
                 "0\t1\t2\t3\t4\t5\xB7\n"
                 "Dexterity\xB7\tStrength\xB7\tToughness\xB7\tPerception\xB7\tWillpower\xB7\tCharisma\xB7\t\n"
                 "\n");
}

TEST_F(ProfessionTest, SaveAndLoadGiveBackTheTable) {
    Profession& a = table[0];
    a.Name = "Two  Blanks and\na break";
    a.AssociatedDiscipline = "Wizard";
    a.MinimumSilver = 0.1 + 0.2; // needs every digit to read back
    a.MaximumSilver = 1234567.25;
    for (int k = 0; k < Profession::ListCapacity; ++k) {
        a.MandatoryEquipment[static_cast<std::size_t>(k)] = "Item " + std::to_string(k);
        a.MandatoryEquipmentCategory[static_cast<std::size_t>(k)] = k % 15;
    }
    a.NumMandatoryEq = Profession::ListCapacity;
    a.SecondarySkills[0] = "Herb Lore";
    a.SecondarySkillCategory[0] = 1;
    a.NumSecondarySkills = 1;
    a.StatOrder = {"Charisma", "Willpower", "Perception", "Toughness", "Strength", "Dexterity"};
    table[1].Name = "";
    table[1].UrbanWeight = 9;
    const fs::path file = folder.path() / "Data" / "P.mo2data";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(saveProfessionsFile(file, table, 2));

    ProfessionTable back{};
    ASSERT_EQ(loadProfessionsFile(file, back), 2);
    EXPECT_TRUE(dialogs.messages().empty());
    for (int i = 0; i < 2; ++i) {
        const Profession& x = table[static_cast<std::size_t>(i)];
        const Profession& y = back[static_cast<std::size_t>(i)];
        EXPECT_EQ(y.Name, x.Name);
        EXPECT_EQ(y.AssociatedDiscipline, x.AssociatedDiscipline);
        EXPECT_EQ(y.MandatoryEquipment, x.MandatoryEquipment);
        EXPECT_EQ(y.MandatoryEquipmentCategory, x.MandatoryEquipmentCategory);
        EXPECT_EQ(y.SecondarySkills, x.SecondarySkills);
        EXPECT_EQ(y.SecondarySkillCategory, x.SecondarySkillCategory);
        EXPECT_EQ(y.NumMandatoryEq, x.NumMandatoryEq);
        EXPECT_EQ(y.NumMandatorySkills, x.NumMandatorySkills);
        EXPECT_EQ(y.NumSecondarySkills, x.NumSecondarySkills);
        EXPECT_EQ(y.MinimumSilver, x.MinimumSilver);
        EXPECT_EQ(y.MaximumSilver, x.MaximumSilver);
        EXPECT_EQ(y.UrbanWeight, x.UrbanWeight);
        EXPECT_EQ(y.RuralWeight, x.RuralWeight);
        EXPECT_EQ(y.StatOrder, x.StatOrder);
    }
}

TEST_F(ProfessionTest, ATabInANameBecomesABlank) {
    table[0].Name = "Tab\there";
    std::string problems;
    ProfessionTable back{};
    ASSERT_EQ(readProfessionsText(professionsFileText(table, 1), back, problems), 1);
    EXPECT_EQ(problems, "");
    EXPECT_EQ(back[0].Name, "Tab here");
    EXPECT_EQ(back[0].StatOrder[5], "Charisma");
}

TEST_F(ProfessionTest, SortPutsAdeptsFirstEachByName) {
    table[0].Name = "T";
    table[1].Name = "W";
    table[1].AssociatedDiscipline = "Wizard";
    table[2].Name = "B";
    table[3].Name = "A";
    table[3].AssociatedDiscipline = "Swordmaster";
    table[4].Name = "Untouched";
    sortProfessions(table, 4);
    EXPECT_EQ((Items{table[0].Name, table[1].Name, table[2].Name, table[3].Name, table[4].Name}),
              (Items{"A", "W", "B", "T", "Untouched"}));
    sortProfessions(table, 3);
    EXPECT_EQ((Items{table[0].Name, table[1].Name, table[2].Name}), (Items{"A", "W", "B"}));
}

TEST_F(ProfessionTest, DamagedFilesKeepTheWholeProfessionsWithOneMessage) {
    table[0].Name = "First";
    table[1].Name = "Second";
    const std::string two = professionsFileText(table, 2);
    const std::string one = professionsFileText(table, 1);
    const std::string second = two.substr(one.size());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = second;
        s.replace(s.find(from), from.size(), to);
        return one + s;
    };
    const struct {
        const char* what;
        std::string bytes;
        int count;
        const char* problem;
    } cases[] = {
        {"header only", Header, 0, ""},
        {"empty file", "", 0, "It is empty.\n"},
        {"an empty first label", Header + "\xB7\n", 0, ""},
        {"no final line break", two.substr(0, two.size() - 2), 2, ""},
        {"CR LF",
         [&] {
             std::string s;
             for (char c : two)
                 s += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return s;
         }(),
         2, ""},
        {"a word for a number", replaced("\t20\t", "\tten\t"), 1,
         "The profession after the first 1 could not be read: \"ten\" stands where a number belongs.\n"},
        {"a number with a tail", replaced("\t20\t", "\t20x\t"), 1,
         "The profession after the first 1 could not be read: \"20x\" stands where a number belongs.\n"},
        {"a negative count", replaced("numMandatoryEq\xB7\t0", "numMandatoryEq\xB7\t-1"), 1,
         "The profession after the first 1 could not be read: a count of -1 is negative.\n"},
        {"an end inside a profession", two.substr(0, two.size() - 20), 1,
         "The profession after the first 1 could not be read: it ends inside a profession.\n"},
        {"a count beyond the file", replaced("numSecondarySkills\xB7\t0", "numSecondarySkills\xB7\t3"), 1,
         "The profession after the first 1 could not be read: \"5\" stands where a number belongs.\n"},
    };
    for (const auto& c : cases) {
        ProfessionTable back{};
        std::string problems;
        EXPECT_EQ(readProfessionsText(c.bytes, back, problems), c.count) << c.what;
        EXPECT_EQ(problems, c.problem) << c.what;
        if (c.count > 0) {
            EXPECT_EQ(back[0].Name, "First") << c.what;
        }
        if (c.count > 1) {
            EXPECT_EQ(back[1].StatOrder[5], "Charisma") << c.what;
        }
    }

    const fs::path file = folder.write("Data/Professions.mo2data", replaced("\t20\t", "\tten\t"));
    EXPECT_EQ(loadProfessionsFile(file, table), 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0],
              "Error in the professions file '" + file.string() +
                  "':\nThe profession after the first 1 could not be read: \"ten\" stands "
                  "where a number belongs.\n");
}

TEST_F(ProfessionTest, AMissingFileGivesAnEmptyTableAndOneMessage) {
    const fs::path file = folder.path() / "Data" / "Professions.mo2data";
    EXPECT_EQ(loadProfessionsFile(file, table), 0);
    EXPECT_EQ(dialogs.messages(), Items{"The professions file '" + file.string() + "' could not be opened."});
}

TEST_F(ProfessionTest, AFifoOrAFolderInTheFilesPlaceIsNamedAtOnce) {
    const fs::path fifo = folder.path() / "pipe.mo2data";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<fs::path, const char*> kinds[] = {
        {fifo, "a FIFO"}, {folder.path(), "a folder"}, {"/dev/null", "a device"}};
    Watchdog watchdog("reading a FIFO as the professions file");
    for (const auto& [file, kind] : kinds) {
        dialogs.asked.clear();
        EXPECT_EQ(loadProfessionsFile(file, table), 0);
        EXPECT_EQ(dialogs.messages(), Items{"The professions file '" + file.string() + "' is " + kind +
                                            ", not a regular file; it is not read."});
    }
}

TEST_F(ProfessionTest, AFileThatIsThereButCannotBeReadIsNotWrittenOverUnasked) {
    // A file whose reading fails (reading this process's memory file from its start does):
    // nothing of it was read, so writing it would lose all of it.
    const fs::path file = folder.path() / "Professions.mo2data";
    fs::create_symlink("/proc/self/mem", file);
    ProfessionsReading reading;
    EXPECT_EQ(loadProfessionsFile(file, table, &reading), 0);
    EXPECT_EQ(dialogs.messages(), Items{"The professions file '" + file.string() + "' could not be opened."});
    EXPECT_FALSE(reading.whole());
    EXPECT_EQ(reading.losses, Items{"everything it holds"});

    ProfessionsReading missing;
    EXPECT_EQ(loadProfessionsFile(folder.path() / "missing.mo2data", table, &missing), 0);
    EXPECT_TRUE(missing.whole()); // nothing there to lose
}

TEST_F(ProfessionTest, LongListsAndTablesKeepTheFirstEntries) {
    Profession& p = table[0];
    p.Name = "Long";
    p.MandatorySkills[0] = "Placeholder";
    p.NumMandatorySkills = 1;
    std::string bytes = professionsFileText(table, 1);
    std::string pairs;
    for (int k = 0; k < 23; ++k)
        pairs += "S" + std::to_string(k) + "\xB7\t" + std::to_string(k % 4) + "\t";
    bytes.replace(bytes.find("numMandatorySkills\xB7\t1"), 21, "numMandatorySkills\xB7\t23");
    bytes.replace(bytes.find("Placeholder\xB7\t0\t"), 15, pairs);
    ProfessionTable back{};
    std::string problems;
    ASSERT_EQ(readProfessionsText(bytes, back, problems), 1);
    EXPECT_EQ(problems, "A list holds at most 20 entries; 3 were left out.\n");
    EXPECT_EQ(back[0].NumMandatorySkills, 20);
    EXPECT_EQ(back[0].MandatorySkills[19], "S19");
    EXPECT_EQ(back[0].MandatorySkillCategory[19], 3);
    EXPECT_EQ(back[0].StatOrder[0], "Dexterity");

    std::string many = Header;
    const std::string one = professionsFileText(table, 1).substr(Header.size());
    for (int i = 0; i < ProfessionCapacity + 2; ++i)
        many += one;
    problems.clear();
    EXPECT_EQ(readProfessionsText(many, back, problems), ProfessionCapacity);
    EXPECT_EQ(problems, "Only 100 professions are kept; 2 were left out.\n");
}

TEST_F(ProfessionTest, TheReadingNotesWhatARewriteWouldLose) {
    table[0].Name = "First";
    table[0].MandatoryEquipment[0] = "Rope";
    table[0].NumMandatoryEq = 1;
    table[1].Name = "Second";
    const std::string two = professionsFileText(table, 2);
    std::string tooLong = two;
    std::string items;
    for (int k = 0; k < 22; ++k)
        items += "Item" + std::to_string(k) + "\xB7\t8\t";
    auto replace = [&](const std::string& from, const std::string& to) {
        tooLong.replace(tooLong.find(from), from.size(), to);
    };
    replace("numMandatoryEq\xB7\t1", "numMandatoryEq\xB7\t22");
    replace("Rope\xB7\t0\t", items);
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> losses;
    } cases[] = {
        {"a whole file", two, {}},
        {"header only", Header, {}},
        {"an empty file", "", {}},
        {"two entries too many", tooLong, {"the 2 list entries after a list's first 20"}},
        {"too many and then cut", tooLong.substr(0, tooLong.size() - 12),
         {"what it holds from the profession after the first 1 on", "the 2 list entries after a list's first 20"}},
    };
    for (const auto& c : cases) {
        ProfessionTable back{};
        ProfessionsReading reading;
        readProfessionsText(c.bytes, back, reading);
        EXPECT_EQ(reading.losses, c.losses) << c.what;
        EXPECT_EQ(reading.whole(), c.losses.empty()) << c.what;
    }

    const fs::path file = folder.write("Data/Professions.mo2data", tooLong.substr(0, tooLong.size() - 12));
    ProfessionsReading reading;
    EXPECT_EQ(loadProfessionsFile(file, table, &reading), 1);
    EXPECT_EQ(professionsRewriteQuestion(file, reading),
              "The professions file '" + file.string() +
                  "' was not read whole when the program started:\n"
                  "    The profession after the first 1 could not be read: it ends inside a profession.\n"
                  "    A list holds at most 20 entries; 2 were left out.\n"
                  "Writing it loses what it holds from the profession after the first 1 on and the 2 list entries "
                  "after a list's first 20.\n\n"
                  "Write it anyway?\nYes writes it with the professions as they are now. No leaves it as it is; the "
                  "changes made to the professions are not saved.");
}

TEST_F(ProfessionTest, AFailedSaveSaysSoAndLeavesTheOldFile) {
    const fs::path missing = folder.path() / "no such folder" / "Professions.mo2data";
    EXPECT_FALSE(saveProfessionsFile(missing, table, 1));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].rfind(
                  "The professions file '" + missing.string() + "' could not be written: ", 0),
              0u);

    // A folder in the way of the rename: the temporary file goes, nothing else changes.
    const fs::path blocked = folder.path() / "Blocked.mo2data";
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(saveProfessionsFile(blocked, table, 1));
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_FALSE(fs::exists(folder.path() / "Blocked.mo2data.tmp"));
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

} // namespace
