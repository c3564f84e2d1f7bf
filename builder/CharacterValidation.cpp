// Checking a character against the rules of the game: karma, attributes, disciplines and their
// circles, talents, versatility, skills and spells. The possession and thread checks follow in
// validatePossessions.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"
#include "Options.h"

namespace {

std::string str(int64_t value) { return std::to_string(value); }

// An empty part is refused because find on an empty string succeeds at position 0 of whatever text
// is searched, so a race without an identifier would match each restriction.
bool contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

// Circles that exist in a discipline record: 1 .. the circle reached, at most 15.
int circlesOf(int circleReached) { return std::clamp(circleReached, 0, Discipline::circleSlots - 1); }

// Talent loops run from slot 1 up to and including this count. The clamp ends them at the last
// slot of the array even when NumberOfTalents holds a larger figure, and a negative figure gives
// an empty loop.
int slotsOf(const Circle& circle) { return std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1); }

// No bounds check here: callers pass 1 or a circle already limited by circlesOf.
const Circle& circleOf(const Discipline& discipline, int c) {
    return discipline.Circles[static_cast<std::size_t>(c)];
}

// Rank of the first-discipline talent a second-discipline talent links to; 0 when the link names
// no slot of the record.
int linkedRank(const Discipline& first, const TalentRanks& talent) {
    // The link comes from the record, so both parts are checked before they index the first
    // discipline. A link that points outside counts as rank 0, which the callers treat as a talent
    // not raised.
    if (talent.LinkCircle < 1 || talent.LinkCircle >= Discipline::circleSlots || talent.LinkSlot < 0 ||
        talent.LinkSlot >= Circle::talentSlots)
        return 0;
    return first.ranks(talent.LinkCircle, talent.LinkSlot).Rank;
}

// "An " before a vowel, "A " otherwise.
std::string articleFor(const std::string& name) {
    if (name.empty())
        return "A ";
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for letters beyond ASCII.
    switch (std::tolower(static_cast<unsigned char>(name[0]))) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u': return "An ";
    default: return "A ";
    }
}

// Sum of the maximum-karma modifiers of the abilities of circles 4 .. the circle reached.
int64_t karmaModifiers(const Discipline& discipline) {
    int64_t sum = 0;
    // At circle 3 or below the loop does not run and the sum is 0; at circle 6 the abilities of
    // circles 4, 5 and 6 are added. A slot whose CircleReached is 0 therefore adds nothing, even
    // when its record still holds the abilities of a discipline that was dropped.
    for (int c = 4; c <= circlesOf(discipline.CircleReached); ++c)
        sum += circleOf(discipline, c).Ability.MaximumKarmaModifier;
    return sum;
}

// The circle advancement check of one discipline: for every circle c from 2 up, at least c + 3
// talents of the lower circles at rank c, one of them from circle c - 1. `rankOf` gives the rank
// that counts for a talent's ranks.
template <class RankOf>
int checkCircles(const Discipline& discipline, RankOf rankOf, std::string& text) {
    int errors = 0;
    // Each circle is checked on its own, so a character can collect errors for several circles,
    // and two for the same one. For c = 5 the count needs 8 talents at rank 5 or more from circles
    // 1 to 4, and one of those must come from circle 4. The text is appended directly here; the
    // caller must add the returned number to its error count.
    for (int c = 2; c <= circlesOf(discipline.CircleReached); ++c) {
        int count = 0;
        bool fromPreviousCircle = false;
        for (int lower = 1; lower < c; ++lower) {
            const Circle& circle = circleOf(discipline, lower);
            // Slots are counted from 1, so slot 0 takes no part in the count.
            for (int t = 1; t <= slotsOf(circle); ++t)
                if (rankOf(discipline.ranks(lower, t)) >= c) {
                    ++count;
                    if (lower == c - 1)
                        fromPreviousCircle = true;
                }
        }
        // For c = 2 the only lower circle is 1, so five of its talents need rank 2. Four raised
        // talents bring this error but not the next one, since one talent of circle 1 is enough
        // for that.
        if (count < c + 3) {
            text += "To advance to " + discipline.Name + " circle " + str(c) + ", you need at least " + str(c + 3) +
                    " talents at rank " + str(c) + ".\n";
            ++errors;
        }
        if (!fromPreviousCircle) {
            text += "To advance to " + discipline.Name + " circle " + str(c) + ", you need one talent from circle " +
                    str(c - 1) + " at rank " + str(c) + ".\n";
            ++errors;
        }
    }
    return errors;
}

// Shared by the artisan, knowledge and general lists, whose entries only need a FreeRanks member.
int freeRanks(const auto& list, int count) {
    int sum = 0;
    for (const auto& entry : used(list, count))
        sum += entry.FreeRanks;
    return sum;
}

// ---- The checks, in the order Validate runs them ----------------------------------------

// Karma: the race's maximum plus the circle abilities from circle 4 of each discipline.
void karma(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    // The limit is worked out anew on each run from the race and both disciplines. Karma equal to
    // the limit is accepted.
    const int64_t karmaLimit =
        c.RaceData.MaximumKarma + karmaModifiers(c.FirstDiscipline) + karmaModifiers(c.SecondDiscipline);
    if (c.CurrentKarma > karmaLimit)
        out.error("Your current Karma (" + str(c.CurrentKarma) + ") exceeds your limit (" + str(karmaLimit) + ").\n");
    else if (c.CurrentKarma < 0)
        out.error("You have less than zero Karma points (" + str(c.CurrentKarma) + ").\n");
}

// One attribute increase per circle of the first discipline after the first.
void attributeIncreases(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    const int firstCircle = c.FirstDiscipline.CircleReached;
    // Circles 0 and 1 both allow no increase; circle 5 allows four. The test also keeps circle 0
    // from giving an allowance of -1.
    const int64_t increasesAllowed = firstCircle > 1 ? int64_t{firstCircle} - 1 : 0;
    // The first term is widened, which makes the whole sum 64-bit, so large values read from a
    // file cannot overflow it.
    const int64_t increases = int64_t{c.DexterityIncreases} + c.StrengthIncreases + c.ToughnessIncreases +
                              c.PerceptionIncreases + c.WillpowerIncreases + c.CharismaIncreases;
    if (increases > increasesAllowed) {
        // The warning states the rule and the error after it gives the numbers, so the two belong
        // together and in this order.
        out.warning("You can make one attribute increase every circle of the first Discipline, except the first.\n");
        out.error("Currently, you have made " + str(increases) + " increases; only " + str(increasesAllowed) +
                  " are allowed.\n");
    }
}

// Only overspending is reported; points left over bring no finding here.
void attributePoints(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    if (c.AttributePointsSpent > c.AttributePoints)
        out.error("You have spent more attribute points (" + str(c.AttributePointsSpent) + ") than allowed (" +
                  str(c.AttributePoints) + ").\n");
}

// Races barred from disciplines: the restriction names the race's identifier.
void raceBarredFromDiscipline(Character& c, const Lookup&, const OptionsFormFields& options,
                              ValidationFindings& out) {
    if (!options.RestrictDisciplinesByRace)
        return;
    // The circle test comes first because an emptied slot can still carry the restrictions of the
    // discipline it held before. Each barred discipline gets an error of its own.
    for (const Discipline* discipline : {&c.FirstDiscipline, &c.SecondDiscipline})
        if (discipline->CircleReached >= 1 && contains(discipline->RacialRestrictions, c.RaceData.Identifier))
            out.error(articleFor(c.RaceData.Name) + c.RaceData.Name + " can't learn the " + discipline->Name +
                      " Discipline.\n");
}

void unofficialDisciplines(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    // Without a first discipline the second is not looked at either.
    if (c.FirstDiscipline.CircleReached < 1)
        return;
    auto unofficial = [&](const Discipline& discipline) {
        // Whatever is not exactly "Yes", an empty text included, counts as unofficial.
        if (discipline.Official != "Yes")
            out.warning("The Discipline '" + discipline.Name + "' is unofficial, and may upset the game balance.\n");
    };
    unofficial(c.FirstDiscipline);
    if (c.SecondDiscipline.CircleReached >= 1)
        unofficial(c.SecondDiscipline);
}

// Eight free talent ranks in the first circle of the first discipline.
void freeTalentRanks(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    if (c.FirstDiscipline.CircleReached < 1)
        return;
    // A positive figure means ranks still to be given out, a negative one ranks taken beyond the
    // eight. With left = -2 the error reports 8 - (-2) = 10 ranks taken.
    const int16_t left = static_cast<int16_t>(c.FreeTalentRanksLeft());
    if (left > 0)
        out.warning("You have " + str(left) + " unused free Talent ranks.\n");
    else if (left < 0)
        out.error("You have taken " + str(8 - left) + " free Talent ranks; only eight are allowed.\n");
}

void firstDisciplineCircles(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    // Circle 1 has no lower circles to check, so the check starts at circle 2. Only the talent's
    // own Rank counts here; links matter for the second discipline alone.
    if (c.FirstDiscipline.CircleReached >= 2)
        out.errors += checkCircles(
            c.FirstDiscipline, [](const TalentRanks& talent) { return talent.Rank; }, out.text);
}

void secondDiscipline(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    const int secondCircle = c.SecondDiscipline.CircleReached;
    if (secondCircle < 1)
        return;
    // This compares with the first discipline's present circle, so the rule is tested on every
    // validation and not just when the second discipline is chosen.
    if (c.SecondDisciplineMinCircle > c.FirstDiscipline.CircleReached)
        out.error("To gain a second Discipline, you must be at circle " + str(c.SecondDisciplineMinCircle) +
                  " or more in your first discipline.\n");

    // A linked talent is judged by the first discipline's rank alone.
    const Circle& circleOne = circleOf(c.SecondDiscipline, 1);
    // One flag for the whole circle: however many talents are unraised, a single error is
    // reported.
    bool circleOneRaised = true;
    for (int t = 1; t <= slotsOf(circleOne); ++t) {
        const TalentRanks& talent = c.SecondDiscipline.ranks(1, t);
        // LinkCircle 0 means no link. For a linked talent its own rank is ignored here: own rank 3
        // with a linked rank of 0 still counts as unraised.
        const int rank = talent.LinkCircle != 0 ? linkedRank(c.FirstDiscipline, talent) : talent.Rank;
        if (rank == 0)
            circleOneRaised = false;
    }
    if (!circleOneRaised)
        out.error("When gaining a second Discipline, all circle 1 Talents must be raised to rank 1.\n");

    if (secondCircle >= 2) {
        const Discipline& first = c.FirstDiscipline;
        out.errors += checkCircles(
            c.SecondDiscipline,
            // Its own rank counts, or else the rank of the talent it links to.
            [&first](const TalentRanks& talent) {
                // Unlike the circle 1 check above, the better of the two ranks counts. Own rank 3
                // linked to a talent at rank 5 counts as 5, and a link that points nowhere gives 0
                // and leaves the own rank standing.
                return talent.LinkCircle != 0 ? std::max(talent.Rank, linkedRank(first, talent)) : talent.Rank;
            },
            out.text);
    }
}

void versatility(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    if (!c.HasVersatility)
        return;
    const int firstCircle = c.FirstDiscipline.CircleReached;
    // The rank of the Versatility talent is the number of talents it allows, so a count equal to
    // the rank passes.
    if (c.VersatilityTalentCount > c.VersatilityTalent.Rank)
        out.error("You have taken more Versatility Talents (" + str(c.VersatilityTalentCount) +
                  ") than your Versatility rank(" + str(c.VersatilityTalent.Rank) + ").\n");
    for (auto [i, talent] : indexed(used(c.VersatilityTalents, c.VersatilityTalentCount))) {
        // The circles are kept in a list parallel to the talents and share their index. Code that
        // removes or reorders talents must treat both lists alike, or a talent is judged by
        // another one's circle.
        const int circle = c.VersatilityTalentCircles[static_cast<std::size_t>(i)];
        if (circle > firstCircle)
            out.error("The Versatility Talent " + talent.Name + "'s equivalent Circle (" + str(circle) +
                      ") is greater than your first Discipline Circle (" + str(firstCircle) + ").\n");
    }
}

// Free skill ranks: one artisan and two knowledge ranks; the ranks beyond them count against
// the general allowance together with every free general rank. Stores the ranks still free.
void freeSkillRanks(Character& c, const Lookup& lookup, const OptionsFormFields&, ValidationFindings& out) {
    // Example: 3 artisan, 1 knowledge and 4 general free ranks with a Charisma step of 5. Artisan
    // leaves a surplus of 2, knowledge leaves one rank unused and adds no surplus, general raises
    // the surplus to 6. The allowance is 5 + 3 = 8, so FreeGeneralRanks becomes 2 and both
    // remaining figures bring a warning.
    const int artisan = freeRanks(c.ArtisanSkills, c.ArtisanSkillCount);
    int64_t surplus = 0;
    if (artisan == 0) {
        c.FreeArtisanRanks = 1;
    } else {
        c.FreeArtisanRanks = 0;
        surplus = int64_t{artisan} - 1;
    }
    const int knowledge = freeRanks(c.KnowledgeSkills, c.KnowledgeSkillCount);
    if (knowledge == 0) {
        // Unused knowledge ranks stay in their own field and are not credited to the general
        // allowance.
        c.FreeKnowledgeRanks = 2;
    } else if (knowledge == 1) {
        c.FreeKnowledgeRanks = 1;
    } else {
        c.FreeKnowledgeRanks = 0;
        surplus += int64_t{knowledge} - 2;
    }
    surplus += freeRanks(c.GeneralSkills, c.GeneralSkillCount);
    // The increases are taken off first, so the allowance follows the Charisma before any
    // increases: value 16 with 2 increases reads the row for 14.
    const int64_t allowance = int64_t{lookup.attributeRow(c.CharismaValue - c.CharismaIncreases).Step} + 3;
    // The difference is taken in 64 bits and then stored as int. It is negative when more was
    // taken than allowed, and the branch below turns that into an error.
    c.FreeGeneralRanks = static_cast<int>(allowance - surplus);
    if (c.FreeArtisanRanks > 0)
        out.warning("You haven't taken your free artisan skill.\n");
    if (c.FreeKnowledgeRanks > 0)
        out.warning("You have " + str(c.FreeKnowledgeRanks) + " unused free knowledge skill ranks.\n");
    if (c.FreeGeneralRanks > 0)
        out.warning("You have " + str(c.FreeGeneralRanks) + " unused free generic skill ranks.\n");
    else if (c.FreeGeneralRanks < 0)
        out.error("You have taken more free Generic skill ranks (" + str(surplus) + ") than you're allowed (" +
                  str(allowance) + ").\n");
}

// Spell lists of the tables that the character holds a list for.
int spellListCount(const Lookup& lookup) {
    // The index runs through the tables' keys and names as well as the character's own lists, so
    // the smaller capacity of the two is the limit.
    return std::clamp(lookup.SpellListCount, 0, std::min(Character::SpellListCapacity, Lookup::SpellListCapacity));
}

// Free spell circles (warnings): each discipline with spells against the circles of its list.
void spellCircles(Character& c, const Lookup& lookup, const OptionsFormFields&, ValidationFindings& out) {
    const int firstCircle = c.FirstDiscipline.CircleReached;
    if (firstCircle < 1)
        return;
    auto circlesTaken = [&](int list) {
        const auto l = static_cast<std::size_t>(list);
        int64_t sum = 0;
        // The circle of a spell is text; one that does not read as a number adds 0 instead of
        // stopping the sum.
        for (const Spell& spell : used(c.Spells[l], c.SpellCounts[l]))
            sum += toInteger(spell.Circle).value_or(0);

        return sum;
    };
    auto freeCirclesWarning = [&](int list, int64_t freeCircles) {
        const int64_t taken = circlesTaken(list);
        // Having taken as many circles as are free, or more, brings no finding: this check only
        // reminds of unused ones.
        if (taken < freeCircles)
            out.warning("You have only taken " + str(taken) + " " +
                        lookup.SpellListName[static_cast<std::size_t>(list)] + " spell circles. You still have " +
                        str(freeCircles - taken) + " free circles left.\n");
    };
    for (int list = 0; list < spellListCount(lookup); ++list) {
        const std::string& key = lookup.SpellListKey[static_cast<std::size_t>(list)];
        // The list belongs to a discipline when its key equals the Identifier. A SpellLimit of -1
        // leaves the discipline out, here and in spellLimits.
        if (key == c.FirstDiscipline.Identifier && c.FirstDiscipline.SpellLimit != -1) {
            // The step of Willpower without its increases stands in for circle 1, and each later
            // circle adds twice its number. Step 6 at circle 4 gives 6 + 4 + 6 + 8 = 24 free
            // circles.
            int64_t freeCircles = lookup.attributeRow(c.WillpowerValue - c.WillpowerIncreases).Step;
            for (int circle = 2; circle <= circlesOf(firstCircle); ++circle)
                freeCircles += 2 * circle;
            freeCirclesWarning(list, freeCircles);
        }
        if (key == c.SecondDiscipline.Identifier && c.SecondDiscipline.SpellLimit != -1) {
            // The second discipline gets no Willpower step, and its circle 1 counts like the
            // others: circle 3 gives 2 + 4 + 6 = 12.
            int64_t freeCircles = 0;
            for (int circle = 1; circle <= circlesOf(c.SecondDiscipline.CircleReached); ++circle)
                freeCircles += 2 * circle;
            freeCirclesWarning(list, freeCircles);
        }
    }
}

// Spell limits (errors): the spells of a discipline's list against the discipline's limit.
void spellLimits(Character& c, const Lookup& lookup, const OptionsFormFields&, ValidationFindings& out) {
    for (const Discipline* discipline : {&c.FirstDiscipline, &c.SecondDiscipline}) {
        if (discipline->CircleReached < 1 || discipline->SpellLimit == -1)
            continue;
        for (int list = 0; list < spellListCount(lookup); ++list) {
            const auto l = static_cast<std::size_t>(list);
            if (lookup.SpellListKey[l] != discipline->Identifier)
                continue;
            // The limit applies to the number of spells, not to the sum of their circles, and
            // reaching it exactly is allowed.
            if (c.SpellCounts[l] > discipline->SpellLimit)
                out.error("You have taken " + str(c.SpellCounts[l]) + " " + lookup.SpellListName[l] +
                          " spells. Only " + str(discipline->SpellLimit) + " are allowed.\n");
            // Only the first list with a matching key is judged, so a discipline gets at most one
            // error here.
            break;
        }
    }
}

// The order of the entries is the order of the findings in the text. A new check needs the same
// four parameters and an entry here, as validateRules runs only what this table holds.
constexpr ValidationCheck ruleChecks[] = {
    {"karma", karma},
    {"attribute increases", attributeIncreases},
    {"attribute points", attributePoints},
    {"race barred from a discipline", raceBarredFromDiscipline},
    {"unofficial disciplines", unofficialDisciplines},
    {"free talent ranks", freeTalentRanks},
    {"circles of the first discipline", firstDisciplineCircles},
    {"second discipline", secondDiscipline},
    {"versatility", versatility},
    {"free skill ranks", freeSkillRanks},
    {"spell circles", spellCircles},
    {"spell limits", spellLimits},
};

} // namespace

// Both passes write to the same findings, rules first, so the returned count covers the two of
// them.
int Character::Validate(std::string& text, const Lookup& lookup, const OptionsFormFields& options) {
    ValidationFindings out{text};
    validateRules(out, lookup, options);
    validatePossessions(out, lookup, options);
    return out.errors;
}

// A failed check does not stop the ones after it, so the user sees all findings at once. The
// character is passed as changeable because freeSkillRanks stores the remaining ranks in it.
void Character::validateRules(ValidationFindings& out, const Lookup& lookup, const OptionsFormFields& options) {
    for (const ValidationCheck& check : ruleChecks)
        check.run(*this, lookup, options, out);
}
