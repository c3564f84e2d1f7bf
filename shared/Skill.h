#pragma once
// Artisan, knowledge and general skills of the rule tables and of a character.
#include <string>

struct Skill {
    std::string Identifier = "";
    std::string Name = "";
    int Rank = 0;      // character side
    int FreeRanks = 0; // character side: ranks taken from the free skill ranks
    int TypeKey = 0;   // 0 artisan, 1 knowledge, 2 general
    std::string Official = "No";
    std::string Reference = "Custom Skill";
    std::string Page = "-";
    std::string RuleSet = "2ed";
    bool UserAdded = false; // a custom skill, kept in the user skill tables
};

struct GeneralSkill : Skill {
    GeneralSkill() { TypeKey = 2; }

    int AttributeKey = 0; // numbered as for talents
    int AttributeModifier = 0;
    std::string Strain = "";
    std::string SkillSpecialisations = "";
};
