#pragma once
// Plain rules of the character builder's core pages that the windows only display: the legendary
// status, legend-point additions, the name generator's pick, the attribute table's texts and the
// two attribute budgets.
#include <optional>
#include <string>

class Lookup;
struct Attribute;

namespace CoreTabRules {

// "None" below 10000 awarded points, then "Level 1" .. "Level 5" at each fourfold threshold.
std::string legendaryStatus(long long awarded);

// current + amount, or nothing when the sum leaves the 32-bit range.
std::optional<int> addPoints(int current, int amount);

// The familiar's share of an award: a tenth of a positive amount, rounded down; 0 otherwise.
int familiarShare(int amount);

// The index of a name drawn with the random number r from a table of `count` names; 0 when empty.
int nameIndex(int r, int count);

// Movement of an attribute-table row index: "full/combat", "0/0" for an index of 0 or less (rows
// above the table are read at its last row).
std::string movementText(const Lookup& lookup, int index);
// Flying movement: "N/A" for a race that cannot fly or an index of 0 or less.
std::string flyingText(const Lookup& lookup, int value, int flyingModifier);
// Recovery tests per day: the half sign (byte 0xBD) below one, else the number cut to a whole one.
std::string recoveryTestsText(float perDay);

// The budgets under the attributes: points left and their warning, increases left and theirs.
struct AttributeBudgets {
    int pointsSpent = 0;
    int pointsLeft = 0;
    bool pointsWarning = false;
    int increasesLeft = 0;
    bool increasesWarning = false;
};
// bases and increases as typed (a text that is no number counts its stored value, decided by the
// caller); circle is the first discipline's circle.
AttributeBudgets attributeBudgets(const Lookup& lookup, const int (&bases)[6], const int (&increases)[6],
                                  int budget, int circle);

} // namespace CoreTabRules
