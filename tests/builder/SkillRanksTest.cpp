// The skills tab's rules: free pools, their automatic assignment, grid rows, learning and the edits.
#include "SkillRanks.h"

#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestTables.h"
#include "Functions.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace {

using namespace SkillRanks;

// googletest builds a new fixture for each test, so edits to the tables or the character in one
// test do not reach the next.
class SkillRanksTest : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();

    SkillRanksTest() {
        // Gives each step a recognisable dice text, so that a grid row of "7 / d7" shows the right
        // step was looked up.
        for (int step = 0; step <= Lookup::MaxStep; ++step)
            tables.lookup->DiceTexts[static_cast<std::size_t>(step)] = "d" + std::to_string(step);
        // Both are set because they are used apart: the free pools follow the value, while the
        // grid rows read the step.
        c->CharismaValue = 8; // step 5 in the test table
        c->CharismaStep = 5;
        // The order matters, as tests learn by table position: artisan 0, 1 and 2 are Wood
        // Carving, Embroidery and Clay Shaping, and they are deliberately not in alphabetical
        // order.
        addTableSkill(Artisan, "Wood Carving");
        addTableSkill(Artisan, "Embroidery");
        addTableSkill(Artisan, "Clay Shaping");
        addTableSkill(Knowledge, "Heraldry");
        addTableSkill(Knowledge, "Star Lore");
        addTableSkill(Knowledge, "River Lore");
        addTableSkill(General, "Trading");
    }
    Lookup& lookup() { return *tables.lookup; }
    void addTableSkill(int kind, const std::string& name) {
        Skill s;
        s.Identifier = name;
        s.Name = name;
        s.TypeKey = kind;
        if (kind == Artisan) lookup().appendArtisanSkill(s);
        if (kind == Knowledge) lookup().appendKnowledgeSkill(s);
        if (kind == General) {
            GeneralSkill g;
            // Copies only the Skill part, leaving the general skill's own fields at their
            // defaults. TypeKey has to be set after this, or the copy would overwrite it.
            static_cast<Skill&>(g) = s;
            g.TypeKey = 2;
            lookup().appendGeneralSkill(g);
        }
    }
    // Returns a reference into the character's list, which is kept in name order. Learning another
    // skill of the same kind can shift the entries, so use the reference before that or fetch the
    // skill again.
    Skill& learn(int kind, int tablePosition) {
        const LearnResult r = learnSkill(*c, lookup(), kind, tablePosition);
        EXPECT_GE(r.index, 0);
        return *skillAt(*c, kind, r.index);
    }
    // Looks only at the first count entries, since the table's capacity is larger than what is
    // filled. Gives -1 when the name is absent.
    static int findIn(const FixedList<Skill, Lookup::KnowledgeSkillCapacity>& table, int count,
                      const std::string& name) {
        for (int i = 0; i < count; ++i)
            if (table[static_cast<std::size_t>(i)].Name == name) return i;
        return -1;
    }
    // Only for a skill the character already holds, since findSkill gives -1 for others. Speak
    // Language and Read/Write Languages are there from the start; Trading has to be learned first.
    Skill& general(const std::string& name) { return *skillAt(*c, General, findSkill(*c, General, name)); }
    static std::tuple<int, int, int> pools(const FreeSkillPools& p) {
        return {p.artisan, p.knowledge, p.points};
    }
};

TEST_F(SkillRanksTest, PoolsOfANewCharacterAndOfFreeArtisanRanks) {
    // Charisma step 5 plus 3 makes 8 points, and the free ranks a new character already has in
    // general skills take 3 of them, which leaves 5.
    EXPECT_EQ(pools(UpdateFreeSkillRanks(*c, lookup())), std::make_tuple(1, 2, 5));
    EXPECT_EQ(c->FreeArtisanRanks, 1);
    EXPECT_EQ(c->FreeKnowledgeRanks, 2);
    EXPECT_EQ(c->FreeGeneralRanks, 5);
    // The first artisan rank uses up the artisan pool of 1; the second has no pool left and costs
    // a general point, 5 to 4.
    learn(Artisan, 0).FreeRanks = 1;
    learn(Artisan, 1).FreeRanks = 1;
    EXPECT_EQ(pools(UpdateFreeSkillRanks(*c, lookup())), std::make_tuple(0, 2, 4));

    // Knowledge: one free rank leaves one; three take one point; circle increases do not count.
    learn(Knowledge, 0).FreeRanks = 1;
    EXPECT_EQ(pools(UpdateFreeSkillRanks(*c, lookup())), std::make_tuple(0, 1, 4));
    learn(Knowledge, 1).FreeRanks = 2;
    // The value of 10 less 2 increases is the starting 8 again, still step 5. The only change is
    // the third knowledge rank, which takes a point: 4 to 3.
    c->CharismaValue = 10;
    c->CharismaIncreases = 2;
    EXPECT_EQ(pools(UpdateFreeSkillRanks(*c, lookup())), std::make_tuple(0, 0, 3));
    EXPECT_EQ(findSkill(*c, General, "Trading"), -1);
}

TEST_F(SkillRanksTest, AutomaticAssignmentInItsOrder) {
    // Clearing the free ranks of both language skills gives their 3 points back, so the assignment
    // starts with 8. The rank of 1 is there to show that it is raised along with the free ranks.
    general("Speak Language").FreeRanks = 0;
    general("Speak Language").Rank = 1;
    general("Read/Write Languages").FreeRanks = 0;
    learn(Artisan, 0);
    learn(Artisan, 1);
    learn(Knowledge, 0);
    learn(Knowledge, 1);
    learn(Knowledge, 2);
    learn(General, 0);
    // Points 5 + 3: Speak Language 2 (rank up to 2), Read/Write 1, artisan 1 own + 1 point,
    // knowledge 2 own + 1 point, Trading 1: 8 - 2 - 1 - 1 - 1 - 1 = 2 left.
    EXPECT_EQ(pools(AssignFreeSkillRanks(*c, lookup())), std::make_tuple(0, 0, 2));
    EXPECT_EQ(general("Speak Language").FreeRanks, 2);
    EXPECT_EQ(general("Speak Language").Rank, 2);
    EXPECT_EQ(general("Read/Write Languages").FreeRanks, 1);
    for (int kind : {Artisan, Knowledge})
        for (int i = 0; i < skillCount(*c, kind); ++i)
            EXPECT_EQ(skillAt(*c, kind, i)->FreeRanks, 1);
    EXPECT_EQ(general("Trading").FreeRanks, 1);
    EXPECT_EQ(c->FreeGeneralRanks, 2);
    // Run again: nothing more to give.
    EXPECT_EQ(pools(AssignFreeSkillRanks(*c, lookup())), std::make_tuple(0, 0, 2));
}

TEST_F(SkillRanksTest, SpeakLanguageNeedsTwoPointsElseReadWriteTakesTheOne) {
    // Only the value changes, which is enough for the pools: 1 + 3 = 4 points. Trading, the second
    // artisan rank and the third knowledge rank take one each, leaving 1.
    c->CharismaValue = 0; // step 1: 4 points
    general("Speak Language").FreeRanks = 0;
    learn(General, 0).FreeRanks = 1; // one point
    general("Read/Write Languages").FreeRanks = 0;
    learn(Artisan, 0).FreeRanks = 1;
    learn(Artisan, 1).FreeRanks = 1; // one point
    learn(Knowledge, 0).FreeRanks = 2;
    learn(Knowledge, 1).FreeRanks = 1; // one point: 1 left
    EXPECT_EQ(UpdateFreeSkillRanks(*c, lookup()).points, 1);
    EXPECT_EQ(AssignFreeSkillRanks(*c, lookup()).points, 0);
    // Speak Language comes first in the order but takes two points or none, so the single point
    // passes on to Read/Write Languages and the pool ends at 0.
    EXPECT_EQ(general("Speak Language").FreeRanks, 0);
    EXPECT_EQ(general("Read/Write Languages").FreeRanks, 1);
}

TEST_F(SkillRanksTest, GridRows) {
    EXPECT_TRUE(skillRows(*c, lookup(), Artisan).empty());
    // Charisma 5, Perception 4 and Willpower 6 all differ, so a row built on the wrong attribute
    // shows a wrong number.
    c->PerceptionStep = 4;
    c->WillpowerStep = 6;
    learn(Artisan, 0).Rank = 2;
    learn(Knowledge, 0);
    // The downcast holds because this skill lies in the general list, whose entries carry the
    // attribute key and modifier. The reference stays good below, as no further general skill is
    // learned.
    GeneralSkill& trading = static_cast<GeneralSkill&>(learn(General, 0));
    trading.Rank = 2;
    trading.AttributeKey = 4;
    trading.AttributeModifier = -1;
    const auto artisan = skillRows(*c, lookup(), Artisan);
    ASSERT_EQ(artisan.size(), 1u);
    EXPECT_EQ(artisan[0].name, "Wood Carving");
    EXPECT_EQ(artisan[0].rank, "2");
    EXPECT_EQ(artisan[0].base, "5");
    // Charisma step 5 + rank 2 = 7.
    EXPECT_EQ(artisan[0].step, "7 / d7");
    // Knowledge goes by Perception: step 4 + the rank of 1 that a learned skill starts with = 5.
    EXPECT_EQ(skillRows(*c, lookup(), Knowledge)[0].step, "5 / d5");

    // Builds the rows anew on each call, so changes made through trading show up. The search is by
    // name because the language skills share the list; a missing row comes back empty and fails
    // the comparison.
    const auto rowOf = [&](const std::string& name) {
        for (const SkillRow& row : skillRows(*c, lookup(), General))
            if (row.name == name) return row;
        return SkillRow{};
    };
    // Key 4 takes the Willpower step, and the modifier stays visible in the base text. The step
    // adds it all up: 6 - 1 + 2 = 7.
    EXPECT_EQ(rowOf("Trading").base, "6 - 1");
    EXPECT_EQ(rowOf("Trading").step, "7 / d7");
    trading.AttributeModifier = 2;
    EXPECT_EQ(rowOf("Trading").base, "6 + 2");
    // Key 9 stands for no attribute: the base shows a dash in its place, and with no number to add
    // to, the step is a dash alone.
    trading.AttributeKey = 9;
    EXPECT_EQ(rowOf("Trading").base, "- + 2");
    EXPECT_EQ(rowOf("Trading").step, "-");
    trading.AttributeKey = 4;
    trading.AttributeModifier = 0;
    trading.Rank = 200; // dice of a step beyond the table: the last step's
    EXPECT_EQ(rowOf("Trading").step, "206 / d100");
}

TEST_F(SkillRanksTest, LearningFindsOrAppendsSortedAndRefusesAFullList) {
    LearnResult r = learnSkill(*c, lookup(), Artisan, 1);
    EXPECT_TRUE(r.added);
    EXPECT_EQ(r.index, 0);
    r = learnSkill(*c, lookup(), Artisan, 2); // "Clay Shaping" sorts before "Embroidery"
    EXPECT_TRUE(r.added);
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(skillAt(*c, Artisan, 0)->Rank, 1);
    EXPECT_EQ(skillAt(*c, Artisan, 0)->FreeRanks, 0);
    // Table position 1 is Embroidery, which moved to list index 1 when Clay Shaping went in before
    // it. The index returned is the place in the character's list, not in the table.
    r = learnSkill(*c, lookup(), Artisan, 1); // held: found, nothing added
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(skillCount(*c, Artisan), 2);
    EXPECT_EQ(learnSkill(*c, lookup(), Artisan, 3).index, -1); // outside the table
    EXPECT_EQ(learnSkill(*c, lookup(), 3, 0).index, -1);

    // Only the count is raised; the places behind it have no names, so Wood Carving is not found
    // as already held and the call reaches the check for a full list.
    c->ArtisanSkillCount = Character::SkillCapacity;
    r = learnSkill(*c, lookup(), Artisan, 0);
    EXPECT_EQ(r.index, -1);
    EXPECT_EQ(r.message, "The list of artisan skills is full (50 skills): Wood Carving is not added.");
    EXPECT_EQ(skillCount(*c, Artisan), Character::SkillCapacity);
}

TEST_F(SkillRanksTest, ForgettingAndSelectionBounds) {
    learn(Knowledge, 0);
    learn(Knowledge, 1);
    learn(Knowledge, 2);
    // In name order the list is Heraldry, River Lore, Star Lore, so removing index 0 brings River
    // Lore to the front.
    EXPECT_TRUE(forgetSkill(*c, Knowledge, 0));
    EXPECT_EQ(skillAt(*c, Knowledge, 0)->Name, "River Lore"); // the later ones moved up
    EXPECT_EQ(skillCount(*c, Knowledge), 2);
    // Two skills are left, so index 2 is just past the end.
    EXPECT_FALSE(forgetSkill(*c, Knowledge, 2));
    EXPECT_FALSE(forgetSkill(*c, Knowledge, -1));
    EXPECT_EQ(skillAt(*c, Knowledge, 2), nullptr);
    EXPECT_EQ(skillAt(*c, 7, 0), nullptr);
}

TEST(SkillEdits, RankAndFreeRankTexts) {
    // The stored rank is 4. A number outside 0 to 10 is refused and the nearest bound offered as
    // the new text, 15 giving "10" and -3 giving "0"; text that is no number gets the stored 4
    // back.
    const struct {
        const char* text;
        bool accept;
        int value;
        const char* rewrite;
    } ranks[] = {{"7", true, 7, ""},    {"0", true, 0, ""},   {"15", false, 0, "10"},
                 {"-3", false, 0, "0"}, {"x", false, 0, "4"}, {"", false, 0, "4"}};
    for (const auto& k : ranks) {
        const EditDecision d = skillRankEdit(k.text, 4);
        EXPECT_EQ(d.accept, k.accept) << k.text;
        EXPECT_EQ(d.value, k.value) << k.text;
        EXPECT_EQ(d.rewrite, k.rewrite) << k.text;
    }
    // The largest free rank accepted depends on the kind: 1 for artisan, 2 for knowledge, 4 for
    // general skills.
    const struct {
        int kind;
        const char* text;
        bool accept;
    } frees[] = {{Artisan, "1", true},    {Artisan, "2", false},  {Knowledge, "2", true},
                 {Knowledge, "3", false}, {General, "4", true},   {General, "5", false},
                 {General, "-1", false},  {General, "abc", false}};
    for (const auto& k : frees) {
        const EditDecision d = freeRankEdit(k.text, k.kind, 1);
        EXPECT_EQ(d.accept, k.accept) << k.kind << " " << k.text;
        if (!d.accept) {
            EXPECT_EQ(d.rewrite, "1") << "a refused free rank gets the stored one back";
        }
    }
    Skill speak;
    speak.Name = "Speak Language";
    // The spinner stops earlier than the typed limit of 4: at 3 for Speak Language and at 1 for
    // Trading. The name counts only together with the general kind, as the artisan line shows.
    EXPECT_EQ(freeRankSpinnerMaximum(speak, General), 3);
    EXPECT_EQ(freeRankSpinnerMaximum(speak, Artisan), 1);
    speak.Name = "Trading";
    EXPECT_EQ(freeRankSpinnerMaximum(speak, General), 1);
}

TEST_F(SkillRanksTest, RankAndFreeRanksPullEachOther) {
    Skill& wood = learn(Artisan, 0);
    ASSERT_TRUE(setSkillFreeRanks(*c, Artisan, 0, 1));
    EXPECT_EQ(wood.Rank, 1);
    EXPECT_FALSE(setSkillRank(*c, Knowledge, -1, 3));
    learn(Knowledge, 0);
    // Free ranks may not exceed the rank, so setting 2 lifts the rank from 1 to 2. Lowering the
    // rank to 1 afterwards pulls the free ranks down with it.
    setSkillFreeRanks(*c, Knowledge, 0, 2);
    EXPECT_EQ(skillAt(*c, Knowledge, 0)->Rank, 2);
    setSkillRank(*c, Knowledge, 0, 1);
    EXPECT_EQ(skillAt(*c, Knowledge, 0)->FreeRanks, 1);
    setSkillRank(*c, Knowledge, 0, 0); // rank 0 forgets
    EXPECT_EQ(skillCount(*c, Knowledge), 0);
}

} // namespace

TEST_F(SkillRanksTest, CustomSkillsAreCheckedAppendedAndWrittenToTheUserTables) {
    TempDir dir;
    // Must come before the first custom skill is added, as the tables are written below this
    // folder.
    lookup().BasePath = dir.path();
    ScriptedDialogs script;
    DialogsScope scope(script);
    struct SkillRankCase {
        const char* kind;
        const char* typed;
        bool added;
        const char* stored;
        const char* message;
    };
    // The cases share the same tables and depend on their order: the second clashes with the name
    // the first has added. That name is stored with its outer blanks cut and its tab turned into a
    // space.
    const SkillRankCase cases[] = {
        {"Knowledge", "  Sail\tMaking\r\n", true, "Sail Making", ""},
        {"Knowledge", "Sail Making", false, "Sail Making",
         "The Knowledge skill table already holds a skill named 'Sail Making'."},
        {"Knowledge", "Star Lore", false, "Star Lore",
         "The Knowledge skill table already holds a skill named 'Star Lore'."},
        {"Artisan", " \t ", false, "", "Please type the name of the new skill."},
        {"Artisan", "Star Lore", true, "Star Lore", ""}, // the other table's name is no clash
        {"General", "Running", false, "", ""},
    };
    for (const SkillRankCase& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + " '" + k.typed + "'");
        // Counts taken before each call, so every case checks its own change and that the other
        // table did not grow.
        const int artisan = lookup().ArtisanSkillCount, knowledge = lookup().KnowledgeSkillCount;
        const CustomSkillResult r = addCustomSkill(lookup(), k.kind, k.typed);
        EXPECT_EQ(r.added, k.added);
        EXPECT_EQ(r.name, k.stored);
        EXPECT_EQ(r.message, k.message);
        const bool intoArtisan = k.added && std::string(k.kind) == "Artisan";
        const bool intoKnowledge = k.added && std::string(k.kind) == "Knowledge";
        EXPECT_EQ(lookup().ArtisanSkillCount, artisan + (intoArtisan ? 1 : 0));
        EXPECT_EQ(lookup().KnowledgeSkillCount, knowledge + (intoKnowledge ? 1 : 0));
    }
    EXPECT_TRUE(script.messages().empty()); // both tables written
    // Looked up by name, so the test does not rely on where in the table the new skill was put.
    const int at = findIn(lookup().KnowledgeSkills, lookup().KnowledgeSkillCount, "Sail Making");
    ASSERT_GE(at, 0);
    const Skill& added = lookup().KnowledgeSkills[static_cast<std::size_t>(at)];
    EXPECT_EQ(added.Identifier, "Sail Making");
    EXPECT_EQ(added.TypeKey, Knowledge);
    EXPECT_EQ(added.Rank, 0);
    EXPECT_EQ(added.FreeRanks, 0);
    EXPECT_EQ(added.Official, "No");
    EXPECT_EQ(added.Reference, "Amber Cairn Custom Skill");
    EXPECT_EQ(added.Page, "-");
    EXPECT_EQ(added.RuleSet, "All");
    EXPECT_TRUE(added.UserAdded);
    // The skill has to appear in the user's file and stay out of the one under Data. Searching for
    // "Sail" alone keeps the check independent of how the blank is written.
    const std::string user =
        readFileBytes(dir.path() / "UserData" / "KnowledgeSkills" / "UserKnowledgeSkills.mo2data");
    EXPECT_NE(user.find("Sail"), std::string::npos);
    EXPECT_EQ(readFileBytes(dir.path() / "Data" / "KnowledgeSkills.mo2data").find("Sail"), std::string::npos);
}

TEST_F(SkillRanksTest, ACustomSkillForAFullTableIsRefused) {
    TempDir dir;
    lookup().BasePath = dir.path();
    ScriptedDialogs script;
    DialogsScope scope(script);
    // The count serves as a suffix to keep the names distinct: the fixture has added three, so it
    // runs from "Craft 3" to "Craft 199" and stops at 200.
    while (lookup().ArtisanSkillCount < Lookup::ArtisanSkillCapacity)
        addTableSkill(Artisan, "Craft " + std::to_string(lookup().ArtisanSkillCount));
    const CustomSkillResult r = addCustomSkill(lookup(), "Artisan", "Glass Blowing");
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.message, "The Artisan skill table is full (200 skills): 'Glass Blowing' is not added.");
    EXPECT_EQ(lookup().ArtisanSkillCount, Lookup::ArtisanSkillCapacity);
    // The refusal comes before any writing: not even the user folder has been created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "UserData"));
}
