/*
 * Adds up what a character's items and two disciplines contribute, so that one set of sums serves
 * a whole sheet. Prepare starts from an empty context, sums the thread items, looks up the
 * attribute steps, and then builds the joint talent list, which it sorts last. EvaluateTalent
 * works out one talent at a time from those results and must come after Prepare, which sets the
 * character pointer it follows. Both use the Used marks on the thread-item talents: EvaluateTalent
 * sets them, and they stay set until the next Prepare.
 */
#include "ListingContext.h"

#include <algorithm>

#include "Character.h"
#include "DerivedValues.h"
#include "Dialogs.h"
#include "Functions.h"
#include "Lookup.h"
#include "Options.h"

namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Circles 1..reached of a discipline, held within its circle slots.
int reachedCircle(const Discipline& discipline) {
    // The loops over circles start at 1, so a reached circle of 0 or less gives no pass at all,
    // and a value too large stops at the last slot.
    return std::clamp(discipline.CircleReached, 0, Discipline::circleSlots - 1);
}

int talentSlots(const Circle& circle) {
    return std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
}

// Option 0 lets the talents of every item count and option 2 those of none; with other values only
// "Miscellaneous" items count.
bool threadItemTalentsCount(const ThreadItem& item, int16_t option) {
    return (item.ItemType == "Miscellaneous" && option != 2) || option == 0;
}

} // namespace

std::string threadTalentOverflowMessage(int dropped) {
    return "Number of available Thread Item Talents exceeded.\n" + std::to_string(dropped) +
           (dropped == 1 ? " thread item talent was" : " thread item talents were") + " left out of the listing.";
}

// The reset keeps sums, counts and Used marks of an earlier call out of this one. The character is
// kept by pointer, so it has to outlive the later EvaluateTalent calls.
void ListingContext::Prepare(Character& c, const Lookup& lookup, const OptionsFormFields& options,
                             TalentLabels labels) {
    *this = ListingContext{};
    character_ = &c;

    // Effective attributes: value + thread items' bonuses + the intact Blood Sworn bond.
    EffectiveValues = {c.Dexterity(), c.Strength(), c.Toughness(), c.Perception(), c.Willpower(), c.Charisma()};

    for (ThreadItem& item : used(c.ThreadItems, c.ThreadItemCount)) {
        if (!derived::isArmourPiece(item.ItemType)) InitiativeBonus += item.EffectiveInitiativeModifier();
        PhysicalDefenseBonus += item.EffectivePhysicalDefense();
        SpellDefenseBonus += item.EffectiveSpellDefense();
        SocialDefenseBonus += item.EffectiveSocialDefense();
        MovementDexBonus += item.EffectiveMovementDex();
        FlyingDexBonus += item.EffectiveFlyingDex();
        CarryingBonus += item.EffectiveCarryingCapacity();
        RecoveryTestsBonus += item.EffectiveRecoveryTests();
        RecoveryStepBonus += item.EffectiveRecoveryStep();
        MaxKarmaBonus += item.EffectiveMaxKarmaBonus();
        KarmaStepBonus += item.EffectiveKarmaStepBonus();

        if (threadItemTalentsCount(item, options.ThreadItemTalents)) {
            item.MergeTalentBonuses();
            for (auto [k, id] : indexed(used(item.MergedTalentIds, item.MergedTalentCount))) {
                // Items that raise the same talent share one entry: bonuses of 2 and 3 from two
                // items become one entry with 5. A talent that finds no room is counted once for
                // each item that grants it.
                const int bonus = item.MergedTalentBonuses[at(k)];
                const auto end = ThreadTalents.begin() + ThreadTalentCount;
                const std::string& wanted = id; // a lambda may not name a structured binding in every compiler
                const auto found = std::find_if(ThreadTalents.begin(), end,
                                           [&](const ThreadTalentEntry& e) { return e.Identifier == wanted; });
                if (found != end)
                    found->Bonus += bonus;
                else if (!appendBounded(ThreadTalents, ThreadTalentCount, ThreadTalentEntry{id, bonus, false}))
                    ++DroppedThreadTalents;
            }
        }
        item.MergeSpells();
    }
    if (DroppedThreadTalents > 0) dialogs().showMessage(threadTalentOverflowMessage(DroppedThreadTalents));

    for (std::size_t k = 0; k < EffectiveSteps.size(); ++k)
        EffectiveSteps[k] = lookup.attributeRow(EffectiveValues[k]).Step;

    // Both disciplines' talents, the second discipline's shared ones folded into the first's.
    const int c1 = reachedCircle(c.FirstDiscipline);
    // Without a circle in the first discipline the list stays empty, even if the second has
    // circles.
    if (c1 > 0) {
        const Discipline& first = c.FirstDiscipline;
        for (int circle = 1; circle <= c1; ++circle) {
            const Circle& entry = first.Circles[at(circle)];
            for (int t = 1; t <= talentSlots(entry); ++t)
                appendBounded(TalentList, TalentListCount,
                              TalentListEntry{first.talentAt(circle, t),
                                              first.Name + "(" + std::to_string(circle) + ")",
                                              entry.Disciplinary[at(t)]});
        }
        const Discipline& second = c.SecondDiscipline;
        const int c2 = reachedCircle(second);
        for (int circle = 1; circle <= c2; ++circle) {
            const Circle& entry = second.Circles[at(circle)];
            for (int t = 1; t <= talentSlots(entry); ++t) {
                const TalentRules& s = entry.Talents[at(t)];
                const TalentRanks& ranks = second.ranks(circle, t);
                const bool durability = derived::isDurabilityIdentifier(s.Identifier);
                const bool disciplinary = entry.Disciplinary[at(t)];
                // A talent with no link to a first-discipline circle gets its own row. Durability
                // never gets one here, linked or not; it can only be folded into a row that
                // exists.
                if (ranks.LinkCircle == 0 && !durability) {
                    appendBounded(TalentList, TalentListCount,
                                  TalentListEntry{second.talentAt(circle, t),
                                                  second.Name + "(" + std::to_string(circle) + ")",
                                                  disciplinary});
                    continue;
                }
                // Taken anew for each talent, since the appends above move the end. The search
                // therefore also covers rows the second discipline added earlier.
                const auto end = TalentList.begin() + TalentListCount;
                auto same = [&](const TalentListEntry& e) { return e.TalentData.Identifier == s.Identifier; };
                if (labels == TalentLabels::Listing) {
                    const auto found = std::find_if(TalentList.begin(), end, same);
                    // Nothing to fold into: the talent is left out rather than added.
                    if (found == end) continue;
                    found->Label += ", " + second.Name + " (" + std::to_string(circle) + ")";
                    found->Disciplinary = found->Disciplinary || disciplinary;
                } else if (!durability) {
                    for (auto e = TalentList.begin(); e != end; ++e)
                        if (same(*e)) {
                            e->Label = first.Name + "(" + std::to_string(ranks.LinkCircle) + "), " +
                                       second.Name + " (" + std::to_string(circle) + ")";
                            e->Disciplinary = e->Disciplinary || disciplinary;
                        }
                }
            }
        }
        // Sorting has to wait until here, because the folding above takes the first match in
        // circle order. Indexes handed to EvaluateTalent for this list mean positions after the
        // sort.
        exchangeSort(
            TalentListCount,
            [&](int j, int i) { return TalentList[at(j)].TalentData.Name < TalentList[at(i)].TalentData.Name; },
            [&](int i, int j) { std::swap(TalentList[at(i)], TalentList[at(j)]); });
    }
}

// A talent without an attribute key starts from step 0, and its rank is then not part of Step.
// With rank 5, attribute step 6 and modifier 1 the start is 12; a base talent at rank 3 makes it
// 15.
TalentValues ListingContext::EvaluateTalent(const Talent& talent, TalentSource source, int ownIndex) {
    TalentValues v;
    if (hasAttributeKey(talent.AttributeKey)) {
        v.HasAttribute = true;
        v.AttributeStep = EffectiveSteps[at(talent.AttributeKey)];
        v.Step = talent.Rank + v.AttributeStep + talent.AttributeModifier;
    }
    const Character& c = *character_;

    if (talent.BaseTalent != "(None)") {
        v.BaseTalentResult = TalentValues::Base::NotFound;
        for (auto [i, entry] : indexed(used(TalentList, TalentListCount))) {
            // A talent must not serve as its own base, so its own row is skipped; ownIndex counts
            // only in the list that source names.
            if (source == TalentSource::DisciplineList && i == ownIndex) continue;
            if (entry.TalentData.Identifier == talent.BaseTalent) {
                v.BaseTalentResult = TalentValues::Base::Found;
                v.BaseRank = entry.TalentData.Rank;
                break;
            }
        }
        if (v.BaseTalentResult == TalentValues::Base::NotFound && c.HasVersatility) {
            for (auto [i, t] : indexed(used(c.VersatilityTalents, c.VersatilityTalentCount))) {
                if (source == TalentSource::Versatility && i == ownIndex) continue;
                if (t.Identifier == talent.BaseTalent) {
                    v.BaseTalentResult = TalentValues::Base::Found;
                    v.BaseRank = t.Rank;
                    break;
                }
            }
        }
        // A base talent that was not found leaves BaseRank at 0 and adds nothing.
        v.Step += v.BaseRank;
    }

    if (source == TalentSource::ThreadItem) {
        // Takes just the bonus of its own entry; returning here leaves the Used mark alone and
        // skips promises, familiar, group and pattern items.
        if (ownIndex >= 0 && ownIndex < ThreadTalentCount) v.Step += ThreadTalents[at(ownIndex)].Bonus;
        return v;
    }

    const std::string& id = talent.Identifier;
    for (ThreadTalentEntry& e : used(ThreadTalents, ThreadTalentCount)) {
        if (e.Identifier == id) {
            v.ThreadBonus = e.Bonus;
            v.Step += e.Bonus;
            // The marks are complete only after all discipline and versatility talents have been
            // evaluated.
            e.Used = true;
            break;
        }
    }
    for (const BloodPromise& p : used(c.BloodPromises, c.BloodPromiseCount)) {
        // Promises add up: two unbroken ones on the same talent raise the step by 2.
        if (!p.Broken && p.Ability == id && p.AbilityType <= 2) ++v.Step;
    }
    const Familiar& f = c.FamiliarData;
    // The familiar and the pattern items count through slot 0 alone, while the group pattern uses
    // its slots up to ThreadCount.
    if (f.Active && !f.Broken && f.Pattern.ThreadTalents[0] == id) v.Step += f.Pattern.ThreadRanks[0];
    const GroupPattern& g = c.GroupPatternBond;
    if (g.Active && !g.Broken) {
        for (auto [k, threadTalent] : indexed(used(g.Pattern.ThreadTalents, g.Pattern.ThreadCount)))
            if (threadTalent == id) v.Step += g.Pattern.ThreadRanks[at(k)];
    }
    for (const PatternItem& p : used(c.PatternItems, c.PatternItemCount)) {
        if (p.ThreadTalents[0] == id) v.Step += p.ThreadRanks[0];
    }
    return v;
}
