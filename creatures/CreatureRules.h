#pragma once
// The creature builder's rules, apart from its window: the statistic groups (value = base + bonus,
// the base from the attribute table row of one attribute), attribute and step, the legend-point
// suggestions, the distinct lists the window offers, and the creature's powers and equipment lines.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Creature.h"

class Lookup;

namespace creature_rules {

// ---- Attributes and steps -----------------------------------------------------------------------

constexpr int MaxAttribute = 150; // the attribute table's last row
constexpr int MaxAttributeStep = 51;

enum class Attr { Dexterity, Strength, Toughness, Perception, Willpower, Charisma };
int attribute(const Creature& creature, Attr which);
void setAttribute(Creature& creature, Attr which, int value);

// The attribute value of a step: x - 1 below 2, else 3 x - 4 (step 0 gives -1, 51 gives 149).
int attributeForStep(int step);
// The step of an attribute value: the step column of its table row; 0 for a negative value.
int stepForAttribute(const Lookup& lookup, int value);
// A typed value or step held where the table has rows: values at most 150, steps 0..51.
int heldAttribute(int value);
int heldStep(int step);

// ---- Statistic groups ---------------------------------------------------------------------------

enum class Column { Step, Defense, CombatMove, FullMove, WoundThreshold, RecoveryTests, Unconsciousness, Death,
                    MysticArmor };

enum class Group {
    Initiative,
    PhysicalDefense,
    SpellDefense,
    SocialDefense,
    MysticalArmor,
    CombatMove,
    FullMove,
    WoundThreshold,
    Knockdown,
    RecoveryTests,
    RecoveryStep,
    Unconsciousness,
    Death,
    SpellCasting,
    SpellEffect,
};
constexpr int GroupCount = 15;

struct GroupRule {
    const char* label;
    Attr attribute;
    Column column;
    int bonusMin, bonusMax;
    int valueMin, valueMax;
    bool hasDice;
};
const GroupRule& rule(Group group);

int statistic(const Creature& creature, Group group);
int& statisticField(Creature& creature, Group group);
void setStatistic(Creature& creature, Group group, int value);

// The base of a column for an attribute value: nothing for a negative value (no such attribute).
std::optional<double> base(const Lookup& lookup, int attributeValue, Column column);
std::optional<double> base(const Lookup& lookup, const Creature& creature, Group group);
// The base as its control shows it: "N/A", a whole number, or the shortest decimal of a fraction.
std::string baseText(std::optional<double> base);

// value = bonus + base (truncated toward zero), held to [valueMin, valueMax].
int valueFromBonus(std::optional<double> base, int bonus, int valueMin, int valueMax);
// bonus = value - base (truncated toward zero).
int bonusFromValue(std::optional<double> base, int value);

// ---- Legend points ------------------------------------------------------------------------------

// Death Rating + m x Minimum Durability (m 6 for "Horror Durability (6/5)", 7 for "Dragon Durability
// (7/6)", whichever the power list names first, else 5); durability counts only above 0.
int64_t combinedRating(const Creature& creature);
// The suggested awards. No sum wraps: every result is held at 2147483647.
int32_t SuggestLPOfficial(const Creature& creature, const Lookup& lookup);
int32_t SuggestLPFibonacci(const Creature& creature, const Lookup& lookup);

// ---- Distinct lists (each sorted byte-wise, every text once) --------------------------------------

std::vector<std::string> distinctTypes(const Lookup& lookup);
std::vector<std::string> distinctAttackTypes(const Lookup& lookup);
std::vector<std::string> distinctPowerNames(const Lookup& lookup);
std::vector<std::string> distinctHabitats(const Lookup& lookup);
// The items of the equipment tables (not services and valuables), then the creatures' lines.
std::vector<std::string> distinctEquipmentNames(const Lookup& lookup);

// ---- Powers and equipment lines -----------------------------------------------------------------

// Gives the creature the power (step 0) unless it has one of exactly that name, keeps the powers
// sorted byte-wise and returns the power's index; -1 when the creature already holds 50 powers.
int addPower(Creature& creature, const std::string& name);
// Removes the power at the index (nothing outside 0..count-1).
void forgetPower(Creature& creature, int index);
// Adds an equipment line with an empty type and keeps the lines sorted by name; false when the
// creature already holds 50 lines.
bool addEquipmentLine(Creature& creature, const std::string& name);
void removeEquipmentLine(Creature& creature, int index);

// Texts compared after both are lower-cased by Windows-1252 letter rules; the first match, or -1.
int findIgnoringCase(const std::vector<std::string>& items, const std::string& name);
std::string lowerCased(std::string text);

} // namespace creature_rules
