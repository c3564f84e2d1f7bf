#pragma once
// A knack: a variation of a talent that a discipline teaches.
#include <string>

struct Knack {
    std::string Identifier = "NewKnack";
    std::string Name = "(New Knack)";
    std::string Discipline = "AirSailor"; // identifier of the teaching discipline
    std::string Talent = "AbateCurse";    // identifier of the talent
    int TalentRank = 0;
    std::string AdditionalStrain = "";
    int LPCost = 0;
    std::string Official = "No";
    std::string Reference = "Custom Knack";
    std::string Page = "";
    std::string RuleSet = "1ed";
};
