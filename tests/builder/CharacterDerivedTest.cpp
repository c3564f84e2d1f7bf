// Effective attributes, blood totals, initiative, defences, armour, ratings, movement, carrying,
// karma and money, against values worked out by hand on the fixture's rule table.
#include "DerivedFixture.h"

namespace {

class CharacterDerivedTest : public DerivedFixture {};

// The steps build on each other: the later sums rely on the items and the bond set up earlier.
// Before the bond, Dexterity is 10 + 2 + 1 = 13 and Strength 8 + 3 = 11.
TEST_F(CharacterDerivedTest, EffectiveAttributesAddThreadItemsAndBloodSworn) {
    Character& c = ch();
    c.DexterityValue = 10;
    c.StrengthValue = 8;
    c.ToughnessValue = 9;
    addThreadItem("Miscellaneous").Ranks.edit()[0].DexModifier = 2;
    // An armour piece that is not worn still lends its attribute bonuses.
    addThreadItem("Armor").Ranks.edit()[0].DexModifier = 1;
    // Woven to rank 2, so the entry at index 2 gives its 3. The items above are added without a
    // rank and give the bonus at index 0.
    ThreadItem& ranked = addThreadItem("Miscellaneous", 2);
    ranked.Ranks.edit()[2].StrModifier = 3;
    ranked.Ranks.edit()[3].StrModifier = 9; // beyond the woven rank
    EXPECT_EQ(c.Dexterity(), 13);
    EXPECT_EQ(c.Strength(), 11);

    BloodSworn& bond = c.BloodSwornBond;
    bond.Active = true;
    // Both indexes may name the same attribute, and then both bonuses land on it: index 0 is
    // Dexterity, so 13 + 2 + 1 = 16.
    bond.PlusTwoAttribute = 0;
    bond.PlusOneAttribute = 0;
    EXPECT_EQ(c.Dexterity(), 16);
    EXPECT_EQ(c.Strength(), 11);
    bond.PlusOneAttribute = 1;
    EXPECT_EQ(c.Dexterity(), 15);
    EXPECT_EQ(c.Strength(), 12);
    // Index 2 reaches Perception and index 3 Willpower, while Toughness stays at 9. Index 4, set
    // below, is Charisma.
    bond.PlusTwoAttribute = 2;
    bond.PlusOneAttribute = 3;
    EXPECT_EQ(c.Perception(), 7);
    EXPECT_EQ(c.Willpower(), 6);
    EXPECT_EQ(c.Toughness(), 9);
    bond.PlusTwoAttribute = 4;
    EXPECT_EQ(c.Charisma(), 7);

    bond.Break();
    EXPECT_EQ(c.Charisma(), 5);
    bond.Reset();
    bond.Active = false;
    EXPECT_EQ(c.Charisma(), 5);

    // 16-bit wrap.
    c.DexterityValue = 32767;
    // Leaves only the first item's +2, and the bond is off by now: 32767 + 2 = 32769, which wraps
    // to 32769 - 65536 = -32767.
    c.ThreadItemCount = 1;
    EXPECT_EQ(c.Dexterity(), -32767);
}

// The amounts sit in different decimal places where they can, so a source that is missed or
// counted twice shows in the sum. Plain armour needs WornArmor to point at it; the other lists
// count by their length.
TEST_F(CharacterDerivedTest, BloodTotalsFromEverySource) {
    Character& c = ch();
    Equipment charm;
    charm.BloodDamage = 1;
    charm.BloodWounds = 2;
    charm.DepatterningRating = 3;
    c.BloodCharms[0] = charm;
    c.BloodCharmCount = 1;
    c.Armors[0].BloodDamage = 10;
    c.Armors[0].BloodWounds = 20;
    c.Armors[0].DepatterningRating = 30;
    c.ArmorCount = 1;
    c.WornArmor = 0;
    ThreadItemRank& rank = addThreadItem("Armor").Ranks.edit()[0]; // counts worn or not
    rank.BloodDamage = 100;
    rank.BloodWounds = 200;
    rank.DepatterningRating = 300;
    c.BloodPromises[0].Break(); // 4, 0, 1
    c.BloodPromiseCount = 1;
    c.BloodSwornBond.Active = true;
    c.BloodSwornBond.Break(); // 4, 1, 1 and still counted
    c.BloodSwornBond.Revivals = 2;
    c.GroupPatternBond.Active = true; // 2, 0, 0
    c.FamiliarData.Active = true;     // 3
    c.BloodPeaces[0].Break();         // 2, 0, 1
    c.BloodPeaces[1].Active = false;  // list entries count whatever their flag: 2
    c.BloodPeaceCount = 2;
    c.BloodOaths[0].BloodDamage = 1000;
    c.BloodOaths[0].BloodWounds = 2000;
    c.BloodOaths[0].DepatterningRating = 3000;
    c.BloodOathCount = 1;

    // The (4 + 2) is the broken sworn bond's 4 plus one for each of its 2 revivals. The sums are
    // 1130 damage, 2223 wounds and 3336 depatterning.
    EXPECT_EQ(c.TotalBloodDamage(), 1 + 10 + 100 + 4 + (4 + 2) + 2 + 3 + 2 + 2 + 1000);
    EXPECT_EQ(c.TotalBloodWounds(), 2 + 20 + 200 + 0 + 1 + 0 + 0 + 2000);
    EXPECT_EQ(c.TotalDepatterning(), 3 + 30 + 300 + 1 + 1 + 0 + 1 + 3000);

    c.BloodSwornBond.Active = false;
    c.GroupPatternBond.Active = false;
    c.FamiliarData.Active = false;
    // Index -1 means that no armour is worn. With the three bonds off as well, damage drops by 10
    // + 6 + 2 + 3 to 1109, and wounds by 20 + 1 to 2202.
    c.WornArmor = -1;
    EXPECT_EQ(c.TotalBloodDamage(), 1 + 100 + 4 + 2 + 2 + 1000);
    EXPECT_EQ(c.TotalBloodWounds(), 2 + 200 + 2000);
    // A worn index outside the list names no armour.
    c.WornArmor = 7;
    EXPECT_EQ(c.TotalBloodWounds(), 2 + 200 + 2000);
}

// The results at circle 1 fit an allowance of 8 free ranks: 8 - (5 + 4) = -1 and 8 - (5 + 1) = 2.
// Overspending gives a negative number and is not held at 0.
TEST_F(CharacterDerivedTest, FreeTalentRanksLeft) {
    Character& c = ch();
    c.FirstDiscipline.Circles.edit()[1].NumberOfTalents = 2;
    c.FirstDiscipline.ranks(1, 1).FreeRanks = 5;
    c.FirstDiscipline.ranks(1, 2).FreeRanks = 4;
    EXPECT_EQ(c.FreeTalentRanksLeft(), 0);
    c.FirstDiscipline.CircleReached = 1;
    EXPECT_EQ(c.FreeTalentRanksLeft(), -1);
    c.FirstDiscipline.ranks(1, 2).FreeRanks = 1;
    EXPECT_EQ(c.FreeTalentRanksLeft(), 2);
    // Slots beyond the circle's talents do not count.
    c.FirstDiscipline.ranks(1, 3).FreeRanks = 4;
    EXPECT_EQ(c.FreeTalentRanksLeft(), 2);
}

// Mode 1 takes in the worn armour, shield and thread shield, while modes 0 and 2 leave them out.
// The Miscellaneous item counts in each mode without being worn.
TEST_F(CharacterDerivedTest, Initiative) {
    Character& c = ch();
    c.DexterityValue = 10; // step 5
    c.Armors[0].InitiativePenalty = 2;
    c.ArmorCount = 1;
    c.WornArmor = 0;
    c.Shields[0].InitiativePenalty = 1;
    c.ShieldCount = 1;
    c.WornShield = 0;
    addThreadItem("Miscellaneous").Ranks.edit()[0].InitiativeModifier = 1;
    addThreadItem("Shield").Ranks.edit()[0].InitiativeModifier = -1;
    addThreadItem("Armor").Ranks.edit()[0].InitiativeModifier = 7; // not worn: never counts
    // This index runs over the whole thread item list, not over shields alone: 0 is the
    // Miscellaneous item, 1 the Shield and 2 the Armor.
    c.WornThreadShield = 1;
    EXPECT_EQ(c.Initiative(1), 5 - 2 - 1 + 1 - 1);
    EXPECT_EQ(c.Initiative(0), 5 + 1);
    EXPECT_EQ(c.Initiative(2), 5 + 1);

    // Circle abilities count from circle 4, the second discipline's only after the first's.
    c.FirstDiscipline.Circles.edit()[4].Ability.InitiativeModifier = 1;
    c.FirstDiscipline.Circles.edit()[5].Ability.InitiativeModifier = 2;
    c.SecondDiscipline.Circles.edit()[4].Ability.InitiativeModifier = 4;
    // The second discipline stands at circle 6 but adds nothing while the first is at 3. With the
    // first at 5, its 1 + 2 and the other's 4 turn 6 into 13.
    c.FirstDiscipline.CircleReached = 3;
    c.SecondDiscipline.CircleReached = 6;
    EXPECT_EQ(c.Initiative(0), 6);
    c.FirstDiscipline.CircleReached = 5;
    EXPECT_EQ(c.Initiative(0), 6 + 3 + 4);

    // Never below 1.
    c.Armors[0].InitiativePenalty = 50;
    // Without the floor this would be 5 - 50 - 1 + 1 - 1 + 7 = -39, the 7 being the circle
    // abilities set above.
    EXPECT_EQ(c.Initiative(1), 1);
}

// The attribute rows give 100 plus the value: 110, 112 and 114. The bonds, pattern item and circle
// ability use separate decimal places, so a wrong total points to its source.
TEST_F(CharacterDerivedTest, Defences) {
    Character& c = ch();
    c.DexterityValue = 10;
    c.PerceptionValue = 12;
    c.CharismaValue = 14;
    c.RaceData.PhysicalDefenseModifier = 1;
    c.RaceData.SpellDefenseModifier = 2;
    c.RaceData.SocialDefenseModifier = 3;
    ThreadItemRank& misc = addThreadItem("Miscellaneous").Ranks.edit()[0];
    misc.PhysicalDefense = 2;
    misc.SpellDefense = 3;
    misc.SocialDefense = 4;
    addThreadItem("Armor").Ranks.edit()[0].PhysicalDefense = 50; // not worn
    c.GroupPatternBond.Active = true;
    // Slots 0, 1 and 2 go to physical, spell and social defence. Slot 3 belongs to the wound
    // threshold, as WoundThresholdAndRecovery checks, and the values in slots 3 and 4 must not
    // show up in these sums.
    c.GroupPatternBond.Pattern.DefenseThreadRanks = {1, 2, 3, 4, 5};
    c.FamiliarData.Active = true;
    c.FamiliarData.Pattern.DefenseThreadRanks = {10, 20, 30, 40, 50};
    c.PatternItems[0].DefenseThreadRanks = {100, 200, 300, 400, 500};
    c.PatternItemCount = 1;
    c.FirstDiscipline.CircleReached = 4;
    c.FirstDiscipline.Circles.edit()[4].Ability.PhysicalDefenseModifier = 1000;
    c.FirstDiscipline.Circles.edit()[4].Ability.SpellDefenseModifier = 2000;
    c.FirstDiscipline.Circles.edit()[4].Ability.SocialDefenseModifier = 3000;

    EXPECT_EQ(c.PhysicalDefense(), 110 + 1 + 2 + 1000 + 1 + 10 + 100);
    EXPECT_EQ(c.SpellDefense(), 112 + 2 + 3 + 2000 + 2 + 20 + 200);
    EXPECT_EQ(c.SocialDefense(), 114 + 3 + 4 + 3000 + 3 + 30 + 300);

    // Broken bonds stop counting, the pattern items never do.
    c.GroupPatternBond.Break();
    c.FamiliarData.Break();
    EXPECT_EQ(c.PhysicalDefense(), 110 + 1 + 2 + 1000 + 100);
    c.WornThreadArmor = 1;
    EXPECT_EQ(c.PhysicalDefense(), 110 + 1 + 2 + 1000 + 100 + 50);
}

TEST_F(CharacterDerivedTest, ArmourInEachMode) {
    Character& c = ch();
    c.WillpowerValue = 8; // mystic armor column 208
    c.RaceData.NaturalPhysicalArmor = 1;
    c.RaceData.NaturalMysticalArmor = 2;
    Armor& armour = c.Armors[0];
    armour.ArmorRating = 5;
    // Each forging adds 1 to the physical rating, so this armour counts as 5 + 2 = 7; its mystic
    // bonus stays at 3.
    armour.TimesForged = 2;
    armour.MysticArmorBonus = 3;
    c.ArmorCount = 1;
    c.WornArmor = 0;
    c.Shields[0].ArmorRating = 4;
    c.Shields[0].MysticArmorBonus = 5;
    c.ShieldCount = 1;
    c.WornShield = 0;
    ThreadItemRank& misc = addThreadItem("Miscellaneous").Ranks.edit()[0];
    misc.ArmorRating = 10;
    misc.MysticArmorBonus = 20;
    ThreadItemRank& threadShield = addThreadItem("Shield").Ranks.edit()[0];
    threadShield.ArmorRating = 100;
    threadShield.MysticArmorBonus = 200;
    ThreadItemRank& threadArmour = addThreadItem("Armor").Ranks.edit()[0];
    threadArmour.ArmorRating = 1000;
    threadArmour.MysticArmorBonus = 2000;
    c.WornThreadArmor = 2;
    c.WornThreadShield = 1;

    // Mode 0 counts no worn gear, mode 1 adds the armour and mode 2 the armour and the shield. The
    // numbering differs from Initiative, where mode 1 takes both and mode 2 neither.
    const struct {
        int16_t mode;
        int physical;
        int mystic;
    } cases[] = {
        {0, 1 + 10, 208 + 2 + 20},
        {1, 1 + 7 + 10 + 1000, 208 + 2 + 3 + 20 + 2000},
        {2, 1 + 7 + 4 + 10 + 1000 + 100, 208 + 2 + 3 + 5 + 20 + 2000 + 200},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.PhysicalArmor(k.mode), k.physical) << "mode " << k.mode;
        EXPECT_EQ(c.MysticArmor(k.mode), k.mystic) << "mode " << k.mode;
    }

    // The rules look at the index only: a shield at the worn-armour index counts in mode 1.
    c.WornThreadArmor = 1;
    c.WornThreadShield = -1;
    EXPECT_EQ(c.PhysicalArmor(1), 1 + 7 + 10 + 100);
    // Pattern items add nothing to armour.
    c.PatternItems[0].DefenseThreadRanks = {0, 0, 0, 0, 9};
    c.PatternItemCount = 1;
    EXPECT_EQ(c.MysticArmor(0), 208 + 2 + 20);
}

// The results fit row 150 as the last and row 0 as the first: 100 + 150 = 250 for defence, 150 / 2
// = 75 for initiative, 150 * 10 = 1500 for movement and 400 + 0 for the wound threshold.
TEST_F(CharacterDerivedTest, AttributeRowsOutsideTheTableTakeTheNearestRow) {
    Character& c = ch();
    c.DexterityValue = 200;
    c.ToughnessValue = -4;
    EXPECT_EQ(c.PhysicalDefense(), 250);
    EXPECT_EQ(c.Initiative(0), 75);
    EXPECT_EQ(c.WoundThreshold(), 400);
    EXPECT_EQ(c.MovementText(), "1500 / 750");
}

// Movement is ten per point, with half of that after the slash: 10 + 2 + 1 = 13 gives 130 / 65.
TEST_F(CharacterDerivedTest, MovementAndFlying) {
    Character& c = ch();
    c.DexterityValue = 10;
    c.RaceData.MovementModifier = 2;
    addThreadItem("Miscellaneous").Ranks.edit()[0].MovementDex = 1;
    addThreadItem("Armor").Ranks.edit()[0].MovementDex = 40; // not worn
    EXPECT_EQ(c.MovementText(), "130 / 65");
    EXPECT_EQ(c.FlyingMovementText(), "N/A");
    // FlyDex alone does not make a flier: the text stays N/A until the race has a flying modifier.
    c.ThreadItems[0].Ranks.edit()[0].FlyDex = 40;
    EXPECT_EQ(c.FlyingMovementText(), "N/A");
    // Even a negative modifier turns flying on. The sum 10 - 254 + 40 = -204 is then raised to the
    // lowest result, 10 / 5, while a modifier of 3 gives 53 and so 530 / 265.
    c.RaceData.FlyingModifier = -254;
    EXPECT_EQ(c.FlyingMovementText(), "10 / 5");
    c.RaceData.FlyingModifier = 3;
    EXPECT_EQ(c.FlyingMovementText(), "530 / 265");
    c.DexterityValue = 1;
    c.RaceData.MovementModifier = -5;
    EXPECT_EQ(c.MovementText(), "10 / 5");
}

TEST_F(CharacterDerivedTest, CarryingStrength) {
    Character& c = ch();
    c.StrengthValue = 5;
    addThreadItem("Miscellaneous").Ranks.edit()[0].CarryingCapacity = 3;
    EXPECT_EQ(c.CarryingStrength(), 8);
    // 5 - 20 = -15 is held at the minimum of 1.
    c.ThreadItems[0].Ranks.edit()[0].CarryingCapacity = -20;
    EXPECT_EQ(c.CarryingStrength(), 1);
}

// Both ratings are the toughness row plus the talent's own modifier times its rank and bonus ranks
// together. The variable bonus is a running total that later steps adjust, so their order matters.
TEST_F(CharacterDerivedTest, UnconsciousnessAndDeathRatings) {
    Character& c = ch();
    c.ToughnessValue = 10; // 510, 310
    clearTalents(c.FirstDiscipline);
    c.FirstDiscipline.CircleReached = 2;
    TalentRules& durability = setTalent(c.FirstDiscipline, 1, 1, "Durability6", 2);
    durability.UnconsciousnessRatingModifier = 6;
    durability.DeathRatingModifier = 7;
    setTalent(c.FirstDiscipline, 2, 1, "Melee", 5); // no modifier, adds nothing
    EXPECT_EQ(c.UnconsciousnessRating(), 510 + 2 * 6);
    EXPECT_EQ(c.DeathRating(), 310 + 2 * 7);

    // Bonus ranks: pattern items' first slot (3 + 2; the second slot never), a promise on a
    // Durability talent even when broken (1), thread items' merged talents (4).
    c.PatternItems[0].ThreadTalents[0] = "Durability6";
    c.PatternItems[0].ThreadRanks[0] = 3;
    c.PatternItems[1].ThreadTalents[0] = "Durability6";
    c.PatternItems[1].ThreadRanks[0] = 2;
    c.PatternItems[1].ThreadTalents[1] = "Durability6";
    c.PatternItems[1].ThreadRanks[1] = 5;
    c.PatternItemCount = 2;
    c.BloodPromises[0].Ability = "Durability6";
    c.BloodPromises[0].Break();
    c.BloodPromiseCount = 1;
    ThreadItem& item = addThreadItem("Miscellaneous", 1);
    item.Ranks.edit()[1].TalentIds[0] = "Durability6";
    item.Ranks.edit()[1].TalentBonuses[0] = 4;
    item.Ranks.edit()[1].TalentCount = 1;
    int bonus = 3 + 2 + 1 + 4;
    EXPECT_EQ(c.UnconsciousnessRating(), 510 + (bonus + 2) * 6);
    // The test fills just the rank's own talent entries; the merged list is expected to hold that
    // one talent once the rating has been asked for.
    EXPECT_EQ(item.MergedTalentCount, 1);

    // "DurabilityMount" is no Durability talent; bonds count only active and intact.
    c.BloodPromises[0].Ability = "DurabilityMount";
    bonus -= 1;
    c.GroupPatternBond.Active = true;
    // For a bond the second slot counts too, unlike for pattern items. Its 2 ranks and the
    // familiar's 1 make the 3 in the sum: 510 + (9 + 3 + 2) * 6 = 594.
    c.GroupPatternBond.Pattern.ThreadTalents[1] = "Durability6";
    c.GroupPatternBond.Pattern.ThreadRanks[1] = 2;
    c.GroupPatternBond.Pattern.ThreadCount = 2;
    c.FamiliarData.Active = true;
    c.FamiliarData.Pattern.ThreadTalents[0] = "Durability6";
    c.FamiliarData.Pattern.ThreadRanks[0] = 1;
    EXPECT_EQ(c.UnconsciousnessRating(), 510 + (bonus + 3 + 2) * 6);
    c.GroupPatternBond.Break();
    c.FamiliarData.Break();
    EXPECT_EQ(c.UnconsciousnessRating(), 510 + (bonus + 2) * 6);

    // Upheld peaces raise the death rating only.
    c.BloodPeaces[0].Uphold();
    c.BloodPeaces[1].Uphold();
    // The broken peace adds nothing. The two upheld ones add 1 each, outside the multiplication:
    // 310 + (9 + 2) * 7 + 2 = 389.
    c.BloodPeaces[2].Break();
    c.BloodPeaceCount = 3;
    EXPECT_EQ(c.DeathRating(), 310 + (bonus + 2) * 7 + 2);
    EXPECT_EQ(c.UnconsciousnessRating(), 510 + (bonus + 2) * 6);

    // The second discipline's talents do not count.
    clearTalents(c.SecondDiscipline);
    c.SecondDiscipline.CircleReached = 1;
    // Counting this talent would add 4 * 5 = 20 to the 576 expected below.
    setTalent(c.SecondDiscipline, 1, 1, "Durability5", 4).UnconsciousnessRatingModifier = 5;
    EXPECT_EQ(c.UnconsciousnessRating(), 510 + (bonus + 2) * 6);
}

TEST_F(CharacterDerivedTest, WoundThresholdAndRecovery) {
    Character& c = ch();
    c.ToughnessValue = 10;
    c.RaceData.WoundThresholdModifier = 2;
    ThreadItemRank& misc = addThreadItem("Miscellaneous").Ranks.edit()[0];
    misc.WoundThreshold = 3;
    misc.RecoveryStep = 2;
    c.FamiliarData.Active = true;
    // Slot 3 of the defence threads goes to the wound threshold. The sum is 485, and 465 once the
    // group bond's 20 is gone.
    c.FamiliarData.Pattern.DefenseThreadRanks[3] = 10;
    c.GroupPatternBond.Active = true;
    c.GroupPatternBond.Pattern.DefenseThreadRanks[3] = 20;
    c.PatternItems[0].DefenseThreadRanks[3] = 40;
    c.PatternItemCount = 1;
    EXPECT_EQ(c.WoundThreshold(), 410 + 2 + 3 + 10 + 20 + 40);
    c.GroupPatternBond.Break();
    EXPECT_EQ(c.WoundThreshold(), 410 + 2 + 3 + 10 + 40);
    EXPECT_EQ(c.RecoveryStep(), 5 + 2);

    // The count is toughness / 2 plus the thread item's tests, with a half written as the byte
    // \xBD: 3 gives 1.5, and 20 with 2 gives 12. A lone half has no leading 0, but no tests at all
    // is "0".
    const struct {
        int toughness;
        int threadTests;
        const char* text;
    } cases[] = {{1, 0, "\xBD"}, {3, 0, "1\xBD"}, {4, 0, "2"}, {1, 1, "1\xBD"}, {0, 0, "0"}, {20, 2, "12"}};
    for (const auto& k : cases) {
        c.ToughnessValue = k.toughness;
        c.ThreadItems[0].Ranks.edit()[0].RecoveryTests = k.threadTests;
        EXPECT_EQ(c.RecoveryTestsText(), k.text) << k.toughness << " " << k.threadTests;
    }
}

TEST_F(CharacterDerivedTest, Karma) {
    Character& c = ch();
    EXPECT_EQ(c.MaximumKarma(), 40);
    EXPECT_EQ(c.KarmaStep(), 5);
    c.FirstDiscipline.CircleReached = 2;
    c.FirstDiscipline.Circles.edit()[1].Ability.MaximumKarmaModifier = 1;
    c.FirstDiscipline.Circles.edit()[2].Ability.MaximumKarmaModifier = 2;
    c.FirstDiscipline.Circles.edit()[3].Ability.MaximumKarmaModifier = 50; // beyond the circle
    // Karma modifiers add up from circle 1 in both disciplines, unlike the initiative modifiers,
    // which wait for circle 4: 40 + 1 + 2 + 4 + 8 = 55.
    c.SecondDiscipline.CircleReached = 1;
    c.SecondDiscipline.Circles.edit()[1].Ability.MaximumKarmaModifier = 4;
    ThreadItemRank& misc = addThreadItem("Miscellaneous").Ranks.edit()[0];
    misc.MaxKarma = 8;
    misc.KarmaStep = 1;
    addThreadItem("Shield").Ranks.edit()[0].MaxKarma = 100; // not carried
    EXPECT_EQ(c.MaximumKarma(), 40 + 1 + 2 + 4 + 8);
    EXPECT_EQ(c.KarmaStep(), 6);
}

// MoneyLeft has a side effect: it stores the rounded debt back, so Debt is 12.3 after the first
// call. The next sum starts from that value: 3 * 0.1 + 2 * 10 - 12.3 = 8.0.
TEST_F(CharacterDerivedTest, MoneyLeftRoundsTheDebt) {
    Character& c = ch();
    c.Debt = 12.34;
    EXPECT_DOUBLE_EQ(c.MoneyLeft(), -12.3);
    EXPECT_DOUBLE_EQ(c.Debt, 12.3);

    c.Valuables[0].Count = 3;
    c.Valuables[0].Cost = 0.1;
    c.Valuables[1].Count = 2;
    c.Valuables[1].Cost = 10.0;
    c.ValuableCount = 2;
    EXPECT_DOUBLE_EQ(c.MoneyLeft(), 8.0);

    // Halves go to the even tenth.
    c.ValuableCount = 0;
    // 0.25 and 0.75 are exact in binary, so these are true ties: 2.5 tenths go to 2 and 7.5 to 8.
    c.Debt = 0.25;
    EXPECT_DOUBLE_EQ(c.MoneyLeft(), -0.2);
    c.Debt = 0.75;
    c.MoneyLeft();
    EXPECT_DOUBLE_EQ(c.Debt, 0.8);
}

TEST_F(CharacterDerivedTest, TalentList) {
    Character& c = ch();
    clearTalents(c.FirstDiscipline);
    clearTalents(c.SecondDiscipline);
    c.SecondDiscipline.CircleReached = 1;
    setTalent(c.SecondDiscipline, 1, 1, "Avoid", 1);
    // The second discipline's talent is not listed while the first has reached no circle.
    c.BuildTalentList();
    EXPECT_EQ(c.AllTalentCount, 0);

    c.FirstDiscipline.CircleReached = 2;
    setTalent(c.FirstDiscipline, 1, 1, "Melee", 1);
    setTalent(c.FirstDiscipline, 1, 2, "Durability6", 1);
    setTalent(c.FirstDiscipline, 2, 1, "Climb", 2);
    setTalent(c.SecondDiscipline, 1, 2, "Melee", 1);
    c.SecondDiscipline.ranks(1, 2).LinkCircle = 1;
    setTalent(c.SecondDiscipline, 1, 3, "Durability4", 1);
    setTalent(c.SecondDiscipline, 1, 4, "DurabilityMount", 1);
    c.BuildTalentList();
    // Seven talents are in reach and five expected: the second discipline's linked Melee and its
    // Durability4 are left out, while DurabilityMount is kept. The assertion ends the test before
    // the loop can read entries that were not filled.
    ASSERT_EQ(c.AllTalentCount, 5);
    const char* expected[] = {"Avoid", "Climb", "Durability6", "DurabilityMount", "Melee"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.AllTalents[static_cast<std::size_t>(i)].Name, expected[i]);

    // More talents than the list holds: the first ones are kept.
    for (int circle = 1; circle <= 10; ++circle)
        for (int slot = 1; slot <= 7; ++slot)
            setTalent(c.FirstDiscipline, circle, slot, "T" + std::to_string(circle * 10 + slot), 1);
    // Ten circles of seven slots give 70 talents with distinct names, T11 to T107, so repeats
    // cannot be what keeps the count at the capacity.
    c.FirstDiscipline.CircleReached = 10;
    c.BuildTalentList();
    EXPECT_EQ(c.AllTalentCount, Character::AllTalentCapacity);
}

} // namespace
