// The equipment tab's selected item: taking it from the tables and the inventory, what the details
// show for each kind, buying with the automatic wearing, the worn box, own names, thread ranks and
// custom items.
#include "EquipmentSelection.h"

#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestTables.h"
#include "Functions.h"

namespace {

using EquipmentTab::ThreadRank;

// Each test gets a fresh fixture, so purchases and worn items do not carry over. The tests work in
// two steps: a take puts an item into s, then buying, wearing, renaming or rank setting acts on
// whatever s holds at that moment. A test that forgets to take again works on the previous item.
class EquipmentSelectionTest : public ::testing::Test {
  protected:
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();
    EquipmentSelection s;
    // Left at its defaults, which charge the table price: one coat at 12 takes 200 silver down to
    // 188.
    Money::Settings standard;

    EquipmentSelectionTest() {
        Lookup& l = lookup();
        // The first pair is spelled out because its type decides how the braces after it are read.
        // The order matters too, since giveCoins picks a coin by its index here.
        for (const auto& [name, cost] : {std::pair{"Copper Bit", 0.1}, {"Silver Mark", 1.0}, {"Gold Crown", 10.0}}) {
            Equipment& e = l.Valuables[static_cast<std::size_t>(l.ValuableCount++)];
            e.Name = name;
            e.Cost = cost;
        }
        Armor& coat = l.Armors[static_cast<std::size_t>(l.ArmorCount++)];
        coat.Name = "Quilted Coat";
        coat.Cost = 12;
        coat.ArmorRating = 3;
        coat.MysticArmorBonus = 1;
        coat.InitiativePenalty = 2;
        coat.Page = "41";
        coat.Reference = "Tome";
        Armor& cursed = l.Armors[static_cast<std::size_t>(l.ArmorCount++)];
        // Copying the whole coat keeps the price of 12 and the first three detail rows equal, so
        // the two armors differ in the details only by the blood damage and depatterning rows.
        cursed = coat;
        cursed.Name = "Weeping Mail";
        cursed.BloodDamage = 2;
        cursed.DepatterningRating = 1;
        Shield& buckler = l.Shields[static_cast<std::size_t>(l.ShieldCount++)];
        buckler.Name = "Ash Buckler";
        buckler.Cost = 5;
        buckler.ShatterThreshold = 17;
        MissileWeapon& bow = l.MissileWeapons[static_cast<std::size_t>(l.MissileWeaponCount++)];
        bow.Name = "Reed Bow";
        bow.DamageStep = 4;
        Missile& arrow = l.Missiles[static_cast<std::size_t>(l.MissileCount++)];
        arrow.Name = "Reed Arrow";
        arrow.DamageBonus = 1;
        arrow.ShortRangeModifier = "+1";
        Equipment& rope = l.AdventuringItems[static_cast<std::size_t>(l.AdventuringItemCount++)];
        rope.Name = "Hemp Rope";
        rope.Cost = 0.5;
        BloodCharm& charm = l.BloodCharms[static_cast<std::size_t>(l.BloodCharmCount++)];
        charm.Name = "Thorn Charm";
        charm.BloodDamage = 1;
        // A charm shows its zero wounds as "Blood Wound : 0", whereas an armor with zero blood
        // damage hides that row. The zero is therefore part of the expected texts.
        charm.BloodWounds = 0;
        charm.DepatterningRating = 2;
        // The tests address these by position under kind 16: 0 is the shield, 1 the armor, 2 the
        // miscellaneous item. The type text decides which worn box an item gets and whether it can
        // be forged.
        for (const auto& [name, type] : {std::pair{"Mirror Targe", "Shield"}, {"Glass Hauberk", "Armor"},
                                         {"Lantern of Ages", "Miscellaneous"}}) {
            ThreadItem t;
            t.Name = name;
            t.ItemType = type;
            t.Cost = 100;
            t.MaxRank = 4;
            l.ThreadItems[static_cast<std::size_t>(l.ThreadItemCount++)] = t;
        }
        giveCoins(2, 20); // 200 silver
    }
    Lookup& lookup() { return *tables.lookup; }
    // Adds a stack of one coin to the character. Its worth is cost times count, so index 2 with 20
    // pieces gives 10 * 20 = 200 silver.
    void giveCoins(int tableIndex, int count) {
        Equipment e = lookup().Valuables[static_cast<std::size_t>(tableIndex)];
        e.Count = count;
        appendBounded(c->Valuables, c->ValuableCount, e);
    }
    // Takes a table item and buys it, returning its index in the character's list, or -1 if
    // nothing was bought. It replaces the selection in s, so a test that needs an inventory entry
    // has to take it afterwards. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    int buy(int kind, int index, bool autoWear = true) {
        EXPECT_TRUE(EquipmentTab::takeFromTable(lookup(), kind, index, s));
        return EquipmentTab::buySelected(*c, lookup(), s, standard, autoWear).index;
    }
    // Flattens the rows for comparison: a hidden row becomes "-", a row without a value is its
    // caption alone, and otherwise a space and the value follow. An empty value thus leaves a
    // trailing space, as in "Short Range : ".
    std::vector<std::string> captions(const EquipmentTab::ItemDetails& d) {
        std::vector<std::string> out;
        for (const auto& row : d.rows)
            out.push_back(row.shown ? row.caption + (row.valueShown ? " " + row.value : "") : "-");
        return out;
    }
};

TEST_F(EquipmentSelectionTest, KindsAndTables) {
    EXPECT_EQ(EquipmentTab::kinds().front().root, std::string("Armors"));
    EXPECT_EQ(EquipmentTab::kinds()[8].key, std::string("AdventuringEq"));
    EXPECT_EQ(EquipmentTab::kinds().back().root, std::string("Thread Items"));
    // A kind's number is its position in kinds(), the same number that takeFromTable expects.
    // "Custom" has no table and gives -1, though it is a valid kind for takeFromInventory.
    EXPECT_EQ(EquipmentTab::kindIndex("Thread"), 16);
    EXPECT_EQ(EquipmentTab::kindIndex("Custom"), -1);
    EXPECT_EQ(EquipmentTab::tableCount(lookup(), 0), 2);
    // Kind 13 has no entries in these tables and 17 lies past the thread items, the last kind.
    // Both count 0, so a caller can loop over the result without checking the kind first.
    EXPECT_EQ(EquipmentTab::tableCount(lookup(), 13), 0);
    EXPECT_EQ(EquipmentTab::tableCount(lookup(), 17), 0);
    EXPECT_EQ(EquipmentTab::tableItemName(lookup(), 16, 1), "Glass Hauberk");
    EXPECT_EQ(EquipmentTab::tableItemName(lookup(), 16, 3), "");

    // Index 2 is one past the two armors. Both refused takes must leave the selection empty, not
    // half filled.
    EXPECT_FALSE(EquipmentTab::takeFromTable(lookup(), 0, 2, s));
    EXPECT_FALSE(EquipmentTab::takeFromTable(lookup(), 17, 0, s));
    EXPECT_TRUE(s.empty());
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 11, 0, s));
    EXPECT_EQ(s.selectedItemKind, "Blood Charm");
    EXPECT_EQ(s.selectedEquipment.Name, "Thorn Charm");
    EXPECT_TRUE(s.itemFromTree);
}

TEST_F(EquipmentSelectionTest, DetailsRowsPerKind) {
    // One table item and its expected details. There are seven rows whatever the kind, and an
    // empty worn text stands for a worn box that is not shown.
    struct SelectionCase {
        int kind, index;
        std::vector<std::string> rows;
        bool forge;
        std::string worn;
    };
    const SelectionCase cases[] = {
        {0, 0, {"Armor Rating : 3", "Mystic Armor Bonus : 1", "Initiative Penalty : 2", "-", "-", "-", "-"}, true,
         "Armor Worn :"},
        {0, 1, {"Armor Rating : 3", "Mystic Armor Bonus : 1", "Initiative Penalty : 2", "Blood Damage : 2",
                "Depatterning Rating : 1", "-", "-"}, true, "Armor Worn :"},
        {1, 0, {"Armor Rating : 0", "Mystic Armor Bonus : 0", "Initiative Penalty : 0", "Shatter Threshold : 17", "-",
                "-", "-"}, false, "Shield Used :"},
        {4, 0, {"Damage Step : 4", "Strength Minimum : 0", "Dexterity Minimum : 0", "Size : 0", "Short Range : ",
                "Medium Range : ", "Long Range : "}, false, ""},
        {5, 0, {"Damage Bonus : 1", "Short Range : +1", "Medium Range : ", "Long Range : ", "-", "-", "-"}, true, ""},
        {8, 0, {"-", "-", "-", "-", "-", "-", "-"}, false, ""},
        {11, 0, {"Blood Damage : 1", "Blood Wound : 0", "Depatterning Rating : 2", "-", "-", "-", "-"}, false, ""},
        {16, 0, {"-", "-", "Note that Thread Item effects", "only show in the character", "listings and html sheet.",
                 "-", "-"}, false, "Thread Shield Worn"},
        {16, 1, {"-", "-", "Note that Thread Item effects", "only show in the character", "listings and html sheet.",
                 "-", "-"}, true, "Thread Armor Worn"},
        {16, 2, {"-", "-", "Note that Thread Item effects", "only show in the character", "listings and html sheet.",
                 "-", "-"}, false, ""},
    };
    for (const SelectionCase& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + "/" + std::to_string(k.index));
        ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), k.kind, k.index, s));
        const EquipmentTab::ItemDetails d = EquipmentTab::details(s, *c);
        EXPECT_EQ(captions(d), k.rows);
        EXPECT_EQ(d.forgeShown, k.forge);
        EXPECT_EQ(d.wornShown, !k.worn.empty());
        EXPECT_EQ(d.wornCaption, k.worn);
        // Nothing is owned yet, and a table item does not count as worn.
        EXPECT_FALSE(d.wornChecked);
        EXPECT_EQ(d.threadShown, k.kind == 16);
        EXPECT_FALSE(d.nameEnabled || d.forgeEnabled || d.countEnabled); // tree items are only looked at
    }
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 0, 0, s));
    const EquipmentTab::ItemDetails d = EquipmentTab::details(s, *c);
    EXPECT_EQ(d.item, "Quilted Coat");
    EXPECT_EQ(d.cost, "12");
    // The reference joins the book and the page with a space: "Tome" and "41".
    EXPECT_EQ(d.reference, "Tome 41");
    EXPECT_EQ(d.count, "1");
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 8, 0, s));
    // Going through generalNumberText keeps this test from fixing how a fraction is written.
    EXPECT_EQ(EquipmentTab::details(s, *c).cost, generalNumberText(0.5));
}

TEST_F(EquipmentSelectionTest, InventoryDetailsEnableTheEditsExceptForUniqueThreadItems) {
    buy(16, 2);
    // Set on the owned entry before it is taken, so that the selection sees the item as unique.
    c->ThreadItems[0].UniqueItem = "Yes";
    buy(0, 0);
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Thread", 0, s));
    EXPECT_FALSE(s.itemFromTree);
    EquipmentTab::ItemDetails d = EquipmentTab::details(s, *c);
    EXPECT_FALSE(d.nameEnabled);
    EXPECT_FALSE(d.countEnabled);
    EXPECT_FALSE(d.forgeEnabled); // "Miscellaneous" is never forged
    EXPECT_EQ(d.maxRank, 4);
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Armor", 0, s));
    d = EquipmentTab::details(s, *c);
    EXPECT_TRUE(d.nameEnabled && d.countEnabled && d.forgeEnabled);
    EXPECT_TRUE(d.wornChecked); // the first armour was worn on buying

    // A custom item is only a line of text. It appears as the own name, while the item name stays
    // empty and the seven rows are hidden.
    c->CustomItems[0] = "A carved bone";
    c->CustomItemCount = 1;
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Custom", 0, s));
    d = EquipmentTab::details(s, *c);
    EXPECT_TRUE(d.custom);
    EXPECT_EQ(d.ownName, "A carved bone");
    EXPECT_EQ(d.item, "");
    EXPECT_EQ(captions(d), std::vector<std::string>(7, "-"));
    // Index 1 is past the single custom item, and no shield has been bought in this test, so both
    // takes are refused.
    EXPECT_FALSE(EquipmentTab::takeFromInventory(*c, "Custom", 1, s));
    EXPECT_FALSE(EquipmentTab::takeFromInventory(*c, "Shield", 0, s));
    EXPECT_EQ(s.selectedItemKind, "Custom"); // a refused take changes nothing
}

TEST_F(EquipmentSelectionTest, BuyingPaysOnePieceAndWearsTheFirstArmorAndShield) {
    EXPECT_EQ(buy(0, 0), 0);
    EXPECT_EQ(buy(0, 0), 1); // the same armour twice: two entries, paid twice
    EXPECT_EQ(c->ArmorCount, 2);
    EXPECT_EQ(c->Armors[1].Count, 1);
    // Two coats at 12 each: 200 - 24 = 176.
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 176);
    // The second coat does not take over: automatic wearing acts only while no armor is worn.
    EXPECT_EQ(c->WornArmor, 0);

    // A thread armour bought while a plain one is worn is not worn, and the other way round.
    EXPECT_EQ(buy(16, 1), 0);
    EXPECT_EQ(c->WornThreadArmor, -1);
    // The worn fields hold list indexes, with -1 for nothing worn. Setting them by hand turns the
    // situation round: now the thread armor is on, and the plain one bought next must stay off.
    c->WornArmor = -1;
    c->WornThreadArmor = 0;
    buy(0, 1);
    EXPECT_EQ(c->WornArmor, -1);

    // No shield used and two held: a third makes the first of the list the used one.
    buy(1, 0, false);
    buy(1, 0, false);
    EXPECT_EQ(c->WornShield, -1);
    buy(1, 0);
    EXPECT_EQ(c->WornShield, 0);

    // A thread shield while a plain shield is used stays unused; without one it is used.
    buy(16, 0);
    EXPECT_EQ(c->WornThreadShield, -1);
    c->WornShield = -1;
    EXPECT_EQ(buy(16, 0), 2);
    // Thread items of different types share one list: the armor is at 0, the first shield at 1 and
    // this one at 2. The new shield is the one used, unlike the plain shields above, where the
    // first in the list was chosen.
    EXPECT_EQ(c->WornThreadShield, 2);

    // A full list buys and pays nothing.
    c->ArmorCount = Character::EquipmentCapacity;
    const double before = c->MoneyLeft();
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 0, 0, s));
    const Inventory::PurchaseResult full = EquipmentTab::buySelected(*c, lookup(), s, standard, true);
    EXPECT_EQ(full.index, -1);
    EXPECT_NE(full.message.find("is full (50 entries)"), std::string::npos);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), before);
}

TEST_F(EquipmentSelectionTest, BuyingBeyondTheMoneyMakesDebtAndFreeChargesNothing) {
    // Dropping the coins leaves no money at all, so the whole price of 12 becomes debt.
    c->ValuableCount = 0;
    buy(0, 0);
    EXPECT_DOUBLE_EQ(c->Debt, 12);
    Money::Settings free;
    free.priceMode = Money::PriceMode::Free;
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 8, 0, s));
    EXPECT_EQ(EquipmentTab::buySelected(*c, lookup(), s, free, true).index, 0);
    EXPECT_DOUBLE_EQ(c->Debt, 12);
    // An unknown kind must buy nothing and name itself in the message. The kind is overwritten
    // after a valid take, so only the kind text is wrong.
    s.selectedItemKind = "Mystery";
    const Inventory::PurchaseResult odd = EquipmentTab::buySelected(*c, lookup(), s, standard, true);
    EXPECT_EQ(odd.index, -1);
    EXPECT_EQ(odd.message, "Internal error in NewEquipmentTreeDblClick :\nUnidentified Equipment type: Mystery");
}

TEST_F(EquipmentSelectionTest, WornBox) {
    // A tree armour ticked while none is owned: bought, paid and worn; cleared: kept, not worn.
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 0, 0, s));
    EquipmentTab::WearResult r = EquipmentTab::wearSelected(*c, lookup(), s, true, standard);
    EXPECT_TRUE(r.bought);
    EXPECT_EQ(c->ArmorCount, 1);
    EXPECT_EQ(c->WornArmor, 0);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 188);
    // The selection is still the table item, yet clearing the box takes off the armor worn at the
    // moment.
    EquipmentTab::wearSelected(*c, lookup(), s, false, standard);
    EXPECT_EQ(c->WornArmor, -1);
    EXPECT_EQ(c->ArmorCount, 1);
    // Every tick of a tree item buys one more (the box never matches an owned entry).
    EquipmentTab::wearSelected(*c, lookup(), s, true, standard);
    EXPECT_EQ(c->ArmorCount, 2);
    EXPECT_EQ(c->WornArmor, 1);

    // An inventory entry: the entry shown is worn, not the first unnamed one.
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Armor", 0, s));
    // Entry 1 was worn until now. Ticking entry 0 moves the index over without buying, so the
    // count stays at 2.
    r = EquipmentTab::wearSelected(*c, lookup(), s, true, standard);
    EXPECT_FALSE(r.bought);
    EXPECT_EQ(c->WornArmor, 0);
    EXPECT_EQ(c->ArmorCount, 2);

    // A thread armour takes the plain one off, and the plain one the thread armour.
    buy(16, 1);
    // Buying left the thread armor off because a plain one was worn, so it is the tick that makes
    // the swap. At most one of WornArmor and WornThreadArmor may be set at a time.
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Thread", 0, s));
    EquipmentTab::wearSelected(*c, lookup(), s, true, standard);
    EXPECT_EQ(c->WornThreadArmor, 0);
    EXPECT_EQ(c->WornArmor, -1);
    EXPECT_TRUE(EquipmentTab::details(s, *c).wornChecked);
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Armor", 1, s));
    EquipmentTab::wearSelected(*c, lookup(), s, true, standard);
    EXPECT_EQ(c->WornArmor, 1);
    EXPECT_EQ(c->WornThreadArmor, -1);

    // A purchase that cannot be made wears nothing.
    c->ShieldCount = Character::EquipmentCapacity;
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 1, 0, s));
    r = EquipmentTab::wearSelected(*c, lookup(), s, true, standard);
    // With the shield list full, the tick must report no change along with a message, so that the
    // caller can tell it from a successful one.
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(c->WornShield, -1);
}

TEST_F(EquipmentSelectionTest, OwnNamesChangeOnlyTheOwnName) {
    buy(0, 0);
    // The same coat is owned, but the selection comes from the table, and renaming must not reach
    // the owned entry through it.
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 0, 0, s));
    EXPECT_FALSE(EquipmentTab::renameSelected(*c, s, "Grandfather's coat")); // tree items are not renamed
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Armor", 0, s));
    EXPECT_TRUE(EquipmentTab::renameSelected(*c, s, "Grandfather's coat"));
    // Identifier holds the own name and Name the table's name. The rename also updates the
    // selection, so the details need no new take, while the inventory rows go on listing the table
    // name.
    EXPECT_EQ(c->Armors[0].Identifier, "Grandfather's coat");
    EXPECT_EQ(c->Armors[0].Name, "Quilted Coat");
    EXPECT_EQ(s.selectedArmor.Identifier, "Grandfather's coat");
    EXPECT_EQ(Inventory::inventoryRows(*c)[0].name, "Quilted Coat");

    c->CustomItems[0] = "Bone";
    c->CustomItemCount = 1;
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Custom", 0, s));
    EXPECT_TRUE(EquipmentTab::renameSelected(*c, s, "Carved bone"));
    // A custom item has no separate table name, so renaming replaces its text.
    EXPECT_EQ(c->CustomItems[0], "Carved bone");
    c->CustomItemCount = 0; // a stale selection is refused
    EXPECT_FALSE(EquipmentTab::renameSelected(*c, s, "x"));
}

TEST_F(EquipmentSelectionTest, ThreadRanksKeepTheCurrentRankWithinTheKnownRank) {
    buy(16, 2);
    ASSERT_TRUE(EquipmentTab::takeFromInventory(*c, "Thread", 0, s));
    struct Step {
        ThreadRank which;
        const char* text;
        int current, known;
        bool rewrite;
    };
    // The steps build on each other, each starting from the ranks the last one left. The rule is
    // current <= known <= 4: known "1" pulls the current rank from 3 to 1, and known "9" stops at
    // 4 without lifting the current rank again.
    const Step steps[] = {
        {ThreadRank::Current, "2", 2, 2, false}, // raising the current rank raises the known one
        {ThreadRank::Known, "4", 2, 4, false},   {ThreadRank::Current, "3", 3, 4, false},
        {ThreadRank::Known, "1", 1, 1, false},   // lowering the known rank lowers the current one
        {ThreadRank::Known, "9", 1, 4, false},   // held at the maximum rank
        {ThreadRank::Current, "x", 1, 4, true},  // no number: "0" back, nothing stored
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        const EquipmentTab::RankResult r = EquipmentTab::setThreadRank(*c, s, step.which, step.text);
        // A rewrite tells the caller to replace the typed text. A rank held at the maximum does
        // not ask for one; a text that is no number does.
        EXPECT_EQ(r.rewrite, step.rewrite);
        EXPECT_EQ(c->ThreadItems[0].CurrentRank, step.current);
        EXPECT_EQ(c->ThreadItems[0].KnownRank, step.known);
        EXPECT_EQ(s.selectedThreadItem.CurrentRank, step.current);
    }
    ASSERT_TRUE(EquipmentTab::takeFromTable(lookup(), 16, 2, s));
    // A table item has no ranks to store, so the text is sent back and the owned item, of the same
    // name, keeps its current rank of 1.
    EXPECT_TRUE(EquipmentTab::setThreadRank(*c, s, ThreadRank::Current, "2").rewrite);
    EXPECT_EQ(c->ThreadItems[0].CurrentRank, 1);
}

TEST_F(EquipmentSelectionTest, CustomItems) {
    // An empty text is refused and takes up no entry, which is why the count is 1 after the next
    // call.
    EXPECT_FALSE(EquipmentTab::addCustomItem(*c, "").added);
    EXPECT_TRUE(EquipmentTab::addCustomItem(*c, "A letter of passage").added);
    EXPECT_EQ(c->CustomItemCount, 1);
    // Raising the count fills the list without adding 50 texts. The refused item is named in the
    // message, and the count must not go past the capacity.
    c->CustomItemCount = Character::CustomItemCapacity;
    const EquipmentTab::CustomResult full = EquipmentTab::addCustomItem(*c, "One more");
    EXPECT_FALSE(full.added);
    EXPECT_EQ(full.message, "The list of custom items is full (50 entries): One more is not added.");
    EXPECT_EQ(c->CustomItemCount, Character::CustomItemCapacity);
}

} // namespace
