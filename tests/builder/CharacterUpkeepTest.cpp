// Putting the character's lists in order, the race, and what the possessions weigh and cost in blood.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CharacterTestTables.h"
#include "Functions.h"

namespace {

// Each test gets its own rule tables and a new character. The member order matters: the tables
// install themselves before the character is built, and the character is destroyed before they
// are.
class CharacterUpkeep : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();

    // Weights are texts such as "2.5", so the decimal sign is set before each test and no result
    // depends on what an earlier test left in this global.
    void SetUp() override { DecimalPointIsDot = true; }
};

// Collects the names of the first count entries, so that one comparison checks a whole order.
// Going through recordOf lets it read plain lists such as ArtisanSkills as well as Spells, whose
// entries are changed through edit(). The count is not checked against the list's size.
template <class List>
std::vector<std::string> names(const List& list, int count) {
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i)
        result.push_back(recordOf(list[static_cast<std::size_t>(i)]).Name);
    return result;
}

using Names = std::vector<std::string>;

TEST_F(CharacterUpkeep, SetRaceCopiesTheRaceAndNotesVersatility) {
    Race race;
    race.Identifier = "Human";
    race.Name = "Human";
    race.RacialAbilities = "Versatility";
    // Set before the call, because the test wants to see that SetRace leaves a rank already bought
    // alone.
    c->VersatilityTalent.Rank = 2;
    c->SetRace(race);
    EXPECT_EQ(c->RaceData.Name, "Human");
    EXPECT_TRUE(c->HasVersatility);
    EXPECT_EQ(c->VersatilityTalent.Rank, 2); // kept

    // The word now stands in the middle of the text, so comparing the whole text with
    // "Versatility" would fail here.
    race.RacialAbilities = "Gains Versatility at circle 1";
    c->SetRace(race);
    EXPECT_TRUE(c->HasVersatility);
    // The flag is still true from the call before, so this also shows that SetRace works it out
    // anew and can clear it.
    race.RacialAbilities = "versatility";
    c->SetRace(race);
    EXPECT_FALSE(c->HasVersatility); // case-sensitive
}

TEST_F(CharacterUpkeep, SkillsSortByNameCapitalsFirst) {
    // Small letters come after all capitals in character code order, so this name ends last
    // although it would come second if case were ignored.
    c->ArtisanSkills[0].Name = "animal training";
    c->ArtisanSkills[1].Name = "Climbing";
    c->ArtisanSkills[2].Name = "Acrobatics";
    c->ArtisanSkills[2].Rank = 4;
    c->ArtisanSkillCount = 3;
    // Slots 0 and 1 are left as a new character has them: the two language skills in the expected
    // list come from there, which is why the count is 3.
    c->GeneralSkills[2].Name = "Haggle";
    c->GeneralSkillCount = 3;
    c->SortSkills();
    EXPECT_EQ(names(c->ArtisanSkills, 3), (Names{"Acrobatics", "Climbing", "animal training"}));
    EXPECT_EQ(c->ArtisanSkills[0].Rank, 4); // the whole record moves
    EXPECT_EQ(names(c->GeneralSkills, 3), (Names{"Haggle", "Read/Write Languages", "Speak Language"}));
}

TEST_F(CharacterUpkeep, EqualKeysAreNeverExchangedWithEachOther) {
    // B1, B2, A end as A, B2, B1.
    c->Knacks[0].edit().Name = "B";
    // Both B records get the same identifier too, because SortKnacks falls back on it when names
    // are equal and would otherwise find an order.
    c->Knacks[0].edit().Identifier = "x";
    c->Knacks[1].edit().Name = "B";
    c->Knacks[1].edit().Identifier = "x";
    c->Knacks[1].edit().LPCost = 2;
    c->Knacks[2].edit().Name = "A";
    c->KnackCount = 3;
    c->SortKnacks();
    EXPECT_EQ(c->Knacks[0]->Name, "A");
    // The cost of 2 marks B2. A stable sort would put B1 in slot 1; here A changes places with B1
    // and B2 stays where it was.
    EXPECT_EQ(c->Knacks[1]->LPCost, 2);
}

TEST_F(CharacterUpkeep, KnacksWithEqualNamesSortByIdentifier) {
    c->Knacks[0].edit().Name = "Leap";
    c->Knacks[0].edit().Identifier = "LeapB";
    c->Knacks[1].edit().Name = "Leap";
    c->Knacks[1].edit().Identifier = "LeapA";
    c->KnackCount = 2;
    c->SortKnacks();
    EXPECT_EQ(c->Knacks[0]->Identifier, "LeapA");
}

// List i of the character belongs to list i of the tables, so the order of the addSpellList calls
// decides which discipline each count stands for. Here 0 is Wizard, 1 Necromancer and 2
// Elementalist, which neither discipline has.
TEST_F(CharacterUpkeep, SpellsSortByCircleThenNameAndUnusableListsEmpty) {
    tables.addSpellList("Wizard", "Wizardry");
    tables.addSpellList("Necromancer", "Necromancy");
    tables.addSpellList("Elementalist", "Elementalism");
    c->FirstDiscipline.Identifier = "Wizard";
    c->FirstDiscipline.CircleReached = 1;
    c->SecondDiscipline.Identifier = "Necromancer";
    c->SecondDiscipline.CircleReached = 0; // dropped
    auto spell = [](const char* name, const char* circle) {
        Spell s;
        s.Name = name;
        s.Circle = circle;
        return s;
    };
    c->Spells[0][0] = spell("Flame Flash", "2");
    c->Spells[0][1] = spell("Dispel Magic", "2");
    c->Spells[0][2] = spell("Spark", "1");
    // Circles are texts but sort as numbers: compared as text, "10" would come before "2" and put
    // this spell second.
    c->Spells[0][3] = spell("Mind Needle", "10");
    c->SpellCounts[0] = 4;
    c->Spells[1][0] = spell("Bone Rattle", "1");
    c->SpellCounts[1] = 1;
    c->Spells[2][0] = spell("Earth Shards", "1");
    c->SpellCounts[2] = 1;
    // Lists beyond the tables' lists are left alone.
    c->SpellCounts[5] = 1;

    c->SortSpells();
    EXPECT_EQ(names(c->Spells[0], 4), (Names{"Spark", "Dispel Magic", "Flame Flash", "Mind Needle"}));
    EXPECT_EQ(c->SpellCounts[1], 0);
    EXPECT_EQ(c->SpellCounts[2], 0);
    EXPECT_EQ(c->SpellCounts[5], 1);
}

TEST_F(CharacterUpkeep, VersatilityThreadWeavingKeepsAList) {
    tables.addSpellList("Wizard", "Wizardry"); // thread weaving "WizardThreadWeaving"
    // No discipline here is a Wizard, so the list can be kept only through this talent, which
    // matches the list's thread weaving entry.
    c->VersatilityTalents[0] = makeTalent("WizardThreadWeaving", 1);
    c->VersatilityTalentCount = 1;
    c->SpellCounts[0] = 1;
    c->HasVersatility = true;
    c->SortSpells();
    EXPECT_EQ(c->SpellCounts[0], 1);
    // The talent itself stays in the list; without the ability it no longer counts, and the spells
    // are dropped.
    c->HasVersatility = false;
    c->SortSpells();
    EXPECT_EQ(c->SpellCounts[0], 0);
}

// The worn fields are positions in the lists, so a sort that moved the records alone would leave
// the character wearing something else. Plate goes from slot 0 to 2 and WornArmor must follow,
// while Leather stays at 1.
TEST_F(CharacterUpkeep, WornIndicesFollowTheirItems) {
    const char* armorNames[] = {"Plate", "Leather", "Chain"};
    for (int i = 0; i < 3; ++i) {
        c->Armors[static_cast<std::size_t>(i)].Name = armorNames[i];
        c->Shields[static_cast<std::size_t>(i)].Name = armorNames[i];
    }
    c->ArmorCount = 3;
    c->ShieldCount = 3;
    c->WornArmor = 0;  // Plate
    c->WornShield = 1; // Leather
    c->ThreadItems[0].Name = "Zephyr Mail";
    c->ThreadItems[0].ItemType = "Armor";
    c->ThreadItems[1].Name = "Buckler";
    c->ThreadItems[1].ItemType = "Shield";
    c->ThreadItems[2].Name = "Amulet";
    c->ThreadItemCount = 3;
    c->WornThreadArmor = 0;
    c->WornThreadShield = 1;

    c->SortEquipment();
    EXPECT_EQ(names(c->Armors, 3), (Names{"Chain", "Leather", "Plate"}));
    // Looking the name up through the index checks that the same item is worn, wherever the sort
    // has put it.
    EXPECT_EQ(c->Armors[static_cast<std::size_t>(c->WornArmor)].Name, "Plate");
    EXPECT_EQ(c->Shields[static_cast<std::size_t>(c->WornShield)].Name, "Leather");
    EXPECT_EQ(names(c->ThreadItems, 3), (Names{"Amulet", "Buckler", "Zephyr Mail"}));
    EXPECT_EQ(c->ThreadItems[static_cast<std::size_t>(c->WornThreadArmor)].Name, "Zephyr Mail");
    EXPECT_EQ(c->ThreadItems[static_cast<std::size_t>(c->WornThreadShield)].Name, "Buckler");
}

TEST_F(CharacterUpkeep, MissilesWithEqualNamesUnforgedFirstAndCustomItemsByText) {
    c->Missiles[0].Name = "Arrow";
    c->Missiles[0].TimesForged = 2;
    c->Missiles[1].Name = "Arrow";
    c->Missiles[1].TimesForged = 0;
    c->MissileCount = 2;
    c->CustomItems[0] = "rope";
    c->CustomItems[1] = "Lantern";
    c->CustomItemCount = 2;
    c->SortEquipment();
    EXPECT_EQ(c->Missiles[0].TimesForged, 0);
    EXPECT_EQ(c->CustomItems[0], "Lantern");
}

// The order is that of the table, not the alphabet, which would put Copper before Gold. Of the
// four entries Silver goes because its count is 0 and Gems because the table lacks it, leaving
// two.
TEST_F(CharacterUpkeep, ValuablesFollowTheTableAndDropEmptyOrUnknownEntries) {
    const char* tableNames[] = {"Gold", "Silver", "Copper"};
    for (int i = 0; i < 3; ++i)
        tables.lookup->Valuables[static_cast<std::size_t>(i)].Name = tableNames[i];
    tables.lookup->ValuableCount = 3;
    auto valuable = [](const char* name, int count) {
        Equipment e;
        e.Name = name;
        e.Count = count;
        return e;
    };
    c->Valuables[0] = valuable("Copper", 3);
    c->Valuables[1] = valuable("Silver", 0);
    c->Valuables[2] = valuable("Gold", 5);
    c->Valuables[3] = valuable("Gems", 1); // no longer in the table
    c->ValuableCount = 4;
    c->SortValuables();
    ASSERT_EQ(c->ValuableCount, 2);
    EXPECT_EQ(c->Valuables[0].Name, "Gold");
    EXPECT_EQ(c->Valuables[0].Count, 5);
    EXPECT_EQ(c->Valuables[1].Name, "Copper");
}

TEST_F(CharacterUpkeep, ValuablesNeverPassTheirCapacity) {
    tables.lookup->Valuables[0].Name = "Gold";
    tables.lookup->ValuableCount = 1;
    // Every slot holds the same name, and all of them are expected back: equal entries are neither
    // merged nor dropped.
    for (int i = 0; i < Character::ValuableCapacity; ++i)
        c->Valuables[static_cast<std::size_t>(i)].Name = "Gold";
    c->ValuableCount = 40; // damaged count: only the list's own entries are read
    c->SortValuables();
    EXPECT_EQ(c->ValuableCount, Character::ValuableCapacity);
}

TEST_F(CharacterUpkeep, WeightOfEveryPossessionList) {
    EXPECT_DOUBLE_EQ(c->EquipmentWeight(), 0.0);
    // 2 x 2.5 for the equipment and 3 x 1 for the armour make 8; armour need not be worn to weigh.
    c->AdventuringEquipment[0].Weight = "2.5";
    c->AdventuringEquipment[0].Count = 2;
    c->Armors[0].Weight = "1";
    c->Armors[0].Count = 3;
    c->AdventuringEquipmentCount = 1;
    c->ArmorCount = 1;
    EXPECT_DOUBLE_EQ(c->EquipmentWeight(), 8.0);

    // No count is set here, yet the valuable is expected to weigh once: 8 + 0.5 + 4 for the first
    // thread item gives 12.5. Custom items are bare texts and add nothing.
    c->Valuables[0].Weight = "0.5";
    c->ValuableCount = 1;
    c->ThreadItems[0].Weight = "4";
    c->ThreadItems[1].Weight = "heavy"; // no number: nothing
    c->ThreadItemCount = 2;
    c->CustomItems[0] = "anvil";
    c->CustomItemCount = 1;
    c->Missiles[0].Weight = "lots"; // no number: nothing, and no failure
    c->MissileCount = 1;
    EXPECT_DOUBLE_EQ(c->EquipmentWeight(), 12.5);
}

TEST_F(CharacterUpkeep, BloodDamageAndWoundsOfPossessions) {
    EXPECT_EQ(c->EquipmentBloodDamage(), 0);
    EXPECT_EQ(c->EquipmentBloodWounds(), 0);
    c->BloodCharms[0].BloodDamage = 2;
    c->BloodCharms[0].BloodWounds = 1;
    c->BloodCharms[0].Count = 3; // counted once
    c->BloodCharmCount = 1;
    // Armour costs blood only while worn, so the first totals leave it out: damage 2 + 4 = 6,
    // wounds 1 + 2 = 3. Wearing it adds 1 to each.
    c->Armors[0].BloodDamage = 1;
    c->Armors[0].BloodWounds = 1;
    c->ArmorCount = 1;
    c->Shields[0].BloodDamage = 7; // shields add nothing
    c->ShieldCount = 1;
    c->WornShield = 0;
    c->ThreadItems[0].Ranks.edit()[0].BloodDamage = 4;
    c->ThreadItems[0].Ranks.edit()[0].BloodWounds = 2;
    c->ThreadItemCount = 1;
    EXPECT_EQ(c->EquipmentBloodDamage(), 6);
    EXPECT_EQ(c->EquipmentBloodWounds(), 3);
    c->WornArmor = 0;
    EXPECT_EQ(c->EquipmentBloodDamage(), 7);
    EXPECT_EQ(c->EquipmentBloodWounds(), 4);
    // The list has one entry, so index 5 must count as wearing nothing and the damage falls back
    // to 6.
    c->WornArmor = 5; // names no armour of the list
    EXPECT_EQ(c->EquipmentBloodDamage(), 6);
}

} // namespace
