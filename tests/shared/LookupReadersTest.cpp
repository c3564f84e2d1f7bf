// Each reader against malformed and damaged files: its messages byte for byte, and what it keeps.
#include "Lookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Functions.h"
#include "LookupReader.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

using fixture::field;
using fixture::header;
using fixture::line;
using fixture::row;
using Lines = std::vector<std::string>;

namespace lookup_detail {
// Readers the tests build through the reader's seam.
struct TokenReaderTesting {
    // Bytes taken as from a file, at most pieceBytes at a time.
    static TokenReader inPieces(std::string bytes, std::size_t pieceBytes) {
        // The last argument is how many bytes can be read before reading fails. Converting -1
        // gives the largest size_t, so no failure point lies within the bytes.
        return TokenReader::held(std::move(bytes), pieceBytes, static_cast<std::size_t>(-1));
    }
    // Bytes taken as the file `file` whose reading fails after `readable` of them.
    static TokenReader failingAfter(std::string bytes, std::size_t pieceBytes, std::size_t readable,
                                    const std::filesystem::path& file) {
        // held takes no path, so the first piece is fetched before path_ and label_ are set. A
        // failure in that first piece therefore cannot be reported under this file's name.
        TokenReader reader = TokenReader::held(std::move(bytes), pieceBytes, readable);
        reader.path_ = file; // a failure from now on is reported for it
        // The label is the wording between 'The' and the quoted path in the failure message, so
        // the message reads "The rule table '...'".
        reader.label_ = "rule table";
        return reader;
    }
};
} // namespace lookup_detail

namespace {

// Several tests drop the last byte of the result to get a file without a final line break, so they
// count on fixture's line ending each entry with exactly one such byte.
std::string encode(const Lines& lines) {
    std::string out;
    for (const auto& l : lines)
        out += line(l);
    return out;
}

// Takes out the first line equal to text, leading blanks and tab included. Lines come in by value,
// so the shared constants stay as they are. A text that isn't there fails the test through
// ADD_FAILURE and hands the lines back unchanged, so a mistyped case can't pass as a well-formed
// file.
Lines without(Lines lines, const std::string& text) {
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (*it == text) {
            // The erase invalidates the iterator, so the function returns at once instead of going
            // on with the loop.
            lines.erase(it);
            return lines;
        }
    ADD_FAILURE() << "no line " << text;
    return lines;
}

// Changes the first equal line only. For a text that occurs twice, such as ' Attack' in a creature
// or ' Rank' in the sword, the later ones keep their wording, so a case has one damaged spot. A
// text that isn't found fails the test, as in without.
Lines replaced(Lines lines, const std::string& text, const std::string& by) {
    for (auto& l : lines)
        if (l == text) {
            l = by;
            return lines;
        }
    ADD_FAILURE() << "no line " << text;
    return lines;
}

// The left side is a copy that grows, so sums such as warrior + second + third build a new list
// and leave the constants alone.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One well-formed talent of 13 cells, under a header made with 14; the other tables built with row
// keep that distance of one (8 and 9, 9 and 10, 12 and 13, 38 and 39). Text cells go through field
// and numbers stand bare. The name is the identifier plus ' Name', which the discipline tests use
// to see that a talent was looked up.
std::string talentRow(const std::string& id) {
    return row({field(id), field(id + " Name"), "0", "0", field("Yes"), field("No"), field("1"),
                field("(None)"), "0", "0", "0", field("Yes"), field("PG")});
}

// A complete discipline with one circle and one talent, which reads without a finding. Tests reach
// into it by position: the first 12 lines end after 'Number of Talents', and index 16 is the
// 'Ability' line. Adding or removing a line means adjusting those offsets too.
const Lines warrior = {"Discipline",
                       " Name\tWarrior",
                       " Identifier\tWarrior",
                       " Official\tYes",
                       " Reference\tWayfarer's Handbook",
                       " Racial Restrictions\t",
                       " Rule Set\t2ed",
                       " Counterpart\tNone",
                       " Spell Limit\t-1",
                       " Number of Circles\t1",
                       " Circle",
                       "  Number of Talents\t1",
                       "  Talent",
                       "   Identifier\tMeleeWeapons",
                       "   Is Disciplinary\tYes",
                       "  /Talent",
                       "  Ability\tDef1",
                       " /Circle",
                       "/Discipline"};

// A complete item with two rank blocks, numbered 0 and 1 in the messages. Tests insert by index: 7
// is 'Race Requirement', 22 the first ' Rank', 23 its 'Damage Step' and 24 its 'Talent' line. Keep
// the labels letter for letter, ' Desciption' included, since this text is expected to read
// without a message.
const Lines swordItem = {"ThreadItem",
                         " Item\tSword",
                         " Weight\t1",
                         " Cost\t12.36",
                         " Official\tYes",
                         " Reference\tGG",
                         " Desciption\tOld.",
                         " Race Requirement\t",
                         " LP Requirement\t100",
                         " Circle Requirement\t1",
                         " Discipline Requirement\t",
                         " Dex Requirement\t0",
                         " Str Requirement\t0",
                         " Tgh Requirement\t0",
                         " Per Requirement\t0",
                         " Wil Requirement\t0",
                         " Cha Requirement\t0",
                         " Spell Defense\t14",
                         " LP Cost Base\t2",
                         " Max Rank\t1",
                         " Max Threads\t1",
                         " Item Type\tMelee Weapon",
                         " Rank",
                         "  Damage Step\t5",
                         "  Talent\tMeleeWeapons\t1",
                         " /Rank",
                         " Rank",
                         "  Attack Bonus\t2",
                         " /Rank",
                         "/ThreadItem"};

// A complete creature file, title line included, unlike the discipline and sword constants, whose
// title the load helpers add. The identifier is 'The ' plus the species, so a message shows which
// of the two it was named from.
Lines creatureLines(const std::string& species) {
    Lines l = {"Ashenmoor 2 Creature datafile", "Creature",       " Identifier\tThe " + species,
               " Species\t" + species,          " Size\tSmall",   " Type\tAnimal",
               " Reference\tCreatures",         " official\tYes", " Rule Set\t2ed"};
    // These six lines take the indices 9 to 14, after the nine lines above.
    for (const char* a : {"Dex", "Str", "Tgh", "Per", "Wil", "Cha"})
        l.push_back(std::string(" ") + a + "\t7");
    // Eighteen values at indices 15 to 32, all negative, so that a sign lost in reading would
    // show; the Knockdown check looks for -2.
    for (const char* s :
         {"Initiative", "Physical Defense", "Spell Defense", "Social Defense", "Physical Armor",
          "Mystical Armor", "Combat Move", "Full Move", "Wound Threshold", "Knockdown",
          "Number of Recovery Tests", "Recovery Step", "Unconsciousness Rating", "Death Rating",
          "Karma Points", "Karma Step", "Minimum Durability", "Maximum Durability"})
        l.push_back(std::string(" ") + s + "\t-2");
    // The attack lines start at index 33. The two attack blocks cover 35 to 44, which makes 45 the
    // place right after the last '/Attack', where a later test puts more blocks.
    return l + Lines{" Number of Attacks\t1",
                     " Number of Attack Types\t2",
                     " Attack",
                     "  Attack Type\tBite",
                     "  Attack Step\t9",
                     "  Damage Step\t6",
                     " /Attack",
                     " Attack",
                     "  Attack Type\tClaw",
                     "  Attack Step\t8",
                     "  Damage Step\t5",
                     " /Attack",
                     " Number of Spells\t0",
                     " SpellCasting Step\t0",
                     " Spell Effect Step\t0",
                     " Must give up attacks for spells",
                     " Fixed Effect Step",
                     " Number of Powers\t0",
                     " Number of Equipment\t1",
                     " Equipment",
                     "  Equipment Name\tCollar",
                     "  Equipment Type\tTrinket",
                     " /Equipment",
                     " Habitat\tHills",
                     " Loot\tNone",
                     " Special Rules\tNone",
                     " Description\tGrey.",
                     " Adventure Hook\tNone",
                     " Legend Points\t150",
                     " Cost\t20",
                     "/Creature"};
}

// What one run of a reader leaves behind. The store sits behind a pointer, so returning or moving
// a Loaded doesn't move the Lookup itself.
struct Loaded {
    std::unique_ptr<Lookup> lookup;
    // The texts of the boxes shown during the run, in order, copied out of the ScriptedDialogs
    // that lived only as long as load.
    std::vector<std::string> messages;
    // The text a reader adds to through its string parameter. It is apart from the boxes:
    // unresolved talents land here and not in messages.
    std::string errors;
};

// Writes the files into a fresh data folder and runs one reader on them.
Loaded load(const std::vector<std::pair<std::string, std::string>>& files,
            const std::function<void(Lookup&, std::string&)>& reader, TempDir& dir) {
    // The folder belongs to the caller and outlives this call, so a test can build expected
    // messages from its path, or write a file again and read it once more into the same store.
    for (const auto& [name, bytes] : files)
        dir.write(name, bytes);
    ScriptedDialogs script;
    // Must be in place before the reader runs, so that its boxes go to the script, where they can
    // be compared.
    DialogsScope scope(script);
    Loaded result;
    result.lookup = std::make_unique<Lookup>(dir.path());
    reader(*result.lookup, result.errors);
    // Taken before script goes out of scope at the return.
    result.messages = script.messages();
    return result;
}

std::string disciplineFile(const Lines& records) {
    // The title is split into pieces because a hex escape takes in all the hex digits that follow
    // it: '\xB7' directly before '2' or before the 'd' of 'discipline' and 'datafile' would become
    // one longer escape.
    return "Ashenmoor\xB7"
           "2\xB7"
           "discipline\xB7"
           "datafile\n" +
           encode(records);
}

// Puts the title line before the items, so the tests pass only the records. LoadThreadItems has no
// error text, so errors stays empty.
Loaded loadThreadItems(const Lines& items, TempDir& dir) {
    return load({{"Data/EqThread.mo2data", line("Ashenmoor 2 Equipment/Thread Items datafile") + encode(items)}},
                [](Lookup& l, std::string&) { l.LoadThreadItems(); }, dir);
}

// Supplies the talent and the ability that the warrior record refers to, so an unchanged record
// resolves completely and whatever is reported comes from the records passed in.
Loaded loadDisciplines(const Lines& records, TempDir& dir) {
    return load(
        {{"Data/Talents.mo2data", header(14) + talentRow("MeleeWeapons")},
         {"Data/CircleAbilities.mo2data",
          header(9) + row({field("Def1"), field("+1"), "0", "1", "0", "0", "0", "0"})},
         {"Data/Disciplines2.mo2data", disciplineFile(records)}},
        [](Lookup& l, std::string& errors) {
            // Talents and abilities go first because the discipline reader looks identifiers up in
            // them. In the other order 'MeleeWeapons' and 'Def1' would count as unknown and fill
            // the error text.
            l.LoadTalents();
            l.LoadCircleAbilities();
            l.LoadDisciplines(errors);
        },
        dir);
}

// The sword as a unique item, and the sword with four ranks (the third with blood damage).
Lines uniqueSword() {
    Lines unique = swordItem;
    // Index 7 lies between the description and the race requirement.
    unique.insert(unique.begin() + 7, " Unique Item\tYes");
    return unique;
}

Lines fourRankSword() {
    // The highest rank is set to 2 although four blocks follow, ranks 0 to 3, so the tests also
    // see that blocks past the stated maximum are read.
    Lines fourRanks = replaced(swordItem, " Max Rank\t1", " Max Rank\t2");
    // end() - 1 is '/ThreadItem', so the new blocks still lie inside the item. The last one is
    // empty and shows what a rank without properties holds.
    fourRanks.insert(fourRanks.end() - 1, {" Rank", "  Blood Damage\t2", " /Rank", " Rank", " /Rank"});
    return fourRanks;
}

// Messages carry the full path, which differs for each temporary folder, so the expected texts are
// put together at run time.
std::string file(const TempDir& dir, const std::string& relative) {
    return (dir.path() / relative).string();
}

// The one box of a file's problems: a single one in its own words, several under a heading that
// names the file (subject "The rule table '...'").
std::vector<std::string> oneBox(const std::string& subject, const std::vector<std::string>& problems) {
    // No problem gives no box, and a single one stands without heading. Two problems 'a' and 'b'
    // give one text: the subject, ' has 2 problems:', then 'a' and 'b' on lines of their own.
    if (problems.size() <= 1) return problems;
    std::string box = subject + " has " + std::to_string(problems.size()) + " problems:";
    for (const std::string& p : problems)
        box += "\n" + p;
    return {box};
}

// The subject for oneBox and the start of the messages about a whole table.
std::string ruleTable(const TempDir& dir, const std::string& relative) {
    return "The rule table '" + file(dir, relative) + "'";
}

} // namespace

TEST(DisciplineReader, KeywordErrorsAreShownAtOnceWordForWord) {
    struct Case {
        const char* what;
        Lines records;
        std::vector<std::string> messages;
    };
    // The part in brackets grows with what has been read: '(1)' is the record number while no name
    // is known, then the name, then the circle and the talent. In the missing line case
    // 'Reference' stands where 'Official' is expected, and its value where 'Reference' is; after
    // those two mismatches the reader is back in step. Keywords and 'Yes' are compared with their
    // case.
    const std::vector<Case> cases = {
        {"missing official line",
         without(warrior, " Official\tYes"),
         {"(Warrior) 'Official', not 'Reference' expected.",
          "(Warrior) 'Reference', not 'Wayfarer's Handbook' expected."}},
        {"wrong record keyword",
         replaced(warrior, "Discipline", "Disziplin"),
         {"(1)'Discipline', not 'Disziplin' expected."}},
        {"flag in lower case",
         replaced(warrior, "   Is Disciplinary\tYes", "   Is Disciplinary\tyes"),
         {"(Warrior, circle 1, MeleeWeapons) Disciplinary: 'Yes' or 'No' expected."}},
        {"talent end keyword",
         replaced(warrior, "  /Talent", "  /Tallent"),
         {"(Warrior, circle 1, MeleeWeapons) '/Talent', not '/Tallent' expected."}},
        {"circle keyword",
         replaced(warrior, " Circle", " Cirkle"),
         {"(Warrior, circle 1) 'Circle', not 'Cirkle' expected."}},
        {"record end keyword",
         replaced(warrior, "/Discipline", "/Disc"),
         {"(Warrior) '/Discipline', not '/Disc' expected."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Loaded r = loadDisciplines(c.records, dir);
        // Only the first case has two findings and gets the heading; the others come back from
        // oneBox unchanged.
        EXPECT_EQ(r.messages, oneBox(ruleTable(dir, "Data/Disciplines2.mo2data"), c.messages));
    }

    TempDir dir;
    Loaded r = loadDisciplines(without(warrior, " Official\tYes"), dir);
    // Disciplines, Circles and Talents are filled from index 1 here, unlike thread items and
    // creatures, which start at 0.
    const Discipline& d = r.lookup->Disciplines[1];
    // Neither line delivered its value, so both fields hold their fallback texts instead of
    // something taken from a neighbouring line. RuleSet, further on, shows that the reader found
    // its way back.
    EXPECT_EQ(d.Official, "No");
    EXPECT_EQ(d.Reference, "Custom Discipline");
    EXPECT_EQ(d.RuleSet, "2ed");
    EXPECT_EQ(d.Circles[1].Talents[1].Name, "MeleeWeapons Name");
}

TEST(DisciplineReader, UnresolvedTalentsAndAbilitiesGoToTheErrorText) {
    TempDir dir;
    // Talent and ability are both unknown in one record, to see that each gets its own line, the
    // talent first.
    Lines second = replaced(replaced(warrior, "   Identifier\tMeleeWeapons", "   Identifier\tNoSuchTalent"),
                            "  Ability\tDef1", "  Ability\tNope");
    second = replaced(second, " Name\tWarrior", " Name\tStrider");
    // '(Not Defined)' stands for no ability and must not be reported, although no ability of that
    // name was loaded.
    Lines third = replaced(replaced(warrior, " Name\tWarrior", " Name\tSky Corsair"), "  Ability\tDef1",
                           "  Ability\t(Not Defined)");
    // The first record resolves fully, so a line in the error text about Warrior would be wrong.
    Loaded r = loadDisciplines(warrior + second + third, dir);
    EXPECT_EQ(r.messages, std::vector<std::string>{});
    EXPECT_EQ(
        r.errors,
        "Unidentified Talent: Strider Circle 1 : NoSuchTalent\nUnknown Strider Circle 1 Ability 'Nope'\n");
    // An unknown reference doesn't cost the record: all three are kept, with the identifier as
    // written in the file, so that it isn't lost.
    EXPECT_EQ(r.lookup->DisciplineCount, 3);
    EXPECT_EQ(r.lookup->Disciplines[2].Circles[1].Talents[1].Identifier, "NoSuchTalent");
    EXPECT_EQ(r.lookup->Disciplines[3].Circles[1].Ability.Identifier, "(Not Defined)");
}

// A table read again into the same store: every record starts fresh, and the slots of the longer
// earlier table are cleared.
TEST(DisciplineReader, ReadingAgainStartsEveryRecordFresh) {
    TempDir dir;
    Lines second = replaced(warrior, " Name\tWarrior", " Name\tStrider");
    Loaded r = loadDisciplines(warrior + second + second, dir);
    ASSERT_EQ(r.lookup->DisciplineCount, 3);
    // The new file lacks the line that said 'Yes' in the first reading. If the slot were not
    // reset, the old 'Yes' would still be there and the check for 'No' would fail.
    dir.write("Data/Disciplines2.mo2data", disciplineFile(without(warrior, " Official\tYes")));
    // The script inside load ended with that call, so the second reading needs its own. It also
    // takes the box about the missing line.
    ScriptedDialogs script;
    DialogsScope scope(script);
    std::string errors;
    r.lookup->LoadDisciplines(errors);
    ASSERT_EQ(r.lookup->DisciplineCount, 1);
    EXPECT_EQ(r.lookup->Disciplines[1].Official, "No");
    // Slots 2 and 3 held Strider. They are compared with a default-made record, so the test keeps
    // working if the default texts change.
    for (int stale : {2, 3}) {
        EXPECT_EQ(r.lookup->Disciplines[static_cast<std::size_t>(stale)].Name, Discipline{}.Name);
        // The nested talent is checked on its own, because clearing just the top fields would
        // leave the old circles behind.
        EXPECT_EQ(r.lookup->Disciplines[static_cast<std::size_t>(stale)].Circles[1].Talents[1].Name,
                  Talent{}.Name);
    }
}

TEST(DisciplineReader, EmptyDamagedAndOversizedFiles) {
    {
        TempDir dir;
        // A title with no records after it is a valid empty table and gives no message.
        Loaded r = loadDisciplines({}, dir);
        EXPECT_EQ(r.lookup->DisciplineCount, 0);
        EXPECT_EQ(r.messages, std::vector<std::string>{});
    }
    {
        // The last "/Discipline" without a line break still completes the record.
        TempDir dir;
        std::string bytes = disciplineFile(warrior + warrior);
        bytes.pop_back();
        // Run without talents and abilities: the references stay unresolved, but that goes to the
        // error text, which this case doesn't look at, so messages can still be expected empty.
        Loaded r = load(
            {{"Data/Disciplines2.mo2data", bytes}}, [](Lookup& l, std::string& e) { l.LoadDisciplines(e); },
            dir);
        EXPECT_EQ(r.lookup->DisciplineCount, 2);
        EXPECT_EQ(r.messages, std::vector<std::string>{});
    }
    {
        TempDir dir;
        // The damage is in the second record, to show that the first one, already complete, is
        // kept while the broken one isn't counted.
        Loaded r = loadDisciplines(
            warrior + replaced(warrior, " Number of Circles\t1", " Number of Circles\tmany"), dir);
        EXPECT_EQ(r.lookup->DisciplineCount, 1);
        EXPECT_EQ(
            r.messages,
            (std::vector<std::string>{
                "The rule table '" + file(dir, "Data/Disciplines2.mo2data") +
                "' holds 'many' where a number belongs (record 2, 'Warrior'); the rest of it is not read."}));
        // The name 'Warrior' had been read by then, as the message shows, yet the slot holds the
        // default: a half-read record leaves nothing in the store.
        EXPECT_EQ(r.lookup->Disciplines[2].Identifier, "NewDiscipline");
    }
    {
        TempDir dir;
        // Twelve lines end after 'Number of Talents', so the end comes inside a circle.
        Lines cut(warrior.begin(), warrior.begin() + 12);
        Loaded r = loadDisciplines(warrior + cut, dir);
        EXPECT_EQ(r.lookup->DisciplineCount, 1);
        EXPECT_EQ(r.messages,
                  (std::vector<std::string>{"The rule table '" + file(dir, "Data/Disciplines2.mo2data") +
                                            "' ends inside an entry; that entry is left out."}));
    }
    {
        // Eight talents in a circle of seven slots, and 100 records for 99 places.
        TempDir dir;
        Lines wide = replaced(warrior, "  Number of Talents\t1", "  Number of Talents\t8");
        Lines talent = {"  Talent", "   Identifier\tMeleeWeapons", "   Is Disciplinary\tNo", "  /Talent"};
        // Index 16 is the 'Ability' line, right after the one talent of the record.
        auto at = wide.begin() + 16;
        // insert may move the vector's storage, so the position is taken anew from its result;
        // adding 4 steps over the block just put in. Seven more talents make eight, as the count
        // line says.
        for (int i = 0; i < 7; ++i)
            at = wide.insert(at, talent.begin(), talent.end()) + 4;
        Lines all = wide;
        // The wide record and 99 plain ones make 100.
        for (int i = 1; i < 100; ++i)
            all = all + warrior;
        Loaded r = loadDisciplines(all, dir);
        EXPECT_EQ(r.lookup->DisciplineCount, 99);
        // The eighth talent is dropped, and the record stays in step and is kept. It and the
        // hundredth record are the two entries the message names, in the order they were met.
        EXPECT_EQ(r.lookup->Disciplines[1].Circles[1].NumberOfTalents, 7);
        EXPECT_EQ(r.messages, (std::vector<std::string>{
                                  "The rule table '" + file(dir, "Data/Disciplines2.mo2data") +
                                  "' holds more entries than fit; 2 were left out: 'Warrior, circle 1, "
                                  "MeleeWeapons', 'Warrior'."}));
    }
}

TEST(ThreadItemReader, FindingsAreShownAtOnceWordForWord) {
    struct Case {
        const char* what;
        Lines items;
        std::vector<std::string> messages;
    };
    // Index 23 is right behind the first ' Rank', so the second one stands where a property of
    // rank 0 is expected.
    Lines rankAfterRank = swordItem;
    rankAfterRank.insert(rankAfterRank.begin() + 23, " Rank");
    // Index 22 is the first ' Rank' itself, so the line comes before any rank has begun. The rank
    // number is still -1, and label and value are reported one by one because the reader doesn't
    // know that they belong together.
    Lines beforeFirstRank = swordItem;
    beforeFirstRank.insert(beforeFirstRank.begin() + 22, " Glow\tbright");
    // These findings do not cost the item, which the loop checks through its count. '15' is out of
    // range because ranks run from 0 to 14. 'Name' in place of 'Item' brings no finding, and
    // neither does a cost that is no number. A missing line gives two mismatches and then falls
    // back into step, as with disciplines.
    const std::vector<Case> cases = {
        {"wrong item keyword",
         replaced(swordItem, "ThreadItem", "ThreadItems"),
         {"Thread item 1: 'ThreadItem', not 'ThreadItems' expected."}},
        {"name in place of item", replaced(swordItem, " Item\tSword", " Name\tSword"), {}},
        {"missing official line",
         without(swordItem, " Official\tYes"),
         {"Thread item 'Sword': ' Official', not 'Reference' expected.",
          "Thread item 'Sword': ' Reference', not 'GG' expected."}},
        {"bad requirement",
         replaced(swordItem, " LP Requirement\t100", " LP Requirement\tmany"),
         {"Thread item 'Sword': (LP Requirement) 'many' is not a number."}},
        {"bad max rank",
         replaced(swordItem, " Max Rank\t1", " Max Rank\t1.5"),
         {"Thread item 'Sword': (Max Rank) '1.5' is not a number."}},
        {"max rank beyond the ranks",
         replaced(swordItem, " Max Rank\t1", " Max Rank\t15"),
         {"Thread item 'Sword': (Max Rank) '15' is out of range."}},
        {"bad attack bonus",
         replaced(swordItem, "  Attack Bonus\t2", "  Attack Bonus\tx"),
         {"Thread item 'Sword': (Rank 1 Attack Step Modifier) 'x' is not a number."}},
        {"bad talent bonus",
         replaced(swordItem, "  Talent\tMeleeWeapons\t1", "  Talent\tMeleeWeapons\ttwo"),
         {"Thread item 'Sword': (Rank 0 Talent 'MeleeWeapons' Modifier) 'two' is not a number."}},
        {"property before the first rank",
         beforeFirstRank,
         {"Thread item 'Sword': Unknown Property 'Glow' at rank -1.",
          "Thread item 'Sword': Unknown Property 'bright' at rank -1."}},
        {"two rank lines in a row",
         rankAfterRank,
         {"Thread item 'Sword': Unknown Property 'Rank' at rank 0."}},
        {"unique item line", swordItem, {}},
        // Counts as 0 without a word; the table's report says what writing it changes.
        {"cost that is no number", replaced(swordItem, " Cost\t12.36", " Cost\tdear"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Loaded r = loadThreadItems(c.items, dir);
        EXPECT_EQ(r.messages, oneBox(ruleTable(dir, "Data/EqThread.mo2data"), c.messages));
        EXPECT_EQ(r.lookup->ThreadItemCount, 1);
    }
    TempDir dir;
    // The last case once more, now for what is stored and reported, since the loop only compares
    // boxes.
    Loaded r = loadThreadItems(replaced(swordItem, " Cost\t12.36", " Cost\tdear"), dir);
    EXPECT_EQ(r.lookup->ThreadItems[0].Cost, 0.0);
    const TableReport report = r.lookup->tableReport("EqThread");
    // A value replaced by 0 would be changed in the file by saving, so the table counts as misread
    // even though no box came up.
    EXPECT_EQ(report.reading, FileReading::Misread);
    EXPECT_EQ(report.problems, std::vector<std::string>{"Thread item 'Sword': a cost 'dear' is written as 0."});
}

// Talents, spells, ranks and properties that find no place are named in the one message, the first
// three of them, the others counted.
TEST(ThreadItemReader, WhatFindsNoPlaceIsNamed) {
    struct Case {
        const char* what;
        Lines items;
        std::string leftOut;
    };
    // Puts copies of one line at index 24, before the sword's own talent in rank 0. The sword's
    // 'MeleeWeapons' is therefore the last talent and the first to lose its place when the list is
    // full.
    const auto rankZeroWith = [](const std::string& row, int times) {
        Lines item = swordItem;
        for (int i = 0; i < times; ++i)
            item.insert(item.begin() + 24, row);
        return item;
    };
    // The sword has two ranks and the loop adds RankCapacity - 1, which makes one rank too many.
    // Its number is 15, and its 'Size' line has no rank to go to, so it counts as a second entry
    // left out.
    Lines extraRank = swordItem;
    for (int r = 2; r <= ThreadItem::RankCapacity; ++r)
        extraRank.insert(extraRank.end() - 1, {" Rank", "  Size\t1", " /Rank"});
    // 'Size' is a known property, so before the first rank it is reported as finding no place,
    // whereas the unknown 'Glow' in the test above is a finding of another kind.
    Lines beforeFirstRank = swordItem;
    beforeFirstRank.insert(beforeFirstRank.begin() + 22, " Size\t3");
    // At 70 characters the name alone passes the 60 that are quoted, so the expected text is 60
    // times 'L' and three dots, with no rank or talent in it.
    const std::string longName(70, 'L');
    // ListCapacity + 1 added talents and the sword's own are two too many: the last Emberhand and
    // MeleeWeapons. ListCapacity + 4 spells are four too many, of which three are named and one is
    // counted. The talent isn't affected there, as spells have their own list.
    const std::vector<Case> cases = {
        {"talents beyond the list", rankZeroWith("  Talent\tEmberhand\t2", ThreadItem::ListCapacity + 1),
         "2 were left out: 'Sword, rank 0, talent Emberhand', 'Sword, rank 0, talent MeleeWeapons'"},
        {"spells beyond the list", rankZeroWith("  Spell\tGlowmote\tCinderwright", ThreadItem::ListCapacity + 4),
         "4 were left out: 'Sword, rank 0, spell Glowmote', 'Sword, rank 0, spell Glowmote', "
         "'Sword, rank 0, spell Glowmote' and 1 more"},
        {"a rank beyond the ranks", extraRank,
         "2 were left out: 'Sword, rank 15', 'Sword, a property outside its ranks'"},
        {"a property before the first rank", beforeFirstRank, "1 was left out: 'Sword, a property outside its ranks'"},
        {"a long name, quoted short", replaced(rankZeroWith("  Talent\tEmberhand\t2", ThreadItem::ListCapacity),
                                                " Item\tSword", " Item\t" + longName),
         "1 was left out: '" + longName.substr(0, 60) + "...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Loaded r = loadThreadItems(c.items, dir);
        EXPECT_EQ(r.messages, (std::vector<std::string>{"The rule table '" + file(dir, "Data/EqThread.mo2data") +
                                                        "' holds more entries than fit; " + c.leftOut + "."}));
        EXPECT_EQ(r.lookup->ThreadItemCount, 1);
    }
}

TEST(ThreadItemReader, ValuesRanksAndDamagedFiles) {
    TempDir dir;
    const Lines unique = uniqueSword();
    const Lines fourRanks = fourRankSword();
    // Two items in one file, one with a point in its cost and one with a comma, so both decimal
    // marks are read under the same settings.
    Loaded r = load(
        {{"Data/EqThread.mo2data", line("Ashenmoor 2 Equipment/Thread Items datafile") +
                                       encode(unique + replaced(fourRanks, " Cost\t12.36", " Cost\t12,34"))}},
        [](Lookup& l, std::string&) { l.LoadThreadItems(); }, dir);
    EXPECT_EQ(r.messages, std::vector<std::string>{});
    ASSERT_EQ(r.lookup->ThreadItemCount, 2);
    const ThreadItem& first = r.lookup->ThreadItems[0];
    EXPECT_EQ(first.UniqueItem, "Yes");
    // Costs are rounded to the tenth: 12.36 becomes 12.4, and '12,34' below becomes 12.3.
    EXPECT_NEAR(first.Cost, 12.4, 1e-9);
    // Ranks, items and talent bonuses count from 0: the first block holds the damage step and the
    // talent, the second the attack bonus.
    EXPECT_EQ(first.Ranks[0].DamageStep, 5);
    EXPECT_EQ(first.Ranks[0].TalentCount, 1);
    EXPECT_EQ(first.Ranks[0].TalentBonuses[0], 1);
    EXPECT_EQ(first.Ranks[1].AttackBonus, 2);
    const ThreadItem& second = r.lookup->ThreadItems[1];
    EXPECT_NEAR(second.Cost, 12.3, 1e-9);
    EXPECT_EQ(second.Ranks[2].BloodDamage, 2);
    // A property that its block doesn't mention stays at 0, and the empty fourth block has an
    // empty description.
    EXPECT_EQ(second.Ranks[2].DepatterningRating, 0);
    EXPECT_EQ(second.Ranks[3].Description, "");

    // A file that ends inside an item keeps the items before it.
    TempDir cut;
    // The 25 lines end with the talent line, inside the first rank block.
    Lines partial(swordItem.begin(), swordItem.begin() + 25);
    Loaded c = load(
        {{"Data/EqThread.mo2data",
          line("Ashenmoor 2 Equipment/Thread Items datafile") + encode(swordItem + partial)}},
        [](Lookup& l, std::string&) { l.LoadThreadItems(); }, cut);
    EXPECT_EQ(c.lookup->ThreadItemCount, 1);
    EXPECT_EQ(c.messages, (std::vector<std::string>{"The rule table '" + file(cut, "Data/EqThread.mo2data") +
                                                    "' ends inside an entry; that entry is left out."}));

    // The last "/ThreadItem" without a line break completes the item; the 200-item store keeps 200.
    TempDir many;
    Lines all;
    for (int i = 0; i < 201; ++i)
        all = all + swordItem;
    std::string bytes = line("Ashenmoor 2 Equipment/Thread Items datafile") + encode(all);
    // The item without its line break is also the 201st. It is reported as finding no place and
    // not as cut off, so it was recognised as complete.
    bytes.pop_back();
    many.write("Data/EqThread.mo2data", bytes);
    // Done by hand and not through load, because load makes its Lookup with the folder alone and
    // here the store needs the editor's item capacity.
    ScriptedDialogs script;
    DialogsScope scope(script);
    auto editor = std::make_unique<Lookup>(many.path(), Lookup::EditorThreadItemCapacity);
    editor->LoadThreadItems();
    EXPECT_EQ(editor->ThreadItemCount, 200);
    EXPECT_EQ(script.messages(),
              (std::vector<std::string>{"The rule table '" + file(many, "Data/EqThread.mo2data") +
                                        "' holds more entries than fit; 1 was left out: 'Sword'."}));
}

TEST(ThreadItemReader, ReadingAgainStartsEveryItemFresh) {
    TempDir dir;
    const Lines unique = uniqueSword();
    const Lines fourRanks = fourRankSword();
    const std::string title = line("Ashenmoor 2 Equipment/Thread Items datafile");
    Loaded r = load({{"Data/EqThread.mo2data", title + encode(unique + fourRanks)}},
                    [](Lookup& l, std::string&) { l.LoadThreadItems(); }, dir);
    ASSERT_EQ(r.lookup->ThreadItemCount, 2);
    // The plain sword has no 'Unique Item' line, so a 'Yes' left over from the first reading would
    // show. The second slot held a rank with blood damage 2, which must be gone as well, down to
    // the nested rank.
    dir.write("Data/EqThread.mo2data", title + encode(swordItem));
    ScriptedDialogs script;
    DialogsScope scope(script);
    r.lookup->LoadThreadItems();
    ASSERT_EQ(r.lookup->ThreadItemCount, 1);
    EXPECT_EQ(r.lookup->ThreadItems[0].UniqueItem, "No");
    EXPECT_EQ(r.lookup->ThreadItems[1].Name, ThreadItem{}.Name);
    EXPECT_EQ(r.lookup->ThreadItems[1].Ranks[2].BloodDamage, 0);
}

TEST(CreatureReader, FindingsAreShownAtOnceWordForWord) {
    struct Case {
        const char* what;
        Lines lines;
        std::vector<std::string> messages;
    };
    // Each finding names the file, and the creature once its identifier or species is read.
    const Lines wolf = creatureLines("Wolf");
    // The start of a finding once the species is known. Before that, the name in brackets is the
    // identifier, and at the very first keyword there is none.
    const std::string in = "wolf.mo2creature (Wolf): ";
    // In the missing line case ' Cha' meets 'Initiative', then 'Initiative' meets its value '-2',
    // and the next label fits again. 'Identifier only' loses the species line: 'Species' meets
    // 'Size', 'Size' meets 'Small', and since no species was read, 'The Wolf' names the creature
    // from there on. The blank inside quotes such as "' Cha'" is part of the message.
    const std::vector<Case> cases = {
        {"well formed", wolf, {}},
        {"wrong record keyword",
         replaced(wolf, "Creature", "Critter"),
         {"wolf.mo2creature: 'Creature', not 'Critter' expected."}},
        {"end keyword", replaced(wolf, "/Creature", "End"), {in + "' /Creature', not 'End' expected."}},
        {"bad attribute", replaced(wolf, " Dex\t7", " Dex\tmany"), {in + "(Dex) 'many' is not a number."}},
        {"missing line",
         without(wolf, " Cha\t7"),
         {in + "' Cha', not 'Initiative' expected.", in + "'Initiative', not '-2' expected."}},
        {"marker", replaced(wolf, " Attack", " Atack"), {in + "' Attack', not 'Atack' expected."}},
        {"equipment marker", replaced(wolf, " Equipment", " Equip"), {in + "'Equipment', not 'Equip' expected."}},
        {"identifier only",
         replaced(without(wolf, " Species\tWolf"), " Dex\t7", " Dex\tx"),
         {"wolf.mo2creature (The Wolf): 'Species', not 'Size' expected.",
          "wolf.mo2creature (The Wolf): 'Size', not 'Small' expected.",
          "wolf.mo2creature (The Wolf): (Dex) 'x' is not a number."}},
        // A flag line of another text reads as false without a word (see below).
        {"flag line", replaced(wolf, " Fixed Effect Step", " Fixd Effect Step"), {}},
        {"more after the end mark", wolf + Lines{"Creature"}, {in + "'Creature' follows the end mark; the rest is not read."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Loaded r = load(
            {{"Data/Creatures/wolf.mo2creature", encode(c.lines)}},
            [](Lookup& l, std::string&) { l.LoadCreatures(); }, dir);
        // Creature files share one box for the folder, so with several findings the heading names
        // the folder and each line names its file.
        EXPECT_EQ(r.messages, oneBox("The creature folder '" + file(dir, "Data/Creatures") + "'", c.messages));
        EXPECT_EQ(r.lookup->CreatureCount, 1);
        // A file with any finding is not read whole; its creature names it and is kept as read.
        ASSERT_EQ(r.lookup->CreatureFiles.size(), 1u);
        const CreatureFileReading& reading = r.lookup->CreatureFiles[0];
        // The flag line is the one case without a message whose file still isn't whole. what is
        // turned into a std::string because comparing char pointers would compare addresses.
        const bool whole = c.messages.empty() && std::string(c.what) != "flag line";
        EXPECT_EQ(reading.Whole, whole);
        // The creature as it was read is kept just for files not read whole; for a whole file the
        // pointer stays null.
        EXPECT_EQ(reading.AsRead != nullptr, !whole);
        EXPECT_EQ(r.lookup->Creatures[0].FileName, "wolf.mo2creature");
    }

    // The flag lines of other texts: false, without a box; the file is not read whole, and its
    // reading says what saving writes in their place.
    {
        // Both flag lines are changed, to see that the problem text counts two and quotes only the
        // first.
        const Lines lines = replaced(replaced(wolf, " Must give up attacks for spells", " Must give up"),
                                     " Fixed Effect Step", " Variable effect step");
        TempDir dir;
        Loaded r = load(
            {{"Data/Creatures/wolf.mo2creature", encode(lines)}},
            [](Lookup& l, std::string&) { l.LoadCreatures(); }, dir);
        EXPECT_EQ(r.messages, std::vector<std::string>{});
        EXPECT_FALSE(r.lookup->Creatures[0].MustGiveUpAttacksForSpells);
        // False is also what the plain wolf gives for its 'Fixed Effect Step' line, so this value
        // alone doesn't tell the two files apart; the Problem text below does.
        EXPECT_FALSE(r.lookup->Creatures[0].VariableEffectStep);
        ASSERT_EQ(r.lookup->CreatureFiles.size(), 1u);
        EXPECT_EQ(r.lookup->CreatureFiles[0].Problem,
                  "was not read whole (2 problems, the first: the flag line 'Must give up' is written as "
                  "'Spells are in addition to attacks')");
    }

    TempDir dir;
    Loaded r = load(
        {{"Data/Creatures/wolf.mo2creature", encode(wolf)}},
        [](Lookup& l, std::string&) { l.LoadCreatures(); }, dir);
    const Creature& c = r.lookup->Creatures[0];
    EXPECT_EQ(c.AttackTypeCount, 2);
    EXPECT_EQ(c.AttackTypes[1], "Claw");
    // Attack types fill from index 0, and the slot after the last one read stays empty.
    EXPECT_EQ(c.AttackTypes[2], "");
    EXPECT_EQ(c.DamageSteps[0], 6);
    EXPECT_TRUE(c.MustGiveUpAttacksForSpells);
    EXPECT_FALSE(c.VariableEffectStep);
    EXPECT_EQ(c.Knockdown.Value, -2);
    EXPECT_EQ(c.EquipmentTypes[0], "Trinket");
}

TEST(CreatureReader, FolderOrderDamagedFilesAndOversizedBlocks) {
    {
        // No folder: nothing, without a message.
        TempDir dir;
        Loaded r = load(
            {}, [](Lookup& l, std::string&) { l.LoadCreatures(); }, dir);
        EXPECT_EQ(r.lookup->CreatureCount, 0);
        EXPECT_EQ(r.messages, std::vector<std::string>{});
    }
    {
        // An empty file is left out with a message; the files after it are still read. Sorting is by
        // byte value: capitals first, a prefix before the longer text.
        TempDir dir;
        Loaded r = load(
            {{"Data/Creatures/a.mo2creature", encode(creatureLines("bat"))},
             {"Data/Creatures/b.mo2creature", ""},
             {"Data/Creatures/c.mo2creature", encode(creatureLines("Zombie Cat"))},
             {"Data/Creatures/d.mo2creature", encode(creatureLines("Zombie"))},
             {"Data/Creatures/notes.txt", "ignored"}},
            [](Lookup& l, std::string&) { l.LoadCreatures(); }, dir);
        // The result is sorted by species: 'Z' has a lower byte value than 'b', so 'bat' from the
        // first file comes last.
        ASSERT_EQ(r.lookup->CreatureCount, 3);
        EXPECT_EQ(r.lookup->Creatures[0].Species, "Zombie");
        EXPECT_EQ(r.lookup->Creatures[1].Species, "Zombie Cat");
        EXPECT_EQ(r.lookup->Creatures[2].Species, "bat");
        // The empty file brings up no box; the reason is found only in its entry of CreatureFiles.
        EXPECT_EQ(r.messages, std::vector<std::string>{});
        // Four entries: the empty file has one although it gave no creature, and notes.txt has
        // none. They follow the file names, so index 1 is b.mo2creature, while Creatures follows
        // the species.
        ASSERT_EQ(r.lookup->CreatureFiles.size(), 4u);
        EXPECT_EQ(r.lookup->CreatureFiles[1].File, "b.mo2creature");
        EXPECT_EQ(r.lookup->CreatureFiles[1].Problem, "is empty");
    }
    {
        // Seven attack blocks for five slots; a file cut short keeps what it holds.
        TempDir dir;
        Lines wolf =
            replaced(creatureLines("Wolf"), " Number of Attack Types\t2", " Number of Attack Types\t7");
        Lines attack = {" Attack", "  Attack Type\tKick", "  Attack Step\t1", "  Damage Step\t1", " /Attack"};
        // Index 45 is the line after the second '/Attack'. As with the talents above, the position
        // is renewed after each insert, here by the five lines of a block.
        auto at = wolf.begin() + 45;
        for (int i = 0; i < 5; ++i)
            at = wolf.insert(at, attack.begin(), attack.end()) + 5;
        // Twenty lines reach as far as 'Physical Armor', so the species is known and the creature
        // can be kept.
        Lines cut(wolf.begin(), wolf.begin() + 20);
        Loaded r = load(
            {{"Data/Creatures/a.mo2creature", encode(wolf)}, {"Data/Creatures/b.mo2creature", encode(cut)}},
            [](Lookup& l, std::string&) { l.LoadCreatures(); }, dir);
        // Both files give the species 'Wolf', and the checks count on the one from a.mo2creature
        // coming first.
        ASSERT_EQ(r.lookup->CreatureCount, 2);
        EXPECT_EQ(r.lookup->Creatures[0].AttackTypeCount, 5);
        // Bite and Claw take the slots 0 and 1, three of the kicks take 2 to 4, and the other two
        // kicks are the two left out.
        EXPECT_EQ(r.lookup->Creatures[0].AttackTypes[4], "Kick");
        // The equipment comes after the attacks in the file, so it shows that the surplus blocks
        // were stepped over to their ends.
        EXPECT_EQ(r.lookup->Creatures[0].EquipmentNames[0], "Collar");
        // The cut file's own line comes first; the count for the folder stands at the end.
        EXPECT_EQ(r.messages, oneBox("The creature folder '" + file(dir, "Data/Creatures") + "'",
                                     {"The creature file '" + file(dir, "Data/Creatures/b.mo2creature") +
                                          "' ends before its end mark; what it holds is kept.",
                                      "The creature folder '" + file(dir, "Data/Creatures") +
                                          "' holds more entries than fit; 2 were left out."}));
    }
}

// Every entry of the creature folder is in the scan's report, with whether it was read whole and,
// if not, why; a name beginning with a dot is read like any other.
TEST(CreatureReader, TheScanReportsEveryFileNotReadWhole) {
    TempDir dir;
    const std::string wolf = encode(creatureLines("Wolf"));
    // A folder whose name ends like a creature file, so the name alone would let it through.
    // Creating it also creates the folders above it.
    std::filesystem::create_directories(dir.path() / "Data" / "Creatures" / "Folder.mo2creature");
    // The cases differ in how much is there: nothing, only the title line, half of the bytes, and
    // a complete file.
    Loaded r = load({{"Data/Creatures/.Shadow.mo2creature", encode(creatureLines(".Shadow Cat"))},
                     {"Data/Creatures/Cut.mo2creature", wolf.substr(0, wolf.size() / 2)},
                     {"Data/Creatures/Empty.mo2creature", ""},
                     {"Data/Creatures/Title.mo2creature", encode({"Ashenmoor 2 Creature datafile"})},
                     {"Data/Creatures/Whole.mo2creature", wolf},
                     {"Data/Creatures/notes.txt", "no creature"}},
                    [](Lookup& l, std::string&) { l.LoadCreatures(); }, dir);
    struct Entry {
        std::string file;
        bool whole;
        bool removable;
        std::string problem;
    };
    // In order of the file names by byte value, so '.' comes before the capitals. Only the folder
    // isn't removable, and notes.txt is not listed.
    const std::vector<Entry> expected = {
        {".Shadow.mo2creature", true, true, ""},
        {"Cut.mo2creature", false, true, "was not read whole: ends before its end mark"},
        {"Empty.mo2creature", false, true, "is empty"},
        {"Folder.mo2creature", false, false, "is a folder, not a regular file"},
        {"Title.mo2creature", false, true, "holds no creature"},
        {"Whole.mo2creature", true, true, ""},
    };
    ASSERT_EQ(r.lookup->CreatureFiles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CreatureFileReading& got = r.lookup->CreatureFiles[i];
        SCOPED_TRACE(expected[i].file);
        EXPECT_EQ(got.File, expected[i].file);
        EXPECT_EQ(got.Whole, expected[i].whole);
        EXPECT_EQ(got.Removable, expected[i].removable);
        EXPECT_EQ(got.Problem, expected[i].problem);
    }
    // The cut file still gives a creature, next to the two whole ones; the empty one, the title
    // alone and the folder give none.
    ASSERT_EQ(r.lookup->CreatureCount, 3);
    EXPECT_EQ(r.lookup->Creatures[0].Species, ".Shadow Cat");
    EXPECT_EQ(r.lookup->Creatures[0].FileName, ".Shadow.mo2creature");
    // One box for the folder. It also has a line for the cut file, so this only searches for the
    // text about the folder entry.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find(file(dir, "Data/Creatures/Folder.mo2creature") +
                                 "' is a folder, not a regular file; it is not read."),
              std::string::npos)
        << r.messages[0];
}

// Files beyond the capacity are left out by name: in the report and, the first few, in the message.
TEST(CreatureReader, FilesBeyondTheCapacityAreNamed) {
    TempDir dir;
    // Fills the creature table to its capacity before the extra files are added. This must be the
    // same folder that load writes into, or nothing would be left out.
    writeFullRuleSet(dir.path(), 200);
    std::vector<std::pair<std::string, std::string>> extra;
    // The first name holds a letter beyond ASCII: the message marks its bytes as a file name's own.
    for (int i = 1; i <= 7; ++i)
        extra.push_back(
            {"Data/Creatures/zz" + std::to_string(i) + (i == 1 ? "\xC2\xB7" : "") + ".mo2creature",
             encode(creatureLines("Wolf"))});
    // The names begin with 'zz' to come after those of the rule set, so the seven that find no
    // place are these and not files of the set.
    Loaded r = load(extra, [](Lookup& l, std::string&) { l.LoadCreatures(); }, dir);
    EXPECT_EQ(r.lookup->CreatureCount, Lookup::CreatureCapacity);
    std::vector<std::string> leftOut;
    // Goes through all entries, so a file of the rule set that wasn't read whole would fail the
    // test too.
    for (const CreatureFileReading& reading : r.lookup->CreatureFiles)
        if (!reading.Whole) {
            EXPECT_EQ(reading.Problem, "was left out: the table holds 500 creatures");
            leftOut.push_back(reading.File);
        }
    EXPECT_EQ(leftOut, (std::vector<std::string>{"zz1\xC2\xB7.mo2creature", "zz2.mo2creature",
                                                 "zz3.mo2creature", "zz4.mo2creature", "zz5.mo2creature",
                                                 "zz6.mo2creature", "zz7.mo2creature"}));
    EXPECT_EQ(
        r.messages,
        oneBox("The creature folder '" + file(dir, "Data/Creatures") + "'",
               {"The creature folder '" + file(dir, "Data/Creatures") +
                    "' holds more entries than fit; 7 were left out.",
                "Creature files left out: \x0Ezz1\xC2\xB7.mo2creature\x0F, zz2.mo2creature, zz3.mo2creature, "
                "zz4.mo2creature, zz5.mo2creature and 2 more."}));
}

TEST(EquipmentReader, CategoriesCostsAndWeights) {
    // Nine cells in the column order of this table; only name, category, weight and cost vary
    // between the rows.
    auto item = [](const std::string& name, const std::string& category, const std::string& weight,
                   const std::string& cost) {
        return row({field(name), field(category), field(weight), field(cost), "0", "0", "0", field("Yes"),
                    field("PG")});
    };
    TempDir dir;
    // Each row tests one way of sorting by category. 'magic' isn't 'Magic', so case counts.
    // 'Clothing Service' and 'Animal Vehicle' name two categories and go to the first alone.
    // 'Magic. Blood Charms' is a blood charm and not a magic item, so only row 'h' counts as
    // magic.
    Loaded r = load(
        {{"Data/Equipment.mo2data",
          header(10) + item("a", "Magical Items", "1", "1") + item("b", "magic", "1", "1") +
              item("c", "Clothing Service", "2,5", "12,34") + item("d", "Animal Vehicle", "2.5", "-") +
              item("e", "", "1", "1") + item("f", "Magic. Blood Charms", "1", "") +
              item("g", "Provisions", "1", "12.36") + item("h", "Magic", "1", "1")}},
        [](Lookup& l, std::string&) { l.LoadEquipment(); }, dir);
    // LoadEquipment also reads six other tables, which this folder lacks. Each is reported by
    // itself, in the order it is read, before the box for Equipment.
    const std::string missing = "' cannot be read.";
    EXPECT_EQ(r.messages,
              (std::vector<std::string>{
                  "The rule table '" + file(dir, "Data/EqMissileWpn.mo2data") + missing,
                  "The rule table '" + file(dir, "Data/EqMissile.mo2data") + missing,
                  "The rule table '" + file(dir, "Data/EqMelee.mo2data") + missing,
                  "The rule table '" + file(dir, "Data/EqThrowing.mo2data") + missing,
                  "The rule table '" + file(dir, "Data/EqArmor.mo2data") + missing,
                  "The rule table '" + file(dir, "Data/EqShields.mo2data") + missing,
                  oneBox(ruleTable(dir, "Data/Equipment.mo2data"),
                         {"Unrecognized Equipment category :Magical Items (item 'a' in '" +
                              file(dir, "Data/Equipment.mo2data") + "')",
                          "Unrecognized Equipment category :magic (item 'b' in '" +
                              file(dir, "Data/Equipment.mo2data") + "')"})[0]}));
    const Lookup& l = *r.lookup;
    // The costs '-' and empty and the row without a category give no box; the table's report
    // names them, after the problems shown.
    const TableReport report = l.tableReport("Equipment");
    EXPECT_EQ(report.reading, FileReading::Misread);
    // Two problems were shown in the box and three are only noted. Rows are counted from 1, so 'd'
    // is row 4.
    EXPECT_EQ(report.problemCount, 5);
    EXPECT_EQ(report.problems,
              (std::vector<std::string>{"Unrecognized Equipment category :Magical Items (item 'a' in '" +
                                            file(dir, "Data/Equipment.mo2data") + "')",
                                        "Unrecognized Equipment category :magic (item 'b' in '" +
                                            file(dir, "Data/Equipment.mo2data") + "')",
                                        "A cost '-' is written as 0 (row 4, 'd').",
                                        "The row 'e' without a category is left out (row 5).",
                                        "An empty cost is written as 0 (row 6, 'f')."}));
    ASSERT_EQ(l.ClothingItemCount, 1);
    EXPECT_NEAR(l.ClothingItems[0].Cost, 12.3, 1e-9);
    // The weight is kept as text with its decimal mark matched to the current setting, so the
    // expected text depends on DecimalPointIsDot.
    EXPECT_EQ(l.ClothingItems[0].Weight, DecimalPointIsDot ? "2.5" : "2,5");
    ASSERT_EQ(l.AnimalCount, 1);
    EXPECT_EQ(l.Animals[0].Cost, 0.0);
    EXPECT_EQ(l.ServiceCount, 0);
    EXPECT_EQ(l.VehicleCount, 0);
    EXPECT_EQ(l.BloodCharmCount, 1);
    EXPECT_EQ(l.BloodCharms[0].Reserved, 1);
    EXPECT_EQ(l.ProvisionCount, 1);
    EXPECT_NEAR(l.Provisions[0].Cost, 12.4, 1e-9);
    EXPECT_EQ(l.MagicItemCount, 1);
    EXPECT_EQ(l.MissileWeaponCount, 0);
}

// A cost beyond what a table holds, once rounded to the tenth (as the editor wrote 1e308 before it
// refused it), counts as 0 with a note in both readers, never as an infinite or unwritable number.
TEST(EquipmentReader, ACostBeyondTheTablesCountsAsZeroWithANote) {
    // Only a marker in the table of cases: 0.5 is not the cost of any other row, so comparing with
    // it tells the two kinds apart.
    const double beyond = 0.5; // no cost of a table: it counts as 0
    // The limit applies after rounding: 99999999999999.95 goes up to 100000000000000 and is
    // refused, while 99999999999999.9 stays below and is kept. The same holds for negative costs.
    // '1,5e1' has a comma and an exponent together and gives 15.
    const struct {
        const char* token;
        double cost;
    } cases[] = {{"1e+308", beyond},
                 {"-1e+308", beyond},
                 {"100000000000000", beyond},
                 {"99999999999999.95", beyond},
                 {"99999999999999.9", 99999999999999.9},
                 {"-99999999999999,9", -99999999999999.9},
                 {"1,5e1", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        TempDir dir;
        // The other equipment tables are missing and bring up boxes, so this test looks at the
        // report of its own table and not at messages.
        Loaded r = load(
            {{"Data/EqArmor.mo2data",
              header(13) + row({field("Mail"), field("Armor"), field("1"), field(c.token), "0", "0", "0",
                                field("Yes"), field("PG"), "1", "0", "0"})}},
            [](Lookup& l, std::string&) { l.LoadEquipment(); }, dir);
        // The same token through the thread item reader, which has its own wording for the note.
        // It uses the same folder but a new store.
        Loaded thread =
            loadThreadItems(replaced(swordItem, " Cost\t12.36", std::string(" Cost\t") + c.token), dir);
        ASSERT_EQ(r.lookup->ArmorCount, 1);
        ASSERT_EQ(thread.lookup->ThreadItemCount, 1);
        const TableReport armour = r.lookup->tableReport("EqArmor");
        const TableReport threads = thread.lookup->tableReport("EqThread");
        if (c.cost == beyond) {
            EXPECT_EQ(r.lookup->Armors[0].Cost, 0.0);
            EXPECT_EQ(armour.problems,
                      Lines{"A cost '" + std::string(c.token) + "' is written as 0 (row 1, 'Mail')."});
            EXPECT_EQ(thread.lookup->ThreadItems[0].Cost, 0.0);
            EXPECT_EQ(threads.problems,
                      Lines{"Thread item 'Sword': a cost '" + std::string(c.token) + "' is written as 0."});
        } else {
            // Compared exactly: a kept cost must be the very double that the literal gives.
            EXPECT_EQ(r.lookup->Armors[0].Cost, c.cost);
            EXPECT_EQ(armour.reading, FileReading::Whole);
            EXPECT_EQ(thread.lookup->ThreadItems[0].Cost, c.cost);
            EXPECT_EQ(threads.reading, FileReading::Whole);
        }
    }
}

TEST(GridReaders, DamagedFiles) {
    const std::string talents = header(14) + talentRow("A") + talentRow("B") + talentRow("C");
    // Shared by the cases below, each with a folder of its own, so that no file is left over from
    // another case.
    auto loadTalents = [](const std::string& bytes, TempDir& dir) {
        return load(
            {{"Data/Talents.mo2data", bytes}}, [](Lookup& l, std::string&) { l.LoadTalents(); }, dir);
    };
    auto path = [](const TempDir& dir) {
        return "The rule table '" + file(dir, "Data/Talents.mo2data") + "'";
    };
    {
        TempDir dir;
        Loaded r = loadTalents(talents, dir);
        EXPECT_EQ(r.lookup->TalentCount, 3);
        EXPECT_EQ(r.messages, std::vector<std::string>{});
    }
    {
        // No final line break: the last row is read like the others.
        TempDir dir;
        // Without its last byte the file ends right after the last cell, which must still come out
        // as 'PG'.
        Loaded r = loadTalents(talents.substr(0, talents.size() - 1), dir);
        EXPECT_EQ(r.lookup->TalentCount, 3);
        EXPECT_EQ(r.lookup->Talents[2].Reference, "PG");
        EXPECT_EQ(r.messages, std::vector<std::string>{});
    }
    {
        // Line structure does not matter.
        TempDir dir;
        // With line breaks turned into blanks the rows can only be told apart by counting cells.
        std::string oneLine = talents;
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        Loaded r = loadTalents(oneLine, dir);
        EXPECT_EQ(r.lookup->TalentCount, 3);
    }
    {
        TempDir dir;
        Loaded r = load(
            {}, [](Lookup& l, std::string&) { l.LoadTalents(); }, dir);
        EXPECT_EQ(r.lookup->TalentCount, 0);
        EXPECT_EQ(r.messages, (std::vector<std::string>{path(dir) + " cannot be read."}));
    }
    {
        TempDir dir;
        // 'zero' stands in a number column of the second row. The third row is well formed but
        // isn't read, because nothing after the bad number can be relied on to line up.
        std::string bad = header(14) + talentRow("A") +
                          row({field("B"), field("B"), "zero", "0", field("Yes"), field("No"), field("1"),
                               field("(None)"), "0", "0", "0", field("Yes"), field("PG")}) +
                          talentRow("C");
        Loaded r = loadTalents(bad, dir);
        EXPECT_EQ(r.lookup->TalentCount, 1);
        // Talents count from 0, so this is the slot of the broken row; it holds the default
        // although 'B' was read.
        EXPECT_EQ(r.lookup->Talents[1].Identifier, "NewTalent");
        EXPECT_EQ(r.messages,
                  (std::vector<std::string>{
                      path(dir) +
                      " holds 'zero' where a number belongs (row 2, 'B'); the rest of it is not read."}));
    }
    {
        TempDir dir;
        // Two cells of a fourth row and then the end: the row is dropped and the three before it
        // stay.
        Loaded r = loadTalents(talents + field("D") + "\t" + field("D"), dir);
        EXPECT_EQ(r.lookup->TalentCount, 3);
        EXPECT_EQ(r.messages,
                  (std::vector<std::string>{path(dir) + " ends inside an entry; that entry is left out."}));
    }
    {
        // 40 races for the 39 places at 1..39.
        TempDir dir;
        std::string races = header(39);
        for (int i = 0; i < 40; ++i) {
            // 38 cells in all: 2, then 6 numbers, an empty text, 27 numbers and 2 more texts.
            std::vector<std::string> cells = {field("R" + std::to_string(i)), field("Race")};
            for (int c = 0; c < 6; ++c)
                cells.push_back("0");
            cells.push_back(field(""));
            for (int c = 0; c < 27; ++c)
                cells.push_back("1");
            cells.push_back(field("Yes"));
            cells.push_back(field("PG"));
            races += row(cells);
        }
        Loaded r = load(
            {{"Data/Races.mo2data", races}}, [](Lookup& l, std::string&) { l.LoadRaces(); }, dir);
        // R0 to R38 take the places 1 to 39, so the count of 40 is one past the last place used
        // and not the number of races kept, which is 39.
        EXPECT_EQ(r.lookup->RaceCount, 40);
        EXPECT_EQ(r.lookup->Races[39].Identifier, "R38");
        EXPECT_EQ(r.messages,
                  (std::vector<std::string>{"The rule table '" + file(dir, "Data/Races.mo2data") +
                                            "' holds more entries than fit; 1 was left out: 'R39'."}));
    }
    {
        // Fixed tables: a short file leaves the rest empty and says so once.
        TempDir dir;
        // The dice table has two rows, and the attributes have one full row and a second that
        // breaks off after three of its 13 cells.
        Loaded r = load(
            {{"Data/RankRoll.mo2data", header(1) + field("D4") + "\n" + field("D6") + "\n"},
             {"Data/Attributes.mo2data", header(14) + "1 2 3 4 5 6 7 8 9 10 11 0.5 12\n2 2 3"}},
            [](Lookup& l, std::string&) {
                l.LoadStepToDice();
                l.LoadAttributes();
            },
            dir);
        // Dice texts count from 1, so the second row is at index 2.
        EXPECT_EQ(r.lookup->DiceTexts[2], "D6");
        EXPECT_EQ(r.lookup->DiceTexts[3], "");
        EXPECT_EQ(r.lookup->Attributes[0].Step, 1);
        EXPECT_FLOAT_EQ(r.lookup->Attributes[1].RecoveryTestsPerDay, 0.5f);
        // The broken row leaves nothing behind: its step isn't kept, and slot 2 reads 0.
        EXPECT_EQ(r.lookup->Attributes[2].Step, 0);
        const std::string early = "' ends too early; the rows it does not reach stay empty.";
        EXPECT_EQ(r.messages, (std::vector<std::string>{
                                  "The rule table '" + file(dir, "Data/RankRoll.mo2data") + early,
                                  "The rule table '" + file(dir, "Data/Attributes.mo2data") + early}));
    }
}

TEST(TokenReading, AgreesWithTheFieldReader) {
    // Marks at the ends, inside and alone, bars, control bytes, a zero byte and bytes above ASCII.
    // 'ctl' is a separate literal because its 'c' would be taken into the escape before it, and
    // the text with the zero byte needs its length, 8, or it would end at 'nul'.
    const std::string bytes = std::string("plain \xB7lead\xB7 two|lines| a,b 1.5 ") +
                              "\xB7\xB7 |x| \x01"
                              "ctl"
                              "\x01 " +
                              std::string("nul\0tail", 8) + " \xE9t\xE9\xB7\n last";
    for (bool numeric : {false, true})
        for (bool dot : {true, false}) {
            // DecimalPointIsDot is shared by the whole program, so it is put back after each
            // round; the checks in between are EXPECTs, which carry on after a failure and so
            // reach that line.
            const bool saved = DecimalPointIsDot;
            DecimalPointIsDot = dot;
            std::istringstream in(bytes);
            lookup_detail::TokenReader reader = lookup_detail::TokenReader::fromBytes(bytes);
            for (;;) {
                std::string expected;
                std::string actual;
                ReadField(expected, in, numeric);
                const bool more = numeric ? reader.numeric(actual) : reader.text(actual);
                // The texts are compared before the end is tested, so the read that fails at the
                // end must also leave the same text in both.
                EXPECT_EQ(actual, expected);
                if (!more || in.fail()) {
                    // One side may stop first; this fails unless both stop at the same token.
                    EXPECT_EQ(more, !in.fail());
                    break;
                }
            }
            DecimalPointIsDot = saved;
        }
}

namespace {

// Some kilobytes of tokens made of every kind of byte, most of them short, a few longer than 64
// bytes: many begin, end or lie across the bounds of the blocks of bytes a reader sorts out at once.
std::string manyTokens() {
    // The zero byte is made with a length, because as a plain literal it would be an empty string
    // and add nothing.
    const std::string parts[] = {"\xB7", "|", "a", "Zz", "7", "-3", ",", ".", std::string(1, '\0'), "\x01",
                                 "\xE9", "\xB7\xB7", "word", "\x1F"};
    const std::string gaps[] = {" ", "\t", "\n", "\r\n", "  ", "\v\f", " \n\n   "};
    // A fixed start makes the same bytes in each run, so a failure can be repeated. The generator
    // relies on unsigned overflow wrapping round.
    unsigned state = 2024;
    const auto next = [&state](std::size_t n) {
        state = state * 1103515245u + 12345u;
        // Takes the upper bits, since the low bits of such a generator repeat after few steps.
        return static_cast<std::size_t>(state >> 16) % n;
    };
    std::string bytes;
    while (bytes.size() < 4000) {
        // About one token in twelve has 30 to 89 parts, the others 1 to 7. Parts are up to four
        // bytes long, so tokens start at shifting offsets.
        const std::size_t length = next(12) == 0 ? 30 + next(60) : 1 + next(7);
        for (std::size_t k = 0; k < length; ++k)
            bytes += parts[next(std::size(parts))];
        bytes += gaps[next(std::size(gaps))];
    }
    return bytes;
}

} // namespace

// Texts taken as views from a long run of tokens, each checked once all are read: the texts the
// field reader gives, whichever tokens share a block, and none changed by the decoding of another.
TEST(TokenReading, ManyTokensAgreeWithTheFieldReader) {
    const std::string bytes = manyTokens();
    std::istringstream in(bytes);
    std::vector<std::string> expected;
    // The comma reads first and then tests the stream, so the failed read at the end adds nothing
    // to the list.
    for (std::string field; ReadField(field, in, false), !in.fail();)
        expected.push_back(field);
    lookup_detail::TokenReader reader = lookup_detail::TokenReader::fromBytes(bytes);
    // All views are collected before the first is looked at, so a later read that overwrote an
    // earlier text would show.
    std::vector<std::string_view> views;
    for (std::string_view view; reader.text(view);)
        views.push_back(view);
    // An ASSERT, because the loop below indexes both lists with the same number.
    ASSERT_EQ(views.size(), expected.size());
    for (std::size_t i = 0; i < views.size(); ++i)
        ASSERT_EQ(views[i], expected[i]) << "token " << i;
}

// Texts taken as views are decoded inside the reader's copy of the file: each must still hold its
// text after every later token was read, the one after it included.
TEST(TokenReading, ViewsKeepTheirTextsWhileTheReaderLives) {
    // Short tokens with marks, bars, a zero byte and control bytes close together, where decoding
    // makes texts shorter and could run into a neighbour. The length 5 keeps the zero byte inside
    // 'ab' and 'cd'.
    const std::string bytes = std::string("\xB7key\xB7one\xB7 |two|\xB7 x\xB7y|z ") + std::string("ab\0cd", 5) +
                              " \x01\xB7\x01 " + "last\xB7";
    std::istringstream in(bytes);
    lookup_detail::TokenReader reader = lookup_detail::TokenReader::fromBytes(bytes);
    std::vector<std::string> expected;
    std::vector<std::string_view> views;
    for (std::string field; ReadField(field, in, false), !in.fail();)
        expected.push_back(field);
    for (std::string_view view; reader.text(view);)
        views.push_back(view);
    ASSERT_EQ(views.size(), expected.size());
    for (std::size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i], expected[i]) << "token " << i;
}

// Whole numbers and the single-precision column read as stream extraction reads them: the sign,
// the digits, and what is left for the next read.
TEST(TokenReading, NumbersAgreeWithStreamExtraction) {
    using Number = lookup_detail::TokenReader::Number;
    // Besides plain numbers: signs alone or doubled, which must fail, and the limits of 32 bits
    // with the first value beyond each, which must fail as well.
    for (const std::string token : {"12", "+7", "-3", "007", "-0", "12abc", "-", "+", "+-1", "--1", "-x",
                                    "abc", "2147483647", "-2147483648", "2147483648", "-2147483649"}) {
        auto reader = lookup_detail::TokenReader::fromBytes(token + " next");
        std::istringstream in(token + " next");
        // Both start at 0, but the values are compared only when the read succeeded.
        int32_t actual = 0;
        int32_t expected = 0;
        const bool ok = reader.integer(actual) == Number::Ok;
        in >> expected;
        ASSERT_EQ(ok, !in.fail()) << token;
        // After a failure the two need not stand at the same place, so nothing more is compared.
        if (!ok) continue;
        EXPECT_EQ(actual, expected) << token;
        std::string rest;
        in >> rest;
        // For '12abc' the number is 12 and the next read must begin at 'abc'; for '12' it is
        // 'next'.
        EXPECT_EQ(reader.peekText(), rest) << token;
    }
    for (const std::string token :
         {"1.5", "-0.25", "+2e3", "2E-1", ".5", "5.", "-.5", "+.", "-", "x1", "7q"}) {
        auto reader = lookup_detail::TokenReader::fromBytes(token + " next");
        std::istringstream in(token + " next");
        float actual = 0.0f;
        float expected = 0.0f;
        const bool ok = reader.single(actual) == Number::Ok;
        in >> expected;
        ASSERT_EQ(ok, !in.fail()) << token;
        if (!ok) continue;
        // For these only success and value are compared, not what is left over: '7q' gives 7 and
        // the test doesn't look at the 'q'.
        EXPECT_FLOAT_EQ(actual, expected) << token;
    }
}

namespace {

// Every kind of read in turn until the end, each outcome written down: what a reader of the same
// bytes must give however they come in.
std::vector<std::string> readingTrace(lookup_detail::TokenReader reader) {
    using Number = lookup_detail::TokenReader::Number;
    const auto number = [](Number n) { return n == Number::Ok ? " ok " : n == Number::End ? " end " : " nan "; };
    std::vector<std::string> trace;
    // The kind of read depends on the step and not on the token, so it also meets tokens that
    // don't suit it, such as a number read on a word.
    for (int step = 0; !reader.atEnd(); ++step) {
        std::string said;
        std::string taken;
        std::string_view view;
        int32_t whole = 0;
        float single = 0.0f;
        bool more = false;
        switch (step % 5) {
        case 0: {
            // Text and numeric mode by turns.
            const bool numeric = step % 10 == 5;
            more = numeric ? reader.numeric(taken) : reader.text(taken);
            said = (numeric ? "numeric " : "text ") + std::to_string(more) + " " + taken;
            break;
        }
        case 1:
            said = "integer" + (number(reader.integer(whole)) + std::to_string(whole));
            break;
        case 2:
            // The peeked text and the read after it both go into the line, so a peek that used up
            // or spoiled the token would show.
            said = "peek " + reader.peekText();
            more = reader.text(view);
            said += " view " + std::to_string(more) + " " + std::string(view);
            break;
        case 3:
            said = "single" + (number(reader.single(single)) + std::to_string(single));
            break;
        case 4:
            said = "skip " + std::to_string(reader.skip());
            break;
        }
        // Notes whether the token was cut off by the end of the bytes, which must not be confused
        // with the end of a piece.
        trace.push_back(said + (reader.lastTokenCut() ? " cut" : ""));
    }
    // Filled beforehand, so the trace also records what a read at the end does to the string it is
    // given.
    std::string none = "unset";
    const bool more = reader.text(none);
    trace.push_back("end " + std::to_string(more) + " " + none);
    return trace;
}

} // namespace

// A file is read in pieces: tokens, numbers, white space and the end mark that a piece boundary
// cuts in two read as from the whole bytes, whatever the size of the pieces.
TEST(TokenReading, PiecesReadAsTheWholeBytes) {
    // Includes tokens longer than most pieces (300 letters, 70 digits), long runs of white space,
    // an empty input, one of blanks only, and texts that end without a closing mark or gap.
    const std::string inputs[] = {
        std::string("plain \xB7lead\xB7 two|lines| a,b 1.5 \xB7\xB7 |x| \x01") + "ctl\x01 " +
            std::string("nul\0tail", 8) + " \xE9t\xE9\xB7\n last",
        "12 -3 1.5e3 +7x 2147483648 .5 abc 9 -x 2E-1q",
        "\xB7one\xB7 \xB7two\xB7 thr",
        std::string("nul\0\xB7 \xB7|\xB7\0x\xB7 cut", 15),
        std::string(300, 'x') + " y " + std::string(70, '7') + "\xB7",
        "a" + std::string(50, ' ') + "\t\n\v\f\r b  ",
        "",
        "   ",
        manyTokens(),
        "\xB7one\xB7" + std::string(70, ' ') + "thr",
    };
    for (const std::string& bytes : inputs) {
        const std::vector<std::string> whole = readingTrace(lookup_detail::TokenReader::fromBytes(bytes));
        // With pieces of one byte each token is cut at every place. The odd sizes shift the cuts
        // along the text, 64 is a block as a whole, and 1000 leaves most of the inputs in a single
        // piece.
        for (std::size_t piece : {1, 2, 3, 4, 5, 7, 8, 11, 16, 31, 64, 1000})
            EXPECT_EQ(readingTrace(lookup_detail::TokenReaderTesting::inPieces(bytes, piece)), whole)
                << "pieces of " << piece << " in " << bytes.substr(0, 20);
    }
}

// Views keep their texts while more pieces are read, until the reader is let go of them; a reader
// holds only the pieces that views lie in.
TEST(TokenReading, ViewsStayUntilLetGo) {
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // The texts are 1 to 13 bytes long: number 0 is just 't', number 12 is 't' and twelve
        // letters.
        expected.push_back("t" + std::string(static_cast<std::size_t>(i % 13), 'a' + static_cast<char>(i % 26)));
        bytes += field(expected.back()) + (i % 3 == 0 ? "\n" : " ");
    }
    for (std::size_t piece : {1, 2, 3, 5, 8, 16}) {
        // How many views are held before they are let go. With 40, all the tokens, the first view
        // must last through the whole reading. Each of the numbers divides 40, so no token is left
        // unchecked.
        for (int group : {2, 5, 40}) {
            auto reader = lookup_detail::TokenReaderTesting::inPieces(bytes, piece);
            std::vector<std::string_view> views;
            for (std::string_view view; reader.text(view);) {
                views.push_back(view);
                if (static_cast<int>(views.size()) % group != 0) continue;
                // Only the last group is checked, and before letGo: views from earlier groups may
                // no longer be used.
                for (std::size_t i = views.size() - static_cast<std::size_t>(group); i < views.size(); ++i)
                    ASSERT_EQ(views[i], expected[i]) << "piece " << piece << " group " << group << " token " << i;
                reader.letGo();
                // What is left is at most one piece or, for small pieces, 32 bytes, room for an
                // unfinished token. The type is given to max because the two arguments would
                // otherwise differ.
                EXPECT_LE(reader.heldBytes(), std::max<std::size_t>(piece, 2 * 16)) << "piece " << piece;
            }
            EXPECT_EQ(views.size(), expected.size());
        }
    }
}

// A table file larger than a piece, from the disk: the same tokens as its bytes read whole, and
// the reader never holds more than about a piece of it, through copies as through views let go.
TEST(TokenReading, ALargeFileIsHeldAPieceAtATime) {
    std::string bytes;
    std::vector<std::string> expected;
    // At least six pieces, with lengths that change from token to token, so that the piece
    // boundaries fall at different places within them.
    for (int i = 0; bytes.size() < 6 * lookup_detail::TokenReader::PieceBytes; ++i) {
        expected.push_back("item" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'q'));
        bytes += field(expected.back()) + "\n";
    }
    TempDir dir;
    const auto file = dir.write("Data/EqThread.mo2data", bytes);
    // The 1024 bytes allow for a token that lies across two pieces; the longest here is little
    // more than 100 bytes.
    const std::size_t bound = lookup_detail::TokenReader::PieceBytes + 1024;
    {
        lookup_detail::TokenReader reader(file);
        ASSERT_TRUE(reader.opened());
        std::size_t i = 0;
        // Copies leave no view behind, so the limit must hold after each token without letGo being
        // called.
        for (std::string token; reader.text(token); ++i) {
            ASSERT_LT(i, expected.size());
            ASSERT_EQ(token, expected[i]);
            ASSERT_LE(reader.heldBytes(), bound);
        }
        EXPECT_EQ(i, expected.size());
    }
    {
        lookup_detail::TokenReader reader(file);
        std::size_t i = 0;
        std::string_view previous;
        for (std::string_view view; reader.text(view); ++i) {
            ASSERT_EQ(view, expected[i]);
            // Tokens are taken in groups of ten. The ninth is remembered and compared after the
            // tenth was read; then the group is let go.
            if (i % 10 != 9) {
                previous = view;
                continue;
            }
            ASSERT_EQ(previous, expected[i - 1]);
            reader.letGo();
            // Checked only here, because between two calls of letGo the views may keep more than
            // one piece.
            ASSERT_LE(reader.heldBytes(), bound);
        }
        EXPECT_EQ(i, expected.size());
    }
}

// A file that cannot be read to its end after it opened: the tokens before the failure are read,
// then the file ends for the reader with one message, and the table counts as cut (the editor asks
// before it writes such a table back). A file that fails before its first piece does not open.
TEST(TokenReading, AReadThatFailsPartWayEndsTheFileWithAMessage) {
    // Twelve readable bytes are 'alpha beta g', which is three pieces of four; the fourth piece
    // fails.
    const std::string bytes = "alpha beta gamma delta epsilon";
    // The path is only used for the message and for looking up the reading, as the bytes come from
    // memory.
    const std::filesystem::path file = "/nowhere/Data/Failing.mo2data";
    // Set up before the reader, since the failure is reported in the middle of a read.
    ScriptedDialogs script;
    DialogsScope scope(script);
    auto reader = lookup_detail::TokenReaderTesting::failingAfter(bytes, 4, 12, file);
    ASSERT_TRUE(reader.opened());
    std::vector<std::string> tokens;
    for (std::string token; reader.text(token);)
        tokens.push_back(token);
    // The 'g' of 'gamma' is handed out as a token, since for the reader the file simply ends
    // there. The caller learns that it isn't complete from readFailed and from the reading below.
    EXPECT_EQ(tokens, (std::vector<std::string>{"alpha", "beta", "g"}));
    EXPECT_TRUE(reader.readFailed());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(script.messages(), (std::vector<std::string>{
                                     "The rule table '/nowhere/Data/Failing.mo2data' cannot be read to its end; "
                                     "the rest of it is not read."}));
    // Looked up by path, apart from the reader object, so it can be asked for after the reader is
    // gone.
    EXPECT_EQ(lookup_detail::lastReading(file), FileReading::Cut);

    // A piece of 64 bytes reaches past the 12 that can be read, so the first piece already fails.
    const auto early = lookup_detail::TokenReaderTesting::failingAfter(bytes, 64, 12, "/nowhere/Data/Early.mo2data");
    EXPECT_FALSE(early.opened());
    // Still the one message from before: a reader that doesn't open shows none of its own here.
    EXPECT_EQ(script.messages().size(), 1u);
}
