#pragma once
// The item picked on the equipment tab, in the purchase tree or in the inventory grid: a working
// copy of one possession, its kind key and its position (in its rule table for a tree item, in the
// character's list for an inventory item). What the details panel shows of it, and the edits the
// panel makes to the character's entry (own name, worn box, thread ranks), are computed here; the
// window only moves the values into its controls.
#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Equipment.h"
#include "Inventory.h"
#include "Money.h"
#include "ThreadItem.h"

class Character;
class Lookup;

struct EquipmentSelection {
    // One working record per kind; the ten plain kinds share selectedEquipment.
    Equipment selectedEquipment;
    ThrowingWeapon selectedThrowingWeapon;
    MeleeWeapon selectedMeleeWeapon;
    MissileWeapon selectedMissileWeapon;
    Missile selectedMissile;
    Armor selectedArmor;
    Shield selectedShield;
    ThreadItem selectedThreadItem;
    std::string selectedCustomItem;
    std::string selectedItemKind; // empty: nothing selected
    int selectedItemIndex = -1;
    bool itemFromTree = false;

    // Nothing selected any more (the item was removed, or another character is shown).
    void clear();
    bool empty() const { return selectedItemKind.empty() || selectedItemIndex < 0; }
    // The Equipment part of the working record of the kind; null for "Custom" and unknown keys.
    const Equipment* record() const;
    // The working record of a possession kind's entry type.
    template <class Item> Item& working() { return const_cast<Item&>(std::as_const(*this).working<Item>()); }
    template <class Item> const Item& working() const {
        if constexpr (std::is_same_v<Item, Armor>) return selectedArmor;
        else if constexpr (std::is_same_v<Item, Shield>) return selectedShield;
        else if constexpr (std::is_same_v<Item, ThrowingWeapon>) return selectedThrowingWeapon;
        else if constexpr (std::is_same_v<Item, MeleeWeapon>) return selectedMeleeWeapon;
        else if constexpr (std::is_same_v<Item, MissileWeapon>) return selectedMissileWeapon;
        else if constexpr (std::is_same_v<Item, Missile>) return selectedMissile;
        else if constexpr (std::is_same_v<Item, ThreadItem>) return selectedThreadItem;
        else return selectedEquipment;
    }
};

namespace EquipmentTab {

// The seventeen kinds of the purchase tree, in the order of its roots (the possession kinds' order).
constexpr int KindCount = 17;
struct Kind {
    const char* root; // the tree root's text
    const char* key;  // the selected item's kind key
};
const std::array<Kind, KindCount>& kinds();
// The position of a kind key among the tree's kinds, -1 for none ("Custom" included).
int kindIndex(const std::string& key);

// Entries of the rule table of the kind (0 for a kind outside 0..16) and their item names.
int tableCount(const Lookup& lookup, int kind);
std::string tableItemName(const Lookup& lookup, int kind, int index);

// Copies the table entry into the kind's working record (a blood charm as its Equipment part);
// the selection then names that table position, from the tree. False, and nothing changed, for a
// kind or position outside the tables.
bool takeFromTable(const Lookup& lookup, int kind, int index, EquipmentSelection& selection);
// Copies the character's entry into the working record (a custom item's text into
// selectedCustomItem), from the inventory. False, and nothing changed, outside the list.
bool takeFromInventory(const Character& character, const std::string& kindKey, int index,
                       EquipmentSelection& selection);

// What the details panel shows for the selection.
struct DetailRow {
    bool shown = false;
    std::string caption;
    std::string value; // empty with valueShown false: the caption stands alone
    bool valueShown = false;
};
struct ItemDetails {
    bool nameEnabled = false, forgeEnabled = false, countEnabled = false;
    bool custom = false; // the labels are emptied and the count edit keeps its text
    std::string ownName, item, category, weight, cost, official, reference, count;
    std::array<DetailRow, 7> rows{};
    bool forgeShown = false;
    int timesForged = 0;
    bool wornShown = false;
    std::string wornCaption;
    bool wornChecked = false;
    bool threadShown = false;
    int maxRank = 0, currentRank = 0, knownRank = 0;
};
ItemDetails details(const EquipmentSelection& selection, const Character& character);

// Buys the selected tree item: one piece's cost is paid through the price mode and a copy goes to
// the end of the character's list; with autoWear, the first armour or shield is worn (a shield
// bought while none is used makes the list's first shield the used one). A full list or a refused
// payment buys and pays nothing (message set).
Inventory::PurchaseResult buySelected(Character& character, const Lookup& lookup, const EquipmentSelection& selection,
                                      const Money::Settings& settings, bool autoWear);

// The worn box: ticked, an inventory entry is worn as it is; a tree item is bought first (every
// tick buys one) and worn. Cleared, the kind's worn piece is taken off.
struct WearResult {
    bool changed = false;
    bool bought = false; // refill the inventory grid
    std::string message; // a refused purchase; nothing changed
};
WearResult wearSelected(Character& character, const Lookup& lookup, const EquipmentSelection& selection, bool worn,
                        const Money::Settings& settings);

// The name edit: the text becomes the own name of the inventory entry (a custom item's whole
// text) and of the working record. False for a tree item or a selection outside its list.
bool renameSelected(Character& character, EquipmentSelection& selection, const std::string& text);

// The thread-rank spinners' edits. A text that is no whole number, or a tree item, gives "0" back
// (rewrite set). Otherwise the rank is stored (held within 0..maximum rank) and the other rank
// follows so that the current rank never exceeds the known rank; the working record is renewed.
struct RankResult {
    bool stored = false;
    bool rewrite = false; // the edit gets "0"
    int currentRank = 0;
    int knownRank = 0;
};
enum class ThreadRank { Current, Known };
RankResult setThreadRank(Character& character, EquipmentSelection& selection, ThreadRank which,
                         const std::string& text);

// Appends a custom item; an empty text adds nothing; a full list is refused with the message.
struct CustomResult {
    bool added = false;
    std::string message;
};
CustomResult addCustomItem(Character& character, const std::string& text);

} // namespace EquipmentTab
