/*
 * Gives a new character the starting records that need more than a member initializer, and lets
 * code reach the six attributes by number. The constructor fills the first general skills, the
 * special talents and the empty bonds. The numbered accessors go through tables of member
 * pointers, so a number from 0 to 5 ends up at the same named field that other code uses directly.
 * attributeBase works backwards from the stored final value, using the race and the circle
 * increases held in the same object.
 */
#include "Character.h"

#include "AttributeGeneration.h"

// GeneralSkillCount already starts at 2 in the class, so entries 0 and 1 must both be filled here;
// another starting skill would need that count raised too.
Character::Character() {
    // The two general skills every character starts with, both bought with free ranks.
    GeneralSkill& readWrite = GeneralSkills[0];
    readWrite.Identifier = "Read/WriteLanguages";
    readWrite.Name = "Read/Write Languages";
    readWrite.Rank = 1;
    readWrite.FreeRanks = 1;
    readWrite.TypeKey = 2;
    readWrite.AttributeKey = 3;
    readWrite.AttributeModifier = 0;
    readWrite.Strain = "0";
    GeneralSkill& speak = GeneralSkills[1];
    speak.Identifier = "SpeakLanguage";
    speak.Name = "Speak Language";
    speak.Rank = 2;
    speak.FreeRanks = 2;
    speak.TypeKey = 2;
    speak.AttributeKey = 3;
    speak.AttributeModifier = 0;
    speak.Strain = "0";

    auto setTalent = [](Talent& talent, const char* identifier, const char* name, int attributeKey,
                        const char* action, const char* requiresKarma, const char* strain,
                        const char* reference) {
        talent.Identifier = identifier;
        talent.Name = name;
        talent.Rank = 0;
        talent.AttributeKey = attributeKey;
        talent.AttributeModifier = 0;
        talent.Action = action;
        talent.RequiresKarma = requiresKarma;
        talent.Strain = strain;
        talent.DeathRatingModifier = 0;
        talent.UnconsciousnessRatingModifier = 0;
        talent.SpellDefenseModifier = 0;
        talent.Official = "Yes";
        talent.Reference = reference;
    };
    // The key -1 lies outside the attribute numbers 0 to 5, so it must never be passed to the
    // numbered accessors below.
    setTalent(VersatilityTalent, "Versatility", "Versatility", -1, "-", "No", "0", "Ashenmoor p112");
    setTalent(LeadershipTalent, "Leadership", "Leadership", 5, "No", "Yes", "0", "Ashenmoor Companion p44");
    setTalent(TalentPatternTalent, "TalentPattern", "Talent Pattern", 3, "Yes", "Yes", "3",
              "Ashenmoor Companion p44");
    setTalent(AttributePatternTalent, "AttributePattern", "Attribute Pattern", 3, "Yes", "Yes", "3",
              "Ashenmoor Companion p44");

    // The single bonds start inactive and are listed as "(None)".
    BloodSwornBond.Target = "(None)";
    // The blood totals and defences test this flag, not the "(None)" text, to leave an unset bond
    // out.
    BloodSwornBond.Active = false;
    GroupPatternBond.GroupName = "(None)";
    GroupPatternBond.Active = false;
    FamiliarData.Name = "(None)";
    FamiliarData.Active = false;
}

namespace {
using AttributeField = int Character::*;
// The three tables must keep the same order: index 2 has to mean Toughness in each of them.
constexpr std::array<AttributeField, 6> AttributeValues{
    &Character::DexterityValue,  &Character::StrengthValue,  &Character::ToughnessValue,
    &Character::PerceptionValue, &Character::WillpowerValue, &Character::CharismaValue};
constexpr std::array<AttributeField, 6> AttributeSteps{&Character::DexterityStep, &Character::StrengthStep,
                                                       &Character::ToughnessStep, &Character::PerceptionStep,
                                                       &Character::WillpowerStep, &Character::CharismaStep};
constexpr std::array<AttributeField, 6> AttributeIncreases{
    &Character::DexterityIncreases,  &Character::StrengthIncreases,  &Character::ToughnessIncreases,
    &Character::PerceptionIncreases, &Character::WillpowerIncreases, &Character::CharismaIncreases};
// There is no range check: -1 would turn into a huge index and read outside the table.
std::size_t at(int attribute) {
    return static_cast<std::size_t>(attribute);
}
} // namespace

int& Character::attributeValue(int attribute) {
    return this->*AttributeValues[at(attribute)];
}
int Character::attributeValue(int attribute) const {
    return this->*AttributeValues[at(attribute)];
}
// Steps are stored separately, so writing a new value through attributeValue leaves the step as it
// was.
int& Character::attributeStep(int attribute) {
    return this->*AttributeSteps[at(attribute)];
}
int& Character::attributeIncreases(int attribute) {
    return this->*AttributeIncreases[at(attribute)];
}
int Character::attributeIncreases(int attribute) const {
    return this->*AttributeIncreases[at(attribute)];
}
// With a value of 16, a race modifier of 2 and 3 increases, the base is 11. Changing the race or
// the increases without adjusting the value therefore shifts the base.
int Character::attributeBase(int attribute) const {
    return attributeValue(attribute) - AttributeGeneration::raceModifier(RaceData, attribute) -
           attributeIncreases(attribute);
}
