#include "Inventory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

namespace Inventory {

namespace {

struct KindInfo {
    const char* key;
    const char* category;
};

// The grid's order; custom items come last.
constexpr std::array<KindInfo, 18> Kinds{{{"Armor", "Armor"},
                                          {"Shield", "Shield"},
                                          {"Throwing Weapon", "Throwing Weapon"},
                                          {"Melee Weapon", "Melee Weapon"},
                                          {"Missile Weapon", "Missile Weapon"},
                                          {"Missile", "Missile"},
                                          {"Clothing", "Clothing"},
                                          {"Provision", "Provision"},
                                          {"AdventuringEq", "AdventuringEq"},
                                          {"Magic", "Magic"},
                                          {"Potion", "Potion"},
                                          {"Blood Charm", "Blood Charm"},
                                          {"Service", "Service"},
                                          {"Vehicle", "Vehicle"},
                                          {"Animal", "Animal"},
                                          {"Valuable", "Valuable"},
                                          {"Thread", "Thread Item"},
                                          {"Custom", "Custom"}}};

// Calls f(list, count, capacityName) for the possession list of the kind; false for an unknown key
// or "Custom". C is Character or const Character.
template <class C, class F> bool visitList(C& c, const std::string& kind, F&& f) {
    if (kind == "Armor") return f(c.Armors, c.ArmorCount, "armours"), true;
    if (kind == "Shield") return f(c.Shields, c.ShieldCount, "shields"), true;
    if (kind == "Throwing Weapon")
        return f(c.ThrowingWeapons, c.ThrowingWeaponCount, "throwing weapons"), true;
    if (kind == "Melee Weapon") return f(c.MeleeWeapons, c.MeleeWeaponCount, "melee weapons"), true;
    if (kind == "Missile Weapon") return f(c.MissileWeapons, c.MissileWeaponCount, "missile weapons"), true;
    if (kind == "Missile") return f(c.Missiles, c.MissileCount, "missiles"), true;
    if (kind == "Clothing") return f(c.Clothing, c.ClothingCount, "clothing"), true;
    if (kind == "Provision") return f(c.Provisions, c.ProvisionCount, "provisions"), true;
    if (kind == "AdventuringEq")
        return f(c.AdventuringEquipment, c.AdventuringEquipmentCount, "adventuring equipment"), true;
    if (kind == "Magic") return f(c.MagicEquipment, c.MagicEquipmentCount, "magical equipment"), true;
    if (kind == "Potion") return f(c.Potions, c.PotionCount, "potions"), true;
    if (kind == "Blood Charm") return f(c.BloodCharms, c.BloodCharmCount, "blood charms"), true;
    if (kind == "Service") return f(c.Services, c.ServiceCount, "services"), true;
    if (kind == "Vehicle") return f(c.Vehicles, c.VehicleCount, "vehicles"), true;
    if (kind == "Animal") return f(c.Animals, c.AnimalCount, "animals"), true;
    if (kind == "Valuable") return f(c.Valuables, c.ValuableCount, "valuables"), true;
    if (kind == "Thread") return f(c.ThreadItems, c.ThreadItemCount, "thread items"), true;
    return false;
}

// A removal at position p: a worn index on it becomes none, one above it moves down.
void followRemoval(int& worn, int p) {
    if (worn == p)
        worn = -1;
    else if (worn > p)
        --worn;
}

bool inList(const Character& c, const std::string& kind, int index) {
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
    void restore(Character& c) const {
        c.Valuables = valuables;
        c.ValuableCount = count;
        c.Debt = debt;
    }
};

ChangeResult refused(const Money::Result& money) {
    return {Change::Refused, {}, money.message};
}

template <class T>
PurchaseResult buyInto(Character& c, const Lookup& lookup, const std::string& kind, const T& item,
                       const Money::Settings& settings) {
    PurchaseResult result;
    visitList(c, kind, [&](auto& list, int& count, const char* name) {
        using Entry = typename std::remove_reference_t<decltype(list)>::value_type;
        if constexpr (std::is_assignable_v<Entry&, const T&>) {
            if (usedCount(count, list.size()) >= static_cast<int>(list.size())) {
                result.message = std::string("The list of ") + name + " is full (" +
                                 std::to_string(list.size()) + " entries): " + item.Name + " is not bought.";
                return;
            }
            result.money = Money::PayMoney(c, lookup, item.Cost, settings); // one piece, whatever its count
            if (result.money.refused()) {
                result.message = result.money.message;
                return;
            }
            count = usedCount(count, list.size());
            list[static_cast<std::size_t>(count)] = item;
            result.index = count++;
        }
    });
    return result;
}

} // namespace

std::vector<std::string> headerRow() {
    return {"#", "Item", "Category", "Index"};
}

std::vector<Row> inventoryRows(const Character& c) {
    std::vector<Row> rows;
    for (const KindInfo& kind : Kinds) {
        visitList(c, kind.key, [&](const auto& list, const int& count, const char*) {
            for (int i = 0; i < usedCount(count, list.size()); ++i) {
                const Equipment& e = list[static_cast<std::size_t>(i)];
                rows.push_back({std::to_string(e.Count), e.Name, kind.category, i, kind.key});
            }
        });
    }
    for (int i = 0; i < usedCount(c.CustomItemCount, c.CustomItems.size()); ++i)
        rows.push_back({"-", c.CustomItems[static_cast<std::size_t>(i)], "Custom", i, "Custom"});
    return rows;
}

std::string totalWeightText(const Character& c) {
    return generalNumberText(std::nearbyint(c.EquipmentWeight() * 10.0) / 10.0 + 0.0);
}

std::string kindKeyOfCategory(const std::string& category) {
    for (const KindInfo& kind : Kinds)
        if (category == kind.category) return kind.key;
    return {};
}

int entryCount(const Character& c, const std::string& kind) {
    if (kind == "Custom") return usedCount(c.CustomItemCount, c.CustomItems.size());
    int result = -1;
    visitList(c, kind, [&](const auto& list, const int& count, const char*) {
        result = usedCount(count, list.size());
    });
    return result;
}

const Equipment* entryAt(const Character& c, const std::string& kind, int index) {
    const Equipment* result = nullptr;
    if (!inList(c, kind, index)) return nullptr;
    visitList(c, kind, [&](const auto& list, const int&, const char*) {
        result = &list[static_cast<std::size_t>(index)];
    });
    return result;
}

Equipment* entryAt(Character& c, const std::string& kind, int index) {
    return const_cast<Equipment*>(entryAt(static_cast<const Character&>(c), kind, index));
}

bool removeEntry(Character& c, const std::string& kind, int index) {
    if (!inList(c, kind, index)) return false;
    if (kind == "Custom") {
        const int count = entryCount(c, kind);
        for (int i = index; i + 1 < count; ++i)
            c.CustomItems[static_cast<std::size_t>(i)] = c.CustomItems[static_cast<std::size_t>(i + 1)];
        c.CustomItems[static_cast<std::size_t>(count - 1)].clear();
        c.CustomItemCount = count - 1;
        return true;
    }
    if (kind == "Armor") followRemoval(c.WornArmor, index);
    if (kind == "Shield") followRemoval(c.WornShield, index);
    if (kind == "Thread") {
        followRemoval(c.WornThreadArmor, index);
        followRemoval(c.WornThreadShield, index);
    }
    visitList(c, kind, [&](auto& list, int& count, const char*) {
        using Entry = typename std::remove_reference_t<decltype(list)>::value_type;
        const int used = usedCount(count, list.size());
        for (int i = index; i + 1 < used; ++i)
            list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i + 1)];
        list[static_cast<std::size_t>(used - 1)] = Entry{};
        count = used - 1;
    });
    return true;
}

ChangeResult sellEntry(Character& c, const Lookup& lookup, const std::string& kind, int index,
                       const Money::Settings& settings) {
    if (!inList(c, kind, index)) return {};
    if (kind == "Custom") {
        removeEntry(c, kind, index);
        return {Change::Removed, {}, {}};
    }
    const Equipment& entry = *entryAt(c, kind, index);
    const double worth = entry.Count * entry.Cost;
    const MoneySnapshot before(c);
    if (kind == "Valuable") {
        removeEntry(c, kind, index);
        const Money::Result money = Money::ReceiveMoney(c, lookup, worth, settings);
        if (money.refused()) {
            before.restore(c);
            return refused(money);
        }
        return {Change::Removed, {}, {}};
    }
    const Money::Result money = Money::ReceiveMoney(c, lookup, worth, settings);
    if (money.refused()) return refused(money);
    removeEntry(c, kind, index);
    return {Change::Removed, {}, {}};
}

ChangeResult changeCount(Character& c, const Lookup& lookup, const std::string& kind, int index,
                         const std::string& text, const Money::Settings& settings) {
    if (kind == "Custom" || !inList(c, kind, index)) return {};
    const Equipment& entry = *entryAt(c, kind, index);
    const int stored = entry.Count;
    const std::optional<int> wanted = toInteger(text);
    if (!wanted || *wanted < 0) return {Change::Rewrite, std::to_string(stored), {}};
    if (*wanted == stored) return {};
    if (*wanted == 0) return sellEntry(c, lookup, kind, index, settings);

    const double cost = entry.Cost;
    const double difference = (static_cast<double>(*wanted) - stored) * cost;
    const MoneySnapshot before(c);
    auto setCount = [&] {
        visitList(c, kind, [&](auto& list, int&, const char*) {
            list[static_cast<std::size_t>(index)].Count = *wanted;
        });
    };
    if (kind == "Valuable") setCount(); // the money operations rewrite the valuables
    const Money::Result money = difference > 0 ? Money::PayMoney(c, lookup, difference, settings)
                                               : Money::ReceiveMoney(c, lookup, -difference, settings);
    if (money.refused()) {
        before.restore(c);
        return refused(money);
    }
    if (kind != "Valuable") setCount();
    return {Change::Changed, {}, {}};
}

bool setWorn(Character& c, const std::string& kind, int index, bool worn) {
    if (!inList(c, kind, index)) return false;
    if (kind == "Armor") {
        c.WornArmor = worn ? index : -1;
        if (worn) c.WornThreadArmor = -1;
        return true;
    }
    if (kind == "Shield") {
        c.WornShield = worn ? index : -1;
        if (worn) c.WornThreadShield = -1;
        return true;
    }
    if (kind != "Thread") return false;
    const std::string& type = c.ThreadItems[static_cast<std::size_t>(index)].ItemType;
    if (type == "Armor") {
        c.WornThreadArmor = worn ? index : -1;
        if (worn) c.WornArmor = -1;
    } else if (type == "Shield") {
        c.WornThreadShield = worn ? index : -1;
        if (worn) c.WornShield = -1;
    }
    return true;
}

PurchaseResult buyItem(Character& c, const Lookup& lookup, const std::string& kind, const Equipment& item,
                       const Money::Settings& settings) {
    static const std::array<std::string, 10> plainKinds{"Clothing", "Provision",   "AdventuringEq", "Magic",
                                                        "Potion",   "Blood Charm", "Service",       "Vehicle",
                                                        "Animal",   "Valuable"};
    if (std::find(plainKinds.begin(), plainKinds.end(), kind) == plainKinds.end()) return {};
    return buyInto(c, lookup, kind, item, settings);
}
template <class Item>
PurchaseResult buyItem(Character& c, const Lookup& lookup, const Item& item,
                       const Money::Settings& settings) {
    const char* kind = nullptr;
    if constexpr (std::is_same_v<Item, Armor>) kind = "Armor";
    if constexpr (std::is_same_v<Item, Shield>) kind = "Shield";
    if constexpr (std::is_same_v<Item, ThrowingWeapon>) kind = "Throwing Weapon";
    if constexpr (std::is_same_v<Item, MeleeWeapon>) kind = "Melee Weapon";
    if constexpr (std::is_same_v<Item, MissileWeapon>) kind = "Missile Weapon";
    if constexpr (std::is_same_v<Item, Missile>) kind = "Missile";
    if constexpr (std::is_same_v<Item, ThreadItem>) kind = "Thread";
    return buyInto(c, lookup, kind, item, settings);
}
template PurchaseResult buyItem(Character&, const Lookup&, const Armor&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const Shield&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const ThrowingWeapon&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const MeleeWeapon&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const MissileWeapon&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const Missile&, const Money::Settings&);
template PurchaseResult buyItem(Character&, const Lookup&, const ThreadItem&, const Money::Settings&);

int forgeCap(const Character& c, const std::string& kind, int index) {
    if (!inList(c, kind, index)) return 0;
    const auto i = static_cast<std::size_t>(index);
    int cap = 0;
    if (kind == "Throwing Weapon") cap = c.ThrowingWeapons[i].DamageStep;
    if (kind == "Melee Weapon") cap = c.MeleeWeapons[i].DamageStep;
    if (kind == "Missile Weapon") cap = c.MissileWeapons[i].DamageStep;
    if (kind == "Armor") cap = c.Armors[i].ArmorRating;
    if (kind == "Missile") {
        int highest = 0;
        for (int w = 0; w < usedCount(c.MissileWeaponCount, c.MissileWeapons.size()); ++w)
            highest = std::max(highest, c.MissileWeapons[static_cast<std::size_t>(w)].DamageStep);
        cap = c.Missiles[i].DamageBonus + highest;
    }
    if (kind == "Thread") {
        const ThreadItem& item = c.ThreadItems[i];
        cap = (item.ItemType == "Armor" ? item.EffectiveArmorRating() : item.EffectiveDamageStep()) -
              item.TimesForged;
    }
    return std::clamp(cap, 0, 20);
}

int forge(Character& c, const std::string& kind, int index, int times) {
    if (!inList(c, kind, index)) return -1;
    const int value = std::clamp(times, 0, forgeCap(c, kind, index));
    const auto i = static_cast<std::size_t>(index);
    if (kind == "Throwing Weapon")
        c.ThrowingWeapons[i].TimesForged = value;
    else if (kind == "Melee Weapon")
        c.MeleeWeapons[i].TimesForged = value;
    else if (kind == "Missile Weapon")
        c.MissileWeapons[i].TimesForged = value;
    else if (kind == "Missile")
        c.Missiles[i].TimesForged = value;
    else if (kind == "Armor")
        c.Armors[i].TimesForged = value;
    else if (kind == "Thread")
        c.ThreadItems[i].TimesForged = value;
    else
        return -1;
    return value;
}

std::vector<std::string> forgeChoices() {
    std::vector<std::string> choices{"No", "Once", "Twice"};
    for (int n = 3; n <= 20; ++n)
        choices.push_back(std::to_string(n) + " Times");
    return choices;
}

} // namespace Inventory
