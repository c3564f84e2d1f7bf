#pragma once
// Small rule tables built in code for the character tests: an attribute table with simple steps
// and limits, the Fibonacci table of the store, and room for spell lists and valuables. Installs
// itself as the main window's tables, an options record and a recording breakdown window for the
// life of the fixture.
#include <filesystem>
#include <memory>

#include "Character.h"
#include "LPBreakDown.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Options.h"
#include "WindowGlobalsScope.h"

struct CharacterTestTables {
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>(std::filesystem::path("/nonexistent-rule-tables"));
    MainFormServices mainForm;
    OptionsFormFields options;
    LPBreakDownRecord breakdown;
    WindowGlobalsScope globals{&mainForm, &options, &breakdown};

    CharacterTestTables() {
        // Step of value v is v / 2 + 1 (so 5 -> 3, 8 -> 5); carrying 10 v, lifting 20 v.
        for (int v = 0; v <= Lookup::MaxAttributeValue; ++v) {
            Attribute& row = lookup->Attributes[static_cast<std::size_t>(v)];
            row.Value = v;
            row.Step = v / 2 + 1;
            row.CarryingCapacity = 10 * v;
            row.LiftingCapacity = 20 * v;
        }
        mainForm.lookup = lookup.get();
    }
    CharacterTestTables(const CharacterTestTables&) = delete;
    CharacterTestTables& operator=(const CharacterTestTables&) = delete;

    void addSpellList(const std::string& key, const std::string& name) {
        const auto l = static_cast<std::size_t>(lookup->SpellListCount++);
        lookup->SpellListKey[l] = key;
        lookup->SpellListName[l] = name;
        lookup->SpellListThreadWeaving[l] = key + "ThreadWeaving";
    }
};

inline Talent makeTalent(const std::string& name, int rank, int freeRanks = 0) {
    Talent talent;
    talent.Identifier = name;
    talent.Name = name;
    talent.Rank = rank;
    talent.FreeRanks = freeRanks;
    return talent;
}

// Puts the talent into a slot of a circle: its rules into the circle, its ranks beside it.
inline void putTalent(Discipline& discipline, int circle, int slot, const Talent& talent) {
    discipline.Circles.edit()[static_cast<std::size_t>(circle)].Talents[static_cast<std::size_t>(slot)] =
        static_cast<const TalentRules&>(talent);
    discipline.ranks(circle, slot) = talent;
}

inline void setCircleTalents(Discipline& discipline, int circle, std::initializer_list<Talent> talents) {
    discipline.Circles.edit()[static_cast<std::size_t>(circle)].NumberOfTalents =
        static_cast<int>(talents.size());
    int slot = 1;
    for (const Talent& talent : talents)
        putTalent(discipline, circle, slot++, talent);
}

// A discipline at `circle` whose talents satisfy every circle-advancement rule: seven talents per
// circle, all at rank `circle`; the eight free ranks go to the first two talents of circle 1.
inline Discipline advancedDiscipline(const std::string& identifier, int circle) {
    Discipline discipline;
    discipline.Identifier = identifier;
    discipline.Name = identifier;
    discipline.Official = "Yes";
    discipline.NumberOfCircles = 15;
    discipline.CircleReached = circle;
    for (int c = 1; c <= circle; ++c) {
        discipline.Circles.edit()[static_cast<std::size_t>(c)].NumberOfTalents = 7;
        for (int t = 1; t <= 7; ++t)
            putTalent(discipline, c, t,
                      makeTalent(identifier + "C" + std::to_string(c) + "T" + std::to_string(t), circle));
    }
    discipline.ranks(1, 1).FreeRanks = 4;
    discipline.ranks(1, 2).FreeRanks = 4;
    return discipline;
}
