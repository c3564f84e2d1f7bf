// The legend points every category of the character has cost so far, and the breakdown window.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Character.h"
#include "Functions.h"
#include "LPBreakDown.h"
#include "Lookup.h"

namespace {

// Sums are kept modulo 2^32 and read as signed at the end, so that absurd ranks from a file wrap
// like the 32-bit totals they are instead of overflowing.
using Sum = uint32_t;

int asInt(Sum sum) { return static_cast<int32_t>(sum); }
Sum asSum(int value) { return static_cast<Sum>(value); }

// 100 x Fib[k + offset] for k = from .. to. Indices outside the table are taken at its nearest
// entry; the loop is bounded by the table, whatever the ranks.
Sum fibonacciCost(const Lookup& lookup, int64_t from, int64_t to, int offset) {
    constexpr int64_t last = Lookup::FibonacciCapacity - 1;
    Sum sum = 0;
    const int64_t first = std::max<int64_t>(from, -static_cast<int64_t>(offset)); // lower ones read Fib[0] = 0
    const int64_t end = to;
    if (first > end)
        return 0;
    const int64_t tableEnd = std::min<int64_t>(end, last - offset);
    for (int64_t k = first; k <= tableEnd; ++k)
        sum += 100u * static_cast<Sum>(lookup.Fibonacci[static_cast<std::size_t>(k + offset)]);
    const int64_t beyond = end - std::max<int64_t>(first, tableEnd + 1) + 1;
    if (beyond > 0)
        sum += static_cast<Sum>(beyond) * 100u * static_cast<Sum>(lookup.Fibonacci[last]);
    return sum;
}

int fibonacciEntry(const Lookup& lookup, int index) {
    return lookup.Fibonacci[static_cast<std::size_t>(std::clamp(index, 0, Lookup::FibonacciCapacity - 1))];
}

// Offset of the cost column of a talent circle: circles 1-4 tier 0, 5-8 tier 1, 9-12 tier 2,
// 13-15 tier 3; -1 for no tier.
int circleTier(int circle) {
    if (circle >= 0 && circle <= 4)
        return 0;
    if (circle >= 5 && circle <= 8)
        return 1;
    if (circle >= 9 && circle <= 12)
        return 2;
    if (circle >= 13 && circle <= 15)
        return 3;
    return -1;
}

// Circles of a discipline that are looped over: 1 .. the circle reached, within the record.
int circlesReached(const Discipline& discipline) {
    return std::clamp(discipline.CircleReached, 0, Discipline::circleSlots - 1);
}

int talentSlots(const Circle& circle) { return std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1); }

// First rank of a circle-1 talent of the second discipline.
Sum secondDisciplineFirstRankCost(const Lookup& lookup, const std::string& rule, int startCircle) {
    if (rule == "Second Edition") {
        const int s = std::clamp(startCircle, 1, 15);
        return 100u * asSum(fibonacciEntry(lookup, s + 1 + circleTier(s)));
    }
    if (rule == "First Edition") {
        switch (startCircle) {
        case 1: return 1000;
        case 2: return 800;
        case 3: return 600;
        case 4: return 400;
        case 5: return 200;
        default: return 100;
        }
    }
    if (rule == "As First Discipline (100 LP)")
        return 100;
    // An amount, with points grouping the thousands ("14.400"); anything else costs nothing.
    std::string digits;
    for (char c : rule)
        if (c != '.')
            digits += c;
    const int amount = toInteger(digits).value_or(0);
    return amount > 0 ? asSum(amount) : 0;
}

using Rows = std::vector<std::pair<std::string, int>>;

// Row 0 holds the total; rows 1.. the entries, or one empty row when there are none.
void fillGrid(LPBreakDownServices* form, LPBreakDownGrid grid, const Rows& rows, int total) {
    if (!form)
        return;
    form->setRowCount(grid, rows.empty() ? 2 : static_cast<int>(rows.size()) + 1);
    form->setCell(grid, 0, 0, "Total");
    form->setCell(grid, 1, 0, std::to_string(total));
    if (rows.empty()) {
        form->setCell(grid, 0, 1, "");
        form->setCell(grid, 1, 1, "");
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        form->setCell(grid, 0, row, rows[i].first);
        form->setCell(grid, 1, row, std::to_string(rows[i].second));
    }
}

void showEdit(LPBreakDownServices* form, LPBreakDownEdit edit, int value) {
    if (form)
        form->setEditText(edit, std::to_string(value));
}

} // namespace

int Character::LegendPointsSpent(const Lookup& lookup, LPBreakDownServices* form) {

    // Karma.
    KarmaLPSpent = asInt(asSum(KarmaBought) * asSum(RaceData.KarmaCost));
    showEdit(form, LPBreakDownEdit::KarmaEdit, KarmaLPSpent);

    // Attribute increases: each attribute's k-th increase costs 100 x Fib[k + 4].
    Sum attributes = 0;
    for (int increases : {DexterityIncreases, StrengthIncreases, ToughnessIncreases, PerceptionIncreases,
                          WillpowerIncreases, CharismaIncreases})
        attributes += fibonacciCost(lookup, 1, increases, 4);
    showEdit(form, LPBreakDownEdit::AttributesEdit, asInt(attributes));

    // Talents.
    Sum talents = 0;
    Rows talentRows;
    auto addTalentRow = [&](const std::string& name, Sum cost) {
        talents += cost;
        talentRows.emplace_back(name, asInt(cost));
    };

    for (int c = 1; c <= circlesReached(FirstDiscipline); ++c) {
        const Circle& circle = FirstDiscipline.Circles[static_cast<std::size_t>(c)];
        const int tier = circleTier(c);
        for (int t = 1; t <= talentSlots(circle); ++t) {
            const TalentRanks& ranks = FirstDiscipline.ranks(c, t);
            if (ranks.Rank <= 0)
                continue;
            // Free ranks lower the cost only in circles 1 to 4.
            const Sum cost = tier == 0 ? fibonacciCost(lookup, int64_t{ranks.FreeRanks} + 1, ranks.Rank, 0)
                                       : fibonacciCost(lookup, 1, ranks.Rank, tier);
            addTalentRow(circle.Talents[static_cast<std::size_t>(t)].Name, cost);
        }
    }

    if (SecondDiscipline.CircleReached > 0) {
        const bool secondEdition = SecondDisciplineNextRankCost == "Second Edition";
        const int extra = secondEdition ? 2 : 0;
        for (int c = 1; c <= circlesReached(SecondDiscipline); ++c) {
            const Circle& circle = SecondDiscipline.Circles[static_cast<std::size_t>(c)];
            const int tier = circleTier(c);
            for (int t = 1; t <= talentSlots(circle); ++t) {
                const TalentRanks& ranks = SecondDiscipline.ranks(c, t);
                // A talent the first discipline also holds is paid for there.
                if (ranks.Rank <= 0 || ranks.LinkCircle != 0)
                    continue;
                Sum cost;
                if (c == 1)
                    cost = secondDisciplineFirstRankCost(lookup, SecondDisciplineFirstRankCost,
                                                         SecondDisciplineStartCircle) +
                           fibonacciCost(lookup, 2, ranks.Rank, extra);
                else
                    cost = fibonacciCost(lookup, 1, ranks.Rank, tier + extra);
                addTalentRow(circle.Talents[static_cast<std::size_t>(t)].Name, cost);
            }
        }
    }

    // High-circle talents, listed as soon as either discipline reaches their circle.
    const int highestCircle = std::max(FirstDiscipline.CircleReached, SecondDiscipline.CircleReached);
    if (highestCircle >= 8)
        addTalentRow("Leadership", fibonacciCost(lookup, 1, LeadershipTalent.Rank, 1));
    if (highestCircle >= 13)
        addTalentRow("Talent Pattern", fibonacciCost(lookup, 1, TalentPatternTalent.Rank, 1));
    if (highestCircle >= 15)
        addTalentRow("Attribute Pattern", fibonacciCost(lookup, 1, AttributePatternTalent.Rank, 1));

    if (HasVersatility) {
        addTalentRow("Versatility", fibonacciCost(lookup, 1, VersatilityTalent.Rank, 0));
        for (auto [i, talent] : indexed(used(VersatilityTalents, VersatilityTalentCount))) {
            const int tier = circleTier(VersatilityTalentCircles[static_cast<std::size_t>(i)]);
            if (talent.Rank <= 0 || tier < 0)
                continue;
            addTalentRow(talent.Name, fibonacciCost(lookup, 1, talent.Rank, tier));
        }
    }
    fillGrid(form, LPBreakDownGrid::TalentsGrid, talentRows, asInt(talents));

    // Knacks.
    Sum knacks = 0;
    Rows knackRows;
    for (const Knack& knack : used(Knacks, KnackCount)) {
        knacks += asSum(knack.LPCost);
        knackRows.emplace_back(knack.Name, knack.LPCost);
    }
    fillGrid(form, LPBreakDownGrid::KnacksGrid, knackRows, asInt(knacks));

    // Skills: every skill is listed, also those its free ranks pay for.
    Sum skills = 0;
    Rows skillRows;
    auto addSkill = [&](const Skill& skill) {
        const Sum cost = fibonacciCost(lookup, int64_t{skill.FreeRanks} + 1, skill.Rank, 1);
        skills += cost;
        skillRows.emplace_back(skill.Name, asInt(cost));
    };
    for (const Skill& skill : used(ArtisanSkills, ArtisanSkillCount))
        addSkill(skill);
    for (const Skill& skill : used(KnowledgeSkills, KnowledgeSkillCount))
        addSkill(skill);
    for (const GeneralSkill& skill : used(GeneralSkills, GeneralSkillCount))
        addSkill(skill);
    fillGrid(form, LPBreakDownGrid::SkillsGrid, skillRows, asInt(skills));

    // Spells: 100 per circle, less the free circles of a discipline whose list it is.
    Sum spells = 0;
    const int listCount = std::clamp(lookup.SpellListCount, 0, std::min(SpellListCapacity, Lookup::SpellListCapacity));
    for (int list = 0; list < listCount; ++list) {
        const auto l = static_cast<std::size_t>(list);
        int64_t cost = 0;
        for (const Spell& spell : used(Spells[l], SpellCounts[l]))
            cost += 100 * static_cast<int64_t>(toInteger(spell.Circle).value_or(0));
        if (FirstDiscipline.Identifier == lookup.SpellListKey[l]) {
            cost -= 100 * static_cast<int64_t>(lookup.attributeRow(WillpowerValue - WillpowerIncreases).Step);
            for (int c = 2; c <= circlesReached(FirstDiscipline); ++c)
                cost -= 200 * c;
        }
        if (SecondDiscipline.Identifier == lookup.SpellListKey[l])
            for (int c = 1; c <= circlesReached(SecondDiscipline); ++c)
                cost -= 200 * c;
        if (cost > 0)
            spells += static_cast<Sum>(cost);
    }
    showEdit(form, LPBreakDownEdit::SpellsEdit, asInt(spells));

    // Thread items.
    Sum threadItems = 0;
    for (const ThreadItem& item : used(ThreadItems, ThreadItemCount))
        threadItems += asSum(item.LegendPointCost(lookup));
    ThreadItemLPSpent = asInt(threadItems);
    showEdit(form, LPBreakDownEdit::ThreadLPEdit, ThreadItemLPSpent);

    // Familiar and blood magic; a cost is never negative.
    const int familiar = FamiliarData.Active ? std::max(0, FamiliarData.LegendPointCost()) : 0;
    showEdit(form, LPBreakDownEdit::FamiliarEdit, familiar);

    // The single bonds count only while active: the file keeps nothing of an inactive one, so its
    // cost would be gone after the next load.
    Sum bloodMagic = 0;
    if (BloodSwornBond.Active)
        bloodMagic += asSum(std::max(0, BloodSwornBond.LegendPointCost()));
    if (GroupPatternBond.Active)
        bloodMagic += asSum(std::max(0, GroupPatternBond.LegendPointCost()));
    showEdit(form, LPBreakDownEdit::BloodMagicEdit, asInt(bloodMagic));

    Sum patternItems = 0;
    for (PatternItem& item : used(PatternItems, PatternItemCount))
        patternItems += asSum(std::max(0, item.LegendPointCost()));

    showEdit(form, LPBreakDownEdit::PatternItemsEdit, asInt(patternItems));

    // Totals.
    RankLPSpent = asInt(attributes + talents + knacks + skills + spells);
    LegendPointsUsed = asInt(asSum(RankLPSpent) + asSum(KarmaLPSpent) + asSum(ThreadItemLPSpent) + asSum(familiar) +
                             bloodMagic + patternItems + asSum(MiscLegendPoints));
    showEdit(form, LPBreakDownEdit::MiscLPEdit, MiscLegendPoints);
    showEdit(form, LPBreakDownEdit::AwardedEdit, LegendPoints);
    showEdit(form, LPBreakDownEdit::UsedEdit, LegendPointsUsed);
    showEdit(form, LPBreakDownEdit::UnusedEdit, asInt(asSum(LegendPoints) - asSum(LegendPointsUsed)));
    return LegendPointsUsed;
}
