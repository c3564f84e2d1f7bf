#pragma once
// A talent of the rule tables, or a character's copy of one with its rank.
#include <string>

struct Talent {
    std::string Identifier = "NewTalent";
    std::string Name = "New Talent";
    int Rank = 0;      // character side
    int FreeRanks = 0; // character side: free circle-1 ranks
    // 0 Dexterity, 1 Strength, 2 Toughness, 3 Perception, 4 Willpower, 5 Charisma; else none.
    int AttributeKey = 0;
    int AttributeModifier = 0;
    std::string Action = "Yes";
    std::string RequiresKarma = "No";
    std::string Strain = "0";
    std::string BaseTalent = "(None)";
    int DeathRatingModifier = 0;
    int UnconsciousnessRatingModifier = 0;
    int SpellDefenseModifier = 0;
    std::string Official = "No";
    std::string Reference = "Custom Talent";
    std::string Page = "";
    std::string RuleSet = "1ed";
    // Character side, second discipline only: circle and slot of the same talent in the first
    // discipline (0 = not linked).
    int LinkCircle = 0;
    int LinkSlot = 0;
};

// Whether an attribute key of a talent or general skill names one of the six attributes.
inline bool hasAttributeKey(int attributeKey) {
    return attributeKey >= 0 && attributeKey <= 5;
}
