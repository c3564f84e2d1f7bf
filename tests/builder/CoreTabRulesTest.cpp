// The core pages' plain rules: legendary status, point additions, the name pick, the attribute
// table's texts and the two attribute budgets.
#include "CoreTabRules.h"

#include <gtest/gtest.h>

#include <climits>

#include "CharacterTestTables.h"

using namespace CoreTabRules;

// The pairs sit on both sides of each threshold, and each threshold is four times the one before:
// 10000, 40000, 160000, 640000, 2560000. INT_MAX lies above the next fourfold step, 10240000, yet
// still reads "Level 5", so the scale ends there.
TEST(CoreTabRules, LegendaryStatusAtEachFourfoldThreshold) {
    const std::pair<long long, const char*> cases[] = {
        {0, "None"},           {9999, "None"},        {10000, "Level 1"},  {39999, "Level 1"},
        {40000, "Level 2"},    {159999, "Level 2"},   {160000, "Level 3"}, {639999, "Level 3"},
        {640000, "Level 4"},   {2559999, "Level 4"},  {2560000, "Level 5"}, {INT_MAX, "Level 5"},
    };
    for (const auto& [points, status] : cases) EXPECT_EQ(legendaryStatus(points), status) << points;
}

TEST(CoreTabRules, PointsAddWithoutLeavingTheThirtyTwoBitRange) {
    EXPECT_EQ(addPoints(100, 50), 150);
    EXPECT_EQ(addPoints(100, -150), -50);
    EXPECT_EQ(addPoints(INT_MAX - 1, 1), INT_MAX);
    // A sum outside the int range must come back as a false result, not as a wrapped number. A
    // negative sum such as 100 - 150 = -50 is valid and is returned as it is.
    EXPECT_FALSE(addPoints(INT_MAX, 1));
    EXPECT_FALSE(addPoints(INT_MIN, -1));
    // The share is a tenth with the fraction dropped, so 1009 gives 100 and 9 gives 0. A negative
    // amount gives 0, not -50.
    EXPECT_EQ(familiarShare(1009), 100);
    EXPECT_EQ(familiarShare(9), 0);
    EXPECT_EQ(familiarShare(-500), 0);
}

TEST(CoreTabRules, NameIndexIsTheDrawModuloTheTableSize) {
    EXPECT_EQ(nameIndex(17, 5), 2);
    EXPECT_EQ(nameIndex(4, 5), 4);
    EXPECT_EQ(nameIndex(17, 0), 0); // an empty table
    // In C++ -3 % 5 is -3, which would index before the table. The expected 2 is that remainder
    // plus the table size.
    EXPECT_EQ(nameIndex(-3, 5), 2);
}

TEST(CoreTabRules, MovementFlyingAndRecoveryTexts) {
    CharacterTestTables tables;
    Lookup& lookup = *tables.lookup;
    lookup.Attributes[12].FullMovement = 12;
    lookup.Attributes[12].CombatMovement = 6;
    lookup.Attributes[150].FullMovement = 99;
    lookup.Attributes[150].CombatMovement = 50;
    EXPECT_EQ(movementText(lookup, 12), "12/6");
    EXPECT_EQ(movementText(lookup, 0), "0/0");
    EXPECT_EQ(movementText(lookup, -4), "0/0");
    EXPECT_EQ(movementText(lookup, 400), "99/50"); // beyond the table: its last row
    EXPECT_EQ(flyingText(lookup, 10, -255), "N/A");
    EXPECT_EQ(flyingText(lookup, 10, -10), "N/A");
    // The modifier is added to the first value before the row is read: 10 + 2 reads row 12. A sum
    // of 0 or less, as in the two cases above, means no flight.
    EXPECT_EQ(flyingText(lookup, 10, 2), "12/6");
    // The half sign is expected as the single byte 0xBD, its Latin-1 code, not as UTF-8. Other
    // fractions are cut off, so 2.9 reads "2".
    EXPECT_EQ(recoveryTestsText(0.5f), "\xBD");
    EXPECT_EQ(recoveryTestsText(2.9f), "2");
    EXPECT_EQ(recoveryTestsText(1.0f), "1");
}

TEST(CoreTabRules, AttributeBudgetsAndTheirWarnings) {
    CharacterTestTables tables;
    Lookup& lookup = *tables.lookup;
    // With a cost equal to the value, the points spent are the plain sum of the bases: six fives
    // use up 30, and one six makes it 31.
    for (int v = 0; v <= Lookup::MaxAttributeValue; ++v) lookup.Attributes[static_cast<std::size_t>(v)].PointCost = v;
    struct CoreTabCase {
        int bases[6];
        int increases[6];
        int budget;
        int circle;
        int left;
        bool pointsWarning;
        int increasesLeft;
        bool increasesWarning;
    };
    // The rows fit one increase for each circle above the first: circle 3 allows two, circle 1
    // none. Circle 0 also allows none rather than -1, so its single increase leaves -1. Increases
    // do not touch the attribute points.
    const CoreTabCase cases[] = {
        {{5, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}, 30, 0, 0, false, 0, false},  // exactly the budget
        {{6, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}, 30, 0, -1, true, 0, false},  // one over
        {{5, 5, 5, 5, 5, 5}, {1, 0, 0, 0, 0, 0}, 30, 0, 0, false, -1, true},  // no discipline, one increase
        {{5, 5, 5, 5, 5, 5}, {1, 1, 0, 0, 0, 0}, 30, 3, 0, false, 0, false},  // circle 3, two increases
        {{5, 5, 5, 5, 5, 5}, {1, 1, 1, 0, 0, 0}, 30, 3, 0, false, -1, true},  // circle 3, three
        {{5, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}, 30, 1, 0, false, 0, false},  // circle 1, none
    };
    for (const CoreTabCase& k : cases) {
        const AttributeBudgets b = attributeBudgets(lookup, k.bases, k.increases, k.budget, k.circle);
        EXPECT_EQ(b.pointsLeft, k.left);
        EXPECT_EQ(b.pointsWarning, k.pointsWarning);
        EXPECT_EQ(b.increasesLeft, k.increasesLeft);
        EXPECT_EQ(b.increasesWarning, k.increasesWarning);
    }
}
