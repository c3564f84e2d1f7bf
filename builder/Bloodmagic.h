#pragma once
// The blood-magic bonds a character holds: plain blood oaths, blood peaces, blood promises, the
// Blood Sworn bond, the group pattern and the familiar. Each keeps the blood damage, wounds and
// depatterning it costs and moves between its states with fixed values and fixed state texts.
#include <cstdint>
#include <string>

#include "Creature.h"
#include "PatternItem.h"

class Character;
class Lookup;

// A plain blood oath; the first fields of every other bond.
struct BloodMagic {
    std::string Type;              // "BloodPeace", "BloodPromise", "BloodSworn", "Group"; empty: plain oath
    std::string Description;       // what the bond grants
    std::string State;             // consequence text of the last transition; empty while running
    std::string Target = "(None)"; // the other party
    int16_t BloodDamage = 0;
    int16_t BloodWounds = 0;
    int16_t DepatterningRating = 0;
    bool Active = true; // the single bonds count in the totals only while active
};

struct BloodPeace : BloodMagic {
    bool Broken = false;
    bool Upheld = false; // kept a year and a day by both sides: death rating + 1

    BloodPeace();
    void Break();
    // Refused (with a message) while the peace is broken.
    void Uphold();
    void Reset();
};

struct BloodPromise : BloodMagic {
    bool Broken = false;
    bool Permanent = false;
    std::string Ability;     // identifier of the talent or skill the promise is tied to
    int16_t AbilityType = 1; // 1, 2 talent; 3 artisan; 4 knowledge; 5 general skill

    BloodPromise();
    void Break();
    // Refused (with a message) while the promise is broken.
    void MakePermanent();
    void Reset();
};

struct BloodSworn : BloodMagic {
    bool Broken = false;
    // 0 Dexterity, 1 Strength, 2 Perception, 3 Willpower, 4 Charisma.
    int16_t PlusTwoAttribute = 0;
    int16_t PlusOneAttribute = 1;
    int16_t BloodShareRank = 1;
    int16_t Revivals = 0; // each revival of the target costs one more point of blood damage

    BloodSworn();
    void Break();
    void Reset();
    int32_t LegendPointCost() const;
};

struct GroupPattern : BloodMagic {
    bool Broken = false;
    PatternItem Pattern; // magnitude "Group", named "Group Pattern Item"
    std::string GroupName;

    GroupPattern();
    void Break();
    void Reset();
    // The cost of the shared pattern's threads (recounts its threads).
    int32_t LegendPointCost();
};

struct Familiar {
    std::string Notes; // the player's own description
    std::string State; // consequence text set by breaking
    std::string Name;
    bool Active = true;
    int16_t BloodDamage = 3;
    bool Broken = false;
    int32_t InvestedLegendPoints = 0;
    Creature CreatureData; // the creature the familiar is built on, matched by species
    int32_t DexterityBonus = 0;
    int32_t StrengthBonus = 0;
    int32_t ToughnessBonus = 0;
    int32_t PerceptionBonus = 0;
    int32_t WillpowerBonus = 0;
    int32_t CharismaBonus = 0;
    int32_t Durability = 0; // ranks: +4 unconsciousness, +5 death rating on the familiar's card
    int32_t SpellDefenseBonus = 0;
    int32_t SocialDefenseBonus = 0;
    int32_t PhysicalDefenseBonus = 0;
    int32_t PhysicalArmorBonus = 0;
    int32_t MysticArmorBonus = 0;
    bool PlayerDurability = false;
    int32_t BloodShareRank = 1;
    int32_t ThoughtLinkRank = 1;
    int32_t AnimalPossessionRank = 0;
    int32_t SpellMatrixRank = 0;
    PatternItem Pattern; // named "familiar", magnitude "Minor"

    Familiar();
    void Break();
    void Mend();
    int32_t LegendPointCost();
    // The highest rank 0..15 whose cumulative column-1 cost the invested points reach.
    int32_t RankFromLegendPoints() const;
    // The bonuses it gives its owner (none: stepped from the lowest attribute row) and the
    // familiar's creature card. Refreshes CreatureData from the creature table first.
    std::string DescriptionText(const Lookup& lookup, const Character* owner);
    // The same for the current character, against the main window's rule tables.
    std::string DescriptionText();
};
