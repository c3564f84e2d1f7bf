/*
 * Turns a method text into control states and dice rolls, and applies a race's limits and
 * modifiers to attribute values. A roll draws six numbers, places them in attribute order or by
 * the priority list that moveUp and moveDown rearrange, and prices the result with pointCost to
 * get its budget. The functions keep no state of their own; the caller holds the order, the
 * selection and the bases.
 */
#include "AttributeGeneration.h"

#include <algorithm>

#include "Functions.h"
#include "Lookup.h"
#include "Race.h"

namespace AttributeGeneration {

// Matches by substring, unlike rollAttributes, which compares whole texts. An unknown text
// therefore still enables the Roll button, though rolling it yields nothing.
MethodControls methodControls(const std::string& text) {
    MethodControls controls;
    controls.priorityListEnabled = text.find("Optimized") != std::string::npos;
    controls.pointsBuy = text.find("Points Buy") != std::string::npos;
    controls.rollEnabled = !controls.pointsBuy;
    return controls;
}

bool moveUp(Six& order, int& selected) {
    // Place 0 has no neighbour above, and -1 for no selection is refused by the same test. With
    // place 2 selected, entries 2 and 1 swap and the selection becomes 1.
    if (selected < 1 || selected > 5) return false;
    std::swap(order[static_cast<std::size_t>(selected)], order[static_cast<std::size_t>(selected - 1)]);
    --selected;
    return true;
}

bool moveDown(Six& order, int& selected) {
    // Place 5 is the last, so 4 is the highest that can move down.
    if (selected < 0 || selected > 4) return false;
    std::swap(order[static_cast<std::size_t>(selected)], order[static_cast<std::size_t>(selected + 1)]);
    ++selected;
    return true;
}

int pointCost(const Six& bases, const Lookup& lookup) {
    int cost = 0;
    for (int base : bases)
        cost += lookup.attributeRow(base).PointCost;
    return cost;
}

Roll rollAttributes(const std::string& method, const Six& priority, const Lookup& lookup) {
    Roll roll;
    Six numbers{};
    const bool optimized =
        method == "3d6 Optimized" || method == "4d6 Optimized" || method == "6-5-4-4-3-3 Optimized";
    if (method == "3d6 In order" || method == "3d6 Optimized") {
        for (int& n : numbers)
            n = Roll3d6();
    } else if (method == "4d6 In order" || method == "4d6 Optimized") {
        for (int& n : numbers)
            n = RollBest3Of4d6();
    } else if (method == "6-5-4-4-3-3 Optimized") {
        // A braced list is evaluated from left to right, so the draws from the random source come
        // in a fixed order.
        numbers = {RollBest3Of6d6(), RollBest3Of5d6(), RollBest3Of4d6(),
                   RollBest3Of4d6(), Roll3d6(),        Roll3d6()};
    } else {
        // Leaves rolled false, the bases at 0 and the budget at 0, so callers must test rolled
        // before using them.
        return roll;
    }
    roll.rolled = true;
    if (optimized) {
        // After sorting, numbers[0] is the highest. With priority[0] == 2 it goes to Toughness.
        std::sort(numbers.begin(), numbers.end(), [](int a, int b) { return a > b; });
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const int attribute = priority[k];
            // An entry outside 0..5 is skipped and its number is dropped. The priority should name
            // each attribute once, or some base stays 0.
            if (attribute >= 0 && attribute < 6) roll.bases[static_cast<std::size_t>(attribute)] = numbers[k];
        }
    } else {
        roll.bases = numbers;
    }
    // The budget equals the cost of the rolled bases, so the roll as it stands spends it exactly.
    roll.budget = pointCost(roll.bases, lookup);
    return roll;
}

int raceModifier(const Race& r, int attribute) {
    // The order here must stay that of AttributeNames, because the attribute number is the index;
    // the minima and maxima below follow it too.
    const int modifiers[] = {r.DexterityModifier,  r.StrengthModifier,  r.ToughnessModifier,
                             r.PerceptionModifier, r.WillpowerModifier, r.CharismaModifier};
    return attribute >= 0 && attribute < 6 ? modifiers[attribute] : 0;
}

int raceMinimum(const Race& r, int attribute) {
    const int minima[] = {r.DexterityMinimum,  r.StrengthMinimum,  r.ToughnessMinimum,
                          r.PerceptionMinimum, r.WillpowerMinimum, r.CharismaMinimum};
    // An attribute number outside 0..5 falls back to 3, and raceMaximum falls back to 18, the
    // range of three six-sided dice.
    return attribute >= 0 && attribute < 6 ? minima[attribute] : 3;
}

int raceMaximum(const Race& r, int attribute) {
    const int maxima[] = {r.DexterityMaximum,  r.StrengthMaximum,  r.ToughnessMaximum,
                          r.PerceptionMaximum, r.WillpowerMaximum, r.CharismaMaximum};
    return attribute >= 0 && attribute < 6 ? maxima[attribute] : 18;
}

int clampToRace(const Race& race, int attribute, int base) {
    if (base < raceMinimum(race, attribute)) return raceMinimum(race, attribute);
    if (base > raceMaximum(race, attribute)) return raceMaximum(race, attribute);
    return base;
}

std::string raceModifierSummary(const Race& race) {
    std::string summary;
    for (int a = 0; a < 6; ++a) {
        const int modifier = raceModifier(race, a);
        if (modifier == 0) continue;
        summary += AttributeNames[static_cast<std::size_t>(a)];
        // A negative number brings its own minus sign from to_string, so only positive ones need
        // the plus added.
        summary += modifier > 0 ? " +" : " ";
        summary += std::to_string(modifier) + " ";
    }
    return summary;
}

} // namespace AttributeGeneration
