#pragma once
// Pieces that the full listing and the short description share: the counted circle abilities,
// the secondary characteristics, the worn pieces and the number texts.
#include <string>

#include "Character.h"
#include "ListingContext.h"
#include "Listings.h"
#include "Lookup.h"
#include "RichText.h"

namespace listing {

inline std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}
inline std::string num(long long value) {
    return std::to_string(value);
}

// The first and second discipline's circles reached, within the circle slots.
struct Circles {
    int first = 0;
    int second = 0;
    explicit Circles(const Character& c);
};

// The sums of the circle abilities that count: circles 4 and up of the first discipline and,
// only while it is at circle 4 or more, circles 4 and up of the second.
struct CircleAbilitySums {
    int initiative = 0;
    int physical = 0;
    int spell = 0;
    int social = 0;
    int recovery = 0;
    int maxKarma = 0;
    explicit CircleAbilitySums(const Character& c);
};

// The worn pieces, each checked against its list; -1 none.
struct Worn {
    int armor = -1;
    int shield = -1;
    int threadArmor = -1;
    int threadShield = -1;
    explicit Worn(const Character& c);
};

// Initiative, defences, recovery, movement rows and karma as both listings print them.
struct Characteristics {
    int initiative = 1; // at least 1
    int physicalDefense = 0;
    int spellDefense = 0;
    int socialDefense = 0;
    double recoveryTests = 0;
    int movementRow = 0;
    int flyingRow = 0;
    int karmaStep = 0;
    int maxKarma = 0;
    Characteristics(const Character& c, const Lookup& lookup, const ListingContext& context);
};

// Stores the printed blood totals: the computed sources plus the main window's extras.
void storeBloodTotals(Character& c, const ListingWindow& window);

// The four sorts every listing starts with.
void sortLists(Character& c, const Lookup& lookup);

// The validation findings, or the line that says there are none.
std::string validationText(Character& c, const Lookup& lookup, const OptionsFormFields& options);

// The thread-item descriptions the option asks for (0 full, 1 at the current rank, else none);
// the full ones up to the maximum rank (`allRanks`) or to the known rank.
void writeThreadItems(RichTextSink& out, const Lookup& lookup, Character& c, int16_t listingOption,
                      bool allRanks);

// +1 for every unbroken blood promise on the skill `id` of target kind `kind`.
int promiseBonus(const Character& c, const std::string& id, int kind);

// Whether the blood-magic section is written (blood oaths alone do not open it).
bool hasBloodMagic(const Character& c);

} // namespace listing
