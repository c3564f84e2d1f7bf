// The familiar window's bonus limits and the base creatures it offers.
#include "FamiliarLimits.h"

#include <gtest/gtest.h>

#include <memory>

#include "Creature.h"
#include "Lookup.h"

namespace {

using namespace FamiliarLimits;

// The arguments are the circle, the bonuses already bought, whether the character has bought
// Durability, and whether the limits bind. A bonus may rise to the circle less what the others of
// its group hold: at circle 2 with Strength 1, Dexterity and Toughness stop at 2 - 1 = 1, while
// Strength, which does not count against itself, may reach 2.
TEST(FamiliarLimits, BindingsLimitEachGroupByTheCircle) {
    std::array<int, BonusCount> values{};
    values[Strength] = 1;
    Limits limits = UpdateBonusLimits(2, values, false, true);
    EXPECT_EQ(limits.upper[Dexterity], 1);
    EXPECT_EQ(limits.upper[Strength], 2);
    EXPECT_EQ(limits.upper[Toughness], 1);
    EXPECT_EQ(limits.upper[Perception], 2);
    EXPECT_EQ(limits.upper[Durability], 2);
    EXPECT_TRUE(limits.setsDurability);

    // Circle 3 with three groups filled at once: Charisma gets 3 - 1 - 1 = 1, Perception 3 - 1 =
    // 2, Physical Defense 3 - 2 = 1 and Physical Armor 3 - 3 = 0.
    values = {};
    values[Perception] = 1;
    values[Willpower] = 1;
    values[SpellDefense] = 2;
    values[MysticArmor] = 3;
    limits = UpdateBonusLimits(3, values, false, true);
    EXPECT_EQ(limits.upper[Charisma], 1);
    EXPECT_EQ(limits.upper[Perception], 2);
    EXPECT_EQ(limits.upper[PhysicalDefense], 1);
    EXPECT_EQ(limits.upper[SocialDefense], 1);
    EXPECT_EQ(limits.upper[SpellDefense], 3);
    EXPECT_EQ(limits.upper[PhysicalArmor], 0);
    EXPECT_EQ(limits.upper[MysticArmor], 3);

    // Never below 0, also when the circle fell under bonuses already bought.
    values[MysticArmor] = 9;
    EXPECT_EQ(UpdateBonusLimits(3, values, false, true).upper[PhysicalArmor], 0);
    EXPECT_EQ(UpdateBonusLimits(0, values, false, true).upper[Dexterity], 0);

    // With the binding off, neither the circle nor the bought bonuses count.
    limits = UpdateBonusLimits(2, values, false, false);
    for (int limit : limits.upper)
        EXPECT_EQ(limit, 15);
    EXPECT_FALSE(limits.setsDurability);
}

TEST(FamiliarLimits, DurabilityBoughtByTheCharacter) {
    const std::array<int, BonusCount> none{};
    // The character's own Durability lifts the limit by one, 3 + 1 = 4, but 15 caps it, so circles
    // 14 and 15 give the same.
    EXPECT_EQ(UpdateBonusLimits(3, none, true, true).upper[Durability], 4);
    EXPECT_EQ(UpdateBonusLimits(14, none, true, true).upper[Durability], 15);
    EXPECT_EQ(UpdateBonusLimits(15, none, true, true).upper[Durability], 15);
    EXPECT_EQ(UpdateBonusLimits(3, none, false, true).upper[Durability], 3);
}

TEST(FamiliarLimits, BaseCreaturesOffered) {
    auto lookup = std::make_unique<Lookup>(std::filesystem::path("/nonexistent-rule-tables"));
    const struct {
        const char* type;
        const char* size;
        bool offered;
    } cases[] = {{"Animal", "Small", true},
                 {"Dragon", "Small", false},
                 {"Animal", "Huge", false},
                 {"Animated dead", "Tiny", false},
                 {"Horror Construct", "Medium", false},
                 {"Monstrous Humanoid", "Small", false},
                 {"dragon", "Small", true} /* case-sensitive */,
                 {"Animal", "Colossal", false},
                 {"Magical Beast", "Large", true}};
    for (const auto& k : cases) {
        // Appending one row for each case makes the case's position its index in the table, which
        // the list at the end relies on.
        Creature& creature = lookup->Creatures[static_cast<std::size_t>(lookup->CreatureCount++)];
        creature.Type = k.type;
        creature.Size = k.size;
        EXPECT_EQ(creatureOffered(creature), k.offered) << k.type << " " << k.size;
    }
    EXPECT_EQ(offeredCreatures(*lookup), (std::vector<int>{0, 6, 8}));
}

} // namespace
