#pragma once
// A talent of the rule tables, the ranks a character has in one, and a character's copy of a
// talent with its ranks.
#include <string>

struct Talent;

// A talent as the rule tables describe it. A discipline's circles hold talents so, shared by every
// copy of the discipline; the character's ranks in them lie beside the circles (Discipline::Ranks).
struct TalentRules {
    std::string Identifier = "NewTalent";
    std::string Name = "New Talent";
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

    // A talent with ranks is taken as rules only where that is said (static_cast<const
    // TalentRules&>), so that no assignment drops ranks unseen.
    TalentRules& operator=(const Talent&) = delete;
};

// A character's ranks in a talent.
struct TalentRanks {
    int Rank = 0;
    int FreeRanks = 0; // free circle-1 ranks
    // Second discipline only: circle and slot of the same talent in the first discipline
    // (0 = not linked).
    int LinkCircle = 0;
    int LinkSlot = 0;
};

// A talent with a character's ranks in it: a table's entry (whose ranks stay 0), a talent the
// character holds outside the circles, or a circle's talent gathered with its ranks.
struct Talent : TalentRules, TalentRanks {};

// Whether an attribute key of a talent or general skill names one of the six attributes.
inline bool hasAttributeKey(int attributeKey) {
    return attributeKey >= 0 && attributeKey <= 5;
}
