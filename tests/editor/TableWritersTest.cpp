// The layouts of the editor's table writers, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "Functions.h"
#include "Lookup.h"
#include "TableText.h"

namespace {

// Tests write the encoded blank as "_" so that the expected bytes stay readable.
std::string shown(std::string bytes) {
    for (char& c : bytes)
        if (c == '\xB7') c = '_';
    return bytes;
}

// Returns the bytes of the first entry with this table name. A missing table is a non-fatal
// failure and gives an empty string, because gtest's fatal assertions work only in functions that
// return void.
std::string file(const Lookup::TableFiles& files, const std::string& table) {
    for (const auto& [name, bytes] : files)
        if (name == table) return shown(bytes);
    ADD_FAILURE() << table << " not written";
    return {};
}

// Switches the global DecimalPointIsDot for one scope. The member initialiser saves the old value
// before the constructor body overwrites it, and the destructor puts it back, so later tests do
// not inherit the setting.
struct DecimalPointScope {
    bool saved = DecimalPointIsDot;
    explicit DecimalPointScope(bool isDot) { DecimalPointIsDot = isDot; }
    ~DecimalPointScope() { DecimalPointIsDot = saved; }
};

class TableWriters : public ::testing::Test {
  protected:
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
    Lookup::TableFiles files;

    // Writes one item block without the title line that a table file starts with. The sink is
    // given up when its bytes are moved out, so each call makes its own.
    std::string thread(const ThreadItem& item) {
        table_text::Sink out(4096);
        table_text::writeThreadItem(out, item);
        return shown(std::move(out).bytes());
    }
};

} // namespace

// The eight calls append seventeen entries: SaveSkills writes three tables, SaveEquipment eight,
// from EqMissileWpn to Equipment, and the other six one each. The entries keep the order of the
// calls.
TEST_F(TableWriters, SaveAllWritesTheSeventeenTablesInOrder) {
    lookup->SaveRaces(files);
    lookup->SaveTalents(files);
    lookup->SaveSkills(files);
    lookup->SaveDisciplines(files);
    lookup->SaveCircleAbilities(files);
    lookup->SaveSpells(files);
    lookup->SaveEquipment(files);
    lookup->SaveKnacks(files);
    std::string order;
    for (const auto& entry : files)
        order += entry.first + " ";
    EXPECT_EQ(
        order,
        "Races Talents ArtisanSkills KnowledgeSkills GeneralSkills Disciplines2 CircleAbilities "
        "Spells EqMissileWpn EqMissile EqMelee EqThrowing EqArmor EqShields EqThread Equipment Knacks ");
}

// With the counts at zero the column tables still write a title and a line of labels. Disciplines
// and thread items are written as keyword blocks, so their empty tables are just the title.
TEST_F(TableWriters, EmptyTablesAreTheirTitleAndLabelLines) {
    lookup->SaveKnacks(files);
    lookup->SaveSkills(files);
    lookup->SaveCircleAbilities(files);
    lookup->SaveDisciplines(files);
    lookup->SaveThreadItems(files);
    EXPECT_EQ(file(files, "Knacks"),
              "Ashenmoor_2_Knack_datafile_\n"
              "Identifier_\tName_\tDiscipline_\tTalent_\tTalent_Rank_\tAdditional_Strain_\t"
              "LP_Cost_\tOfficial_\tReference_\n");
    EXPECT_EQ(file(files, "ArtisanSkills"), "Ashenmoor_2_Artisan_Skill_datafile_\n"
                                            "Identifier_\tName_\ttypeKey_\tOfficial_\tReference_\n");
    EXPECT_EQ(file(files, "CircleAbilities"),
              "Ashenmoor_2_Circle_Ability_datafile_\nIdentifier_\tDescription_\tInitiative_Modifier_\t"
              "PhysDef_Modifier_\tSpellDef_Modifier_\tSocialDef_Modifier_\tRecovery_Modifier_\tMax_Karma_"
              "Modifier_\n");
    // The discipline title has no end mark.
    EXPECT_EQ(file(files, "Disciplines2"), "Ashenmoor_2_discipline_datafile\n");
    EXPECT_EQ(file(files, "EqThread"), "Ashenmoor_2_Equipment/Thread_Items_datafile_\n");
}

// A text ends with an end mark and a tab, so the empty identifier is a lone mark; a number has the
// tab only, as in -2 and 300. A two-byte line break becomes one |, and a tab inside a text becomes
// a blank, which keeps it from starting a new column. The last column ends with a newline in place
// of the tab.
TEST_F(TableWriters, ColumnFieldsAsTextNumberAndCost) {
    Knack& k = lookup->Knacks[0].edit();
    k.Identifier = "";
    k.Name = "Two words";
    k.Discipline = "line one\r\nline two";
    k.Talent = "tab\there";
    k.TalentRank = -2;
    k.LPCost = 300;
    lookup->KnackCount = 1;
    lookup->SaveKnacks(files);
    const std::string knacks = file(files, "Knacks");
    EXPECT_EQ(knacks.substr(knacks.find("Reference_\n") + 11),
              "_\tTwo_words_\tline_one|line_two_\ttab_here_\t-2\t_\t300\tNo_\tCustom_Knack_\n");

    // A cost carries an end mark like a text. 123456.7 keeps all seven digits, where a stream's
    // default precision of six would give 123457, and a whole number such as 25 has no decimal
    // separator.
    struct Case {
        double cost;
        bool dot;
        const char* field;
    } cases[] = {{12.5, true, "12.5_\t"}, {12.5, false, "12,5_\t"}, {25, true, "25_\t"},
                 {0.1, false, "0,1_\t"},  {1e15, true, "1e+15_\t"}, {123456.7, true, "123456.7_\t"}};
    for (const Case& c : cases) {
        DecimalPointScope scope(c.dot);
        // Each round needs a new list: the save appends and file() returns the first match, so a
        // shared list would show the first shield again.
        Lookup::TableFiles out;
        lookup->Shields[0] = Shield{};
        lookup->Shields[0].Name = "S";
        lookup->Shields[0].Cost = c.cost;
        lookup->ShieldCount = 1;
        lookup->SaveEquipment(out);
        const std::string shields = file(out, "EqShields");
        EXPECT_NE(shields.find(std::string("\nS_\t_\t_\t") + c.field + "No_\t_\t0\t0\t0\t0\n"),
                  std::string::npos)
            << c.cost << " " << shields;
    }
}

TEST_F(TableWriters, RacesLeaveOutSlotZeroAndCircleAbilityLinesEndInANumber) {
    lookup->Races[0].Name = "Slot zero";
    lookup->Races[1] = Race{};
    lookup->Races[1].Identifier = "R";
    lookup->Races[1].Name = "R";
    lookup->RaceCount = 2;
    lookup->CircleAbilities[0] = CircleAbility{};
    lookup->CircleAbilities[0].MaximumKarmaModifier = -1;
    lookup->CircleAbilityCount = 1;
    lookup->SaveRaces(files);
    lookup->SaveCircleAbilities(files);
    const std::string races = file(files, "Races");
    EXPECT_EQ(races.find("Slot"), std::string::npos);
    // The numbers are the values of a fresh Race, so changing a default member value changes this
    // row too.
    EXPECT_NE(
        races.find(
            "\nR_\tR_\t0\t0\t0\t0\t0\t0\t_\t40\t10\t5\t6\t0\t-255\t0\t0\t0\t0\t18\t3\t18\t3\t18\t3\t18\t3"
            "\t18\t3\t18\t3\t0\t0\t1\t6\t6\tNo_\t_\n"),
        std::string::npos)
        << races;
    EXPECT_NE(file(files, "CircleAbilities").find("\t0\t-1\n"), std::string::npos);
}

// Leading blanks give the nesting: none for Discipline, one for its fields and for Circle, two for
// a circle's fields and for Talent, three for a talent's fields. Disciplines, circles and talents
// are filled from index 1. With 0 circles there is no Circle block at all.
TEST_F(TableWriters, DisciplineBlocks) {
    Discipline& d = lookup->Disciplines[1];
    d = Discipline{};
    d.Name = "Two Words";
    d.NumberOfCircles = 0;
    Discipline& e = lookup->Disciplines[2];
    e = Discipline{};
    e.Name = "E";
    e.NumberOfCircles = 2;
    e.Circles.edit()[1].NumberOfTalents = 1;
    e.Circles.edit()[1].Talents[1].Identifier = "TalentA";
    e.Circles.edit()[1].Disciplinary[1] = true;
    // An empty ability is still written as a line with a lone mark, unlike an empty talent or
    // spell in a thread item's rank.
    e.Circles.edit()[1].Ability.Identifier = "";
    e.Circles.edit()[2].NumberOfTalents = 0;
    e.Circles.edit()[2].Ability.Identifier = "Ab";
    lookup->DisciplineCount = 2;
    lookup->SaveDisciplines(files);
    EXPECT_EQ(
        file(files, "Disciplines2"),
        "Ashenmoor_2_discipline_datafile\n"
        "Discipline_\n_Name\tTwo_Words_\n_Identifier\tNewDiscipline_\n_Official\tNo_\n"
        "_Reference\tCustom_Discipline_\n_Racial_Restrictions\t_\n_Rule_Set\t2ed_\n_Counterpart\tNone_\n"
        "_Spell_Limit\t-1_\n_Number_of_Circles\t0_\n/Discipline_\n"
        "Discipline_\n_Name\tE_\n_Identifier\tNewDiscipline_\n_Official\tNo_\n"
        "_Reference\tCustom_Discipline_\n_Racial_Restrictions\t_\n_Rule_Set\t2ed_\n_Counterpart\tNone_\n"
        "_Spell_Limit\t-1_\n_Number_of_Circles\t2_\n"
        "_Circle_\n__Number_of_Talents\t1_\n__Talent_\n___Identifier\tTalentA_\n___Is_Disciplinary\tYes_\n"
        "__/Talent_\n__Ability\t_\n_/Circle_\n"
        "_Circle_\n__Number_of_Talents\t0_\n__Ability\tAb_\n_/Circle_\n/Discipline_\n");
}

// Ranks run from 0 to MaxRank inclusive, so MaxRank 0 still gives one block, empty here. No
// DecimalPointScope is set, so the dot in 2.5 relies on the global being true when the test
// starts.
TEST_F(TableWriters, ThreadItemBlockAndItsRankLines) {
    ThreadItem item;
    item.Name = "Ring";
    item.Cost = 2.5;
    item.MaxRank = 0;
    EXPECT_EQ(thread(item),
              "ThreadItem_\n_Item\tRing_\n_Weight\t_\n_Cost\t2.5_\n_Official\tNo_\n_Reference\t_\n"
              "_Desciption\t_\n_Unique_Item\tNo_\n_Race_Requirement\t_\n_LP_Requirement\t0_\n"
              "_Circle_Requirement\t0_\n_Discipline_Requirement\t_\n_Dex_Requirement\t0_\n"
              "_Str_Requirement\t0_\n_Tgh_Requirement\t0_\n_Per_Requirement\t0_\n"
              "_Wil_Requirement\t0_\n_Cha_Requirement\t0_\n_Spell_Defense\t13_\n_LP_Cost_Base\t1_\n"
              "_Max_Rank\t0_\n_Max_Threads\t1_\n_Item_Type\tMiscellaneous_\n_Rank_\n_/Rank_\n"
              "/ThreadItem_\n");

    auto rankOf = [&](const ThreadItemRank& rank) {
        ThreadItem one;
        one.Ranks.edit()[0] = rank;
        const std::string block = thread(one);
        // The Max_Rank line cannot match, because a tab follows its keyword instead of the end
        // mark and newline. The slash in the second search skips the opening ThreadItem line.
        const auto from = block.find("_Rank_\n");
        return block.substr(from, block.find("/ThreadItem") - from);
    };
    // Each set function changes a fresh rank, so the lines show just what that change adds. These
    // step and rating numbers are written when they differ from zero, which is why -1 appears.
    struct Case {
        const char* what;
        void (*set)(ThreadItemRank&);
        const char* lines;
    } cases[] = {
        {"nothing set", [](ThreadItemRank&) {}, "_Rank_\n_/Rank_\n"},
        {"depatterning without recovery step", [](ThreadItemRank& r) { r.DepatterningRating = 3; },
         "_Rank_\n__Depatterning_Rating\t3_\n_/Rank_\n"},
        {"recovery step without blood values", [](ThreadItemRank& r) { r.RecoveryStep = 2; },
         "_Rank_\n__Recovery_Step\t2_\n_/Rank_\n"},
        {"a negative value counts as set", [](ThreadItemRank& r) { r.FlyDex = -1; },
         "_Rank_\n__Fly_Dex\t-1_\n_/Rank_\n"},
        {"texts in their order",
         [](ThreadItemRank& r) {
             // The fields are set in another order than they are written, so the order of the
             // lines comes from the writer.
             r.Deed = "Do it";
             r.Description = "Two\r\nlines";
             r.AddAttribute = "Strength";
         },
         "_Rank_\n__Description\tTwo|lines_\n__Deed\tDo_it_\n__Add_Attribute\tStrength_\n_/Rank_\n"},
        {"talent bonus 0 is written, an empty talent or spell is not",
         [](ThreadItemRank& r) {
             // The counts say how many entries the writer looks at. The second talent has no id,
             // so its bonus 5 is dropped with it, while A keeps its bonus of 0; in the same way X
             // goes with the empty spell name.
             r.TalentIds = {"A", "", "B"};
             r.TalentBonuses = {0, 5, 2};
             r.TalentCount = 3;
             r.SpellNames = {"", "Spark"};
             r.SpellDisciplines = {"X", "Elementalist"};
             r.SpellCount = 2;
         },
         "_Rank_\n__Talent\tA\t0_\n__Talent\tB\t2_\n__Spell\tSpark\tElementalist_\n_/Rank_\n"},
    };
    for (const Case& c : cases) {
        ThreadItemRank rank;
        c.set(rank);
        EXPECT_EQ(rankOf(rank), c.lines) << c.what;
    }

    ThreadItem three;
    three.MaxRank = 2;
    const std::string block = thread(three);
    EXPECT_EQ(block.find("_Rank_\n_/Rank_\n_Rank_\n_/Rank_\n_Rank_\n_/Rank_\n/ThreadItem_\n") !=
                  std::string::npos,
              true);
}

TEST_F(TableWriters, EquipmentFileHoldsTheTenListsInOrderAndSpellsFollowTheirLists) {
    auto put = [](auto& list, int32_t& count, const char* name) {
        list[static_cast<std::size_t>(count)].Name = name;
        ++count;
    };
    put(lookup->Valuables, lookup->ValuableCount, "V");
    put(lookup->AdventuringItems, lookup->AdventuringItemCount, "A");
    put(lookup->Vehicles, lookup->VehicleCount, "Ve");
    put(lookup->BloodCharms, lookup->BloodCharmCount, "B");
    lookup->SaveEquipment(files);
    // The lists were filled as V, A, Ve, B but come out as A, B, Ve, V, so the writer's own order
    // decides.
    const std::string misc = file(files, "Equipment");
    EXPECT_LT(misc.find("\nA_"), misc.find("\nB_"));
    EXPECT_LT(misc.find("\nB_"), misc.find("\nVe_"));
    EXPECT_LT(misc.find("\nVe_"), misc.find("\nV_\t"));

    lookup->Spells[0][0].edit().Name = "Zed";
    lookup->Spells[0][0].edit().Discipline = "K";
    lookup->Spells[0][1].edit().Name = "Alpha";
    lookup->Spells[0][1].edit().Discipline = "K";
    lookup->SpellCount[0] = 2;
    lookup->SpellListKey[0] = "K";
    lookup->SpellListCount = 1;
    lookup->SaveSpells(files);
    const std::string spells = file(files, "Spells");
    // Alpha sits in the later slot and no sort was called here, yet it is written first.
    EXPECT_LT(spells.find("Alpha"), spells.find("Zed"));
}

// The writers encode a field in words of eight bytes; every byte the encoding touches, at every
// place of texts shorter and longer than a word, must come out as the shared field writer writes
// it, and the measuring pass must never count fewer bytes than are written.
TEST(TableTextEncoding, FieldsMatchTheSharedFieldWriterAtEveryPlace) {
    // The explicit length keeps exactly the ten bytes of the literal; the NUL is added as a char,
    // which makes eleven specials.
    const std::string specials = std::string(" \t\v\f\r\n|\xB7\x01\xFF", 10) + '\0';
    std::vector<std::string> texts;
    // Lengths up to 27 cover three whole words and a rest of three. The 378 places times eleven
    // bytes times two texts give 8316 texts.
    for (std::size_t length = 1; length <= 27; ++length)
        for (std::size_t at = 0; at < length; ++at)
            for (char c : specials) {
                std::string text(length, 'a');
                text[at] = c;
                texts.push_back(text);
                // A blank goes to a second place: place 0 of length 8 gives 3. Where both places
                // are the same, as for length 1, the blank replaces the special byte.
                text[(at * 7 + 3) % length] = ' ';
                texts.push_back(text);
            }
    // A fixed seed gives the same 2000 texts in each run, so a failure can be repeated. About a
    // third of the bytes are specials.
    unsigned seed = 18;
    for (int n = 0; n < 2000; ++n) {
        std::string text(static_cast<std::size_t>(n % 41), 'x');
        for (char& c : text) {
            seed = seed * 1103515245u + 12345u;
            c = (seed >> 16) % 3 == 0 ? specials[(seed >> 8) % specials.size()] : static_cast<char>('a' + (seed >> 4) % 26);
        }
        texts.push_back(text);
    }
    texts.emplace_back();
    for (const std::string& text : texts) {
        std::ostringstream safe;
        WriteField(safeFieldText(text), safe, false, true);
        std::ostringstream plain;
        WriteField("\t" + text, plain, true, true);

        // A sink made too small must grow.
        table_text::Sink rowSink(text.size() / 2);
        // The number behind the text shows that the write position is still right after the text
        // has been encoded and the sink has grown.
        table_text::Row(rowSink).text(text).number(-1234567);
        const std::string row = std::move(rowSink).bytes();
        table_text::Sink lineSink(0);
        // Depth 0 and an empty keyword leave just a tab and the text, which is what the plain
        // stream is given.
        table_text::KeywordLines(lineSink).raw(0, "", text);
        const std::string line = std::move(lineSink).bytes();
        EXPECT_EQ(row, safe.str() + "-1234567\t") << shown(text);
        EXPECT_EQ(line, plain.str()) << shown(text);

        // A sink made without a size serves for measuring. Row and line go into the same one, so
        // its size is compared with the sum of both.
        table_text::Sink measure;
        table_text::Row(measure).text(text).number(-1234567);
        table_text::KeywordLines(measure).raw(0, "", text);
        EXPECT_GE(measure.size(), row.size() + line.size());
    }
}
