// A new character holds exactly the defaults every other part relies on.
#include <gtest/gtest.h>

#include <memory>

#include "Character.h"
#include "Options.h"

namespace {

// The starting values have to agree with each other: attribute values of 5 go with steps of 3, and
// no increases or spent points are recorded.
TEST(CharacterDefaults, DescriptionPointsAndAttributes) {
    const auto character = std::make_unique<Character>();
    const Character& c = *character;
    EXPECT_EQ(c.Name, "(Unnamed)");
    EXPECT_EQ(c.Sex, "Male");
    // Pointers let the loop visit the strings without copying them. A failure in these grouped
    // loops shows the wrong value but not the field it came from.
    for (const std::string* text : {&c.Player, &c.Height, &c.Hair, &c.Age, &c.Weight, &c.Eyes, &c.Description,
                                    &c.PortraitFile})
        EXPECT_EQ(*text, "");
    for (int value : {c.LegendPoints, c.LegendPointsUsed, c.RankLPSpent, c.KarmaLPSpent, c.ThreadItemLPSpent,
                      c.MiscLegendPoints, c.AttributePointsSpent, c.CurrentKarma, c.KarmaBought, c.StoredBloodDamage,
                      c.StoredBloodWounds, c.StoredDepatterning})
        EXPECT_EQ(value, 0);
    // The same 66 is the default in OptionsFormFields, checked at the end of this file; change
    // both together.
    EXPECT_EQ(c.AttributePoints, 66);
    // This is not the list item "Points Buy", and methodControls treats the two differently, so
    // the spelling matters.
    EXPECT_EQ(c.GenerationMethod, "Point Buy");
    for (int value : {c.DexterityValue, c.StrengthValue, c.ToughnessValue, c.PerceptionValue, c.WillpowerValue,
                      c.CharismaValue})
        EXPECT_EQ(value, 5);
    for (int step : {c.DexterityStep, c.StrengthStep, c.ToughnessStep, c.PerceptionStep, c.WillpowerStep,
                     c.CharismaStep})
        EXPECT_EQ(step, 3);
    for (int increases : {c.DexterityIncreases, c.StrengthIncreases, c.ToughnessIncreases, c.PerceptionIncreases,
                          c.WillpowerIncreases, c.CharismaIncreases})
        EXPECT_EQ(increases, 0);
}

TEST(CharacterDefaults, RaceDisciplinesAndSecondDisciplineRules) {
    const auto c = std::make_unique<Character>();
    // Compared with a fresh Race instead of fixed text, so this keeps holding if the defaults of
    // Race change.
    EXPECT_EQ(c->RaceData.Identifier, Race{}.Identifier);
    EXPECT_EQ(c->RaceData.Name, Race{}.Name);
    EXPECT_EQ(c->FirstDiscipline.CircleReached, 0);
    EXPECT_EQ(c->SecondDiscipline.CircleReached, 0);
    EXPECT_EQ(c->FirstDiscipline.Identifier, "NewDiscipline");
    // The start circle and the two rank cost rules below match the defaults of OptionsFormFields.
    EXPECT_EQ(c->SecondDisciplineStartCircle, 5);
    EXPECT_EQ(c->SecondDisciplineMinCircle, 5);
    EXPECT_EQ(c->SecondDisciplineFirstRankCost, "Second Edition");
    EXPECT_EQ(c->SecondDisciplineNextRankCost, "Second Edition");
}

TEST(CharacterDefaults, SkillsWithTheTwoPresetLanguages) {
    const auto c = std::make_unique<Character>();
    EXPECT_EQ(c->ArtisanSkillCount, 0);
    EXPECT_EQ(c->KnowledgeSkillCount, 0);
    // The two preset languages are counted as general skills from the start, so the first free
    // slot is index 2.
    EXPECT_EQ(c->GeneralSkillCount, 2);
    EXPECT_EQ(c->FreeArtisanRanks, 1);
    EXPECT_EQ(c->FreeKnowledgeRanks, 2);
    EXPECT_EQ(c->FreeGeneralRanks, 4);

    struct Preset {
        const char* identifier;
        const char* name;
        int rank;
    };
    // The array order is the slot order in GeneralSkills. Each preset's rank is also its number of
    // free ranks, so the character has 1 and 2 ranks without paying for them.
    const Preset presets[] = {{"Read/WriteLanguages", "Read/Write Languages", 1}, {"SpeakLanguage", "Speak Language", 2}};
    for (int i = 0; i < 2; ++i) {
        const GeneralSkill& skill = c->GeneralSkills[static_cast<std::size_t>(i)];
        // Adds the skill's name to a failure message, since the checks are the same for both
        // passes.
        SCOPED_TRACE(presets[i].name);
        EXPECT_EQ(skill.Identifier, presets[i].identifier);
        EXPECT_EQ(skill.Name, presets[i].name);
        EXPECT_EQ(skill.Rank, presets[i].rank);
        EXPECT_EQ(skill.FreeRanks, presets[i].rank);
        EXPECT_EQ(skill.TypeKey, 2);
        EXPECT_EQ(skill.AttributeKey, 3);
        EXPECT_EQ(skill.AttributeModifier, 0);
        EXPECT_EQ(skill.Strain, "0");
        // Fields not named keep the record defaults.
        EXPECT_EQ(skill.Reference, "Custom Skill");
        EXPECT_EQ(skill.RuleSet, "2ed");
    }
    // The slot just past the count must still be blank.
    EXPECT_EQ(c->GeneralSkills[2].Identifier, "");
}

// Empty possessions are expressed by counts of 0 and worn indices of -1, not by empty slots.
TEST(CharacterDefaults, PossessionsMoneyAndWornIndices) {
    const auto c = std::make_unique<Character>();
    for (int count : {c->AdventuringEquipmentCount, c->AnimalCount, c->ClothingCount, c->MagicEquipmentCount,
                      c->BloodCharmCount, c->PotionCount, c->ProvisionCount, c->ServiceCount, c->VehicleCount,
                      c->ThrowingWeaponCount, c->MeleeWeaponCount, c->MissileWeaponCount, c->MissileCount,
                      c->ArmorCount, c->ShieldCount, c->ValuableCount, c->ThreadItemCount, c->CustomItemCount,
                      c->KnackCount, c->VersatilityTalentCount, c->BloodOathCount, c->BloodPromiseCount,
                      c->BloodPeaceCount, c->PatternItemCount})
        EXPECT_EQ(count, 0);
    for (int count : c->SpellCounts)
        EXPECT_EQ(count, 0);
    // 0 is a real slot, so "nothing worn" needs -1.
    for (int worn : {c->WornArmor, c->WornShield, c->WornThreadArmor, c->WornThreadShield})
        EXPECT_EQ(worn, -1);
    // The money fields are floating point, so they are compared with a small tolerance for
    // rounding.
    EXPECT_DOUBLE_EQ(c->PendingMoney, 120.0);
    EXPECT_DOUBLE_EQ(c->Debt, 0.0);
    EXPECT_EQ(c->AllTalentCount, 0);
    // Count is 1 here although ArmorCount is 0. Code that needs to know what is owned must go by
    // ArmorCount, not by what a slot holds.
    EXPECT_EQ(c->Armors[0].Count, 1); // unused slots hold the record defaults
    EXPECT_EQ(c->ThreadItems[24].Name, "New Thread Item");
}

// These four talents exist as filled-in records at rank 0 before the character has learned them.
// The table lists what differs between them; the fixed values in the loop are common to all four.
TEST(CharacterDefaults, SingleTalents) {
    const auto c = std::make_unique<Character>();
    struct Expected {
        // Points into the character built above, which therefore has to outlive the table.
        const Talent* talent;
        const char* identifier;
        const char* name;
        int attributeKey;
        const char* action;
        const char* requiresKarma;
        // Strain is text in the record, so "0" and "3" are compared as strings.
        const char* strain;
        const char* reference;
    };
    const Expected expected[] = {
        {&c->VersatilityTalent, "Versatility", "Versatility", -1, "-", "No", "0", "Ashenmoor p112"},
        {&c->LeadershipTalent, "Leadership", "Leadership", 5, "No", "Yes", "0", "Ashenmoor Companion p44"},
        {&c->TalentPatternTalent, "TalentPattern", "Talent Pattern", 3, "Yes", "Yes", "3", "Ashenmoor Companion p44"},
        {&c->AttributePatternTalent, "AttributePattern", "Attribute Pattern", 3, "Yes", "Yes", "3",
         "Ashenmoor Companion p44"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.identifier);
        EXPECT_EQ(e.talent->Identifier, e.identifier);
        EXPECT_EQ(e.talent->Name, e.name);
        EXPECT_EQ(e.talent->Rank, 0);
        EXPECT_EQ(e.talent->AttributeKey, e.attributeKey);
        EXPECT_EQ(e.talent->AttributeModifier, 0);
        EXPECT_EQ(e.talent->Action, e.action);
        EXPECT_EQ(e.talent->RequiresKarma, e.requiresKarma);
        EXPECT_EQ(e.talent->Strain, e.strain);
        EXPECT_EQ(e.talent->DeathRatingModifier, 0);
        EXPECT_EQ(e.talent->UnconsciousnessRatingModifier, 0);
        EXPECT_EQ(e.talent->SpellDefenseModifier, 0);
        EXPECT_EQ(e.talent->Official, "Yes");
        EXPECT_EQ(e.talent->Reference, e.reference);
        // Talents fall back to "1ed", while the general skills above fall back to "2ed".
        EXPECT_EQ(e.talent->RuleSet, "1ed"); // not named: the record default
    }
    // The flag, not the presence of the VersatilityTalent record, says whether the character has
    // versatility.
    EXPECT_FALSE(c->HasVersatility);
}

// A sworn bond and a familiar built on their own differ from these: the familiar starts active,
// and the bond has an empty Target. Character has to set the values checked here itself, or a new
// character would begin with a familiar.
TEST(CharacterDefaults, SingleBloodMagicRecordsStartInactive) {
    const auto c = std::make_unique<Character>();
    EXPECT_EQ(c->BloodSwornBond.Target, "(None)");
    EXPECT_FALSE(c->BloodSwornBond.Active);
    EXPECT_EQ(c->GroupPatternBond.GroupName, "(None)");
    EXPECT_FALSE(c->GroupPatternBond.Active);
    EXPECT_EQ(c->FamiliarData.Name, "(None)");
    EXPECT_FALSE(c->FamiliarData.Active);
    // The rest keeps the records' own defaults.
    EXPECT_EQ(c->BloodSwornBond.BloodShareRank, 1);
    EXPECT_EQ(c->GroupPatternBond.Pattern.Magnitude, "Group");
    EXPECT_EQ(c->FamiliarData.Pattern.Name, "familiar");
}

TEST(OptionsDefaults, EveryOptionField) {
    // A const object declared without an initialiser compiles only if the type supplies its own
    // defaults, so a new field without one would stop the build here, unless the type has a
    // constructor of its own.
    const OptionsFormFields o;
    EXPECT_TRUE(o.Filling);
    EXPECT_EQ(o.AttributePoints, 66);
    EXPECT_TRUE(o.AutoAssignTalents);
    EXPECT_TRUE(o.AutoAssignSkills);
    EXPECT_TRUE(o.RestrictDisciplinesByRace);
    // The circle and the two cost rules are the same values a new Character starts with.
    EXPECT_EQ(o.SecondDisciplineCircle, 5);
    EXPECT_EQ(o.FirstRankCost, "Second Edition");
    EXPECT_EQ(o.NextRankCost, "Second Edition");
    EXPECT_TRUE(o.AutoWearFirstArmor);
    EXPECT_TRUE(o.AutoPayDebts);
    EXPECT_FALSE(o.ConsolidateCoins);
    EXPECT_EQ(o.ThreadItemTalents, 1);
    EXPECT_EQ(o.ThreadItemListing, 1);
    EXPECT_TRUE(o.AutoAssignFamiliarLP);
    EXPECT_EQ(o.ThreadCountMethod, 2);
    EXPECT_EQ(o.ExtraSheetLines, 10);
    EXPECT_TRUE(o.PrinterFriendlyHtml);
}

} // namespace
