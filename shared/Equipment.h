#pragma once
// A possession of a character or an entry of the equipment tables, and its kinds.
#include <string>

struct Equipment {
    std::string Identifier = ""; // character side: the owner's own name or description for the item
    std::string Name = "";       // the tables' "Item"
    std::string Category = "";
    std::string Weight = ""; // decimal number in the locale's format
    double Cost = 0.0;       // silver, to a tenth
    int DepatterningRating = 0;
    int BloodDamage = 0;
    int BloodWounds = 0;
    std::string Official = "No";
    std::string Reference = "";
    std::string Page = "";
    std::string RuleSet = "2ed";
    int Count = 1; // character side
};

struct BloodCharm : Equipment {
    int Reserved = 1; // kept and copied, read nowhere

    // Takes over every Equipment field and keeps Reserved.
    BloodCharm& operator=(Equipment item);
    BloodCharm() = default;
    BloodCharm(const BloodCharm&) = default;
    BloodCharm& operator=(const BloodCharm&) = default;
};

struct ThrowingWeapon : Equipment {
    int DamageStep = 0;
    int TimesForged = 0; // character side
    int StrengthMinimum = 0;
    int Size = 0;
    std::string ShortRange = "";
    std::string MediumRange = "";
    std::string LongRange = "";
    std::string AddStrength = "";
};

struct MeleeWeapon : Equipment {
    int DamageStep = 0;
    int TimesForged = 0; // character side
    int StrengthMinimum = 0;
    int DexterityMinimum = 0;
    int Size = 0;
};

struct MissileWeapon : Equipment {
    int DamageStep = 0;
    int TimesForged = 0; // character side
    int StrengthMinimum = 0;
    int DexterityMinimum = 0;
    int Size = 0;
    std::string ShortRange = "";
    std::string MediumRange = "";
    std::string LongRange = "";
};

struct Missile : Equipment {
    int DamageBonus = 0;
    std::string Size = ""; // the missile weapon that fires it
    int TimesForged = 0;   // character side
    std::string ShortRangeModifier = "";
    std::string MediumRangeModifier = "";
    std::string LongRangeModifier = "";
};

struct Armor : Equipment {
    int ArmorRating = 0;
    int TimesForged = 0; // character side
    int MysticArmorBonus = 0;
    int InitiativePenalty = 0;
};

struct Shield : Equipment {
    int ArmorRating = 0;
    int MysticArmorBonus = 0;
    int InitiativePenalty = 0;
    int ShatterThreshold = 0;
};
