#pragma once
// A creature of the game master's bestiary, as the creature files hold it; a familiar keeps a
// copy of its creature.
#include <array>
#include <cstdint>
#include <string>

class Lookup;

// A creature's combat statistic: a whole number where -1 reads "Immune" and -2 reads "N/A".
struct CreatureStat {
    static constexpr int32_t Immune = -1;
    static constexpr int32_t NotApplicable = -2;

    int32_t Value = 0;

    CreatureStat() = default;
    CreatureStat(int32_t value) : Value(value) {}

    // "Immune" for -1, "N/A" for -2, otherwise the value in decimal.
    std::string ToText() const;

    int32_t operator=(int32_t value) {
        Value = value;
        return Value;
    }
    bool operator==(int32_t value) const { return Value == value; }
    bool operator==(const CreatureStat& other) const = default;
    bool operator>(int32_t value) const { return Value > value; }
    bool operator<(int32_t value) const { return Value < value; }
    explicit operator int32_t() const { return Value; }
};

struct Creature {
    static constexpr int AttackCapacity = 5;
    static constexpr int PowerCapacity = 50;
    static constexpr int EquipmentCapacity = 50;

    std::string Identifier = "(Unnamed) the (New Creature)";
    std::string Species = "(New Creature)"; // the key by which creatures are found and sorted
    std::string Name = "(Unnamed)";         // not in the creature file
    std::string Size = "Medium";
    std::string Type = "Humanoid";
    std::string Reference = "(new creature)";
    std::string Page; // not in the creature file
    std::string RuleSet = "2ed";
    std::string Official = "Yes";

    // Attribute values; a negative value marks an attribute the creature lacks.
    int Dexterity = 1;
    int Strength = 1;
    int Toughness = 1;
    int Perception = 1;
    int Willpower = 1;
    int Charisma = 1;

    CreatureStat Initiative = 6;
    CreatureStat PhysicalDefense = 8;
    CreatureStat SpellDefense = 8;
    CreatureStat SocialDefense = 8;
    CreatureStat PhysicalArmor = 0;
    CreatureStat MysticalArmor = 2;
    CreatureStat CombatMove = 35;
    CreatureStat FullMove = 70;
    CreatureStat WoundThreshold = 10;
    CreatureStat Knockdown = 6;
    CreatureStat RecoveryTests = 3;
    CreatureStat RecoveryStep = 6;
    CreatureStat UnconsciousnessRating = 29;
    CreatureStat DeathRating = 38;
    CreatureStat KarmaPoints = 0;
    CreatureStat KarmaStep = 0;
    CreatureStat MinimumDurability = 0;
    CreatureStat MaximumDurability = 0;

    int AttackCount = 0;     // number of attacks
    int AttackTypeCount = 0; // attack lines in use, at most AttackCapacity
    std::array<int, AttackCapacity> AttackSteps{};
    std::array<std::string, AttackCapacity> AttackTypes{};
    std::array<int, AttackCapacity> DamageSteps{};

    int SpellCount = 0;
    int SpellcastingStep = 0;
    int SpellEffectStep = 0;
    bool MustGiveUpAttacksForSpells = true;
    bool VariableEffectStep = false;

    std::array<std::string, PowerCapacity> PowerNames{};
    std::array<int, PowerCapacity> PowerSteps{}; // 0 = a power without step
    int PowerCount = 0;

    int EquipmentCount = 0;
    std::array<std::string, EquipmentCapacity> EquipmentNames{};
    std::array<std::string, EquipmentCapacity> EquipmentTypes{};

    std::string Habitat;
    std::string Loot;
    std::string SpecialRules;
    std::string Description;
    std::string AdventureHook;
    int LegendPoints = 0;
    int Cost = 0;

    // Not in the creature file: the name of the file in the creature folder that the creature was
    // read from or last saved to; empty for a creature made since.
    std::string FileName;

    Creature() = default;

    // The plain-text creature card, with the dice of its steps taken from the lookup's tables.
    std::string DescriptionText(const Lookup& lookup) const;
};
