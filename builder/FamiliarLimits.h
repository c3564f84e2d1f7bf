#pragma once
// The familiar window's rules: the upper limits of its twelve circle-bonus spinners and the base
// creatures it offers.
#include <array>
#include <vector>

class Lookup;
struct Creature;

namespace FamiliarLimits {

// The twelve bonuses in the window's order.
enum Bonus {
    Dexterity,
    Strength,
    Toughness,
    Perception,
    Willpower,
    Charisma,
    Durability,
    PhysicalDefense,
    SpellDefense,
    SocialDefense,
    PhysicalArmor,
    MysticArmor,
    BonusCount
};

struct Limits {
    std::array<int, BonusCount> upper{};
    bool setsDurability = false; // with Bindings the durability's value is its limit
};

// Without Bindings every limit is 15. With Bindings, for circle R: each of the three physical
// attributes R less the other two, likewise the three mental attributes and the three defences;
// the armours R less the other; durability R, or R + 1 when the character bought its first rank
// and R is below 15. No limit is below 0; a value above its limit is left for the user to change.
Limits UpdateBonusLimits(int circle, const std::array<int, BonusCount>& values,
                         bool durabilityStartedByCharacter, bool bindings);

// Whether a creature can be a familiar's base: not of the excluded types ("Animated dead",
// "Construct", "Dragon", "Giant", "Horror", "Horror Construct", "Humanoid", "Monster",
// "Monstrous Humanoid", "Plant", "Undead") nor sizes ("Huge", "Gargantuan", "Colossal").
bool creatureOffered(const Creature& creature);
// Positions of the offered creatures of the rule tables, in table order.
std::vector<int> offeredCreatures(const Lookup& lookup);

} // namespace FamiliarLimits
