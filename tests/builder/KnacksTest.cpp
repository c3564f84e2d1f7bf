// Knack availability, finding the table knack, learning into a full list and forgetting.
#include "Knacks.h"

#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestTables.h"

namespace {

// The rank is the lowest talent rank at which the knack is offered, so the value passed here
// decides in which tests an entry shows up. Fields not set here keep their defaults.
Knack knack(const std::string& id, const std::string& name, const std::string& discipline,
            const std::string& talent, int rank) {
    Knack k;
    k.Identifier = id;
    k.Name = name;
    k.Discipline = discipline;
    k.Talent = talent;
    k.TalentRank = rank;
    return k;
}

// The tests expect plain table positions such as {0, 1, 4}, so reordering the table in the
// constructor or inserting before its end changes what those numbers mean.
class KnacksTest : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();

    KnacksTest() {
        Lookup& l = *tables.lookup;
        const Knack table[] = {
            knack("EmberwrightSparkStep", "Spark Step", "Emberwright", "Spark", 3),
            knack("AllQuickSpark", "Quick Spark", "All", "Spark", 1),
            knack("VeilweaverShadowStep", "Shadow Step", "Veilweaver", "Shadow", 2),
            knack("VeilweaverSparkVeil", "Spark Veil", "Veilweaver", "SparkCall", 4),
            knack("VeilweaverSparkStep", "Spark Step", "Veilweaver", "Spark", 1),
        };
        for (const Knack& k : table)
            l.Knacks[static_cast<std::size_t>(l.KnackCount++)] = k;
        // Three knacks name the talent "Spark" although the character holds "SparkCall", and the
        // tests still expect them to be offered, so availability does not need equal identifiers.
        // Looking up the talent's name does tell the two apart, see Details.
        l.Talents[0] = makeTalent("Spark Call", 0);
        l.Talents[0].Identifier = "SparkCall";
        l.TalentCount = 1;
    }
    Lookup& lookup() { return *tables.lookup; }
    // Puts Spark Call in circle 2, slot 1, the place that the linked talent and ranks(2, 1) refer
    // to later. CircleReached is 2, just enough for that talent to count.
    void firstDiscipline(int sparkRank) {
        c->FirstDiscipline.Identifier = "Emberwright";
        c->FirstDiscipline.CircleReached = 2;
        setCircleTalents(c->FirstDiscipline, 1, {makeTalent("Warding", 1)});
        Talent spark = makeTalent("Spark Call", sparkRank);
        spark.Identifier = "SparkCall";
        setCircleTalents(c->FirstDiscipline, 2, {spark});
    }
};

TEST_F(KnacksTest, AvailabilityByDisciplineTalentAndRank) {
    EXPECT_TRUE(Knacks::availableKnacks(*c, lookup()).empty()); // no discipline
    firstDiscipline(2);
    EXPECT_EQ(Knacks::availableKnacks(*c, lookup()),
              std::vector<int>{1}); // "All", rank 1; Spark Step needs 3
    firstDiscipline(3);
    EXPECT_EQ(Knacks::availableKnacks(*c, lookup()), (std::vector<int>{0, 1}));
    // The talent still has rank 3, so only the circle can take both knacks away.
    c->FirstDiscipline.CircleReached = 1; // the talent's circle is not reached
    EXPECT_TRUE(Knacks::availableKnacks(*c, lookup()).empty());
}

TEST_F(KnacksTest, SecondDisciplineCountsLinkedTalentsWithTheFirstsRank) {
    firstDiscipline(5);
    c->SecondDiscipline.Identifier = "Veilweaver";
    c->SecondDiscipline.CircleReached = 1;
    // Its own rank stays 0. LinkCircle 2 and LinkSlot 1 point at the first discipline's Spark
    // Call, whose rank 5 is what meets the 4 that Spark Veil needs.
    Talent linked = makeTalent("Spark Call", 0);
    linked.Identifier = "SparkCall";
    linked.LinkCircle = 2;
    linked.LinkSlot = 1;
    setCircleTalents(c->SecondDiscipline, 1, {makeTalent("Shadow", 2), linked});
    // Shadow Step by its own rank, Spark Veil and the Veilweaver's Spark Step by the first's rank 5.
    EXPECT_EQ(Knacks::availableKnacks(*c, lookup()), (std::vector<int>{0, 1, 2, 3, 4}));
    // Lowering the first discipline's rank to 3 reaches the second through the link: Spark Veil
    // needs 4 and drops out, while the Emberwright's Spark Step needs exactly 3 and stays.
    c->FirstDiscipline.ranks(2, 1).Rank = 3;
    EXPECT_EQ(Knacks::availableKnacks(*c, lookup()), (std::vector<int>{0, 1, 2, 4}));
}

TEST_F(KnacksTest, KnownKnacksAreNotOfferedAndForgettingOffersThemAgain) {
    firstDiscipline(3);
    // Positions 0 and 4 both carry the name "Spark Step", so the name alone does not settle which
    // one is found.
    const int table = Knacks::findTableKnack(*c, lookup(), "Spark Step");
    EXPECT_EQ(table, 0); // the one of the character's discipline
    const Knacks::LearnResult learned = Knacks::learnKnack(*c, lookup().Knacks[0]);
    EXPECT_EQ(learned.index, 0);
    EXPECT_EQ(Knacks::availableKnacks(*c, lookup()), std::vector<int>{1});
    Knacks::learnKnack(*c, lookup().Knacks[1]);
    // Quick Spark was learned second but sorts before Spark Step, so position 0 now holds it.
    // Forgetting 0 leaves one knack, which is why forgetting 1 then fails.
    EXPECT_EQ(c->Knacks[0]->Name, "Quick Spark"); // sorted by name
    EXPECT_TRUE(Knacks::forgetKnack(*c, 0));
    EXPECT_FALSE(Knacks::forgetKnack(*c, 1));
    EXPECT_EQ(Knacks::availableKnacks(*c, lookup()), std::vector<int>{1});
    EXPECT_EQ(Knacks::findTableKnack(*c, lookup(), "Nothing"), -1);

    // Raising the count alone makes the list full. The refusal must return -1 with a message and
    // leave the count as it was.
    c->KnackCount = Character::KnackCapacity;
    const Knacks::LearnResult full = Knacks::learnKnack(*c, lookup().Knacks[1]);
    EXPECT_EQ(full.index, -1);
    EXPECT_EQ(full.message, "The list of knacks is full (200 knacks): Quick Spark is not learned.");
    EXPECT_EQ(c->KnackCount, Character::KnackCapacity);
}

TEST_F(KnacksTest, Details) {
    EXPECT_EQ(Knacks::knackTalentName(lookup(), lookup().Knacks[3]), "Spark Call");
    EXPECT_EQ(Knacks::knackTalentName(lookup(), lookup().Knacks[0]), "Spark"); // no such table talent
    Knack k = lookup().Knacks[0];
    k.Reference = "Guide";
    k.Page = "12";
    EXPECT_EQ(Knacks::knackReferenceText(k), "Guide 12");
}

} // namespace
