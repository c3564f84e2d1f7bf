#pragma once
// Rules of the editor windows that need no window: identifiers made from names, the editor's own
// defaults of new records, the full-table message, and the circle-ability identifier with its
// carrying into the discipline circles.
#include <string>
#include <vector>

#include "Lookup.h"

// out becomes text without its blanks (byte 32); every other byte is kept in order.
void RemoveSpaces(std::string& out, std::string text);

// The one message of a New at a full table: "The <table> table is full (<capacity> <entries>)."
std::string tableFullMessage(const std::string& table, int capacity, const std::string& entries);

// The records that the editors' New makes.
Race newEditorRace();
Skill newEditorSkill(int typeKey);
GeneralSkill newEditorGeneralSkill();

// Identifier of a circle ability from its non-zero modifiers ("Ini1MaxK2"), or from its
// description when all are 0; "_1", "_2", ... behind it while another slot than `current` holds it.
std::string circleAbilityIdentifier(const Lookup& lookup, const CircleAbility& ability, int current);

// What carrying an ability into the circles replaced, so that a discard can put it back.
class CircleCarryJournal {
  public:
    // Every circle (disciplines 1..count, circles 1..number) whose ability has the old identifier
    // takes a copy of the ability. Placeholder identifiers ("", "(New Circle Ability)",
    // "(Not Defined)") are never carried, nor is the ability carried under such an identifier.
    void carry(Lookup& lookup, const std::string& oldIdentifier, const CircleAbility& ability);
    // Puts back every circle ability as it was before the first carrying since the last restore.
    void restore(Lookup& lookup);

  private:
    struct Replaced {
        std::string discipline; // identifier of the discipline
        int circle = 0;
        CircleAbility before;
    };
    std::vector<Replaced> replaced_;
};

bool isPlaceholderAbilityIdentifier(const std::string& identifier);

// ---- Race editor --------------------------------------------------------------------------------

// One attribute of a race as its three spinners hold it: modifier -10..10, minimum and maximum
// 3..18. The final minimum (modifier + minimum) stays at least 1 and the final maximum at most 25:
// a change moves the other spinner, within its own range.
struct AttributeLimits {
    int modifier = 0;
    int minimum = 3;
    int maximum = 18;
};
AttributeLimits afterModifierChange(AttributeLimits limits, int modifier);
AttributeLimits afterMinimumChange(AttributeLimits limits, int minimum);
AttributeLimits afterMaximumChange(AttributeLimits limits, int maximum);

// The dice of a karma step; a step outside 1..100 is shown at the nearest step.
const std::string& karmaDiceText(const Lookup& lookup, int step);
