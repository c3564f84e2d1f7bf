// The profession record, its order and the professions file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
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

// AC_SAMPLE_DATA has to be defined when this is compiled, as the folder that holds the sample.
const fs::path SampleFile = fs::path(AC_SAMPLE_DATA) / "Professions.mo2data";
// The byte B7 stands for a blank inside a text and also marks its end. The literal is split after
// some of these bytes because a hex escape takes in every hex digit that follows: the 2 and the d
// of "datafile" would otherwise become part of it.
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
    // Must stay below dialogs: members are built in the order of their declaration and destroyed
    // in reverse, so the dialogs exist for as long as the scope that was given them.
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
    // The outer parentheses are needed because the preprocessor does not see braces as grouping
    // and would split the macro's arguments at the commas of the list.
    EXPECT_EQ(p.StatOrder, (std::array<std::string, 6>{"Dexterity", "Strength", "Toughness", "Perception",
                                                       "Willpower", "Charisma"}));
}

TEST_F(ProfessionTest, SampleFileLoadsAndIsWrittenBackByteForByte) {
    const int count = loadProfessionsFile(SampleFile, table);
    EXPECT_TRUE(dialogs.messages().empty());
    // Stops the test on a short count, since the checks below speak of the last profession, at
    // index 10.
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
    // The text is compared in memory first, then as a file, so a failure shows whether the layout
    // or the writing to disk changed the bytes.
    EXPECT_EQ(professionsFileText(table, count), bytes);
    const fs::path copy = folder.path() / "Professions.mo2data";
    ASSERT_TRUE(saveProfessionsFile(copy, table, count));
    EXPECT_EQ(readFileBytes(copy), bytes);
    // Saving writes to a neighbour with ".tmp" added and renames it; after a save that worked,
    // that neighbour must be gone.
    EXPECT_FALSE(fs::exists(folder.path() / "Professions.mo2data.tmp"));
}

TEST_F(ProfessionTest, WriterLayout) {
    Profession& p = table[0];
    p.Name = "Reed Cutter";
    // An empty text is still written as its end mark, so the field keeps its place in the line.
    p.AssociatedDiscipline = "";
    // The amounts are written as short as they can be: 7.5 stays "7.5", while 10.0 below becomes
    // "10" without a decimal point.
    p.MinimumSilver = 7.5;
    p.MaximumSilver = 10.0;
    p.UrbanWeight = 0;
    p.RuralWeight = -2;
    p.MandatorySkills[0] = "Fishing";
    p.MandatorySkillCategory[0] = 2;
    p.MandatorySkills[1] = "Craft skillgroup";
    p.MandatorySkillCategory[1] = 3;
    p.NumMandatorySkills = 2;
    // Texts end with the mark B7 and numbers in the lists do not, as in "Fishing", mark, tab, 2,
    // tab. A list without entries still has its count, its heading and an empty line. The literal
    // is broken where a hex digit such as the C of "Cutter" follows an escape.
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
    // Blanks in a row and a line break inside a name must survive the file; a tab does not, as the
    // next test shows.
    a.Name = "Two  Blanks and\na break";
    a.AssociatedDiscipline = "Wizard";
    // The sum is 0.30000000000000004 as a double, which takes 17 significant digits; written with
    // fewer it would be read back as another number, and the exact comparison below would fail.
    a.MinimumSilver = 0.1 + 0.2; // needs every digit to read back
    a.MaximumSilver = 1234567.25;
    // Fills the list to its last slot, the longest list that is read back without leaving entries
    // out. The codes run from 0 to 14 and begin again.
    for (int k = 0; k < Profession::ListCapacity; ++k) {
        a.MandatoryEquipment[static_cast<std::size_t>(k)] = "Item " + std::to_string(k);
        a.MandatoryEquipmentCategory[static_cast<std::size_t>(k)] = k % 15;
    }
    a.NumMandatoryEq = Profession::ListCapacity;
    a.SecondarySkills[0] = "Herb Lore";
    a.SecondarySkillCategory[0] = 1;
    a.NumSecondarySkills = 1;
    a.StatOrder = {"Charisma", "Willpower", "Perception", "Toughness", "Strength", "Dexterity"};
    // An empty name must not end the reading: this profession still counts, and its weight of 9
    // comes back with it.
    table[1].Name = "";
    table[1].UrbanWeight = 9;
    const fs::path file = folder.path() / "Data" / "P.mo2data";
    // The folder has to exist first, since saving into a missing folder fails.
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(saveProfessionsFile(file, table, 2));

    ProfessionTable back{};
    ASSERT_EQ(loadProfessionsFile(file, back), 2);
    EXPECT_TRUE(dialogs.messages().empty());
    for (int i = 0; i < 2; ++i) {
        // The lists are compared as whole arrays, so slots behind the count must come back empty
        // as well.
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

// A tab ends a field in the file. Written as it is, it would split the name in two and shift what
// follows by one field; the last stat is checked to show that nothing moved.
TEST_F(ProfessionTest, ATabInANameBecomesABlank) {
    table[0].Name = "Tab\there";
    std::string problems;
    ProfessionTable back{};
    ASSERT_EQ(readProfessionsText(professionsFileText(table, 1), back, problems), 1);
    EXPECT_EQ(problems, "");
    EXPECT_EQ(back[0].Name, "Tab here");
    EXPECT_EQ(back[0].StatOrder[5], "Charisma");
}

// Professions with a discipline come before those left at "Non-Adept", and each group is in order
// of name: A and W, then B and T.
TEST_F(ProfessionTest, SortPutsAdeptsFirstEachByName) {
    table[0].Name = "T";
    table[1].Name = "W";
    table[1].AssociatedDiscipline = "Wizard";
    table[2].Name = "B";
    table[3].Name = "A";
    table[3].AssociatedDiscipline = "Swordmaster";
    // Lies at index 4, behind the count of 4 given to the sort, and so has to stay where it is
    // although it belongs to no sorted part.
    table[4].Name = "Untouched";
    sortProfessions(table, 4);
    EXPECT_EQ((Items{table[0].Name, table[1].Name, table[2].Name, table[3].Name, table[4].Name}),
              (Items{"A", "W", "B", "T", "Untouched"}));
    // Sorting the first three again, which are in order already, must change nothing.
    sortProfessions(table, 3);
    EXPECT_EQ((Items{table[0].Name, table[1].Name, table[2].Name}), (Items{"A", "W", "B"}));
}

TEST_F(ProfessionTest, DamagedFilesKeepTheProfessionsBeforeTheDamageWithOneMessage) {
    table[0].Name = "First";
    table[1].Name = "Second";
    const std::string two = professionsFileText(table, 2);
    const std::string one = professionsFileText(table, 1);
    // The writer puts the professions one after another behind a single header, so the text of two
    // begins with the text of one, and the rest is the second profession alone.
    const std::string second = two.substr(one.size());
    // Damages the second profession only and leaves the first as written. The text to replace must
    // occur in it: otherwise find gives npos and replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = second;
        s.replace(s.find(from), from.size(), to);
        return one + s;
    };
    // "20" is the default maximum silver, so replacing it puts a word where that number belongs. A
    // count of 3 for an empty list sends the reader on into the stat order heading, where it stops
    // at the "5". Files with no profession in them give 0 and no problem at all.
    const struct {
        const char* what;
        std::string bytes;
        int count;
        const char* problem;
    } cases[] = {
        {"header only", Header, 0, ""},
        {"empty file", "", 0, ""},
        {"blanks only", " \n\t\r\n", 0, ""},
        {"an empty first label", Header + "\xB7\n", 0, ""},
        {"no final line break", two.substr(0, two.size() - 2), 2, ""},
        {"CR LF",
         [&] {
             // Turns each line break into CR LF; the carriage returns must end up neither in a
             // text nor in a number.
             std::string s;
             for (char c : two)
                 s += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return s;
         }(),
         2, ""},
        {"a word for a number", replaced("\t20\t", "\tten\t"), 1,
         "Profession 2, \"Second\", could not be read: \"ten\" stands where a number belongs.\n"},
        {"a number with a tail", replaced("\t20\t", "\t20x\t"), 1,
         "Profession 2, \"Second\", could not be read: \"20x\" stands where a number belongs.\n"},
        {"a negative count", replaced("numMandatoryEq\xB7\t0", "numMandatoryEq\xB7\t-1"), 1,
         "Profession 2, \"Second\", could not be read: a count of -1 is negative.\n"},
        {"a count beyond the file", replaced("numSecondarySkills\xB7\t0", "numSecondarySkills\xB7\t3"), 1,
         "Profession 2, \"Second\", could not be read: \"5\" stands where a number belongs.\n"},
    };
    for (const auto& c : cases) {
        ProfessionTable back{};
        std::string problems;
        EXPECT_EQ(readProfessionsText(c.bytes, back, problems), c.count) << c.what;
        EXPECT_EQ(problems, c.problem) << c.what;
        if (c.count > 0) {
            EXPECT_EQ(back[0].Name, "First") << c.what;
        }
        // The last stat is the last field of a profession, so finding it right shows that the
        // second one was read to its end.
        if (c.count > 1) {
            EXPECT_EQ(back[1].StatOrder[5], "Charisma") << c.what;
        }
    }

    // The same damage through a real file: loading shows the problem in one box, under a line that
    // names the file, and still returns the one profession before the damage.
    const fs::path file = folder.write("Data/Professions.mo2data", replaced("\t20\t", "\tten\t"));
    EXPECT_EQ(loadProfessionsFile(file, table), 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Error in the professions file '" + file.string() +
                                         "':\nProfession 2, \"Second\", could not be read: \"ten\" stands "
                                         "where a number belongs.\n");
}

TEST_F(ProfessionTest, AFifoOrAFolderInTheFilesPlaceIsNamedAtOnce) {
    const fs::path fifo = folder.path() / "pipe.mo2data";
    // Nobody has this FIFO open for writing, so a plain blocking open for reading would wait for
    // ever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<fs::path, const char*> kinds[] = {
        {fifo, "a FIFO"}, {folder.path(), "a folder"}, {"/dev/null", "a device"}};
    // Guards the whole loop, so that a read that blocks is reported instead of hanging the test
    // run.
    Watchdog watchdog("reading a FIFO as the professions file");
    for (const auto& [file, kind] : kinds) {
        // The messages add up over the passes; cleared here, the list must hold just the one for
        // this file.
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
    // Opening this file works and reading it at offset 0 fails, because nothing is mapped at that
    // address. This needs a system with /proc.
    fs::create_symlink("/proc/self/mem", file);
    ProfessionsReading reading;
    EXPECT_EQ(loadProfessionsFile(file, table, &reading), 0);
    EXPECT_TRUE(dialogs.messages().empty()); // the generator starts without professions, unasked
    // rfind with position 0 can match at the start alone, so this asks whether the notes begin
    // with that text; the reason after it is left open.
    EXPECT_EQ(reading.notes.rfind("It could not be read: ", 0), 0u) << reading.notes;
    EXPECT_FALSE(reading.whole());
    // The loss is kept in the reading although no box was shown, so that a later save can ask
    // about it.
    EXPECT_EQ(reading.losses, Items{"everything it holds"});

    ProfessionsReading missing;
    // A missing file also gives 0 professions; whole() is what tells it from the unreadable one.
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
    // Makes 23 entries, three more than a list holds, with the codes 0 to 3 in turn. Entry 19
    // therefore has the code 19 % 4 = 3, checked below.
    for (int k = 0; k < 23; ++k)
        pairs += "S" + std::to_string(k) + "\xB7\t" + std::to_string(k % 4) + "\t";
    // 21 is the length of the text found: 18 letters, the end mark, the tab and the digit. The 15
    // below is that of the placeholder's name, mark, tab, code and tab.
    bytes.replace(bytes.find("numMandatorySkills\xB7\t1"), 21, "numMandatorySkills\xB7\t23");
    bytes.replace(bytes.find("Placeholder\xB7\t0\t"), 15, pairs);
    ProfessionTable back{};
    std::string problems;
    ASSERT_EQ(readProfessionsText(bytes, back, problems), 1);
    EXPECT_EQ(problems, "A list holds at most 20 entries; 3 were left out.\n");
    EXPECT_EQ(back[0].NumMandatorySkills, 20);
    EXPECT_EQ(back[0].MandatorySkills[19], "S19");
    EXPECT_EQ(back[0].MandatorySkillCategory[19], 3);
    // The three entries left out are still read past. If the reader stopped after the twentieth,
    // the stats would be taken from the middle of the list.
    EXPECT_EQ(back[0].StatOrder[0], "Dexterity");

    std::string many = Header;
    // Without its header, so that the copies can follow one another behind the single header in
    // many.
    const std::string one = professionsFileText(table, 1).substr(Header.size());
    for (int i = 0; i < ProfessionCapacity + 2; ++i)
        many += one;
    // Still holds the message about the long list, which must not mix with the one expected next.
    problems.clear();
    EXPECT_EQ(readProfessionsText(many, back, problems), ProfessionCapacity);
    EXPECT_EQ(problems, "Only 100 professions are kept; 2 were left out.\n");
}

// Three professions with every list in use, as the writer writes them.
std::string threeProfessions() {
    ProfessionTable t{};
    t[0].Name = "Ferryman";
    t[0].MandatoryEquipment[0] = "Rope";
    t[0].MandatoryEquipmentCategory[0] = 8;
    t[0].NumMandatoryEq = 1;
    // The tests cut and damage this middle profession. It uses all three lists and an order of
    // stats unlike the default, so a default left in place of a value from the file would be
    // noticed.
    t[1].Name = "Lamplighter";
    t[1].AssociatedDiscipline = "Wizard";
    t[1].MinimumSilver = 2.5;
    t[1].UrbanWeight = 4;
    t[1].RuralWeight = 0;
    t[1].MandatoryEquipment[0] = "Lantern";
    t[1].MandatoryEquipmentCategory[0] = 8;
    t[1].MandatoryEquipment[1] = "Oil";
    t[1].MandatoryEquipmentCategory[1] = 7;
    t[1].NumMandatoryEq = 2;
    t[1].MandatorySkills[0] = "Climbing";
    t[1].MandatorySkillCategory[0] = 2;
    t[1].MandatorySkills[1] = "Craft skillgroup";
    t[1].MandatorySkillCategory[1] = 3;
    t[1].NumMandatorySkills = 2;
    t[1].SecondarySkills[0] = "Street Lore";
    t[1].SecondarySkillCategory[0] = 1;
    t[1].NumSecondarySkills = 1;
    t[1].StatOrder = {"Perception", "Dexterity", "Willpower", "Charisma", "Toughness", "Strength"};
    // Keeps the defaults, so its minimum silver is written as 5, which one of the damaged files
    // below replaces.
    t[2].Name = "Rat Catcher";
    return professionsFileText(t, 3);
}

// Every kind of file the start can meet: the box it shows, the professions it reads and what the
// question before writing it again says (none for a file that writing changes nothing of).
TEST_F(ProfessionTest, EachKindOfFileGivesItsBoxItsProfessionsAndItsQuestion) {
    const std::string three = threeProfessions();
    // Replaces the last occurrence, so a text that several professions share, such as a minimum
    // silver of 5, is changed in the last one that has it.
    auto replaced = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.rfind(from), from.size(), to);
        return s;
    };
    const std::string body = three.substr(Header.size());
    const std::string last = body.substr(body.rfind("Name\xB7\t"));
    // Gives the three professions and copies of the last one up to n in total: for 5, two more Rat
    // Catchers.
    auto professions = [&](int n) {
        std::string s = three;
        for (int i = 3; i < n; ++i)
            s += last;
        return s;
    };
    std::string pairs;
    for (int k = 0; k < 22; ++k)
        pairs += "Skill" + std::to_string(k) + "\xB7\t2\t";
    // Raises the one secondary skill of the Lamplighter to the given number of entries, in the
    // count and in the list. For 21 the pairs are cut where Skill21 begins, leaving Skill0 to
    // Skill20; for 22 there is no such name and they are taken whole.
    auto longList = [&](int entries) {
        const std::size_t cut = pairs.find("Skill" + std::to_string(entries) + "\xB7");
        return replaced(replaced(three, "numSecondarySkills\xB7\t1",
                                 "numSecondarySkills\xB7\t" + std::to_string(entries)),
                        "Street\xB7Lore\xB7\t1\t", cut == std::string::npos ? pairs : pairs.substr(0, cut));
    };
    const std::string completes3 =
        "completes profession 3 (the file ends inside it) with empty texts and zeros";
    // Cutting 12 bytes takes off exactly "Charisma", its end mark, the tab and two line breaks, so
    // the last profession lacks just one stat. Splitting "Lamplighter" adds a field: "lighter" is
    // taken for the next label, "Associated Discipline" for its value and "Wizard" for a label, so
    // "Minimum Silver" lands where a number belongs.
    const struct {
        const char* what;
        std::optional<std::string> bytes; // none: no file
        std::string box;                  // after "Error in the professions file '...':\n"
        int count;
        std::string found;   // the lines the question lists
        std::string writing; // what it says writing does; empty: no question
    } cases[] = {
        {"no file", std::nullopt, "", 0, "", ""},
        {"an empty file", "", "", 0, "", ""},
        {"blanks only", "\n \r\n", "", 0, "", ""},
        {"the header only", Header, "", 0, "", ""},
        {"three whole professions", three, "", 3, "", ""},
        {"an end inside the last profession", three.substr(0, three.size() - 12), "", 3,
         "It ends inside profession 3, \"Rat Catcher\".", completes3},
        {"an end after its first label", Header + "Name\xB7\t", "", 1, "It ends inside profession 1.",
         "completes profession 1 (the file ends inside it) with empty texts and zeros"},
        {"a damaged last profession", replaced(three, "Silver\xB7\t5\t", "Silver\xB7\tfive\t"),
         "Profession 3, \"Rat Catcher\", could not be read: \"five\" stands where a number belongs.\n", 2,
         "Profession 3, \"Rat Catcher\", could not be read: \"five\" stands where a number belongs.",
         "loses profession 3 (the last in the file)"},
        {"damage with professions after it",
         replaced(professions(5), "Lamplighter\xB7", "Lamp\xB7\tlighter\xB7"),
         "Profession 2, \"Lamp\", could not be read: \"Minimum Silver\" stands where a number belongs.\n", 1,
         "Profession 2, \"Lamp\", could not be read: \"Minimum Silver\" stands where a number belongs.",
         "loses professions 2 to 5 (the last 4 in the file)"},
        {"101 professions", professions(101), "Only 100 professions are kept; 1 was left out.\n", 100,
         "Only 100 professions are kept; 1 was left out.", "loses the profession after the first 100"},
        {"102 professions", professions(102), "Only 100 professions are kept; 2 were left out.\n", 100,
         "Only 100 professions are kept; 2 were left out.", "loses the 2 professions after the first 100"},
        {"21 entries in a list", longList(21), "A list holds at most 20 entries; 1 was left out.\n", 3,
         "A list holds at most 20 entries; 1 was left out.", "loses the list entry after a list's first 20"},
        {"22 entries and an end inside", longList(22).substr(0, longList(22).size() - 12),
         "A list holds at most 20 entries; 2 were left out.\n", 3,
         "A list holds at most 20 entries; 2 were left out.\n    It ends inside profession 3, \"Rat "
         "Catcher\".",
         "loses the 2 list entries after a list's first 20 and " + completes3},
        {"an empty label before the last profession", replaced(three, "Name\xB7\tRat", "\xB7\tRat"), "", 2,
         "An empty label stands where profession 3 would begin; what follows it is not read.",
         "loses what follows that label"},
    };
    const fs::path file = folder.path() / "Data" / "Professions.mo2data";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file of the pass before, since a case without bytes must find none.
        // Removing a file that is not there is no error.
        fs::remove(file);
        if (c.bytes) folder.write("Data/Professions.mo2data", *c.bytes);
        dialogs.asked.clear();
        ProfessionTable back{};
        ProfessionsReading reading;
        EXPECT_EQ(loadProfessionsFile(file, back, &reading), c.count);
        // A file that merely ends early, or stops at an empty label, gives no box; what was found
        // then appears in the question alone.
        EXPECT_EQ(dialogs.messages(),
                  c.box.empty() ? Items{}
                                : Items{"Error in the professions file '" + file.string() + "':\n" + c.box});
        // The reading counts as whole exactly when writing the file again would lose or complete
        // nothing.
        EXPECT_EQ(reading.whole(), c.writing.empty());
        if (c.count > 1) {
            EXPECT_EQ(back[0].Name, "Ferryman");
            EXPECT_EQ(back[1].StatOrder[0], "Perception");
        }
        if (c.writing.empty()) continue;
        // Each line found is indented by four blanks, and several things that writing does are
        // joined by "and", as in the case with 22 entries and an early end.
        EXPECT_EQ(
            professionsRewriteQuestion(file, reading),
            "The professions file '" + file.string() +
                "' was not read whole when the program started:\n    " + c.found + "\nWriting it " +
                c.writing +
                ".\n\nWrite it anyway?\nYes writes it with the professions as they are now. No leaves it as "
                "it is; the changes made to the professions are not saved.");
    }
}

// Wherever the file ends inside a profession, that profession is kept as far as the file holds
// it, with the rest empty: its fields in the file's order are the written ones up to some field
// and empty from there on, and that point never moves back as the file grows.
TEST_F(ProfessionTest, AProfessionTheFileEndsInsideIsKeptWithWhatItLacksEmpty) {
    const std::string three = threeProfessions();
    ProfessionTable whole{};
    // The reader wants a string it can change, which a temporary cannot be bound to; the
    // dereferenced pointer can, and it lives until the statement ends. The problems are not looked
    // at here.
    ASSERT_EQ(readProfessionsText(three, whole, *std::make_unique<std::string>()), 3);
    const Profession& written = whole[1];
    // The fields of a profession in the order the file holds them, as texts.
    auto fields = [](const Profession& p) {
        std::vector<std::string> f{p.Name,
                                   p.AssociatedDiscipline,
                                   std::to_string(p.MinimumSilver),
                                   std::to_string(p.MaximumSilver),
                                   std::to_string(p.UrbanWeight),
                                   std::to_string(p.RuralWeight)};
        // Takes every slot of a list, used or not, and leaves the count unnamed because the counts
        // are checked on their own below. With 20 slots to a list this makes 6 + 3 * 40 + 6 = 132
        // fields.
        auto list = [&](const Profession::List<std::string>& names, const Profession::List<int32_t>& codes,
                        int) {
            for (int k = 0; k < Profession::ListCapacity; ++k) {
                f.push_back(names[static_cast<std::size_t>(k)]);
                f.push_back(std::to_string(codes[static_cast<std::size_t>(k)]));
            }
        };
        list(p.MandatoryEquipment, p.MandatoryEquipmentCategory, p.NumMandatoryEq);
        list(p.MandatorySkills, p.MandatorySkillCategory, p.NumMandatorySkills);
        list(p.SecondarySkills, p.SecondarySkillCategory, p.NumSecondarySkills);
        f.insert(f.end(), p.StatOrder.begin(), p.StatOrder.end());
        return f;
    };
    const std::vector<std::string> full = fields(written);
    // A new profession has defaults such as a minimum silver of 5. They are cleared here, because
    // what the file lacks must come back empty and not as a default.
    Profession blank;
    blank.Name = blank.AssociatedDiscipline = "";
    blank.MinimumSilver = blank.MaximumSilver = 0;
    blank.UrbanWeight = blank.RuralWeight = 0;
    blank.StatOrder = {};
    const std::vector<std::string> empty = fields(blank);
    const std::size_t from = three.find("Name\xB7\tLamplighter");
    const std::size_t to = three.find("Name\xB7\tRat");
    std::size_t reached = 0;
    const std::size_t lastStatEnd = to - 3; // "\t\n\n" follow the last stat
    // Tries each length from the first byte of the second profession up to the byte before the
    // third. At size equal to from, the file would end cleanly after the Ferryman.
    for (std::size_t size = from + 1; size < to; ++size) {
        // The text cut at to - 3 still has the end mark of the last stat, which is enough to close
        // that field without the tab.
        if (size >= lastStatEnd) {
            // Only line breaks missing: read whole.
            ProfessionTable back{};
            ProfessionsReading reading;
            EXPECT_EQ(readProfessionsText(std::string_view(three).substr(0, size), back, reading), 2);
            EXPECT_TRUE(reading.whole()) << size - from;
            EXPECT_EQ(fields(back[1]), full);
            continue;
        }
        SCOPED_TRACE("cut after " + std::to_string(size - from) + " bytes of the profession");
        ProfessionTable back{};
        ProfessionsReading reading;
        ASSERT_EQ(readProfessionsText(std::string_view(three).substr(0, size), back, reading), 2);
        EXPECT_EQ(reading.problems, ""); // nothing to show
        // The name appears whole or not at all: while its field is still open, the note gives just
        // the number of the profession.
        EXPECT_EQ(reading.notes, "It ends inside profession 2" +
                                     std::string(back[1].Name.empty() ? "" : ", \"Lamplighter\"") + ".\n");
        EXPECT_EQ(reading.completed, 2);
        EXPECT_EQ(back[0].Name, "Ferryman");
        EXPECT_EQ(back[0].MandatoryEquipment[0], "Rope");
        const std::vector<std::string> got = fields(back[1]);
        // Counts the fields from the front that agree with the written ones. A written value that
        // is itself empty agrees before the file reaches it: the rural weight of 0 does so as soon
        // as the urban weight of 4 has been read.
        std::size_t same = 0;
        while (same < got.size() && got[same] == full[same])
            ++same;
        // A field cut in the middle must not be kept as a piece. After "Lamp" the name has to be
        // empty, and a maximum silver cut after the 2 of 20 has to be 0, not 2.
        for (std::size_t k = same; k < got.size(); ++k)
            EXPECT_TRUE(got[k] == empty[k] || (full[k] == empty[k] && got[k] == full[k]))
                << "field " << k << " is '" << got[k] << "'";
        // A list's count follows the entries the file holds: none is made up.
        const auto held = [](const Profession::List<std::string>& names) {
            return static_cast<int32_t>(
                std::count_if(names.begin(), names.end(), [](auto& n) { return !n.empty(); }));
        };
        EXPECT_EQ(back[1].NumMandatoryEq, held(back[1].MandatoryEquipment));
        EXPECT_EQ(back[1].NumMandatorySkills, held(back[1].MandatorySkills));
        EXPECT_EQ(back[1].NumSecondarySkills, held(back[1].SecondarySkills));
        // One more byte may add fields but never take back one that a shorter file already gave.
        EXPECT_GE(same, reached);
        reached = same;
    }
    // The longest cut tried here ends in "Strength" without its end mark, so that field alone is
    // still empty: 131 of the 132 agree.
    EXPECT_EQ(reached, full.size() - 1); // up to the last stat, cut in its end mark
}

TEST_F(ProfessionTest, AFailedSaveSaysSoAndLeavesTheOldFile) {
    const fs::path missing = folder.path() / "no such folder" / "Professions.mo2data";
    // Saving does not create folders on the way, so the missing one makes it fail.
    EXPECT_FALSE(saveProfessionsFile(missing, table, 1));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Checks the start of the message up to the colon and leaves the reason behind it open.
    EXPECT_EQ(dialogs.messages()[0].rfind(
                  "The professions file '" + missing.string() + "' could not be written: ", 0),
              0u);

    // A folder in the way of the rename: the temporary file goes, nothing else changes.
    const fs::path blocked = folder.path() / "Blocked.mo2data";
    // A file cannot be renamed onto a folder, so the save gets as far as its temporary file and
    // fails at the last step.
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(saveProfessionsFile(blocked, table, 1));
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_FALSE(fs::exists(folder.path() / "Blocked.mo2data.tmp"));
    // The message of the first failure is still in the list, so the second one makes it two.
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

} // namespace
