#pragma once
// A spell of a spell list; every value is a text as the spell table holds it.
#include <string>

struct Spell {
    std::string Name = "New Spell";          // key within its list
    std::string Discipline = "Elementalist"; // key of the spell list
    std::string Circle = "1";
    std::string Threads = "0";
    std::string WeavingDifficulty = "0";
    std::string Range = "0";
    std::string Duration = "0";
    std::string Effect = "";
    std::string ReattunementDifficulty = "0";
    std::string CastingDifficulty = "0";
    std::string Official = "Yes";
    std::string Reference = "Custom Spell";
    std::string Page = "";
    std::string RuleSet = "2ed";
};
