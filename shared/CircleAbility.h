#pragma once
// The ability a circle of a discipline grants.
#include <string>

struct CircleAbility {
    std::string Identifier = "(New Circle Ability)";
    std::string Description = "(New Circle Ability)";
    int InitiativeModifier = 0;
    int PhysicalDefenseModifier = 0;
    int SpellDefenseModifier = 0;
    int SocialDefenseModifier = 0;
    int RecoveryModifier = 0;
    int MaximumKarmaModifier = 0;
};
