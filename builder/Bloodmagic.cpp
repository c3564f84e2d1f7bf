/*
 * Moves the blood-magic bonds between their running, broken and fulfilled states and works out
 * what they cost in legend points. A transition sets the damage figures, the flags and the State
 * text together, so the three stay in step; Reset, or Mend for the familiar, returns to the
 * running figures and empties State. Upholding a peace and making a promise permanent are refused
 * once the bond is broken, so Reset has to come first. Costs come from the shared legend point
 * table, read by column and rank.
 */
#include "Bloodmagic.h"

#include <algorithm>

#include "Dialogs.h"
#include "Functions.h"

namespace {
// These texts are copied into State as they stand when a bond changes state.
const char* const PeaceBrokenText =
    "The Blood Peace is broken; this inflicts a wound that cannot be healed naturally for a year and a day.";
const char* const PeaceUpheldText =
    "The Blood Peace has been upheld by both sides for a year and a day. This increases the character's "
    "death rating by one.";
const char* const PromiseBrokenText = "The Blood Promise is broken; this inflicts 2 wounds that cannot be "
                                      "healed naturally for a year and a day.";
const char* const PromisePermanentText =
    "The Blood Promise has been made permanent by both sides after the Promise has been fulfilled. ";
const char* const SwornBrokenText =
    "The Blood Sworn bond is broken; this inflicts 7 wounds that cannot be healed naturally for three years "
    "and three days, one of which can not be healed in any way.";
const char* const GroupBrokenText = "The Group Pattern is broken; this inflicts a wound that cannot be "
                                    "healed naturally for a year and a day.";
const char* const FamiliarBrokenText =
    "The oath with the familiar has been broken; This inflicts 3 wounds that cannot be healed for a year and "
    "a day.";

// The cost of ranks beyond the free first one; a rank of 0 (or one outside the table) costs nothing
// rather than giving a refund.
int32_t costBeyondFirstRank(int column, int32_t rank) {
    // Rank 1 comes to 0 because its own cost is taken off. For rank 0 the difference would be
    // negative, and the max holds it at 0.
    const int32_t firstRank = LegendPointCost(column, 1);
    return std::max(0, LegendPointCost(column, static_cast<unsigned int>(rank)) - firstRank);
}

// Ranks outside 0..15 cost nothing.
int32_t rankCost(int column, int32_t rank) {
    // A negative rank turns into a very large unsigned number, which lies outside the table and so
    // costs nothing.
    return LegendPointCost(column, static_cast<unsigned int>(rank));
}

void setValues(BloodMagic& bond, int16_t damage, int16_t wounds, int16_t depatterning) {
    bond.BloodDamage = damage;
    bond.BloodWounds = wounds;
    bond.DepatterningRating = depatterning;
}
} // namespace

BloodPeace::BloodPeace() {
    Type = "BloodPeace";
    BloodDamage = 2;
}

void BloodPeace::Break() {
    setValues(*this, 2, 0, 1);
    Broken = true;
    // An upheld peace can still be broken, and clearing the flag keeps Broken and Upheld from
    // being set together.
    Upheld = false;
    State = PeaceBrokenText;
}

void BloodPeace::Uphold() {
    // Checked before anything is written, so a refusal leaves the bond exactly as it was.
    if (Broken) {
        dialogs().showMessage("A broken Blood Peace cannot be upheld.");
        return;
    }
    // Upholding ends the running cost: the blood damage falls from 2 to 0.
    setValues(*this, 0, 0, 0);
    Upheld = true;
    State = PeaceUpheldText;
}

void BloodPeace::Reset() {
    setValues(*this, 2, 0, 0);
    Broken = false;
    Upheld = false;
    State.clear();
}

BloodPromise::BloodPromise() {
    Type = "BloodPromise";
    BloodDamage = 4;
}

void BloodPromise::Break() {
    setValues(*this, 4, 0, 1);
    Broken = true;
    // Breaking also works on a permanent promise and takes that standing away.
    Permanent = false;
    State = PromiseBrokenText;
}

void BloodPromise::MakePermanent() {
    if (Broken) {
        dialogs().showMessage("A broken Blood Promise cannot be made permanent.");
        return;
    }
    // A permanent promise goes on costing blood damage, 2 in place of the running 4.
    setValues(*this, 2, 0, 0);
    Permanent = true;
    State = PromisePermanentText;
}

void BloodPromise::Reset() {
    setValues(*this, 4, 0, 0);
    Broken = false;
    Permanent = false;
    State.clear();
}

BloodSworn::BloodSworn() {
    Type = "BloodSworn";
    Description = "Blood Sworn characters gain one bonus rank in Thought Link, range 100meters and Empathic "
                  "Sense, range rank + 3 miles; both usable only to communicate with each other.";
    // Replaces the "(None)" that the base struct puts there, so a new bond starts with an empty
    // target.
    Target.clear();
    BloodDamage = 4;
}

void BloodSworn::Break() {
    setValues(*this, 4, 1, 1);
    Broken = true;
    State = SwornBrokenText;
}

// Only the transition fields go back. The share rank, revivals, chosen attributes and target keep
// their values.
void BloodSworn::Reset() {
    setValues(*this, 4, 0, 0);
    Broken = false;
    State.clear();
}

// The first share rank is free, so a new bond with rank 1 costs 0.
int32_t BloodSworn::LegendPointCost() const {
    return costBeyondFirstRank(1, BloodShareRank);
}

GroupPattern::GroupPattern() {
    Type = "Group";
    BloodDamage = 2;
    Pattern.SetMagnitude("Group");
    Pattern.Name = "Group Pattern Item";
}

void GroupPattern::Break() {
    setValues(*this, 2, 0, 1);
    Broken = true;
    State = GroupBrokenText;
}

void GroupPattern::Reset() {
    setValues(*this, 2, 0, 0);
    Broken = false;
    State.clear();
}

int32_t GroupPattern::LegendPointCost() {
    return Pattern.LegendPointCost();
}

Familiar::Familiar() {
    Pattern.Name = "familiar";
    Pattern.SetMagnitude("Minor");
}

void Familiar::Break() {
    // The familiar is not a BloodMagic and has no wounds or depatterning fields, so setValues does
    // not apply. The damage is 3 whether the oath is broken or mended.
    BloodDamage = 3;
    Broken = true;
    State = FamiliarBrokenText;
}

void Familiar::Mend() {
    BloodDamage = 3;
    Broken = false;
    State.clear();
}

int32_t Familiar::LegendPointCost() {
    // Blood share and thought link start at rank 1, which is free. Animal possession and spell
    // matrix start at 0 and pay for their first rank as well. A new familiar therefore costs only
    // what its pattern does.
    return (PlayerDurability ? 100 : 0) + costBeyondFirstRank(2, BloodShareRank) +
           costBeyondFirstRank(1, ThoughtLinkRank) + rankCost(1, AnimalPossessionRank) +
           rankCost(1, SpellMatrixRank) + Pattern.LegendPointCost();
}

int32_t Familiar::RankFromLegendPoints() const {
    int32_t rank = 0;
    // Runs through all 15 ranks and keeps the last one reached, so points between the costs of
    // ranks 3 and 4 give 3, and points below the first cost give 0. The leading :: is needed
    // because the member LegendPointCost hides the table function.
    for (int32_t r = 1; r <= 15; ++r)
        if (InvestedLegendPoints >= ::LegendPointCost(1, static_cast<unsigned int>(r))) rank = r;
    return rank;
}
