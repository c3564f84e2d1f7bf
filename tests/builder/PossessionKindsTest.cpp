// The table of possession kinds against what the purchase tree, the inventory grid, buying and the
// character file expect of each kind: its texts, the lists it names and the file's section order.
#include "PossessionKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFileTestSupport.h"
#include "EquipmentSelection.h"
#include "Inventory.h"

using namespace charfiletest;

namespace {

// One row ties the texts of a kind to plain function pointers that reach its list, its count and
// its lookup table, so that one loop can run the same checks over members of different types.
struct KindCase {
    const char* key;
    const char* root;
    const char* category;
    const char* keyword;
    const char* listName;
    int capacity;
    // Gives a reference to the count itself, not its value: the test of full lists writes the
    // capacity through it.
    int& (*count)(Character&);
    std::string (*nameAt)(const Character&, int);
    // The name in row 0 of the kind's table. The tests buy that same row, so this is the name they
    // expect in the list or in the refusal.
    std::string (*firstInTable)(const Lookup&);
};

// The member pointers are template arguments, so the lambdas use them without capturing anything.
// That is what lets them convert to the function pointers of KindCase; a lambda with a capture
// would not compile there.
template <auto List, auto Count, auto Table>
KindCase kind(const char* key, const char* root, const char* category, const char* keyword, const char* listName,
              int capacity) {
    return {key,
            root,
            category,
            keyword,
            listName,
            capacity,
            [](Character& c) -> int& { return c.*Count; },
            [](const Character& c, int i) { return std::string((c.*List)[static_cast<std::size_t>(i)].Name); },
            [](const Lookup& l) { return std::string((l.*Table)[0].Name); }};
}

using C = Character;
using L = Lookup;
// The capacity of the first fifteen rows below; valuables and thread items have capacities of
// their own.
constexpr int E = Character::EquipmentCapacity;

// In the order of the purchase tree's roots.
const std::vector<KindCase> Cases{
    kind<&C::Armors, &C::ArmorCount, &L::Armors>("Armor", "Armors", "Armor", "Armors", "armours", E),
    kind<&C::Shields, &C::ShieldCount, &L::Shields>("Shield", "Shields", "Shield", "Shields", "shields", E),
    kind<&C::ThrowingWeapons, &C::ThrowingWeaponCount, &L::ThrowingWeapons>(
        "Throwing Weapon", "Throwing Weapons", "Throwing Weapon", "Throwing Weapons", "throwing weapons", E),
    kind<&C::MeleeWeapons, &C::MeleeWeaponCount, &L::MeleeWeapons>("Melee Weapon", "Melee Weapons", "Melee Weapon",
                                                                  "Melee Weapons", "melee weapons", E),
    kind<&C::MissileWeapons, &C::MissileWeaponCount, &L::MissileWeapons>(
        "Missile Weapon", "Missile Weapons", "Missile Weapon", "Missile Weapons", "missile weapons", E),
    kind<&C::Missiles, &C::MissileCount, &L::Missiles>("Missile", "Missiles", "Missile", "Missiles", "missiles", E),
    kind<&C::Clothing, &C::ClothingCount, &L::ClothingItems>("Clothing", "Clothing", "Clothing", "Clothing",
                                                             "clothing", E),
    kind<&C::Provisions, &C::ProvisionCount, &L::Provisions>("Provision", "Provisions", "Provision", "Provisions",
                                                             "provisions", E),
    kind<&C::AdventuringEquipment, &C::AdventuringEquipmentCount, &L::AdventuringItems>(
        "AdventuringEq", "Adventuring Equipment", "AdventuringEq", "Adventuring Equipment", "adventuring equipment",
        E),
    kind<&C::MagicEquipment, &C::MagicEquipmentCount, &L::MagicItems>("Magic", "Magical Equipment", "Magic", "Magic",
                                                                      "magical equipment", E),
    kind<&C::Potions, &C::PotionCount, &L::Potions>("Potion", "Potions", "Potion", "Potions", "potions", E),
    kind<&C::BloodCharms, &C::BloodCharmCount, &L::BloodCharms>("Blood Charm", "Blood Charms", "Blood Charm",
                                                                "BloodCharms", "blood charms", E),
    kind<&C::Services, &C::ServiceCount, &L::Services>("Service", "Services", "Service", "Services", "services", E),
    kind<&C::Vehicles, &C::VehicleCount, &L::Vehicles>("Vehicle", "Vehicles", "Vehicle", "Vehicles", "vehicles", E),
    kind<&C::Animals, &C::AnimalCount, &L::Animals>("Animal", "Animals", "Animal", "Animals", "animals", E),
    kind<&C::Valuables, &C::ValuableCount, &L::Valuables>("Valuable", "Valuables", "Valuable", "Valuables",
                                                          "valuables", Character::ValuableCapacity),
    kind<&C::ThreadItems, &C::ThreadItemCount, &L::ThreadItems>("Thread", "Thread Items", "Thread Item",
                                                                "Thread Items", "thread items",
                                                                Character::ThreadItemCapacity),
};

// The possession sections of the character file, in their order.
const std::vector<std::string> FileSections{
    "Adventuring Equipment", "Animals",  "Clothing", "Magic",  "BloodCharms",  "Potions",
    "Provisions",            "Services", "Vehicles", "Throwing Weapons", "Melee Weapons", "Missile Weapons",
    "Missiles",              "Armors",   "Shields",  "Thread Items",     "Valuables",     "Custom Items"};

using PossessionKindTable = CharacterFileTest;

TEST_F(PossessionKindTable, EveryKindsTextsAsTheTreeAndTheGridShowThem) {
    // The loop indexes Cases up to PossessionKindCount, so a shorter Cases would be read past its
    // end. The sizes are asserted first, which ends the test before that can happen.
    ASSERT_EQ(static_cast<int>(Cases.size()), PossessionKindCount);
    ASSERT_EQ(EquipmentTab::KindCount, PossessionKindCount);
    for (int i = 0; i < PossessionKindCount; ++i) {
        const KindCase& k = Cases[static_cast<std::size_t>(i)];
        SCOPED_TRACE(k.key);
        const PossessionTexts* texts = possessionKind(k.key);
        ASSERT_NE(texts, nullptr);
        // Compares addresses: asking by key and asking by number must lead to the same record, not
        // just to equal texts.
        EXPECT_EQ(texts, possessionKind(i));
        EXPECT_EQ(texts->number, i);
        EXPECT_STREQ(texts->keyword, k.keyword);
        EXPECT_STREQ(EquipmentTab::kinds()[static_cast<std::size_t>(i)].root, k.root);
        EXPECT_STREQ(EquipmentTab::kinds()[static_cast<std::size_t>(i)].key, k.key);
        EXPECT_EQ(EquipmentTab::kindIndex(k.key), i);
        // The category leads back to the key, and the two can differ: "Thread Item" must give
        // "Thread", while the root of that kind is "Thread Items".
        EXPECT_EQ(Inventory::kindKeyOfCategory(k.category), k.key);
    }
    // Custom items have no record here, and neither has the number after the last kind; both
    // requests give null.
    EXPECT_EQ(possessionKind(CustomItemKey), nullptr);
    EXPECT_EQ(possessionKind(PossessionKindCount), nullptr);
    EXPECT_EQ(Inventory::kindKeyOfCategory("Custom"), "Custom");
}

TEST_F(PossessionKindTable, ATreeItemIsBoughtIntoItsOwnListAndComesBackFromTheFile) {
    for (int i = 0; i < PossessionKindCount; ++i) {
        const KindCase& k = Cases[static_cast<std::size_t>(i)];
        SCOPED_TRACE(k.key);
        auto c = full();
        const std::string name = k.firstInTable(*lookup);
        EquipmentSelection selection;
        // Row 0 is the row firstInTable reads, so the selection and the expected name speak of the
        // same item.
        ASSERT_TRUE(EquipmentTab::takeFromTable(*lookup, i, 0, selection));
        EXPECT_EQ(selection.selectedItemKind, k.key);
        EXPECT_EQ(EquipmentTab::details(selection, *c).item, name);

        const int before = k.count(*c);
        const Inventory::PurchaseResult bought = EquipmentTab::buySelected(*c, *lookup, selection, {}, false);
        // A refused purchase has the index -1, which must not reach nameAt, where it would become
        // a huge subscript. The message is printed to tell why it was refused.
        ASSERT_GE(bought.index, 0) << bought.message;
        EXPECT_EQ(k.nameAt(*c, bought.index), name);
        EXPECT_EQ(Inventory::entryAt(*c, k.key, bought.index)->Name, name);
        // Number 15 is the row of the valuables in Cases, counted from 0.
        if (i != 15) { // paying may change the valuables
            EXPECT_EQ(k.count(*c), before + 1);
        }

        const std::string file = (dir.path() / "Kind.mo2").string();
        ASSERT_TRUE(c->SaveToFile(file));
        std::string warnings;
        // Assigned on each pass before the load, so that answers used up for one kind are there
        // again for the next.
        dialogs_.answers = {MsgResult::No, MsgResult::No};
        auto loaded = loadCharacter(file, warnings, *lookup);
        ASSERT_TRUE(loaded);
        // Compared with the count after the purchase, not with before + 1, so the check holds for
        // the valuables too.
        EXPECT_EQ(k.count(*loaded), k.count(*c));
        // The same index is used on the loaded character: the file has to keep the order of the
        // list, not just its entries.
        EXPECT_EQ(k.nameAt(*loaded, bought.index), name);
    }
}

TEST_F(PossessionKindTable, AFullListIsNamedWithItsCapacity) {
    for (int i = 0; i < PossessionKindCount; ++i) {
        const KindCase& k = Cases[static_cast<std::size_t>(i)];
        SCOPED_TRACE(k.key);
        Character c;
        // Raising the count is enough to make the list full; its entries stay as a new character
        // has them. The refusal must therefore come from the count, before anything is written
        // behind the last entry.
        k.count(c) = k.capacity;
        EquipmentSelection selection;
        ASSERT_TRUE(EquipmentTab::takeFromTable(*lookup, i, 0, selection));
        const Inventory::PurchaseResult bought = EquipmentTab::buySelected(c, *lookup, selection, {}, false);
        EXPECT_EQ(bought.index, -1);
        // For the first row the text begins "The list of armours is full (", so the list has a
        // wording of its own here, apart from the keyword "Armors" in the file.
        EXPECT_EQ(bought.message, std::string("The list of ") + k.listName + " is full (" +
                                      std::to_string(k.capacity) + " entries): " + k.firstInTable(*lookup) +
                                      " is not bought.");
    }
}

TEST_F(PossessionKindTable, TheFileKeepsTheOrderOfItsSections) {
    auto c = full();
    const std::string file = (dir.path() / "Order.mo2").string();
    ASSERT_TRUE(c->SaveToFile(file));
    const std::string bytes = readFileBytes(file);
    // The first section must be found beyond offset 0, so something has to stand before its line
    // break.
    std::size_t last = 0;
    for (const std::string& keyword : FileSections) {
        SCOPED_TRACE(keyword);
        // The line break and the tab tie the match to a whole first field of a line. An item whose
        // name merely contains the keyword is not taken for the section.
        const std::size_t at = bytes.find("\n" + enc(keyword) + "\t");
        // npos is the largest value of its type: without this stop a missing section would pass
        // the comparison below and then make the sections after it fail.
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, last);
        last = at;
    }
}

} // namespace
