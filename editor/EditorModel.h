#pragma once
// Rules of the editor windows that need no window: identifiers made from names, the editor's own
// defaults of new records, the full-table message, and the circle-ability identifier with its
// carrying into the discipline circles.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Functions.h"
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

// ---- Every list editor -------------------------------------------------------------------------

// Whether a used slot other than slot current holds an entry of that name.
template <class List>
bool nameTakenElsewhere(const List& table, int count, int current, const std::string& name) {
    for (auto [i, entry] : indexed(used(table, count)))
        if (i != current && recordOf(entry).Name == name) return true;
    return false;
}

// ---- Skill editor -------------------------------------------------------------------------------

// Skill kinds, as the tree's roots and the type keys number them.
enum SkillKind { ArtisanKind = 0, KnowledgeKind = 1, GeneralKind = 2 };

int skillCount(const Lookup& lookup, int kind);
const Skill& skillAt(const Lookup& lookup, int kind, int slot);
// Slot of the first skill of the kind with that name, or -1.
int findSkill(const Lookup& lookup, int kind, const std::string& name);
// Whether a skill of the kind other than slot current has that name.
bool skillNameTaken(const Lookup& lookup, int kind, int current, const std::string& name);
// The record a New button of the kind appends ("New Artisan Skill", "NewArtisanSkill", ...).
GeneralSkill newSkillOfKind(int kind);
// Appends it; the message of a full table instead (nothing changed), else "".
std::string appendNewSkill(Lookup& lookup, int kind);

// ---- Talent editor ------------------------------------------------------------------------------

// "Add identical General Skill": a general skill named like the talent, with its identifier,
// official flag, reference, attribute and strain. Nothing is added for a talent without an
// attribute, when a general skill of that name exists, or at a full table; the message says why.
// "" when it was added.
std::string addIdenticalGeneralSkill(Lookup& lookup, const Talent& talent);

// ---- Knack editor -------------------------------------------------------------------------------

// The costs the knack editor offers: 100 x Fib(1) .. 100 x Fib(34) of the cost table.
std::vector<std::string> knackCostItems(const Lookup& lookup);
// The number (1..count) of the first discipline with that identifier, or 0.
int findDiscipline(const Lookup& lookup, const std::string& identifier);
// The talents of every circle of discipline d, circle 1 first and in slot order within a circle.
struct CircleTalent {
    std::string identifier;
    std::string name;
};
std::vector<CircleTalent> circleTalents(const Lookup& lookup, int discipline);
// For every discipline 1..count (entry d-1), the slots of its knacks in slot order.
std::vector<std::vector<int>> knackBranches(const Lookup& lookup);
// Slot of the first knack with that name of the discipline identifier, or -1.
int findKnack(const Lookup& lookup, const std::string& name, const std::string& discipline);
// A knack's identifier: its discipline's identifier, a blank and its name.
std::string knackIdentifier(const Knack& knack);
