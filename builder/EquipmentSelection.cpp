#include "EquipmentSelection.h"

#include <algorithm>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

void EquipmentSelection::clear() {
    selectedItemKind.clear();
    selectedItemIndex = -1;
    itemFromTree = false;
    selectedCustomItem.clear();
}

const Equipment* EquipmentSelection::record() const {
    const std::string& k = selectedItemKind;
    if (k == "Armor") return &selectedArmor;
    if (k == "Shield") return &selectedShield;
    if (k == "Throwing Weapon") return &selectedThrowingWeapon;
    if (k == "Melee Weapon") return &selectedMeleeWeapon;
    if (k == "Missile Weapon") return &selectedMissileWeapon;
    if (k == "Missile") return &selectedMissile;
    if (k == "Thread") return &selectedThreadItem;
    if (k == "Custom" || EquipmentTab::kindIndex(k) < 0) return nullptr;
    return &selectedEquipment;
}

namespace EquipmentTab {

namespace {

constexpr std::array<Kind, KindCount> Kinds{{{"Armors", "Armor"},
                                             {"Shields", "Shield"},
                                             {"Throwing Weapons", "Throwing Weapon"},
                                             {"Melee Weapons", "Melee Weapon"},
                                             {"Missile Weapons", "Missile Weapon"},
                                             {"Missiles", "Missile"},
                                             {"Clothing", "Clothing"},
                                             {"Provisions", "Provision"},
                                             {"Adventuring Equipment", "AdventuringEq"},
                                             {"Magical Equipment", "Magic"},
                                             {"Potions", "Potion"},
                                             {"Blood Charms", "Blood Charm"},
                                             {"Services", "Service"},
                                             {"Vehicles", "Vehicle"},
                                             {"Animals", "Animal"},
                                             {"Valuables", "Valuable"},
                                             {"Thread Items", "Thread"}}};

// Calls f(entries, count) with the rule table of the kind; false for a kind outside the tables.
template <class F> bool visitTable(const Lookup& l, int kind, F&& f) {
    switch (kind) {
    case 0: return f(l.Armors, l.ArmorCount), true;
    case 1: return f(l.Shields, l.ShieldCount), true;
    case 2: return f(l.ThrowingWeapons, l.ThrowingWeaponCount), true;
    case 3: return f(l.MeleeWeapons, l.MeleeWeaponCount), true;
    case 4: return f(l.MissileWeapons, l.MissileWeaponCount), true;
    case 5: return f(l.Missiles, l.MissileCount), true;
    case 6: return f(l.ClothingItems, l.ClothingItemCount), true;
    case 7: return f(l.Provisions, l.ProvisionCount), true;
    case 8: return f(l.AdventuringItems, l.AdventuringItemCount), true;
    case 9: return f(l.MagicItems, l.MagicItemCount), true;
    case 10: return f(l.Potions, l.PotionCount), true;
    case 11: return f(l.BloodCharms, l.BloodCharmCount), true;
    case 12: return f(l.Services, l.ServiceCount), true;
    case 13: return f(l.Vehicles, l.VehicleCount), true;
    case 14: return f(l.Animals, l.AnimalCount), true;
    case 15: return f(l.Valuables, l.ValuableCount), true;
    case 16: return f(l.ThreadItems, l.ThreadItemCount), true;
    default: return false;
    }
}

// Copies an entry into the working record of the kind key.
void store(EquipmentSelection& s, const std::string& key, const Equipment& entry) {
    if (key == "Armor")
        s.selectedArmor = static_cast<const Armor&>(entry);
    else if (key == "Shield")
        s.selectedShield = static_cast<const Shield&>(entry);
    else if (key == "Throwing Weapon")
        s.selectedThrowingWeapon = static_cast<const ThrowingWeapon&>(entry);
    else if (key == "Melee Weapon")
        s.selectedMeleeWeapon = static_cast<const MeleeWeapon&>(entry);
    else if (key == "Missile Weapon")
        s.selectedMissileWeapon = static_cast<const MissileWeapon&>(entry);
    else if (key == "Missile")
        s.selectedMissile = static_cast<const Missile&>(entry);
    else if (key == "Thread")
        s.selectedThreadItem = static_cast<const ThreadItem&>(entry);
    else
        s.selectedEquipment = entry; // a blood charm gives its Equipment part
}

bool forgeForbidden(const ThreadItem& item) {
    return item.ItemType == "Miscellaneous" || item.ItemType == "Shield" || item.ItemType == "Missile Weapon";
}

void setRow(ItemDetails& d, int row, const std::string& caption, const std::string& value) {
    d.rows[static_cast<std::size_t>(row)] = {true, caption, value, true};
}
void setRow(ItemDetails& d, int row, const std::string& caption, int value) {
    setRow(d, row, caption, std::to_string(value));
}

void kindRows(ItemDetails& d, const EquipmentSelection& s) {
    const std::string& k = s.selectedItemKind;
    if (k == "Armor") {
        const Armor& a = s.selectedArmor;
        setRow(d, 0, "Armor Rating :", a.ArmorRating);
        setRow(d, 1, "Mystic Armor Bonus :", a.MysticArmorBonus);
        setRow(d, 2, "Initiative Penalty :", a.InitiativePenalty);
        if (a.BloodDamage != 0) {
            setRow(d, 3, "Blood Damage :", a.BloodDamage);
            setRow(d, 4, "Depatterning Rating :", a.DepatterningRating);
        }
        d.forgeShown = true;
        d.timesForged = a.TimesForged;
    } else if (k == "Shield") {
        const Shield& a = s.selectedShield;
        setRow(d, 0, "Armor Rating :", a.ArmorRating);
        setRow(d, 1, "Mystic Armor Bonus :", a.MysticArmorBonus);
        setRow(d, 2, "Initiative Penalty :", a.InitiativePenalty);
        setRow(d, 3, "Shatter Threshold :", a.ShatterThreshold);
    } else if (k == "Throwing Weapon") {
        const ThrowingWeapon& w = s.selectedThrowingWeapon;
        setRow(d, 0, "Damage Step :", w.DamageStep);
        setRow(d, 1, "Strength Minimum :", w.StrengthMinimum);
        setRow(d, 2, "Size :", w.Size);
        setRow(d, 3, "Short Range :", w.ShortRange);
        setRow(d, 4, "Medium Range :", w.MediumRange);
        setRow(d, 5, "Long Range :", w.LongRange);
        setRow(d, 6, "Add Strength :", w.AddStrength);
        d.forgeShown = true;
        d.timesForged = w.TimesForged;
    } else if (k == "Melee Weapon") {
        const MeleeWeapon& w = s.selectedMeleeWeapon;
        setRow(d, 0, "Damage Step :", w.DamageStep);
        setRow(d, 1, "Strength Minimum :", w.StrengthMinimum);
        setRow(d, 2, "Dexterity Minimum :", w.DexterityMinimum);
        setRow(d, 3, "Size :", w.Size);
        d.forgeShown = true;
        d.timesForged = w.TimesForged;
    } else if (k == "Missile Weapon") {
        const MissileWeapon& w = s.selectedMissileWeapon;
        setRow(d, 0, "Damage Step :", w.DamageStep);
        setRow(d, 1, "Strength Minimum :", w.StrengthMinimum);
        setRow(d, 2, "Dexterity Minimum :", w.DexterityMinimum);
        setRow(d, 3, "Size :", w.Size);
        setRow(d, 4, "Short Range :", w.ShortRange);
        setRow(d, 5, "Medium Range :", w.MediumRange);
        setRow(d, 6, "Long Range :", w.LongRange);
    } else if (k == "Missile") {
        const Missile& m = s.selectedMissile;
        setRow(d, 0, "Damage Bonus :", m.DamageBonus);
        setRow(d, 1, "Short Range :", m.ShortRangeModifier);
        setRow(d, 2, "Medium Range :", m.MediumRangeModifier);
        setRow(d, 3, "Long Range :", m.LongRangeModifier);
        d.forgeShown = true;
        d.timesForged = m.TimesForged;
    } else if (k == "Thread") {
        const ThreadItem& t = s.selectedThreadItem;
        const char* notes[] = {"Note that Thread Item effects", "only show in the character",
                               "listings and html sheet."};
        for (int i = 0; i < 3; ++i)
            d.rows[static_cast<std::size_t>(2 + i)] = {true, notes[i], {}, false};
        d.forgeShown = !forgeForbidden(t);
        d.timesForged = t.TimesForged;
    } else {
        const Equipment& e = s.selectedEquipment;
        if (e.BloodDamage != 0) {
            setRow(d, 0, "Blood Damage :", e.BloodDamage);
            setRow(d, 1, "Blood Wound :", e.BloodWounds);
            setRow(d, 2, "Depatterning Rating :", e.DepatterningRating);
        }
    }
}

void wornBox(ItemDetails& d, const EquipmentSelection& s, const Character& c) {
    const std::string& k = s.selectedItemKind;
    const bool own = !s.itemFromTree;
    const int at = s.selectedItemIndex;
    if (k == "Armor") {
        d.wornShown = true;
        d.wornCaption = "Armor Worn :";
        d.wornChecked = own && at == c.WornArmor;
    } else if (k == "Shield") {
        d.wornShown = true;
        d.wornCaption = "Shield Used :";
        d.wornChecked = own && at == c.WornShield;
    } else if (k == "Thread") {
        const std::string& type = s.selectedThreadItem.ItemType;
        if (type == "Armor") {
            d.wornShown = true;
            d.wornCaption = "Thread Armor Worn";
            d.wornChecked = own && at == c.WornThreadArmor;
        } else if (type == "Shield") {
            d.wornShown = true;
            d.wornCaption = "Thread Shield Worn";
            d.wornChecked = own && at == c.WornThreadShield;
        }
    }
}

// The selection still names an entry of the character's list of its kind.
bool ownEntry(const Character& c, const EquipmentSelection& s) {
    if (s.itemFromTree || s.selectedItemIndex < 0) return false;
    return s.selectedItemIndex < Inventory::entryCount(c, s.selectedItemKind);
}

template <class Item>
Inventory::PurchaseResult buyRecord(Character& c, const Lookup& l, const Item& item, const Money::Settings& settings) {
    return Inventory::buyItem(c, l, item, settings);
}

} // namespace

const std::array<Kind, KindCount>& kinds() {
    return Kinds;
}

int kindIndex(const std::string& key) {
    for (int i = 0; i < KindCount; ++i)
        if (key == Kinds[static_cast<std::size_t>(i)].key) return i;
    return -1;
}

int tableCount(const Lookup& lookup, int kind) {
    int result = 0;
    visitTable(lookup, kind, [&](const auto& entries, int count) { result = usedCount(count, entries.size()); });
    return result;
}

std::string tableItemName(const Lookup& lookup, int kind, int index) {
    std::string result;
    visitTable(lookup, kind, [&](const auto& entries, int count) {
        if (index >= 0 && index < usedCount(count, entries.size()))
            result = entries[static_cast<std::size_t>(index)].Name;
    });
    return result;
}

bool takeFromTable(const Lookup& lookup, int kind, int index, EquipmentSelection& s) {
    if (index < 0 || index >= tableCount(lookup, kind)) return false;
    const std::string key = Kinds[static_cast<std::size_t>(kind)].key;
    visitTable(lookup, kind, [&](const auto& entries, int) {
        store(s, key, entries[static_cast<std::size_t>(index)]);
    });
    s.itemFromTree = true;
    s.selectedItemIndex = index;
    s.selectedItemKind = key;
    return true;
}

bool takeFromInventory(const Character& c, const std::string& key, int index, EquipmentSelection& s) {
    if (index < 0 || index >= Inventory::entryCount(c, key)) return false;
    if (key == "Custom") {
        s.selectedCustomItem = c.CustomItems[static_cast<std::size_t>(index)];
    } else {
        const Equipment* entry = Inventory::entryAt(c, key, index);
        if (!entry) return false;
        store(s, key, *entry);
    }
    s.itemFromTree = false;
    s.selectedItemIndex = index;
    s.selectedItemKind = key;
    return true;
}

ItemDetails details(const EquipmentSelection& s, const Character& c) {
    ItemDetails d;
    const bool own = !s.itemFromTree;
    d.nameEnabled = d.forgeEnabled = d.countEnabled = own;
    if (s.selectedItemKind == "Thread" && own) {
        if (s.selectedThreadItem.UniqueItem == "Yes") d.nameEnabled = d.countEnabled = false;
        if (forgeForbidden(s.selectedThreadItem)) d.forgeEnabled = false;
    }
    if (s.selectedItemKind == "Custom") {
        d.custom = true;
        d.ownName = s.selectedCustomItem;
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
    if (s.selectedItemKind == "Thread") {
        const ThreadItem& t = s.selectedThreadItem;
        d.threadShown = true;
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
    if (k == "Armor")
        result = buyRecord(c, l, s.selectedArmor, settings);
    else if (k == "Shield")
        result = buyRecord(c, l, s.selectedShield, settings);
    else if (k == "Throwing Weapon")
        result = buyRecord(c, l, s.selectedThrowingWeapon, settings);
    else if (k == "Melee Weapon")
        result = buyRecord(c, l, s.selectedMeleeWeapon, settings);
    else if (k == "Missile Weapon")
        result = buyRecord(c, l, s.selectedMissileWeapon, settings);
    else if (k == "Missile")
        result = buyRecord(c, l, s.selectedMissile, settings);
    else if (k == "Thread")
        result = buyRecord(c, l, s.selectedThreadItem, settings);
    else if (kindIndex(k) >= 0)
        result = Inventory::buyItem(c, l, k, s.selectedEquipment, settings);
    else
        result.message = "Internal error in NewEquipmentTreeDblClick :\nUnidentified Equipment type: " + k;
    if (result.index < 0 || !autoWear) return result;

    if (k == "Armor" && c.WornArmor == -1 && c.WornThreadArmor == -1) c.WornArmor = result.index;
    if (k == "Shield" && c.WornShield == -1 && c.WornThreadShield == -1) c.WornShield = 0;
    if (k == "Thread") {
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
    const std::string& k = s.selectedItemKind;
    if (k != "Armor" && k != "Shield" && k != "Thread") return result;
    if (!worn) {
        if (k == "Armor") c.WornArmor = -1;
        if (k == "Shield") c.WornShield = -1;
        if (k == "Thread" && s.selectedThreadItem.ItemType == "Armor") c.WornThreadArmor = -1;
        if (k == "Thread" && s.selectedThreadItem.ItemType == "Shield") c.WornThreadShield = -1;
        result.changed = true;
        return result;
    }
    int index = s.selectedItemIndex;
    if (s.itemFromTree) {
        const Inventory::PurchaseResult bought = buySelected(c, l, s, settings, false);
        if (bought.index < 0) {
            result.message = bought.message;
            return result;
        }
        index = bought.index;
        result.bought = true;
    } else if (!ownEntry(c, s)) {
        return result;
    }
    result.changed = Inventory::setWorn(c, k, index, true);
    return result;
}

bool renameSelected(Character& c, EquipmentSelection& s, const std::string& text) {
    if (!ownEntry(c, s)) return false;
    const auto i = static_cast<std::size_t>(s.selectedItemIndex);
    if (s.selectedItemKind == "Custom") {
        c.CustomItems[i] = text;
        s.selectedCustomItem = text;
        return true;
    }
    Equipment* entry = Inventory::entryAt(c, s.selectedItemKind, s.selectedItemIndex);
    if (!entry) return false;
    entry->Identifier = text;
    store(s, s.selectedItemKind, *entry);
    return true;
}

RankResult setThreadRank(Character& c, EquipmentSelection& s, ThreadRank which, const std::string& text) {
    RankResult result;
    const std::optional<int> value = toInteger(text);
    if (!value || s.selectedItemKind != "Thread" || !ownEntry(c, s)) {
        result.rewrite = true;
        return result;
    }
    ThreadItem& item = c.ThreadItems[static_cast<std::size_t>(s.selectedItemIndex)];
    const int rank = std::clamp(*value, 0, std::clamp(item.MaxRank, 0, ThreadItem::MaxRankLimit));
    if (which == ThreadRank::Current) {
        item.CurrentRank = rank;
        if (item.CurrentRank > item.KnownRank) item.KnownRank = item.CurrentRank;
    } else {
        item.KnownRank = rank;
        if (item.CurrentRank > item.KnownRank) item.CurrentRank = item.KnownRank;
    }
    s.selectedThreadItem = item;
    result.stored = true;
    result.currentRank = item.CurrentRank;
    result.knownRank = item.KnownRank;
    return result;
}

CustomResult addCustomItem(Character& c, const std::string& text) {
    CustomResult result;
    if (text.empty()) return result;
    if (usedCount(c.CustomItemCount, c.CustomItems.size()) >= Character::CustomItemCapacity) {
        result.message = "The list of custom items is full (" + std::to_string(Character::CustomItemCapacity) +
                         " entries): " + text + " is not added.";
        return result;
    }
    result.added = appendBounded(c.CustomItems, c.CustomItemCount, text);
    return result;
}

} // namespace EquipmentTab
