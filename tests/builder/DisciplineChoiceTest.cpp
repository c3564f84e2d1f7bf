// Adopting, promoting and forgetting disciplines, the race restriction and the free talent ranks.
#include "DisciplineChoice.h"

#include <gtest/gtest.h>

#include "Character.h"
#include "CharacterTestTables.h"

namespace {
Discipline discipline(const std::string& name, int circles, const std::string& restrictions = {}) {
    Discipline d;
    d.Identifier = name + "Id";
    d.Name = name;
    d.NumberOfCircles = circles;
    d.RacialRestrictions = restrictions;
    return d;
}
} // namespace

TEST(DisciplineChoice, RaceRestrictionIsAPlainSubstringAndOnlyWhileTheOptionIsOn) {
    Character c;
    Race race;
    race.Name = "Stonekin";
    c.SetRace(race);
    const Discipline d = discipline("Warden", 15, "Tallfolk, Stonekin");
    EXPECT_EQ(DisciplineChoice::raceRefusal(c, d, true),
              "Members of the Stonekin Race cannot learn the Discipline Warden.");
    EXPECT_EQ(DisciplineChoice::raceRefusal(c, d, false), "");
    EXPECT_EQ(DisciplineChoice::raceRefusal(c, discipline("Warden", 15, "stonekin"), true), ""); // case counts
}

TEST(DisciplineChoice, StatesFromNonAdeptToTwoDisciplinesAndBack) {
    Character c;
    c.SecondDisciplineMinCircle = 5;
    const Discipline warden = discipline("Warden", 15);
    const Discipline singer = discipline("Singer", 12);
    EXPECT_EQ(DisciplineChoice::secondLabel(c).text, ""); // non-adept: the label rule does not apply

    DisciplineChoice::adoptFirst(c, warden);
    EXPECT_EQ(c.FirstDiscipline.Name, "Warden");
    EXPECT_EQ(c.FirstDiscipline.CircleReached, 1);
    EXPECT_EQ(DisciplineChoice::secondLabel(c).text, "(No Second Discipline)");
    EXPECT_FALSE(DisciplineChoice::secondLabel(c).enabled);
    EXPECT_FALSE(DisciplineChoice::canAddSecond(c, singer));

    c.FirstDiscipline.CircleReached = 5;
    EXPECT_EQ(DisciplineChoice::secondLabel(c).text, "(Second Discipline)");
    EXPECT_TRUE(DisciplineChoice::secondLabel(c).enabled);
    EXPECT_FALSE(DisciplineChoice::canAddSecond(c, warden)); // the first itself
    EXPECT_TRUE(DisciplineChoice::canAddSecond(c, singer));

    DisciplineChoice::adoptSecond(c, singer);
    c.SecondDiscipline.CircleReached = 3;
    EXPECT_EQ(DisciplineChoice::secondLabel(c).text, ""); // a second is held: its name stays
    EXPECT_FALSE(DisciplineChoice::canAddSecond(c, discipline("Third", 4)));

    DisciplineChoice::forgetFirst(c); // the second becomes the first, with its own circle
    EXPECT_EQ(c.FirstDiscipline.Name, "Singer");
    EXPECT_EQ(c.FirstDiscipline.CircleReached, 3);
    EXPECT_EQ(c.FirstDiscipline.NumberOfCircles, 12);
    EXPECT_EQ(c.SecondDiscipline.CircleReached, 0);
    EXPECT_EQ(c.SecondDiscipline.Name, "");

    DisciplineChoice::forgetFirst(c);
    EXPECT_EQ(c.FirstDiscipline.CircleReached, 0);
    EXPECT_EQ(c.FirstDiscipline.Name, "");
}

TEST(DisciplineChoice, AutoAssignGivesEightFreeRanksOverSixSlots) {
    Character c;
    Discipline d = discipline("Warden", 15);
    setCircleTalents(d, 1, {makeTalent("A", 0), makeTalent("B", 3), makeTalent("C", 0), makeTalent("D", 0)});
    DisciplineChoice::adoptFirst(c, d);
    DisciplineChoice::autoAssignFreeTalentRanks(c);
    const int free[] = {0, 2, 2, 1, 1, 1, 1};
    const int ranks[] = {0, 2, 3, 1, 1, 1, 1}; // a rank above its free ranks is kept
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(c.FirstDiscipline.ranks(1, t).FreeRanks, free[t]) << t;
        EXPECT_EQ(c.FirstDiscipline.ranks(1, t).Rank, ranks[t]) << t;
    }
    // Four talents in the circle: two of the eight free ranks are left for the talents page.
    EXPECT_EQ(c.FreeTalentRanksLeft(), 2);
}
