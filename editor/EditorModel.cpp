#include "EditorModel.h"

#include <algorithm>

#include "Functions.h"

void RemoveSpaces(std::string& out, std::string text) {
    out.clear();
    for (char c : text)
        if (c != ' ') out += c;
}

std::string tableFullMessage(const std::string& table, int capacity, const std::string& entries) {
    return "The " + table + " table is full (" + std::to_string(capacity) + " " + entries +
           "); nothing was added.";
}

Race newEditorRace() {
    Race race;
    race.Identifier = "New";
    race.Page = "";
    race.RuleSet = "";
    return race;
}

Skill newEditorSkill(int typeKey) {
    Skill skill;
    skill.TypeKey = typeKey;
    skill.Page = "";
    return skill;
}

GeneralSkill newEditorGeneralSkill() {
    GeneralSkill skill;
    skill.Page = "";
    return skill;
}

bool isPlaceholderAbilityIdentifier(const std::string& identifier) {
    return identifier.empty() || identifier == "(New Circle Ability)" || identifier == "(Not Defined)";
}

std::string circleAbilityIdentifier(const Lookup& lookup, const CircleAbility& a, int current) {
    std::string base;
    auto part = [&](const char* tag, int value) {
        if (value != 0) base += tag + std::to_string(value);
    };
    part("Ini", a.InitiativeModifier);
    part("PDef", a.PhysicalDefenseModifier);
    part("SpDef", a.SpellDefenseModifier);
    part("SoDef", a.SocialDefenseModifier);
    part("Rec", a.RecoveryModifier);
    part("MaxK", a.MaximumKarmaModifier);
    // An ability without modifiers is named by its description; it is kept unique as well, so
    // that two such abilities never share the identifier the circles know them by.
    if (base.empty()) base = a.Description;
    const int count = usedCount(lookup.CircleAbilityCount, Lookup::CircleAbilityCapacity);
    auto taken = [&](const std::string& id) {
        for (int i = 0; i < count; ++i)
            if (i != current && lookup.CircleAbilities[static_cast<std::size_t>(i)].Identifier == id)
                return true;
        return false;
    };
    std::string identifier = base;
    for (int n = 1; taken(identifier); ++n)
        identifier = base + "_" + std::to_string(n);
    return identifier;
}

void CircleCarryJournal::carry(Lookup& lookup, const std::string& oldIdentifier,
                               const CircleAbility& ability) {
    if (isPlaceholderAbilityIdentifier(oldIdentifier) || isPlaceholderAbilityIdentifier(ability.Identifier))
        return;
    const int disciplines = std::clamp(lookup.DisciplineCount, 0, Lookup::DisciplineCapacity - 1);
    for (int d = 1; d <= disciplines; ++d) {
        Discipline& discipline = lookup.Disciplines[static_cast<std::size_t>(d)];
        const int circles = std::clamp(discipline.NumberOfCircles, 0, Discipline::circleSlots - 1);
        for (int c = 1; c <= circles; ++c) {
            CircleAbility& held = discipline.Circles[static_cast<std::size_t>(c)].Ability;
            if (held.Identifier != oldIdentifier) continue;
            const bool known = std::any_of(replaced_.begin(), replaced_.end(), [&](const Replaced& r) {
                return r.discipline == discipline.Identifier && r.circle == c;
            });
            if (!known) replaced_.push_back({discipline.Identifier, c, held});
            held = ability;
        }
    }
}

void CircleCarryJournal::restore(Lookup& lookup) {
    const int disciplines = std::clamp(lookup.DisciplineCount, 0, Lookup::DisciplineCapacity - 1);
    for (const Replaced& r : replaced_)
        for (int d = 1; d <= disciplines; ++d) {
            Discipline& discipline = lookup.Disciplines[static_cast<std::size_t>(d)];
            if (discipline.Identifier == r.discipline && r.circle <= discipline.NumberOfCircles)
                discipline.Circles[static_cast<std::size_t>(r.circle)].Ability = r.before;
        }
    replaced_.clear();
}

namespace {

constexpr int modifierLow = -10, modifierHigh = 10, limitLow = 3, limitHigh = 18;

} // namespace

// Each change runs the handler of the spinner it moves, as the spinners' own change handlers do.
AttributeLimits afterMinimumChange(AttributeLimits limits, int minimum) {
    limits.minimum = std::clamp(minimum, limitLow, limitHigh);
    if (limits.modifier + limits.minimum < 1)
        limits = afterModifierChange(limits, std::clamp(1 - limits.minimum, modifierLow, modifierHigh));
    return limits;
}

AttributeLimits afterMaximumChange(AttributeLimits limits, int maximum) {
    limits.maximum = std::clamp(maximum, limitLow, limitHigh);
    if (limits.modifier + limits.maximum > 25)
        limits = afterModifierChange(limits, std::clamp(25 - limits.maximum, modifierLow, modifierHigh));
    return limits;
}

AttributeLimits afterModifierChange(AttributeLimits limits, int modifier) {
    limits.modifier = std::clamp(modifier, modifierLow, modifierHigh);
    if (limits.modifier + limits.minimum < 1) limits = afterMinimumChange(limits, 1 - limits.modifier);
    if (limits.modifier + limits.maximum > 25) limits = afterMaximumChange(limits, 25 - limits.modifier);
    return limits;
}

const std::string& karmaDiceText(const Lookup& lookup, int step) {
    return lookup.diceText(std::clamp(step, 1, Lookup::MaxStep));
}
