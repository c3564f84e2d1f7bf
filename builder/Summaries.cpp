// Plain-text summaries of the character's blood magic and pattern items, for the listings and
// the HTML sheet.
#include "Character.h"
#include "DerivedValues.h"


namespace {

std::string num(long long value) {
    return std::to_string(value);
}

// An empty line between parts: a line break when something came before.
void separate(std::string& text) {
    // One line break is added, so a blank line shows only when the text so far already ends in a
    // line break. The first part gets nothing in front of it.
    if (!text.empty()) text += "\n";
}

void optionalLine(std::string& text, const std::string& line) {
    if (!line.empty()) text += line + "\n";
}

// Read by the same index as PatternItem::DefenseThreadRanks. A rank added or moved there needs the
// same change here, or defenseThreadLines picks a wrong label or reads past the array.
const char* const DefenseThreadLabels[] = {"Physical Defense +", "Spell Defense +", "Social Defense +",
                                           "Wound Threshold +", "Mystic Armor +"};

void defenseThreadLines(std::string& text, const PatternItem& pattern) {
    for (std::size_t k = 0; k < pattern.DefenseThreadRanks.size(); ++k)
        if (pattern.DefenseThreadRanks[k] > 0)
            text += DefenseThreadLabels[k] + num(pattern.DefenseThreadRanks[k]) + "\n";
}

// Name of the first of the used entries whose identifier matches, or null.
template <class List>
const std::string* findName(const List& list, int count, const std::string& identifier) {
    // The search stays within the used entries, so leftovers past count cannot match. The result
    // points into the list itself and holds only while that entry stays in place, so the caller
    // copies the text at once.
    for (const auto& entry : used(list, count))
        if (entry.Identifier == identifier) return &entry.Name;
    return nullptr;
}

// Each text ends in a comma and a space so that the +1 text continues the line: attributes 0 and 3
// give "Dexterity +2, Willpower +1". Toughness has no place in this numbering, so 2 is Perception
// here but Toughness in attributeStep of the talent grid.
const char* const PlusTwoTexts[] = {"Dexterity +2, ", "Strength +2, ", "Perception +2, ", "Willpower +2, ",
                                    "Charisma +2, "};
const char* const PlusOneTexts[] = {"Dexterity +1\n", "Strength +1\n", "Perception +1\n", "Willpower +1\n",
                                    "Charisma +1\n"};

const char* attributeText(const char* const (&texts)[5], int16_t attribute) {
    // Guards the array index; a value outside 0 to 4 adds no text.
    return attribute >= 0 && attribute <= 4 ? texts[attribute] : "";
}

} // namespace

// Appends the parts in a fixed order, each one opened by separate, and returns an empty string
// when the character has none of them. It may run BuildTalentList on the character, so a call is
// not a plain read.
std::string Character::BloodMagicText(const Lookup& lookup) {
    std::string text;
    for (const BloodPeace& peace : used(BloodPeaces, BloodPeaceCount)) {
        separate(text);
        text += "Blood Peace:\n";
        text += "Target: " + peace.Target + "\n";
        optionalLine(text, peace.Description);
        optionalLine(text, peace.State);
    }
    for (const BloodPromise& promise : used(BloodPromises, BloodPromiseCount)) {
        separate(text);
        text += "Blood Promises:\n";
        text += "Target: " + promise.Target + "\n";
        optionalLine(text, promise.Description);
        // Stays null for a type above 5 or an identifier its list does not hold; the ability line
        // is then left out.
        const std::string* ability = nullptr;
        if (promise.AbilityType <= 2) {
            // Must come before the search, which reads AllTalents and AllTalentCount directly.
            BuildTalentList();
            ability = findName(AllTalents, AllTalentCount, promise.Ability);
        } else if (promise.AbilityType == 3) {
            ability = findName(ArtisanSkills, ArtisanSkillCount, promise.Ability);
        } else if (promise.AbilityType == 4) {
            ability = findName(KnowledgeSkills, KnowledgeSkillCount, promise.Ability);
        } else if (promise.AbilityType == 5) {
            ability = findName(GeneralSkills, GeneralSkillCount, promise.Ability);
        }
        if (ability) text += "Talent: " + *ability + "\n";
        optionalLine(text, promise.State);
    }
    if (BloodSwornBond.Active) {
        const BloodSworn& bond = BloodSwornBond;
        separate(text);
        text += "Blood Sworn:\n";
        text += "Target: " + bond.Target + "\n";
        optionalLine(text, bond.Description);
        text += attributeText(PlusTwoTexts, bond.PlusTwoAttribute);
        text += attributeText(PlusOneTexts, bond.PlusOneAttribute);
        // Toughness step 6 with share rank 2 gives step 8, shown as "Blood Share 2:8/" followed by
        // the dice of step 8.
        const int step = lookup.attributeRow(Toughness()).Step + bond.BloodShareRank;
        text +=
            "Blood Share " + num(bond.BloodShareRank) + ":" + num(step) + "/" + lookup.diceText(step) + "\n";
        if (bond.Revivals > 0)
            text += "The target has been revived " + num(bond.Revivals) +
                    " times. This costs a point of permanent damage each time.\n";
        text += "legend Points cost: " + num(bond.LegendPointCost());
        // The cost line carries no line break of its own, so the state brings one before it as
        // well as one after.
        if (!bond.State.empty()) text += "\n" + bond.State + "\n";
    }
    if (GroupPatternBond.Active) {
        GroupPattern& bond = GroupPatternBond;
        separate(text);
        text += "Group Pattern:\n";
        text += "Name: " + bond.GroupName + "\n";
        optionalLine(text, bond.Description);
        // Names and ranks are parallel lists: k is the position of the name and picks its rank.
        for (auto [k, name] : indexed(used(bond.Pattern.ThreadTalentNames, bond.Pattern.ThreadCount)))
            text += name + " +" + num(bond.Pattern.ThreadRanks[static_cast<std::size_t>(k)]) + "\n";
        defenseThreadLines(text, bond.Pattern);
        text += "legend Points cost: " + num(bond.LegendPointCost());
        if (!bond.State.empty()) text += "\n" + bond.State + "\n";
    }
    if (FamiliarData.Active) {
        separate(text);
        text += "Familiar:\n";
        text += FamiliarData.DescriptionText(lookup, this);
    }
    return text;
}

std::string Character::PatternItemsText() {
    std::string text;
    for (auto [i, item] : indexed(used(PatternItems, PatternItemCount))) {
        // An item ends with its cost and no line break, so this break only starts a new line, and
        // nothing trails the last item.
        if (i > 0) text += "\n";
        text += "Name: " + item.Name + "\n";
        optionalLine(text, item.Description);
        // Needs both a rank above 0 and a talent identifier; the line itself shows the talent's
        // stored name.
        if (item.ThreadRanks[0] > 0 && !item.ThreadTalents[0].empty())
            text += item.ThreadTalentNames[0] + " +" + num(item.ThreadRanks[0]) + "\n";
        defenseThreadLines(text, item);
        text += "legend Points cost: " + num(item.LegendPointCost());
    }
    return text;
}
