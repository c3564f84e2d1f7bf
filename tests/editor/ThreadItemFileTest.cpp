// The single thread-item file: its bytes, its reader and the rank rules of the thread-item editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "Functions.h"
#include "TempDir.h"
#include "Watchdog.h"
#include "ThreadItemFile.h"

namespace {

namespace tif = thread_item_file;

// Tests write the encoded blank as "_" so that the expected bytes stay readable.
std::string blanksShown(std::string bytes) {
    for (char& c : bytes)
        if (c == '\xB7') c = '_';
    return bytes;
}
// Turns every underscore into an encoded blank, so input built with it cannot hold a real
// underscore.
std::string encoded(std::string bytes) {
    for (char& c : bytes)
        if (c == '_') c = '\xB7';
    return bytes;
}

// Puts the global back at the end of the scope, also when a failed ASSERT leaves the test early.
// Costs are written according to this global, so tests that compare cost bytes set it first.
struct ItemDecimalPointScope {
    bool saved = DecimalPointIsDot;
    explicit ItemDecimalPointScope(bool isDot) { DecimalPointIsDot = isDot; }
    ~ItemDecimalPointScope() { DecimalPointIsDot = saved; }
};

// The values answer the lines of sampleBytes, so a change here needs the same change there.
// MaxRank 2 means that ranks 0, 1 and 2 are written. Fields not set keep their defaults, and a
// rank property left at its default gives no line.
ThreadItem sampleItem() {
    ThreadItem item;
    item.Name = "Ember Staff";
    item.Weight = "4";
    item.Cost = 1250.5;
    item.Official = "1ed";
    item.Reference = "p. 12";
    item.Description = "A staff of glowing ash.";
    item.UniqueItem = "Yes";
    // The trailing blank is written, which gives the two marks in Only_Vellish__, but it is lost
    // on import.
    item.RaceRequirement = "Only Vellish ";
    item.LPRequirement = 2050;
    item.CircleRequirement = 3;
    item.DisciplineRequirement = "";
    item.DexRequirement = 11;
    item.SpellDefense = 15;
    item.LPCostBase = 4;
    item.MaxRank = 2;
    item.MaxThreads = 2;
    item.ItemType = "Melee Weapon";
    item.Ranks.edit()[0].DamageStep = 4;
    item.Ranks.edit()[0].AddAttribute = "Strength";
    item.Ranks.edit()[1].KeyKnowledge = "Its maker's name";
    item.Ranks.edit()[1].DeedBonus = 300;
    item.Ranks.edit()[1].MaxKarma = 2;
    item.Ranks.edit()[1].KarmaStep = -1;
    item.Ranks.edit()[1].TalentIds[0] = "Emberhand";
    item.Ranks.edit()[1].TalentBonuses[0] = 1;
    item.Ranks.edit()[1].TalentCount = 1;
    item.Ranks.edit()[2].BloodDamage = 1;
    item.Ranks.edit()[2].SpellNames[0] = "Ash Ward";
    item.Ranks.edit()[2].SpellDisciplines[0] = "Cinderwright";
    item.Ranks.edit()[2].SpellCount = 1;
    return item;
}

// Besides being the expected export, this is the text the malformed cases are made from: each of
// their search strings must occur here, and the first occurrence is the one replaced. The reader
// checks the keywords too, so they must stay as spelled, Desciption included. In a Talent or Spell
// line a tab separates the two values and the end mark comes only after the second.
const char* const sampleBytes = "Ashenmoor_2_Thread_Item_datafile_\n"
                                "ThreadItem_\n"
                                "_Item\tEmber_Staff_\n"
                                "_Weight\t4_\n"
                                "_Cost\t1250.5_\n"
                                "_Official\t1ed_\n"
                                "_Reference\tp._12_\n"
                                "_Desciption\tA_staff_of_glowing_ash._\n"
                                "_Unique_Item\tYes_\n"
                                "_Race_Requirement\tOnly_Vellish__\n"
                                "_LP_Requirement\t2050_\n"
                                "_Circle_Requirement\t3_\n"
                                "_Discipline_Requirement\t_\n"
                                "_Dex_Requirement\t11_\n"
                                "_Str_Requirement\t0_\n"
                                "_Tgh_Requirement\t0_\n"
                                "_Per_Requirement\t0_\n"
                                "_Wil_Requirement\t0_\n"
                                "_Cha_Requirement\t0_\n"
                                "_Spell_Defense\t15_\n"
                                "_LP_Cost_Base\t4_\n"
                                "_Max_Rank\t2_\n"
                                "_Max_Threads\t2_\n"
                                "_Item_Type\tMelee_Weapon_\n"
                                "_Rank_\n"
                                "__Damage_Step\t4_\n"
                                "__Add_Attribute\tStrength_\n"
                                "_/Rank_\n"
                                "_Rank_\n"
                                "__Key_Knowledge\tIts_maker's_name_\n"
                                "__Deed_Bonus\t300_\n"
                                "__Max_Karma\t2_\n"
                                "__Karma_Step\t-1_\n"
                                "__Talent\tEmberhand\t1_\n"
                                "_/Rank_\n"
                                "_Rank_\n"
                                "__Blood_Damage\t1_\n"
                                "__Spell\tAsh_Ward\tCinderwright_\n"
                                "_/Rank_\n"
                                "/ThreadItem_\n";

TEST(ThreadItemFile, ExportIsTheHeaderAndTheTableBlockByteForByte) {
    ItemDecimalPointScope dot(true);
    EXPECT_EQ(blanksShown(tif::text(sampleItem())), sampleBytes);
}

TEST(ThreadItemFile, ExportThenImportKeepsWhatTheFileCarries) {
    ItemDecimalPointScope dot(true);
    const ThreadItem item = sampleItem();
    const tif::Reading back = tif::read(tif::text(item));
    // The message is built only if the assertion fails, so front() is not called on the empty list
    // of a good read.
    ASSERT_TRUE(back.ok()) << back.problems.front();
    // Every token is trimmed, so the requirement's trailing blank is the one thing that changes.
    ThreadItem trimmed = item;
    trimmed.RaceRequirement = "Only Vellish";
    // Comparing two exports covers the fields the file carries in one step, including those
    // without a check of their own below.
    EXPECT_EQ(tif::text(back.item), tif::text(trimmed));
    EXPECT_EQ(back.item.Name, "Ember Staff");
    EXPECT_DOUBLE_EQ(back.item.Cost, 1250.5);
    EXPECT_EQ(back.item.Ranks[1].MaxKarma, 2);
    EXPECT_EQ(back.item.Ranks[1].KarmaStep, -1);
    EXPECT_EQ(back.item.Ranks[1].TalentIds[0], "Emberhand");
    EXPECT_EQ(back.item.Ranks[2].SpellDisciplines[0], "Cinderwright");
    EXPECT_EQ(back.item.Ranks[0].AddAttribute, "Strength");
    // Rank 1 has no Add_Attribute line in the file, and the reader leaves Nothing as the value for
    // that.
    EXPECT_EQ(back.item.Ranks[1].AddAttribute, "Nothing");
    // Fields that the file does not carry have the defaults.
    EXPECT_EQ(back.item.Category, ThreadItem().Category);
}

// The cases sit on both sides of two limits: 0.00001 is written in full but 0.000009 as 9e-06, and
// 123456789012345 in full but 2e15 as 2e+15. The comma replaces the point in front of an exponent
// too, as in 2,5e-06.
TEST(ThreadItemFile, ACostIsWrittenWithAnExponentOnlyWhenTinyOrHugeAndReadBackToTheTenth) {
    // What the file holds is read as the table reads a cost: to the tenth, and refused beyond the
    // costs a table holds (read: -1).
    const struct {
        double cost;
        const char* point;
        const char* comma;
        double read;
    } cases[] = {
        {0.00005, "0.00005", "0,00005", 0},   {0.00001, "0.00001", "0,00001", 0},
        {0.000009, "9e-06", "9e-06", 0},      {0.0000025, "2.5e-06", "2,5e-06", 0},
        {1250.5, "1250.5", "1250,5", 1250.5}, {123456789012345, "123456789012345", "123456789012345", -1},
        {2e15, "2e+15", "2e+15", -1}};
    for (const bool isDot : {true, false}) {
        ItemDecimalPointScope separator(isDot);
        for (const auto& c : cases) {
            ThreadItem item = sampleItem();
            item.RaceRequirement = "Only Vellish"; // no trailing blank, which reading trims
            item.Cost = c.cost;
            const std::string bytes = tif::text(item);
            const std::string written = isDot ? c.point : c.comma;
            // The literal is split before Cost because C is a hexadecimal digit and would be taken
            // into the escape.
            const std::string line = std::string("\n\xB7") + "Cost\t" + written + "\xB7\n";
            EXPECT_NE(bytes.find(line), std::string::npos) << c.point << "\n" << blanksShown(bytes.substr(0, 120));
            const tif::Reading back = tif::read(bytes);
            // A refused cost gives exactly one problem, which quotes the text as it stands in the
            // file; the checks of the value are skipped for it.
            if (c.read < 0) {
                ASSERT_EQ(back.problems.size(), 1u) << c.point;
                EXPECT_EQ(back.problems[0], "(Cost) '" + written + "' is out of range.");
                continue;
            }
            ASSERT_TRUE(back.ok()) << c.point;
            EXPECT_EQ(back.item.Cost, c.read) << c.point;
            // Only 1250.5 survives the rounding unchanged, so it is the one case whose second
            // export has to equal the first.
            if (c.read == c.cost) {
                EXPECT_EQ(tif::text(back.item), bytes) << c.point;
            }
        }
    }
}

TEST(ThreadItemFile, WriteGoesThroughATemporaryFileAndNamesAFailure) {
    ItemDecimalPointScope dot(true);
    TempDir dir;
    const auto file = dir.path() / "Ember Staff.mo2thd";
    // An empty string means success; on failure the returned text is not empty.
    EXPECT_EQ(tif::write(file, sampleItem()), "");
    EXPECT_EQ(blanksShown(readFileBytes(file)), sampleBytes);
    EXPECT_TRUE(tif::readFile(file).ok());
    // A single entry in the folder shows that the temporary file is gone after the write. The
    // empty braces are the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_NE(tif::write(dir.path() / "missing" / "x.mo2thd", sampleItem()), "");
    EXPECT_FALSE(tif::readFile(dir.path() / "none.mo2thd").found);
}

// Only a file that is not there is not found; a FIFO, a folder or a device in the file's place is
// named for what it is, at once.
TEST(ThreadItemFile, WhatIsNoRegularFileIsAProblemNamingItsKind) {
    TempDir dir;
    const auto fifo = dir.path() / "pipe.mo2thd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.mo2thd");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {fifo, "The file is a FIFO, not a regular file."},
        {dir.path() / "folder.mo2thd", "The file is a folder, not a regular file."},
        {"/dev/null", "The file is a device, not a regular file."},
    };
    // Opening a FIFO for reading normally blocks until a writer opens it, and there is none here.
    // The reader has to find out the kind of file without waiting for one, or the test would hang.
    Watchdog watchdog("importing a FIFO");
    for (const auto& [file, problem] : cases) {
        const tif::Reading r = tif::readFile(file);
        EXPECT_TRUE(r.found) << file;
        // The whole list is compared, so no second problem about the contents may follow.
        EXPECT_EQ(r.problems, std::vector<std::string>{problem}) << file;
    }
}

// A file in the layout of an older writer: "Name" for "Item", no unique-item and no karma lines,
// the cost with a comma.
TEST(ThreadItemFile, OlderLayoutsImport) {
    // The setting is a dot while the file has 12,5, so the import shows that a comma is read as a
    // decimal separator under either setting.
    ItemDecimalPointScope dot(true);
    const std::string older = encoded("Ashenmoor_2_Thread_Item_datafile_\nThreadItem_\n_Name\tOld_Ring_\n"
                                      "_Weight\t_\n_Cost\t12,5_\n_Official\tNo_\n_Reference\t_\n_Desciption\t_\n"
                                      "_Race_Requirement\t_\n_LP_Requirement\t0_\n_Circle_Requirement\t0_\n"
                                      "_Discipline_Requirement\t_\n_Dex_Requirement\t0_\n_Str_Requirement\t0_\n"
                                      "_Tgh_Requirement\t0_\n_Per_Requirement\t0_\n_Wil_Requirement\t0_\n"
                                      "_Cha_Requirement\t0_\n_Spell_Defense\t13_\n_LP_Cost_Base\t1_\n"
                                      "_Max_Rank\t0_\n_Max_Threads\t1_\n_Item_Type\tMiscellaneous_\n"
                                      "_Rank_\n__Armor_Rating\t2_\n_/Rank_\n/ThreadItem_\n");
    const tif::Reading r = tif::read(older);
    ASSERT_TRUE(r.ok()) << r.problems.front();
    EXPECT_EQ(r.item.Name, "Old Ring");
    // The file has no Unique_Item line; that counts as no problem and leaves this value.
    EXPECT_EQ(r.item.UniqueItem, "No");
    EXPECT_DOUBLE_EQ(r.item.Cost, 12.5);
    EXPECT_EQ(r.item.Ranks[0].ArmorRating, 2);
}

// One line of the sample file replaced (or removed, with an empty replacement), and the problems
// the reader lists for it.
struct Malformed {
    // Labels the case when it fails; the name "empty" also selects a branch of its own in the loop
    // that runs the cases.
    const char* name;
    std::string from, to;
    std::vector<std::string> problems;
};

// Replaces the first occurrence only and encodes the result afterwards, so both strings are
// written with underscores. An empty search string leaves the sample as it is.
std::string changed(const Malformed& m) {
    std::string bytes = sampleBytes;
    if (!m.from.empty()) {
        const std::size_t at = bytes.find(m.from);
        EXPECT_NE(at, std::string::npos) << m.name;
        // EXPECT_NE does not stop the function, and replace would throw out_of_range with npos as
        // its position.
        if (at != std::string::npos) bytes.replace(at, m.from.size(), m.to);
    }
    return encoded(bytes);
}

TEST(ThreadItemFile, MalformedFilesListTheirProblems) {
    ItemDecimalPointScope dot(true);
    // n lines of one list in a rank block.
    const auto listLines = [](const char* key, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += std::string("__") + key + "\tT" + std::to_string(i) + "\t1_\n";
        return s;
    };
    // Holds eleven lines, T0 to T10, one more than a rank takes.
    const std::string tenTalents = listLines("Talent", 11);
    // Added behind the three ranks of the sample, these make nineteen blocks against a limit of
    // 15, yet the problem is listed once.
    const std::string sixteenRanks = [] {
        std::string s;
        for (int i = 0; i < 16; ++i)
            s += "_Rank_\n_/Rank_\n";
        return s;
    }();
    // In the fixed part each keyword is expected at its place, and a wrong token is used up alone.
    // With Weight removed, Cost is taken for Weight and 1250.5 for Cost, then Official matches
    // again, which makes two problems. Inside the ranks an unknown keyword is one problem and its
    // value, read as the next keyword, another, as with Glow and 1. Rank -1 in a message means
    // that no rank block has begun. A bad number is reported alone and does not disturb the lines
    // after it.
    const Malformed cases[] = {
        {"wrong header", "Ashenmoor_2_Thread_Item_datafile_\n", "Ashenmoor_2_Data_", {"This is not a thread item file."}},
        {"table file", "Ashenmoor_2_Thread_Item_datafile_\n", "", {"This is not a thread item file."}},
        {"missing key", "_Weight\t4_\n", "",
         {"'Weight', not 'Cost' expected.", "'Cost', not '1250.5' expected."}},
        {"missing key with blank", "_Reference\tp._12_\n", "",
         {"' Reference', not 'Desciption' expected.", "' Desciption', not 'A staff of glowing ash.' expected."}},
        {"misplaced key", "_Max_Threads\t2_\n", "_Threads\t2_\n",
         {"'Max Threads', not 'Threads' expected.", "'Item Type', not '2' expected.",
          "'Item Type' before the first 'Rank'.", "Unknown Property 'Item Type' at rank -1.",
          "Unknown Property 'Melee Weapon' at rank -1."}},
        {"cost", "_Cost\t1250.5_\n", "_Cost\tcheap_\n", {"(Cost) 'cheap' is not a number."}},
        {"number", "_Circle_Requirement\t3_\n", "_Circle_Requirement\tthree_\n",
         {"(Circle Requirement) 'three' is not a number."}},
        {"no whole number", "_Dex_Requirement\t11_\n", "_Dex_Requirement\t2.5_\n",
         {"(Dex Requirement) '2.5' is not a whole number."}},
        {"exponent", "_Dex_Requirement\t11_\n", "_Dex_Requirement\t1e3_\n",
         {"(Dex Requirement) '1e3' is not a whole number."}},
        {"max rank", "_Max_Rank\t2_\n", "_Max_Rank\t15_\n", {"(Max Rank) '15' is outside 0 to 14."}},
        {"cost base", "_LP_Cost_Base\t4_\n", "_LP_Cost_Base\t35_\n", {"(LP Cost Base) '35' is outside 0 to 34."}},
        {"rank number", "__Damage_Step\t4_\n", "__Damage_Step\tx_\n", {"(Rank 0 Damage Step) 'x' is not a number."}},
        {"attack bonus", "__Damage_Step\t4_\n", "__Attack_Bonus\t+_\n",
         {"(Rank 0 Attack Step Modifier) '+' is not a number."}},
        {"talent bonus", "\tEmberhand\t1_\n", "\tEmberhand\tone_\n",
         {"(Rank 1 Talent 'Emberhand' Modifier) 'one' is not a number."}},
        {"unknown key", "__Blood_Damage\t1_\n", "__Glow\t1_\n",
         {"Unknown Property 'Glow' at rank 2.", "Unknown Property '1' at rank 2."}},
        {"eleventh talent", "__Talent\tEmberhand\t1_\n", tenTalents, {"Rank 1 has more than 10 talents."}},
        // However many lines are left out, each full list is said once.
        {"fifteen talents", "__Talent\tEmberhand\t1_\n", listLines("Talent", 15), {"Rank 1 has more than 10 talents."}},
        {"full talents and spells", "__Talent\tEmberhand\t1_\n", listLines("Talent", 13) + listLines("Spell", 14),
         {"Rank 1 has more than 10 talents.", "Rank 1 has more than 10 spells."}},
        {"two full ranks", "/ThreadItem_\n",
         "_Rank_\n" + listLines("Talent", 12) + "_/Rank_\n_Rank_\n" + listLines("Talent", 12) + "_/Rank_\n/ThreadItem_\n",
         {"Rank 3 has more than 10 talents.", "Rank 4 has more than 10 talents."}},
        {"sixteenth rank", "/ThreadItem_\n", sixteenRanks + "/ThreadItem_\n", {"More than 15 rank blocks."}},
        {"ranks beyond the record", "/ThreadItem_\n",
         sixteenRanks + "_Rank_\n" + listLines("Talent", 6) + "_/Rank_\n_Rank_\n" + listLines("Talent", 6) +
             "_/Rank_\n/ThreadItem_\n",
         {"More than 15 rank blocks."}},
        {"before the first rank", "_Item_Type\tMelee_Weapon_\n", "_Item_Type\tMelee_Weapon_\n__Deed\tx_\n",
         {"'Deed' before the first 'Rank'."}},
        {"cut short", "_/Rank_\n/ThreadItem_\n", "_/Rank_\n", {"The file ends before '/ThreadItem'."}},
        // A byte that a message box shows as nothing is named by its code.
        {"control byte", "ThreadItem_\n", "Thread\x1AItem_\n", {"'ThreadItem', not 'Thread[0x1A]Item' expected."}},
        {"empty", "", "", {}},
    };
    for (const Malformed& m : cases) {
        // Two empty strings would leave the sample unchanged, so the empty file is made here, and
        // its expected problem is set below instead of in the table.
        const std::string bytes = std::string(m.name) == "empty" ? std::string() : changed(m);
        const tif::Reading r = tif::read(bytes);
        const std::vector<std::string> expected =
            std::string(m.name) == "empty" ? std::vector<std::string>{"This is not a thread item file."} : m.problems;
        EXPECT_EQ(r.problems, expected) << m.name;
        EXPECT_FALSE(r.ok()) << m.name;
    }
}

// However damaged the file, its message stays short: twenty problems, the count of the others,
// and every token cut.
TEST(ThreadItemFile, ManyProblemsAndHugeTokensGiveAShortList) {
    std::string junk;
    for (int i = 0; i < 500; ++i)
        junk += "__Glow" + std::to_string(i) + "_\n";
    // The junk goes in right after the line that opens rank 1. Each keyword stands alone on its
    // line, so 500 of them make 500 problems: 20 are kept and the 21st entry counts the other 480.
    const tif::Reading many = tif::read(changed({"many", "_/Rank_\n_Rank_\n", "_/Rank_\n_Rank_\n" + junk, {}}));
    ASSERT_EQ(many.problems.size(), 21u);
    EXPECT_EQ(many.problems[0], "Unknown Property 'Glow0' at rank 1.");
    EXPECT_EQ(many.problems[20], "and 480 more.");

    const std::string huge(3'000'000, 'z');
    // The old value 2050 stays behind the inserted text and becomes the end of the token; the
    // message cuts the token after 60 characters and adds three dots.
    const tif::Reading big = tif::read(changed({"huge", "_LP_Requirement\t", "_LP_Requirement\t" + huge, {}}));
    ASSERT_EQ(big.problems.size(), 1u);
    EXPECT_EQ(big.problems[0], "(LP Requirement) '" + std::string(60, 'z') + "...' is not a number.");
}

TEST(ThreadItemFile, TheMessageNamesTheFileAndEveryProblem) {
    EXPECT_EQ(tif::problemMessage("/x/a.mo2thd", {"one", "two"}),
              "The thread item file '/x/a.mo2thd' was not imported:\none\ntwo");
}

TEST(ThreadRanks, ARankAboveMaxRankStartsFromTheRankBelow) {
    ThreadItem item = sampleItem();
    item.Ranks.edit()[1].Description = "Glows";
    item.Ranks.edit()[1].Deed = "Walk the ash";
    // Rank 2 takes over the description, the one talent and the max karma of rank 1. The key
    // knowledge, the deed and its bonus of 300 are not carried along but end up empty or 0.
    thread_ranks::initialise(item, 2);
    EXPECT_EQ(item.Ranks[2].Description, "Glows");
    EXPECT_EQ(item.Ranks[2].KeyKnowledge, "");
    EXPECT_EQ(item.Ranks[2].Deed, "");
    EXPECT_EQ(item.Ranks[2].DeedBonus, 0);
    EXPECT_EQ(item.Ranks[2].TalentCount, 1);
    EXPECT_EQ(item.Ranks[2].MaxKarma, 2);
    ThreadItem untouched = item;
    // Rank 0 has no rank below it and 15 is past the last rank, 14, so both calls must leave the
    // item alone.
    thread_ranks::initialise(item, 0);
    thread_ranks::initialise(item, 15);
    EXPECT_EQ(tif::text(item), tif::text(untouched));
}

TEST(ThreadRanks, ConsolidateRemovesEmptyRanksOnly) {
    ThreadItem item;
    item.MaxRank = 6;
    item.Ranks.edit()[1].Description = "one";
    item.Ranks.edit()[4].Description = "four";
    item.Ranks.edit()[5].DamageStep = 2;       // kept: a damage step is a property
    item.Ranks.edit()[6].AddAttribute = "Nothing"; // empty
    // Ranks 2, 3 and 6 are empty and go; 1, 4 and 5 move down to 1, 2 and 3 in the same order, and
    // MaxRank drops from 6 to 3.
    thread_ranks::consolidate(item);
    EXPECT_EQ(item.MaxRank, 3);
    EXPECT_EQ(item.Ranks[1].Description, "one");
    EXPECT_EQ(item.Ranks[2].Description, "four");
    EXPECT_EQ(item.Ranks[3].DamageStep, 2);

    // Each of these alone keeps its rank.
    const std::vector<void (*)(ThreadItemRank&)> single = {
        [](ThreadItemRank& r) { r.DeedBonus = 100; },   [](ThreadItemRank& r) { r.DamageStep = 1; },
        [](ThreadItemRank& r) { r.AddAttribute = "Willforce"; }, [](ThreadItemRank& r) { r.KarmaStep = -1; },
        [](ThreadItemRank& r) { r.SpellCount = 1; },    [](ThreadItemRank& r) { r.LongRange = "40"; },
    };
    // Rank 1 is the only one that can be removed, so a property that did not count would leave
    // MaxRank at 0. A SpellCount of 1 is enough although the case sets no spell name, and so is a
    // KarmaStep below zero.
    for (auto set : single) {
        ThreadItem one;
        one.MaxRank = 1;
        set(one.Ranks.edit()[1]);
        thread_ranks::consolidate(one);
        EXPECT_EQ(one.MaxRank, 1);
    }
    ThreadItem basic;
    basic.MaxRank = 0; // rank 0 is never removed, even empty
    thread_ranks::consolidate(basic);
    EXPECT_EQ(basic.MaxRank, 0);
}

} // namespace
