/*
 * Holds editor logic that works directly on the lookup tables: default records, generated
 * identifiers, bounded appends, linked attribute limits and searches. Functions that add a record
 * return an empty text on success and otherwise a message for the user, with the table left
 * unchanged. Records refer to each other by identifier text and not by index, so a changed circle
 * ability has to be copied into the circles that use it, and the journal remembers what it
 * replaced so that this can be taken back. Stored counts are clamped to the table sizes before
 * they drive a loop.
 */
#include "EditorModel.h"

#include <algorithm>

#include "Functions.h"

// The text is taken by value, so a caller may pass the same string as source and target; with a
// reference, clear() would empty the source too. Only the space character is removed, not tabs.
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
    // These texts can stand in many circles at once, so they identify no particular ability and
    // carry() refuses to match on them.
    return identifier.empty() || identifier == "(New Circle Ability)" || identifier == "(Not Defined)";
}

std::string circleAbilityIdentifier(const Lookup& lookup, const CircleAbility& a, int current) {
    std::string base;
    auto part = [&](const char* tag, int value) {
        // Zero modifiers are left out and the sign is kept: initiative 2 with recovery -1 gives
        // "Ini2Rec-1".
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
    const auto abilities = used(lookup.CircleAbilities, lookup.CircleAbilityCount);
    auto taken = [&](const std::string& id) {
        for (auto [i, ability] : indexed(abilities))
            if (i != current && ability.Identifier == id) return true;
        return false;
    };
    std::string identifier = base;
    // If "Ini2" is taken, "Ini2_1" is tried, then "Ini2_2". The table is finite, so a free number
    // is always reached.
    for (int n = 1; taken(identifier); ++n)
        identifier = base + "_" + std::to_string(n);
    return identifier;
}

// Copies a changed ability into each counted circle that still holds it under its old identifier,
// and records what stood there so that restore() can put it back.
void CircleCarryJournal::carry(Lookup& lookup, const std::string& oldIdentifier,
                               const CircleAbility& ability) {
    if (isPlaceholderAbilityIdentifier(oldIdentifier) || isPlaceholderAbilityIdentifier(ability.Identifier))
        return;
    for (Discipline& discipline : lookup.listedDisciplines()) {
        const int circles = std::clamp(discipline.NumberOfCircles, 0, Discipline::circleSlots - 1);
        for (int c = 1; c <= circles; ++c) {
            const auto slot = static_cast<std::size_t>(c);
            // The comparison reads without edit(), which is called only for a circle that is
            // really going to change.
            if (discipline.Circles[slot].Ability.Identifier != oldIdentifier) continue;
            CircleAbility& held = discipline.Circles.edit()[slot].Ability;
            // Only the first replacement in a circle is recorded. After changes from A to B to C
            // the journal still holds A, so restore() goes back to the start and not to B.
            const bool known = std::any_of(replaced_.begin(), replaced_.end(), [&](const Replaced& r) {
                return r.discipline == discipline.Identifier && r.circle == c;
            });
            // This must come before the assignment, since held refers to the circle's own ability
            // and the old content would be gone.
            if (!known) replaced_.push_back({discipline.Identifier, c, held});
            held = ability;
        }
    }
}

void CircleCarryJournal::restore(Lookup& lookup) {
    for (const Replaced& r : replaced_)
        for (Discipline& discipline : lookup.listedDisciplines()) {
            // Disciplines are found again by identifier. One that has been renamed or removed
            // since, or that no longer counts this circle, is passed over.
            if (discipline.Identifier == r.discipline && r.circle <= discipline.NumberOfCircles)
                discipline.Circles.edit()[static_cast<std::size_t>(r.circle)].Ability = r.before;
        }
    // Emptied so that a second restore does nothing and later changes are recorded afresh.
    replaced_.clear();
}

namespace {

constexpr int modifierLow = -10, modifierHigh = 10, limitLow = 3, limitHigh = 18;

} // namespace

// Each change runs the handler of the spinner it moves, as the spinners' own change handlers do.
AttributeLimits afterMinimumChange(AttributeLimits limits, int minimum) {
    limits.minimum = std::clamp(minimum, limitLow, limitHigh);
    // Keeps modifier + minimum at 1 or more. With minimum 3 and modifier -5 the sum is -2, so the
    // modifier is raised to 1 - 3 = -2.
    if (limits.modifier + limits.minimum < 1)
        limits = afterModifierChange(limits, std::clamp(1 - limits.minimum, modifierLow, modifierHigh));
    return limits;
}

AttributeLimits afterMaximumChange(AttributeLimits limits, int maximum) {
    limits.maximum = std::clamp(maximum, limitLow, limitHigh);
    // Keeps modifier + maximum at 25 or less: maximum 18 with modifier 10 gives 28, so the
    // modifier drops to 7.
    if (limits.modifier + limits.maximum > 25)
        limits = afterModifierChange(limits, std::clamp(25 - limits.maximum, modifierLow, modifierHigh));
    return limits;
}

AttributeLimits afterModifierChange(AttributeLimits limits, int modifier) {
    limits.modifier = std::clamp(modifier, modifierLow, modifierHigh);
    // The modifier wins here and the limits give way: modifier -5 with minimum 3 lifts the minimum
    // to 6. The sum is then exactly 1, so the called function does not call back and the recursion
    // ends.
    if (limits.modifier + limits.minimum < 1) limits = afterMinimumChange(limits, 1 - limits.modifier);
    if (limits.modifier + limits.maximum > 25) limits = afterMaximumChange(limits, 25 - limits.modifier);
    return limits;
}

const std::string& karmaDiceText(const Lookup& lookup, int step) {
    // A step outside the table shows the nearest one, so step 0 gives the text of step 1.
    return lookup.diceText(std::clamp(step, 1, Lookup::MaxStep));
}

// ---- Skill editor -------------------------------------------------------------------------------

int skillCount(const Lookup& l, int kind) {
    switch (kind) {
    case ArtisanKind: return usedCount(l.ArtisanSkillCount, Lookup::ArtisanSkillCapacity);
    case KnowledgeKind: return usedCount(l.KnowledgeSkillCount, Lookup::KnowledgeSkillCapacity);
    case GeneralKind: return usedCount(l.GeneralSkillCount, Lookup::GeneralSkillCapacity);
    // An unknown kind counts as empty, so the searches below end without calling skillAt, whose
    // default would read the general skills.
    default: return 0;
    }
}

const Skill& skillAt(const Lookup& l, int kind, int slot) {
    const auto i = static_cast<std::size_t>(slot);
    switch (kind) {
    case ArtisanKind: return l.ArtisanSkills.at(i);
    case KnowledgeKind: return l.KnowledgeSkills.at(i);
    default: return l.GeneralSkills.at(i);
    }
}

int findSkill(const Lookup& l, int kind, const std::string& name) {
    for (int i = 0; i < skillCount(l, kind); ++i)
        if (skillAt(l, kind, i).Name == name) return i;
    return -1;
}

bool skillNameTaken(const Lookup& l, int kind, int current, const std::string& name) {
    for (int i = 0; i < skillCount(l, kind); ++i)
        if (i != current && skillAt(l, kind, i).Name == name) return true;
    return false;
}

GeneralSkill newSkillOfKind(int kind) {
    static const char* const names[] = {"New Artisan Skill", "New Knowledge Skill", "New General Skill"};
    GeneralSkill skill = newEditorGeneralSkill();
    // The clamped kind is also the index into names, so a kind outside 0..2 cannot read past the
    // array.
    skill.TypeKey = std::clamp(kind, 0, 2);
    skill.Name = names[skill.TypeKey];
    // The identifier is the name without its spaces, such as "NewArtisanSkill".
    RemoveSpaces(skill.Identifier, skill.Name);
    return skill;
}

std::string appendNewSkill(Lookup& l, int kind) {
    const GeneralSkill skill = newSkillOfKind(kind);
    switch (kind) {
    case ArtisanKind:
        // The cast passes only the Skill part, which is what this table stores; whatever
        // GeneralSkill adds is left behind.
        if (appendBounded(l.ArtisanSkills, l.ArtisanSkillCount, static_cast<const Skill&>(skill))) return "";
        return tableFullMessage("artisan-skill", Lookup::ArtisanSkillCapacity, "skills");
    case KnowledgeKind:
        if (appendBounded(l.KnowledgeSkills, l.KnowledgeSkillCount, static_cast<const Skill&>(skill))) return "";
        return tableFullMessage("knowledge-skill", Lookup::KnowledgeSkillCapacity, "skills");
    default:
        if (appendBounded(l.GeneralSkills, l.GeneralSkillCount, skill)) return "";
        return tableFullMessage("general-skill", Lookup::GeneralSkillCapacity, "skills");
    }
}

// ---- Talent editor ------------------------------------------------------------------------------

std::string addIdenticalGeneralSkill(Lookup& l, const Talent& talent) {
    // The attribute and the name are both checked before a record is built, so a refusal leaves
    // the table untouched.
    if (!hasAttributeKey(talent.AttributeKey))
        return "The talent '" + talent.Name +
               "' has no associated attribute, which a general skill needs; no general skill was added.";
    if (findSkill(l, GeneralKind, talent.Name) >= 0)
        return "A general skill named '" + talent.Name + "' exists already; no general skill was added.";
    // Starts from the editor's defaults, so whatever is not copied from the talent below keeps its
    // default value.
    GeneralSkill skill = newEditorGeneralSkill();
    skill.Identifier = talent.Identifier;
    skill.Name = talent.Name;
    skill.Official = talent.Official;
    skill.Reference = talent.Reference;
    skill.AttributeKey = talent.AttributeKey;
    skill.Strain = talent.Strain;
    skill.TypeKey = GeneralKind;
    if (!appendBounded(l.GeneralSkills, l.GeneralSkillCount, skill))
        return tableFullMessage("general-skill", Lookup::GeneralSkillCapacity, "skills");
    return "";
}

// ---- Knack editor -------------------------------------------------------------------------------

std::vector<std::string> knackCostItems(const Lookup& l) {
    std::vector<std::string> items;
    // Entry 0 is left out, so the item at index i belongs to table entry i + 1. The product is
    // formed in 64 bits so that no 32-bit entry can overflow it.
    for (const int32_t number : std::span(l.Fibonacci).subspan(1, 34))
        items.push_back(std::to_string(100LL * number));
    return items;
}

namespace {
int usedDisciplines(const Lookup& l) {
    // Slot 0 is not used for a discipline, so the last valid index is one less than the capacity.
    return std::clamp(l.DisciplineCount, 0, Lookup::DisciplineCapacity - 1);
}
} // namespace

int findDiscipline(const Lookup& l, const std::string& identifier) {
    for (int d = 1; d <= usedDisciplines(l); ++d)
        if (l.Disciplines[static_cast<std::size_t>(d)].Identifier == identifier) return d;
    // 0 means not found, which no discipline can have as its index. circleTalents answers it with
    // an empty list, so the result can be passed on unchecked.
    return 0;
}

std::vector<CircleTalent> circleTalents(const Lookup& l, int discipline) {
    std::vector<CircleTalent> talents;
    if (discipline < 1 || discipline > usedDisciplines(l)) return talents;
    const Discipline& d = l.Disciplines[static_cast<std::size_t>(discipline)];
    const int circles = std::clamp(d.NumberOfCircles, 0, Discipline::circleSlots - 1);
    for (int c = 1; c <= circles; ++c) {
        const Circle& circle = d.Circles[static_cast<std::size_t>(c)];
        const int count = std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
        for (int t = 1; t <= count; ++t) {
            const TalentRules& talent = circle.Talents[static_cast<std::size_t>(t)];
            // Talents come in circle order and then slot order. One that occurs in two circles is
            // listed twice.
            talents.push_back({talent.Identifier, talent.Name});
        }
    }
    return talents;
}

std::vector<std::vector<int>> knackBranches(const Lookup& l) {
    const int disciplines = usedDisciplines(l);
    std::vector<std::vector<int>> branches(static_cast<std::size_t>(disciplines));
    // Branch indexes follow listedDisciplines() while the vector is sized by usedDisciplines(), so
    // the two must cover the same number of disciplines. A knack whose discipline matches none of
    // them appears in no branch.
    for (auto [branch, discipline] : indexed(l.listedDisciplines()))
        for (auto [k, knack] : indexed(used(l.Knacks, l.KnackCount)))
            if (knack->Discipline == discipline.Identifier) branches[branch].push_back(k);
    return branches;
}

int findKnack(const Lookup& l, const std::string& name, const std::string& discipline) {
    for (auto [k, knack] : indexed(used(l.Knacks, l.KnackCount)))
        if (knack->Name == name && knack->Discipline == discipline) return k;
    return -1;
}

std::string knackIdentifier(const Knack& knack) {
    // The discipline comes first, so knacks of the same name under different disciplines get
    // different identifiers.
    return knack.Discipline + " " + knack.Name;
}
