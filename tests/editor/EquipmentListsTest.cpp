// The equipment editor's list operations without its window.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "EquipmentLists.h"
#include "Lookup.h"
#include "RuleTables.h"

namespace {

namespace el = equipment_lists;

// Each test starts with two armors, one shield and one blood charm, and with an Editing object
// that holds the chosen category, the index and a working copy for each category.
class EquipmentLists : public ::testing::Test {
  protected:
    std::unique_ptr<Lookup> l = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
    el::Editing e;

    void SetUp() override {
        l->ArmorCount = 2;
        l->Armors[0].Name = "Bark Mail";
        l->Armors[1].Name = "Scale Coat";
        l->ShieldCount = 1;
        l->Shields[0].Name = "Buckler";
        l->Shields[0].ShatterThreshold = 5;
        l->BloodCharmCount = 1;
        l->BloodCharms[0].Name = "Red Knot";
        l->BloodCharms[0].Reserved = 7;
    }
};

TEST_F(EquipmentLists, EveryCategoryHasItsOwnListCopyAndTexts) {
    // The addresses are collected in sets: if two categories shared a list or a copy, the set
    // would end up with fewer than 16 entries.
    std::set<const void*> lists;
    std::set<const void*> copies;
    for (int c = 0; c < el::CategoryCount; ++c) {
        // The lists have different types, so the callback returns each address as a plain pointer,
        // which lets one set hold them all.
        lists.insert(el::withList(*l, c, [](auto& list, int&) -> const void* { return &list; }));
        copies.insert(el::withCopy(e.copies, c, [](auto& copy) -> const void* { return &copy; }));
        // The counts are those of SetUp: category 0 has the two armors, 1 the shield, 11 the blood
        // charm, and the others are empty.
        EXPECT_EQ(el::itemCount(*l, c), c == 0 ? 2 : c == 1 || c == 11 ? 1 : 0);
    }
    EXPECT_EQ(lists.size(), 16u);
    EXPECT_EQ(copies.size(), 16u);
    EXPECT_STREQ(el::texts(10).root, "Potions");
    EXPECT_STREQ(el::texts(10).newCategory, "Magic, Potions");
    EXPECT_STREQ(el::texts(14).clash, "Animal Names must be unique.");
    EXPECT_STREQ(el::texts(15).clash, "Valuable Names must be unique.");
    EXPECT_EQ(el::capacity(15), 30);
    EXPECT_EQ(el::capacity(4), 50);
}

TEST_F(EquipmentLists, LoadAndCommitMoveWholeRecords) {
    e.load(*l, el::BloodCharms, 0);
    EXPECT_EQ(e.current().Name, "Red Knot");
    // Reserved is not among the common fields current() is used for here, so its way there and
    // back shows that the entire record is copied.
    EXPECT_EQ(e.copies.bloodCharm.Reserved, 7);
    e.current().Name = "Black Knot";
    // Changes to the copy reach the table only with commit, which writes to the category and index
    // of the last load.
    e.commit(*l);
    EXPECT_EQ(l->BloodCharms[0].Name, "Black Knot");
    EXPECT_EQ(l->BloodCharms[0].Reserved, 7);

    e.load(*l, el::Shields, 0);
    e.copies.shield.ShatterThreshold = 9;
    e.commit(*l);
    EXPECT_EQ(l->Shields[0].ShatterThreshold, 9);
    // The blood charm's copy keeps what was last loaded into it.
    EXPECT_EQ(e.copies.bloodCharm.Name, "Black Knot");

    // An empty list: no item, and a commit touches no slot.
    e.load(*l, el::Valuables, 0);
    // With no item at index 0, editing the copy is still possible, but commit must write nothing,
    // or slot 0 would hold a record the count does not cover.
    EXPECT_FALSE(e.onItem(*l));
    e.current().Name = "Ghost";
    e.commit(*l);
    EXPECT_EQ(l->ValuableCount, 0);
    EXPECT_EQ(l->Valuables[0].Name, "");
}

TEST_F(EquipmentLists, NewAppendsUntilTheListIsFull) {
    // New appends the record, makes it the current item and returns an empty text; on a full list
    // it returns the message instead.
    EXPECT_EQ(e.newItem(*l, el::Potions), "");
    EXPECT_EQ(l->PotionCount, 1);
    EXPECT_EQ(e.category, el::Potions);
    EXPECT_EQ(e.index, 0);
    EXPECT_EQ(l->Potions[0].Name, "New Potion");
    EXPECT_EQ(l->Potions[0].Category, "Magic, Potions");
    EXPECT_EQ(l->Potions[0].Official, "No");
    EXPECT_EQ(e.current().Name, "New Potion");
    // No name check: a second New gives the same name.
    EXPECT_EQ(e.newItem(*l, el::Potions), "");
    EXPECT_EQ(l->Potions[1].Name, "New Potion");
    // The second New has made slot 1 current, so the clash is with the potion in slot 0.
    EXPECT_EQ(e.nameClash(*l, "New Potion"), "Potion Names must be unique.");

    l->ValuableCount = Lookup::ValuableCapacity;
    // A current item is chosen first, to show that a refused New leaves category and index as they
    // were.
    e.load(*l, el::Armors, 1);
    EXPECT_EQ(e.newItem(*l, el::Valuables), "The valuable table is full (30 items); nothing was added.");
    EXPECT_EQ(l->ValuableCount, Lookup::ValuableCapacity);
    EXPECT_EQ(e.category, el::Armors);
    EXPECT_EQ(e.index, 1);
}

TEST_F(EquipmentLists, DeleteMovesLaterItemsDown) {
    e.load(*l, el::Armors, 0);
    e.deleteCurrent(*l);
    EXPECT_EQ(l->ArmorCount, 1);
    EXPECT_EQ(l->Armors[0].Name, "Scale Coat");
    // Scale Coat has moved down from slot 1, so index 0 is loaded again to get it into the copy
    // before it is deleted.
    e.load(*l, el::Armors, 0);
    e.deleteCurrent(*l);
    EXPECT_EQ(l->ArmorCount, 0);
    e.load(*l, el::Armors, 0);
    e.deleteCurrent(*l); // nothing to remove
    EXPECT_EQ(l->ArmorCount, 0);
}

TEST_F(EquipmentLists, NamesAreUniqueWithinOneListOnly) {
    e.load(*l, el::Armors, 0);
    EXPECT_EQ(e.nameClash(*l, "Scale Coat"), "Armor Names must be unique.");
    // Upper and lower case make different names.
    EXPECT_EQ(e.nameClash(*l, "scale coat"), "");
    EXPECT_EQ(e.nameClash(*l, "Bark Mail"), ""); // its own slot
    EXPECT_EQ(e.nameClash(*l, "Buckler"), "");   // another list
}

} // namespace

// An item New makes in a list of the general table is read back into that list: its category
// picks it first among the general table's lists.
TEST_F(EquipmentLists, ANewItemsCategoryLeadsBackToItsList) {
    int general = 0;
    // For each list the text New writes as category is tested against the rules of all the lists
    // in their fixed order, so a rule that matches too much in an earlier list would show here.
    rule_tables::forEachListOf(rule_tables::GeneralEquipmentTable, [&](const auto& list) {
        ++general;
        int picked = -1;
        const std::string category = el::texts(list.texts.category).newCategory;
        rule_tables::forEachListOf(rule_tables::GeneralEquipmentTable, [&](const auto& other) {
            // Only the first match is kept, which makes the order of the lists part of the result.
            if (picked < 0 && other.texts.rule.matches(category)) picked = other.texts.category;
        });
        EXPECT_EQ(picked, list.texts.category) << category;
    });
    // The count makes sure that the lists were visited at all; with none, the checks inside would
    // pass unnoticed.
    EXPECT_EQ(general, 10);
}
