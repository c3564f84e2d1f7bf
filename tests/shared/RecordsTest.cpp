// Defaults of the rule records, the blood-charm assignment and the discipline description text.
#include "Attribute.h"
#include "Circle.h"
#include "CircleAbility.h"
#include "Discipline.h"
#include "Equipment.h"
#include "Knack.h"
#include "Race.h"
#include "Skill.h"
#include "Spell.h"
#include "SuccessLevel.h"
#include "Talent.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// The records are made const and without arguments, so what is compared is what their own
// initializers give. Code that creates a custom entry starts from these texts, and they differ
// between kinds: Talent and Knack begin as "1ed", Skill and Spell as "2ed".
TEST(Records, AbilityRecordDefaults) {
    const Talent talent;
    EXPECT_EQ(talent.Identifier, "NewTalent");
    EXPECT_EQ(talent.Name, "New Talent");
    EXPECT_EQ(talent.Action, "Yes");
    EXPECT_EQ(talent.RequiresKarma, "No");
    EXPECT_EQ(talent.Strain, "0");
    EXPECT_EQ(talent.BaseTalent, "(None)");
    EXPECT_EQ(talent.Official, "No");
    EXPECT_EQ(talent.Reference, "Custom Talent");
    EXPECT_EQ(talent.Page, "");
    EXPECT_EQ(talent.RuleSet, "1ed");
    // One comparison covers nine numeric fields, which are all expected to start at zero.
    EXPECT_EQ(talent.Rank + talent.FreeRanks + talent.AttributeKey + talent.AttributeModifier +
                  talent.DeathRatingModifier + talent.UnconsciousnessRatingModifier +
                  talent.SpellDefenseModifier + talent.LinkCircle + talent.LinkSlot,
              0);
    // Valid attribute keys run from 0 to 5, so the default key 0 already names an attribute and
    // does not mean "none". The calls below try both edges: 5 is accepted, 6 and -1 are not.
    EXPECT_TRUE(hasAttributeKey(talent.AttributeKey));
    EXPECT_TRUE(hasAttributeKey(5));
    EXPECT_FALSE(hasAttributeKey(6));
    EXPECT_FALSE(hasAttributeKey(-1));

    const Skill skill;
    EXPECT_EQ(skill.Identifier, "");
    EXPECT_EQ(skill.TypeKey, 0);
    EXPECT_EQ(skill.Official, "No");
    EXPECT_EQ(skill.Reference, "Custom Skill");
    EXPECT_EQ(skill.Page, "-");
    EXPECT_EQ(skill.RuleSet, "2ed");
    EXPECT_FALSE(skill.UserAdded);

    // Derives from Skill and keeps its reference and page, but starts with TypeKey 2 where a plain
    // Skill has 0. Code that tells the kinds apart by TypeKey depends on this difference.
    const GeneralSkill general;
    EXPECT_EQ(general.TypeKey, 2);
    EXPECT_EQ(general.Reference, "Custom Skill");
    EXPECT_EQ(general.Page, "-");
    EXPECT_EQ(general.AttributeKey, 0);
    EXPECT_EQ(general.Strain, "");
    EXPECT_EQ(general.SkillSpecialisations, "");
    static_assert(std::is_base_of_v<Skill, GeneralSkill>);

    // The numbers of a spell are kept as text, so their defaults are the strings "1" and "0" and
    // not numbers. Unlike the other records checked here, a new spell starts as official.
    const Spell spell;
    EXPECT_EQ(spell.Name, "New Spell");
    EXPECT_EQ(spell.Discipline, "Elementalist");
    EXPECT_EQ(spell.Circle, "1");
    for (const std::string* zero : {&spell.Threads, &spell.WeavingDifficulty, &spell.Range, &spell.Duration,
                                    &spell.ReattunementDifficulty, &spell.CastingDifficulty})
        EXPECT_EQ(*zero, "0");
    EXPECT_EQ(spell.Effect, "");
    EXPECT_EQ(spell.Official, "Yes");
    EXPECT_EQ(spell.Reference, "Custom Spell");
    EXPECT_EQ(spell.RuleSet, "2ed");

    const Knack knack;
    EXPECT_EQ(knack.Identifier, "NewKnack");
    EXPECT_EQ(knack.Name, "(New Knack)");
    EXPECT_EQ(knack.Discipline, "AirSailor");
    EXPECT_EQ(knack.Talent, "AbateCurse");
    EXPECT_EQ(knack.TalentRank, 0);
    EXPECT_EQ(knack.LPCost, 0);
    EXPECT_EQ(knack.Reference, "Custom Knack");
    EXPECT_EQ(knack.RuleSet, "1ed");
}

TEST(Records, RaceAttributeAndSuccessLevelDefaults) {
    const Race race;
    EXPECT_EQ(race.Identifier, "NewRace");
    EXPECT_EQ(race.Name, "(New Race)");
    // -255 is a marker and not a modifier to add: it is the value of cannotFly. Both comparisons
    // are made so that neither the number nor the constant can change alone.
    EXPECT_EQ(race.FlyingModifier, -255);
    EXPECT_EQ(race.FlyingModifier, cannotFly);
    EXPECT_EQ(race.MaximumKarma, 40);
    EXPECT_EQ(race.StartingKarma, 10);
    EXPECT_EQ(race.KarmaStep, 5);
    EXPECT_EQ(race.KarmaCost, 6);
    for (int maximum : {race.DexterityMaximum, race.StrengthMaximum, race.ToughnessMaximum,
                        race.PerceptionMaximum, race.WillpowerMaximum, race.CharismaMaximum})
        EXPECT_EQ(maximum, 18);
    for (int minimum : {race.DexterityMinimum, race.StrengthMinimum, race.ToughnessMinimum,
                        race.PerceptionMinimum, race.WillpowerMinimum, race.CharismaMinimum})
        EXPECT_EQ(minimum, 3);
    EXPECT_EQ(race.MinimumWeaponSize, 1);
    EXPECT_EQ(race.MaximumWeaponSize, 6);
    EXPECT_EQ(race.MaximumMissileWeaponSize, 6);
    EXPECT_EQ(race.Official, "No");
    EXPECT_EQ(race.Page, "-");
    EXPECT_EQ(race.RuleSet, "2ed");

    // A default row is zero throughout, so a row that was never filled in adds nothing. The twelve
    // whole-number fields are compared as one sum.
    const Attribute row;
    EXPECT_EQ(row.Value + row.PointCost + row.Step + row.Defense + row.FullMovement + row.CombatMovement +
                  row.CarryingCapacity + row.LiftingCapacity + row.DeathRating + row.WoundThreshold +
                  row.UnconsciousnessRating + row.MysticArmor,
              0);
    // Kept apart from the sum because this field is a float. The type check below makes the build
    // fail if it became an integer, which would cut off fractions such as half a test per day.
    EXPECT_EQ(row.RecoveryTestsPerDay, 0.0f);
    static_assert(std::is_same_v<decltype(Attribute::RecoveryTestsPerDay), float>);

    const SuccessLevel level;
    for (int value : level.Values)
        EXPECT_EQ(value, 0);
}

// A Circle made alone has two talents. Inside a new Discipline only circle 0 keeps that default,
// while circles 1 and up are set to no talents, so an unfilled circle lists nothing.
TEST(Records, DisciplineDefaultsLeaveCircleZeroAsACircle) {
    const CircleAbility ability;
    EXPECT_EQ(ability.Identifier, "(New Circle Ability)");
    EXPECT_EQ(ability.Description, "(New Circle Ability)");

    const Circle circle;
    EXPECT_EQ(circle.NumberOfTalents, 2);
    for (bool flag : circle.Disciplinary)
        EXPECT_FALSE(flag);
    // The talents of a circle are default Talent records, not empty ones. NumberOfTalents
    // therefore has to say how many count; the names alone cannot show that a slot is unused.
    EXPECT_EQ(circle.Talents[1].Identifier, "NewTalent");

    const Discipline discipline;
    EXPECT_EQ(discipline.Identifier, "NewDiscipline");
    EXPECT_EQ(discipline.Name, "New Discipline");
    EXPECT_EQ(discipline.CircleReached, 0);
    EXPECT_EQ(discipline.NumberOfCircles, 1);
    // -1 differs from a limit of 0, so code that reads SpellLimit has to handle a negative number.
    EXPECT_EQ(discipline.SpellLimit, -1);
    EXPECT_EQ(discipline.Counterpart, "None");
    EXPECT_EQ(discipline.Reference, "Custom Discipline");
    EXPECT_EQ(discipline.RuleSet, "2ed");
    EXPECT_EQ(discipline.Circles[0].NumberOfTalents, 2);
    // Starts at 1 because circle 0, checked just above, is the exception. The index is printed on
    // failure to show which circle was left with talents.
    for (int c = 1; c < Discipline::circleSlots; ++c)
        EXPECT_EQ(discipline.Circles[c].NumberOfTalents, 0) << c;
}

TEST(Records, EquipmentDefaultsAndKinds) {
    const Equipment item;
    EXPECT_EQ(item.Count, 1);
    EXPECT_EQ(item.Cost, 0.0);
    EXPECT_EQ(item.RuleSet, "2ed");
    EXPECT_EQ(item.Official, "No");
    EXPECT_TRUE(item.Identifier.empty() && item.Name.empty() && item.Category.empty() &&
                item.Weight.empty() && item.Reference.empty() && item.Page.empty());

    EXPECT_EQ(BloodCharm().Reserved, 1);
    EXPECT_EQ(BloodCharm().Count, 1);
    // Size is text for a Missile but a number for the three weapon kinds. These checks run at
    // compile time, so a changed type stops the build before any code that parses or compares
    // sizes can go wrong.
    static_assert(std::is_same_v<decltype(Missile::Size), std::string>);
    static_assert(std::is_same_v<decltype(MeleeWeapon::Size), int>);
    static_assert(std::is_same_v<decltype(ThrowingWeapon::Size), int>);
    static_assert(std::is_same_v<decltype(MissileWeapon::Size), int>);
    const Armor armor;
    EXPECT_EQ(armor.ArmorRating + armor.TimesForged + armor.MysticArmorBonus + armor.InitiativePenalty, 0);
    EXPECT_EQ(armor.Count, 1);
    const Shield shield;
    EXPECT_EQ(shield.ShatterThreshold, 0);
    EXPECT_EQ(shield.RuleSet, "2ed");
    const ThrowingWeapon thrown;
    EXPECT_EQ(thrown.AddStrength, "");
    // A kind can be handed wherever an Equipment is expected.
    const Equipment& asItem = thrown;
    EXPECT_EQ(asItem.Count, 1);
}

TEST(Records, AssigningEquipmentToABloodCharmKeepsItsOwnValue) {
    BloodCharm charm;
    // Any value other than the default 1 will do. If the assignment below went through a newly
    // made BloodCharm, the field would come back as 1 instead of staying 7.
    charm.Reserved = 7;
    Equipment item;
    item.Identifier = "my charm";
    item.Name = "Dire Swing Charm";
    item.Category = "Magic, Blood Charms";
    item.Weight = "0.1";
    item.Cost = 250.5;
    item.DepatterningRating = 1;
    item.BloodDamage = 2;
    item.BloodWounds = 3;
    item.Official = "Yes";
    item.Reference = "Wayfarer's Handbook";
    item.Page = "p123";
    item.RuleSet = "1ed";
    item.Count = 4;
    // Uses the assignment from a plain Equipment, which has no Reserved to give. Every inherited
    // field set above must arrive, so a field added to Equipment needs a line here and in that
    // assignment if it copies field by field.
    charm = item;
    EXPECT_EQ(charm.Reserved, 7);
    EXPECT_EQ(charm.Identifier, "my charm");
    EXPECT_EQ(charm.Name, "Dire Swing Charm");
    EXPECT_EQ(charm.Category, "Magic, Blood Charms");
    EXPECT_EQ(charm.Weight, "0.1");
    EXPECT_EQ(charm.Cost, 250.5);
    EXPECT_EQ(charm.DepatterningRating, 1);
    EXPECT_EQ(charm.BloodDamage, 2);
    EXPECT_EQ(charm.BloodWounds, 3);
    EXPECT_EQ(charm.Official, "Yes");
    EXPECT_EQ(charm.Reference, "Wayfarer's Handbook");
    EXPECT_EQ(charm.Page, "p123");
    EXPECT_EQ(charm.RuleSet, "1ed");
    EXPECT_EQ(charm.Count, 4);

    // A blood charm copied from another copies its own value too.
    BloodCharm other;
    // Here both sides are BloodCharm, so the ordinary copy applies and Reserved goes along: other
    // starts at 1 and ends at 7.
    other = charm;
    EXPECT_EQ(other.Reserved, 7);
}

// Shows what the text does with empty parts. The page is empty but the space before it stays,
// hence "Custom Discipline " with a trailing space. No line on racial restrictions appears, and
// circle 1 is listed even though it has no talents.
TEST(DisciplineDescription, DefaultDiscipline) {
    EXPECT_EQ(Discipline().DescriptionText(), "New Discipline\n"
                                              "Official\t\t: No\n"
                                              "Reference\t: Custom Discipline \n"
                                              "Max circle\t: 1\n"
                                              "Rule set\t\t: 2ed\n"
                                              "Circle 1\n");
}

// Sample discipline for the cases below. Circles and talents are counted from 1 here, matching the
// printed "Circle 1", and changes to circles go through edit(), because reading with [] may touch
// circles shared with other disciplines. Circle 4 is filled on purpose although NumberOfCircles is
// 3.
Discipline warrior() {
    Discipline d;
    d.Identifier = "Warrior";
    d.Name = "Warrior";
    d.Official = "Yes";
    d.Reference = "Wayfarer's Handbook";
    d.Page = "p40";
    d.NumberOfCircles = 3;
    d.RacialRestrictions = "Sprite";
    d.Circles.edit()[1].NumberOfTalents = 2;
    d.Circles.edit()[1].Talents[1].Name = "Melee Weapons";
    d.Circles.edit()[1].Disciplinary[1] = true;
    d.Circles.edit()[1].Talents[2].Name = "Unarmed Combat";
    d.Circles.edit()[1].Ability.Identifier = "Karma1";
    d.Circles.edit()[1].Ability.Description = "Karma on Initiative";
    d.Circles.edit()[2].NumberOfTalents = 1;
    d.Circles.edit()[2].Talents[1].Name = "Wood Hide";
    d.Circles.edit()[2].Disciplinary[1] = true;
    // An ability counts as absent when its identifier is "(Not Defined)" or, as in circle 3,
    // empty. Both have a description, to show that the identifier decides and the description does
    // not.
    d.Circles.edit()[2].Ability.Identifier = "(Not Defined)";
    d.Circles.edit()[2].Ability.Description = "never shown";
    d.Circles.edit()[3].Ability.Identifier = "";
    d.Circles.edit()[3].Ability.Description = "never shown";
    // Circles beyond NumberOfCircles are not listed.
    d.Circles.edit()[4].NumberOfTalents = 1;
    d.Circles.edit()[4].Talents[1].Name = "Hidden";
    return d;
}

// Each circle gives its heading, then its talents with (D) where the matching Disciplinary flag is
// set, then the ability's description, indented further. Circles 2 and 3 end without an ability
// line, and "Hidden" of circle 4 is absent.
TEST(DisciplineDescription, CirclesTalentsDisciplinaryMarksAndAbilities) {
    EXPECT_EQ(warrior().DescriptionText(), "Warrior\n"
                                           "Official\t\t: Yes\n"
                                           "Reference\t: Wayfarer's Handbook p40\n"
                                           "Max circle\t: 3\n"
                                           "Rule set\t\t: 2ed\n"
                                           "Racial restrictions\t: Sprite\n"
                                           "Circle 1\n"
                                           "     Melee Weapons (D)\n"
                                           "     Unarmed Combat\n"
                                           "          Karma on Initiative\n"
                                           "Circle 2\n"
                                           "     Wood Hide (D)\n"
                                           "Circle 3\n");
}

// Counts may come in larger than the arrays hold. The listing stops at circle 15, the last one
// there is room for, while the "Max circle" line still prints the stored 99 unchanged.
TEST(DisciplineDescription, CountsBeyondTheRecordStayInsideIt) {
    Discipline d = warrior();
    d.NumberOfCircles = 99;
    d.Circles.edit()[1].NumberOfTalents = 50;
    const std::string text = d.DescriptionText();
    EXPECT_NE(text.find("Circle 15\n"), std::string::npos);
    EXPECT_EQ(text.find("Circle 16\n"), std::string::npos);
    EXPECT_NE(text.find("Max circle\t: 99\n"), std::string::npos);
}

TEST(Records, CopiesCarryEveryCircleAndTalent) {
    const Discipline original = warrior();
    Discipline copy;
    copy = original;
    EXPECT_EQ(copy.DescriptionText(), original.DescriptionText());
    // Circle 4 lies beyond NumberOfCircles and so is not in the description; it has to be compared
    // directly to show that the copy is not limited to the listed circles.
    EXPECT_EQ(copy.Circles[4].Talents[1].Name, "Hidden");
    EXPECT_TRUE(copy.Circles[2].Disciplinary[1]);
}

// A character takes a table's discipline as a copy: the ranks it gives the talents leave the
// circles shared; a change of a circle gives the copy circles of its own.
TEST(Records, ACopySharesItsCirclesUntilOneOfThemIsChanged) {
    // Const, so the circles can only be read through it. The copy is made by construction and,
    // until edit() is called, points to the same record of circles.
    const Discipline table = warrior();
    Discipline taken = table;
    EXPECT_TRUE(taken.Circles.sameRecord(table.Circles));

    // ranks(circle, talent) reaches the ranks, which each discipline holds for itself outside the
    // shared circles. Setting them therefore neither splits the circles nor shows in the table,
    // whose ranks stay 0.
    taken.ranks(4, 1).Rank = 5;
    taken.ranks(1, 2).FreeRanks = 2;
    EXPECT_TRUE(taken.Circles.sameRecord(table.Circles));
    EXPECT_EQ(table.ranks(4, 1).Rank, 0);
    EXPECT_EQ(table.ranks(1, 2).FreeRanks, 0);
    EXPECT_EQ(taken.ranks(4, 1).Rank, 5);

    // edit() gives this discipline circles of its own when they are shared, and only then is the
    // name changed. Writing to the shared record directly would rename the talent in the table and
    // in every other copy.
    taken.Circles.edit()[4].Talents[1].Name = "Renamed";
    EXPECT_FALSE(taken.Circles.sameRecord(table.Circles));
    EXPECT_EQ(table.Circles[4].Talents[1].Name, "Hidden");
    EXPECT_EQ(taken.Circles[4].Talents[1].Name, "Renamed");

    // New disciplines share one set of circles, with circle 0 as a circle and the others empty.
    const Discipline one, two;
    EXPECT_TRUE(one.Circles.sameRecord(two.Circles));
    EXPECT_EQ(one.Circles[0].NumberOfTalents, Circle{}.NumberOfTalents);
    EXPECT_EQ(one.Circles[1].NumberOfTalents, 0);
}

} // namespace
