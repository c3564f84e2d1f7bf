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

bool contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

bool isThreadWeaving(const Talent& talent) {
    return contains(talent.Identifier, "ThreadWeaving");
}

// Shortest general form with up to 15 significant digits, in the locale's decimal separator.
std::string generalNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    for (char& ch : text)
        if (ch == '.' || ch == ',') ch = DecimalPointIsDot ? '.' : ',';
    return text;
}

// The whole silver of a debt, without its sign.
std::string wholeAmount(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(std::trunc(value)));
    return buffer;
}

std::string num(long long value) {
    return std::to_string(value);
}

struct Findings {
    std::string& text;
    int errors = 0;

    void warning(const std::string& message) { text += message; }
    void error(const std::string& message) {
        text += message;
        ++errors;
    }
};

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
void weaponFit(Findings& out, const Character& c, const Weapon& weapon, bool dexterityTest, SizeLimits size) {
    const std::string& own = fitName(weapon);
    if (weapon.StrengthMinimum > c.StrengthValue)
        out.warning(c.Name + " is not strong enough to use the " + own + ".\n");
    if constexpr (requires { weapon.DexterityMinimum; }) {
        if (dexterityTest && weapon.DexterityMinimum > c.DexterityValue)
            out.warning(c.Name + " is not dextrous enough to use the " + own + ".\n");
    }
    if (weapon.Size > size.maximum)
        out.warning("The " + own + " is too large for " + c.Name + " to use effectively.\n");
    if (weapon.Size < size.minimum)
        out.warning("The " + own + " is too small for " + c.Name + " to use effectively.\n");
}

void threadRankError(Findings& out, const std::string& what, int rank, int16_t highest) {
    out.error("The rank of the Thread woven to " + what + num(rank) +
              ") is higher than the highest Thread Weaving talent rank (" + num(highest) + ").\n");
}

} // namespace

int Character::validatePossessions(std::string& text, const Lookup& lookup, const OptionsFormFields& options) {
    Findings out{text};

    // Load, against the stored Strength.
    {
        const double weight = EquipmentWeight();
        const Attribute& row = lookup.attributeRow(StrengthValue);
        if (weight > row.LiftingCapacity)
            out.warning("The equipment's weight (" + generalNumber(weight) + ") is more than than " + Name +
                        " can lift (" + num(row.LiftingCapacity) + ")\n");
        else if (weight > row.CarryingCapacity)
            out.warning("The equipment's weight (" + generalNumber(weight) + ") is more than than " + Name +
                        " can carry (" + num(row.CarryingCapacity) + ")\n");
    }

    if (PendingMoney < 0)
        out.warning("You have spent too much money - currently " + Name + "'s debt is " +
                    wholeAmount(PendingMoney) + " silver\n");

    // Weapon fit, against the stored attribute values.
    const SizeLimits handWeapons{RaceData.MinimumWeaponSize, RaceData.MaximumWeaponSize};
    const SizeLimits missileWeapons{RaceData.MinimumWeaponSize, RaceData.MaximumMissileWeaponSize};
    for (int i = 0; i < usedCount(MeleeWeaponCount, MeleeWeapons.size()); ++i)
        weaponFit(out, *this, MeleeWeapons[static_cast<std::size_t>(i)], true, handWeapons);
    for (int i = 0; i < usedCount(ThrowingWeaponCount, ThrowingWeapons.size()); ++i)
        weaponFit(out, *this, ThrowingWeapons[static_cast<std::size_t>(i)], false, handWeapons);
    for (int i = 0; i < usedCount(MissileWeaponCount, MissileWeapons.size()); ++i)
        weaponFit(out, *this, MissileWeapons[static_cast<std::size_t>(i)], true, missileWeapons);
    const int threadItems = usedCount(ThreadItemCount, ThreadItems.size());
    for (int i = 0; i < threadItems; ++i) {
        const ThreadItem& item = ThreadItems[static_cast<std::size_t>(i)];
        SizeLimits limits{};
        if (item.ItemType == "Missile Weapon")
            limits = missileWeapons;
        else if (item.ItemType == "Melee Weapon" || item.ItemType == "Throwing Weapon" ||
                 isUnarmedWeaponType(item.ItemType))
            limits = handWeapons;
        else
            continue;
        const int size = item.EffectiveSize();
        if (size > limits.maximum)
            out.warning(fitName(item) + " is too large for " + Name + " to use effectively.\n");
        if (size < limits.minimum)
            out.warning(fitName(item) + " is too small for " + Name + " to use effectively.\n");
    }

    // Thread-item requirements, against the stored values plus every thread item's bonuses.
    {
        struct Requirement {
            const char* piece;
            int ThreadItem::*requirement;
            int (ThreadItem::*bonus)() const;
            int value;
        };
        Requirement attributes[] = {
            {"The user must have Dexterity ", &ThreadItem::DexRequirement,
             &ThreadItem::EffectiveDexterityBonus, DexterityValue},
            {"The user must have Strength ", &ThreadItem::StrRequirement, &ThreadItem::EffectiveStrengthBonus,
             StrengthValue},
            {"The user must have Toughness ", &ThreadItem::TghRequirement,
             &ThreadItem::EffectiveToughnessBonus, ToughnessValue},
            {"The user must have Perception ", &ThreadItem::PerRequirement,
             &ThreadItem::EffectivePerceptionBonus, PerceptionValue},
            {"The user must have Willpower ", &ThreadItem::WilRequirement,
             &ThreadItem::EffectiveWillpowerBonus, WillpowerValue},
            {"The user must have Charisma ", &ThreadItem::ChaRequirement, &ThreadItem::EffectiveCharismaBonus,
             CharismaValue},
        };
        for (Requirement& attribute : attributes)
            for (int i = 0; i < threadItems; ++i)
                attribute.value += (ThreadItems[static_cast<std::size_t>(i)].*attribute.bonus)();

        for (int i = 0; i < threadItems; ++i) {
            const ThreadItem& item = ThreadItems[static_cast<std::size_t>(i)];
            if (item.CurrentRank < 1) continue;
            const std::string& own = fitName(item);
            const std::string& race = item.RaceRequirement;
            if (!contains(race, "Only") && contains(race, RaceData.Name))
                out.error(race + " are not allowed to attach threads to " + own + ".\n");
            if (contains(race, "Only") && !contains(race, RaceData.Name))
                out.error(race + " are allowed to attach threads to " + own + ". " + Name + " is a " +
                          RaceData.Name + ".\n");
            const std::string& discipline = item.DisciplineRequirement;
            const bool namesDiscipline =
                contains(discipline, FirstDiscipline.Name) || contains(discipline, SecondDiscipline.Name);
            if (!contains(discipline, "Only") && namesDiscipline)
                out.error(discipline + " are not allowed to attach threads to " + own + ".\n");
            if (contains(discipline, "Only") && !namesDiscipline)
                out.error(discipline + " are allowed to attach threads to " + own + ".\n");
            if (item.LPRequirement > LegendPoints)
                out.error(num(item.LPRequirement) + "LPs are required before a thread can be attached to " +
                          own + ". " + Name + " only has" + num(LegendPoints) + ".\n");
            if (item.CircleRequirement > FirstDiscipline.CircleReached &&
                item.CircleRequirement > SecondDiscipline.CircleReached)
                out.error(Name + " must reach Circle " + num(item.CircleRequirement) +
                          " to attach a thread to " + own + ".\n");
            for (const Requirement& attribute : attributes) {
                const int required = item.*attribute.requirement;
                if (required > attribute.value)
                    out.error(attribute.piece + num(required) +
                              " or more before a thread can be attached to " + own + ". " + Name +
                              " only has " + num(attribute.value) + ".\n");
            }
        }
    }

    if (LegendPointsUsed > LegendPoints) out.error("You have spent too many Legend points.\n");

    // Pattern items and blood magic.
    auto validatePattern = [&out](const PatternItem& pattern) {
        std::string messages;
        out.errors += pattern.Validate(messages);
        out.text += messages;
    };
    const int patternItems = usedCount(PatternItemCount, PatternItems.size());
    for (int i = 0; i < patternItems; ++i)
        validatePattern(PatternItems[static_cast<std::size_t>(i)]);
    int openPromises = 0;
    for (int i = 0; i < usedCount(BloodPromiseCount, BloodPromises.size()); ++i)
        if (!BloodPromises[static_cast<std::size_t>(i)].Permanent) ++openPromises;
    if (openPromises > 1) out.error("More than one active Blood Promise\n");
    validatePattern(FamiliarData.Pattern);
    if (BloodSwornBond.Active && !BloodSwornBond.Broken &&
        BloodSwornBond.PlusTwoAttribute == BloodSwornBond.PlusOneAttribute)
        out.error("Both Blood Sworn attribute bonuses can't be assigned to the same attribute.\n");
    validatePattern(GroupPatternBond.Pattern);

    // Thread ranks: H the highest Thread Weaving rank, A the threads allowed, T the threads attached.
    int16_t highest = 0;
    int16_t allowed = 0;
    int16_t attached = 0;
    auto circleTalents = [](const Discipline& discipline, int circle, auto&& visit) {
        const Circle& entry = discipline.Circles[static_cast<std::size_t>(circle)];
        const int last = std::clamp(entry.NumberOfTalents, 0, Circle::talentSlots - 1);
        for (int t = 1; t <= last; ++t)
            if (visit(entry.Talents[static_cast<std::size_t>(t)])) return;
    };
    const int firstCircle = std::min(FirstDiscipline.CircleReached, Discipline::circleSlots - 1);
    const int secondCircle = std::min(SecondDiscipline.CircleReached, Discipline::circleSlots - 1);
    const int versatility = usedCount(VersatilityTalentCount, VersatilityTalents.size());
    const int16_t method = options.ThreadCountMethod;
    if (method >= 0 && method <= 2) {
        for (int c = 1; c <= firstCircle; ++c)
            circleTalents(FirstDiscipline, c, [&](const Talent& talent) {
                if (!isThreadWeaving(talent)) return false;
                highest = allowed = static_cast<int16_t>(talent.Rank);
                return true;
            });
    }
    if (method == 1) {
        auto higher = [&](const Talent& talent) {
            if (!isThreadWeaving(talent) || talent.Rank <= allowed) return false;
            highest = allowed = static_cast<int16_t>(talent.Rank);
            return true;
        };
        for (int c = 1; c <= secondCircle; ++c)
            circleTalents(SecondDiscipline, c, higher);
        if (HasVersatility)
            for (int i = 0; i < versatility; ++i)
                if (higher(VersatilityTalents[static_cast<std::size_t>(i)])) break;
    } else if (method == 2) {
        auto add = [&](const Talent& talent) {
            if (!isThreadWeaving(talent)) return false;
            allowed = derived::add16(allowed, talent.Rank);
            if (talent.Rank > highest) highest = static_cast<int16_t>(talent.Rank);
            return true;
        };
        for (int c = 1; c <= secondCircle; ++c)
            circleTalents(SecondDiscipline, c, add);
        if (HasVersatility)
            for (int i = 0; i < versatility; ++i)
                if (add(VersatilityTalents[static_cast<std::size_t>(i)])) break;
    }

    for (int i = 0; i < threadItems; ++i) {
        const ThreadItem& item = ThreadItems[static_cast<std::size_t>(i)];
        if (item.CurrentRank > 0) ++attached;
        if (item.CurrentRank > highest)
            threadRankError(out, "the Thread Item '" + item.Identifier + "' (", item.CurrentRank, highest);
    }
    auto defenseThreads = [&](const PatternItem& pattern, const std::string& what) {
        for (int16_t rank : pattern.DefenseThreadRanks) {
            if (rank > 0) ++attached;
            if (rank > highest) threadRankError(out, what, rank, highest);
        }
    };
    for (int i = 0; i < patternItems; ++i) {
        PatternItem& pattern = PatternItems[static_cast<std::size_t>(i)];
        pattern.CompactGroupThreads();
        const std::string what = "the Pattern Item '" + pattern.Name + "'  (";
        if (pattern.TalentThreadCount() > 0) ++attached; // a single-thread item: its slot 0
        if (pattern.ThreadRanks[0] > highest) threadRankError(out, what, pattern.ThreadRanks[0], highest);
        defenseThreads(pattern, what);
    }
    if (FamiliarData.Active) {
        const PatternItem& pattern = FamiliarData.Pattern;
        if (pattern.ThreadRanks[0] > 0) ++attached;
        if (pattern.ThreadRanks[0] > highest)
            threadRankError(out, "the familiar (", pattern.ThreadRanks[0], highest);
        defenseThreads(pattern, "the familiar (");
    }
    if (GroupPatternBond.Active) {
        const PatternItem& pattern = GroupPatternBond.Pattern;
        attached = derived::add16(attached, pattern.CountThreads());
        for (std::size_t k = 0; k < PatternItem::SlotCapacity; ++k) {
            const int16_t rank = pattern.ThreadRanks[k];
            if (rank > highest)
                out.error("The rank of the Thread attached to the Talent " + pattern.ThreadTalentNames[k] +
                          " from the Group Pattern (" + num(rank) +
                          ") is higher than the highest Thread Weaving talent rank (" + num(highest) +
                          ").\n");
            if (rank <= 0) continue;
            for (std::size_t m = k + 1; m < PatternItem::SlotCapacity; ++m)
                if (pattern.ThreadRanks[m] > 0 && !pattern.ThreadTalents[m].empty() &&
                    pattern.ThreadTalents[m] == pattern.ThreadTalents[k])
                    out.error("Two Group Pattern threads attached to the Talent " +
                              pattern.ThreadTalentNames[k] + ".\n");
        }
        defenseThreads(pattern, "the Group Pattern (");
    }

    if (attached > allowed)
        out.error("You have more threads attached (" + num(attached) + ") than allowed (" + num(allowed) +
                  ").\n");
    return out.errors;
}
