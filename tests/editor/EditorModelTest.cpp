// The editor rules that need no window.
#include <gtest/gtest.h>

#include <memory>

#include "EditorModel.h"
#include "Functions.h"

// The blank character is the only one removed; the tab and the line break in the last case stay.
TEST(RemoveSpaces, DropsBlanksOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"New Artisan Skill", "NewArtisanSkill"}, {"", ""}, {"   ", ""}, {"a\tb\nc d", "a\tb\ncd"}};
    for (const Case& c : cases) {
        // The old content shows that the result replaces what the output string held and is not
        // appended to it.
        std::string out = "stale";
        RemoveSpaces(out, c.in);
        EXPECT_EQ(out, c.out) << c.in;
    }
    std::string same = "x y";
    // Input and output may be the same string, so the output must not be cleared before the input
    // has been read.
    RemoveSpaces(same, same);
    EXPECT_EQ(same, "xy");
}

TEST(EditorDefaults, NewRecordsOfTheEditor) {
    EXPECT_EQ(newEditorRace().Identifier, "New");
    EXPECT_EQ(newEditorRace().Name, "(New Race)");
    EXPECT_EQ(newEditorRace().RuleSet, "");
    EXPECT_EQ(newEditorSkill(1).TypeKey, 1);
    EXPECT_EQ(newEditorSkill(1).Page, "");
    EXPECT_EQ(newEditorGeneralSkill().TypeKey, 2);
    // The arguments are the singular, the number of entries and the plural, in the order in which
    // they are needed for the message.
    EXPECT_EQ(tableFullMessage("race", 39, "races"), "The race table is full (39 races); nothing was added.");
}

namespace {

// Googletest builds a new fixture for every test, so each one starts with its own fresh Lookup and
// changes to the tables do not carry over.
class CircleAbilities : public ::testing::Test {
  protected:
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);

    // The description is the same for every ability, since it is the fallback for the identifier
    // when all modifiers are 0. The arguments left out are 0 and add nothing to the identifier.
    CircleAbility ability(int pdef, int sodef = 0, int ini = 0, int maxk = 0) {
        CircleAbility a;
        a.Description = "Two words";
        a.PhysicalDefenseModifier = pdef;
        a.SocialDefenseModifier = sodef;
        a.InitiativeModifier = ini;
        a.MaximumKarmaModifier = maxk;
        return a;
    }
};

} // namespace

TEST_F(CircleAbilities, IdentifierFromTheModifiersMadeUnique) {
    // The count of 3 brings slots 1 and 2, which are given identifiers below, into the search for
    // clashes.
    lookup->CircleAbilityCount = 3;
    // The last argument is the slot the ability belongs to, which is left out when clashes are
    // looked for. Each modifier other than 0 adds its short name and its value.
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2), 0), "PDef2");
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2, 1), 0), "PDef2SoDef1");
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(0, 0, 1, 2), 0), "Ini1MaxK2");
    // A negative modifier keeps its sign in the identifier.
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(-1), 0), "PDef-1");
    lookup->CircleAbilities[1].Identifier = "PDef2";
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2), 0), "PDef2_1");
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2), 1), "PDef2"); // its own slot does not count
    lookup->CircleAbilities[2].Identifier = "PDef2_1";
    // The suffix counts up until the identifier is free: PDef2 is in slot 1 and PDef2_1 in slot 2,
    // so the next is PDef2_2.
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(2), 0), "PDef2_2");
    // No modifiers: the description, made unique as well.
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(0), 0), "Two words");
    lookup->CircleAbilities[2].Identifier = "Two words";
    EXPECT_EQ(circleAbilityIdentifier(*lookup, ability(0), 0), "Two words_1");
}

// The journal replaces an ability in the circles of all disciplines that use it and remembers
// enough to undo that. Two changes in a row are carried here, then several that must be refused,
// and at the end everything is put back at once.
TEST_F(CircleAbilities, CarryingReachesEveryCircleAndADiscardPutsItBack) {
    lookup->DisciplineCount = 2;
    for (int d = 1; d <= 2; ++d) {
        Discipline& discipline = lookup->Disciplines[static_cast<std::size_t>(d)];
        discipline.Identifier = "D" + std::to_string(d);
        discipline.NumberOfCircles = 3;
        discipline.Circles.edit()[1].Ability.Identifier = "PDef2";
        discipline.Circles.edit()[2].Ability.Identifier = "(Not Defined)";
        discipline.Circles.edit()[3].Ability.Identifier = "(New Circle Ability)";
    }
    // The discipline has three circles, so the fourth is out of use. It gets the same identifier
    // to show that the carrying stops at NumberOfCircles.
    lookup->Disciplines[1].Circles.edit()[4].Ability.Identifier = "PDef2"; // beyond its circles
    CircleCarryJournal journal;
    CircleAbility changed = ability(2, 1);
    changed.Identifier = "PDef2SoDef1";
    // The circles are found by the old identifier and receive the whole changed ability, its
    // modifiers as well as its new identifier.
    journal.carry(*lookup, "PDef2", changed);
    EXPECT_EQ(lookup->Disciplines[1].Circles[1].Ability.Identifier, "PDef2SoDef1");
    EXPECT_EQ(lookup->Disciplines[2].Circles[1].Ability.SocialDefenseModifier, 1);
    EXPECT_EQ(lookup->Disciplines[1].Circles[4].Ability.Identifier, "PDef2");
    changed.SocialDefenseModifier = 3;
    changed.Identifier = "PDef2SoDef3";
    // The second change has to look for the identifier the first one wrote, as no circle in use
    // holds PDef2 any longer.
    journal.carry(*lookup, "PDef2SoDef1", changed);
    EXPECT_EQ(lookup->Disciplines[2].Circles[1].Ability.Identifier, "PDef2SoDef3");
    // Placeholders are never carried, in either direction.
    CircleAbility fresh;
    fresh.Identifier = "PDef5";
    // Circles 3 and 2 hold these two placeholders in both disciplines, so a plain search by
    // identifier would have found them and written PDef5 there.
    journal.carry(*lookup, "(New Circle Ability)", fresh);
    journal.carry(*lookup, "(Not Defined)", fresh);
    EXPECT_EQ(lookup->Disciplines[1].Circles[3].Ability.Identifier, "(New Circle Ability)");
    EXPECT_EQ(lookup->Disciplines[1].Circles[2].Ability.Identifier, "(Not Defined)");
    fresh.Identifier = "";
    // Here the new identifier is what stops the carrying: the old one is in use in circle 1, which
    // keeps it.
    journal.carry(*lookup, "PDef2SoDef3", fresh);
    EXPECT_EQ(lookup->Disciplines[1].Circles[1].Ability.Identifier, "PDef2SoDef3");

    // The way back leads to the state before the first change, PDef2, and not to PDef2SoDef1,
    // which stood there in between.
    journal.restore(*lookup);
    EXPECT_EQ(lookup->Disciplines[1].Circles[1].Ability.Identifier, "PDef2");
    EXPECT_EQ(lookup->Disciplines[2].Circles[1].Ability.Identifier, "PDef2");
}

// In the expected results the modifier and the maximum add up to at most 25, and the modifier and
// the minimum to at least 1. The value the user changed stands, and the other one of the pair
// gives way: modifier 10 with maximum 18 would be 28, so the maximum drops to 15; modifier -5 with
// minimum 3 would be -2, so the minimum rises to 6.
TEST(RaceLimits, TheFourCouplingCases) {
    struct Case {
        const char* what;
        AttributeLimits start;
        char changed; // 'm' modifier, 'n' minimum, 'x' maximum
        int value;
        AttributeLimits result;
    } cases[] = {
        {"modifier +10 with maximum 18", {0, 3, 18}, 'm', 10, {10, 3, 15}},
        {"modifier -5 with minimum 3", {0, 3, 18}, 'm', -5, {-5, 6, 18}},
        {"minimum 3 while the modifier is -3", {-3, 4, 18}, 'n', 3, {-2, 3, 18}},
        {"maximum 17 to 18 while the modifier is 8", {8, 3, 17}, 'x', 18, {7, 3, 18}},
        {"no coupling needed", {1, 5, 12}, 'm', 2, {2, 5, 12}},
        {"requests beyond a spinner are clamped", {0, 3, 18}, 'm', 40, {10, 3, 15}},
    };
    for (const Case& c : cases) {
        // When a minimum or a maximum is changed, it is the modifier that gives way: maximum 18
        // with modifier 8 would be 26, so the modifier becomes 7. In the last case 40 is first cut
        // to 10, and only then is the maximum adjusted to 15.
        const AttributeLimits r = c.changed == 'm'   ? afterModifierChange(c.start, c.value)
                                  : c.changed == 'n' ? afterMinimumChange(c.start, c.value)
                                                     : afterMaximumChange(c.start, c.value);
        EXPECT_EQ(r.modifier, c.result.modifier) << c.what;
        EXPECT_EQ(r.minimum, c.result.minimum) << c.what;
        EXPECT_EQ(r.maximum, c.result.maximum) << c.what;
    }
}

TEST(RaceLimits, KarmaDiceOfAStepOutsideTheTableAtTheNearestStep) {
    auto lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
    // Only the steps expected to be shown have a text: 1 and 100 as the ends of the range, 12 as a
    // step inside it.
    lookup->DiceTexts[1] = "D4-2";
    lookup->DiceTexts[12] = "2D6";
    lookup->DiceTexts[100] = "many";
    EXPECT_EQ(karmaDiceText(*lookup, 12), "2D6");
    // Steps 0 and -7 lie below the table and take the text of step 1; 255 lies above it and takes
    // that of step 100.
    EXPECT_EQ(karmaDiceText(*lookup, 0), "D4-2");
    EXPECT_EQ(karmaDiceText(*lookup, -7), "D4-2");
    EXPECT_EQ(karmaDiceText(*lookup, 255), "many");
}

namespace {

class ListEditors : public ::testing::Test {
  protected:
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);

    // Fills discipline d from nested lists, one inner list of talent identifiers for each circle.
    // An empty outer list gives a discipline without circles.
    void discipline(int d, const std::string& identifier, std::vector<std::vector<std::string>> circles) {
        Discipline& dis = lookup->Disciplines[static_cast<std::size_t>(d)];
        dis.Identifier = identifier;
        dis.Name = identifier + " Name";
        dis.NumberOfCircles = static_cast<int>(circles.size());
        for (std::size_t c = 0; c < circles.size(); ++c) {
            // Circles and talent slots are counted from 1 while the vectors start at 0, hence the
            // + 1 here and for the talents below.
            Circle& circle = dis.Circles.edit()[c + 1];
            circle.NumberOfTalents = static_cast<int>(circles[c].size());
            for (std::size_t t = 0; t < circles[c].size(); ++t) {
                circle.Talents[t + 1].Identifier = circles[c][t];
                circle.Talents[t + 1].Name = circles[c][t] + " talent";
            }
        }
        // Disciplines are counted from 1, so the count is also the highest slot in use. Taking the
        // larger value keeps it right when a lower slot is filled later.
        lookup->DisciplineCount = std::max(lookup->DisciplineCount, d);
    }
    // Knacks are appended, so their indices follow the order of the calls, and the expected
    // branches below rely on that.
    void knack(const std::string& name, const std::string& disciplineIdentifier) {
        Knack k;
        k.Name = name;
        k.Discipline = disciplineIdentifier;
        // This assertion returns from the function it stands in, which therefore has to be void;
        // the calling test goes on after a failure.
        ASSERT_TRUE(appendBounded(lookup->Knacks, lookup->KnackCount, k));
    }
};

} // namespace

// The array holds four values but only three are in use. Removing index 0 turns 1, 2, 3 into 2, 3
// and lowers the count to 2.
TEST(RemoveSlot, LaterSlotsMoveDownAndNothingBelowZero) {
    std::array<int, 4> table{1, 2, 3, 4};
    int count = 3;
    EXPECT_TRUE(removeUsed(table, count, 0));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(table[1], 3);
    EXPECT_TRUE(removeUsed(table, count, 1)); // the last used slot: nothing moves
    EXPECT_EQ(count, 1);
    EXPECT_EQ(table[0], 2);
    // Index 1 is now equal to the count and so names no used slot: the call returns false and
    // leaves the count alone.
    EXPECT_FALSE(removeUsed(table, count, 1));
    EXPECT_TRUE(removeUsed(table, count, 0));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(removeUsed(table, count, 0)); // empty: nothing, no count below 0
    EXPECT_EQ(count, 0);
}

TEST_F(ListEditors, NewSkillsOfEachKindAndTheirFullTables) {
    struct Case {
        int kind;
        const char* name;
        const char* identifier;
        // A pointer to the counter's member lets one loop read and set the counter of each kind.
        int32_t Lookup::*count;
        int capacity;
        const char* full;
    } cases[] = {
        {ArtisanKind, "New Artisan Skill", "NewArtisanSkill", &Lookup::ArtisanSkillCount,
         Lookup::ArtisanSkillCapacity, "The artisan-skill table is full (200 skills); nothing was added."},
        {KnowledgeKind, "New Knowledge Skill", "NewKnowledgeSkill", &Lookup::KnowledgeSkillCount,
         Lookup::KnowledgeSkillCapacity, "The knowledge-skill table is full (200 skills); nothing was added."},
        {GeneralKind, "New General Skill", "NewGeneralSkill", &Lookup::GeneralSkillCount,
         Lookup::GeneralSkillCapacity, "The general-skill table is full (500 skills); nothing was added."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(appendNewSkill(*lookup, c.kind), "");
        ASSERT_EQ((*lookup).*c.count, 1);
        const Skill& s = skillAt(*lookup, c.kind, 0);
        EXPECT_EQ(s.Name, c.name);
        EXPECT_EQ(s.Identifier, c.identifier);
        EXPECT_EQ(s.TypeKey, c.kind);
        EXPECT_EQ(s.Official, "No");
        EXPECT_EQ(s.Reference, "Custom Skill");
        EXPECT_EQ(s.Page, "");
        EXPECT_EQ(s.RuleSet, "2ed");
        EXPECT_EQ(findSkill(*lookup, c.kind, c.name), 0);
        // The third argument is the slot that is being named. Slot 1 finds the name taken by slot
        // 0, while slot 0 does not clash with itself.
        EXPECT_TRUE(skillNameTaken(*lookup, c.kind, 1, c.name));
        EXPECT_FALSE(skillNameTaken(*lookup, c.kind, 0, c.name)); // its own slot
        (*lookup).*c.count = c.capacity;
        // Only the counter was set to the capacity and no records were added, so the refusal
        // depends on the counter alone. The returned text is empty after success and holds the
        // message after a refusal.
        EXPECT_EQ(appendNewSkill(*lookup, c.kind), c.full);
        EXPECT_EQ((*lookup).*c.count, c.capacity);
    }
    // The same name in another kind is no clash.
    EXPECT_EQ(findSkill(*lookup, KnowledgeKind, "New Artisan Skill"), -1);
}

TEST_F(ListEditors, IdenticalGeneralSkillOfATalent) {
    Talent t;
    t.Identifier = "StoneSense";
    t.Name = "Stone Sense";
    t.AttributeKey = 3;
    t.Strain = "1";
    t.Official = "1ed";
    t.Reference = "Ledger 9";
    t.AttributeModifier = 4; // not carried: a general skill's modifier is its own
    // An empty text means that the skill was added; the type key 2 below is set by the function,
    // as the talent is given none here.
    EXPECT_EQ(addIdenticalGeneralSkill(*lookup, t), "");
    ASSERT_EQ(lookup->GeneralSkillCount, 1);
    const GeneralSkill& g = lookup->GeneralSkills[0];
    EXPECT_EQ(g.Identifier, "StoneSense");
    EXPECT_EQ(g.Name, "Stone Sense");
    EXPECT_EQ(g.TypeKey, 2);
    EXPECT_EQ(g.AttributeKey, 3);
    EXPECT_EQ(g.AttributeModifier, 0);
    EXPECT_EQ(g.Strain, "1");
    EXPECT_EQ(g.Official, "1ed");
    EXPECT_EQ(g.Reference, "Ledger 9");

    struct Refusal {
        const char* what;
        int attribute;
        int count;
        const char* message;
    } refusals[] = {
        {"same name again", 3, 1, "A general skill named 'Stone Sense' exists already; no general skill was added."},
        {"no attribute", -1, 1,
         "The talent 'Stone Sense' has no associated attribute, which a general skill needs; no general skill "
         "was added."},
        {"full table", 2, Lookup::GeneralSkillCapacity,
         "The general-skill table is full (500 skills); nothing was added."},
    };
    for (const Refusal& r : refusals) {
        t.AttributeKey = r.attribute;
        // The last row needs a name not yet used and a valid attribute, so that the full table is
        // the only ground for the refusal.
        if (r.count == Lookup::GeneralSkillCapacity) {
            t.Name = "Fresh Name";
            lookup->GeneralSkillCount = r.count;
        }
        EXPECT_EQ(addIdenticalGeneralSkill(*lookup, t), r.message) << r.what;
        EXPECT_EQ(lookup->GeneralSkillCount, r.count) << r.what;
    }
}

TEST_F(ListEditors, KnackCostsTalentsByCircleAndTreeBranches) {
    const std::vector<std::string> costs = knackCostItems(*lookup);
    // Entry i is 100 times Fibonacci[i + 1], as the check of entry 33 against Fibonacci[34] shows;
    // the 34 entries begin with 1, 2, 3, 5 times 100.
    ASSERT_EQ(costs.size(), 34u);
    EXPECT_EQ(costs[0], "100");
    EXPECT_EQ(costs[1], "200");
    EXPECT_EQ(costs[2], "300");
    EXPECT_EQ(costs[3], "500");
    EXPECT_EQ(costs[5], "1300");
    EXPECT_EQ(costs[33], std::to_string(100LL * lookup->Fibonacci[34]));

    discipline(1, "Tidecaller", {{"A", "B"}, {"C"}});
    discipline(2, "Ashwright", {{"D"}});
    discipline(3, "Tidecaller", {}); // a second discipline of one identifier
    EXPECT_EQ(findDiscipline(*lookup, "Ashwright"), 2);
    // Slots 1 and 3 share this identifier, and the lower slot is found. Disciplines start at slot
    // 1, so 0 can stand for not found.
    EXPECT_EQ(findDiscipline(*lookup, "Tidecaller"), 1);
    EXPECT_EQ(findDiscipline(*lookup, "Nobody"), 0);
    // The talents of all circles come in one list, circle after circle: A and B from circle 1,
    // then C from circle 2.
    const std::vector<CircleTalent> talents = circleTalents(*lookup, 1);
    ASSERT_EQ(talents.size(), 3u);
    EXPECT_EQ(talents[0].identifier, "A");
    EXPECT_EQ(talents[2].identifier, "C");
    EXPECT_EQ(talents[2].name, "C talent");
    // Slot 0 is no discipline and slot 4 is past the count of 3; both give an empty list.
    EXPECT_TRUE(circleTalents(*lookup, 0).empty());
    EXPECT_TRUE(circleTalents(*lookup, 4).empty());

    knack("Wave Step", "Tidecaller");
    knack("Ember Hand", "Ashwright");
    knack("Lost", "Nobody");
    knack("Tide Turn", "Tidecaller");
    const auto branches = knackBranches(*lookup);
    // There is one branch for each discipline, so discipline d has branch d - 1, and a branch
    // holds indices into the knack table. Knack 2, Lost, names no existing discipline and is in no
    // branch, while both Tidecaller disciplines list knacks 0 and 3.
    ASSERT_EQ(branches.size(), 3u);
    EXPECT_EQ(branches[0], (std::vector<int>{0, 3}));
    EXPECT_EQ(branches[1], (std::vector<int>{1}));
    EXPECT_EQ(branches[2], (std::vector<int>{0, 3}));
    // A knack is found by its name and discipline together; the same name under another discipline
    // gives -1.
    EXPECT_EQ(findKnack(*lookup, "Tide Turn", "Tidecaller"), 3);
    EXPECT_EQ(findKnack(*lookup, "Tide Turn", "Ashwright"), -1);
    EXPECT_EQ(knackIdentifier(lookup->Knacks[1]), "Ashwright Ember Hand");
}

TEST_F(ListEditors, EveryDisciplineHasABranch) {
    // The slots from 1 up to the last one are filled, which makes 99 disciplines because slot 0 is
    // not used.
    for (int d = 1; d <= Lookup::DisciplineCapacity - 1; ++d)
        discipline(d, "D" + std::to_string(d), {{"T"}});
    for (int k = 0; k < Lookup::KnackCapacity; ++k)
        knack("K" + std::to_string(k), "D" + std::to_string(1 + k % 99));
    const auto branches = knackBranches(*lookup);
    ASSERT_EQ(branches.size(), 99u);
    // Knack k goes to discipline 1 + k % 99, that is to branch k % 99. The last branch therefore
    // holds the knacks 98, 197 and 296.
    EXPECT_EQ(branches[98].size(), 3u);
    EXPECT_EQ(branches[98][0], 98);
}
