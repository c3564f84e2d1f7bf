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

bool contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

// Circles that exist in a discipline record: 1 .. the circle reached, at most 15.
int circlesOf(int circleReached) { return std::clamp(circleReached, 0, Discipline::circleSlots - 1); }

int slotsOf(const Circle& circle) { return std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1); }

const Circle& circleOf(const Discipline& discipline, int c) {
    return discipline.Circles[static_cast<std::size_t>(c)];
}

// Rank of the first-discipline talent a second-discipline talent links to; 0 when the link names
// no slot of the record.
int linkedRank(const Discipline& first, const Talent& talent) {
    if (talent.LinkCircle < 1 || talent.LinkCircle >= Discipline::circleSlots || talent.LinkSlot < 0 ||
        talent.LinkSlot >= Circle::talentSlots)
        return 0;
    return circleOf(first, talent.LinkCircle).Talents[static_cast<std::size_t>(talent.LinkSlot)].Rank;
}

// "An " before a vowel, "A " otherwise.
std::string articleFor(const std::string& name) {
    if (name.empty())
        return "A ";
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
    for (int c = 4; c <= circlesOf(discipline.CircleReached); ++c)
        sum += circleOf(discipline, c).Ability.MaximumKarmaModifier;
    return sum;
}

// The circle advancement check of one discipline: for every circle c from 2 up, at least c + 3
// talents of the lower circles at rank c, one of them from circle c - 1. `rankOf` gives the rank
// that counts for a talent.
template <class RankOf>
int checkCircles(const Discipline& discipline, RankOf rankOf, std::string& text) {
    int errors = 0;
    for (int c = 2; c <= circlesOf(discipline.CircleReached); ++c) {
        int count = 0;
        bool fromPreviousCircle = false;
        for (int lower = 1; lower < c; ++lower) {
            const Circle& circle = circleOf(discipline, lower);
            for (int t = 1; t <= slotsOf(circle); ++t)
                if (rankOf(circle.Talents[static_cast<std::size_t>(t)]) >= c) {
                    ++count;
                    if (lower == c - 1)
                        fromPreviousCircle = true;
                }
        }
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

int freeRanks(const auto& list, int count) {
    int sum = 0;
    for (int i = 0; i < std::clamp(count, 0, static_cast<int>(list.size())); ++i)
        sum += list[static_cast<std::size_t>(i)].FreeRanks;
    return sum;
}

} // namespace

int Character::Validate(std::string& text, const Lookup& lookup, const OptionsFormFields& options) {
    const int errors = validateRules(text, lookup, options);
    return errors + validatePossessions(text, lookup, options);
}

int Character::validateRules(std::string& text, const Lookup& lookup, const OptionsFormFields& options) {
    const int firstCircle = FirstDiscipline.CircleReached;
    const int secondCircle = SecondDiscipline.CircleReached;
    int errors = 0;
    auto error = [&](const std::string& message) {
        text += message;
        ++errors;
    };
    auto warning = [&](const std::string& message) { text += message; };

    // Karma: the race's maximum plus the circle abilities from circle 4 of each discipline.
    const int64_t karmaLimit = RaceData.MaximumKarma + karmaModifiers(FirstDiscipline) + karmaModifiers(SecondDiscipline);
    if (CurrentKarma > karmaLimit)
        error("Your current Karma (" + str(CurrentKarma) + ") exceeds your limit (" + str(karmaLimit) + ").\n");
    else if (CurrentKarma < 0)
        error("You have less than zero Karma points (" + str(CurrentKarma) + ").\n");

    // One attribute increase per circle of the first discipline after the first.
    const int64_t increasesAllowed = firstCircle > 1 ? int64_t{firstCircle} - 1 : 0;
    const int64_t increases = int64_t{DexterityIncreases} + StrengthIncreases + ToughnessIncreases +
                              PerceptionIncreases + WillpowerIncreases + CharismaIncreases;
    if (increases > increasesAllowed) {
        text += "You can make one attribute increase every circle of the first Discipline, except the first.\n";
        error("Currently, you have made " + str(increases) + " increases; only " + str(increasesAllowed) +
              " are allowed.\n");
    }

    if (AttributePointsSpent > AttributePoints)
        error("You have spent more attribute points (" + str(AttributePointsSpent) + ") than allowed (" +
              str(AttributePoints) + ").\n");

    // Races barred from disciplines: the restriction names the race's identifier.
    if (options.RestrictDisciplinesByRace) {
        auto barred = [&](const Discipline& discipline, int circle) {
            if (circle >= 1 && contains(discipline.RacialRestrictions, RaceData.Identifier))
                error(articleFor(RaceData.Name) + RaceData.Name + " can't learn the " + discipline.Name +
                      " Discipline.\n");
        };
        barred(FirstDiscipline, firstCircle);
        barred(SecondDiscipline, secondCircle);
    }

    if (firstCircle >= 1) {
        auto unofficial = [&](const Discipline& discipline) {
            if (discipline.Official != "Yes")
                warning("The Discipline '" + discipline.Name + "' is unofficial, and may upset the game balance.\n");
        };
        unofficial(FirstDiscipline);
        if (secondCircle >= 1)
            unofficial(SecondDiscipline);
    }

    // Eight free talent ranks in the first circle of the first discipline.
    if (firstCircle >= 1) {
        const int16_t left = static_cast<int16_t>(FreeTalentRanksLeft());
        if (left > 0)
            warning("You have " + str(left) + " unused free Talent ranks.\n");
        else if (left < 0)
            error("You have taken " + str(8 - left) + " free Talent ranks; only eight are allowed.\n");
    }

    if (firstCircle >= 2)
        errors += checkCircles(FirstDiscipline, [](const Talent& talent) { return talent.Rank; }, text);

    if (secondCircle >= 1) {
        if (SecondDisciplineMinCircle > firstCircle)
            error("To gain a second Discipline, you must be at circle " + str(SecondDisciplineMinCircle) +
                  " or more in your first discipline.\n");

        // A linked talent is judged by the first discipline's rank alone.
        const Circle& circleOne = circleOf(SecondDiscipline, 1);
        bool circleOneRaised = true;
        for (int t = 1; t <= slotsOf(circleOne); ++t) {
            const Talent& talent = circleOne.Talents[static_cast<std::size_t>(t)];
            const int rank = talent.LinkCircle != 0 ? linkedRank(FirstDiscipline, talent) : talent.Rank;
            if (rank == 0)
                circleOneRaised = false;
        }
        if (!circleOneRaised)
            error("When gaining a second Discipline, all circle 1 Talents must be raised to rank 1.\n");

        if (secondCircle >= 2) {
            const Discipline& first = FirstDiscipline;
            errors += checkCircles(
                SecondDiscipline,
                // Its own rank counts, or else the rank of the talent it links to.
                [&first](const Talent& talent) {
                    return talent.LinkCircle != 0 ? std::max(talent.Rank, linkedRank(first, talent)) : talent.Rank;
                },
                text);
        }
    }

    if (HasVersatility) {
        if (VersatilityTalentCount > VersatilityTalent.Rank)
            error("You have taken more Versatility Talents (" + str(VersatilityTalentCount) +
                  ") than your Versatility rank(" + str(VersatilityTalent.Rank) + ").\n");
        for (int i = 0; i < std::clamp(VersatilityTalentCount, 0, VersatilityTalentCapacity); ++i) {
            const int circle = VersatilityTalentCircles[static_cast<std::size_t>(i)];
            if (circle > firstCircle)
                error("The Versatility Talent " + VersatilityTalents[static_cast<std::size_t>(i)].Name +
                      "'s equivalent Circle (" + str(circle) + ") is greater than your first Discipline Circle (" +
                      str(firstCircle) + ").\n");
        }
    }

    // Free skill ranks: one artisan and two knowledge ranks; the ranks beyond them count against
    // the general allowance together with every free general rank.
    const int artisan = freeRanks(ArtisanSkills, ArtisanSkillCount);
    int64_t surplus = 0;
    if (artisan == 0) {
        FreeArtisanRanks = 1;
    } else {
        FreeArtisanRanks = 0;
        surplus = int64_t{artisan} - 1;
    }
    const int knowledge = freeRanks(KnowledgeSkills, KnowledgeSkillCount);
    if (knowledge == 0) {
        FreeKnowledgeRanks = 2;
    } else if (knowledge == 1) {
        FreeKnowledgeRanks = 1;
    } else {
        FreeKnowledgeRanks = 0;
        surplus += int64_t{knowledge} - 2;
    }
    surplus += freeRanks(GeneralSkills, GeneralSkillCount);
    const int64_t allowance = int64_t{lookup.attributeRow(CharismaValue - CharismaIncreases).Step} + 3;
    FreeGeneralRanks = static_cast<int>(allowance - surplus);
    if (FreeArtisanRanks > 0)
        warning("You haven't taken your free artisan skill.\n");
    if (FreeKnowledgeRanks > 0)
        warning("You have " + str(FreeKnowledgeRanks) + " unused free knowledge skill ranks.\n");
    if (FreeGeneralRanks > 0)
        warning("You have " + str(FreeGeneralRanks) + " unused free generic skill ranks.\n");
    else if (FreeGeneralRanks < 0)
        error("You have taken more free Generic skill ranks (" + str(surplus) + ") than you're allowed (" +
              str(allowance) + ").\n");

    // Spells: free circles (warnings), then the spell limits (errors).
    const int listCount = std::clamp(lookup.SpellListCount, 0, std::min(SpellListCapacity, Lookup::SpellListCapacity));
    auto circlesTaken = [&](int list) {
        const auto l = static_cast<std::size_t>(list);
        int64_t sum = 0;
        for (int i = 0; i < std::clamp(SpellCounts[l], 0, SpellCapacity); ++i)
            sum += toInteger(Spells[l][static_cast<std::size_t>(i)].Circle).value_or(0);
        return sum;
    };
    auto freeCirclesWarning = [&](int list, int64_t freeCircles) {
        const int64_t taken = circlesTaken(list);
        if (taken < freeCircles)
            warning("You have only taken " + str(taken) + " " + lookup.SpellListName[static_cast<std::size_t>(list)] +
                    " spell circles. You still have " + str(freeCircles - taken) + " free circles left.\n");
    };
    if (firstCircle >= 1) {
        for (int list = 0; list < listCount; ++list) {
            const std::string& key = lookup.SpellListKey[static_cast<std::size_t>(list)];
            if (key == FirstDiscipline.Identifier && FirstDiscipline.SpellLimit != -1) {
                int64_t freeCircles = lookup.attributeRow(WillpowerValue - WillpowerIncreases).Step;
                for (int c = 2; c <= circlesOf(firstCircle); ++c)
                    freeCircles += 2 * c;
                freeCirclesWarning(list, freeCircles);
            }
            if (key == SecondDiscipline.Identifier && SecondDiscipline.SpellLimit != -1) {
                int64_t freeCircles = 0;
                for (int c = 1; c <= circlesOf(secondCircle); ++c)
                    freeCircles += 2 * c;
                freeCirclesWarning(list, freeCircles);
            }
        }
    }
    auto spellLimit = [&](const Discipline& discipline, int circle) {
        if (circle < 1 || discipline.SpellLimit == -1)
            return;
        for (int list = 0; list < listCount; ++list) {
            const auto l = static_cast<std::size_t>(list);
            if (lookup.SpellListKey[l] != discipline.Identifier)
                continue;
            if (SpellCounts[l] > discipline.SpellLimit)
                error("You have taken " + str(SpellCounts[l]) + " " + lookup.SpellListName[l] + " spells. Only " +
                      str(discipline.SpellLimit) + " are allowed.\n");
            return;
        }
    };
    spellLimit(FirstDiscipline, firstCircle);
    spellLimit(SecondDiscipline, secondCircle);

    return errors;
}
