#pragma once
// The sixteen equipment lists of the equipment editor as numbered categories: what each one is
// called, what New makes in it, and the list operations of the editor (commit, load, New, Delete,
// the name rule) over one working copy per category. No window is needed for any of it.
#include <array>
#include <optional>
#include <string>
#include <type_traits>

#include "Lookup.h"
#include "RuleTables.h"

namespace equipment_lists {

inline constexpr int CategoryCount = rule_tables::EquipmentListCount;
using Category = rule_tables::EquipmentCategory;
using enum rule_tables::EquipmentCategory;

struct CategoryTexts {
    const char* root;        // text of its root in the tree
    const char* entry;       // entry in the New box
    const char* newName;     // name of an item New makes
    const char* newCategory; // its "Category"
    const char* deleteQuestion; // followed by the name and "'?"
    const char* clash;       // message of a name that another item of the list bears
    const char* table;       // in the full-list message
};
const CategoryTexts& texts(int category);

// One working copy per category, each of its list's record type.
struct WorkingCopies {
    Armor armor;
    Shield shield;
    ThrowingWeapon throwing;
    MeleeWeapon melee;
    MissileWeapon missileWeapon;
    Missile missile;
    std::array<Equipment, 9> misc{};   // categories 6..15 but the blood charms
    BloodCharm bloodCharm;
};

// Calls f(list, count) with the category's list and its count (by reference); a number of no
// category is taken as the valuables.
template <class F> decltype(auto) withList(Lookup& l, int category, F&& f) {
    using Result = decltype(f(l.Valuables, l.ValuableCount));
    if constexpr (std::is_void_v<Result>) {
        bool found = false;
        rule_tables::forEachEquipmentList([&](const auto& list) {
            if (found || list.texts.category != category) return;
            found = true;
            f(list.list(l), list.count(l));
        });
        if (!found) f(l.Valuables, l.ValuableCount);
    } else {
        std::optional<Result> result;
        rule_tables::forEachEquipmentList([&](const auto& list) {
            if (!result && list.texts.category == category) result.emplace(f(list.list(l), list.count(l)));
        });
        if (!result) return f(l.Valuables, l.ValuableCount);
        return Result(std::move(*result));
    }
}

// Calls f(copy) with the category's working copy.
template <class F> decltype(auto) withCopy(WorkingCopies& w, int category, F&& f) {
    switch (category) {
    case Armors: return f(w.armor);
    case Shields: return f(w.shield);
    case ThrowingWeapons: return f(w.throwing);
    case MeleeWeapons: return f(w.melee);
    case MissileWeapons: return f(w.missileWeapon);
    case Missiles: return f(w.missile);
    case BloodCharms: return f(w.bloodCharm);
    default: return f(w.misc[static_cast<std::size_t>(category < BloodCharms ? category - Clothing
                                                                               : category - Clothing - 1)]);
    }
}

// The category's items, held within its capacity.
int itemCount(Lookup& l, int category);
int capacity(int category);
std::string itemName(Lookup& l, int category, int index);

// The current item of the editor: a category, a slot of its list, the working copies.
struct Editing {
    WorkingCopies copies;
    int category = Armors;
    int index = 0;

    Equipment& current() { return withCopy(copies, category, [](Equipment& e) -> Equipment& { return e; }); }
    // True while the current slot is an item of its list (an empty list has none).
    bool onItem(Lookup& l) const;
    // The working copy whole into its slot; nothing when the slot holds no item.
    void commit(Lookup& l);
    // Slot index of the category's list whole into its working copy, which becomes current. An
    // empty list leaves its working copy as it was.
    void load(Lookup& l, int category, int index);
    // A new item of the category at the end of its list, which becomes current. At a full list
    // nothing changes and the message is returned.
    std::string newItem(Lookup& l, int category);
    // Removes the current item: later slots move down one place, the count shrinks; nothing on an
    // empty list.
    void deleteCurrent(Lookup& l);
    // The clash message when another item of the current list bears the name, else empty.
    std::string nameClash(Lookup& l, const std::string& name);
};

} // namespace equipment_lists
