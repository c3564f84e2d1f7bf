// The talents offered through Versatility and taking one.
#include "Versatility.h"

#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestTables.h"

namespace {

// Sets up two disciplines that share some talents, and a character of the first one at circle 3.
// Each talent of the tables is there for one rule: being the character's own, being excluded by
// name, or lying above the reached circle.
class VersatilityTest : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();

    VersatilityTest() {
        Lookup& l = *tables.lookup;
        for (const char* name : {"Warding", "Ash Sight", "Climbing", "Versatility", "Durability (Seven)",
                                 "Far Call", "Deep Lore"})
            l.Talents[static_cast<std::size_t>(l.TalentCount++)] = makeTalent(name, 0);
        // Two disciplines of the tables: the character's own and another one.
        Discipline own;
        own.Identifier = "Emberwright";
        own.NumberOfCircles = 15;
        setCircleTalents(own, 1, {makeTalent("Warding", 0), makeTalent("Durability (Seven)", 0)});
        // Above the reached circle 3, but still a talent of the character's own discipline.
        setCircleTalents(own, 5, {makeTalent("Deep Lore", 0)});
        Discipline other;
        other.Identifier = "Veilweaver";
        setCircleTalents(other, 1, {makeTalent("Warding", 0), makeTalent("Versatility", 0)});
        setCircleTalents(other, 2, {makeTalent("Ash Sight", 0), makeTalent("Durability (Seven)", 0)});
        // Ash Sight is in circle 2 as well, so the candidate has to carry the lower of the two.
        setCircleTalents(other, 3, {makeTalent("Climbing", 0), makeTalent("Ash Sight", 0)});
        setCircleTalents(other, 4, {makeTalent("Far Call", 0)});
        // The disciplines stand at 1 and 2 with a count of 2: the tables count them from 1.
        l.Disciplines[1] = own;
        l.Disciplines[2] = other;
        l.DisciplineCount = 2;
        // The character gets a copy, so the circle set next does not touch the table's discipline.
        c->FirstDiscipline = own;
        c->FirstDiscipline.CircleReached = 3;
    }
    Lookup& lookup() { return *tables.lookup; }
    // A candidate holds an index into the talent table. Turning it into a name keeps the expected
    // lists independent of the table's order.
    std::vector<std::pair<std::string, int>> names(const std::vector<Versatility::Candidate>& candidates) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& k : candidates)
            out.emplace_back(lookup().Talents[static_cast<std::size_t>(k.talent)].Name, k.circle);
        return out;
    }
};

TEST_F(VersatilityTest, CandidatesWithTheirLowestCircle) {
    // Circles 1..3 of every discipline; own talents (Deep Lore of circle 5 too), Versatility and
    // Durability are left out.
    EXPECT_EQ(names(Versatility::versatilityCandidates(*c, lookup())),
              (std::vector<std::pair<std::string, int>>{{"Ash Sight", 2}, {"Climbing", 3}}));
    // Far Call is a circle 4 talent and is offered as soon as that circle is reached.
    c->FirstDiscipline.CircleReached = 4;
    EXPECT_EQ(names(Versatility::versatilityCandidates(*c, lookup())).back(),
              (std::pair<std::string, int>{"Far Call", 4}));
}

TEST_F(VersatilityTest, TakingATalent) {
    // This list is kept for all the calls below and not refreshed after a talent is taken.
    std::vector<Versatility::Candidate> candidates = Versatility::versatilityCandidates(*c, lookup());
    Versatility::TakeResult r = Versatility::takeVersatilityTalent(*c, lookup(), "Ash Sight", candidates);
    EXPECT_TRUE(r.added);
    EXPECT_EQ(c->VersatilityTalentCount, 1);
    EXPECT_EQ(c->VersatilityTalents[0].Name, "Ash Sight");
    // The circle is stored next to the talent under the same index; 2 is the one the candidate
    // carried.
    EXPECT_EQ(c->VersatilityTalentCircles[0], 2);
    EXPECT_EQ(names(Versatility::versatilityCandidates(*c, lookup())),
              (std::vector<std::pair<std::string, int>>{{"Climbing", 3}})); // taken ones are not offered

    r = Versatility::takeVersatilityTalent(*c, lookup(), "Nowhere", candidates);
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.message, "Talent not found Nowhere.");

    // Only the count is raised. Climbing is still in the kept list, so the refusal comes from the
    // full capacity and not from a failed search.
    c->VersatilityTalentCount = Character::VersatilityTalentCapacity;
    r = Versatility::takeVersatilityTalent(*c, lookup(), "Climbing", candidates);
    EXPECT_FALSE(r.added);
    // A refusal leaves the count as it was, and the message only has to say something.
    EXPECT_EQ(c->VersatilityTalentCount, Character::VersatilityTalentCapacity);
    EXPECT_FALSE(r.message.empty());
}

} // namespace
