#pragma once
// The attributes tab's generation methods and race rules: the method box's enabling, the priority
// list, the rolls on the shared random source and their point budget, the race's base limits and
// its modifier summary. Attributes are indexed 0..5: Dexterity, Strength, Toughness, Perception,
// Willpower, Charisma.
#include <array>
#include <string>

class Lookup;
struct Race;

namespace AttributeGeneration {

using Six = std::array<int, 6>;

// The method box's items.
inline constexpr std::array<const char*, 6> Methods{"Points Buy",   "3d6 In order",  "3d6 Optimized",
                                                    "4d6 In order", "4d6 Optimized", "6-5-4-4-3-3 Optimized"};
inline constexpr std::array<const char*, 6> AttributeNames{"Dexterity",  "Strength",  "Toughness",
                                                           "Perception", "Willpower", "Charisma"};

// What choosing a method text does to the controls: the priority list and its arrows for an
// "Optimized" text, the Roll button for every text but "Points Buy" (which puts 5 into every base
// and takes the options' budget).
struct MethodControls {
    bool priorityListEnabled = false;
    bool rollEnabled = false;
    bool pointsBuy = false;
};
MethodControls methodControls(const std::string& methodText);

// The priority list's Up and Down on the selected place (0..5): the entry changes places with
// its neighbour and stays selected; false (nothing changed) at the end or without a selection.
bool moveUp(Six& order, int& selected);
bool moveDown(Six& order, int& selected);

// A roll of a method text (exact item texts only): the six bases in attribute order and their
// point cost, the budget. "Optimized" sorts the numbers from highest down onto the attributes of
// `priority` (priority[k] is the attribute at place k). rolled is false for any other text.
struct Roll {
    bool rolled = false;
    Six bases{};
    int budget = 0;
};
Roll rollAttributes(const std::string& methodText, const Six& priority, const Lookup& lookup);

// The point cost of six base values (attribute-table column 1, rows at the nearest bound).
int pointCost(const Six& bases, const Lookup& lookup);

// The race's modifier, minimum and maximum of an attribute.
int raceModifier(const Race& race, int attribute);
int raceMinimum(const Race& race, int attribute);
int raceMaximum(const Race& race, int attribute);
// A base value moved to the race's nearest limit.
int clampToRace(const Race& race, int attribute, int base);

// "Strength +1 Charisma -1 ": each attribute with a modifier, its sign and number and a blank;
// empty for a race without modifiers.
std::string raceModifierSummary(const Race& race);

} // namespace AttributeGeneration
