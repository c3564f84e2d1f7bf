#pragma once
// Every program option of the character builder. The options window holds these fields (it derives
// from this struct); the main window, the character rules and the sheets read them through
// `OptionsForm`. Defaults are those of a fresh installation.
#include <cstdint>
#include <string>

struct OptionsFormFields {
    // Set while the window's controls are being filled, so that their change handlers do nothing.
    bool Filling = true;
    int32_t AttributePoints = 66;              // 0..140, copied into the character
    bool AutoAssignTalents = true;
    bool AutoAssignSkills = true;
    bool RestrictDisciplinesByRace = true;     // a race named in a discipline's restrictions is an error
    int32_t SecondDisciplineCircle = 5;        // 1..15, copied into the character
    std::string FirstRankCost = "Second Edition"; // "Second Edition", "First Edition", "100", "200", ...
    std::string NextRankCost = "Second Edition";  // "Second Edition" or "First Edition"
    bool AutoWearFirstArmor = true;
    bool AutoPayDebts = true;
    bool ConsolidateCoins = false;
    int16_t ThreadItemTalents = 1;             // 0 all thread items, 1 only "Miscellaneous", 2 none
    int16_t ThreadItemListing = 1;             // 0 full description, 1 current rank only, 2 none
    bool AutoAssignFamiliarLP = true;
    int16_t ThreadCountMethod = 2;             // 0 first discipline only, 1 highest rank, 2 add ranks
    int16_t ExtraSheetLines = 10;              // 0..100
    bool PrinterFriendlyHtml = true;
};

// The one options window; set at start-up and valid for the life of the process. Tests point it
// at a local instance.
extern OptionsFormFields* OptionsForm;
