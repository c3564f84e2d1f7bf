#pragma once
// The character's possessions as the equipment tab lists and changes them: the inventory rows,
// selling, the count edit, the worn pieces and the forging caps. Possessions are addressed by the
// kind key of the selected item ("Armor", "Shield", "Throwing Weapon", "Melee Weapon",
// "Missile Weapon", "Missile", "Clothing", "Provision", "AdventuringEq", "Magic", "Potion",
// "Blood Charm", "Service", "Vehicle", "Animal", "Valuable", "Thread", "Custom") and the position
// in that list. Every operation checks the position against the list and changes nothing
// outside it; money goes through the Money functions, all or nothing.
#include <string>
#include <vector>

#include "Money.h"

class Character;
class Lookup;
struct Equipment;
struct Armor;
struct Shield;
struct ThrowingWeapon;
struct MeleeWeapon;
struct MissileWeapon;
struct Missile;
struct ThreadItem;

namespace Inventory {

// One inventory row: count ("-" for a custom item), item name (a custom item's text), category
// text and position in the list; kindKey is the selected-item kind the row stands for.
struct Row {
    std::string count;
    std::string name;
    std::string category;
    int index = 0;
    std::string kindKey;
};
// Every entry in the order of the grid (armours first, custom items last), each list as stored
// (the grid's fill sorts the character's lists first).
std::vector<Row> inventoryRows(const Character& character);
// The header row of the grid.
std::vector<std::string> headerRow();
// Total weight carried, rounded to a tenth (ties to even), in the general number format.
std::string totalWeightText(const Character& character);

// The kind key of a category text ("Thread Item" -> "Thread"), empty for none.
std::string kindKeyOfCategory(const std::string& category);
// Entries of the character's list of that kind, -1 for a key that names no list.
int entryCount(const Character& character, const std::string& kindKey);
// The possession at the position (thread items, weapons and armours as their Equipment part);
// nullptr for a custom item, an unknown key or a position outside the list.
const Equipment* entryAt(const Character& character, const std::string& kindKey, int index);
Equipment* entryAt(Character& character, const std::string& kindKey, int index);

// Takes the entry out of its list (later entries move up) and keeps the worn indices on the
// entries they name: a removed worn piece leaves none worn. False outside the list.
bool removeEntry(Character& character, const std::string& kindKey, int index);

enum class Change {
    None,    // nothing changed (no entry there, or the same count)
    Rewrite, // the edit gets `text` back (the stored count)
    Changed, // the count changed; refill the grid (valuables: take the selection again)
    Removed, // the entry is gone: clear the selection, hide the details, refill the grid
    Refused, // the money could not be booked; nothing changed, show `message`
};
struct ChangeResult {
    Change change = Change::None;
    std::string text;    // for Rewrite
    std::string message; // for Refused
};

// Selling (double click in the grid): the worth, count x cost, comes back through the price mode
// and the entry leaves; a valuable is removed first and comes back as coins of its worth; a custom
// item is removed for nothing.
ChangeResult sellEntry(Character& character, const Lookup& lookup, const std::string& kindKey, int index,
                       const Money::Settings& settings);

// The count edit, run on every change of its text: no whole number or a negative one gives the
// stored count back; 0 sells the whole entry; more pays, fewer books the difference back. A
// valuable's count changes before its money is booked. A custom item changes nothing.
ChangeResult changeCount(Character& character, const Lookup& lookup, const std::string& kindKey, int index,
                         const std::string& text, const Money::Settings& settings);

// The worn box of an inventory entry: the entry at index is worn ("Armor", "Shield", or a thread
// item of type "Armor" or "Shield", which takes the plain piece off, and the other way round), or
// taken off when `worn` is false. False (nothing changed) outside the list.
bool setWorn(Character& character, const std::string& kindKey, int index, bool worn);

// Appends a bought item to the list of its kind and pays its cost through the price mode; a full
// list (named with its size in the message) or a refused payment adds and pays nothing. index is
// the new entry's position, -1 when refused.
struct PurchaseResult {
    int index = -1;
    Money::Result money;
    std::string message;
};
// The plain kinds from "Clothing" to "Valuable" by their kind key.
PurchaseResult buyItem(Character& character, const Lookup& lookup, const std::string& kindKey,
                       const Equipment& tableItem, const Money::Settings& settings);
// Armor, Shield, ThrowingWeapon, MeleeWeapon, MissileWeapon, Missile and ThreadItem by their type.
template <class Item>
PurchaseResult buyItem(Character& character, const Lookup& lookup, const Item& item,
                       const Money::Settings& settings);

// The highest number of times the entry may be forged: a weapon's damage step, an armour's rating,
// a missile's damage bonus plus the highest damage step of the character's missile weapons, a
// thread item's best unforged value at its current rank (armour rating for type "Armor", else
// damage step). 0 for other kinds or outside the list.
int forgeCap(const Character& character, const std::string& kindKey, int index);
// Sets times forged, capped at forgeCap; returns the value stored (-1 when nothing was changed).
int forge(Character& character, const std::string& kindKey, int index, int times);
// The forge box's item texts: "No", "Once", "Twice", "3 Times" ... "20 Times".
std::vector<std::string> forgeChoices();

} // namespace Inventory
