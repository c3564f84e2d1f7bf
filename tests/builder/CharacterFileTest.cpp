// Saving and loading a character: the round trip of every section, the layout details that stored
// files rely on, and the files that must be refused.
#include <algorithm>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <utility>

#include "CharacterFileTestSupport.h"
#include "Functions.h"
#include "OpenWatch.h"
#include "Watchdog.h"

namespace fs = std::filesystem;
using namespace charfiletest;

namespace {

std::string lineAfter(const std::string& bytes, const std::string& keywordLine) {
    const auto at = bytes.find(keywordLine);
    if (at == std::string::npos) return "<missing>";
    const auto start = at + keywordLine.size();
    return bytes.substr(start, bytes.find('\n', start) - start + 1);
}

} // namespace

TEST_F(CharacterFileTest, EverySectionSavesAndLoadsBackUnchanged) {
    auto original = full();
    const std::string file = (dir.path() / "Bob.mo2").string();
    ASSERT_TRUE(original->SaveToFile(file));
    // The portrait now lies beside the file under its base name.
    const std::string copy = (dir.path() / "Bob.jpg").string();
    EXPECT_EQ(original->PortraitFile, copy);
    EXPECT_EQ(readFileBytes(copy), readFileBytes(picture()));
    const std::string first = readFileBytes(file);

    std::string warnings;
    dialogs_.answers = {MsgResult::No}; // keep the custom artisan skill in the character only
    auto loaded = loadCharacter(file, warnings, *lookup);
    ASSERT_TRUE(loaded) << (dialogs_.messages().empty() ? "" : dialogs_.messages().back());
    EXPECT_EQ(warnings, "");
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0],
              "This character has a the custom Artisan Skill 'Knitting'. Import into skills tables?");

    // Saving the loaded character again gives the same bytes, and the portrait stays intact.
    ASSERT_TRUE(loaded->SaveToFile(file));
    EXPECT_EQ(readFileBytes(file), first);
    EXPECT_EQ(readFileBytes(copy), readFileBytes(picture()));

    const Character& c = *loaded;
    EXPECT_EQ(c.Name, "Tor the Bold");
    EXPECT_EQ(c.Description, "First line\nSecond line, with commas. And stops.");
    EXPECT_EQ(c.RaceData.Identifier, "Human");
    EXPECT_TRUE(c.HasVersatility);
    EXPECT_EQ(c.DexterityStep, lookup->attributeRow(15).Step);
    EXPECT_EQ(c.FirstDiscipline.Name, "Warrior");
    EXPECT_EQ(c.FirstDiscipline.ranks(1, 2).FreeRanks, 2);
    EXPECT_EQ(c.SecondDiscipline.ranks(1, 1).LinkSlot, 1);
    // The ranks read leave the discipline's circles shared with the table.
    for (const Discipline* taken : {&c.FirstDiscipline, &c.SecondDiscipline}) {
        const auto table =
            std::find_if(lookup->Disciplines.begin(), lookup->Disciplines.end(),
                         [&](const Discipline& d) { return d.Identifier == taken->Identifier; });
        ASSERT_NE(table, lookup->Disciplines.end()) << taken->Identifier;
        EXPECT_TRUE(taken->Circles.sameRecord(table->Circles)) << taken->Identifier;
        EXPECT_EQ(table->ranks(1, 1).Rank, 0) << taken->Identifier;
    }
    EXPECT_EQ(c.ArtisanSkills[1].Reference, "Custom Skill");
    EXPECT_EQ(c.ArtisanSkills[1].Official, "No");
    EXPECT_EQ(c.GeneralSkills[2].Strain, "1"); // rule values come from the table
    EXPECT_EQ(c.Spells[3][0]->Name, "Mind Needle");
    EXPECT_EQ(c.Spells[3][0]->Circle, "3");
    {
        // The loaded spell shares the table's record, yet a later change of the table (the rule
        // editor, a sort) leaves the character's spell as it was loaded.
        Spell& tableSpell = lookup->Spells[3][0].edit();
        tableSpell.Circle = "9";
        EXPECT_EQ(c.Spells[3][0]->Circle, "3");
        tableSpell.Circle = "3";
    }
    EXPECT_EQ(c.MeleeWeapons[0].Identifier, "Old Faithful");
    EXPECT_EQ(c.MeleeWeapons[0].TimesForged, 2);
    EXPECT_EQ(c.MeleeWeapons[0].DamageStep, 5);
    EXPECT_EQ(c.Missiles[0].Count, 20);
    EXPECT_EQ(c.BloodCharms[0].BloodDamage, 1);
    EXPECT_EQ(c.ThreadItems[0].CurrentRank, 3);
    EXPECT_EQ(c.ThreadItems[0].KnownRank, 4);
    EXPECT_EQ(c.ThreadItems[0].Ranks[5].DamageStep, 10);
    EXPECT_EQ(c.CustomItems[1], "");
    EXPECT_EQ(c.CustomItems[2], "Map of \n the north"); // "|" has no escape in the format
    EXPECT_EQ(c.WornArmor, -1);
    EXPECT_EQ(c.WornThreadArmor, 1);
    EXPECT_EQ(c.WornShield, 0);
    EXPECT_EQ(c.VersatilityTalents[0].Identifier, "TrackingOld");
    EXPECT_EQ(c.VersatilityTalentCircles[0], 4);
    EXPECT_EQ(c.Debt, 1234567.89);
    EXPECT_EQ(c.PendingMoney, 0.0);
    EXPECT_EQ(c.SecondDisciplineFirstRankCost, "As First Discipline (100 LP)");
    EXPECT_EQ(c.Knacks[0]->Name, "Warrior Swift Parry Knack");
    {
        // The loaded knack shares the table's record; a later change of the table leaves it.
        const auto table =
            std::find_if(lookup->Knacks.begin(), lookup->Knacks.end(),
                         [&](const SharedRecord<Knack>& k) { return k->Name == c.Knacks[0]->Name; });
        ASSERT_NE(table, lookup->Knacks.end());
        EXPECT_TRUE(table->sameRecord(c.Knacks[0]));
        table->edit().LPCost += 100;
        EXPECT_EQ(c.Knacks[0]->LPCost + 100, (*table)->LPCost);
    }
    EXPECT_EQ(c.BloodOaths[0].Description, "Swore to guard, always. Until death.");
    EXPECT_EQ(c.BloodPeaces[0].State, original->BloodPeaces[0].State);
    EXPECT_EQ(c.BloodPeaces[0].DepatterningRating, 1);
    EXPECT_TRUE(c.BloodPeaces[1].Upheld);
    EXPECT_EQ(c.BloodPeaces[1].BloodDamage, 0);
    EXPECT_EQ(c.BloodPeaces[2].BloodDamage, 2);
    EXPECT_EQ(c.BloodPeaces[2].State, "");
    EXPECT_EQ(c.BloodPromises[0].AbilityType, -1);
    EXPECT_EQ(c.BloodPromises[1].State, original->BloodPromises[1].State);
    EXPECT_EQ(c.BloodSwornBond.PlusTwoAttribute, 2);
    EXPECT_EQ(c.GroupPatternBond.State, original->GroupPatternBond.State);
    EXPECT_EQ(c.GroupPatternBond.Pattern.ThreadTalentNames[0], "Avert Strike");
    EXPECT_EQ(c.FamiliarData.CreatureData.Identifier, "Grey the Wolf"); // the first of its species
    EXPECT_TRUE(c.FamiliarData.Broken);
    EXPECT_EQ(c.FamiliarData.Pattern.Name, "familiar");
    EXPECT_EQ(c.PatternItems[0].MaxThreadRank, 9);
    EXPECT_EQ(c.PatternItems[0].ThreadTalentNames[0], "Melee Weapons");
    EXPECT_EQ(c.PortraitFile, copy);
}

TEST_F(CharacterFileTest, ImportedCustomSkillIsFoundAtTheNextLoad) {
    auto original = full();
    const std::string file = (dir.path() / "Bob.mo2").string();
    ASSERT_TRUE(original->SaveToFile(file));
    int refills = 0;
    setSkillTablesChangedHandler([&] { ++refills; });
    std::string warnings;
    dialogs_.answers = {MsgResult::Yes};
    ASSERT_TRUE(loadCharacter(file, warnings, *lookup));
    EXPECT_EQ(lookup->ArtisanSkillCount, 3);
    const auto end = lookup->ArtisanSkills.begin() + 3;
    EXPECT_NE(std::find_if(lookup->ArtisanSkills.begin(), end,
                           [](const Skill& s) { return s.Identifier == "Knitting"; }),
              end);
    EXPECT_EQ(refills, 1);
    dialogs_.asked.clear();
    ASSERT_TRUE(loadCharacter(file, warnings, *lookup));
    EXPECT_TRUE(dialogs_.asked.empty());
    setSkillTablesChangedHandler({});
}

TEST_F(CharacterFileTest, LayoutOfTheFirstLinesAndOfANewCharacter) {
    Character c;
    c.SetRace(lookup->Races[1]);
    const std::string bytes = text(c);
    EXPECT_EQ(bytes.substr(0, bytes.find(enc("Generation Method"))),
              enc("Amber Cairn Character File") + "\n" + enc("Version") + "\t1.5023\n" + enc("Description") +
                  "\n" + enc("") + "\t" + enc("(Unnamed)") + "\t" + enc("Male") + "\t" + enc("") + "\t" +
                  enc("") + "\t" + enc("") + "\t" + enc("") + "\t" + enc("") + "\t" + enc("") + "\n");
    EXPECT_EQ(lineAfter(bytes, enc("First Discipline") + "\n"), enc("NewDiscipline") + "\t0\t\n");
    EXPECT_EQ(lineAfter(bytes, enc("Spells") + "\n"), enc("Number of Spell Types") + "\t0\n");
    EXPECT_EQ(lineAfter(bytes, enc("Custom Items")), "\t0\n");
    EXPECT_EQ(lineAfter(bytes, enc("Armor Worn index") + "\n"), "-1\t-1\t-1\t-1\n");
    EXPECT_EQ(lineAfter(bytes, enc("Versatility") + "\n"), "0\t0\t\n");
    EXPECT_EQ(lineAfter(bytes, enc("Blood Sworn") + "\n"), enc("inactive") + "\n");
    EXPECT_EQ(lineAfter(bytes, enc("Group Pattern") + "\n"), enc("inactive") + "\n");
    EXPECT_EQ(lineAfter(bytes, enc("Familiar") + "\t"), enc("inactive") + "\n");
    EXPECT_TRUE(bytes.ends_with(enc("Pattern Items") + "\n0\n" + "Portrait\t" + enc("None") + "\n"));

    std::string warnings;
    auto loaded = load(bytes, warnings);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(text(*loaded), bytes);
    EXPECT_EQ(loaded->FirstDiscipline.Identifier, "NewDiscipline");
    EXPECT_EQ(loaded->PendingMoney, 0.0);
}

TEST_F(CharacterFileTest, TheWriterUsesTheFieldEncodingAndKeepsUserTextsOneField) {
    Character c;
    c.SetRace(lookup->Races[1]);
    c.Name = "Tab\there\vand\fform";
    c.Player = "  spaced  ";
    const std::string bytes = text(c);
    std::ostringstream expected;
    WriteField(safeFieldText(c.Name), expected, false, true);
    EXPECT_NE(bytes.find(expected.str()), std::string::npos);
    std::string warnings;
    auto loaded = load(bytes, warnings);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name, "Tab here and form");
    EXPECT_EQ(loaded->Player, "spaced");
    EXPECT_EQ(loaded->Sex, "Male");
}

// A text reads back as the codec decodes its token wherever the token lies in the file: tokens of
// every length from one byte to past 64, with end marks and bars inside and at their ends, some
// with a NUL (which ends the text) or a control byte inside, one after the other.
TEST_F(CharacterFileTest, ATextReadsAsTheCodecDecodesItsTokenWhereverItLies) {
    auto c = full();
    c->CustomItemCount = Character::CustomItemCapacity;
    std::vector<std::string> tokens;
    for (int i = 0; i < Character::CustomItemCapacity; ++i) {
        std::string token(static_cast<std::size_t>(1 + i * 7 % 71), static_cast<char>('a' + i % 26));
        for (std::size_t k = i % 3; k < token.size(); k += 3 + i % 5)
            token[k] = (k + static_cast<std::size_t>(i)) % 2 ? '|' : '\xB7';
        if (i % 4 == 1) token.back() = '\xB7';
        if (i % 11 == 3 && token.size() > 4) token[token.size() / 2] = '\0';
        if (i % 7 == 5 && token.size() > 2) token[1] = '\x01';
        tokens.push_back(token);
        c->CustomItems[static_cast<std::size_t>(i)] = "Item" + std::to_string(i) + "Here";
    }
    std::string bytes = text(*c);
    for (int i = 0; i < Character::CustomItemCapacity; ++i)
        bytes = replaced(bytes, enc("Item" + std::to_string(i) + "Here"), tokens[static_cast<std::size_t>(i)]);
    std::string warnings;
    dialogs_.answers = {MsgResult::No}; // keep the custom artisan skill in the character only
    const auto loaded = load(bytes, warnings);
    ASSERT_TRUE(loaded);
    for (int i = 0; i < Character::CustomItemCapacity; ++i) {
        const std::string& token = tokens[static_cast<std::size_t>(i)];
        EXPECT_EQ(loaded->CustomItems[static_cast<std::size_t>(i)],
                  decodeFieldToken(token.data(), token.data() + token.size(), false))
            << i;
    }
}

TEST_F(CharacterFileTest, BrokenFilesAreRefusedWithTheirMessage) {
    const std::string good = text(*full());
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wrong header", replaced(good, enc("Amber Cairn Character File"), "Character\xB7List\xB7"),
         "This is not a Amber Cairn Character File file."},
        {"two blanks in the header",
         replaced(good, enc("Amber Cairn Character File"), enc("Amber Cairn Character  File")),
         "This is not a Amber Cairn Character File file."},
        {"version is a word", replaced(good, "\t1.5023\n", "\tnew\n"), "Load Error: Description not found."},
        {"word where a number belongs",
         replaced(good, enc("Attribute Points") + "\n70", enc("Attribute Points") + "\nseventy"),
         "Load Error: Legend Points not found."},
        {"too many artisan skills",
         replaced(good, enc("Artisan Skills") + "\n2\t", enc("Artisan Skills") + "\n51\t"),
         "Load Error: Invalid number of Artisan Skills (51)."},
        {"negative knack count", replaced(good, enc("Knacks") + "\n2\t", enc("Knacks") + "\n-1\t"),
         "Load Error: Invalid number of Knacks (-1)."},
        {"too many pattern items",
         replaced(good, enc("Pattern Items") + "\n2\n", enc("Pattern Items") + "\n21\n"),
         "Load Error: Invalid number of Pattern Items (21)."},
        {"too many spells", replaced(good, enc("Wizard") + "\t1\n", enc("Wizard") + "\t126\n"),
         "Load Error: Invalid number of Wizard spells."},
        {"circle outside a discipline", replaced(good, enc("Warrior") + "\t3\t", enc("Warrior") + "\t16\t"),
         "Load Error: Invalid circle 16 of discipline Warrior."},
        {"unknown race", replaced(good, enc("Race") + "\n" + enc("Human"), enc("Race") + "\n" + enc("Ork")),
         "Unknown race : Ork"},
        {"unknown clothing", replaced(good, enc("Boots"), enc("Sandals")), "Unknown Clothing : Sandals"},
        {"unknown discipline", replaced(good, enc("Elementalist") + "\t2", enc("Swordsmaster") + "\t2"),
         "Unknown Discipline : Swordsmaster"},
        {"spells keyword with more", replaced(good, enc("Spells") + "\n", enc("Spells!") + "\n"),
         "Load Error: Spells not found."},
        {"unknown spell list", replaced(good, enc("Wizard") + "\t1", enc("Shaman") + "\t1"),
         "Load Error: Unknown Spellcaster Discipline: Shaman."},
        {"unknown thread item", replaced(good, enc("Ring of Guard"), enc("Ring of Doom")),
         "Unknown Thread Item : Ring of Doom"},
        {"unknown versatility talent", replaced(good, enc("Tracking") + "\t3", enc("Juggling") + "\t3"),
         "Unknown Talent : Juggling"},
        {"empty file", "", "This is not a Amber Cairn Character File file."},
        {"a word in an optional section",
         replaced(good, enc("High Circle Talents") + "\n1\t", enc("High Circle Talents") + "\none\t"),
         "Load Error: Debt not found."},
        {"a word in the last section",
         replaced(good, enc("Pebble") + "\t" + enc("") + "\t" + enc("Minor") + "\t9",
                  enc("Pebble") + "\t" + enc("") + "\t" + enc("Minor") + "\tnine"),
         "Load Error: Portrait not found."},
    };
    Character current;
    current.Name = "Current";
    const std::string before = text(current);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.asked.clear();
        std::string warnings;
        EXPECT_FALSE(load(c.bytes, warnings));
        ASSERT_FALSE(dialogs_.messages().empty());
        EXPECT_EQ(dialogs_.messages().back(), c.message);
    }
    EXPECT_EQ(text(current), before);
}

TEST_F(CharacterFileTest, ATruncatedFileIsRefusedWhereverItEndsInsideASection) {
    const std::string good = text(*full());
    const auto lastLine = good.rfind("Portrait");
    // A file that ends with a whole line just before an optional section only lacks sections.
    const char* optionalSections[] = {
        "Versatility",    "High Circle Talents", "Debt",          "Second Discipline Settings",
        "Knacks",         "Blood Magic",         "Blood Oathes",  "Blood Peace",
        "Blood Promises", "Blood Sworn",         "Group Pattern", "Familiar",
        "Pattern Items"};
    auto beforeAnOptionalSection = [&](std::size_t end) {
        const std::string_view rest = std::string_view(good).substr(end);
        return end > 0 && good[end - 1] == '\n' &&
               std::any_of(std::begin(optionalSections), std::end(optionalSections),
                           [&](const char* keyword) { return rest.starts_with(enc(keyword)); });
    };
    int loaded = 0;
    for (std::size_t end = 0; end < lastLine; end += 7) {
        SCOPED_TRACE(end);
        dialogs_.asked.clear();
        std::string warnings;
        if (beforeAnOptionalSection(end)) {
            EXPECT_TRUE(load(good.substr(0, end), warnings));
            EXPECT_NE(warnings, "");
            ++loaded;
            continue;
        }
        EXPECT_FALSE(load(good.substr(0, end), warnings));
        ASSERT_FALSE(dialogs_.messages().empty());
        // The refusal comes last (in the file's one box, after any notice before it).
        const std::string box = dialogs_.messages().back();
        const std::string last = box.substr(box.rfind('\n') + 1);
        EXPECT_TRUE(last.starts_with("Load Error: ") || last.starts_with("This is not a") ||
                    last.starts_with("Unknown "))
            << last;
    }
    EXPECT_GT(loaded, 0); // the cuts above include some at a section's start
}

TEST_F(CharacterFileTest, IndicesOutsideTheirListsAreResetWithAWarning) {
    const std::string good = text(*full());
    std::string bytes = replaced(good, enc("Armor Worn index") + "\n-1\t1\t0\t-1",
                                 enc("Armor Worn index") + "\n7\t1\t-2\t25");
    bytes = replaced(bytes, enc("Ring of Guard") + "\t" + enc("") + "\t0\t0",
                     enc("Ring of Guard") + "\t" + enc("") + "\t9\t-1");
    bytes = replaced(bytes, enc("Elementalist") + "\t2\t3\t1\t1\t", enc("Elementalist") + "\t2\t3\t20\t1\t");
    std::string warnings;
    dialogs_.answers = {MsgResult::No};
    auto c = load(bytes, warnings);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->WornArmor, -1);
    EXPECT_EQ(c->WornThreadArmor, 1);
    EXPECT_EQ(c->WornShield, -1);
    EXPECT_EQ(c->WornThreadShield, -1);
    EXPECT_EQ(c->ThreadItems[1].CurrentRank, 3);
    EXPECT_EQ(c->ThreadItems[1].KnownRank, 0);
    EXPECT_EQ(c->SecondDiscipline.ranks(1, 1).LinkCircle, 0);
    EXPECT_EQ(warnings,
              "The link of the second-discipline talent MeleeWeapons Talent to circle 20, slot 1 of "
              "the first discipline lies outside it and was removed.\n"
              "The current rank 9 of the thread item Ring of Guard lies outside 0 to 3; it is now 3.\n"
              "The known rank -1 of the thread item Ring of Guard lies outside 0 to 3; it is now 0.\n"
              "The worn armor index 7 names no entry of its list; nothing is worn there.\n"
              "The worn shield index -2 names no entry of its list; nothing is worn there.\n"
              "The worn thread shield index 25 names no entry of its list; nothing is worn there.\n");
}

TEST_F(CharacterFileTest, FileProblemsAreReported) {
    const std::string missing = (dir.path() / "none.mo2").string();
    std::string warnings;
    EXPECT_FALSE(loadCharacter(missing, warnings, *lookup));
    EXPECT_EQ(dialogs_.messages().back(), "File not found '" + missing + "'");
    // What is no regular file is named for what it is, at once: a FIFO never waits for a writer.
    const std::string fifo = (dir.path() / "pipe.mo2").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, const char*> kinds[] = {
        {dir.path().string(), "a folder"}, {fifo, "a FIFO"}, {"/dev/null", "a device"}};
    {
        Watchdog watchdog("opening a FIFO as a character file");
        for (const auto& [file, kind] : kinds) {
            EXPECT_FALSE(loadCharacter(file, warnings, *lookup));
            EXPECT_EQ(dialogs_.messages().back(),
                      "The file '" + file + "' is " + kind + ", not a regular file; it is not read.");
        }
    }
    const std::string below = (dir.path() / "pipe.mo2" / "x.mo2").string();
    EXPECT_FALSE(loadCharacter(below, warnings, *lookup));
    EXPECT_EQ(dialogs_.messages().back(), "Error opening file '" + below + "'");

    // A save into a folder that does not exist fails, is reported and leaves nothing behind.
    Character c;
    const std::string nowhere = (dir.path() / "no" / "such.mo2").string();
    EXPECT_FALSE(c.SaveToFile(nowhere));
    EXPECT_EQ(dialogs_.messages().back(), "Error opening file '" + nowhere + "': No such file or directory");
    EXPECT_FALSE(fs::exists(nowhere));
}

// The file's size is looked at before anything is read: a file beyond the limit is refused, junk
// after a whole character included; a character with junk up to the limit still loads.
TEST_F(CharacterFileTest, AFileLargerThanAnyCharacterIsRefusedBeforeItIsRead) {
    const std::string good = text(*full());
    ASSERT_LT(good.size() * 16, characterFileLimit + good.size());
    const std::string file = (dir.path() / "Big.mo2").string();
    const std::string refused = "The file '" + file + "' is larger than a character file can be (more than 1 MB); it is not read.";
    struct Case {
        const char* what;
        std::string start;       // then zeros up to the size
        std::uintmax_t size;
        bool loads;
    } cases[] = {
        {"zeros", "", characterFileLimit + 1, false},
        {"a gigabyte of zeros", "", std::uintmax_t{1} << 30, false},
        {"a character and junk beyond the limit", good, characterFileLimit + 1, false},
        {"a character and junk up to the limit", good, characterFileLimit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs_.asked.clear();
        dialogs_.answers = {MsgResult::No};
        dir.write("Big.mo2", c.start);
        fs::resize_file(file, c.size); // sparse: no disk space taken
        std::string warnings;
        EXPECT_EQ(static_cast<bool>(loadCharacter(file, warnings, *lookup)), c.loads);
        if (!c.loads) { EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{refused}); }
    }
}

TEST_F(CharacterFileTest, TokensAfterTheLastSectionAreNeverRead) {
    const std::string good = text(*full());
    std::string warnings;
    dialogs_.answers = {MsgResult::No};
    EXPECT_TRUE(load(good + "trailing words 12 and more\n", warnings));
    EXPECT_EQ(warnings, "");
}

TEST_F(CharacterFileTest, ANewerVersionWarnsAndLoads) {
    std::string bytes = replaced(text(*full()), "\t1.5023\n", "\t1.6\n");
    std::string warnings;
    dialogs_.answers = {MsgResult::No};
    ASSERT_TRUE(load(bytes, warnings));
    EXPECT_EQ(warnings, "This file was created with a newer version of the Character Builder\n"
                        "The program will try to load anyway, but you should probably update.\n");
}

TEST_F(CharacterFileTest, PortraitCopiesNeverReplaceTheirSourceOrTheCharacterFile) {
    Character c;
    c.SetRace(lookup->Races[1]);
    // A portrait already beside the file under its name is kept as it is.
    const fs::path beside = dir.write("Bob.jpg", "picture");
    c.PortraitFile = beside.string();
    ASSERT_TRUE(c.SaveToFile((dir.path() / "Bob.mo2").string()));
    EXPECT_EQ(readFileBytes(beside), "picture");
    EXPECT_EQ(c.PortraitFile, beside.string());

    // A copy replaces an older picture of that name.
    dir.write("Ann.jpg", "older picture");
    c.PortraitFile = picture();
    ASSERT_TRUE(c.SaveToFile((dir.path() / "Ann.mo2").string()));
    EXPECT_EQ(readFileBytes(dir.path() / "Ann.jpg"), readFileBytes(picture()));
    EXPECT_EQ(c.PortraitFile, (dir.path() / "Ann.jpg").string());

    // A "portrait" that is no picture is not copied, and is reported.
    const fs::path notPicture = dir.write("notes.mo2", "not a picture");
    c.PortraitFile = notPicture.string();
    dialogs_.asked.clear();
    ASSERT_TRUE(c.SaveToFile((dir.path() / "Tom.mo2").string()));
    EXPECT_EQ(readFileBytes(notPicture), "not a picture");
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(c.PortraitFile, notPicture.string());

    // On loading, a portrait that is no picture is dropped with a message.
    std::string warnings;
    dialogs_.asked.clear();
    auto loaded = loadCharacter((dir.path() / "Tom.mo2").string(), warnings, *lookup);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->PortraitFile, "");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"The portrait '" + notPicture.string() +
                                                            "' is not a picture file; the character has no portrait."});
}

// A portrait that is there but cannot be one is named with what it is, when saved and when opened;
// one that is gone is "not found". Nothing but a regular file is opened.
TEST_F(CharacterFileTest, APortraitThatIsNoPictureIsNamedWithWhatItIs) {
    const fs::path fifo = dir.path() / "pipe.jpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.path() / "shelf.jpg");
    fs::create_symlink("/dev/null", dir.path() / "device.jpg");
    dir.write("notes.txt", "not a picture");
    const struct {
        const char* portrait;
        const char* saved; // what the save says of it
        const char* opened; // what the load says of it
    } cases[] = {
        {"pipe.jpg", "is a FIFO, not a regular file", "is a FIFO, not a regular file"},
        {"shelf.jpg", "is a folder, not a regular file", "is a folder, not a regular file"},
        {"device.jpg", "is a device, not a regular file", "is a device, not a regular file"},
        {"notes.txt", "is not a picture file", "is not a picture file"},
        {"gone.jpg", "was not found", nullptr},
    };
    Watchdog watchdog("a FIFO as the portrait");
    OpenWatch watch{fifo, dir.path() / "shelf.jpg"};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.portrait);
        const std::string portrait = (dir.path() / k.portrait).string();
        Character c;
        c.SetRace(lookup->Races[1]);
        c.PortraitFile = portrait;
        dialogs_.asked.clear();
        ASSERT_TRUE(c.SaveToFile((dir.path() / "Tom.mo2").string()));
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"The portrait '" + portrait + "' " + k.saved +
                                                                "; it was not copied beside the character file."});
        std::string warnings;
        dialogs_.asked.clear();
        auto loaded = loadCharacter((dir.path() / "Tom.mo2").string(), warnings, *lookup);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->PortraitFile, "");
        EXPECT_EQ(dialogs_.messages(),
                  std::vector<std::string>{k.opened ? "The portrait '" + portrait + "' " + k.opened +
                                                          "; the character has no portrait."
                                                    : "Portrait file not found"});
    }
    EXPECT_FALSE(watch.opened());
}

// A portrait that is not copied is named as the system names its folder.
TEST_F(CharacterFileTest, APortraitNotCopiedIsNamedWithItsFoldersOwnBytesMarked) {
    Character c;
    c.SetRace(lookup->Races[1]);
    const std::string folder = "\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0";
    const struct {
        fs::path portrait;
        const char* says;
    } cases[] = {{dir.write(folder + "/notes.mo2", "not a picture"), "is not a picture file"},
                 {dir.path() / folder / "gone.jpg", "was not found"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.says);
        c.PortraitFile = k.portrait.string();
        dialogs_.asked.clear();
        ASSERT_TRUE(c.SaveToFile((dir.path() / "Tom.mo2").string()));
        EXPECT_EQ(dialogs_.messages(),
                  std::vector<std::string>{"The portrait '\x0E" + k.portrait.string() + "\x0F' " + k.says +
                                           "; it was not copied beside the character file."});
    }
}

TEST_F(CharacterFileTest, APortraitCopyIsFoundAgainWhateverTheCharacterFileIsCalled) {
    // Bytes of a file name that a stored text does not give back as they were.
    for (const std::string odd : {"|", "\t", "\xB7", "\v", "\f", "\r", "|\t\xB7 x", "\xC2\xB7", "\xD0\xB7"}) {
        SCOPED_TRACE(testing::PrintToString(odd));
        Character c;
        c.SetRace(lookup->Races[1]);
        c.PortraitFile = picture();
        const std::string file = (dir.path() / ("Ann" + odd + "Lee.mo2")).string();
        ASSERT_TRUE(c.SaveToFile(file));
        std::string warnings;
        dialogs_.asked.clear();
        auto loaded = loadCharacter(file, warnings, *lookup);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(dialogs_.messages().empty()) << dialogs_.messages().front();
        EXPECT_EQ(loaded->PortraitFile, c.PortraitFile);
        EXPECT_EQ(fs::path(loaded->PortraitFile).parent_path(), dir.path());
        EXPECT_EQ(readFileBytes(loaded->PortraitFile), readFileBytes(picture()));
    }
    // A name the format keeps is used as it is.
    Character c;
    c.PortraitFile = picture();
    ASSERT_TRUE(c.SaveToFile((dir.path() / "Ann Lee\n\x01\xE9.mo2").string()));
    EXPECT_EQ(c.PortraitFile, (dir.path() / "Ann Lee\n\x01\xE9.jpg").string());
    // What is replaced: a UTF-8 character holding the byte 0xB7 as a whole, other characters kept.
    const struct {
        std::string name, kept;
    } names[] = {
        {std::string("a|b\tc\xB7" "d\ve\ff\rg\0h", 15), "a_b_c_d_e_f_g_h"},
        {"Ann\xC2\xB7Lee \xC3\xA4\xE2\x82\xAC", "Ann_Lee \xC3\xA4\xE2\x82\xAC"}, // "·" goes, "ä" and the euro sign stay
        {"\xE3\x81\xB7x\xF0\x9F\x82\xB7", "_x_"},                             // three and four bytes
        {"\xE9\xB7\xC2", "\xE9_\xC2"},                                          // no UTF-8: byte by byte
    };
    for (const auto& n : names)
        EXPECT_EQ(fieldKeepableName(n.name), n.kept) << testing::PrintToString(n.name);
}

TEST_F(CharacterFileTest, APortraitBesideItsFileIsFoundAgainWhateverTheFolderHolds) {
    // Folders whose bytes a stored text does not give back ("з" is D0 B7, "ķ" C4 B7, "·" C2 B7),
    // a plain one, and a folder moved with its files, so that the stored path names nothing.
    const struct {
        std::string folder;
        std::string movedTo;
    } cases[] = {{"a|b", ""},        {"Cyr\xD0\xB7", ""}, {"Lat\xC4\xB7", ""},
                 {"dot\xC2\xB7", ""}, {"plain", ""},       {"before", "after"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.folder));
        fs::create_directories(dir.path() / k.folder);
        Character c;
        c.SetRace(lookup->Races[1]);
        c.PortraitFile = picture();
        ASSERT_TRUE(c.SaveToFile((dir.path() / k.folder / "Ann.mo2").string()));
        const fs::path folder = k.movedTo.empty() ? dir.path() / k.folder : dir.path() / k.movedTo;
        if (!k.movedTo.empty()) fs::rename(dir.path() / k.folder, folder);
        std::string warnings;
        dialogs_.asked.clear();
        auto loaded = loadCharacter((folder / "Ann.mo2").string(), warnings, *lookup);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        EXPECT_EQ(loaded->PortraitFile, (folder / "Ann.jpg").string());
    }
    // From bytes alone there is no folder to look in.
    Character c;
    c.SetRace(lookup->Races[1]);
    c.PortraitFile = picture();
    ASSERT_TRUE(c.SaveToFile((dir.path() / "a|b" / "Ann.mo2").string()));
    Character back;
    std::string warnings;
    dialogs_.asked.clear();
    ASSERT_TRUE(loadCharacterBytes(back, readFileBytes(dir.path() / "a|b" / "Ann.mo2"), warnings, *lookup));
    EXPECT_EQ(back.PortraitFile, "");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Portrait file not found"});
}

TEST_F(CharacterFileTest, ACustomSkillIsNotOfferedForAFullSkillTable) {
    lookup->ArtisanSkillCount = Lookup::ArtisanSkillCapacity;
    std::string warnings;
    auto c = load(text(*full()), warnings);
    ASSERT_TRUE(c);
    EXPECT_TRUE(dialogs_.asked.empty());
    EXPECT_EQ(warnings, "The Artisan skill table is full: the custom skill Knitting stays with this "
                        "character only.\n");
    EXPECT_EQ(c->ArtisanSkills[1].Name, "Knitting");
    EXPECT_EQ(lookup->ArtisanSkillCount, Lookup::ArtisanSkillCapacity);
}

TEST_F(CharacterFileTest, ALoadFindsTheSpellsAsTheirListsAreNowAfterAnEarlierLoad) {
    const std::string bytes = text(*full()); // holds the wizard spell "Mind Needle" (circle 3)
    struct Case {
        const char* name;
        std::function<void(Lookup&)> change;
        const char* circle; // of the loaded spell; null: the load fails, the spell is unknown
    };
    const Case cases[] = {
        {"unchanged", [](Lookup&) {}, "3"},
        {"edited in the rule editor", [](Lookup& l) { l.Spells[3][2].edit().Circle = "8"; }, "8"},
        {"renamed in the rule editor", [](Lookup& l) { l.Spells[3][2].edit().Name = "Mind Spike"; }, nullptr},
        {"an earlier spell renamed to its name", [](Lookup& l) { l.Spells[3][0].edit().Name = "Mind Needle"; },
         "1"},
        {"read anew elsewhere in the list",
         [](Lookup& l) {
             l.Spells[3][2] = charfiletables::spell("Wizard", "Mind Spike", "3");
             l.Spells[3][1] = charfiletables::spell("Wizard", "Mind Needle", "5");
         },
         "5"},
        {"past the list's count", [](Lookup& l) { l.SpellCount[3] = 2; }, nullptr},
    };
    const auto list = lookup->Spells[3];
    const int count = lookup->SpellCount[3];
    auto loadedCircle = [&]() -> std::string {
        std::string warnings;
        dialogs_.answers = {MsgResult::No}; // keep the custom artisan skill in the character only
        const auto loaded = load(bytes, warnings);
        return loaded ? loaded->Spells[3][0]->Circle : dialogs_.messages().back();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(loadedCircle(), "3");
        c.change(*lookup);
        EXPECT_EQ(loadedCircle(), c.circle ? c.circle : "Load Error: Unknown Wizards spell : Mind Needle.");
        lookup->Spells[3] = list;
        lookup->SpellCount[3] = count;
    }
}

// The spells and knacks a load hands out stay the records it found after their lists changed and
// a later load indexed them anew, also when the first character is then the only one left that
// took them from that indexing: reading them gives what was loaded, and changing one changes the
// character's copy alone, never the table's record (which the list may still hold).
TEST_F(CharacterFileTest, LoadedSpellsAndKnacksOutliveTheIndexingTheyCameFrom) {
    const std::string bytes = text(*full()); // the wizard list's "Mind Needle" (circle 3) alone
    std::string warnings;
    auto loadOne = [&] {
        dialogs_.answers = {MsgResult::No}; // keep the custom artisan skill in the character only
        return load(bytes, warnings);
    };
    const auto first = loadOne();
    ASSERT_TRUE(first);
    const SharedRecord<Spell> tableSpell = lookup->Spells[3][2];
    ASSERT_TRUE(first->Spells[3][0].sameRecord(tableSpell));
    const std::string knackName = first->Knacks[0]->Name;

    // Another spell of the list read anew, and every knack: the next load indexes both lists anew.
    lookup->Spells[3][0] = charfiletables::spell("Wizard", "Quiet Step", "1");
    for (SharedRecord<Knack>& knack : used(lookup->Knacks, lookup->KnackCount))
        knack = SharedRecord<Knack>(*knack);
    const auto second = loadOne();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->Spells[3][0].sameRecord(tableSpell));
    EXPECT_EQ(first->Spells[3][0]->Name, "Mind Needle");
    EXPECT_EQ(first->Knacks[0]->Name, knackName);
    EXPECT_FALSE(first->Knacks[0].sameRecord(second->Knacks[0]));

    first->Spells[3][0].edit().Circle = "9";
    EXPECT_EQ(first->Spells[3][0]->Circle, "9");
    EXPECT_EQ(tableSpell->Circle, "3");
    EXPECT_EQ(second->Spells[3][0]->Circle, "3");
    first->Knacks[0].edit().LPCost += 1;
    EXPECT_EQ(first->Knacks[0]->LPCost, second->Knacks[0]->LPCost + 1);
}

// The tables' indexes are kept from one load to the next: whatever changed in a table since, the
// next load finds the entries the table holds now.
TEST_F(CharacterFileTest, ALoadFindsTheRuleEntriesAsTheirTablesAreNowAfterAnEarlierLoad) {
    const std::string bytes = text(*full()); // holds the melee weapon "Broadsword", damage step 5
    struct Case {
        const char* name;
        std::function<void(Lookup&)> change;
        const char* loaded; // damage step of the weapon, or the message of the failed load
    };
    const Case cases[] = {
        {"unchanged", [](Lookup&) {}, "5"},
        {"its entry edited", [](Lookup& l) { l.MeleeWeapons[0].DamageStep = 9; }, "9"},
        {"renamed in place", [](Lookup& l) { l.MeleeWeapons[0].Name[9] = 'x'; },
         "Unknown Melee Weapon : Broadsword"},
        {"a later entry renamed to its name",
         [](Lookup& l) {
             l.MeleeWeapons[3].Name = "Broadsword";
             l.MeleeWeapons[3].DamageStep = 7;
         },
         "7"},
        {"past the table's count", [](Lookup& l) { l.MeleeWeaponCount = 0; }, "Unknown Melee Weapon : Broadsword"},
        {"a skill's identifier changed in place", [](Lookup& l) { l.GeneralSkills[0].Identifier[0] = 'Q'; },
         "Unknown General Skill : Read/WriteLanguages"},
    };
    const auto melee = lookup->MeleeWeapons;
    const int meleeCount = lookup->MeleeWeaponCount;
    const auto general = lookup->GeneralSkills;
    auto loaded = [&]() -> std::string {
        std::string warnings;
        dialogs_.answers = {MsgResult::No}; // keep the custom artisan skill in the character only
        const auto c = load(bytes, warnings);
        return c ? std::to_string(c->MeleeWeapons[0].DamageStep) : dialogs_.messages().back();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(loaded(), "5");
        c.change(*lookup);
        EXPECT_EQ(loaded(), c.loaded);
        lookup->MeleeWeapons = melee;
        lookup->MeleeWeaponCount = meleeCount;
        lookup->GeneralSkills = general;
    }
}
