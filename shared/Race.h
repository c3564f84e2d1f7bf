/*
 * Describes one race as a plain record whose initial values stand until something overwrites them.
 * RaceTable in RuleTables.h binds its columns to these fields by member pointer, so a row is read
 * in the file's order, whatever the order here.
 */
#pragma once
// A playable race: attribute modifiers and limits, karma, movement, defenses, armour, weapon sizes.
#include <string>

struct Race {
    std::string Identifier = "NewRace";
    std::string Name = "(New Race)";
    std::string RacialAbilities = "";
    int DexterityModifier = 0;
    int StrengthModifier = 0;
    int ToughnessModifier = 0;
    int PerceptionModifier = 0;
    int WillpowerModifier = 0;
    int CharismaModifier = 0;
    int MaximumKarma = 40;
    int StartingKarma = 10;
    int KarmaStep = 5;
    int KarmaCost = 6;
    int MovementModifier = 0;
    int FlyingModifier = -255; // -255: the race cannot fly
    int PhysicalDefenseModifier = 0;
    int SpellDefenseModifier = 0;
    int SocialDefenseModifier = 0;
    int DexterityMaximum = 18;
    int DexterityMinimum = 3;
    int StrengthMaximum = 18;
    int StrengthMinimum = 3;
    int ToughnessMaximum = 18;
    int ToughnessMinimum = 3;
    int PerceptionMaximum = 18;
    int PerceptionMinimum = 3;
    int WillpowerMaximum = 18;
    int WillpowerMinimum = 3;
    int CharismaMaximum = 18;
    int CharismaMinimum = 3;
    int NaturalPhysicalArmor = 0;
    int NaturalMysticalArmor = 0;
    int WoundThresholdModifier = 0;
    int MinimumWeaponSize = 1;
    int MaximumWeaponSize = 6;
    int MaximumMissileWeaponSize = 6;
    std::string Official = "No";
    std::string Reference = "";
    // RaceTable has no column for Page or RuleSet, so reading a row leaves both as the record had
    // them: "-" and "2ed" in a fresh one.
    std::string Page = "-";
    std::string RuleSet = "2ed";
};

// Flying modifier of a race that cannot fly.
inline constexpr int cannotFly = -255;
