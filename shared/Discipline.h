#pragma once
// A discipline with its circles 1..15 (index 0 is never used).
#include <array>
#include <string>

#include "Circle.h"
#include "SharedRecord.h"

struct Discipline {
    static constexpr int circleSlots = 16;

    Discipline();

    std::string Identifier = "NewDiscipline";
    std::string Name = "New Discipline";
    using CircleList = std::array<Circle, circleSlots>;

    // Shared by every copy of the record until one of them changes a circle (Circles.edit()): a
    // character that takes a discipline, or a copy of a table's disciplines, copies no circle.
    SharedRecord<CircleList> Circles;
    int CircleReached = 0; // character side: 0 = not taken
    // Character side: the ranks in the talent of each circle's slot, [circle][slot]. Kept beside
    // the circles, so that a character's ranks leave the circles shared with the table.
    std::array<std::array<TalentRanks, Circle::talentSlots>, circleSlots> Ranks{};
    int NumberOfCircles = 1;
    int SpellLimit = -1; // -1 = no limit
    std::string RacialRestrictions = "";
    std::string Counterpart = "None";
    std::string Official = "No";
    std::string Reference = "Custom Discipline";
    std::string Page = "";
    std::string RuleSet = "2ed";

    // The ranks in the talent of a circle's slot.
    TalentRanks& ranks(int circle, int slot) {
        return Ranks[static_cast<std::size_t>(circle)][static_cast<std::size_t>(slot)];
    }
    const TalentRanks& ranks(int circle, int slot) const {
        return Ranks[static_cast<std::size_t>(circle)][static_cast<std::size_t>(slot)];
    }
    // The talent of a circle's slot with the ranks in it.
    Talent talentAt(int circle, int slot) const {
        return Talent{{Circles[static_cast<std::size_t>(circle)].Talents[static_cast<std::size_t>(slot)]},
                      {ranks(circle, slot)}};
    }

    // The discipline as plain text, one item a line (each line ends in a line feed).
    std::string DescriptionText() const;
};
