/*
 * Turns a kind key and a position into a change of one of the character's possession lists, and
 * keeps the money and the worn indices in step with it. The key is resolved at run time by
 * visitPossessionKind, whose callback then sees the concrete entry type, so rules that depend on
 * the type are picked with if constexpr. Functions that take a position test it with inList before
 * touching a list. Custom items are plain texts outside those kinds and get branches of their own.
 * Sales, count edits and purchases book through the Money functions and report a refusal to the
 * caller.
 */
#include "Inventory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"
#include "PossessionKinds.h"

namespace Inventory {

namespace {

// Calls f(list, count, listName) for the possession list of the kind; false for an unknown key
// or "Custom". C is Character or const Character.
template <class C, class F> bool visitList(C& c, const std::string& kind, F&& f) {
    // f is instantiated for each kind, since the list types differ, so its body must compile for
    // all of them.
    return visitPossessionKind(kind, [&](const auto& k) { f(k.list(c), k.count(c), k.texts.listName); });
}

// f(kind) for the kind whose entries are of type Item (Equipment: every plain kind).
template <class Item, class F> void forKindsOf(F&& f) {
    forEachPossessionKind([&](const auto& k) {
        // The types must match exactly: asking for Equipment skips the kinds whose entries derive
        // from it, such as Armor.
        if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(k)>::Entry, Item>) f(k);
    });
}

bool isValuable(const std::string& kind) {
    return kind == ValuableKind.texts.key;
}

// A removal at position p: a worn index on it becomes none, one above it moves down.
void followRemoval(int& worn, int p) {
    // With entry 4 worn, removing 2 gives 3, removing 4 gives -1 and removing 6 leaves 4. A stored
    // -1 stays -1, as p is at least 0.
    if (worn == p)
        worn = -1;
    else if (worn > p)
        --worn;
}

bool inList(const Character& c, const std::string& kind, int index) {
    // An unknown key counts -1, so no index passes. Custom items do pass, and callers that need an
    // Equipment must sort them out themselves.
    const int count = entryCount(c, kind);
    return index >= 0 && index < count;
}

// Copies of the money state, to put back when a deal is refused.
struct MoneySnapshot {
    Character::List<Equipment, Character::ValuableCapacity> valuables;
    int count;
    double debt;
    explicit MoneySnapshot(const Character& c)
        : valuables(c.Valuables), count(c.ValuableCount), debt(c.Debt) {}
    // The list and its count go back together, since a count beside a rewritten list would cover
    // the wrong entries. Worn indices and the other lists are not part of the copy.
    void restore(Character& c) const {
        c.Valuables = valuables;
        c.ValuableCount = count;
        c.Debt = debt;
    }
};

ChangeResult refused(const Money::Result& money) {
    return {Change::Refused, {}, money.message};
}

// Tests for room before paying, so a full list costs nothing, and stores the item only once the
// payment went through, so a refusal adds nothing.
template <class Kind, class T>
PurchaseResult buyInto(Character& c, const Lookup& lookup, const Kind& kind, const T& item,
                       const Money::Settings& settings) {
    PurchaseResult result;
    auto& list = kind.list(c);
    // A reference into the character, not a copy: when the kind is the valuables, the payment
    // below can change it.
    int& count = kind.count(c);
    if (usedCount(count, list.size()) >= static_cast<int>(list.size())) {
        result.message = std::string("The list of ") + kind.texts.listName + " is full (" +
                         std::to_string(list.size()) + " entries): " + item.Name + " is not bought.";
        return result;
    }
    result.money = Money::PayMoney(c, lookup, item.Cost, settings); // one piece, whatever its count
    if (result.money.refused()) {
        result.message = result.money.message;
        return result;
    }
    // Taken again after the payment, which may have rewritten the valuables; a position worked out
    // beforehand could then be the wrong slot.
    count = usedCount(count, list.size());
    list[static_cast<std::size_t>(count)] = item;
    // The old count is the new entry's position: with 3 entries stored it lands at index 3 and the
    // count becomes 4.
    result.index = count++;
    return result;
}

} // namespace

std::vector<std::string> headerRow() {
    return {"#", "Item", "Category", "Index"};
}

std::vector<Row> inventoryRows(const Character& c) {
    std::vector<Row> rows;
    forEachPossessionKind([&](const auto& kind) {
        // Restarts for each kind, because a row's index is a position in its own list; together
        // with the kind key it addresses the entry in the other functions.
        int i = 0;
        for (const Equipment& e : kind.entries(c))
            rows.push_back({std::to_string(e.Count), e.Name, kind.texts.category, i++, kind.texts.key});
    });
    int i = 0;
    for (const std::string& item : used(c.CustomItems, c.CustomItemCount))
        rows.push_back({"-", item, CustomItemKey, i++, CustomItemKey});
    return rows;
}

std::string totalWeightText(const Character& c) {
    // Scaling by ten, rounding and scaling back gives 12.34 -> 123 -> 12.3, and the tie 0.25 -> 2
    // -> 0.2. Adding 0.0 turns a negative zero into a plain one, so no minus sign can reach the
    // text.
    return generalNumberText(std::nearbyint(c.EquipmentWeight() * 10.0) / 10.0 + 0.0);
}

std::string kindKeyOfCategory(const std::string& category) {
    std::string key;
    forEachPossessionKind([&](const auto& kind) {
        // The walk over the kinds has no early exit, so the test for an empty key makes the first
        // match win.
        if (key.empty() && category == kind.texts.category) key = kind.texts.key;
    });
    if (key.empty() && category == CustomItemKey) key = CustomItemKey;
    return key;
}

int entryCount(const Character& c, const std::string& kind) {
    if (kind == CustomItemKey) return usedCount(c.CustomItemCount, c.CustomItems.size());
    // Stays -1 when visitList finds no kind for the key and so does not call the lambda.
    int result = -1;
    visitList(c, kind, [&](const auto& list, const int& count, const char*) {
        result = usedCount(count, list.size());
    });
    return result;
}

const Equipment* entryAt(const Character& c, const std::string& kind, int index) {
    const Equipment* result = nullptr;
    if (!inList(c, kind, index)) return nullptr;
    // For a custom item the lambda is not called and the result stays null. Otherwise the entry's
    // address converts to its Equipment base. It points into the list, so after a removal it may
    // name another entry.
    visitList(c, kind, [&](const auto& list, const int&, const char*) {
        result = &list[static_cast<std::size_t>(index)];
    });
    return result;
}

Equipment* entryAt(Character& c, const std::string& kind, int index) {
    // Reuses the const overload; casting the const away is legal because the caller's character is
    // not const.
    return const_cast<Equipment*>(entryAt(static_cast<const Character&>(c), kind, index));
}

bool removeEntry(Character& c, const std::string& kind, int index) {
    if (!inList(c, kind, index)) return false;
    if (kind == CustomItemKey) {
        return removeUsed(c.CustomItems, c.CustomItemCount, index);
    }
    visitPossessionKind(kind, [&](const auto& k) {
        using Entry = typename std::remove_cvref_t<decltype(k)>::Entry;
        if constexpr (std::is_same_v<Entry, Armor>) followRemoval(c.WornArmor, index);
        if constexpr (std::is_same_v<Entry, Shield>) followRemoval(c.WornShield, index);
        // Thread armour and thread shield are both indices into the one list of thread items, so
        // any removal there can shift either.
        if constexpr (std::is_same_v<Entry, ThreadItem>) {
            followRemoval(c.WornThreadArmor, index);
            followRemoval(c.WornThreadShield, index);
        }
        removeUsed(k.list(c), k.count(c), index);
    });
    return true;
}

ChangeResult sellEntry(Character& c, const Lookup& lookup, const std::string& kind, int index,
                       const Money::Settings& settings) {
    if (!inList(c, kind, index)) return {};
    if (kind == CustomItemKey) {
        removeEntry(c, kind, index);
        return {Change::Removed, {}, {}};
    }
    const Equipment& entry = *entryAt(c, kind, index);
    // Worked out before any removal, because entry refers to a slot that another entry may fill
    // afterwards. A count of 3 at cost 2.5 gives 7.5.
    const double worth = entry.Count * entry.Cost;
    const MoneySnapshot before(c);
    // A valuable leaves first because the proceeds are booked into the same list: booking first
    // could move entries, and index would then remove the wrong one. A refusal puts the list back
    // from the snapshot.
    if (isValuable(kind)) {
        removeEntry(c, kind, index);
        const Money::Result money = Money::ReceiveMoney(c, lookup, worth, settings);
        if (money.refused()) {
            before.restore(c);
            return refused(money);
        }
        return {Change::Removed, {}, {}};
    }
    // Other kinds are booked first, so a refusal returns with the entry still in its list.
    const Money::Result money = Money::ReceiveMoney(c, lookup, worth, settings);
    if (money.refused()) return refused(money);
    removeEntry(c, kind, index);
    return {Change::Removed, {}, {}};
}

ChangeResult changeCount(Character& c, const Lookup& lookup, const std::string& kind, int index,
                         const std::string& text, const Money::Settings& settings) {
    if (kind == CustomItemKey || !inList(c, kind, index)) return {};
    const Equipment& entry = *entryAt(c, kind, index);
    const int stored = entry.Count;
    const std::optional<int> wanted = toInteger(text);
    // Text that is no integer, or a negative one, changes nothing; the caller gets the stored
    // count to write back.
    if (!wanted || *wanted < 0) return {Change::Rewrite, std::to_string(stored), {}};
    if (*wanted == stored) return {};
    if (*wanted == 0) return sellEntry(c, lookup, kind, index, settings);

    const double cost = entry.Cost;
    // Subtracting as double keeps extreme counts from overflowing int. Going from 5 to 3 at cost 2
    // gives -4, so 4 is received; going from 5 to 6 pays 2. A free item's zero takes the receiving
    // branch.
    const double difference = (static_cast<double>(*wanted) - stored) * cost;
    const MoneySnapshot before(c);
    auto setCount = [&] {
        visitList(c, kind, [&](auto& list, int&, const char*) {
            list[static_cast<std::size_t>(index)].Count = *wanted;
        });
    };
    if (isValuable(kind)) setCount(); // the money operations rewrite the valuables
    const Money::Result money = difference > 0 ? Money::PayMoney(c, lookup, difference, settings)
                                               : Money::ReceiveMoney(c, lookup, -difference, settings);
    if (money.refused()) {
        // For a valuable this also takes back the count set above, since the snapshot was made
        // before it.
        before.restore(c);
        return refused(money);
    }
    // Other kinds change only after the booking succeeded, so a refusal has no count to undo.
    if (!isValuable(kind)) setCount();
    return {Change::Changed, {}, {}};
}

bool setWorn(Character& c, const std::string& kind, int index, bool worn) {
    if (!inList(c, kind, index)) return false;
    bool result = false;
    visitPossessionKind(kind, [&](const auto& k) {
        using Entry = typename std::remove_cvref_t<decltype(k)>::Entry;
        if constexpr (std::is_same_v<Entry, Armor>) {
            c.WornArmor = worn ? index : -1;
            // Plain and thread armour exclude each other, so putting one on clears the other's
            // index. Taking a piece off leaves the other index alone.
            if (worn) c.WornThreadArmor = -1;
            result = true;
        } else if constexpr (std::is_same_v<Entry, Shield>) {
            c.WornShield = worn ? index : -1;
            if (worn) c.WornThreadShield = -1;
            result = true;
        } else if constexpr (std::is_same_v<Entry, ThreadItem>) {
            const std::string& type = c.ThreadItems[static_cast<std::size_t>(index)].ItemType;
            if (type == "Armor") {
                c.WornThreadArmor = worn ? index : -1;
                if (worn) c.WornArmor = -1;
            } else if (type == "Shield") {
                c.WornThreadShield = worn ? index : -1;
                if (worn) c.WornShield = -1;
            }
            // Also reached for a thread item of another type, which changes no worn index but
            // still reports true.
            result = true;
        }
    });
    return result;
}

PurchaseResult buyItem(Character& c, const Lookup& lookup, const std::string& kind, const Equipment& item,
                       const Money::Settings& settings) {
    PurchaseResult result;
    forKindsOf<Equipment>([&](const auto& k) {
        // A key that names no plain kind leaves the default result: index -1 and an empty message.
        if (kind == k.texts.key) result = buyInto(c, lookup, k, item, settings);
    });
    return result;
}
template <class Item>
PurchaseResult buyItem(Character& c, const Lookup& lookup, const Item& item,
                       const Money::Settings& settings) {
    PurchaseResult result;
    // Relies on each item type belonging to a single kind; with two, the item would be bought once
    // for each.
    forKindsOf<Item>([&](const auto& k) { result = buyInto(c, lookup, k, item, settings); });
    return result;
}
// The template's body is in this source file, so other sources can link only to the types
// instantiated here. A new item type needs its own line.
template PurchaseResult buyItem(Character&, const Lookup&, const Armor&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const Shield&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const ThrowingWeapon&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const MeleeWeapon&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const MissileWeapon&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const Missile&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const ThreadItem&, const Money::Settings&);

int forgeCap(const Character& c, const std::string& kind, int index) {
    if (!inList(c, kind, index)) return 0;
    int cap = 0;
    visitPossessionKind(kind, [&](const auto& k) {
        using Entry = typename std::remove_cvref_t<decltype(k)>::Entry;
        const Entry& item = k.entries(c)[static_cast<std::size_t>(index)];
        if constexpr (std::is_same_v<Entry, ThrowingWeapon> || std::is_same_v<Entry, MeleeWeapon> ||
                      std::is_same_v<Entry, MissileWeapon>)
            cap = item.DamageStep;
        if constexpr (std::is_same_v<Entry, Armor>) cap = item.ArmorRating;
        if constexpr (std::is_same_v<Entry, Missile>) {
            // With a damage bonus of 3 and missile weapons of steps 4 and 6 the cap is 9; without
            // a missile weapon it is the bonus alone.
            int highest = 0;
            for (const MissileWeapon& weapon : MissileWeaponKind.entries(c))
                highest = std::max(highest, weapon.DamageStep);
            cap = item.DamageBonus + highest;
        }
        // The forgings already made are taken off the effective value: 12 with 3 forgings gives a
        // cap of 9.
        if constexpr (std::is_same_v<Entry, ThreadItem>)
            cap = (item.ItemType == "Armor" ? item.EffectiveArmorRating() : item.EffectiveDamageStep()) -
                  item.TimesForged;
    });
    // Keeps the cap within the texts of forgeChoices, and not below 0, which the clamp in forge
    // needs as a valid upper bound.
    return std::clamp(cap, 0, 20);
}

int forge(Character& c, const std::string& kind, int index, int times) {
    if (!inList(c, kind, index)) return -1;
    // The cap is read before the new value is stored, because a thread item's cap depends on its
    // current TimesForged.
    const int value = std::clamp(times, 0, forgeCap(c, kind, index));
    int stored = -1;
    visitPossessionKind(kind, [&](const auto& k) {
        auto& item = k.entries(c)[static_cast<std::size_t>(index)];
        // Selects the entry types that have a TimesForged member; for the others nothing is
        // written and -1 is returned.
        if constexpr (requires { item.TimesForged; }) {
            item.TimesForged = value;
            stored = value;
        }
    });
    return stored;
}

std::vector<std::string> forgeChoices() {
    // The position of a text equals its number of forgings, from 0 for "No" to 20, so the order
    // must stay.
    std::vector<std::string> choices{"No", "Once", "Twice"};
    for (int n = 3; n <= 20; ++n)
        choices.push_back(std::to_string(n) + " Times");
    return choices;
}

} // namespace Inventory
