// Validation of a character against the rules: each case breaks one rule of a valid character and
// expects exactly that rule's messages and error count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CharacterTestTables.h"
#include "Functions.h"

namespace {

using SetUp = std::function<void(Character&, CharacterTestTables&)>;

// A dwarf warrior at circle 1 who breaks no rule: eight free talent ranks, the free artisan and
// knowledge ranks taken, and free general ranks that use up the allowance of 6 (Charisma 5).
std::unique_ptr<Character> validCharacter() {
    // Every case starts from this character, so a finding that crept in here would show up in
    // nearly all of them.
    auto c = std::make_unique<Character>();
    Race dwarf;
    dwarf.Identifier = "Dwarf";
    dwarf.Name = "Dwarf";
    c->SetRace(dwarf);
    c->FirstDiscipline = advancedDiscipline("Warrior", 1);
    c->ArtisanSkills[0].Name = "Carving";
    // One free artisan rank and two free knowledge ranks are exactly the amounts that bring
    // neither a reminder nor a surplus to charge to the general allowance.
    c->ArtisanSkills[0].Rank = 1;
    c->ArtisanSkills[0].FreeRanks = 1;
    c->ArtisanSkillCount = 1;
    c->KnowledgeSkills[0].Name = "Lore";
    c->KnowledgeSkills[0].Rank = 2;
    c->KnowledgeSkills[0].FreeRanks = 2;
    c->KnowledgeSkillCount = 1;
    // Slots 0 and 1 already hold the language skills of a new character, whose free ranks come to
    // 3. The 3 ranks here fill the allowance of 6, and a general skill count of 2 leaves them
    // unused again.
    c->GeneralSkills[2].Name = "Climbing";
    c->GeneralSkills[2].Rank = 3;
    c->GeneralSkills[2].FreeRanks = 3;
    c->GeneralSkillCount = 3;
    return c;
}

// One row of the table: a change to the valid character, and what Validate must then write and
// return. Text and errors are separate because some findings are mere reminders, which write a
// line but leave the count at 0.
struct ValidationCase {
    const char* name;
    SetUp setUp;
    std::string text;
    int errors;
};

class ValidationCases : public ::testing::TestWithParam<ValidationCase> {};

// The change is made after the valid character is complete, so it can override anything in it. The
// whole text is compared, which means that a finding too many fails the case just as a missing one
// does.
TEST_P(ValidationCases, Messages) {
    CharacterTestTables tables;
    DecimalPointIsDot = true;
    auto c = validCharacter();
    GetParam().setUp(*c, tables);
    std::string text;
    EXPECT_EQ(c->Validate(text), GetParam().errors);
    EXPECT_EQ(text, GetParam().text);
}

// Replaces the whole first discipline and only then runs the further change; the other way round
// the change would be lost. Everything is captured by value, since the returned function runs long
// after this one has ended. With no further change the empty function tests false and is skipped.
SetUp atFirstCircle(int circle, SetUp more = {}) {
    return [=](Character& c, CharacterTestTables& t) {
        c.FirstDiscipline = advancedDiscipline("Warrior", circle);
        if (more)
            more(c, t);
    };
}

// First discipline at circle 5, second discipline "Archer" at `circle` with every rule kept.
SetUp withSecondDiscipline(int circle, SetUp more = {}) {
    return [=](Character& c, CharacterTestTables& t) {
        // Circle 5 is the lowest at which a second discipline is allowed, so this part adds no
        // finding of its own.
        c.FirstDiscipline = advancedDiscipline("Warrior", 5);
        c.SecondDiscipline = advancedDiscipline("Archer", circle);
        if (more)
            more(c, t);
    };
}

// The pointers are captured, not the texts, so callers must pass string literals or others that
// last until the case runs. The restriction goes on the first discipline only.
SetUp raceNamed(const char* identifier, const char* name, const char* restrictions, bool restrict = true) {
    return [=](Character& c, CharacterTestTables& t) {
        Race race;
        race.Identifier = identifier;
        race.Name = name;
        c.SetRace(race);
        c.FirstDiscipline.RacialRestrictions = restrictions;
        t.options.RestrictDisciplinesByRace = restrict;
    };
}

// First discipline circle 1 talents: the free ranks given add up to `given`.
SetUp freeTalentRanks(int given) {
    return [=](Character& c, CharacterTestTables&) {
        // Slot 2 keeps its 4 free ranks, so slot 1 takes the rest: 7 gives 3 + 4, one short of the
        // eight, and 10 gives 6 + 4, two too many.
        c.FirstDiscipline.ranks(1, 1).FreeRanks = given - 4;
    };
}

// Circle 3 of "Warrior": `circleOneAtThree` talents of circle 1 at rank 3, two of circle 2 at rank 2.
SetUp circleThree(int circleOneAtThree) {
    // Circle 3 wants six talents at rank 3, one of them from circle 2. The circle 2 talents stop
    // at rank 2, so the second demand always fails; the number of circle 1 talents decides the
    // first. Seven give one error, five give two. Five are still enough for circle 2, so nothing
    // is reported about that one.
    return [=](Character& c, CharacterTestTables&) {
        Discipline& d = c.FirstDiscipline;
        d.CircleReached = 3;
        Circle& one = d.Circles.edit()[1];
        one.NumberOfTalents = circleOneAtThree;
        for (int t = 1; t <= circleOneAtThree; ++t)
            d.ranks(1, t).Rank = 3;
        d.ranks(1, 1).FreeRanks = 4;
        d.ranks(1, 2).FreeRanks = 4;
        setCircleTalents(d, 2, {makeTalent("Second A", 2), makeTalent("Second B", 2)});
        // Rank 0 is harmless here: the talents of a circle play no part in the advance to that
        // same circle.
        setCircleTalents(d, 3, {makeTalent("Third A", 0)});
    };
}

// Circle-1 talents of the second discipline linked to first-discipline circle 1 slots 1..5.
SetUp linkedCircleOne(int ownRank, bool linked) {
    // A linked talent counts the rank of the first discipline's talent as well as its own. With
    // the first discipline at rank 5, own rank 0 is enough for circle 1 and own rank 1 for circle
    // 2. Unlinked, rank 1 misses both demands of circle 2, even though the Archer's circle 2
    // talents are at rank 2.
    return [=](Character& c, CharacterTestTables&) {
        // Cut from seven to five, so that every circle 1 talent is one the loop sets; five is also
        // the least that circle 2 asks for.
        c.SecondDiscipline.Circles.edit()[1].NumberOfTalents = 5;
        for (int t = 1; t <= 5; ++t) {
            TalentRanks& talent = c.SecondDiscipline.ranks(1, t);
            talent.Rank = ownRank;
            // Circles and slots count from 1, so 0 in both stands for no link.
            talent.LinkCircle = linked ? 1 : 0;
            talent.LinkSlot = linked ? t : 0;
        }
    };
}

// Gives the character one spell per entry of circles. It must run after the disciplines are in
// place, because it looks for the key in the first one and stores the limit there; replacing the
// discipline later would lose it. The entries are added up as circles taken, so {"2", "one"} makes
// 2 + 0, which leaves 1 of the 3 free at circle 1 with Willpower 5.
SetUp spells(const char* key, int limit, std::vector<const char*> circles) {
    return [=](Character& c, CharacterTestTables& t) {
        t.addSpellList(key, std::string(key) + " Magic");
        // A key that is not the first discipline's falls to the second. For "Wizard" the second is
        // an empty discipline, so the list belongs to nobody, and even two spells over a limit of
        // 1 are not reported.
        Discipline& d = c.FirstDiscipline.Identifier == key ? c.FirstDiscipline : c.SecondDiscipline;
        d.SpellLimit = limit;
        // Assumes that the list added above is the first in the tables, so a case can call this
        // only once.
        c.SpellCounts[0] = static_cast<int>(circles.size());
        for (std::size_t i = 0; i < circles.size(); ++i)
            c.Spells[0][i].edit().Circle = circles[i];
    };
}

// The first line of a finding that takes two lines but counts as one error. The allowance that
// follows it is the circle less one: 0 at circle 1 and 3 at circle 4.
const std::string increaseRule =
    "You can make one attribute increase every circle of the first Discipline, except the first.\n";

// The cases come in pairs or small groups that stand on either side of a limit, such as Karma 40
// and 41. The function at the end uses each name as the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Checks, ValidationCases,
    ::testing::Values(
        ValidationCase{"ValidCharacter", [](Character&, CharacterTestTables&) {}, "", 0},
        // Karma.
        ValidationCase{"KarmaAtTheLimit", [](Character& c, CharacterTestTables&) { c.CurrentKarma = 40; }, "", 0},
        ValidationCase{"KarmaAboveTheLimit", [](Character& c, CharacterTestTables&) { c.CurrentKarma = 41; },
             "Your current Karma (41) exceeds your limit (40).\n", 1},
        ValidationCase{"KarmaLimitIgnoresLowCirclesAndThreadItems",
             [](Character& c, CharacterTestTables&) {
                 // Either 5 would lift the limit to 45 and hide the finding, so the message proves
                 // that neither was counted.
                 c.FirstDiscipline.Circles.edit()[1].Ability.MaximumKarmaModifier = 5;
                 c.ThreadItems[0].Ranks.edit()[0].MaxKarma = 5;
                 c.ThreadItemCount = 1;
                 c.CurrentKarma = 41;
             },
             "Your current Karma (41) exceeds your limit (40).\n", 1},
        ValidationCase{"KarmaLimitCountsCircleFourOn", atFirstCircle(4, [](Character& c, CharacterTestTables&) {
                 // Only circle 4 counts: 40 + 5 = 45, and 46 is one too many. The two hundreds
                 // stand on either side of it, so counting circle 3 or circle 5 would make the
                 // message vanish.
                 c.FirstDiscipline.Circles.edit()[3].Ability.MaximumKarmaModifier = 100;
                 c.FirstDiscipline.Circles.edit()[4].Ability.MaximumKarmaModifier = 5;
                 c.FirstDiscipline.Circles.edit()[5].Ability.MaximumKarmaModifier = 100; // not reached
                 c.CurrentKarma = 46;
             }),
             "Your current Karma (46) exceeds your limit (45).\n", 1},
        ValidationCase{"SecondDisciplineKarmaCountsOnItsOwnCircle", withSecondDiscipline(4, [](Character& c, CharacterTestTables&) {
                 // The limit becomes 40 + 3 = 43, so this Karma just fits. The bonus counts
                 // because the Archer has reached circle 4 himself.
                 c.SecondDiscipline.Circles.edit()[4].Ability.MaximumKarmaModifier = 3;
                 c.CurrentKarma = 43;
             }),
             "", 0},
        ValidationCase{"NegativeKarma", [](Character& c, CharacterTestTables&) { c.CurrentKarma = -1; },
             "You have less than zero Karma points (-1).\n", 1},
        // Attributes.
        ValidationCase{"IncreaseAtCircleOne", [](Character& c, CharacterTestTables&) { c.DexterityIncreases = 1; },
             increaseRule + "Currently, you have made 1 increases; only 0 are allowed.\n", 1},
        ValidationCase{"ThreeIncreasesAtCircleFour", atFirstCircle(4, [](Character& c, CharacterTestTables&) {
                 // Increases are added up over all attributes: 2 + 1 = 3, the full allowance at
                 // circle 4.
                 c.StrengthIncreases = 2;
                 c.WillpowerIncreases = 1;
             }),
             "", 0},
        ValidationCase{"FourIncreasesAtCircleFour", atFirstCircle(4, [](Character& c, CharacterTestTables&) {
                 c.StrengthIncreases = 2;
                 c.WillpowerIncreases = 1;
                 // This one makes the sum 4. No single attribute is over the allowance, only the
                 // total.
                 c.ToughnessIncreases = 1;
             }),
             increaseRule + "Currently, you have made 4 increases; only 3 are allowed.\n", 1},
        ValidationCase{"AttributePoints", [](Character& c, CharacterTestTables&) { c.AttributePointsSpent = 67; },
             "You have spent more attribute points (67) than allowed (66).\n", 1},
        // Races barred from disciplines.
        ValidationCase{"RaceBarred", raceNamed("Dwarf", "Dwarf", "Dwarf, Troll"), "A Dwarf can't learn the Warrior Discipline.\n", 1},
        ValidationCase{"RaceBarredVowelTakesAn", raceNamed("Elf", "Elf", "Elf"), "An Elf can't learn the Warrior Discipline.\n", 1},
        ValidationCase{"RaceBarredSmallVowelTakesAn", raceNamed("Elf", "elf", "Elf"),
             "An elf can't learn the Warrior Discipline.\n", 1},
        ValidationCase{"RaceBarredYTakesA", raceNamed("Yeti", "Yeti", "Yeti"), "A Yeti can't learn the Warrior Discipline.\n", 1},
        ValidationCase{"RestrictionSearchesTheIdentifierShowsTheName", raceNamed("Sarik", "Sa'rik", "Sarik"),
             "A Sa'rik can't learn the Warrior Discipline.\n", 1},
        ValidationCase{"RestrictionNamingOnlyTheRaceNameBarsNothing", raceNamed("Sarik", "Sa'rik", "Sa'rik"), "", 0},
        ValidationCase{"RestrictionOptionOff", raceNamed("Dwarf", "Dwarf", "Dwarf", false), "", 0},
        ValidationCase{"RaceBarredFromTheSecondDiscipline", withSecondDiscipline(1, [](Character& c, CharacterTestTables&) {
                 // The first discipline keeps its empty restrictions, so the message must name the
                 // Archer. The race is still the dwarf of the valid character.
                 c.SecondDiscipline.RacialRestrictions = "Dwarf";
             }),
             "A Dwarf can't learn the Archer Discipline.\n", 1},
        // Unofficial disciplines.
        ValidationCase{"UnofficialDiscipline", [](Character& c, CharacterTestTables&) { c.FirstDiscipline.Official = "No"; },
             "The Discipline 'Warrior' is unofficial, and may upset the game balance.\n", 0},
        ValidationCase{"UnofficialSecondDiscipline", withSecondDiscipline(1, [](Character& c, CharacterTestTables&) {
                 // Only the exact text "Yes" counts as official; the small letter is enough to
                 // bring the reminder, though no error.
                 c.SecondDiscipline.Official = "yes";
             }),
             "The Discipline 'Archer' is unofficial, and may upset the game balance.\n", 0},
        // Free talent ranks.
        ValidationCase{"SevenFreeTalentRanks", freeTalentRanks(7), "You have 1 unused free Talent ranks.\n", 0},
        ValidationCase{"TenFreeTalentRanks", freeTalentRanks(10), "You have taken 10 free Talent ranks; only eight are allowed.\n", 1},
        // Circles of the first discipline.
        ValidationCase{"CircleThreeWithoutATalentFromCircleTwo", circleThree(7),
             "To advance to Warrior circle 3, you need one talent from circle 2 at rank 3.\n", 1},
        ValidationCase{"CircleThreeWithTooFewTalents", circleThree(5),
             "To advance to Warrior circle 3, you need at least 6 talents at rank 3.\n"
             "To advance to Warrior circle 3, you need one talent from circle 2 at rank 3.\n",
             2},
        ValidationCase{"CircleTwoWithTooFewTalents",
             [](Character& c, CharacterTestTables&) {
                 // Four talents at rank 2 are one short of the five needed. They do satisfy the
                 // demand for one talent from circle 1, so a single message is expected.
                 c.FirstDiscipline.CircleReached = 2;
                 c.FirstDiscipline.Circles.edit()[1].NumberOfTalents = 4;
                 for (int t = 1; t <= 4; ++t)
                     c.FirstDiscipline.ranks(1, t).Rank = 2;
             },
             "To advance to Warrior circle 2, you need at least 5 talents at rank 2.\n", 1},
        // Second discipline.
        ValidationCase{"SecondDisciplineTooEarly",
             [](Character& c, CharacterTestTables&) {
                 // Built by hand because withSecondDiscipline puts the first discipline at circle
                 // 5; circle 4 is one too low.
                 c.FirstDiscipline = advancedDiscipline("Warrior", 4);
                 c.SecondDiscipline = advancedDiscipline("Archer", 1);
             },
             "To gain a second Discipline, you must be at circle 5 or more in your first discipline.\n", 1},
        ValidationCase{"SecondDisciplineLinkedTalentsPassOnTheFirstRank", withSecondDiscipline(1, linkedCircleOne(0, true)), "", 0},
        ValidationCase{"SecondDisciplineUnraisedTalentsGiveOneError", withSecondDiscipline(1, linkedCircleOne(0, false)),
             "When gaining a second Discipline, all circle 1 Talents must be raised to rank 1.\n", 1},
        ValidationCase{"SecondDisciplineLinkedToAnUnraisedTalent", withSecondDiscipline(1, [](Character& c, CharacterTestTables& t) {
                 linkedCircleOne(1, true)(c, t);
                 // The talent's own rank of 1 does not save it when the linked one was never
                 // raised. The Warrior still has six other talents in circle 1 at rank 5, so his
                 // own circles bring no finding.
                 c.FirstDiscipline.ranks(1, 3).Rank = 0;
             }),
             "When gaining a second Discipline, all circle 1 Talents must be raised to rank 1.\n", 1},
        ValidationCase{"SecondDisciplineLinkOutsideTheRecordReadsRankZero",
             withSecondDiscipline(1, [](Character& c, CharacterTestTables& t) {
                 linkedCircleOne(1, true)(c, t);
                 // Two links that point outside, one by slot and one by circle. Both talents fail,
                 // but the message comes once for the whole circle.
                 c.SecondDiscipline.ranks(1, 2).LinkSlot = 9;
                 c.SecondDiscipline.ranks(1, 3).LinkCircle = 40;
             }),
             "When gaining a second Discipline, all circle 1 Talents must be raised to rank 1.\n", 1},
        ValidationCase{"SecondDisciplineCirclesCountLinkedRanks", withSecondDiscipline(2, linkedCircleOne(1, true)), "", 0},
        ValidationCase{"SecondDisciplineCirclesWithoutLinks", withSecondDiscipline(2, linkedCircleOne(1, false)),
             "To advance to Archer circle 2, you need at least 5 talents at rank 2.\n"
             "To advance to Archer circle 2, you need one talent from circle 1 at rank 2.\n",
             2},
        // Versatility.
        ValidationCase{"Versatility",
             [](Character& c, CharacterTestTables&) {
                 // Two talents against rank 1 give the first error. "Near" is at the discipline's
                 // own circle 1 and passes, while "Far" at circle 2 gives the second.
                 c.HasVersatility = true;
                 c.VersatilityTalent.Rank = 1;
                 c.VersatilityTalents[0] = makeTalent("Near", 1);
                 c.VersatilityTalentCircles[0] = 1;
                 c.VersatilityTalents[1] = makeTalent("Far", 1);
                 c.VersatilityTalentCircles[1] = 2;
                 c.VersatilityTalentCount = 2;
             },
             "You have taken more Versatility Talents (2) than your Versatility rank(1).\n"
             "The Versatility Talent Far's equivalent Circle (2) is greater than your first Discipline Circle (1).\n",
             2},
        ValidationCase{"VersatilityTalentsWithoutTheRaceAbility",
             [](Character& c, CharacterTestTables&) {
                 // With the ability, both checks would object: one talent is more than rank 0, and
                 // circle 9 is above circle 1. The dwarf lacks it, so neither runs.
                 c.VersatilityTalentCircles[0] = 9;
                 c.VersatilityTalentCount = 1;
             },
             "", 0},
        // Free skill ranks.
        ValidationCase{"FreeArtisanSkillNotTaken", [](Character& c, CharacterTestTables&) { c.ArtisanSkillCount = 0; },
             "You haven't taken your free artisan skill.\n", 0},
        ValidationCase{"TwoFreeArtisanRanksCountAgainstTheGeneralAllowance",
             [](Character& c, CharacterTestTables&) { c.ArtisanSkills[0].FreeRanks = 2; },
             "You have taken more free Generic skill ranks (7) than you're allowed (6).\n", 1},
        ValidationCase{"OneFreeKnowledgeRankLeft", [](Character& c, CharacterTestTables&) { c.KnowledgeSkills[0].FreeRanks = 1; },
             "You have 1 unused free knowledge skill ranks.\n", 0},
        ValidationCase{"FreeGeneralRanksLeft", [](Character& c, CharacterTestTables&) { c.GeneralSkillCount = 2; },
             "You have 3 unused free generic skill ranks.\n", 0},
        ValidationCase{"GeneralAllowanceUsesCharismaBeforeIncreases", atFirstCircle(5, [](Character& c, CharacterTestTables&) {
                 // 9 - 4 = 5 gives the allowance of 6 that the valid character uses up, while row
                 // 9 has a higher step. Circle 5 permits four increases, so those bring no
                 // finding.
                 c.CharismaValue = 9;
                 c.CharismaIncreases = 4;
             }),
             "", 0},
        // Spells.
        ValidationCase{"FreeSpellCirclesLeft", spells("Warrior", 2, {"1"}),
             "You have only taken 1 Warrior Magic spell circles. You still have 2 free circles left.\n", 0},
        ValidationCase{"SpellLimit", spells("Warrior", 2, {"1", "1", "1"}), "You have taken 3 Warrior Magic spells. Only 2 are allowed.\n",
             1},
        ValidationCase{"NoSpellLimitNoSpellFindings", spells("Warrior", -1, {"1"}), "", 0},
        ValidationCase{"SpellCircleThatIsNoNumberCountsZero", spells("Warrior", 5, {"2", "one"}),
             "You have only taken 2 Warrior Magic spell circles. You still have 1 free circles left.\n", 0},
        ValidationCase{"SpellListOfNoDiscipline", spells("Wizard", 1, {"1", "1"}), "", 0},
        ValidationCase{"FreeSpellCirclesUseWillpowerBeforeIncreases", atFirstCircle(5, [](Character& c, CharacterTestTables& t) {
                 // Reading row 9 instead would give step 5 and 33 free circles. The high limit and
                 // the empty list keep every other spell finding away.
                 c.WillpowerValue = 9;
                 c.WillpowerIncreases = 2; // row 7: step 4, plus 2 x (2 + 3 + 4 + 5)
                 spells("Warrior", 50, {})(c, t);
             }),
             "You have only taken 0 Warrior Magic spell circles. You still have 32 free circles left.\n", 0},
        ValidationCase{"SecondDisciplineFreeSpellCircles", withSecondDiscipline(1, [](Character& c, CharacterTestTables& t) {
                 // At circle 1 the second discipline has 2 free circles in all, where the first
                 // has 3; one is taken here.
                 spells("Archer", 10, {"1"})(c, t);
             }),
             "You have only taken 1 Archer Magic spell circles. You still have 1 free circles left.\n", 0},
        // The second half of the checks runs in the same call.
        ValidationCase{"LegendPointsSpent",
             [](Character& c, CharacterTestTables&) {
                 c.LegendPoints = 100;
                 c.LegendPointsUsed = 101;
             },
             "You have spent too many Legend points.\n", 1},
        // Findings come in the order of the checks.
        ValidationCase{"SeveralFindingsInOrder",
             [](Character& c, CharacterTestTables&) {
                 // The four changes are made in the reverse of the order in which they must be
                 // reported. Only Karma and attribute points count as errors, hence 2 for four
                 // lines.
                 c.GeneralSkillCount = 2;
                 c.FirstDiscipline.Official = "No";
                 c.AttributePointsSpent = 70;
                 c.CurrentKarma = 50;
             },
             "Your current Karma (50) exceeds your limit (40).\n"
             "You have spent more attribute points (70) than allowed (66).\n"
             "The Discipline 'Warrior' is unofficial, and may upset the game balance.\n"
             "You have 3 unused free generic skill ranks.\n",
             2}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

// For tests that call Validate themselves, because they look at more than one text and one count.
class CharacterValidation : public ::testing::Test {
  protected:
    CharacterTestTables tables;
};

TEST_F(CharacterValidation, NewCharacter) {
    auto c = std::make_unique<Character>();
    std::string text;
    // A character without race or discipline breaks no rule: the three reminders are written and
    // the count stays 0.
    EXPECT_EQ(c->Validate(text), 0);
    EXPECT_EQ(text, "You haven't taken your free artisan skill.\n"
                    "You have 2 unused free knowledge skill ranks.\n"
                    "You have 3 unused free generic skill ranks.\n");
}

TEST_F(CharacterValidation, AppendsAndStoresTheFreeSkillRanks) {
    auto c = validCharacter();
    // One rank more than the free one, so 1 is charged to the general allowance. The language
    // skills' 3 and Climbing's 2 make the other 5.
    c->ArtisanSkills[0].FreeRanks = 2;
    c->KnowledgeSkills[0].FreeRanks = 1;
    c->GeneralSkills[2].FreeRanks = 2;
    std::string text = "before\n";
    EXPECT_EQ(c->Validate(text), 0);
    EXPECT_EQ(text, "before\nYou have 1 unused free knowledge skill ranks.\n");
    // The fields hold the ranks still unused, so a surplus shows as 0 and not as a negative
    // number.
    EXPECT_EQ(c->FreeArtisanRanks, 0);
    EXPECT_EQ(c->FreeKnowledgeRanks, 1);
    EXPECT_EQ(c->FreeGeneralRanks, 0); // allowance 6 = surplus 1 (artisan) + 0 (knowledge) + 5 (general)

    // A second call gives the same result.
    std::string again;
    // The results stored by the first call must not feed into the second; a surplus carried over
    // would overrun the allowance and give an error.
    EXPECT_EQ(c->Validate(again), 0);
    EXPECT_EQ(again, "You have 1 unused free knowledge skill ranks.\n");
}

TEST_F(CharacterValidation, DamagedCountsAndCirclesStayWithinTheRecords) {
    auto c = validCharacter();
    // Each count and circle from here on is out of range, one even negative. Such values steer the
    // loops in Validate, which must stop at the ends of the arrays.
    c->FirstDiscipline.CircleReached = 60;
    c->FirstDiscipline.Circles.edit()[2].NumberOfTalents = 100;
    c->SecondDiscipline.CircleReached = 70;
    c->SecondDiscipline.Circles.edit()[1].NumberOfTalents = -5;
    c->HasVersatility = true;
    c->VersatilityTalentCount = 1000;
    c->ArtisanSkillCount = 500;
    // The spell count is reported as it stands, 9999, although no more spells may be read than the
    // list has room for.
    c->SpellCounts[0] = 9999;
    tables.addSpellList("Warrior", "Warrior Magic");
    c->FirstDiscipline.SpellLimit = 3;
    std::string text;
    // The returned count is ignored on purpose, and the check below looks for one message only,
    // since the rest depends on the damage.
    c->Validate(text); // no crash, no hang; findings are whatever the damaged values give
    EXPECT_NE(text.find("You have taken 9999 Warrior Magic spells. Only 3 are allowed.\n"), std::string::npos);
}

} // namespace
