// The creature file writer, the file-name rule and the all-or-nothing save of the whole table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>

#include "CreatureFile.h"
#include "FullRuleSet.h"
#include "Lookup.h"
#include "MemoryFiles.h"
#include "SaveTraps.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// One line as it lies in the file: blanks as 0xB7, the end mark, a line feed.
std::string onDisk(std::string line) {
    // Tabs are left as they are, so " Dex\t1" becomes 0xB7, "Dex", a tab, "1", 0xB7 and a line
    // feed. The end mark is the same byte as a stored blank, which is why a line with an empty
    // value still ends in 0xB7 after its tab.
    std::replace(line.begin(), line.end(), ' ', '\xB7');
    return line + "\xB7\n";
}

// Splits at the line feeds and drops them. std::getline gives no extra empty entry after the last
// line feed, so the size of the result is the number of lines in the file, and the tests below can
// compare it with a computed count.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// The iterator gives its entries in no fixed order, so the names are sorted to be comparable with
// a literal list. The order is by bytes, capitals first: "Old.mo2creature" stands before
// "notes.txt". The folder has to exist, because this form of directory_iterator throws when it
// cannot open it.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives a Lookup whose data folder lies under base. Tests that want the creatures on disk call
// LoadCreatures themselves; others fill the table by hand, and the save then treats files in the
// folder as not its own.
std::unique_ptr<Lookup> lookupAt(const fs::path& base) {
    return std::make_unique<Lookup>(base, Lookup::EditorThreadItemCapacity);
}

} // namespace

TEST(CreatureFile, RecordDefaultsGiveTheFiftyLinesByteForByte) {
    // The lines are written with plain blanks to be readable, and onDisk turns them into file
    // bytes below. The leading blank is part of a line: it sets the fields apart from the
    // unindented "Creature" and "/Creature" lines around them.
    const char* const expected[] = {
        "Ashenmoor 2 Creature datafile", "Creature", " Identifier\t(Unnamed) the (New Creature)",
        " Species\t(New Creature)", " Size\tMedium", " Type\tHumanoid", " Reference\t(new creature)",
        " official\tYes", " Rule Set\t2ed", " Dex\t1", " Str\t1", " Tgh\t1", " Per\t1", " Wil\t1", " Cha\t1",
        " Initiative\t6", " Physical Defense\t8", " Spell Defense\t8", " Social Defense\t8",
        " Physical Armor\t0", " Mystical Armor\t2", " Combat Move\t35", " Full Move\t70",
        " Wound Threshold\t10", " Knockdown\t6", " Number of Recovery Tests\t3", " Recovery Step\t6",
        " Unconsciousness Rating\t29", " Death Rating\t38", " Karma Points\t0", " Karma Step\t0",
        " Minimum Durability\t0", " Maximum Durability\t0", " Number of Attacks\t0",
        " Number of Attack Types\t0", " Number of Spells\t0", " SpellCasting Step\t0",
        " Spell Effect Step\t0", " Must give up attacks for spells", " Fixed Effect Step",
        " Number of Powers\t0", " Number of Equipment\t0", " Habitat\t", " Loot\t", " Special Rules\t",
        " Description\t", " Adventure Hook\t", " Legend Points\t0", " Cost\t0", "/Creature",
    };
    std::string bytes;
    for (const char* line : expected)
        bytes += onDisk(line);
    // The counts of 50 in the tests below rest on this number. A line added to the record's text
    // has to be added there as well.
    EXPECT_EQ(std::size(expected), 50u);
    EXPECT_EQ(creatureFileText(Creature{}), bytes);
    // The worked examples of single lines.
    Creature spider;
    spider.Species = "Giant Spider";
    const std::string text = creatureFileText(spider);
    // The blank inside the name is stored as 0xB7 just like the indent, and the search runs up to
    // the line feed, so nothing may follow the name but the end mark. The Loot search after it
    // shows that an empty text keeps its line and its tab.
    EXPECT_NE(text.find("\xB7Species\tGiant\xB7Spider\xB7\n"), std::string::npos);
    EXPECT_NE(text.find("\n\xB7Loot\t\xB7\n"), std::string::npos);
}

// Block counts, flag lines, negative numbers and cleaned texts in one creature. The blocks follow
// AttackTypeCount and PowerCount: two attack types add five lines each and one power adds four, so
// 50 becomes 64. AttackCount is just a number in the file and adds no lines.
TEST(CreatureFile, BlocksFlagsNumbersAndTexts) {
    Creature c;
    c.AttackCount = 2;
    c.AttackTypeCount = 2;
    c.AttackTypes = {"Bite", "Tail Lash"};
    c.AttackSteps = {9, 7};
    c.DamageSteps = {11, 8};
    c.PowerCount = 1;
    c.PowerNames[0] = "Night Sight";
    c.PowerSteps[0] = 4;
    // Both flags are turned away from the record's defaults. Each picks one of two texts for its
    // line and does not add or drop a line, so the count of 64 is not affected.
    c.MustGiveUpAttacksForSpells = false;
    c.VariableEffectStep = true;
    c.Initiative = -1;
    c.Knockdown = -2;
    // The carriage return and line feed together become one '|', so a text of several lines stays
    // on one line of the file and cannot be taken for the next field.
    c.Description = "a\r\nb";
    c.Loot = "gold\tand gems";
    const std::string text = creatureFileText(c);
    const auto lines = linesOf(text);
    EXPECT_EQ(lines.size(), 64u); // 50 + 5 * 2 + 4 * 1
    EXPECT_NE(text.find(onDisk("  Attack Type\tTail Lash")), std::string::npos);
    // The three lines are joined before the search, so they must follow each other directly and in
    // this order. Three separate searches would also pass with the step outside its block.
    EXPECT_NE(text.find(onDisk("  Power Name\tNight Sight") + onDisk("  Power Step\t4") + onDisk(" /Power")),
              std::string::npos);
    EXPECT_NE(text.find(onDisk(" Spells are in addition to attacks") + onDisk(" Variable Effect Step")),
              std::string::npos);
    EXPECT_NE(text.find(onDisk(" Initiative\t-1")), std::string::npos);
    EXPECT_NE(text.find(onDisk(" Knockdown\t-2")), std::string::npos);
    EXPECT_NE(text.find(onDisk(" Description\ta|b")), std::string::npos);
    // A TAB typed by the user would split the value into two tokens: it is stored as a blank.
    EXPECT_NE(text.find(onDisk(" Loot\tgold and gems")), std::string::npos);
}

// Every whole number of a creature at its extremes comes back from the file as written.
TEST(CreatureFile, EveryWholeNumberReadsBackAsWritten) {
    const int wholes[] = {INT32_MIN, INT32_MAX, -2, -1, 0, 1};
    // The pointers to members let the same lists drive both the filling and the comparison, so a
    // field added here is covered in both. AttackTypeCount and PowerCount are left out on purpose:
    // they size the blocks and are held to their capacities, so an extreme value would not read
    // back.
    int Creature::*const plain[] = {
        &Creature::Dexterity,       &Creature::Strength,     &Creature::Toughness,
        &Creature::Perception,      &Creature::Willpower,    &Creature::Charisma,
        &Creature::AttackCount,     &Creature::SpellCount,   &Creature::SpellcastingStep,
        &Creature::SpellEffectStep, &Creature::LegendPoints, &Creature::Cost};
    // clang-format off
    CreatureStat Creature::*const stats[] = {
        &Creature::Initiative, &Creature::PhysicalDefense, &Creature::SpellDefense, &Creature::SocialDefense,
        &Creature::PhysicalArmor, &Creature::MysticalArmor, &Creature::CombatMove, &Creature::FullMove,
        &Creature::WoundThreshold, &Creature::Knockdown, &Creature::RecoveryTests, &Creature::RecoveryStep,
        &Creature::UnconsciousnessRating, &Creature::DeathRating, &Creature::KarmaPoints, &Creature::KarmaStep,
        &Creature::MinimumDurability, &Creature::MaximumDurability};
    // clang-format on
    const fs::path base = "/memory/creature-numbers";
    // The base path is just a name here: the files are put into the MemoryFolder below, and the
    // Lookup is pointed at it before it loads.
    auto written = lookupAt(base);
    MemoryFolder folder;
    std::vector<Creature> creatures;
    for (std::size_t k = 0; k < std::size(wholes); ++k) {
        // Field n of creature k gets entry (k + n) % 6, so over the six creatures each listed
        // field meets all six values. Strength, with n = 1, gets INT32_MAX in creature 0 and
        // INT32_MIN in creature 5. Neighbouring fields of one creature differ, so two swapped
        // lines show up.
        auto whole = [&](std::size_t n) { return wholes[(k + n) % std::size(wholes)]; };
        Creature c;
        c.Species = "Kind " + std::to_string(k); // in the order the reader sorts them
        // The counter runs on through all the loops of one creature. Starting it again for each
        // list would give the first plain field and the first statistic the same value and hide a
        // mix-up between them.
        std::size_t n = 0;
        for (int Creature::*field : plain)
            c.*field = whole(n++);
        for (CreatureStat Creature::*stat : stats)
            c.*stat = whole(n++);
        // The blocks at none and at their capacities.
        c.AttackTypeCount = k % 2 ? Creature::AttackCapacity : 0;
        // The creatures with odd k fill every row and those with even k have none, so both ends of
        // the block count are read back. The steps carry on the same rotation of values.
        for (int a = 0; a < c.AttackTypeCount; ++a) {
            c.AttackSteps[static_cast<std::size_t>(a)] = whole(n++);
            c.DamageSteps[static_cast<std::size_t>(a)] = whole(n++);
        }
        c.PowerCount = k % 2 ? Creature::PowerCapacity : 0;
        for (int p = 0; p < c.PowerCount; ++p)
            c.PowerSteps[static_cast<std::size_t>(p)] = whole(n++);
        // The reader looks for creature files in Data/Creatures under its base path, so the entry
        // needs this full path and the name the save itself would give.
        folder.put(base / "Data" / "Creatures" / creatureFileName(c.Species), creatureFileText(c));
        creatures.push_back(c);
    }
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    // The folder has to be set before LoadCreatures, which otherwise would not see the files put
    // there.
    written->MemoryData = &folder;
    written->LoadCreatures();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
    ASSERT_EQ(written->CreatureCount, static_cast<int>(creatures.size()));
    // Want and got are paired by index, which relies on the loaded order being the written one.
    // The single digit in "Kind 0" to "Kind 5" gives that; with more than ten values, "Kind 10"
    // would sort before "Kind 2".
    for (std::size_t k = 0; k < creatures.size(); ++k) {
        const Creature& want = creatures[k];
        const Creature& got = written->Creatures[k];
        SCOPED_TRACE(want.Species);
        for (int Creature::*field : plain)
            EXPECT_EQ(got.*field, want.*field);
        for (CreatureStat Creature::*stat : stats)
            EXPECT_EQ((got.*stat).Value, (want.*stat).Value);
        EXPECT_EQ(got.AttackTypeCount, want.AttackTypeCount);
        // The whole arrays are compared, not just the rows in use, so a creature without attack
        // types must also come back with its unused rows at their defaults.
        EXPECT_EQ(got.AttackSteps, want.AttackSteps);
        EXPECT_EQ(got.DamageSteps, want.DamageSteps);
        EXPECT_EQ(got.PowerCount, want.PowerCount);
        EXPECT_EQ(got.PowerSteps, want.PowerSteps);
    }
}

// Counts outside the arrays are cut before they are used: 9 attack types become 5, 70 powers
// become 50 and -3 pieces of equipment become 0. The number written and the blocks that follow
// must agree, or a reader would look for blocks that are not there.
TEST(CreatureFile, CountsBeyondTheCapacitiesAreHeldToThem) {
    Creature c;
    c.AttackTypeCount = 9;
    c.PowerCount = 70;
    c.EquipmentCount = -3;
    const auto lines = linesOf(creatureFileText(c));
    // 50 fixed lines, 5 attack types of 5 lines and 50 powers of 4 lines make 275. The negative
    // equipment count adds none.
    EXPECT_EQ(lines.size(), 50u + 5 * 5 + 4 * 50);
    const std::string text = creatureFileText(c);
    EXPECT_NE(text.find(onDisk(" Number of Attack Types\t5")), std::string::npos);
    EXPECT_NE(text.find(onDisk(" Number of Powers\t50")), std::string::npos);
    EXPECT_NE(text.find(onDisk(" Number of Equipment\t0")), std::string::npos);
}

TEST(CreatureFile, FileNameRule) {
    // Blanks, control characters and the characters Windows forbids are dropped, then dots at
    // either end; a name with nothing left becomes "Creature". Windows device names get an
    // underscore, whatever their case and even before a dot, as in "NUL.x". That test comes after
    // the trimming: ". .con" first becomes "con", then "_con". "Console" merely starts like a
    // device name and stays. The literal with \x01 is split because the "be" of "bell" would be
    // read as more hex digits.
    const std::pair<std::string, std::string> cases[] = {
        {"(New Creature)", "(NewCreature).mo2creature"},
        {"Giant Spider", "GiantSpider.mo2creature"},
        {"a!b&c:d\\e/f|g*h?i\"j<k>l m", "abcdefghijklm.mo2creature"},
        {"Tab\tand\x01" "bell", "Tabandbell.mo2creature"},
        {"Shade...", "Shade.mo2creature"},
        {"Ember. Drake", "Ember.Drake.mo2creature"},
        {"!&: ", "Creature.mo2creature"},
        {"", "Creature.mo2creature"},
        {"con", "_con.mo2creature"},
        {"NUL.x", "_NUL.x.mo2creature"},
        {"Com1", "_Com1.mo2creature"},
        {"LPT9", "_LPT9.mo2creature"},
        {"COM0", "COM0.mo2creature"},
        {"Console", "Console.mo2creature"},
        {"Gl\xE4sern", "Gl\xE4sern.mo2creature"},
        // A leading dot would hide the file from the next start.
        {".Shadow Cat", "ShadowCat.mo2creature"},
        {"../../Evil", "Evil.mo2creature"},
        {". .con", "_con.mo2creature"},
    };
    for (const auto& [species, name] : cases)
        EXPECT_EQ(creatureFileName(species), name) << species;
}

// Names that differ only in case are one file on a file system that ignores case, so the second
// creature's save would overwrite the first. A number before the extension keeps them apart.
TEST(CreatureFile, NamesThatMatchIgnoringCaseAreMadeDistinct) {
    // Names already taken are given to none.
    EXPECT_EQ(creatureFileNames({"Cave Bear", "Moss"}, {"CAVEBEAR.MO2CREATURE"}),
              (std::vector<std::string>{"CaveBear_2.mo2creature", "Moss.mo2creature"}));
    // The order of the list decides who gets which number: the first of equal names stays plain
    // and the later ones get _2, _3 and so on. Each keeps its own capitals, as "cavebear_3" shows.
    // Two creatures of the same species are told apart in the same way.
    EXPECT_EQ(creatureFileNames({"Cave Bear", "CaveBear", "cavebear", "Moss Lizard", "(New Creature)",
                                 "(New Creature)"}),
              (std::vector<std::string>{"CaveBear.mo2creature", "CaveBear_2.mo2creature",
                                        "cavebear_3.mo2creature", "MossLizard.mo2creature",
                                        "(NewCreature).mo2creature", "(NewCreature)_2.mo2creature"}));
    // A species that already reads like a numbered one keeps its own name free.
    EXPECT_EQ(creatureFileNames({"CaveBear_2", "Cave Bear", "CaveBear"}),
              (std::vector<std::string>{"CaveBear_2.mo2creature", "CaveBear.mo2creature",
                                        "CaveBear_3.mo2creature"}));
}

TEST(SaveCreatures, SampleCreaturesGiveTheSameNamesAndBytes) {
    ScriptedDialogs said;
    DialogsScope scope(said);
    // AC_SAMPLE_DATA is the Data folder itself, while a Lookup wants the folder above it and adds
    // Data/Creatures on its own.
    const fs::path sample = fs::path(AC_SAMPLE_DATA).parent_path();
    auto lookup = lookupAt(sample);
    lookup->LoadCreatures();
    ASSERT_EQ(lookup->CreatureCount, 10);
    TempDir dir;
    // The base path is moved after the load and before the save, so the creatures come from the
    // samples and the files go to the temporary folder. Without this line the save would write
    // into the samples.
    lookup->BasePath = dir.path();
    std::string error;
    ASSERT_TRUE(lookup->SaveCreatures(error)) << error;
    const fs::path written = dir.path() / "Data" / "Creatures";
    const fs::path original = sample / "Data" / "Creatures";
    // The lists of names must match before the bytes are compared, because the loop opens each
    // name in both folders.
    ASSERT_EQ(filesIn(written), filesIn(original));
    for (const std::string& name : filesIn(original))
        EXPECT_EQ(readFileBytes(written / name), readFileBytes(original / name)) << name;
    EXPECT_TRUE(said.messages().empty());
}

TEST(SaveCreatures, FullCapacitySetReadsBackTheSame) {
    ScriptedDialogs said;
    DialogsScope scope(said);
    TempDir source;
    writeFullRuleSet(source.path(), 200);
    auto first = lookupAt(source.path());
    first->LoadCreatures();
    ASSERT_EQ(first->CreatureCount, 500);
    TempDir target;
    // The second round goes to another folder, so the second Lookup can find nothing but what this
    // save wrote.
    first->BasePath = target.path();
    std::string error;
    ASSERT_TRUE(first->SaveCreatures(error)) << error;
    auto second = lookupAt(target.path());
    second->LoadCreatures();
    ASSERT_EQ(second->CreatureCount, 500);
    for (std::size_t i = 0; i < 500; ++i) {
        // The counts are checked on their own because two equal texts could both have lost the
        // same blocks.
        EXPECT_EQ(second->Creatures[i].PowerCount, 50);
        EXPECT_EQ(second->Creatures[i].EquipmentCount, 50);
        // Comparing the texts covers every field the writer puts out without listing them. ASSERT
        // stops at the first creature that differs, so one general mistake does not report 500
        // long texts.
        ASSERT_EQ(creatureFileText(second->Creatures[i]), creatureFileText(first->Creatures[i])) << i;
    }
    EXPECT_TRUE(said.messages().empty());
}

TEST(SaveCreatures, CreatesTheFolderAndRemovesOnlyStaleCreatureFiles) {
    TempDir dir;
    auto lookup = lookupAt(dir.path());
    // The table is its first CreatureCount entries. Setting the count and the species by hand is
    // enough for a save, and lowering the count later is how this test removes a creature.
    lookup->CreatureCount = 2;
    lookup->Creatures[0].Species = "Cave Bear";
    lookup->Creatures[1].Species = "CaveBear";
    std::string error;
    ASSERT_TRUE(lookup->SaveCreatures(error)) << error; // the folder did not exist
    const fs::path folder = dir.path() / "Data" / "Creatures";
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"CaveBear.mo2creature", "CaveBear_2.mo2creature"}));

    // A creature file that was neither read nor written by this run is not this run's to remove.
    dir.write("Data/Creatures/Old.mo2creature", "old");
    dir.write("Data/Creatures/notes.txt", "keep");
    // Dropping the second creature leaves CaveBear_2.mo2creature without an owner. This Lookup
    // wrote that file itself a moment ago, so the save removes it, while Old.mo2creature and
    // notes.txt stay.
    lookup->CreatureCount = 1;
    ASSERT_TRUE(lookup->SaveCreatures(error)) << error;
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"CaveBear.mo2creature", "Old.mo2creature", "notes.txt"}));

    lookup->CreatureCount = 0; // an empty table leaves no creature file of its own
    ASSERT_TRUE(lookup->SaveCreatures(error)) << error;
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Old.mo2creature", "notes.txt"}));
    EXPECT_EQ(readFileBytes(folder / "Old.mo2creature"), "old");
}

TEST(SaveCreatures, AFailedWriteReplacesAndRemovesNothing) {
    TempDir dir;
    dir.write("Data/Creatures/Old.mo2creature", "old");
    dir.write("Data/Creatures/Ash.mo2creature", "ash before");
    // The second creature's file cannot be written, as on a full disk.
    FailingWrites diskFull("Bog.mo2creature", 20);
    auto lookup = lookupAt(dir.path());
    lookup->CreatureCount = 3;
    // Ash already has a file, Bog is the one that fails and Cairn comes after it. The failure in
    // the middle shows that a creature handled earlier is not replaced and one handled later is
    // not created.
    lookup->Creatures[0].Species = "Ash";
    lookup->Creatures[1].Species = "Bog";
    lookup->Creatures[2].Species = "Cairn";
    std::string error;
    EXPECT_FALSE(lookup->SaveCreatures(error));
    EXPECT_NE(error.find("Bog.mo2creature"), std::string::npos) << error;
    EXPECT_NE(error.find("could not be written: No space left on device."), std::string::npos) << error;
    // The last 31 characters are exactly this sentence with the full stop before it, so the
    // message must end with it. A change to the wording needs the number changed too.
    EXPECT_EQ(error.substr(error.size() - 31), ". No creature file was changed.") << error;
    const fs::path folder = dir.path() / "Data" / "Creatures";
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Ash.mo2creature", "Old.mo2creature"}));
    EXPECT_EQ(savingFilesIn(folder), std::vector<std::string>{});
    // Ash was ready to be written before Bog failed, yet its old text is still there: no file
    // takes its final name until all of them have been written.
    EXPECT_EQ(readFileBytes(folder / "Ash.mo2creature"), "ash before");
}

TEST(SaveCreatures, FilesKeepTheirModeAndWhatLiesAtTheOldTemporaryNames) {
    for (const Trap kind : {Trap::File, Trap::Link}) {
        TempDir dir;
        const fs::path ash = dir.write("Data/Creatures/Ash.mo2creature", "ash before");
        // Owner read and write alone is narrower than the mode a new file usually gets, so a save
        // that replaced the file without carrying its mode over would be noticed.
        fs::permissions(ash, fs::perms::owner_read | fs::perms::owner_write);
        // Ash has a file to replace and Bog gets a new one, so both ways of saving are tried. The
        // traps must lie there before SaveCreatures runs.
        const PlantedTraps ashTraps(ash, kind),
            bogTraps(dir.path() / "Data" / "Creatures" / "Bog.mo2creature", kind);
        auto lookup = lookupAt(dir.path());
        lookup->CreatureCount = 2;
        lookup->Creatures[0].Species = "Ash";
        lookup->Creatures[1].Species = "Bog";
        std::string error;
        ASSERT_TRUE(lookup->SaveCreatures(error)) << error;
        EXPECT_EQ(readFileBytes(ash), creatureFileText(lookup->Creatures[0]));
        EXPECT_EQ(fs::status(ash).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        ashTraps.expectUntouched();
        bogTraps.expectUntouched();
    }
}

// With Keep, a file not read whole stays byte for byte and keeps its name: its creature is written
// only when it was changed, then to a file of its own; with Write it is rewritten or removed.
TEST(SaveCreatures, FilesNotReadWholeStayUnlessTheSaveMayWriteThem) {
    ScriptedDialogs said;
    DialogsScope scope(said);
    const fs::path sample = fs::path(AC_SAMPLE_DATA) / "Creatures";
    const std::string hound = readFileBytes(sample / "AshHound.mo2creature");
    const std::string owl = readFileBytes(sample / "CairnOwl.mo2creature");
    // Half of the file still gives a creature but lacks the closing line. The empty file gives
    // none, so two creatures are loaded from three files that were not read whole.
    const std::string cutHound = hound.substr(0, hound.size() / 2);
    const std::string cutOwl = owl.substr(0, owl.size() / 2);
    for (const UnreadTables unread : {UnreadTables::Keep, UnreadTables::Write}) {
        SCOPED_TRACE(unread == UnreadTables::Keep ? "Keep" : "Write");
        TempDir dir;
        const fs::path folder = dir.path() / "Data" / "Creatures";
        dir.write("Data/Creatures/AshHound.mo2creature", cutHound);
        dir.write("Data/Creatures/CairnOwl.mo2creature", cutOwl);
        dir.write("Data/Creatures/Empty.mo2creature", "");
        auto lookup = lookupAt(dir.path());
        lookup->LoadCreatures();
        ASSERT_EQ(lookup->CreatureCount, 2);
        EXPECT_EQ(creatureFilesNotReadWhole(*lookup).size(), 3u);
        // The owl is changed; a new creature takes the hound's species.
        ASSERT_EQ(lookup->Creatures[1].Species, "Cairn Owl");
        // This change sets the owl apart from the hound: under Keep a changed creature goes to a
        // new file, while the unchanged hound is not written at all.
        lookup->Creatures[1].Cost += 1;
        lookup->CreatureCount = 3;
        lookup->Creatures[2].Species = "Ash Hound";
        std::string error;
        ASSERT_TRUE(lookup->SaveCreatures(error, unread)) << error;
        if (unread == UnreadTables::Keep) {
            // AshHound stays taken by its cut file, so the new creature of that species gets
            // AshHound_2. The changed owl gets CairnOwl_2 beside its own cut file.
            EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"AshHound.mo2creature", "AshHound_2.mo2creature",
                                                                 "CairnOwl.mo2creature", "CairnOwl_2.mo2creature",
                                                                 "Empty.mo2creature"}));
            EXPECT_EQ(readFileBytes(folder / "AshHound.mo2creature"), cutHound);
            EXPECT_EQ(readFileBytes(folder / "CairnOwl.mo2creature"), cutOwl);
            EXPECT_EQ(readFileBytes(folder / "CairnOwl_2.mo2creature"), creatureFileText(lookup->Creatures[1]));
            EXPECT_EQ(readFileBytes(folder / "Empty.mo2creature"), "");
            EXPECT_EQ(creatureFilesNotReadWhole(*lookup).size(), 3u); // the next save asks again
        } else {
            // The hound and the owl are rewritten under their own names. The new creature still
            // gets AshHound_2, now because the first hound holds the plain name, and Empty is
            // removed because no creature belongs to it.
            EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"AshHound.mo2creature", "AshHound_2.mo2creature",
                                                                 "CairnOwl.mo2creature"}));
            EXPECT_EQ(readFileBytes(folder / "AshHound.mo2creature"), creatureFileText(lookup->Creatures[0]));
            EXPECT_TRUE(creatureFilesNotReadWhole(*lookup).empty());
        }
        // What a save wrote it may replace later: removing the new creature removes its file.
        lookup->CreatureCount = 2;
        // Keep protects the files that were not read whole, not those an earlier save of this
        // Lookup wrote, so AshHound_2 goes in both rounds.
        ASSERT_TRUE(lookup->SaveCreatures(error, UnreadTables::Keep)) << error;
        EXPECT_FALSE(fs::exists(folder / "AshHound_2.mo2creature"));
    }
}

// A flag line of another text is read as false without a box; the question says what saving
// writes in its place, and No keeps the file.
TEST(SaveCreatures, TheQuestionNamesWhatSavingWritesForAFlagLineOfAnotherText) {
    ScriptedDialogs said;
    DialogsScope scope(said);
    std::string hound = readFileBytes(fs::path(AC_SAMPLE_DATA) / "Creatures" / "AshHound.mo2creature");
    // The literal is split after \xB7 because the "E" of "Effect" is a hex digit and would be read
    // as part of the escape.
    const std::size_t at = hound.find("Fixed\xB7" "Effect");
    ASSERT_NE(at, std::string::npos);
    // The 12 bytes are "Fixed", the stored blank and "Effect". The new text is equally long and
    // differs in one letter's case, so nothing else in the file moves.
    hound.replace(at, 12, "Fixed\xB7" "effect");
    TempDir dir;
    dir.write("Data/Creatures/AshHound.mo2creature", hound);
    auto lookup = lookupAt(dir.path());
    lookup->LoadCreatures();
    EXPECT_TRUE(said.asked.empty());
    const std::string question = unreadCreaturesQuestion(*lookup, creatureFilesNotReadWhole(*lookup));
    // The question shows both texts with plain blanks, although the file holds 0xB7 in their
    // place.
    EXPECT_NE(question.find("The creature file '" + (dir.path() / "Data/Creatures/AshHound.mo2creature").string() +
                            "' was not read whole: the flag line 'Fixed effect Step' is written as 'Fixed Effect "
                            "Step'. Saving writes its creature as this run holds it"),
              std::string::npos)
        << question;
    std::string error;
    ASSERT_TRUE(lookup->SaveCreatures(error, UnreadTables::Keep)) << error;
    EXPECT_EQ(readFileBytes(dir.path() / "Data/Creatures/AshHound.mo2creature"), hound);
}

// The question names each file with what was wrong and what Yes would do to it now.
TEST(SaveCreatures, TheQuestionSaysWhatYesDoesToEachFile) {
    ScriptedDialogs said;
    DialogsScope scope(said);
    const std::string hound = readFileBytes(fs::path(AC_SAMPLE_DATA) / "Creatures" / "AshHound.mo2creature");
    TempDir dir;
    dir.write("Data/Creatures/AshHound.mo2creature", hound.substr(0, hound.size() / 2));
    dir.write("Data/Creatures/Empty.mo2creature", "");
    auto lookup = lookupAt(dir.path());
    lookup->LoadCreatures();
    const std::string folder = (dir.path() / "Data" / "Creatures").string();
    const std::string head = "These creature files were not read whole when the program started:\n\n";
    // The expected question is put together from a head, one line for each file and a tail. This
    // part ends in a blank because what Yes does, which depends on the case, follows it.
    const std::string cut = "The creature file '" + folder + "/AshHound.mo2creature' was not read whole: ends before its end mark. ";
    const std::string empty = "\nThe creature file '" + folder + "/Empty.mo2creature' is empty. Saving removes it.";
    const std::string tail = "\n\nWrite or remove these files anyway?\nYes writes or removes them. No leaves them as they "
                             "are and saves the other creatures (a creature of theirs that was changed is saved to a "
                             "file of its own).";
    const struct {
        const char* what;
        int count;
        std::string question;
    } cases[] = {
        {"its creature is there", 1,
         head + cut + "Saving writes its creature as this run holds it and loses what was not read." + empty + tail},
        {"its creature was removed", 0, head + cut + "Saving removes it." + empty + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is loaded again between the cases: the question is worked out from the table as
        // it stands. With a count of 0 the cut file has lost its creature, so the answer changes
        // from writing it to removing it.
        lookup->CreatureCount = c.count;
        EXPECT_EQ(unreadCreaturesQuestion(*lookup, creatureFilesNotReadWhole(*lookup)), c.question);
    }
}

// Beastwright killed during its save: the next start finds the old creature files or completes the
// new set, stale files removed, before it reads them.
TEST(SaveCreatures, AKilledSaveLeavesTheOldFilesOrIsCompletedAtTheNextStart) {
    struct Case {
        std::size_t stop;
        bool journaled;
        const char* what;
    };
    // The journal is the turning point. A stop before it leaves the old set as the valid one; from
    // then on the new set is complete on disk and the next start carries it through, however many
    // renames were done.
    const Case cases[] = {
        {1, false, "every file written, no journal yet"},
        {2, true, "journal written, nothing renamed"},
        {3, true, "one of two files renamed"},
        {5, true, "renamed and the stale file removed, the journal still there"},
    };
    auto table = [](const fs::path& base, const std::vector<std::pair<std::string, int>>& creatures) {
        auto lookup = lookupAt(base);
        lookup->CreatureCount = static_cast<int>(creatures.size());
        for (std::size_t i = 0; i < creatures.size(); ++i) {
            lookup->Creatures[i].Species = creatures[i].first;
            lookup->Creatures[i].LegendPoints = creatures[i].second;
        }
        return lookup;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        DialogsScope scope(dialogs);
        TempDir dir, elsewhere;
        std::string error;
        ASSERT_TRUE(table(dir.path(), {{"Ash", 1}, {"Bog", 1}})->SaveCreatures(error)) << error;
        // The same new set is saved without a stop in a second folder, as the model the completed
        // save is compared with.
        ASSERT_TRUE(table(elsewhere.path(), {{"Ash", 2}, {"Cairn", 2}})->SaveCreatures(error)) << error;
        const fs::path folder = dir.path() / "Data" / "Creatures";
        const auto oldFiles = visibleFiles(folder);
        const auto newFiles = visibleFiles(elsewhere.path() / "Data" / "Creatures");

        // As the program does: the folder read, one creature changed and one renamed.
        auto edited = lookupAt(dir.path());
        edited->LoadCreatures();
        ASSERT_EQ(edited->CreatureCount, 2);
        edited->Creatures[0].LegendPoints = 2;
        edited->Creatures[1].Species = "Cairn";
        edited->Creatures[1].LegendPoints = 2;
        // The assertion makes sure the save really was cut short at this step. The result of
        // SaveCreatures is of no interest, since a killed program would not see it.
        ASSERT_TRUE(stoppedAtSeam(c.stop, [&] { edited->SaveCreatures(error); }));
        EXPECT_EQ(journalsIn(folder).size(), c.journaled ? 1u : 0u);

        auto started = lookupAt(dir.path());
        started->LoadCreatureTables(nullptr);
        EXPECT_EQ(visibleFiles(folder), c.journaled ? newFiles : oldFiles);
        ASSERT_EQ(started->CreatureCount, 2);
        // This shows that the files were put in order before they were read: a start that read
        // first would still hold Bog after completing the save.
        EXPECT_EQ(started->Creatures[1].Species, c.journaled ? "Cairn" : "Bog");
        EXPECT_EQ(journalsIn(folder), std::vector<std::string>{});
    }
}
