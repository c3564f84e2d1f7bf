/*
 * Edits the equipment lists through working copies, so that changes stay out of the store until
 * they are committed. load copies a slot into the copy of its category, the editor alters that
 * copy, and commit writes it back to the slot named by category and index. newItem and
 * deleteCurrent change the store directly and do not commit first, so pending edits have to be
 * committed before newItem or another load of the same category overwrites the copy.
 */
#include "EquipmentLists.h"

#include <type_traits>

#include "EditorModel.h"
#include "Functions.h"

namespace equipment_lists {

namespace {

// Rows are picked by category number, so their order must follow the category enum: Clothing,
// category 6, is the seventh row. A missing row would still compile and leave null texts at the
// end.
const CategoryTexts categoryTexts[CategoryCount] = {
    {"Armors", "Armor", "New Armor", "Armor", "Delete the Armor '", "Armor Names must be unique.", "armor"},
    {"Shields", "Shield", "New Shield", "Shield", "Delete the Shield '", "Shield Names must be unique.", "shield"},
    {"Throwing Weapons", "Throwing Weapon", "New Throwing Weapon", "Throwing Weapon",
     "Delete the Throwing Weapon '", "Throwing Weapon Names must be unique.", "throwing weapon"},
    {"Melee Weapons", "Melee Weapon", "New Melee Weapon", "Melee Weapon", "Delete the Melee Weapon '",
     "Melee Weapon Names must be unique.", "melee weapon"},
    {"Missile Weapons", "Missile Weapon", "New Missile Weapon", "Missile Weapon", "Delete the Missile Weapon '",
     "Missile Weapon Names must be unique.", "missile weapon"},
    {"Missiles", "Missile", "New Missile", "Missile", "Delete the Missile '", "Missile Names must be unique.",
     "missile"},
    {"Clothing", "Clothing", "New Clothing", "Clothing", "Delete the Clothing Item '",
     "Clothing Names must be unique.", "clothing"},
    {"Provisions", "Provision", "New Provision", "Provisions", "Delete the Provision '",
     "Provision Names must be unique.", "provisions"},
    {"Adventuring Equipment", "Adventuring Equipment", "New Adventuring Item", "Adventuring",
     "Delete the Adventuring Item '", "Adventuring Equipment Names must be unique.", "adventuring equipment"},
    {"Magical Equipment", "Magical Equipment", "New Magical Item", "Magic", "Delete the Magic Item '",
     "Magic Item Names must be unique.", "magical equipment"},
    {"Potions", "Potion", "New Potion", "Magic, Potions", "Delete the Potion '", "Potion Names must be unique.",
     "potion"},
    {"Blood Charms", "Blood Charm", "New Blood Charm", "Magic, Blood Charms", "Delete the Blood Charm '",
     "Blood Charm Names must be unique.", "blood charm"},
    {"Services", "Service", "New Service", "Service", "Delete the Service '", "Service Names must be unique.",
     "service"},
    {"Vehicles", "Vehicle", "New Vehicle", "Vehicle", "Delete the Vehicle '", "Vehicle Names must be unique.",
     "vehicle"},
    {"Animals", "Animal", "New Animal", "Animal", "Delete the Animal '", "Animal Names must be unique.", "animal"},
    {"Valuables", "Valuable", "New Valuable", "Valuable", "Delete the Valuable '", "Valuable Names must be unique.",
     "valuable"},
};

// Applied before withList, whose own fallback is the valuables rather than the armors.
int validCategory(int category) {
    return category >= 0 && category < CategoryCount ? category : Armors;
}

} // namespace

const CategoryTexts& texts(int category) {
    return categoryTexts[validCategory(category)];
}

int capacity(int category) {
    int result = 0;
    rule_tables::forEachEquipmentList([&](const auto& list) {
        if (list.texts.category == validCategory(category)) result = list.capacity;
    });
    return result;
}

int itemCount(Lookup& l, int category) {
    return withList(l, validCategory(category), [](auto& list, int& count) { return usedCount(count, list.size()); });
}

// The lambda names std::string as its result so that the name is returned by value and an index
// outside the used slots gives an empty one.
std::string itemName(Lookup& l, int category, int index) {
    return withList(l, validCategory(category), [index](auto& list, int& count) -> std::string {
        if (index < 0 || index >= usedCount(count, list.size())) return {};
        return list[static_cast<std::size_t>(index)].Name;
    });
}

bool Editing::onItem(Lookup& l) const {
    return index >= 0 && index < itemCount(l, category);
}

void Editing::commit(Lookup& l) {
    if (!onItem(l)) return;
    withList(l, category, [this](auto& list, int&) {
        withCopy(copies, category, [&](auto& copy) {
            using Record = std::decay_t<decltype(list[0])>;
            // Both lambdas are compiled for every pairing of list and copy types, and most pairs
            // cannot be assigned. The test drops those pairs; at run time the shared category
            // selects the matching one.
            if constexpr (std::is_same_v<Record, std::decay_t<decltype(copy)>>)
                list[static_cast<std::size_t>(index)] = copy;
        });
    });
}

void Editing::load(Lookup& l, int c, int i) {
    category = validCategory(c);
    // Category and index are set even when the slot holds no item; onItem then keeps commit and
    // deleteCurrent from touching the list.
    index = i;
    if (!onItem(l)) return;
    withList(l, category, [this](auto& list, int&) {
        withCopy(copies, category, [&](auto& copy) {
            using Record = std::decay_t<decltype(list[0])>;
            if constexpr (std::is_same_v<Record, std::decay_t<decltype(copy)>>)
                copy = list[static_cast<std::size_t>(index)];
        });
    });
}

std::string Editing::newItem(Lookup& l, int c) {
    c = validCategory(c);
    if (itemCount(l, c) >= capacity(c)) return tableFullMessage(texts(c).table, capacity(c), "items");
    const int at = itemCount(l, c);
    withList(l, c, [&](auto& list, int& count) {
        using Record = std::decay_t<decltype(list[0])>;
        Record fresh;
        fresh.Name = texts(c).newName;
        fresh.Category = texts(c).newCategory;
        // Stores the count held within capacity before appending, so that the record lands in the
        // slot load opens below: with 12 items, slot 12.
        count = at;
        appendBounded(list, count, fresh);
    });
    load(l, c, at);
    return {};
}

// Index and working copy stay as they were. After deleting slot 2 of 5, slot 2 holds the former
// item 3 while the copy still holds the deleted one, so load must come before the next commit.
void Editing::deleteCurrent(Lookup& l) {
    if (!onItem(l)) return;
    withList(l, category, [this](auto& list, int& count) {
        removeUsed(list, count, index);
    });
}

// Compares exactly, case included, with the names in the store; uncommitted names in the working
// copy are not seen.
std::string Editing::nameClash(Lookup& l, const std::string& name) {
    const int used = itemCount(l, category);
    for (int i = 0; i < used; ++i)
        if (i != index && itemName(l, category, i) == name) return texts(category).clash;
    return {};
}

} // namespace equipment_lists
