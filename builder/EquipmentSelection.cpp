/*
 * Keeps the item picked on the equipment page and carries out what the page does with it: show,
 * buy, wear, rename and set thread ranks. takeFromTable or takeFromInventory first copies an entry
 * into the working record of its kind and notes kind, index and origin; the other functions read
 * that selection. The index is a table position when itemFromTree is set and a position in the
 * character's list otherwise, so it must be read together with that flag. Changes to an owned item
 * go to the character first and are then copied back to the selection.
 */
#include "EquipmentSelection.h"

#include <algorithm>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"
#include "PossessionKinds.h"

// The working records keep their last contents; with the kind empty and the index at -1 they no
// longer count as selected.
void EquipmentSelection::clear() {
    selectedItemKind.clear();
    selectedItemIndex = -1;
    itemFromTree = false;
    selectedCustomItem.clear();
}

// The pointer leads into the selection itself, so the next item taken changes what it shows. It is
// null when the kind's key matches none of the possession kinds.
const Equipment* EquipmentSelection::record() const {
    const Equipment* result = nullptr;
    visitPossessionKind(selectedItemKind, [&](const auto& kind) {
        result = &working<typename std::remove_cvref_t<decltype(kind)>::Entry>();
    });
    return result;
}

namespace EquipmentTab {

namespace {

template <class K> using EntryOf = typename std::remove_cvref_t<K>::Entry;

// Copies an entry into the working record of the kind (a blood charm as its Equipment part).
template <class Kind, class Item> void store(EquipmentSelection& s, const Kind&, const Item& entry) {
    using Entry = EntryOf<Kind>;
    // The working record is found by the Entry type alone. Kinds with the same Entry share one
    // record, and only selectedItemKind tells what it holds at the moment.
    s.working<Entry>() = static_cast<const Entry&>(entry);
}

// The selection's kind is this one.
template <class Kind> bool selected(const EquipmentSelection& s, const Kind& kind) {
    return s.selectedItemKind == kind.texts.key;
}

// Used twice in details: to hide the forging field and to disable it, so both follow the same list
// of types.
bool forgeForbidden(const ThreadItem& item) {
    return item.ItemType == "Miscellaneous" || item.ItemType == "Shield" || item.ItemType == "Missile Weapon";
}

void setRow(ItemDetails& d, int row, const std::string& caption, const std::string& value) {
    d.rows[static_cast<std::size_t>(row)] = {true, caption, value, true};
}
void setRow(ItemDetails& d, int row, const std::string& caption, int value) {
    setRow(d, row, caption, std::to_string(value));
}

void rows(ItemDetails& d, const Armor& a) {
    setRow(d, 0, "Armor Rating :", a.ArmorRating);
    setRow(d, 1, "Mystic Armor Bonus :", a.MysticArmorBonus);
    setRow(d, 2, "Initiative Penalty :", a.InitiativePenalty);
    // Without blood damage the two rows are left as the fresh ItemDetails has them.
    if (a.BloodDamage != 0) {
        setRow(d, 3, "Blood Damage :", a.BloodDamage);
        setRow(d, 4, "Depatterning Rating :", a.DepatterningRating);
    }
    d.forgeShown = true;
    d.timesForged = a.TimesForged;
}
void rows(ItemDetails& d, const Shield& a) {
    setRow(d, 0, "Armor Rating :", a.ArmorRating);
    setRow(d, 1, "Mystic Armor Bonus :", a.MysticArmorBonus);
    setRow(d, 2, "Initiative Penalty :", a.InitiativePenalty);
    setRow(d, 3, "Shatter Threshold :", a.ShatterThreshold);
}
void rows(ItemDetails& d, const ThrowingWeapon& w) {
    setRow(d, 0, "Damage Step :", w.DamageStep);
    setRow(d, 1, "Strength Minimum :", w.StrengthMinimum);
    setRow(d, 2, "Size :", w.Size);
    setRow(d, 3, "Short Range :", w.ShortRange);
    setRow(d, 4, "Medium Range :", w.MediumRange);
    setRow(d, 5, "Long Range :", w.LongRange);
    setRow(d, 6, "Add Strength :", w.AddStrength);
    d.forgeShown = true;
    d.timesForged = w.TimesForged;
}
void rows(ItemDetails& d, const MeleeWeapon& w) {
    setRow(d, 0, "Damage Step :", w.DamageStep);
    setRow(d, 1, "Strength Minimum :", w.StrengthMinimum);
    setRow(d, 2, "Dexterity Minimum :", w.DexterityMinimum);
    setRow(d, 3, "Size :", w.Size);
    d.forgeShown = true;
    d.timesForged = w.TimesForged;
}
void rows(ItemDetails& d, const MissileWeapon& w) {
    setRow(d, 0, "Damage Step :", w.DamageStep);
    setRow(d, 1, "Strength Minimum :", w.StrengthMinimum);
    setRow(d, 2, "Dexterity Minimum :", w.DexterityMinimum);
    setRow(d, 3, "Size :", w.Size);
    setRow(d, 4, "Short Range :", w.ShortRange);
    setRow(d, 5, "Medium Range :", w.MediumRange);
    setRow(d, 6, "Long Range :", w.LongRange);
}
void rows(ItemDetails& d, const Missile& m) {
    setRow(d, 0, "Damage Bonus :", m.DamageBonus);
    setRow(d, 1, "Short Range :", m.ShortRangeModifier);
    setRow(d, 2, "Medium Range :", m.MediumRangeModifier);
    setRow(d, 3, "Long Range :", m.LongRangeModifier);
    d.forgeShown = true;
    d.timesForged = m.TimesForged;
}
void rows(ItemDetails& d, const ThreadItem& t) {
    const char* notes[] = {"Note that Thread Item effects", "only show in the character",
                           "listings and html sheet."};
    // The three notes go to rows 2 to 4; rows 0 and 1 stay untouched.
    for (int i = 0; i < 3; ++i)
        d.rows[static_cast<std::size_t>(2 + i)] = {true, notes[i], {}, false};
    d.forgeShown = !forgeForbidden(t);
    d.timesForged = t.TimesForged;
}
// Overload resolution picks the exact record type first, so this one serves plain Equipment and
// derived types without a version of their own.
void rows(ItemDetails& d, const Equipment& e) {
    if (e.BloodDamage != 0) {
        setRow(d, 0, "Blood Damage :", e.BloodDamage);
        setRow(d, 1, "Blood Wound :", e.BloodWounds);
        setRow(d, 2, "Depatterning Rating :", e.DepatterningRating);
    }
}

void kindRows(ItemDetails& d, const EquipmentSelection& s) {
    // A key that matches no kind falls back to the plain equipment record.
    if (!visitPossessionKind(s.selectedItemKind,
                             [&](const auto& kind) { rows(d, s.working<EntryOf<decltype(kind)>>()); }))
        rows(d, s.selectedEquipment);
}

void wornBox(ItemDetails& d, const EquipmentSelection& s, const Character& c) {
    const bool own = !s.itemFromTree;
    const int at = s.selectedItemIndex;
    auto show = [&](const char* caption, int worn) {
        d.wornShown = true;
        d.wornCaption = caption;
        // The origin must be tested too: table entry 2 and the character's worn armour at list
        // position 2 have the same index but are different items.
        d.wornChecked = own && at == worn;
    };
    if (selected(s, ArmorKind)) {
        show("Armor Worn :", c.WornArmor);
    } else if (selected(s, ShieldKind)) {
        show("Shield Used :", c.WornShield);
    } else if (selected(s, ThreadItemKind)) {
        // Thread items of other types cannot be worn here and get no box.
        const std::string& type = s.selectedThreadItem.ItemType;
        if (type == "Armor")
            show("Thread Armor Worn", c.WornThreadArmor);
        else if (type == "Shield")
            show("Thread Shield Worn", c.WornThreadShield);
    }
}

// The selection still names an entry of the character's list of its kind.
bool ownEntry(const Character& c, const EquipmentSelection& s) {
    // The list may have become shorter since the item was selected, so the index is tested against
    // the present count before each change.
    if (s.itemFromTree || s.selectedItemIndex < 0) return false;
    return s.selectedItemIndex < Inventory::entryCount(c, s.selectedItemKind);
}

} // namespace

const std::array<Kind, KindCount>& kinds() {
    static const std::array<Kind, KindCount> list = [] {
        std::array<Kind, KindCount> result{};
        forEachPossessionKind([&](const auto& kind) {
            // Each kind is placed at its own number, not in the order of the visit, so the
            // position in this array agrees with what kindIndex returns. The array is built once,
            // on the first call.
            result[static_cast<std::size_t>(kind.texts.number)] = {kind.texts.root, kind.texts.key};
        });
        return result;
    }();
    return list;
}

int kindIndex(const std::string& key) {
    const PossessionTexts* kind = possessionKind(key);
    return kind ? kind->number : -1;
}

int tableCount(const Lookup& lookup, int kind) {
    // An unknown kind leaves 0, which makes takeFromTable refuse every index for it.
    int result = 0;
    visitPossessionKind(kind, [&](const auto& k) { result = static_cast<int>(k.tableEntries(lookup).size()); });
    return result;
}

std::string tableItemName(const Lookup& lookup, int kind, int index) {
    std::string result;
    visitPossessionKind(kind, [&](const auto& k) {
        const auto entries = k.tableEntries(lookup);
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size())
            result = entries[static_cast<std::size_t>(index)].Name;
    });
    return result;
}

bool takeFromTable(const Lookup& lookup, int kind, int index, EquipmentSelection& s) {
    // Checked before anything is written, so a refused call leaves the earlier selection whole.
    if (index < 0 || index >= tableCount(lookup, kind)) return false;
    visitPossessionKind(kind, [&](const auto& k) {
        store(s, k, k.tableEntries(lookup)[static_cast<std::size_t>(index)]);
        s.selectedItemKind = k.texts.key;
    });
    s.itemFromTree = true;
    s.selectedItemIndex = index;
    return true;
}

bool takeFromInventory(const Character& c, const std::string& key, int index, EquipmentSelection& s) {
    if (index < 0 || index >= Inventory::entryCount(c, key)) return false;
    // Custom items are plain texts without a record, so they are handled before the visit of the
    // possession kinds. Kind, index and origin are set only after the copy has succeeded; on
    // failure the selection stays as it was.
    if (key == CustomItemKey) {
        s.selectedCustomItem = c.CustomItems[static_cast<std::size_t>(index)];
    } else if (!visitPossessionKind(
                   key, [&](const auto& k) { store(s, k, k.entries(c)[static_cast<std::size_t>(index)]); })) {
        return false;
    }
    s.itemFromTree = false;
    s.selectedItemIndex = index;
    s.selectedItemKind = key;
    return true;
}

ItemDetails details(const EquipmentSelection& s, const Character& c) {
    ItemDetails d;
    const bool own = !s.itemFromTree;
    // Table entries can only be looked at: name, forging and count are open for owned items alone.
    d.nameEnabled = d.forgeEnabled = d.countEnabled = own;
    if (selected(s, ThreadItemKind) && own) {
        // A unique thread item keeps its name and count even when owned.
        if (s.selectedThreadItem.UniqueItem == "Yes") d.nameEnabled = d.countEnabled = false;
        if (forgeForbidden(s.selectedThreadItem)) d.forgeEnabled = false;
    }
    if (s.selectedItemKind == CustomItemKey) {
        d.custom = true;
        d.ownName = s.selectedCustomItem;
        // A custom item has only its text, so none of the record, worn or thread fields are
        // filled.
        return d;
    }
    if (const Equipment* e = s.record()) {
        d.ownName = e->Identifier;
        d.item = e->Name;
        d.category = e->Category;
        d.weight = e->Weight;
        d.cost = generalNumberText(e->Cost);
        d.official = e->Official;
        d.reference = e->Reference + " " + e->Page;
        d.count = std::to_string(e->Count);
    }
    kindRows(d, s);
    wornBox(d, s, c);
    if (selected(s, ThreadItemKind)) {
        const ThreadItem& t = s.selectedThreadItem;
        d.threadShown = true;
        // The same clamp as in setThreadRank, so the maximum shown is the one that limits what is
        // stored.
        d.maxRank = std::clamp(t.MaxRank, 0, ThreadItem::MaxRankLimit);
        d.currentRank = t.CurrentRank;
        d.knownRank = t.KnownRank;
    }
    return d;
}

Inventory::PurchaseResult buySelected(Character& c, const Lookup& l, const EquipmentSelection& s,
                                      const Money::Settings& settings, bool autoWear) {
    const std::string& k = s.selectedItemKind;
    Inventory::PurchaseResult result;
    const bool known = visitPossessionKind(k, [&](const auto& kind) {
        using Entry = EntryOf<decltype(kind)>;
        // Plain Equipment needs the key passed along because its type does not tell the kind; for
        // the other records the type is enough.
        if constexpr (std::is_same_v<Entry, Equipment>)
            result = Inventory::buyItem(c, l, k, s.selectedEquipment, settings);
        else
            result = Inventory::buyItem(c, l, s.working<Entry>(), settings);
    });
    if (!known) result.message = "Internal error in NewEquipmentTreeDblClick :\nUnidentified Equipment type: " + k;
    // A negative index means that nothing was bought, and the message then goes back unchanged.
    if (result.index < 0 || !autoWear) return result;

    // Automatic wearing fills a free place and does not replace anything: worn thread armour keeps
    // bought armour off just as worn armour does.
    if (selected(s, ArmorKind) && c.WornArmor == -1 && c.WornThreadArmor == -1) c.WornArmor = result.index;
    if (selected(s, ShieldKind) && c.WornShield == -1 && c.WornThreadShield == -1) c.WornShield = 0;
    if (selected(s, ThreadItemKind)) {
        const std::string& type = s.selectedThreadItem.ItemType;
        if (type == "Shield" && c.WornThreadShield == -1 && c.WornShield == -1)
            c.WornThreadShield = result.index;
        else if (type == "Armor" && c.WornThreadArmor == -1 && c.WornArmor == -1)
            c.WornThreadArmor = result.index;
    }
    return result;
}

WearResult wearSelected(Character& c, const Lookup& l, const EquipmentSelection& s, bool worn,
                        const Money::Settings& settings) {
    WearResult result;
    const bool armor = selected(s, ArmorKind), shield = selected(s, ShieldKind), thread = selected(s, ThreadItemKind);
    // Other kinds have nothing to wear and return the empty result: no change, no message.
    if (!armor && !shield && !thread) return result;
    // Taking off needs no index: the place belonging to the selected kind, or to the thread item's
    // type, is set to -1.
    if (!worn) {
        if (armor) c.WornArmor = -1;
        if (shield) c.WornShield = -1;
        if (thread && s.selectedThreadItem.ItemType == "Armor") c.WornThreadArmor = -1;
        if (thread && s.selectedThreadItem.ItemType == "Shield") c.WornThreadShield = -1;
        result.changed = true;
        return result;
    }
    int index = s.selectedItemIndex;
    if (s.itemFromTree) {
        // An item from the table has to be owned before it can be worn. Automatic wearing is off
        // for this purchase so that setWorn below is the one step that puts it on. If buying
        // fails, its message is handed on and nothing is worn.
        const Inventory::PurchaseResult bought = buySelected(c, l, s, settings, false);
        if (bought.index < 0) {
            result.message = bought.message;
            return result;
        }
        // From here on the position in the character's list counts, not the table index of the
        // selection.
        index = bought.index;
        result.bought = true;
    } else if (!ownEntry(c, s)) {
        return result;
    }
    // A purchase stands even if this reports no change, so callers have to look at bought and
    // changed separately.
    result.changed = Inventory::setWorn(c, s.selectedItemKind, index, true);
    return result;
}

bool renameSelected(Character& c, EquipmentSelection& s, const std::string& text) {
    if (!ownEntry(c, s)) return false;
    const auto i = static_cast<std::size_t>(s.selectedItemIndex);
    if (s.selectedItemKind == CustomItemKey) {
        // The text is the whole custom item, so renaming replaces the entry. For other kinds only
        // the Identifier changes and the Name from the tables stays.
        c.CustomItems[i] = text;
        s.selectedCustomItem = text;
        return true;
    }
    return visitPossessionKind(s.selectedItemKind, [&](const auto& kind) {
        auto& entry = kind.entries(c)[i];
        entry.Identifier = text;
        // The changed entry is copied back, or details would go on showing the old name from the
        // working record.
        store(s, kind, entry);
    });
}

RankResult setThreadRank(Character& c, EquipmentSelection& s, ThreadRank which, const std::string& text) {
    RankResult result;
    const std::optional<int> value = toInteger(text);
    // Text that is no number, another kind or an index no longer owned stores nothing and asks for
    // a rewrite instead.
    if (!value || !selected(s, ThreadItemKind) || !ownEntry(c, s)) {
        result.rewrite = true;
        return result;
    }
    ThreadItem& item = c.ThreadItems[static_cast<std::size_t>(s.selectedItemIndex)];
    // The item's own maximum is limited first, then the typed rank: with MaxRank 4, a typed 9
    // becomes 4 and -1 becomes 0.
    const int rank = std::clamp(*value, 0, std::clamp(item.MaxRank, 0, ThreadItem::MaxRankLimit));
    if (which == ThreadRank::Current) {
        item.CurrentRank = rank;
        // The current rank may not exceed the known one, and the rank just typed wins. Setting
        // current to 3 with known at 2 lifts known to 3; setting known to 1 with current at 3
        // lowers current to 1.
        if (item.CurrentRank > item.KnownRank) item.KnownRank = item.CurrentRank;
    } else {
        item.KnownRank = rank;
        if (item.CurrentRank > item.KnownRank) item.CurrentRank = item.KnownRank;
    }
    s.selectedThreadItem = item;
    result.stored = true;
    // Both ranks are returned because setting one may have moved the other.
    result.currentRank = item.CurrentRank;
    result.knownRank = item.KnownRank;
    return result;
}

CustomResult addCustomItem(Character& c, const std::string& text) {
    CustomResult result;
    if (text.empty()) return result;
    // Tested before appending so that a full list gives a message with the text that was turned
    // away; an empty text is dropped without one.
    if (usedCount(c.CustomItemCount, c.CustomItems.size()) >= Character::CustomItemCapacity) {
        result.message = "The list of custom items is full (" + std::to_string(Character::CustomItemCapacity) +
                         " entries): " + text + " is not added.";
        return result;
    }
    result.added = appendBounded(c.CustomItems, c.CustomItemCount, text);
    return result;
}

} // namespace EquipmentTab
