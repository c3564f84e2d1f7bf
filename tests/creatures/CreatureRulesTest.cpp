// The statistic-group rule, attribute and step, the legend-point suggestions, the distinct lists
// and the creature's powers and equipment lines.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "CreatureRules.h"
#include "Functions.h"
#include "Lookup.h"

using namespace creature_rules;

namespace {

// Made-up attribute figures that are easy to work out by hand: 12 has step 12 / 3 + 2 = 6 and 150
// has step 52. The other tables are left for each test to fill.
std::unique_ptr<Lookup> tables() {
    auto lookup = std::make_unique<Lookup>(std::filesystem::path("."), Lookup::EditorThreadItemCapacity);
    for (int v = 0; v <= 150; ++v) {
        Attribute& a = lookup->Attributes[static_cast<std::size_t>(v)];
        a.Value = v;
        a.Step = v / 3 + 2;
        a.Defense = v / 2;
        // The division is done in whole numbers, so the attribute 4 is given 0.5 by hand to have
        // one fractional base for the recovery test.
        a.RecoveryTestsPerDay = v == 4 ? 0.5f : static_cast<float>(v / 6);
    }
    return lookup;
}

// A creature with every priced statistic at 0 or less.
Creature bare() {
    // A new record is not free: its defenses of 8, Mystical Armor 2 and Death Rating 38 would all
    // add to an award. With them at 0, a test's result comes from the fields it sets.
    Creature c;
    c.PhysicalDefense = c.SpellDefense = c.SocialDefense = 0;
    c.PhysicalArmor = c.MysticalArmor = 0;
    c.DeathRating = 0;
    c.MinimumDurability = 0;
    return c;
}

} // namespace

TEST(CreatureRules, AttributeOfAStepAndStepOfAnAttribute) {
    // From step 2 on the value is 3 * step - 4, so 50 gives 146. The low end departs from it: step
    // 1 gives 0, and step 0 gives -1, which stands for no attribute.
    const std::pair<int, int> steps[] = {{0, -1}, {1, 0}, {2, 2}, {3, 5}, {4, 8}, {50, 146}, {51, 149}};
    for (const auto& [step, value] : steps)
        EXPECT_EQ(attributeForStep(step), value) << step;
    auto lookup = tables();
    EXPECT_EQ(stepForAttribute(*lookup, -1), 0);
    EXPECT_EQ(stepForAttribute(*lookup, 12), 6);
    // The held ranges are -1 to 150 for an attribute and 0 to 51 for a step; -1 must pass
    // unchanged because it has a meaning of its own.
    EXPECT_EQ(heldAttribute(151), 150);
    EXPECT_EQ(heldAttribute(-1), -1);
    EXPECT_EQ(heldStep(52), 51);
    EXPECT_EQ(heldStep(-3), 0);
}

TEST(CreatureRules, GroupValueIsBasePlusBonusHeldToTheValueRange) {
    auto lookup = tables();
    Creature c;
    c.Dexterity = 12; // step 6
    const auto initiative = base(*lookup, c, Group::Initiative);
    EXPECT_EQ(initiative, 6.0);
    EXPECT_EQ(valueFromBonus(initiative, 2, -2, 100), 8);
    EXPECT_EQ(bonusFromValue(initiative, 10), 4);
    EXPECT_EQ(bonusFromValue(initiative, -1), -7); // "Immune"
    EXPECT_EQ(valueFromBonus(initiative, 50, -2, 100), 56);
    c.Dexterity = 150; // step 52: a bonus of 50 would pass the value spinner's top
    // 52 + 50 is 102, which is cut to the upper bound of 100.
    EXPECT_EQ(valueFromBonus(base(*lookup, c, Group::Initiative), 50, -2, 100), 100);
    EXPECT_EQ(valueFromBonus(std::nullopt, -50, 0, 100), 0);
    // No such attribute: the value is the bonus.
    c.Dexterity = -1;
    EXPECT_EQ(base(*lookup, c, Group::Initiative), std::nullopt);
    EXPECT_EQ(valueFromBonus(std::nullopt, 3, -2, 100), 3);
    EXPECT_EQ(bonusFromValue(std::nullopt, 7), 7);
    // A fractional base truncates toward zero both ways.
    c.Toughness = 4;
    const auto recovery = base(*lookup, c, Group::RecoveryTests);
    EXPECT_EQ(recovery, 0.5);
    EXPECT_EQ(baseText(recovery), "0.5");
    // 0.5 + 2 = 2.5 gives 2, and back again 2 - 0.5 = 1.5 gives 1, so with a fractional base the
    // bonus does not survive the round trip. -0.5 gives 0, where rounding down would give -1.
    EXPECT_EQ(valueFromBonus(recovery, 2, -2, 100), 2);
    EXPECT_EQ(bonusFromValue(recovery, 2), 1);
    EXPECT_EQ(valueFromBonus(recovery, -1, -2, 100), 0);
    EXPECT_EQ(baseText(std::nullopt), "N/A");
    EXPECT_EQ(baseText(7.0), "7");
    DecimalPointIsDot = false;
    EXPECT_EQ(baseText(recovery), "0,5");
    // The flag is shared by the whole program, so it is put back for the tests that run after this
    // one.
    DecimalPointIsDot = true;
}

TEST(CreatureRules, EveryGroupReadsAndWritesItsOwnField) {
    Creature c;
    // All groups are written before any is read. If two of them shared a field, the later write
    // would spoil the earlier one and the second loop would show it.
    for (int g = 0; g < GroupCount; ++g)
        setStatistic(c, static_cast<Group>(g), 100 + g);
    for (int g = 0; g < GroupCount; ++g)
        EXPECT_EQ(statistic(c, static_cast<Group>(g)), 100 + g) << rule(static_cast<Group>(g)).label;
    // The loops would also pass if two groups had swapped fields, so some are checked by name:
    // group 0 is Initiative, 12 the Death Rating, 13 and 14 the two spell steps.
    EXPECT_EQ(c.Initiative.Value, 100);
    EXPECT_EQ(c.DeathRating.Value, 112);
    EXPECT_EQ(c.SpellcastingStep, 113);
    EXPECT_EQ(c.SpellEffectStep, 114);
}

TEST(LegendPoints, BareCreatureAndTheWorkedExample) {
    auto lookup = tables();
    // In row r the first figure is the bound for the rating, the second the price of attacks,
    // armour and the like, the third the price of a defense. Row 0 keeps its zeros.
    for (std::size_t r = 1; r < 41; ++r)
        lookup->CreatureLP[r] = {static_cast<int32_t>(r * 12), static_cast<int32_t>(r), static_cast<int32_t>(2 * r)};
    // Even a sum of 0 is carried on to the next multiple of 5, so the smallest official award is
    // 5. The other rule has no such floor.
    EXPECT_EQ(SuggestLPOfficial(bare(), *lookup), 5);
    EXPECT_EQ(SuggestLPFibonacci(bare(), *lookup), 0);

    Creature c = bare();
    c.PhysicalDefense = 6;
    c.SpellDefense = 5;
    c.SocialDefense = 4;
    c.AttackTypeCount = 1;
    c.AttackCount = 1;
    c.AttackSteps[0] = 7;
    c.DamageSteps[0] = 9;
    c.PhysicalArmor = 3;
    c.MysticalArmor = 2;
    c.DeathRating = 30;
    EXPECT_EQ(SuggestLPFibonacci(c, *lookup), 36); // (13 + 8 + 5 + 21 + 55 + 3 + 2 + 1) / 3
    // Official: defenses 12 + 10 + 8, attack row 7, damage row 4, armours 3 + 2, death row 3 (36 >= 30).
    EXPECT_EQ(SuggestLPOfficial(c, *lookup), 50); // 45 carried past the multiple of 5
}

TEST(LegendPoints, OfficialTermsAndRounding) {
    auto lookup = tables();
    for (std::size_t r = 1; r < 40; ++r)
        lookup->CreatureLP[r] = {static_cast<int32_t>(r * 12), static_cast<int32_t>(r), 0};
    // Row 40 has the bound 0 and a price that stands out: it is where steps and ratings too high
    // for the other rows end up, and 1000 in a result shows that it was used.
    lookup->CreatureLP[40] = {0, 1000, 0};
    // Each result is the sum of its terms carried past the next multiple of 5.
    auto official = [&](auto change) {
        Creature c = bare();
        change(c);
        return SuggestLPOfficial(c, *lookup);
    };
    // Damage is priced five rows below its step: 5 falls on the empty row 0, and 45 in the next
    // line on row 40.
    EXPECT_EQ(official([](Creature& c) { c.AttackTypeCount = 1, c.DamageSteps[0] = 5; }), 5);
    EXPECT_EQ(official([](Creature& c) { c.AttackTypeCount = 1, c.DamageSteps[0] = 45; }), 1005);
    EXPECT_EQ(official([](Creature& c) { c.AttackTypeCount = 1, c.AttackCount = 2, c.AttackSteps[0] = 40; }), 2005);
    EXPECT_EQ(official([](Creature& c) { c.AttackTypeCount = 1, c.AttackCount = 2; }), 5); // row 0 holds zeros
    // Only the rows in use count.
    EXPECT_EQ(official([](Creature& c) { c.AttackTypeCount = 1, c.AttackCount = 1, c.AttackSteps[1] = 30; }), 5);
    // Row 30 is priced at 30 once the second attack type is in use, and 30 is carried on to 35.
    EXPECT_EQ(official([](Creature& c) { c.AttackTypeCount = 2, c.AttackCount = 1, c.AttackSteps[1] = 30; }), 35);
    EXPECT_EQ(official([](Creature& c) { c.SpellCount = 3, c.SpellcastingStep = 7; }), 10); // not times 3
    // The karma step alone sets the price, 12 carried on to 15. The points merely decide whether
    // it counts, as the next line shows with none.
    EXPECT_EQ(official([](Creature& c) { c.KarmaPoints = 5, c.KarmaStep = 12; }), 15);
    EXPECT_EQ(official([](Creature& c) { c.KarmaPoints = 0, c.KarmaStep = 12; }), 5);
    EXPECT_EQ(official([](Creature& c) { c.DeathRating = 25; }), 5);     // row 3, the first bound >= 25
    EXPECT_EQ(official([](Creature& c) { c.DeathRating = 470; }), 1005); // no bound reaches it: row 40
    EXPECT_EQ(official([](Creature& c) { c.DeathRating = 400, c.MinimumDurability = 16; }), 1005);
    EXPECT_EQ(official([](Creature& c) { c.DeathRating = -1, c.PhysicalDefense = -1, c.MysticalArmor = -2; }), 5);
    EXPECT_EQ(official([](Creature& c) {
                  c.PowerCount = 2, c.PowerNames[0] = "A", c.PowerSteps[0] = 16, c.PowerSteps[1] = 0;
              }),
              20);
    // 100 gives 105, 101 gives 105, 104 gives 105.
    for (int sum : {100, 101, 104}) {
        lookup->CreatureLP[20][1] = sum;
        Creature c = bare();
        c.PhysicalArmor = 20;
        EXPECT_EQ(SuggestLPOfficial(c, *lookup), 105) << sum;
    }
    // No sum wraps: the award is held at the largest 32-bit number.
    lookup->CreatureLP[20][1] = INT32_MAX;
    Creature big = bare();
    big.PhysicalArmor = 20;
    big.MysticalArmor = 20;
    EXPECT_EQ(SuggestLPOfficial(big, *lookup), INT32_MAX);
}

TEST(LegendPoints, CombinedRatingMultiplier) {
    Creature c = bare();
    c.DeathRating = 20;
    c.MinimumDurability = 2;
    // 20 + 2 * 5 = 30: each point of durability counts five times unless a power says otherwise.
    // The first durability power in the list then sets the factor, 6 giving 32 and 7 giving 34
    // after the swap. Without durability the factor has no effect.
    EXPECT_EQ(combinedRating(c), 30);
    c.PowerCount = 2;
    c.PowerNames[0] = "Horror Durability (6/5)";
    c.PowerNames[1] = "Dragon Durability (7/6)";
    EXPECT_EQ(combinedRating(c), 32);
    std::swap(c.PowerNames[0], c.PowerNames[1]);
    EXPECT_EQ(combinedRating(c), 34);
    c.MinimumDurability = 0;
    EXPECT_EQ(combinedRating(c), 20);
}

TEST(LegendPoints, FibonacciTermsCutAndBounds) {
    auto lookup = tables();
    auto fibonacci = [&](auto change) {
        Creature c = bare();
        change(c);
        return SuggestLPFibonacci(c, *lookup);
    };
    // F[19] = 6765 for R = 480, / 3 = 2255, two digits kept.
    EXPECT_EQ(fibonacci([](Creature& c) { c.DeathRating = 400, c.MinimumDurability = 16; }), 2200);
    // Here the number of spells multiplies the term, unlike in the official rule, where it does
    // not.
    EXPECT_EQ(fibonacci([](Creature& c) { c.SpellCount = 2, c.SpellcastingStep = 10; }), 59); // 89 * 2 / 3
    EXPECT_EQ(fibonacci([](Creature& c) { c.AttackTypeCount = 1, c.AttackCount = 3; }), 0);    // step 0
    // The damage step is used as it is, without the five taken off in the official rule: 8 / 3
    // gives 2.
    EXPECT_EQ(fibonacci([](Creature& c) { c.AttackTypeCount = 1, c.DamageSteps[0] = 5; }), 2); // F[5] = 8
    EXPECT_EQ(fibonacci([](Creature& c) { c.PhysicalArmor = 13; }), 120);                       // 377 / 3 = 125
    EXPECT_EQ(fibonacci([](Creature& c) { c.PhysicalArmor = 16; }), 530);                       // 1597 / 3 = 532
    EXPECT_EQ(fibonacci([](Creature& c) { c.PhysicalArmor = 20; }), 3600);                      // 10946 / 3 = 3648
    EXPECT_EQ(fibonacci([](Creature& c) { c.PhysicalArmor = 12, c.PhysicalDefense = 10; }), 100); // 322 / 3 = 107
    EXPECT_EQ(fibonacci([](Creature& c) {
                  c.PhysicalArmor = 12, c.MysticalArmor = 9, c.PhysicalDefense = 5, c.SpellDefense = 3,
                  c.SocialDefense = 1;
              }),
              100); // 300 / 3 stays
    // Indexes above 99 are taken at 99; entries from 46 on count as 2147483647; nothing wraps.
    const int32_t most = fibonacci([](Creature& c) { c.PhysicalDefense = 100; });
    EXPECT_EQ(most, 710000000); // 2147483647 / 3 = 715827882
    // Three defenses at the limit give the same award as one, because the sum itself is held at
    // 2147483647 before it is divided.
    EXPECT_EQ(fibonacci([](Creature& c) { c.PhysicalDefense = 46, c.SpellDefense = 46, c.SocialDefense = 46; }),
              710000000);
    EXPECT_EQ(fibonacci([](Creature& c) { c.DeathRating = 1000000; }), 710000000);
}

TEST(DistinctLists, EveryTextOnceSortedByteWise) {
    auto lookup = tables();
    lookup->CreatureCount = 3;
    Creature* c = lookup->Creatures.data();
    c[0].Type = "beast";
    c[1].Type = "Beast";
    c[2].Type = "beast";
    c[0].Habitat = "";
    c[1].Habitat = "Marsh";
    c[2].Habitat = "";
    c[0].AttackTypeCount = 2;
    // "Hidden" lies beyond the count of two and must not appear in the list, just as "Unused" must
    // not among the powers.
    c[0].AttackTypes = {"Claw", "Bite", "Hidden"};
    c[1].AttackTypeCount = 2;
    c[1].AttackTypes = {"Claw", "\xC9tau"}; // a byte above 127 comes after every letter
    c[0].PowerCount = 2;
    c[0].PowerNames[0] = "armor";
    c[0].PowerNames[1] = "Zeal";
    c[0].PowerNames[2] = "Unused";
    c[3].Type = "Not a creature"; // beyond the count
    EXPECT_EQ(distinctTypes(*lookup), (std::vector<std::string>{"Beast", "beast"}));
    // An empty text is an entry like any other and is listed once, ahead of the rest.
    EXPECT_EQ(distinctHabitats(*lookup), (std::vector<std::string>{"", "Marsh"}));
    EXPECT_EQ(distinctAttackTypes(*lookup), (std::vector<std::string>{"Bite", "Claw", "\xC9tau"}));
    EXPECT_EQ(distinctPowerNames(*lookup), (std::vector<std::string>{"Zeal", "armor"}));

    lookup->MeleeWeaponCount = 1;
    lookup->MeleeWeapons[0].Name = "Spear";
    lookup->ServiceCount = 1;
    lookup->Services[0].Name = "Ferry";
    lookup->ValuableCount = 1;
    lookup->Valuables[0].Name = "Pearl";
    lookup->ShieldCount = 1;
    lookup->Shields[0].Name = "Buckler";
    c[2].EquipmentCount = 2;
    c[2].EquipmentNames[0] = "Spear";
    c[2].EquipmentNames[1] = "Tusk";
    // The names come from the goods tables and the creatures' own lines together, with "Spear"
    // from both listed once. Services and valuables are not equipment, so "Ferry" and "Pearl" are
    // missing.
    EXPECT_EQ(distinctEquipmentNames(*lookup), (std::vector<std::string>{"Buckler", "Spear", "Tusk"}));
}

TEST(Powers, AddedSortedByteWiseFoundExactlyAndBounded) {
    Creature c;
    // The result is the index at which the name now stands. Steps move along with their names: the
    // 9 set for Flight at index 0 is found at index 2 after Armor and Claws have gone in before
    // it.
    EXPECT_EQ(addPower(c, "Flight"), 0);
    c.PowerSteps[0] = 9;
    EXPECT_EQ(addPower(c, "Armor"), 0);
    c.PowerSteps[0] = 4;
    EXPECT_EQ(addPower(c, "Claws"), 1);
    ASSERT_EQ(c.PowerCount, 3);
    EXPECT_EQ(c.PowerNames[0], "Armor");
    EXPECT_EQ(c.PowerSteps[0], 4);
    EXPECT_EQ(c.PowerSteps[1], 0);
    EXPECT_EQ(c.PowerNames[2], "Flight");
    EXPECT_EQ(c.PowerSteps[2], 9);
    EXPECT_EQ(addPower(c, "Flight"), 2); // already there
    EXPECT_EQ(c.PowerCount, 3);
    EXPECT_EQ(addPower(c, "flight"), 3); // case counts: capitals first
    forgetPower(c, 1);
    EXPECT_EQ(c.PowerCount, 3);
    EXPECT_EQ(c.PowerNames[1], "Flight");
    EXPECT_EQ(c.PowerSteps[1], 9);
    // An index outside the list is ignored.
    forgetPower(c, 7);
    EXPECT_EQ(c.PowerCount, 3);

    Creature full;
    for (int i = 0; i < 50; ++i)
        ASSERT_GE(addPower(full, "P" + std::to_string(100 + i)), 0);
    EXPECT_EQ(addPower(full, "Another"), -1);
    EXPECT_EQ(full.PowerCount, 50);
    // The search comes before the check for room, so a full list still gives the index of a name
    // it holds: P100 is at 0, so P120 is at 20.
    EXPECT_EQ(addPower(full, "P120"), 20); // an existing one is still found
}

TEST(Equipment, LinesKeepTheirTypesAndTheCapacity) {
    Creature c;
    // Removed or unused rows may hold old text. A new line must clear its type or it would take
    // over what was there.
    c.EquipmentTypes[0] = "left over";
    ASSERT_TRUE(addEquipmentLine(c, "Tusk"));
    EXPECT_EQ(c.EquipmentTypes[0], ""); // a new line's type is empty
    c.EquipmentTypes[0] = "Trophy";
    ASSERT_TRUE(addEquipmentLine(c, "Hide"));
    c.EquipmentTypes[0] = "Leather";
    // Unlike powers, equipment may repeat. The new line goes behind its equal, so "Leather" stays
    // at index 0 and the removal of index 1 below takes the line without a type.
    ASSERT_TRUE(addEquipmentLine(c, "Hide"));
    ASSERT_EQ(c.EquipmentCount, 3);
    EXPECT_EQ(c.EquipmentNames[0], "Hide");
    EXPECT_EQ(c.EquipmentNames[1], "Hide");
    EXPECT_EQ(c.EquipmentNames[2], "Tusk");
    EXPECT_EQ(c.EquipmentTypes[2], "Trophy");
    removeEquipmentLine(c, 1);
    ASSERT_EQ(c.EquipmentCount, 2);
    EXPECT_EQ(c.EquipmentTypes[0], "Leather");
    EXPECT_EQ(c.EquipmentTypes[1], "Trophy");
    removeEquipmentLine(c, -1);
    EXPECT_EQ(c.EquipmentCount, 2);
    // Raising the count alone makes the list full, which is enough to show that the capacity check
    // comes first and changes nothing.
    c.EquipmentCount = 50;
    EXPECT_FALSE(addEquipmentLine(c, "One more"));
    EXPECT_EQ(c.EquipmentCount, 50);
}

TEST(Names, FoundIgnoringCaseByTheCodePage) {
    const std::vector<std::string> items = {"Claws", "Gl\xC4nzend", "Night Sight"};
    EXPECT_EQ(findIgnoringCase(items, "night sight"), 2);
    EXPECT_EQ(findIgnoringCase(items, "gl\xE4NZEND"), 1);
    // The whole name has to match; the beginning of "Claws" is not enough.
    EXPECT_EQ(findIgnoringCase(items, "Claw"), -1);
    // The first two bytes are capitals whose small letters do not lie a fixed distance away, so
    // adding 0x20 would be wrong for them. 0xD7 is not a letter and stays, although it lies among
    // the capitals.
    EXPECT_EQ(lowerCased("\x8A\x9F\xD7"), "\x9A\xFF\xD7");
}
