/*
 * Turns a character and a prepared ListingContext into the figures and text pieces that a listing
 * prints. Characteristics combines the context's effective values and item bonuses with race,
 * circle abilities and pattern ranks, so ListingContext::Prepare must have run on the same
 * character first. Circle numbers and worn indexes are held within their lists before use. The
 * listingtext functions only format the values they are given.
 */
#include "ListingParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Functions.h"

namespace listing {

namespace {
int reached(const Discipline& d) {
    return std::clamp(d.CircleReached, 0, Discipline::circleSlots - 1);
}
// Turns an index outside the used part of its list into -1, so that later code has one value to
// test for.
int checkedIndex(int index, int count, std::size_t capacity) {
    return index >= 0 && index < usedCount(count, capacity) ? index : -1;
}
} // namespace

Circles::Circles(const Character& c) : first(reached(c.FirstDiscipline)), second(reached(c.SecondDiscipline)) {}

CircleAbilitySums::CircleAbilitySums(const Character& c) {
    const Circles circles(c);
    auto add = [&](const Discipline& d, int last) {
        for (int circle = 4; circle <= last; ++circle) {
            const CircleAbility& a = d.Circles[at(circle)].Ability;
            initiative += a.InitiativeModifier;
            physical += a.PhysicalDefenseModifier;
            spell += a.SpellDefenseModifier;
            social += a.SocialDefenseModifier;
            recovery += a.RecoveryModifier;
            maxKarma += a.MaximumKarmaModifier;
        }
    };
    // The first discipline opens the gate for both: at circles 3 and 7 nothing is added, while at
    // 5 and 4 the sums take circles 4 and 5 of the first and 4 of the second.
    if (circles.first < 4) return;
    add(c.FirstDiscipline, circles.first);
    if (circles.second >= 4) add(c.SecondDiscipline, circles.second);
}

Worn::Worn(const Character& c)
    : armor(checkedIndex(c.WornArmor, c.ArmorCount, c.Armors.size())),
      shield(checkedIndex(c.WornShield, c.ShieldCount, c.Shields.size())),
      threadArmor(checkedIndex(c.WornThreadArmor, c.ThreadItemCount, c.ThreadItems.size())),
      threadShield(checkedIndex(c.WornThreadShield, c.ThreadItemCount, c.ThreadItems.size())) {}

Characteristics::Characteristics(const Character& c, const Lookup& lookup, const ListingContext& x) {
    const CircleAbilitySums abilities(c);
    const auto& ev = x.EffectiveValues;
    // A step of 4 with modifiers of -6 would give -2; the floor makes it 1.
    initiative = std::max(1, x.EffectiveSteps[0] + x.InitiativeBonus + abilities.initiative);

    // Index 0 goes to physical, 1 to spell and 2 to social defence. Group and familiar patterns
    // must be active and unbroken, while pattern items have no such condition.
    int pattern[3] = {0, 0, 0};
    auto addPattern = [&](const PatternItem& p) {
        for (int k = 0; k < 3; ++k)
            pattern[k] += p.DefenseThreadRanks[at(k)];
    };
    if (c.GroupPatternBond.Active && !c.GroupPatternBond.Broken) addPattern(c.GroupPatternBond.Pattern);
    if (c.FamiliarData.Active && !c.FamiliarData.Broken) addPattern(c.FamiliarData.Pattern);
    for (const PatternItem& item : used(c.PatternItems, c.PatternItemCount))
        addPattern(item);

    const Race& r = c.RaceData;
    // The three defences read the rows of Dexterity, Perception and Charisma, which are indexes 0,
    // 3 and 5 in the order Prepare fills.
    physicalDefense = lookup.attributeRow(ev[0]).Defense + r.PhysicalDefenseModifier + x.PhysicalDefenseBonus +
                      abilities.physical + pattern[0];
    spellDefense = lookup.attributeRow(ev[3]).Defense + r.SpellDefenseModifier + x.SpellDefenseBonus +
                   abilities.spell + pattern[1];
    socialDefense = lookup.attributeRow(ev[5]).Defense + r.SocialDefenseModifier + x.SocialDefenseBonus +
                    abilities.social + pattern[2];
    recoveryTests = static_cast<double>(lookup.attributeRow(ev[2]).RecoveryTestsPerDay) + x.RecoveryTestsBonus +
                    abilities.recovery;
    movementRow = r.MovementModifier + ev[0] + x.MovementDexBonus;
    flyingRow = r.FlyingModifier + ev[0] + x.FlyingDexBonus;
    karmaStep = r.KarmaStep + x.KarmaStepBonus;
    maxKarma = r.MaximumKarma + x.MaxKarmaBonus + abilities.maxKarma;
}

void storeBloodTotals(Character& c, const ListingWindow& window) {
    c.StoredBloodDamage = c.TotalBloodDamage() + window.bloodMagicPosition();
    c.StoredBloodWounds = c.TotalBloodWounds() + window.bloodWoundPosition();
    c.StoredDepatterning = c.TotalDepatterning() + window.depatterningPosition();
}

void sortLists(Character& c, const Lookup& lookup) {
    c.SortKnacks();
    c.SortSkills();
    c.SortSpells(lookup);
    c.SortEquipment(lookup);
}

std::string validationText(Character& c, const Lookup& lookup, const OptionsFormFields& options) {
    std::string text;
    c.Validate(text, lookup, options);
    if (text.empty()) text = "Character satisfies all defined validation rules.\n";
    return text;
}

void writeThreadItems(RichTextSink& out, const Lookup& lookup, Character& c, int16_t listingOption,
                      bool allRanks) {
    const auto items = used(c.ThreadItems, c.ThreadItemCount);
    // Returns before the heading, so a character without thread items gets no empty section.
    if (items.empty() || listingOption < 0 || listingOption > 1) return;
    out.appendLine(listingOption == 0 ? "\nFULL THREAD ITEM DESCRIPTIONS:" : "\nSHORT THREAD ITEM DESCRIPTIONS:");
    for (ThreadItem& item : items) {
        out.appendLine(listingOption == 0 ? item.DescriptionText(lookup, allRanks)
                                           : item.CharacterDescriptionText(lookup));
    }
}

int promiseBonus(const Character& c, const std::string& id, int kind) {
    int bonus = 0;
    for (const BloodPromise& p : used(c.BloodPromises, c.BloodPromiseCount)) {
        // The kind must match exactly, unlike in EvaluateTalent, which takes all kinds up to 2.
        if (!p.Broken && p.Ability == id && p.AbilityType == kind) ++bonus;
    }
    return bonus;
}

// Broken promises and bonds open the section too, since only the counts and Active are tested.
bool hasBloodMagic(const Character& c) {
    return c.BloodPeaceCount > 0 || c.BloodPromiseCount > 0 || c.BloodSwornBond.Active ||
           c.GroupPatternBond.Active || c.FamiliarData.Active;
}

} // namespace listing

namespace listingtext {

std::string money(double value) {
    // Negative zero compares equal to 0.0 and is replaced by a plain zero.
    return generalNumberText(value + 0.0 == 0.0 ? 0.0 : value);
}

std::string upperCase(std::string text) {
    // Works byte by byte, so the text must be in that single-byte code page. The division sign at
    // 0xF7 is left alone, and 0xFF has its capital apart from the others, at 0x9F.
    for (char& ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 'a' && b <= 'z')
            ch = static_cast<char>(b - 0x20);
        else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
            ch = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            ch = static_cast<char>(b - 0x10);
        else if (b == 0xFF)
            ch = static_cast<char>(0x9F);
    }
    return text;
}

std::string recoveryTests(double tests) {
    const std::string half = "\xBD";
    // Zero and negative counts come out as the half sign too; 2.5 gives "2" followed by that sign,
    // a single Windows-1252 byte.
    if (tests < 1.0) return half;
    const double whole = std::trunc(tests);
    return std::to_string(static_cast<long long>(whole)) + (tests != whole ? half : "");
}

} // namespace listingtext

double PlainListingWindow::ShowFunds() {
    ++fundsShown;
    const double m = character_.MoneyLeft();
    const double debt = character_.Debt;
    fundsLabel = listingtext::money(m) + " silver";
    // The debt is named unless the money left is exactly minus the debt: with a debt of 20, -20
    // shows only "-20 silver", while 30 shows "30 silver, debt 20".
    if (debt != 0 && m != -debt) fundsLabel += ", debt " + listingtext::money(debt);
    return m;
}
