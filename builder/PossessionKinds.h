#pragma once
// The kinds of possession a character holds, in one table: for each kind its number (the purchase
// tree's root position, the inventory grid's order and the generator's category code), the
// character's list and count, the rule table it comes from, the capacity and the texts the
// windows, the character file and the listings use for it. Custom items are plain texts, not a
// kind of this table; they go by the key "Custom".
//
// forEachPossessionKind visits every kind with its typed row, visitPossessionKind one kind by key or
// number; a row's entries() gives the used entries of the character's list as a span.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

// How a kind's entries are written in the character file.
enum class PossessionLayout {
    Plain,    // name, own name, count
    Forged,   // name, own name, times forged, count
    Missiles, // as Forged; old files give a bundle's count in its name
    Shields,  // as Plain; one shield of old files is dropped
    Thread,   // name, own name, current rank, known rank, times forged, count
    Valuables // as Plain
};

struct PossessionTexts {
    int number;               // 0 .. PossessionKindCount - 1
    const char* key;          // the selected item's kind key
    const char* root;         // the purchase tree root's text
    const char* category;     // the inventory grid's category text
    const char* listName;     // "The list of <listName> is full"
    const char* keyword;      // the character file's section keyword
    const char* wording;      // the character file reader's name of the list in its messages
    const char* unknown;      // the reader's text before the name of an entry no table holds
    PossessionLayout layout;
    int filePosition;         // the section's place among the possession lists of the file
    const char* listingTitle; // the full listing's table heading (thread items have their own)
};

// One row: the texts and, through the types, the lists it names.
template <class Item, auto Own, auto OwnCount, auto Rules, auto RulesCount, int Capacity>
struct PossessionKind {
    using Entry = Item;
    static constexpr int capacity = Capacity;
    PossessionTexts texts;

    static auto& list(Character& c) { return c.*Own; }
    static const auto& list(const Character& c) { return c.*Own; }
    static int& count(Character& c) { return c.*OwnCount; }
    static const int& count(const Character& c) { return c.*OwnCount; }
    static auto entries(Character& c) { return used(c.*Own, c.*OwnCount); }
    static auto entries(const Character& c) { return used(c.*Own, c.*OwnCount); }
    // The rule table, its count and its used entries.
    static const auto& table(const Lookup& l) { return l.*Rules; }
    static int tableCount(const Lookup& l) { return l.*RulesCount; }
    static auto tableEntries(const Lookup& l) { return used(l.*Rules, l.*RulesCount); }
};

inline constexpr int PossessionKindCount = 17;
inline constexpr const char* CustomItemKey = "Custom";

// clang-format off
inline constexpr PossessionKind<Armor, &Character::Armors, &Character::ArmorCount,
                                &Lookup::Armors, &Lookup::ArmorCount, Character::EquipmentCapacity>
    ArmorKind{{0, "Armor", "Armors", "Armor", "armours", "Armors", "Armors", "Unknown Armor : ",
               PossessionLayout::Forged, 13, "ARMOR"}};
inline constexpr PossessionKind<Shield, &Character::Shields, &Character::ShieldCount,
                                &Lookup::Shields, &Lookup::ShieldCount, Character::EquipmentCapacity>
    ShieldKind{{1, "Shield", "Shields", "Shield", "shields", "Shields", "Shields", "Unknown Shield : ",
                PossessionLayout::Shields, 14, "SHIELDS"}};
inline constexpr PossessionKind<ThrowingWeapon, &Character::ThrowingWeapons, &Character::ThrowingWeaponCount,
                                &Lookup::ThrowingWeapons, &Lookup::ThrowingWeaponCount, Character::EquipmentCapacity>
    ThrowingWeaponKind{{2, "Throwing Weapon", "Throwing Weapons", "Throwing Weapon", "throwing weapons",
                        "Throwing Weapons", "Throwing Weapons", "Unknown Throwing Weapon : ",
                        PossessionLayout::Forged, 9, "THROWING WEAPONS"}};
inline constexpr PossessionKind<MeleeWeapon, &Character::MeleeWeapons, &Character::MeleeWeaponCount,
                                &Lookup::MeleeWeapons, &Lookup::MeleeWeaponCount, Character::EquipmentCapacity>
    MeleeWeaponKind{{3, "Melee Weapon", "Melee Weapons", "Melee Weapon", "melee weapons", "Melee Weapons",
                     "Melee Weapons", "Unknown Melee Weapon : ", PossessionLayout::Forged, 10, "MELEE WEAPONS"}};
inline constexpr PossessionKind<MissileWeapon, &Character::MissileWeapons, &Character::MissileWeaponCount,
                                &Lookup::MissileWeapons, &Lookup::MissileWeaponCount, Character::EquipmentCapacity>
    MissileWeaponKind{{4, "Missile Weapon", "Missile Weapons", "Missile Weapon", "missile weapons",
                       "Missile Weapons", "Missile Weapons", "Unknown Missile Weapon : ",
                       PossessionLayout::Forged, 11, "MISSILE WEAPONS"}};
inline constexpr PossessionKind<Missile, &Character::Missiles, &Character::MissileCount,
                                &Lookup::Missiles, &Lookup::MissileCount, Character::EquipmentCapacity>
    MissileKind{{5, "Missile", "Missiles", "Missile", "missiles", "Missiles", "Missiles", "Unknown Missile : ",
                 PossessionLayout::Missiles, 12, "MISSILES"}};
inline constexpr PossessionKind<Equipment, &Character::Clothing, &Character::ClothingCount,
                                &Lookup::ClothingItems, &Lookup::ClothingItemCount, Character::EquipmentCapacity>
    ClothingKind{{6, "Clothing", "Clothing", "Clothing", "clothing", "Clothing", "Clothing", "Unknown Clothing : ",
                  PossessionLayout::Plain, 2, "CLOTHING"}};
inline constexpr PossessionKind<Equipment, &Character::Provisions, &Character::ProvisionCount,
                                &Lookup::Provisions, &Lookup::ProvisionCount, Character::EquipmentCapacity>
    ProvisionKind{{7, "Provision", "Provisions", "Provision", "provisions", "Provisions", "Provisions",
                   "Unknown Provision : ", PossessionLayout::Plain, 6, "PROVISIONS"}};
inline constexpr PossessionKind<Equipment, &Character::AdventuringEquipment, &Character::AdventuringEquipmentCount,
                                &Lookup::AdventuringItems, &Lookup::AdventuringItemCount, Character::EquipmentCapacity>
    AdventuringEquipmentKind{{8, "AdventuringEq", "Adventuring Equipment", "AdventuringEq", "adventuring equipment",
                              "Adventuring Equipment", "Adventuring Equipment", "Unknown Adventuring Equipment : ",
                              PossessionLayout::Plain, 0, "ADVENTURING EQUIPMENT"}};
inline constexpr PossessionKind<Equipment, &Character::MagicEquipment, &Character::MagicEquipmentCount,
                                &Lookup::MagicItems, &Lookup::MagicItemCount, Character::EquipmentCapacity>
    MagicEquipmentKind{{9, "Magic", "Magical Equipment", "Magic", "magical equipment", "Magic", "Magical Equipment",
                        "Unknown Magical Equipment : ", PossessionLayout::Plain, 3, "MAGICAL EQUIPMENT"}};
inline constexpr PossessionKind<Equipment, &Character::Potions, &Character::PotionCount,
                                &Lookup::Potions, &Lookup::PotionCount, Character::EquipmentCapacity>
    PotionKind{{10, "Potion", "Potions", "Potion", "potions", "Potions", "Potions", "Unknown Potion : ",
                PossessionLayout::Plain, 5, "POTIONS"}};
// A blood charm is kept as its Equipment part.
inline constexpr PossessionKind<Equipment, &Character::BloodCharms, &Character::BloodCharmCount,
                                &Lookup::BloodCharms, &Lookup::BloodCharmCount, Character::EquipmentCapacity>
    BloodCharmKind{{11, "Blood Charm", "Blood Charms", "Blood Charm", "blood charms", "BloodCharms", "Blood Charms",
                    "Unknown Blood Charm : ", PossessionLayout::Plain, 4, "BLOOD CHARMS"}};
inline constexpr PossessionKind<Equipment, &Character::Services, &Character::ServiceCount,
                                &Lookup::Services, &Lookup::ServiceCount, Character::EquipmentCapacity>
    ServiceKind{{12, "Service", "Services", "Service", "services", "Services", "Services", "Unknown Service : ",
                 PossessionLayout::Plain, 7, "SERVICES"}};
inline constexpr PossessionKind<Equipment, &Character::Vehicles, &Character::VehicleCount,
                                &Lookup::Vehicles, &Lookup::VehicleCount, Character::EquipmentCapacity>
    VehicleKind{{13, "Vehicle", "Vehicles", "Vehicle", "vehicles", "Vehicles", "Vehicles", "Unknown Vehicle : ",
                 PossessionLayout::Plain, 8, "VEHICLES"}};
inline constexpr PossessionKind<Equipment, &Character::Animals, &Character::AnimalCount,
                                &Lookup::Animals, &Lookup::AnimalCount, Character::EquipmentCapacity>
    AnimalKind{{14, "Animal", "Animals", "Animal", "animals", "Animals", "Animals", "Unknown Animal : ",
                PossessionLayout::Plain, 1, "ANIMALS"}};
inline constexpr PossessionKind<Equipment, &Character::Valuables, &Character::ValuableCount,
                                &Lookup::Valuables, &Lookup::ValuableCount, Character::ValuableCapacity>
    ValuableKind{{15, "Valuable", "Valuables", "Valuable", "valuables", "Valuables", "Valuables",
                  "Unknown Valuable : ", PossessionLayout::Valuables, 16, "VALUABLES"}};
inline constexpr PossessionKind<ThreadItem, &Character::ThreadItems, &Character::ThreadItemCount,
                                &Lookup::ThreadItems, &Lookup::ThreadItemCount, Character::ThreadItemCapacity>
    ThreadItemKind{{16, "Thread", "Thread Items", "Thread Item", "thread items", "Thread Items", "Thread Items",
                    "Unknown Thread Item : ", PossessionLayout::Thread, 15, ""}};
// clang-format on

// Every kind in the order of its number.
inline constexpr std::tuple PossessionKinds{
    ArmorKind,          ShieldKind,   ThrowingWeaponKind,       MeleeWeaponKind,    MissileWeaponKind, MissileKind,
    ClothingKind,       ProvisionKind, AdventuringEquipmentKind, MagicEquipmentKind, PotionKind,        BloodCharmKind,
    ServiceKind,        VehicleKind,  AnimalKind,               ValuableKind,       ThreadItemKind};
static_assert(std::tuple_size_v<decltype(PossessionKinds)> == PossessionKindCount);

// f(kind) for every kind, in the order of the numbers.
template <class F> void forEachPossessionKind(F&& f) {
    std::apply([&](const auto&... kind) { (f(kind), ...); }, PossessionKinds);
}

// f(kind) for the kind of that number or key; false (f not called) for none.
template <class F> bool visitPossessionKind(int number, F&& f) {
    bool found = false;
    forEachPossessionKind([&](const auto& kind) {
        if (kind.texts.number == number) {
            found = true;
            f(kind);
        }
    });
    return found;
}
template <class F> bool visitPossessionKind(std::string_view key, F&& f) {
    bool found = false;
    forEachPossessionKind([&](const auto& kind) {
        if (!found && key == kind.texts.key) {
            found = true;
            f(kind);
        }
    });
    return found;
}

// f(kind) for every kind, in the order of the character file's sections.
template <class F> void forEachPossessionKindInFileOrder(F&& f) {
    for (int position = 0; position < PossessionKindCount; ++position)
        forEachPossessionKind([&](const auto& kind) {
            if (kind.texts.filePosition == position) f(kind);
        });
}

// The texts of a kind by key or number; nullptr for none ("Custom" included).
const PossessionTexts* possessionKind(std::string_view key);
const PossessionTexts* possessionKind(int number);
