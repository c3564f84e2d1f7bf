// The equipment tab's rules: inventory rows, selling, the count edit, worn pieces and forging.
#include "Inventory.h"

#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestTables.h"
#include "Functions.h"

namespace {

using Inventory::Change;

// Exercises the Inventory functions against a real Character, checking both the returned result
// and the character's lists, money and worn indices afterwards. The fixture supplies a lookup
// table with four priced valuables and an empty character, and its helpers append entries straight
// to the character's arrays without any payment. Inventory calls then name an entry by a kind key
// such as "Armor" or "Thread" and an index within that kind's list. Removing an entry moves later
// ones down, so the order of calls within a test decides which entry an index means.
class InventoryTest : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();
    Money::Settings standard;

    InventoryTest() {
        Lookup& l = *tables.lookup;
        // Tests pick these by position, so the order matters: giveValuable(2, 20) means twenty
        // Gold Crowns, worth 200, and index 3 is the Moonstone worth 25.
        const std::pair<const char*, double> coins[] = {
            {"Copper Bit", 0.1}, {"Silver Mark", 1}, {"Gold Crown", 10}, {"Moonstone", 25}};
        for (const auto& [name, cost] : coins) {
            Equipment& e = l.Valuables[static_cast<std::size_t>(l.ValuableCount++)];
            e.Name = name;
            e.Cost = cost;
        }
    }
    Lookup& lookup() { return *tables.lookup; }
    // The returned reference points into the current character's array, so it must not be used
    // after c is replaced or an earlier armour is removed.
    Armor& addArmor(const std::string& name, double cost = 10, int count = 1) {
        Armor& a = c->Armors[static_cast<std::size_t>(c->ArmorCount++)];
        a.Name = name;
        a.Cost = cost;
        a.Count = count;
        a.ArmorRating = 4;
        return a;
    }
    ThreadItem& addThreadItem(const std::string& name, const std::string& type) {
        ThreadItem& t = c->ThreadItems[static_cast<std::size_t>(c->ThreadItemCount++)];
        t.Name = name;
        t.ItemType = type;
        t.Cost = 100;
        return t;
    }
    void giveValuable(int tableIndex, int count) {
        // A copy, so that setting the count leaves the lookup table's own entry as it was.
        Equipment e = lookup().Valuables[static_cast<std::size_t>(tableIndex)];
        e.Count = count;
        appendBounded(c->Valuables, c->ValuableCount, e);
    }
};

TEST_F(InventoryTest, RowsInGridOrder) {
    EXPECT_TRUE(Inventory::inventoryRows(*c).empty());
    EXPECT_EQ(Inventory::totalWeightText(*c), "0");
    EXPECT_EQ(Inventory::headerRow(), (std::vector<std::string>{"#", "Item", "Category", "Index"}));
    // Entries are added in roughly the reverse of the expected grid order, which shows that rows
    // are grouped by kind: armours, then valuables, thread items and custom items.
    addThreadItem("Ember Ring", "Miscellaneous");
    c->CustomItems[0] = "A lucky pebble";
    c->CustomItemCount = 1;
    giveValuable(1, 12);
    addArmor("Padded Coat", 10, 3).Weight = "2.25";
    addArmor("Hide Vest");
    const auto rows = Inventory::inventoryRows(*c);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].count, "3");
    EXPECT_EQ(rows[0].name, "Padded Coat");
    EXPECT_EQ(rows[0].category, "Armor");
    EXPECT_EQ(rows[1].index, 1);
    EXPECT_EQ(rows[2].category, "Valuable");
    EXPECT_EQ(rows[3].category, "Thread Item");
    // The key that the other calls take differs from the displayed category here, which is why
    // kindKeyOfCategory is needed to translate.
    EXPECT_EQ(rows[3].kindKey, "Thread");
    EXPECT_EQ(rows[4].count, "-");
    EXPECT_EQ(rows[4].name, "A lucky pebble");
    EXPECT_EQ(Inventory::totalWeightText(*c), "6.8"); // 6.75 to the even tenth
    EXPECT_EQ(Inventory::kindKeyOfCategory("Thread Item"), "Thread");
    EXPECT_EQ(Inventory::kindKeyOfCategory("Weapon"), "");
}

TEST_F(InventoryTest, SellingUnderEachPriceMode) {
    // Three coats at 10 are worth 30: the full price gives 30, 50 percent gives 15 and Free gives
    // nothing. With a debt of 40 the same 30 leaves MoneyLeft at -10, so the balance may go below
    // zero.
    const struct {
        Money::PriceMode mode;
        int percentage;
        double debt;
        double moneyLeft;
    } cases[] = {{Money::PriceMode::Standard, 0, 0, 30},
                 {Money::PriceMode::Percentage, 50, 0, 15},
                 {Money::PriceMode::Free, 0, 0, 0},
                 {Money::PriceMode::Standard, 0, 40, -10}};
    for (const auto& k : cases) {
        // A new character per case, so that proceeds and debt from the previous one don't carry
        // over.
        c = std::make_unique<Character>();
        addArmor("Padded Coat", 10, 3);
        c->Debt = k.debt;
        Money::Settings s;
        s.priceMode = k.mode;
        s.percentage = k.percentage;
        EXPECT_EQ(Inventory::sellEntry(*c, lookup(), "Armor", 0, s).change, Change::Removed);
        EXPECT_EQ(c->ArmorCount, 0);
        EXPECT_DOUBLE_EQ(c->MoneyLeft(), k.moneyLeft);
    }
    EXPECT_EQ(Inventory::sellEntry(*c, lookup(), "Armor", 0, standard).change, Change::None); // nothing there
    EXPECT_EQ(Inventory::sellEntry(*c, lookup(), "Wagon", 0, standard).change, Change::None);
}

TEST_F(InventoryTest, SellingKeepsTheWornPieces) {
    addArmor("A");
    addArmor("B");
    addArmor("C");
    // Worn pieces are stored as indices, not as names, so a removal has to adjust them. Index 2 is
    // C; selling A makes it 1, and selling C itself resets it to -1.
    c->WornArmor = 2;
    Inventory::sellEntry(*c, lookup(), "Armor", 0, standard);
    EXPECT_EQ(c->WornArmor, 1); // the same armour, one place up
    Inventory::sellEntry(*c, lookup(), "Armor", 1, standard);
    EXPECT_EQ(c->WornArmor, -1);

    addThreadItem("Buckler", "Shield");
    addThreadItem("Mail", "Armor");
    addThreadItem("Wall", "Shield");
    // Both worn thread indices point into the one ThreadItems list, so removing the Buckler at 0
    // must shift the armour from 1 to 0 and the shield from 2 to 1.
    c->WornThreadArmor = 1;
    c->WornThreadShield = 2;
    Inventory::removeEntry(*c, "Thread", 0);
    EXPECT_EQ(c->WornThreadArmor, 0);
    EXPECT_EQ(c->WornThreadShield, 1);
    Inventory::sellEntry(*c, lookup(), "Thread", 1, standard);
    EXPECT_EQ(c->WornThreadShield, -1);
}

TEST_F(InventoryTest, SellingValuablesAndCustomItems) {
    giveValuable(3, 1);
    EXPECT_EQ(Inventory::sellEntry(*c, lookup(), "Valuable", 0, standard).change, Change::Removed);
    ASSERT_EQ(c->ValuableCount, 1); // its worth as large coins
    EXPECT_EQ(c->Valuables[0].Name, "Silver Mark");
    EXPECT_EQ(c->Valuables[0].Count, 25);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 25);

    c->CustomItems[0] = "Pebble";
    c->CustomItemCount = 1;
    // A custom item has no price, so selling it only removes it and the 25 from the gem stays
    // unchanged.
    EXPECT_EQ(Inventory::sellEntry(*c, lookup(), "Custom", 0, standard).change, Change::Removed);
    EXPECT_EQ(c->CustomItemCount, 0);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 25);
}

TEST_F(InventoryTest, ASaleThatNeedsASixteenthValuableIsNotMade) {
    // Equal gems are kept as separate entries, filling all 15 places. The 10 for the coat would
    // need a new coin entry, so the sale is refused and the coat stays.
    for (int i = 0; i < Character::ValuableCapacity; ++i)
        giveValuable(3, 1);
    addArmor("Padded Coat", 10);
    const Inventory::ChangeResult r = Inventory::sellEntry(*c, lookup(), "Armor", 0, standard);
    EXPECT_EQ(r.change, Change::Refused);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(c->ArmorCount, 1);
    EXPECT_EQ(c->ValuableCount, 15);
}

TEST_F(InventoryTest, CountEditPerKeystroke) {
    giveValuable(2, 20); // 200 silver
    addArmor("Padded Coat", 10);
    EXPECT_EQ(Inventory::changeCount(*c, lookup(), "Armor", 0, "12", standard).change,
              Change::Changed); // 2 behind 1
    EXPECT_EQ(c->Armors[0].Count, 12);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 90); // 11 pieces paid
    // Lowering the count sells the difference: from 12 to 2 is ten pieces at 10, taking 90 to 190.
    Inventory::changeCount(*c, lookup(), "Armor", 0, "2", standard);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 190);
    // Text that is no usable count changes nothing and returns the current count for the field to
    // show again.
    const Inventory::ChangeResult empty = Inventory::changeCount(*c, lookup(), "Armor", 0, "", standard);
    EXPECT_EQ(empty.change, Change::Rewrite);
    EXPECT_EQ(empty.text, "2");
    EXPECT_EQ(Inventory::changeCount(*c, lookup(), "Armor", 0, "-1", standard).text, "2");
    EXPECT_EQ(Inventory::changeCount(*c, lookup(), "Armor", 0, "2", standard).change, Change::None);
    // Zero sells the remaining two pieces for 20 and removes the entry, which gives 210.
    EXPECT_EQ(Inventory::changeCount(*c, lookup(), "Armor", 0, "0", standard).change, Change::Removed);
    EXPECT_EQ(c->ArmorCount, 0);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 210);
    EXPECT_EQ(Inventory::changeCount(*c, lookup(), "Armor", 0, "3", standard).change,
              Change::None); // stale index
    EXPECT_EQ(Inventory::changeCount(*c, lookup(), "Custom", 0, "3", standard).change, Change::None);
}

TEST_F(InventoryTest, RaisingAValuableCountPaysWithTheNewPieces) {
    giveValuable(3, 1); // the only valuable: one gem of 25
    // Two more gems cost 50, but only 25 was held. The count first rises to 3, worth 75, and the
    // payment then takes two gems, leaving one and no debt. Paying first would have fallen short.
    EXPECT_EQ(Inventory::changeCount(*c, lookup(), "Valuable", 0, "3", standard).change, Change::Changed);
    ASSERT_EQ(c->ValuableCount, 1);
    EXPECT_EQ(c->Valuables[0].Count, 1);
    EXPECT_DOUBLE_EQ(c->Debt, 0);
}

TEST_F(InventoryTest, WornPieces) {
    addArmor("Padded Coat");
    addArmor("Hide Vest");
    addThreadItem("Mail", "Armor");
    addThreadItem("Ring", "Miscellaneous");
    ASSERT_TRUE(Inventory::setWorn(*c, "Armor", 1, true)); // the entry shown, not the first unnamed one
    EXPECT_EQ(c->WornArmor, 1);
    // Plain and thread armour exclude each other, so wearing one clears the other's index.
    Inventory::setWorn(*c, "Thread", 0, true);
    EXPECT_EQ(c->WornThreadArmor, 0);
    EXPECT_EQ(c->WornArmor, -1);
    Inventory::setWorn(*c, "Armor", 0, true);
    EXPECT_EQ(c->WornThreadArmor, -1);
    Inventory::setWorn(*c, "Thread", 1, true); // no armour piece: nothing worn changes
    EXPECT_EQ(c->WornArmor, 0);
    Inventory::setWorn(*c, "Armor", 0, false);
    EXPECT_EQ(c->WornArmor, -1);
    EXPECT_EQ(c->ArmorCount, 2);
    // Index 2 equals the number of armours, one past the last entry, so the call reports failure.
    EXPECT_FALSE(Inventory::setWorn(*c, "Armor", 2, true));
}

TEST_F(InventoryTest, BuyingPaysAndRefusesAFullList) {
    // Two Gold Crowns make 20, and the coat at 15 leaves 5.
    giveValuable(2, 2);
    Armor coat;
    coat.Name = "Padded Coat";
    coat.Cost = 15;
    const Inventory::PurchaseResult bought = Inventory::buyItem(*c, lookup(), coat, standard);
    EXPECT_EQ(bought.index, 0);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 5);

    // Raising the count alone is enough to make the list full. The refusal has to come before
    // payment, or the money would be lost without an item.
    c->ArmorCount = Character::EquipmentCapacity;
    const Inventory::PurchaseResult full = Inventory::buyItem(*c, lookup(), coat, standard);
    EXPECT_EQ(full.index, -1);
    EXPECT_EQ(full.message, "The list of armours is full (50 entries): Padded Coat is not bought.");
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 5); // nothing paid

    Equipment rope;
    rope.Name = "Rope";
    rope.Cost = 1;
    EXPECT_EQ(Inventory::buyItem(*c, lookup(), "Clothing", rope, standard).index, 0);
    // Armour has a type of its own, so the overload taking plain Equipment accepts "Clothing" but
    // answers -1 for "Armor".
    EXPECT_EQ(Inventory::buyItem(*c, lookup(), "Armor", rope, standard).index, -1); // no plain kind
}

TEST_F(InventoryTest, ForgingCaps) {
    MeleeWeapon& sword = c->MeleeWeapons[0];
    sword.DamageStep = 5;
    c->MeleeWeaponCount = 1;
    // Seven is asked for, but the cap is the weapon's damage step of 5, and the call returns the
    // number actually stored.
    EXPECT_EQ(Inventory::forge(*c, "Melee Weapon", 0, 7), 5);
    EXPECT_EQ(sword.TimesForged, 5);

    // A missile: its damage bonus plus the highest damage step of the missile weapons held.
    c->Missiles[0].DamageBonus = 2;
    c->MissileCount = 1;
    // With no missile weapon held, the cap is the bonus of 2 alone; with steps 4 and 6 held it
    // becomes 2 + 6 = 8.
    EXPECT_EQ(Inventory::forgeCap(*c, "Missile", 0), 2);
    c->MissileWeapons[0].DamageStep = 4;
    c->MissileWeapons[1].DamageStep = 6;
    c->MissileWeaponCount = 2;
    EXPECT_EQ(Inventory::forgeCap(*c, "Missile", 0), 8);

    ThreadItem& blade = addThreadItem("Blade", "Melee Weapon");
    // For a thread weapon the damage step comes from its ranks. Adding the two earlier forgings to
    // it would let the cap climb with the forging it is meant to limit.
    blade.Ranks.edit()[0].DamageStep = 6;
    blade.TimesForged = 2;
    EXPECT_EQ(Inventory::forgeCap(*c, "Thread", 0), 6); // the unforged best, not 8
    EXPECT_EQ(Inventory::forge(*c, "Clothing", 0, 1), -1);
    // Zero to 20 times gives 21 choices, so a choice's position is also its number of forgings.
    EXPECT_EQ(Inventory::forgeChoices().size(), 21u);
    EXPECT_EQ(Inventory::forgeChoices()[2], "Twice");
    EXPECT_EQ(Inventory::forgeChoices()[20], "20 Times");
}

} // namespace
