// Generation methods, rolls on a scripted random source, race limits and the modifier summary.
#include "AttributeGeneration.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Functions.h"
#include "Lookup.h"
#include "Race.h"

namespace {

using namespace AttributeGeneration;

// Each die shows the next of these faces.
class ScriptedDice {
  public:
    // The installed source returns the face minus one, so faces 1 to 6 arrive as 0 to 5 and the
    // rolling code adds the one back. A roll beyond the end of the script makes at() throw. The
    // lambda holds this, so the object must stay in place while it is installed.
    explicit ScriptedDice(std::vector<int> faces) : faces_(std::move(faces)) {
        setRandomSource([this] { return faces_.at(next_++) - 1; });
    }
    // The random source is shared by the whole program; left installed, it would point at a
    // destroyed object in the next test.
    ~ScriptedDice() { resetRandomSource(); }
    std::size_t used() const { return next_; }

  private:
    std::vector<int> faces_;
    std::size_t next_ = 0;
};

// Gives each test its own Lookup on a folder that does not exist, then sets a cost of ten points
// per attribute value. Expected budgets are therefore ten times the sum of the bases.
class AttributeGenerationTest : public ::testing::Test {
  protected:
    std::unique_ptr<Lookup> lookup =
        std::make_unique<Lookup>(std::filesystem::path("/nonexistent-rule-tables"));
    AttributeGenerationTest() {
        for (int v = 0; v <= Lookup::MaxAttributeValue; ++v)
            lookup->Attributes[static_cast<std::size_t>(v)].PointCost = v * 10;
    }
};

// The text must match exactly. "Point Buy" lacks one letter of "Points Buy" and gets the same
// controls as the in-order roll: rolling, but no priority list and no buying.
TEST(AttributeMethods, ControlsOfEachMethod) {
    const struct {
        const char* text;
        bool list, roll, buy;
    } cases[] = {{"Points Buy", false, false, true},
                 {"3d6 In order", false, true, false},
                 {"4d6 Optimized", true, true, false},
                 {"6-5-4-4-3-3 Optimized", true, true, false},
                 {"Point Buy", false, true, false} /* the new character's text is no item */};
    for (const auto& k : cases) {
        const MethodControls c = methodControls(k.text);
        EXPECT_EQ(c.priorityListEnabled, k.list) << k.text;
        EXPECT_EQ(c.rollEnabled, k.roll) << k.text;
        EXPECT_EQ(c.pointsBuy, k.buy) << k.text;
    }
}

// A successful move swaps two neighbours and selected follows the moved entry. At either end, or
// with -1 for no selection, the move is refused with false.
TEST(AttributeMethods, PriorityListUpAndDown) {
    Six order{0, 1, 2, 3, 4, 5};
    int selected = 0;
    EXPECT_FALSE(moveUp(order, selected));
    EXPECT_TRUE(moveDown(order, selected));
    EXPECT_EQ(order, (Six{1, 0, 2, 3, 4, 5}));
    EXPECT_EQ(selected, 1);
    selected = 5;
    EXPECT_FALSE(moveDown(order, selected));
    EXPECT_TRUE(moveUp(order, selected));
    EXPECT_EQ(order, (Six{1, 0, 2, 3, 5, 4}));
    EXPECT_EQ(selected, 4);
    selected = -1;
    EXPECT_FALSE(moveUp(order, selected));
    EXPECT_FALSE(moveDown(order, selected));
}

TEST_F(AttributeGenerationTest, InOrderRollsAndTheirBudget) {
    ScriptedDice dice({1, 2, 3, 6, 6, 6, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5});
    const Roll roll = rollAttributes("3d6 In order", {0, 1, 2, 3, 4, 5}, *lookup);
    ASSERT_TRUE(roll.rolled);
    // Three faces go to each attribute in turn: 1+2+3 is 6, 6+6+6 is 18, and so on. The bases add
    // up to 66, hence the budget of 660.
    EXPECT_EQ(roll.bases, (Six{6, 18, 6, 9, 12, 15}));
    EXPECT_EQ(roll.budget, 660); // the budget is their cost: no points left
    EXPECT_EQ(dice.used(), 18u);
}

TEST_F(AttributeGenerationTest, OptimizedRollsGoOntoThePriorityList) {
    // 6d6 -> 18, 5d6 -> 15, 4d6 -> 12, 4d6 -> 9, 3d6 -> 6, 3d6 -> 3.
    ScriptedDice dice({6, 1, 6, 1, 6, 1, 5, 5, 1, 5, 1, 4, 1, 4, 4, 3, 3, 1, 3, 2, 2, 2, 1, 1, 1});
    // Each entry is the index of the attribute that takes the next roll: 18 goes to index 1, 15 to
    // index 2 and 12 to index 0. The bases add up to 63, hence 630.
    const Six priority{1, 2, 0, 3, 4, 5}; // Strength, Toughness, Dexterity, ...
    const Roll roll = rollAttributes("6-5-4-4-3-3 Optimized", priority, *lookup);
    EXPECT_EQ(roll.bases, (Six{12, 18, 15, 9, 6, 3}));
    EXPECT_EQ(roll.budget, 630);
    EXPECT_EQ(dice.used(), 25u);
}

TEST_F(AttributeGenerationTest, FourDiceKeepTheBestThreeAndOtherTextsRollNothing) {
    // Six attributes with four dice each use exactly 24 faces. Three ones make 3, where a sum of
    // all four dice would make 4. The calls below that must not roll would run past the script.
    ScriptedDice dice(std::vector<int>(24, 1));
    const Roll roll = rollAttributes("4d6 Optimized", {5, 4, 3, 2, 1, 0}, *lookup);
    EXPECT_EQ(roll.bases, (Six{3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(dice.used(), 24u);
    EXPECT_FALSE(rollAttributes("Points Buy", {0, 1, 2, 3, 4, 5}, *lookup).rolled);
    EXPECT_FALSE(rollAttributes("3d6 in order", {0, 1, 2, 3, 4, 5}, *lookup).rolled);
    EXPECT_EQ(dice.used(), 24u);
    // 200 is charged as the top row, which costs 1500, and -1 as row 0, which costs nothing; the
    // four fives cost 50 each.
    EXPECT_EQ(pointCost({200, -1, 5, 5, 5, 5}, *lookup), 1500 + 0 + 200); // rows at the nearest bound
}

// The summary skips modifiers of zero, follows attribute order rather than the order of
// assignment, and keeps a space after the last entry. Index 0 is Dexterity, 1 Strength and 5
// Charisma; an index past the six attributes gives a modifier of 0.
TEST(RaceRules, ModifierSummaryAndLimits) {
    Race race;
    EXPECT_EQ(raceModifierSummary(race), "");
    race.StrengthModifier = 1;
    race.CharismaModifier = -1;
    EXPECT_EQ(raceModifierSummary(race), "Strength +1 Charisma -1 ");
    race.DexterityModifier = 2;
    race.WillpowerModifier = -3;
    EXPECT_EQ(raceModifierSummary(race), "Dexterity +2 Strength +1 Willpower -3 Charisma -1 ");

    race.DexterityMaximum = 16;
    race.StrengthMinimum = 2;
    EXPECT_EQ(clampToRace(race, 0, 18), 16);
    EXPECT_EQ(clampToRace(race, 1, 2), 2); // the attribute handler raises it to 3 later
    EXPECT_EQ(clampToRace(race, 1, 1), 2);
    EXPECT_EQ(raceModifier(race, 5), -1);
    EXPECT_EQ(raceModifier(race, 6), 0);
}

} // namespace
