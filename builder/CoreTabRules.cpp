/*
 * Computes figures and texts for the core pages from the arguments and, where needed, the
 * attribute table passed in. No state is kept between calls, so the functions can be called in
 * whatever order. flyingText adds the race's modifier to the value and leaves the formatting to
 * movementText.
 */
#include "CoreTabRules.h"

#include "Lookup.h"

#include <climits>

namespace CoreTabRules {

std::string legendaryStatus(long long awarded) {
    long long threshold = 10000;
    if (awarded < threshold) return "None";
    for (int level = 1; level < 5; ++level) {
        // The limits are 10000, 40000, 160000, 640000 and 2560000: 50000 points pass the second
        // and stay below the third, giving "Level 2".
        threshold *= 4;
        if (awarded < threshold) return "Level " + std::to_string(level);
    }
    return "Level 5";
}

std::optional<int> addPoints(int current, int amount) {
    const long long sum = static_cast<long long>(current) + amount;
    if (sum > INT_MAX || sum < INT_MIN) return std::nullopt;
    return static_cast<int>(sum);
}

int familiarShare(int amount) {
    return amount > 0 ? amount / 10 : 0;
}

int nameIndex(int r, int count) {
    if (count <= 0) return 0;
    // The remainder of a negative r is negative: -7 with 5 names gives -2, moved up to 3.
    const int m = r % count;
    return m < 0 ? m + count : m;
}

std::string movementText(const Lookup& lookup, int index) {
    if (index <= 0) return "0/0";
    const Attribute& row = lookup.attributeRow(index);
    return std::to_string(row.FullMovement) + "/" + std::to_string(row.CombatMovement);
}

std::string flyingText(const Lookup& lookup, int value, int flyingModifier) {
    if (flyingModifier == -255 || value + flyingModifier <= 0) return "N/A";
    return movementText(lookup, value + flyingModifier);
}

std::string recoveryTestsText(float perDay) {
    if (perDay < 1.0f) return "\xBD"; // the half sign, as the character's own figure writes it
    return std::to_string(static_cast<long long>(perDay));
}

AttributeBudgets attributeBudgets(const Lookup& lookup, const int (&bases)[6], const int (&increases)[6],
                                  int budget, int circle) {
    AttributeBudgets b;
    long long spent = 0;
    long long s = 0;
    for (int a = 0; a < 6; ++a) {
        spent += lookup.attributeRow(bases[a]).PointCost;
        s += increases[a];
    }
    b.pointsSpent = static_cast<int>(spent);
    b.pointsLeft = static_cast<int>(static_cast<long long>(budget) - spent);
    b.pointsWarning = b.pointsLeft < 0;
    const long long free = static_cast<long long>(circle) - 1 - s;
    // Without a discipline the "minus one" is dropped, so circle 0 with no increases shows 0
    // instead of -1.
    b.increasesLeft = static_cast<int>(circle != 0 ? free : -s);
    b.increasesWarning = free < 0 && s != 0;
    return b;
}

} // namespace CoreTabRules
