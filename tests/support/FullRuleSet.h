#pragma once
// A rule set with every table at the largest size the rule-table store can load, written in the
// token format below a folder ("Data/Talents.mo2data", "Data/Creatures/*.mo2creature", ...). Used
// by the loading tests and the loading benchmark.
#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

// One text field as the writers put it on disk: blanks as 0xB7, line feeds as "|", the end mark.
std::string field(const std::string& text);
// One keyword line ("  Key\tValue") written as one field, then a line feed.
std::string line(const std::string& text);
// One grid row: the cells as given (text cells already made with field), TAB between, LF after.
std::string row(const std::vector<std::string>& cells);
// A header row of that many text tokens ("Title 0", "Title 1", ...).
std::string header(int tokens);

} // namespace fixture

struct FullRuleSetSizes {
    int attributes = 150; // rows 1..150
    int diceTexts = 100;  // steps 1..100
    int names = 2000;
    int races = 39; // at 1..39
    int talents = 500;
    int knacks = 300;
    int circleAbilities = 200;
    int disciplines = 99; // at 1..99, 15 circles of 7 talents each
    int artisanSkills = 200;
    int knowledgeSkills = 200;
    int generalSkills = 500;
    int spellLists = 20;
    int spellsPerList = 250;
    int threadItems = 400; // 15 ranks each, 10 talents and 10 spells per rank
    int creatures = 500;   // 5 attacks, 50 powers, 50 equipment lines each
};

// Writes the whole set; threadItems may be lowered for the 200-item programs.
FullRuleSetSizes writeFullRuleSet(const std::filesystem::path& folder, int threadItems = 400);
