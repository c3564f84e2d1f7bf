// The second part of the character's validation: load, money, weapon fit, thread-item
// requirements, legend points, pattern items and blood magic, thread ranks and the number of
// threads.
#include <cmath>
#include <cstdio>

#include "Character.h"
#include "DerivedValues.h"
#include "Functions.h"
#include "Options.h"


namespace {

// An empty part counts as not contained, although find would report it at position 0. Without
// this, a discipline with an empty name would match every discipline requirement.
bool contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

// A substring test, so identifiers that carry more text before or after the word also count.
bool isThreadWeaving(const TalentRules& talent) {
    return contains(talent.Identifier, "ThreadWeaving");
}

// Shortest general form with up to 15 significant digits, in the locale's decimal separator.
std::string generalNumber(double value) {
    char buffer[64];
    // Fifteen digits hide the noise of binary sums: 0.1 + 0.2 prints as 0.3, and 12.50 as 12.5.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    // snprintf writes the separator of the C locale, which may be a point or a comma; either one
    // is replaced by the separator the program is set to use. The g format writes no digit
    // grouping, so no other comma can be hit.
    for (char& ch : text)
        if (ch == '.' || ch == ',') ch = DecimalPointIsDot ? '.' : ',';
    return text;
}

// The whole silver of a debt, without its sign.
std::string wholeAmount(double value) {
    // The largest double has 309 digits before the point, so 400 characters hold any finite value
    // in this format.
    char buffer[400];
    // Truncating first keeps the format from rounding up: -12.7 gives 12, not 13. Taking the
    // absolute value last also clears the sign of a negative zero, so -0.4 gives 0 and not -0.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(std::trunc(value)));
    return buffer;
}

std::string num(long long value) {
    return std::to_string(value);
}

// Both ends are inclusive: a weapon whose size equals a limit fits.
struct SizeLimits {
    int minimum;
    int maximum;
};

// How a fit finding names a possession: its own name, else the item's name.
const std::string& fitName(const Equipment& item) {
    return item.Identifier.empty() ? item.Name : item.Identifier;
}

// Strength, dexterity and size of one weapon; a negative minimum skips that test.
template <class Weapon>
void weaponFit(ValidationFindings& out, const Character& c, const Weapon& weapon, bool dexterityTest, SizeLimits size) {
    const std::string& own = fitName(weapon);
    // A Strength equal to the minimum is enough; only a lower one gives the warning.
    if (weapon.StrengthMinimum > c.StrengthValue)
        out.warning(c.Name + " is not strong enough to use the " + own + ".\n");
    // Decided at compile time for each weapon type: a type without a DexterityMinimum member drops
    // this block, which lets one template serve all the weapon lists.
    if constexpr (requires { weapon.DexterityMinimum; }) {
        if (dexterityTest && weapon.DexterityMinimum > c.DexterityValue)
            out.warning(c.Name + " is not dextrous enough to use the " + own + ".\n");
    }
    if (weapon.Size > size.maximum)
        out.warning("The " + own + " is too large for " + c.Name + " to use effectively.\n");
    if (weapon.Size < size.minimum)
        out.warning("The " + own + " is too small for " + c.Name + " to use effectively.\n");
}

// The caller's text must end with the opening bracket, since only the closing one is added here.
// With "the familiar (", rank 7 and highest 5 the message reads "woven to the familiar (7) is
// higher than ... (5)".
void threadRankError(ValidationFindings& out, const std::string& what, int rank, int16_t highest) {
    out.error("The rank of the Thread woven to " + what + num(rank) +
              ") is higher than the highest Thread Weaving talent rank (" + num(highest) + ").\n");
}

// ---- The checks, in the order Validate runs them ----------------------------------------

// Load, against the stored Strength.
void load(Character& c, const Lookup& lookup, const OptionsFormFields&, ValidationFindings& out) {
    const double weight = c.EquipmentWeight();
    // The row is chosen by StrengthValue alone, so bonuses from thread items do not raise the
    // limits tested here.
    const Attribute& row = lookup.attributeRow(c.StrengthValue);
    // Lifting is tested first, so a weight above both limits gives one warning, the graver one. A
    // weight exactly at a limit passes.
    if (weight > row.LiftingCapacity)
        out.warning("The equipment's weight (" + generalNumber(weight) + ") is more than than " + c.Name +
                    " can lift (" + num(row.LiftingCapacity) + ")\n");
    else if (weight > row.CarryingCapacity)
        out.warning("The equipment's weight (" + generalNumber(weight) + ") is more than than " + c.Name +
                    " can carry (" + num(row.CarryingCapacity) + ")\n");
}

void debt(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    // Any amount below zero warns, even when less than one whole silver is owed; the message then
    // shows a debt of 0.
    if (c.PendingMoney < 0)
        out.warning("You have spent too much money - currently " + c.Name + "'s debt is " +
                    wholeAmount(c.PendingMoney) + " silver\n");
}

// Weapon fit, against the stored attribute values.
void weaponsFit(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    const SizeLimits handWeapons{c.RaceData.MinimumWeaponSize, c.RaceData.MaximumWeaponSize};
    // Missile weapons share the race's minimum size with hand weapons but have a maximum of their
    // own.
    const SizeLimits missileWeapons{c.RaceData.MinimumWeaponSize, c.RaceData.MaximumMissileWeaponSize};
    for (const auto& weapon : used(c.MeleeWeapons, c.MeleeWeaponCount))
        weaponFit(out, c, weapon, true, handWeapons);
    // Throwing weapons are tested for strength and size but not for dexterity.
    for (const auto& weapon : used(c.ThrowingWeapons, c.ThrowingWeaponCount))
        weaponFit(out, c, weapon, false, handWeapons);
    for (const auto& weapon : used(c.MissileWeapons, c.MissileWeaponCount))
        weaponFit(out, c, weapon, true, missileWeapons);
    for (const ThreadItem& item : used(c.ThreadItems, c.ThreadItemCount)) {
        // The zeros are never compared: the branches below either set the limits or skip the item.
        SizeLimits limits{};
        if (item.ItemType == "Missile Weapon")
            limits = missileWeapons;
        else if (item.ItemType == "Melee Weapon" || item.ItemType == "Throwing Weapon" ||
                 isUnarmedWeaponType(item.ItemType))
            limits = handWeapons;
        else
            continue;
        // Thread items get only the size test here; their attribute requirements are checked in
        // threadItemRequirements.
        const int size = item.EffectiveSize();
        if (size > limits.maximum)
            out.warning(fitName(item) + " is too large for " + c.Name + " to use effectively.\n");
        if (size < limits.minimum)
            out.warning(fitName(item) + " is too small for " + c.Name + " to use effectively.\n");
    }
}

// Thread-item requirements, against the stored values plus every thread item's bonuses.
void threadItemRequirements(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    // One row for each attribute. The member pointers name the item's requirement field and its
    // bonus method, so the same two loops serve all six attributes instead of six copies of the
    // test.
    struct Requirement {
        const char* piece;
        int ThreadItem::*requirement;
        int (ThreadItem::*bonus)() const;
        int value;
    };
    // Not const, because value starts as the stored attribute and is raised by the item bonuses
    // before any requirement is tested.
    Requirement attributes[] = {
        {"The user must have Dexterity ", &ThreadItem::DexRequirement, &ThreadItem::EffectiveDexterityBonus,
         c.DexterityValue},
        {"The user must have Strength ", &ThreadItem::StrRequirement, &ThreadItem::EffectiveStrengthBonus,
         c.StrengthValue},
        {"The user must have Toughness ", &ThreadItem::TghRequirement, &ThreadItem::EffectiveToughnessBonus,
         c.ToughnessValue},
        {"The user must have Perception ", &ThreadItem::PerRequirement, &ThreadItem::EffectivePerceptionBonus,
         c.PerceptionValue},
        {"The user must have Willpower ", &ThreadItem::WilRequirement, &ThreadItem::EffectiveWillpowerBonus,
         c.WillpowerValue},
        {"The user must have Charisma ", &ThreadItem::ChaRequirement, &ThreadItem::EffectiveCharismaBonus,
         c.CharismaValue},
    };
    const auto threadItems = used(c.ThreadItems, c.ThreadItemCount);
    // The bonuses of all items are summed before the first item is judged, so the order of the
    // items does not matter and an item's own bonus helps to meet its own requirement. With
    // Strength 14 and an item that gives +2, a requirement of 16 is met.
    for (Requirement& attribute : attributes)
        for (const ThreadItem& item : threadItems)
            attribute.value += (item.*attribute.bonus)();

    for (const ThreadItem& item : threadItems) {
        // An item with no thread attached faces no requirement, though its bonus methods were
        // already called for the sums above.
        if (item.CurrentRank < 1) continue;
        const std::string& own = fitName(item);
        // The text works in two ways: with the word "Only" it lists who may attach threads,
        // without it who may not. "Elf Only" therefore rejects a Dwarf, while plain "Elf" rejects
        // an Elf. An empty text rejects nobody.
        const std::string& race = item.RaceRequirement;
        if (!contains(race, "Only") && contains(race, c.RaceData.Name))
            out.error(race + " are not allowed to attach threads to " + own + ".\n");
        if (contains(race, "Only") && !contains(race, c.RaceData.Name))
            out.error(race + " are allowed to attach threads to " + own + ". " + c.Name + " is a " +
                      c.RaceData.Name + ".\n");
        const std::string& discipline = item.DisciplineRequirement;
        // One matching discipline is enough, so under an "Only" text either discipline opens the
        // item, and under a forbidding text either one closes it.
        const bool namesDiscipline =
            contains(discipline, c.FirstDiscipline.Name) || contains(discipline, c.SecondDiscipline.Name);
        if (!contains(discipline, "Only") && namesDiscipline)
            out.error(discipline + " are not allowed to attach threads to " + own + ".\n");
        if (contains(discipline, "Only") && !namesDiscipline)
            out.error(discipline + " are allowed to attach threads to " + own + ".\n");
        // Compared with the legend points earned in LegendPoints, not with what remains after
        // LegendPointsUsed.
        if (item.LPRequirement > c.LegendPoints)
            out.error(num(item.LPRequirement) + "LPs are required before a thread can be attached to " + own +
                      ". " + c.Name + " only has" + num(c.LegendPoints) + ".\n");
        // The error needs both disciplines to fall short: for Circle 5, circles 4 and 5 pass,
        // while 4 and 3 fail.
        if (item.CircleRequirement > c.FirstDiscipline.CircleReached &&
            item.CircleRequirement > c.SecondDiscipline.CircleReached)
            out.error(c.Name + " must reach Circle " + num(item.CircleRequirement) + " to attach a thread to " +
                      own + ".\n");
        // Each attribute is tested on its own, so one item can give several errors, and the number
        // shown includes the thread-item bonuses.
        for (const Requirement& attribute : attributes) {
            const int required = item.*attribute.requirement;
            if (required > attribute.value)
                out.error(attribute.piece + num(required) + " or more before a thread can be attached to " + own +
                          ". " + c.Name + " only has " + num(attribute.value) + ".\n");
        }
    }
}

void legendPoints(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    // Spending exactly all the points is allowed.
    if (c.LegendPointsUsed > c.LegendPoints) out.error("You have spent too many Legend points.\n");
}

void validatePattern(ValidationFindings& out, const PatternItem& pattern) {
    // Validate returns a number that goes into the error count and hands its text back through the
    // argument. The local string keeps the findings gathered so far out of its reach; count and
    // text must both be passed on, or the two would disagree.
    std::string messages;
    out.errors += pattern.Validate(messages);
    out.text += messages;
}

// Pattern items and blood magic.
void patternItemsAndBloodMagic(Character& c, const Lookup&, const OptionsFormFields&, ValidationFindings& out) {
    for (const PatternItem& pattern : used(c.PatternItems, c.PatternItemCount))
        validatePattern(out, pattern);
    // Permanent promises are left out of the count. However many others there are above one, a
    // single error is reported.
    int openPromises = 0;
    for (const auto& promise : used(c.BloodPromises, c.BloodPromiseCount))
        if (!promise.Permanent) ++openPromises;
    if (openPromises > 1) out.error("More than one active Blood Promise\n");
    // The familiar's pattern and the group pattern below are validated without looking at their
    // Active flags.
    validatePattern(out, c.FamiliarData.Pattern);
    // Only a bond that is active and not broken is tested for giving both bonuses to one
    // attribute.
    if (c.BloodSwornBond.Active && !c.BloodSwornBond.Broken &&
        c.BloodSwornBond.PlusTwoAttribute == c.BloodSwornBond.PlusOneAttribute)
        out.error("Both Blood Sworn attribute bonuses can't be assigned to the same attribute.\n");
    validatePattern(out, c.GroupPatternBond.Pattern);
}

// H the highest Thread Weaving rank, A the threads allowed, by the options' thread-count method.
struct ThreadWeaving {
    // Both stay 0 when no Thread Weaving talent is found or the method is outside 0 to 2; every
    // thread of rank 1 or more is then an error.
    int16_t highest = 0;
    int16_t allowed = 0;
};

// Method 0 looks at the first discipline alone, method 1 takes the best rank of all sources, and
// method 2 adds the ranks for the threads allowed but keeps the best one as highest. With rank 6
// in the first discipline and one talent of rank 8 in the second, highest and allowed are 6 and 6,
// 8 and 8, or 8 and 14.
ThreadWeaving threadWeaving(const Character& c, int16_t method) {
    ThreadWeaving weaving;
    // References into the result, so that the lambdas below write straight to what is returned.
    int16_t& highest = weaving.highest;
    int16_t& allowed = weaving.allowed;
    // visit(talent, rank) for each talent of the circle, until it returns true.
    auto circleTalents = [](const Discipline& discipline, int circle, auto&& visit) {
        const Circle& entry = discipline.Circles[static_cast<std::size_t>(circle)];
        // Talents sit in slots from 1 up; the clamp keeps a stored count that is too large or
        // negative from running past the array.
        const int last = std::clamp(entry.NumberOfTalents, 0, Circle::talentSlots - 1);
        // Returning true ends the scan of this circle only; the callers' loops still go on to the
        // next circle.
        for (int t = 1; t <= last; ++t)
            if (visit(entry.Talents[static_cast<std::size_t>(t)], discipline.ranks(circle, t).Rank)) return;
    };
    // Limits the circle to the array's last slot. A discipline without a circle gives 0, and the
    // loops from 1 do not run.
    const int firstCircle = std::min(c.FirstDiscipline.CircleReached, Discipline::circleSlots - 1);
    const int secondCircle = std::min(c.SecondDiscipline.CircleReached, Discipline::circleSlots - 1);
    const auto versatility = used(c.VersatilityTalents, c.VersatilityTalentCount);
    if (method >= 0 && method <= 2) {
        for (int circle = 1; circle <= firstCircle; ++circle)
            circleTalents(c.FirstDiscipline, circle, [&](const TalentRules& talent, int rank) {
                if (!isThreadWeaving(talent)) return false;
                // Assigned without a comparison, so a Thread Weaving talent in a later circle
                // replaces the rank of an earlier one.
                highest = allowed = static_cast<int16_t>(rank);
                return true;
            });
    }
    // The second discipline and the versatility talents: their first Thread Weaving talent.
    auto others = [&](auto&& visit) {
        for (int circle = 1; circle <= secondCircle; ++circle)
            circleTalents(c.SecondDiscipline, circle, visit);
        if (c.HasVersatility)
            for (const Talent& talent : versatility)
                if (visit(talent, talent.Rank)) break;
    };
    if (method == 1) {
        others([&](const TalentRules& talent, int rank) {
            // A rank that is no better returns false, so the search moves on to the next talent
            // instead of stopping there.
            if (!isThreadWeaving(talent) || rank <= allowed) return false;
            highest = allowed = static_cast<int16_t>(rank);
            return true;
        });
    } else if (method == 2) {
        others([&](const TalentRules& talent, int rank) {
            if (!isThreadWeaving(talent)) return false;
            // allowed grows by the whole rank, while highest rises only when this rank beats it;
            // this is the one method where the two can differ.
            allowed = derived::add16(allowed, rank);
            if (rank > highest) highest = static_cast<int16_t>(rank);
            return true;
        });
    }
    return weaving;
}

// Thread ranks against the highest Thread Weaving rank, and the threads attached (T) against
// those allowed. Compacts the group threads of the pattern items.
void threadRanks(Character& c, const Lookup&, const OptionsFormFields& options, ValidationFindings& out) {
    const auto [highest, allowed] = threadWeaving(c, options.ThreadCountMethod);
    int16_t attached = 0;
    for (const ThreadItem& item : used(c.ThreadItems, c.ThreadItemCount)) {
        // An item counts as one thread whatever its rank.
        if (item.CurrentRank > 0) ++attached;
        if (item.CurrentRank > highest)
            threadRankError(out, "the Thread Item '" + item.Identifier + "' (", item.CurrentRank, highest);
    }
    // The bound name is copied in: clang 14 takes no reference to a structured binding in a lambda.
    auto defenseThreads = [&, highest = highest](const PatternItem& pattern, const std::string& what) {
        // Each defense rank above zero is a thread of its own: ranks 3, 0 and 2 add two to the
        // count.
        for (int16_t rank : pattern.DefenseThreadRanks) {
            if (rank > 0) ++attached;
            if (rank > highest) threadRankError(out, what, rank, highest);
        }
    };
    for (PatternItem& pattern : used(c.PatternItems, c.PatternItemCount)) {
        // This changes the character's stored patterns, so the check is not read-only. It has to
        // come before the lines below, which read slot 0 and the thread count of the compacted
        // list.
        pattern.CompactGroupThreads();
        const std::string what = "the Pattern Item '" + pattern.Name + "'  (";
        if (pattern.TalentThreadCount() > 0) ++attached; // a single-thread item: its slot 0
        if (pattern.ThreadRanks[0] > highest) threadRankError(out, what, pattern.ThreadRanks[0], highest);
        defenseThreads(pattern, what);
    }
    if (c.FamiliarData.Active) {
        const PatternItem& pattern = c.FamiliarData.Pattern;
        if (pattern.ThreadRanks[0] > 0) ++attached;
        if (pattern.ThreadRanks[0] > highest)
            threadRankError(out, "the familiar (", pattern.ThreadRanks[0], highest);
        defenseThreads(pattern, "the familiar (");
    }
    if (c.GroupPatternBond.Active) {
        const PatternItem& pattern = c.GroupPatternBond.Pattern;
        attached = derived::add16(attached, pattern.CountThreads());
        // Runs over all slots rather than a stored count, so a gap between group threads hides
        // nothing.
        for (std::size_t k = 0; k < PatternItem::SlotCapacity; ++k) {
            const int16_t rank = pattern.ThreadRanks[k];
            if (rank > highest)
                out.error("The rank of the Thread attached to the Talent " + pattern.ThreadTalentNames[k] +
                          " from the Group Pattern (" + num(rank) +
                          ") is higher than the highest Thread Weaving talent rank (" + num(highest) + ").\n");
            if (rank <= 0) continue;
            // Starting after k reports each pair once: two threads on the same talent give one
            // error, three give three. Slots without a rank or a talent are not compared.
            for (std::size_t m = k + 1; m < PatternItem::SlotCapacity; ++m)
                if (pattern.ThreadRanks[m] > 0 && !pattern.ThreadTalents[m].empty() &&
                    pattern.ThreadTalents[m] == pattern.ThreadTalents[k])
                    out.error("Two Group Pattern threads attached to the Talent " + pattern.ThreadTalentNames[k] +
                              ".\n");
        }
        defenseThreads(pattern, "the Group Pattern (");
    }

    // Tested last, once every source has added its threads. Using exactly the allowed number
    // passes.
    if (attached > allowed)
        out.error("You have more threads attached (" + num(attached) + ") than allowed (" + num(allowed) + ").\n");
}

// The table fixes the order of the findings. All checks share one signature, which is why some
// take parameters they leave unnamed. Pattern items are validated before threadRanks compacts
// their group threads, so moving these rows changes what validation sees.
constexpr ValidationCheck possessionChecks[] = {
    {"load", load},
    {"debt", debt},
    {"weapon fit", weaponsFit},
    {"thread-item requirements", threadItemRequirements},
    {"legend points", legendPoints},
    {"pattern items and blood magic", patternItemsAndBloodMagic},
    {"thread ranks", threadRanks},
};

} // namespace

void Character::validatePossessions(ValidationFindings& out, const Lookup& lookup, const OptionsFormFields& options) {
    // No check stops the others; all of them add to the same findings.
    for (const ValidationCheck& check : possessionChecks)
        check.run(*this, lookup, options, out);
}
