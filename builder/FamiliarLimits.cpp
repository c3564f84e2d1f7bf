/*
 * Works out how far each familiar bonus may be raised, and filters the rule tables' creatures down
 * to those that can be a familiar's base. The limits come only from the values passed in and no
 * state is kept, so they must be computed again whenever one of those values changes.
 */
#include "FamiliarLimits.h"

#include <algorithm>
#include <string>

#include "Creature.h"
#include "Functions.h"
#include "Lookup.h"

namespace FamiliarLimits {

Limits UpdateBonusLimits(int circle, const std::array<int, BonusCount>& v, bool durabilityStartedByCharacter,
                         bool bindings) {
    Limits limits;
    if (!bindings) {
        limits.upper.fill(15);
        return limits;
    }
    const int r = circle;
    auto& u = limits.upper;
    // Each limit is what the circle leaves after the other bonuses of its group: at circle 6,
    // Strength 2 and Toughness 1 leave 3 for Dexterity.
    u[Dexterity] = r - v[Strength] - v[Toughness];
    u[Strength] = r - v[Dexterity] - v[Toughness];
    u[Toughness] = r - v[Strength] - v[Dexterity];
    u[Perception] = r - v[Willpower] - v[Charisma];
    u[Willpower] = r - v[Perception] - v[Charisma];
    u[Charisma] = r - v[Perception] - v[Willpower];
    // The extra rank stops at 15: circle 14 gives 15, and circle 15 gives 15 as well.
    u[Durability] = durabilityStartedByCharacter && r < 15 ? r + 1 : r;
    u[PhysicalDefense] = r - v[SpellDefense] - v[SocialDefense];
    u[SpellDefense] = r - v[PhysicalDefense] - v[SocialDefense];
    u[SocialDefense] = r - v[PhysicalDefense] - v[SpellDefense];
    u[PhysicalArmor] = r - v[MysticArmor];
    u[MysticArmor] = r - v[PhysicalArmor];
    // Bonuses already beyond the circle leave a negative rest, such as 4 - 3 - 3 = -2, which
    // becomes 0.
    for (int& limit : u)
        limit = std::max(limit, 0);
    limits.setsDurability = true;
    return limits;
}

bool creatureOffered(const Creature& creature) {
    static const std::string excludedTypes[] = {
        "Animated dead", "Construct",          "Dragon", "Giant", "Horror", "Horror Construct", "Humanoid",
        "Monster",       "Monstrous Humanoid", "Plant",  "Undead"};
    static const std::string excludedSizes[] = {"Huge", "Gargantuan", "Colossal"};
    return std::find(std::begin(excludedTypes), std::end(excludedTypes), creature.Type) ==
               std::end(excludedTypes) &&
           std::find(std::begin(excludedSizes), std::end(excludedSizes), creature.Size) ==
               std::end(excludedSizes);
}

std::vector<int> offeredCreatures(const Lookup& lookup) {
    std::vector<int> offered;
    for (auto [i, creature] : indexed(used(lookup.Creatures, lookup.CreatureCount)))
        if (creatureOffered(creature)) offered.push_back(i);

    return offered;
}

} // namespace FamiliarLimits
