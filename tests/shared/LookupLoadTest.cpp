// Loading a whole rule set: counts, order, progress, and the full-capacity set.
#include "Lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Dialogs.h"
#include "FullRuleSet.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

using fixture::field;
using fixture::header;
using fixture::line;
using fixture::row;

namespace {

// Keeps the positions in the order they arrive, so a test can compare the whole course of the
// progress and not just its end.
struct RecordedProgress : LoadProgress {
    std::vector<int> positions;
    void setPosition(int position) override { positions.push_back(position); }
};

// Writes one discipline as lines of key and value, the leading spaces following the nesting. The
// entry circles[c] lists the talent identifiers of circle c + 1, and abilities needs at least as
// many entries as circles, since it is read with the same index.
std::string disciplineRecord(const std::string& name, const std::string& id,
                             const std::vector<std::vector<std::string>>& circles,
                             const std::vector<std::string>& abilities) {
    std::string out = line("Discipline") + line(" Name\t" + name) + line(" Identifier\t" + id) +
                      line(" Official\tYes") + line(" Reference\tWayfarer's Handbook") +
                      line(" Racial Restrictions\tSa'rik") + line(" Rule Set\t2ed") +
                      line(" Counterpart\tNone") + line(" Spell Limit\t3") +
                      line(" Number of Circles\t" + std::to_string(circles.size()));
    // The counts are written ahead of the blocks they announce and come from the same vectors, so
    // the two cannot disagree. The first talent of a circle is marked as disciplinary, the others
    // are not, which the load test checks on the Warrior's second circle.
    for (std::size_t c = 0; c < circles.size(); ++c) {
        out += line(" Circle") + line("  Number of Talents\t" + std::to_string(circles[c].size()));
        for (std::size_t t = 0; t < circles[c].size(); ++t)
            out += line("  Talent") + line("   Identifier\t" + circles[c][t]) +
                   line(std::string("   Is Disciplinary\t") + (t == 0 ? "Yes" : "No")) + line("  /Talent");
        out += line("  Ability\t" + abilities[c]) + line(" /Circle");
    }
    return out + line("/Discipline");
}

// Writes a creature with fixed values, the species being the part that varies. There is no line
// for a name, and the load test expects the name (Unnamed).
std::string creatureFile(const std::string& species) {
    std::string out = line("Ashenmoor 2 Creature datafile") + line("Creature") +
                      line(" Identifier\tThe " + species) + line(" Species\t" + species) +
                      line(" Size\tSmall") + line(" Type\tAnimal") + line(" Reference\tCreatures") +
                      line(" official\tYes") + line(" Rule Set\t2ed");
    // The six attributes share one value because the tests here look at other parts of the
    // creature.
    for (const char* a : {"Dex", "Str", "Tgh", "Per", "Wil", "Cha"})
        out += line(std::string(" ") + a + "\t7");
    // These values are all -1, which shows that a negative number passes through the reader; the
    // load test looks at Initiative.
    for (const char* s :
         {"Initiative", "Physical Defense", "Spell Defense", "Social Defense", "Physical Armor",
          "Mystical Armor", "Combat Move", "Full Move", "Wound Threshold", "Knockdown",
          "Number of Recovery Tests", "Recovery Step", "Unconsciousness Rating", "Death Rating",
          "Karma Points", "Karma Step", "Minimum Durability", "Maximum Durability"})
        out += line(std::string(" ") + s + "\t-1");
    // Two lines carry a key and no value: spells in addition to attacks, and the variable effect
    // step. The load test expects false for having to give up attacks and true for the variable
    // step, so their presence is the information. The description holds a line break inside one
    // text, which must survive the load.
    out +=
        line(" Number of Attacks\t1") + line(" Number of Attack Types\t1") + line(" Attack") +
        line("  Attack Type\tBite") + line("  Attack Step\t9") + line("  Damage Step\t6") + line(" /Attack") +
        line(" Number of Spells\t0") + line(" SpellCasting Step\t0") + line(" Spell Effect Step\t0") +
        line(" Spells are in addition to attacks") + line(" Variable Effect Step") +
        line(" Number of Powers\t1") + line(" Power") + line("  Power Name\tHowl") + line("  Power Step\t5") +
        line(" /Power") + line(" Number of Equipment\t0") + line(" Habitat\tHills") + line(" Loot\tNone") +
        line(" Special Rules\tNone") + line(" Description\tGrey fur.\nSharp teeth.") +
        line(" Adventure Hook\tNone") + line(" Legend Points\t150") + line(" Cost\t20") + line("/Creature");
    return out;
}

// A rule set with a few entries in every table.
void writeSmallRuleSet(const TempDir& dir) {
    // The number passed to header is one above the cells in a row: 14 here for 13 cells. The other
    // tables of several text and number columns below follow the same pattern, so a cell added to
    // a row calls for a look at its header too.
    std::string attributes = header(14);
    // Some cells depend on the row, so a load that shifts rows or columns is noticed. For v = 10
    // the third cell is 10 / 3 + 2 = 5 in whole numbers, the expected step, and this row alone has
    // 2.5 recovery tests.
    for (int v = 1; v <= 150; ++v)
        attributes += row({std::to_string(v), std::to_string(v * 2), std::to_string(v / 3 + 2), "4", "5", "6",
                           "7", "8", "9", "10", "11", v == 10 ? "2.5" : "1", "12"});
    dir.write("Data/Attributes.mo2data", attributes);
    std::string dice = header(1);
    // The step number is part of the text, so D7 + D4 can only come from row 7.
    for (int s = 1; s <= 100; ++s)
        dice += row({field("D" + std::to_string(s) + " + D4")});
    dir.write("Data/RankRoll.mo2data", dice);
    std::string levels = header(1);
    // The rows start at 2, leaving entry 1 to the store; the load test expects a 0 there and 50 in
    // the last entry.
    for (int r = 2; r <= 50; ++r)
        levels += row({std::to_string(r), "1", "2", "3", "4"});
    dir.write("Data/SuccessLevels.mo2data", levels);
    dir.write("Data/Names.mo2data",
              header(1) + row({field("Ann Kell")}) + row({field("Bo")}) + row({field("Cid")}));

    // Builds one race row of 38 cells: 19 fixed ones, six pairs, five numbers and two texts. The
    // reference names no page, and the load test expects a dash as the page. The single -1 among
    // the cells is the Charisma modifier that the test looks for.
    auto race = [](const std::string& id, const std::string& name) {
        std::vector<std::string> cells = {
            field(id), field(name), "1", "0",    "0", "0", "0", "-1", field("Heat Sight"), "40", "10",
            "5",       "6",         "0", "-255", "0", "0", "0", "2"};
        for (int i = 0; i < 6; ++i) {
            cells.push_back("18");
            cells.push_back("3");
        }
        for (const char* c : {"0", "0", "1", "6", "6"})
            cells.push_back(c);
        cells.push_back(field("Yes"));
        cells.push_back(field("Wayfarer's Handbook"));
        return row(cells);
    };
    dir.write("Data/Races.mo2data", header(39) + race("Dwarf", "Dwarf") + race("Elf", "Elf"));

    // None of these cells says 1ed, yet the load test expects that as the rule set of the first
    // talent.
    auto talent = [](const std::string& id, const std::string& name) {
        return row({field(id), field(name), "0", "0", field("Yes"), field("No"), field("1"), field("(None)"),
                    "0", "0", "0", field("Yes"), field("Wayfarer's Handbook")});
    };
    // The disciplines, the knacks and the spell list refer to these three talents by identifier.
    // Renaming one here breaks the links checked after the load.
    dir.write("Data/Talents.mo2data", header(14) + talent("MeleeWeapons", "Melee Weapons") +
                                          talent("ThreadWeavingElementalist", "Elementalism") +
                                          talent("Spellcasting", "Spellcasting"));
    dir.write("Data/Knacks.mo2data",
              header(10) +
                  row({field("Knack1"), field("Knack One"), field("Warrior"), field("MeleeWeapons"), "3",
                       field(""), "200", field("Yes"), field("Companion")}) +
                  row({field("Knack2"), field("Knack Two"), field("Warrior"), field("MeleeWeapons"), "5",
                       field("1"), "300", field("Yes"), field("Companion")}));
    // Def1 and Karma1 are the identifiers that the disciplines below name as their circle
    // abilities.
    dir.write("Data/CircleAbilities.mo2data",
              header(9) + row({field("Karma1"), field("+1 Karma"), "0", "0", "0", "0", "0", "1"}) +
                  row({field("Def1"), field("+1 Physical Defense"), "0", "1", "0", "0", "0", "0"}));
    // The header is split into several literals because the d of discipline and of datafile would
    // otherwise be read as part of the hex escape. The Warrior has one talent in its first circle
    // and two in its second. Its second ability, (Not Defined), has no row in the ability table on
    // purpose of the lookup check.
    dir.write("Data/Disciplines2.mo2data",
              "Ashenmoor\xB7"
              "2\xB7"
              "discipline\xB7"
              "datafile\n" +
                  disciplineRecord("Warrior", "Warrior", {{"MeleeWeapons"}, {"MeleeWeapons", "Spellcasting"}},
                                   {"Def1", "(Not Defined)"}) +
                  disciplineRecord("Elementalist", "Elementalist",
                                   {{"ThreadWeavingElementalist"}, {"Spellcasting"}}, {"Karma1", "Def1"}));
    // The identifier and the shown name are separate arguments, so a test can tell which of the
    // two was stored where.
    auto skill = [](const std::string& id, const std::string& name, const char* type) {
        return row({field(id), field(name), type, field("Yes"), field("Wayfarer's Handbook")});
    };
    // Wood Carving stands before Acting, against the alphabet, so a load that sorted the skills
    // would be noticed.
    dir.write("Data/ArtisanSkills.mo2data",
              header(6) + skill("Carving", "Wood Carving", "0") + skill("Acting", "Acting", "0"));
    dir.write("Data/KnowledgeSkills.mo2data", header(6) + skill("Lore", "Creature Lore", "1"));
    dir.write("Data/GeneralSkills.mo2data",
              header(10) + row({field("Climbing"), field("Climbing"), "2", "0", "0", field("1"),
                                field("Rocks"), field("Yes"), field("Wayfarer's Handbook")}));
    // The second cell is the discipline, which decides the list a spell is put in; the remaining
    // cells are the same for each spell.
    auto spell = [](const std::string& name, const std::string& discipline) {
        return row({field(name), field(discipline), field("1"), field("1"), field("5/12"), field("10 yards"),
                    field("1 round"), field("Willforce"), field("10"), field("TMD"), field("Yes"),
                    field("PG 1")});
    };
    // The two Elementalist spells are parted by a Necromancer one. The load must therefore gather
    // by discipline: two spells in the first list, one in the second, with Ash Gust second in its
    // list. No Necromancer discipline is written, which leaves that list without a name.
    dir.write("Data/Spells.mo2data", header(13) + spell("Cinder Burst", "Elementalist") +
                                         spell("Curse", "Necromancer") + spell("Ash Gust", "Elementalist"));

    // Writes the four cells that the equipment tables share and leaves the row open; the caller
    // adds a tab and the rest through row. The weight uses a decimal comma, and the cost of 12.34
    // is expected back as 12.3.
    auto item = [](const std::string& name, const std::string& category) {
        return field(name) + "\t" + field(category) + "\t" + field("1,5") + "\t" + field("12.34");
    };
    dir.write("Data/EqMissileWpn.mo2data", header(14) + item("Bow", "Missile") + "\t" +
                                               row({field("Yes"), field("PG"), "4", "11", "12", "3",
                                                    field("2-20"), field("21-40"), field("41-80")}));
    dir.write("Data/EqMissile.mo2data",
              header(12) + item("Arrow", "Missile") + "\t" +
                  row({field("Yes"), field("PG"), "1", field("Bow"), field("0"), field("-1"), field("-2")}));
    // Two weapons with different last cells, 3 and 4, so the size read for the second row shows
    // that the rows are kept apart.
    dir.write("Data/EqMelee.mo2data", header(11) + item("Sword", "Melee") + "\t" +
                                          row({field("Yes"), field("PG"), "5", "12", "11", "3"}) +
                                          item("Axe", "Melee") + "\t" +
                                          row({field("Yes"), field("PG"), "6", "13", "11", "4"}));
    dir.write("Data/EqThrowing.mo2data", header(14) + item("Dagger", "Throwing") + "\t" +
                                             row({field("Yes"), field("PG"), "2", "8", "1", field("2-10"),
                                                  field("11-20"), field("21-30"), field("Yes")}));
    // The armour row puts its three numbers before the official flag, unlike the weapon rows. The
    // third of them is the 3 expected as blood wounds.
    dir.write("Data/EqArmor.mo2data", header(13) + item("Chain", "Armor") + "\t" +
                                          row({"1", "2", "3", field("Yes"), field("PG"), "7", "0", "2"}));
    dir.write("Data/EqShields.mo2data", header(11) + item("Buckler", "Shield") + "\t" +
                                            row({field("Yes"), field("PG"), "1", "0", "0", "17"}));
    // One table that feeds ten others, chosen by category. Plain Magic, the blood charms and the
    // potions are three categories, although their names begin alike and differ in a comma or a
    // full stop. Two rows are valuables, so one kind is seen to hold more than a single entry.
    std::string general = header(10);
    for (const auto& [name, category] :
         std::vector<std::pair<std::string, std::string>>{{"Rope", "Adventuring Gear"},
                                                          {"Horse", "Animal"},
                                                          {"Cloak", "Clothing"},
                                                          {"Amulet", "Magic"},
                                                          {"Charm", "Magic, Blood Charms"},
                                                          {"Healing Potion", "Magic. Potions"},
                                                          {"Bread", "Provision"},
                                                          {"Guide", "Service"},
                                                          {"Cart", "Vehicle"},
                                                          {"Copper Piece", "Valuables"},
                                                          {"Silver Piece", "Valuables"}})
        general += item(name, category) + "\t" + row({"0", "0", "0", field("Yes"), field("PG")});
    dir.write("Data/Equipment.mo2data", general);

    // The items differ in name alone. The key Desciption is spelled this way in the data, and the
    // load test expects its text in Description. There is no line for a unique item, where the
    // test expects No. Two rank blocks go with a highest rank of 1, because the ranks are stored
    // from index 0.
    std::string threads = line("Ashenmoor 2 Equipment/Thread Items datafile");
    for (const std::string& name : {std::string("Sword of Ash"), std::string("Ring of Ember")}) {
        threads += line("ThreadItem") + line(" Item\t" + name) + line(" Weight\t1") + line(" Cost\t500") +
                   line(" Official\tYes") + line(" Reference\tGG") + line(" Desciption\tOld.") +
                   line(" Race Requirement\t") + line(" LP Requirement\t100") +
                   line(" Circle Requirement\t1") + line(" Discipline Requirement\t") +
                   line(" Dex Requirement\t0") + line(" Str Requirement\t0") + line(" Tgh Requirement\t0") +
                   line(" Per Requirement\t0") + line(" Wil Requirement\t0") + line(" Cha Requirement\t0") +
                   line(" Spell Defense\t14") + line(" LP Cost Base\t2") + line(" Max Rank\t1") +
                   line(" Max Threads\t1") + line(" Item Type\tMelee Weapon") + line(" Rank") +
                   line("  Damage Step\t5") + line(" /Rank") + line(" Rank") + line("  Damage Step\t6") +
                   line("  Talent\tMeleeWeapons\t1") + line(" /Rank") + line("/ThreadItem");
    }
    dir.write("Data/EqThread.mo2data", threads);
    // Written in the order third, first, second.
    dir.write("Data/Creatures/a.mo2creature", creatureFile("Wolf"));
    // By species the order is Bear, Cave Troll, Wolf, while the file names run Wolf, Bear, Cave
    // Troll. A store filled in file order would fail the creature checks.
    dir.write("Data/Creatures/b.mo2creature", creatureFile("Bear"));
    dir.write("Data/Creatures/c.mo2creature", creatureFile("Cave Troll"));
}

} // namespace

TEST(LookupConstruction, FibonacciAndDefaults) {
    // Nothing is loaded in this test, so what it sees is the state that the constructor leaves.
    auto lookup = std::make_unique<Lookup>("/tmp/x");
    // The sequence has a single 1: it starts 0, 1, 2 and not 0, 1, 1.
    const std::vector<int32_t> first = {0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89};
    for (std::size_t k = 0; k < first.size(); ++k)
        EXPECT_EQ(lookup->Fibonacci[k], first[k]);
    // The largest value of the sequence that fits a signed 32-bit number.
    EXPECT_EQ(lookup->Fibonacci[45], 1836311903);
    // The true sum is 2971215073. Less 2 to the power of 32 it becomes -1323752223, so the table
    // wraps past index 45, and the later entries build on the wrapped values.
    EXPECT_EQ(lookup->Fibonacci[46], -1323752223);
    EXPECT_EQ(lookup->Fibonacci[99], -980107325);
    EXPECT_EQ(lookup->threadItemCapacity(), 400);
    EXPECT_EQ(lookup->TalentCount, 0);
    EXPECT_EQ(lookup->Disciplines[0].Identifier, "NewDiscipline");
    EXPECT_EQ(lookup->Races[0].Identifier, "NewRace");
    EXPECT_EQ(lookup->dataFile("Attributes"), std::filesystem::path("/tmp/x/Data/Attributes.mo2data"));
    // The same text as the path joined step by step, whatever the folder ends in.
    for (const char* base : {"", "/", "/tmp/x", "/tmp/x/", "relative", "relative/", "a//b"}) {
        SCOPED_TRACE(base);
        // The folder is changed on a living store, so dataFile has to build its result from the
        // current BasePath and cannot hold on to an earlier one.
        lookup->BasePath = base;
        // The native texts are compared because comparing two paths goes by their parts and would
        // treat a//b and a/b as equal. An empty folder gives Data/Talents.mo2data with no slash in
        // front.
        EXPECT_EQ(lookup->dataFile("Talents").native(),
                  (std::filesystem::path(base) / "Data" / "Talents.mo2data").native());
    }
    // The editor's capacity is half the 400 that a store gets by default.
    EXPECT_EQ(std::make_unique<Lookup>("/tmp", Lookup::EditorThreadItemCapacity)->threadItemCapacity(), 200);
}

TEST(LookupConstruction, LookupsByStepAndValueStayInTheTable) {
    auto lookup = std::make_unique<Lookup>("/tmp/x");
    // The edge slots get values of their own, so the checks can tell which slot an index outside
    // the table ends up in.
    lookup->DiceTexts[100] = "top";
    lookup->Attributes[150].Step = 41;
    lookup->Attributes[0].Step = 1;
    // A step above 100 takes the text of step 100, and a negative one gives an empty text.
    EXPECT_EQ(lookup->diceText(250), "top");
    EXPECT_EQ(lookup->diceText(-3), "");
    // Values are held within 0 and 150: 151 gives the last row and -1 the first.
    EXPECT_EQ(lookup->attributeRow(151).Step, 41);
    EXPECT_EQ(lookup->attributeRow(-1).Step, 1);
}

// The races sit at 1..RaceCount-1 and the disciplines at 1..DisciplineCount, slot 0 holding the
// default one; a count outside the table gives the slots the table has, never one beyond it.
TEST(LookupConstruction, ListedRacesAndDisciplinesLeaveTheDefaultSlotOut) {
    auto lookup = std::make_unique<Lookup>("/tmp/x");
    // One count is used for both tables, with the length each list should have. The races lose one
    // because their count includes slot 0; the disciplines do not count it, so a count of 1 lists
    // no race but one discipline. The largest int is there because adding 1 to it before limiting
    // it would overflow.
    const struct Case {
        int count;
        std::size_t races;       // 1..count-1
        std::size_t disciplines; // 1..count
    } cases[] = {
        {-5, 0, 0},
        {0, 0, 0},
        {1, 0, 1},
        {2, 1, 2},
        {Lookup::RaceCapacity, Lookup::RaceCapacity - 1, Lookup::RaceCapacity},
        {Lookup::RaceCapacity + 7, Lookup::RaceCapacity - 1, Lookup::RaceCapacity + 7},
        {Lookup::DisciplineCapacity - 1, Lookup::RaceCapacity - 1, Lookup::DisciplineCapacity - 1},
        {Lookup::DisciplineCapacity, Lookup::RaceCapacity - 1, Lookup::DisciplineCapacity - 1},
        {2147483647, Lookup::RaceCapacity - 1, Lookup::DisciplineCapacity - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        lookup->RaceCount = c.count;
        lookup->DisciplineCount = c.count;
        // Going through a const reference checks that the lists can be had from a store that must
        // not be changed.
        const Lookup& tables = *lookup;
        const std::span<const Race> races = tables.listedRaces();
        ASSERT_EQ(races.size(), c.races);
        // The start is compared when there is something in the list; where an empty span points is
        // of no interest.
        if (!races.empty()) {
            EXPECT_EQ(races.data(), &tables.Races[1]);
        }
        const std::span<const Discipline> disciplines = tables.listedDisciplines();
        ASSERT_EQ(disciplines.size(), c.disciplines);
        if (!disciplines.empty()) {
            EXPECT_EQ(disciplines.data(), &tables.Disciplines[1]);
        }
        // Asked for through the non-const store, the list must be the same stretch of the same
        // table and not a copy.
        EXPECT_EQ(lookup->listedDisciplines().data(), disciplines.data());
        EXPECT_EQ(lookup->listedDisciplines().size(), disciplines.size());
    }
}

TEST(LookupLoadAll, SmallRuleSetLoadsEveryTableWithoutMessage) {
    TempDir dir;
    writeSmallRuleSet(dir);
    ScriptedDialogs script;
    DialogsScope scope(script);
    auto lookup = std::make_unique<Lookup>(dir.path());
    RecordedProgress progress;
    std::string errors;
    // The dialogs are scripted before this call, so a box raised by any table ends up in the
    // message list checked next.
    lookup->LoadAll(errors, &progress);

    EXPECT_EQ(script.messages(), std::vector<std::string>{});
    EXPECT_EQ(errors, "");
    // The bar starts at 0 and moves in steps of seven up to 91. Another seven would stop at 98, so
    // the last position is set to 100.
    EXPECT_EQ(progress.positions,
              (std::vector<int>{0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 100}));

    const Lookup& l = *lookup;
    // The file has no row for value 0; this entry comes from the store itself.
    EXPECT_EQ(l.Attributes[0].Step, 1);
    EXPECT_EQ(l.Attributes[0].Value, 0);
    // Row 10 was written with 10 / 3 + 2, which is 5 in whole numbers.
    EXPECT_EQ(l.Attributes[10].Step, 5);
    EXPECT_FLOAT_EQ(l.Attributes[10].RecoveryTestsPerDay, 2.5f);
    EXPECT_EQ(l.Attributes[150].MysticArmor, 12);
    EXPECT_EQ(l.DiceTexts[0], "");
    EXPECT_EQ(l.DiceTexts[7], "D7 + D4");
    EXPECT_EQ(l.DiceTexts[100], "D100 + D4");
    // The file starts with entry 2, so entry 1 keeps its zero.
    EXPECT_EQ(l.SuccessLevels[1].Values[0], 0);
    EXPECT_EQ(l.SuccessLevels[50].Values[0], 50);
    EXPECT_EQ(l.NameCount, 3);
    EXPECT_EQ(l.Names[0], "Ann Kell");
    // Two races were written, but the count is 3, since it includes the default race in slot 0.
    // The two disciplines below give a count of 2 although they too start at slot 1.
    EXPECT_EQ(l.RaceCount, 3);
    EXPECT_EQ(l.Races[1].Identifier, "Dwarf");
    EXPECT_EQ(l.Races[2].Name, "Elf");
    EXPECT_EQ(l.Races[1].CharismaModifier, -1);
    EXPECT_EQ(l.Races[1].WoundThresholdModifier, 2);
    EXPECT_EQ(l.Races[1].NaturalMysticalArmor, 0);
    EXPECT_EQ(l.Races[1].Page, "-");
    EXPECT_EQ(l.TalentCount, 3);
    EXPECT_EQ(l.Talents[2].Identifier, "Spellcasting");
    EXPECT_EQ(l.Talents[0].RuleSet, "1ed");
    EXPECT_EQ(l.KnackCount, 2);
    EXPECT_EQ(l.Knacks[1]->LPCost, 300);
    EXPECT_EQ(l.CircleAbilityCount, 2);

    // A wrong count stops the test here, before the records behind it are read.
    ASSERT_EQ(l.DisciplineCount, 2);
    const Discipline& warrior = l.Disciplines[1];
    EXPECT_EQ(warrior.Name, "Warrior");
    EXPECT_EQ(warrior.RacialRestrictions, "Sa'rik");
    EXPECT_EQ(warrior.SpellLimit, 3);
    EXPECT_EQ(warrior.NumberOfCircles, 2);
    // Circles, talents and the disciplinary flags are numbered from 1, so the second talent of the
    // second circle is Talents[2] of Circles[2].
    EXPECT_EQ(warrior.Circles[2].NumberOfTalents, 2);
    EXPECT_EQ(warrior.Circles[2].Talents[2].Name, "Spellcasting"); // resolved to the whole record
    EXPECT_TRUE(warrior.Circles[2].Disciplinary[1]);
    EXPECT_FALSE(warrior.Circles[2].Disciplinary[2]);
    // The file holds just the identifier Def1; the description shows that the ability was looked
    // up in its own table.
    EXPECT_EQ(warrior.Circles[1].Ability.Description, "+1 Physical Defense");
    // No ability has this identifier, so it stays as written, and the load raises no message about
    // it.
    EXPECT_EQ(warrior.Circles[2].Ability.Identifier, "(Not Defined)");
    EXPECT_EQ(l.Disciplines[0].Identifier, "NewDiscipline");

    EXPECT_EQ(l.ArtisanSkillCount, 2);
    EXPECT_EQ(l.ArtisanSkills[0].Name, "Wood Carving"); // loading keeps the file order
    EXPECT_EQ(l.KnowledgeSkillCount, 1);
    EXPECT_EQ(l.GeneralSkillCount, 1);
    EXPECT_EQ(l.GeneralSkills[0].SkillSpecialisations, "Rocks");

    ASSERT_EQ(l.SpellListCount, 2);
    // The lists stand in the order in which their disciplines first appear in the spell file.
    EXPECT_EQ(l.SpellListKey[0], "Elementalist");
    EXPECT_EQ(l.SpellCount[0], 2);
    EXPECT_EQ(l.SpellListName[0], "Elementalist");
    // Both talents belong to the Elementalist's circles in the discipline file, which ties the
    // spell list to that discipline.
    EXPECT_EQ(l.SpellListThreadWeaving[0], "ThreadWeavingElementalist");
    EXPECT_EQ(l.SpellListSpellcasting[0], "Spellcasting");
    EXPECT_EQ(l.SpellListKey[1], "Necromancer");
    // The list exists because a spell asked for it, even though no discipline of that name was
    // loaded.
    EXPECT_EQ(l.SpellListName[1], "");
    EXPECT_EQ(l.SpellCount[1], 1);
    EXPECT_EQ(l.Spells[0][1]->Name, "Ash Gust");

    EXPECT_EQ(l.MissileWeaponCount, 1);
    EXPECT_EQ(l.MissileWeapons[0].LongRange, "41-80");
    // The file says 12.34, so the cost is brought to one decimal. The tolerance allows for 12.3
    // having no exact binary form.
    EXPECT_NEAR(l.MissileWeapons[0].Cost, 12.3, 1e-9);
    EXPECT_EQ(l.MissileCount, 1);
    EXPECT_EQ(l.MeleeWeaponCount, 2);
    EXPECT_EQ(l.MeleeWeapons[1].Size, 4);
    // The row has no cell for this, so the value must be the default and not something moved over
    // from a neighbouring column.
    EXPECT_EQ(l.MeleeWeapons[1].BloodDamage, 0);
    EXPECT_EQ(l.ThrowingWeaponCount, 1);
    EXPECT_EQ(l.ArmorCount, 1);
    EXPECT_EQ(l.Armors[0].BloodWounds, 3);
    EXPECT_EQ(l.ShieldCount, 1);
    EXPECT_EQ(l.Shields[0].ShatterThreshold, 17);
    EXPECT_EQ(l.AdventuringItemCount, 1);
    EXPECT_EQ(l.AnimalCount, 1);
    EXPECT_EQ(l.ClothingItemCount, 1);
    EXPECT_EQ(l.MagicItemCount, 1);
    EXPECT_EQ(l.BloodCharmCount, 1);
    // The charm's row holds no cell with a plain 1, so this value is set by the load or the record
    // and not read from the file.
    EXPECT_EQ(l.BloodCharms[0].Reserved, 1);
    EXPECT_EQ(l.PotionCount, 1);
    EXPECT_EQ(l.ProvisionCount, 1);
    EXPECT_EQ(l.ServiceCount, 1);
    EXPECT_EQ(l.VehicleCount, 1);
    EXPECT_EQ(l.ValuableCount, 2);
    EXPECT_EQ(l.Valuables[1].Name, "Silver Piece");

    ASSERT_EQ(l.ThreadItemCount, 2);
    EXPECT_EQ(l.ThreadItems[1].Name, "Ring of Ember");
    // Index 1 is the second rank block, the one written with damage step 6 and a talent; the first
    // has step 5.
    EXPECT_EQ(l.ThreadItems[0].Ranks[1].DamageStep, 6);
    EXPECT_EQ(l.ThreadItems[0].Ranks[1].TalentCount, 1);
    EXPECT_EQ(l.ThreadItems[0].UniqueItem, "No");
    EXPECT_EQ(l.ThreadItems[0].Description, "Old.");

    ASSERT_EQ(l.CreatureCount, 3);
    EXPECT_EQ(l.Creatures[0].Species, "Bear");
    EXPECT_EQ(l.Creatures[1].Species, "Cave Troll");
    EXPECT_EQ(l.Creatures[2].Species, "Wolf");
    EXPECT_EQ(l.Creatures[0].Initiative.Value, -1);
    // The two flags come from lines without a value, and the first is stored the other way round:
    // the line says that spells are in addition to attacks.
    EXPECT_FALSE(l.Creatures[0].MustGiveUpAttacksForSpells);
    EXPECT_TRUE(l.Creatures[0].VariableEffectStep);
    EXPECT_EQ(l.Creatures[0].Description, "Grey fur.\nSharp teeth.");
    EXPECT_EQ(l.Creatures[0].Name, "(Unnamed)");
}

TEST(LookupLoadAll, EditorSequenceSkipsTheSuccessLevels) {
    TempDir dir;
    writeSmallRuleSet(dir);
    // With the file gone, the empty message list shows that this sequence gets by without the
    // success levels.
    std::filesystem::remove(dir.path() / "Data/SuccessLevels.mo2data");
    ScriptedDialogs script;
    DialogsScope scope(script);
    auto lookup = std::make_unique<Lookup>(dir.path(), Lookup::EditorThreadItemCapacity);
    RecordedProgress progress;
    std::string errors;
    lookup->LoadAll(errors, &progress, LoadSequence::RuleTableEditor);
    EXPECT_EQ(script.messages(), std::vector<std::string>{});
    // One position fewer than in the full load, as one table is left out; the last step now goes
    // from 84 to 100.
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 100}));
    EXPECT_EQ(lookup->ThreadItemCount, 2);
}

TEST(LookupLoadAll, FullCapacityRuleSetFillsEveryTable) {
    TempDir dir;
    // The writer returns the sizes it used, and the thread-item check below relies on them instead
    // of a number of its own.
    const FullRuleSetSizes sizes = writeFullRuleSet(dir.path());
    ScriptedDialogs script;
    DialogsScope scope(script);
    auto lookup = std::make_unique<Lookup>(dir.path());
    std::string errors;
    lookup->LoadAll(errors, nullptr);
    const Lookup& l = *lookup;

    // A table filled to its last slot is no damage: a limit check that is off by one would raise a
    // message about entries left out.
    EXPECT_EQ(script.messages(), std::vector<std::string>{});
    EXPECT_EQ(errors, "");
    EXPECT_EQ(l.DiceTexts[100], "D4 + D6");
    EXPECT_EQ(l.Attributes[150].Value, 150);
    EXPECT_EQ(l.NameCount, Lookup::NameCapacity);
    // The race count includes the default in slot 0, so it can reach the capacity itself.
    EXPECT_EQ(l.RaceCount, Lookup::RaceCapacity);
    EXPECT_EQ(l.TalentCount, Lookup::TalentCapacity);
    EXPECT_EQ(l.KnackCount, Lookup::KnackCapacity);
    EXPECT_EQ(l.CircleAbilityCount, Lookup::CircleAbilityCapacity);
    // The disciplines are counted without slot 0, so one less than the capacity is the most there
    // can be.
    EXPECT_EQ(l.DisciplineCount, Lookup::DisciplineCapacity - 1);
    // The last discipline is read in a late circle, which shows that the nested data arrived as
    // well as the count.
    EXPECT_EQ(l.Disciplines[99].Circles[15].NumberOfTalents, 7);
    EXPECT_EQ(l.ArtisanSkillCount, Lookup::ArtisanSkillCapacity);
    EXPECT_EQ(l.KnowledgeSkillCount, Lookup::KnowledgeSkillCapacity);
    EXPECT_EQ(l.GeneralSkillCount, Lookup::GeneralSkillCapacity);
    EXPECT_EQ(l.SpellListCount, Lookup::SpellListCapacity);
    // Each list has its own count, and a total would hide one that was cut short while another ran
    // over.
    for (int list = 0; list < Lookup::SpellListCapacity; ++list)
        EXPECT_EQ(l.SpellCount[static_cast<std::size_t>(list)], Lookup::SpellCapacity);
    EXPECT_EQ(l.MissileWeaponCount, Lookup::MissileWeaponCapacity);
    EXPECT_EQ(l.MissileCount, Lookup::MissileCapacity);
    EXPECT_EQ(l.MeleeWeaponCount, Lookup::MeleeWeaponCapacity);
    EXPECT_EQ(l.ThrowingWeaponCount, Lookup::ThrowingWeaponCapacity);
    EXPECT_EQ(l.ArmorCount, Lookup::ArmorCapacity);
    EXPECT_EQ(l.ShieldCount, Lookup::ShieldCapacity);
    EXPECT_EQ(l.AdventuringItemCount, Lookup::AdventuringItemCapacity);
    EXPECT_EQ(l.AnimalCount, Lookup::AnimalCapacity);
    EXPECT_EQ(l.ClothingItemCount, Lookup::ClothingItemCapacity);
    EXPECT_EQ(l.MagicItemCount, Lookup::MagicItemCapacity);
    EXPECT_EQ(l.BloodCharmCount, Lookup::BloodCharmCapacity);
    EXPECT_EQ(l.PotionCount, Lookup::PotionCapacity);
    EXPECT_EQ(l.ProvisionCount, Lookup::ProvisionCapacity);
    EXPECT_EQ(l.ServiceCount, Lookup::ServiceCapacity);
    EXPECT_EQ(l.VehicleCount, Lookup::VehicleCapacity);
    EXPECT_EQ(l.ValuableCount, Lookup::ValuableCapacity);
    EXPECT_EQ(l.ThreadItemCount, sizes.threadItems);
    // The last item of the 400, at a high rank with ten talents and ten spells: the far end of a
    // table nested three deep.
    EXPECT_EQ(l.ThreadItems[399].Ranks[14].TalentCount, 10);
    EXPECT_EQ(l.ThreadItems[399].Ranks[14].SpellCount, 10);
    EXPECT_EQ(l.CreatureCount, Lookup::CreatureCapacity);
    // The last creature after sorting still has its 50 powers and 50 pieces of equipment, so the
    // move to its place kept the nested tables.
    EXPECT_EQ(l.Creatures[499].PowerCount, 50);
    EXPECT_EQ(l.Creatures[499].EquipmentCount, 50);
    // Neighbours are compared, which is enough to prove the whole order. Equal species are
    // allowed, and stopping at i + 1 keeps the second index inside the filled part.
    for (int i = 0; i + 1 < l.CreatureCount; ++i)
        EXPECT_LE(l.Creatures[static_cast<std::size_t>(i)].Species,
                  l.Creatures[static_cast<std::size_t>(i + 1)].Species);
}
