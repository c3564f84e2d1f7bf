// The HTML sheet's page 1, lower half: knacks, skills, weapons and damage in the left column;
// legend points, armour and abilities in the right one.
#include <algorithm>
#include <optional>
#include <vector>

#include "Functions.h"
#include "HtmlSheet.h"

namespace htmlsheet {

namespace {
using listing::at;
using listing::num;

// The position is the attribute key: 0 gives D, 3 gives P and 5 gives C. The order must match the
// names array in weaponLines and the indexes into EffectiveSteps, because the same number selects
// the letter, the name and the step.
const char* const letters[6] = {"D", "S", "T", "P", "W", "C"};

// Melee and throwing weapons: the item and its mark, or "Given (Item) " and the mark.
std::string markedName(const Equipment& e, int times) {
    return e.Identifier.empty() ? text(e.Name) + forgingMark(times)
                                : text(e.Identifier) + " (" + text(e.Name) + ") " + forgingMark(times);
}

// Only the entry directly before is compared, so equal items are merged only while they stand next
// to each other. For the list A, A, B, A the second entry is a repeat, but the fourth gets its own
// line. The forging count takes part, so a sword forged once and the same sword forged twice both
// appear. Index 0 has no predecessor and is never a repeat, which also keeps i - 1 in range.
template <class T> bool repeats(const T& list, int i) {
    if (i <= 0) return false;
    const auto& a = list[at(i)];
    const auto& b = list[at(i - 1)];
    return a.Identifier == b.Identifier && a.Name == b.Name && a.TimesForged == b.TimesForged;
}

// The four attack steps: melee, throwing, missile, unarmed.
struct AttackSteps {
    // Zero means that no source has set the step yet. The last loop of attackSteps relies on this
    // when it replaces zeros by the bare attribute step.
    int melee = 0, throwing = 0, missile = 0, unarmed = 0;
    // Matches the spelled-out name with its blanks, as talents and general skills carry it. The
    // result points into this object, so callers can test and update in one statement; a null
    // result means the talent has no influence on an attack step.
    int* byTalentName(const std::string& name) {
        if (name == "Melee Weapons") return &melee;
        if (name == "Throwing Weapons") return &throwing;
        if (name == "Missile Weapons") return &missile;
        if (name == "Unarmed Combat") return &unarmed;
        return nullptr;
    }
    // Matches the form without blanks, which thread talents, blood promises and pattern items are
    // looked up by. A name passed here, or an identifier passed to byTalentName, would match
    // nothing and its bonus would be lost silently.
    int* byIdentifier(const std::string& id) {
        if (id == "MeleeWeapons") return &melee;
        if (id == "ThrowingWeapons") return &throwing;
        if (id == "MissileWeapons") return &missile;
        if (id == "UnarmedCombat") return &unarmed;
        return nullptr;
    }
};

// visit(talent, rank) for each talent of circles 1..circle.
template <class Visit> void disciplineTalents(const Discipline& d, int circle, Visit visit) {
    // Circles and talent slots both count from 1, so index 0 of either is never visited. The same
    // pair of k and t selects the talent and its rank, which keeps the two in step.
    for (int k = 1; k <= circle; ++k) {
        const Circle& entry = d.Circles[at(k)];
        // The stored count is limited to the slots that exist. A negative count becomes 0 and
        // visits nothing, and a count that is too high stops at talentSlots - 1, the highest index
        // the loop may use.
        const int slots = std::clamp(entry.NumberOfTalents, 0, Circle::talentSlots - 1);
        for (int t = 1; t <= slots; ++t)
            visit(entry.Talents[at(t)], d.ranks(k, t).Rank);
    }
}
} // namespace

void SheetWriter::knacksAndSkills() {
    // This opens the outer table and its left cell, and the method leaves both open on every way
    // out. weaponsAndDamage continues in the same cell, and rightColumn closes it, so the three
    // have to run in that order.
    put("    <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0 class=invisible>\n"
        "        <TR>\n"
        "            <TD width=\"75%\" valign=top>\n");
    const int knacks = usedCount(c.KnackCount, c.Knacks.size());
    const int artisan = usedCount(c.ArtisanSkillCount, c.ArtisanSkills.size());
    const int knowledge = usedCount(c.KnowledgeSkillCount, c.KnowledgeSkills.size());
    const int general = usedCount(c.GeneralSkillCount, c.GeneralSkills.size());
    // The result is kept in a member because weaponsAndDamage reads it later to decide whether to
    // write the weapons table. Thread items count here whatever their type, so a character whose
    // only possession is a thread item that is no weapon still gets that table, with just its
    // closing unarmed row.
    placeholder = artisan == 0 && knowledge == 0 && general == 0 && c.ThrowingWeaponCount <= 0 &&
                  c.MeleeWeaponCount <= 0 && c.MissileWeaponCount <= 0 && c.ThreadItemCount <= 0 && knacks == 0;
    // A non-breaking space gives the cell some content when there is nothing to list. The cell
    // stays open after the return, since the damage table still follows in it.
    if (placeholder) {
        put("                &nbsp\n");
        return;
    }
    if (knacks > 0) {
        put("                <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
            "                    <TR><TD align=center width=\"100%\" class=header>Knacks</TD></TR>\n"
            "                </TABLE>\n"
            "                <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
            "                    <TR>\n"
            "                        <TD align=left   width=\"60%\">Name</TD>\n"
            "                        <TD align=center width=\"20%\">Strain</TD>\n"
            "                        <TD align=center width=\"20%\">Reference</TD>\n"
            "                    </TR>\n");
        for (const Knack& k : used(c.Knacks, c.KnackCount)) {
            put("                    <TR>\n");
            put("                        <TD align=left   class=hand>" + text(k.Name) + "</TD>\n");
            put("                        <TD align=center class=hand>" + text(k.AdditionalStrain) + "</TD>\n");
            put("                        <TD align=center class=hand>" + text(k.Reference) + " " + text(k.Page) +
                "</TD>\n");
            put("                    </TR>\n");
        }
        put("                </TABLE>\n");
    }
    // Knacks or weapons alone are enough to get past the placeholder, so the skills table needs
    // its own test; otherwise its headings would stand over no rows.
    if (artisan + knowledge + general <= 0) return;
    put("                <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                    <TR><TD align=center width=\"100%\" class=header>Skills</TD></TR>\n"
        "                </TABLE>\n"
        "                <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                    <TR>\n"
        "                        <TD align=left   width=\"40%\">Name</TD>\n"
        "                        <TD align=center width=\"9%\">Rank</TD>\n"
        "                        <TD align=center width=\"9%\">Base</TD>\n"
        "                        <TD align=center width=\"9%\">Step</TD>\n"
        "                        <TD align=center width=\"19%\">Dice</TD>\n"
        "                        <TD align=center width=\"9%\">Strain</TD>\n"
        "                        <TD align=center width=\"5%\">&nbsp</TD>\n"
        "                    </TR>\n");
    const char* N = "                        <TD align=left class=hand>";
    const char* V = "                        <TD align=center class=hand>";
    auto cell = [&](const char* opening, const std::string& value) { put(opening + value + "</TD>\n"); };
    // Serves the skills whose attribute is the same for the whole list. The Base column shows the
    // bare attribute step, while the Step and Dice columns also take in the rank and the blood
    // promise bonus. With rank 3, attribute step 6 and a bonus of 1, Base reads 6 and Step reads
    // 10.
    auto fixedSkill = [&](const Skill& s, int attribute, int kind, const char* last) {
        const int a = step(attribute);
        const int total = s.Rank + a + listing::promiseBonus(c, s.Identifier, kind);
        put("                    <TR>\n");
        cell(N, text(s.Name));
        cell(V, num(s.Rank));
        cell(V, num(a));
        cell(V, num(total));
        cell(V, text(dice(total)));
        cell(V, "0");
        cell(V, last);
        put("                    </TR>\n");
    };
    // The attribute index and the letter are passed separately and must agree: 5 belongs to C
    // here, and 3 to P for the knowledge skills below. The third argument is the ability kind that
    // promiseBonus is asked for.
    for (const Skill& s : used(c.ArtisanSkills, c.ArtisanSkillCount))
        fixedSkill(s, 5, 3, "C");
    for (const Skill& s : used(c.KnowledgeSkills, c.KnowledgeSkillCount))
        fixedSkill(s, 3, 4, "P");
    for (const GeneralSkill& s : used(c.GeneralSkills, c.GeneralSkillCount)) {
        // A key outside 0 to 5 means that no attribute applies. The test also guards the later
        // access to letters. For such a skill the rank still has its own column but does not enter
        // the total.
        const bool hasAttribute = s.AttributeKey >= 0 && s.AttributeKey < 6;
        std::string base = "-";
        int total = 0;
        if (hasAttribute) {
            const int a = step(s.AttributeKey);
            base = num(a);
            total = s.Rank + a + s.AttributeModifier;
        }
        // The modifier is shown beside the attribute step instead of being merged into it. Step 5
        // with modifier 2 reads "5+2", and with rank 3 the total is 10. A modifier of 0 adds no
        // text.
        if (s.AttributeModifier > 0) base += "+" + num(s.AttributeModifier);
        // The sign is written by hand, so the number has to be turned positive first. Widening it
        // before the negation matters for the smallest int, whose positive counterpart does not
        // fit into an int.
        if (s.AttributeModifier < 0) base += "-" + num(-static_cast<long long>(s.AttributeModifier));
        total += listing::promiseBonus(c, s.Identifier, 5);
        put("                    <TR>\n");
        cell(N, text(s.Name));
        cell(V, num(s.Rank));
        cell(V, base);
        // A total of 0 means there is nothing to roll, as for a skill without attribute and
        // without a promise bonus. Dashes fill both cells, so the row keeps its seven columns.
        if (total != 0) {
            cell(V, num(total));
            cell(V, text(dice(total)));
        } else {
            cell(V, "-");
            cell(V, "-");
        }
        cell(V, text(s.Strain));
        cell(V, hasAttribute ? letters[s.AttributeKey] : "-");
        put("                    </TR>\n");
    }
    put("                </TABLE>\n");
}

namespace {

// One line of the weapons table: a weapon with its name cell, attack step, damage column, damage
// step and range (none: an empty cell), or a warning about the weapon before it.
struct WeaponLine {
    std::string name; // the warning's text for a warning
    bool warning = false;
    bool narrowForm = true; // which of the two cell forms its step cells take
    // Only the step is kept here and in total; weaponsAndDamage looks up the dice for both when it
    // writes the row.
    int attack = 0;
    // The text before the attribute is worked in: a plain number such as "7" for ordinary weapons,
    // or a formula such as "7 + Strength" for thread items. It goes onto the page as it is, so it
    // must already be escaped.
    std::string damage;
    int total = 0;
    std::optional<std::string> range;
};

// The step of thread-item weapons that add Willforce: the Willpower step plus the best Willforce
// rank of the disciplines and versatility, plus what thread items grant.
int willforceStep(const Character& c, const ListingContext& x, const listing::Circles& circles, int W) {
    // The sum starts at the bare Willpower step, so a character without any Willforce rank still
    // gets that step.
    int A = W;
    if (circles.first > 0) {
        // The first discipline adds its rank onto W, while the second and versatility offer rank +
        // W and win only if that is greater. With W 6, rank 3 in the first and rank 5 in the
        // second, the value goes from 9 to 11, not to 14.
        disciplineTalents(c.FirstDiscipline, circles.first, [&](const TalentRules& t, int rank) {
            if (t.Identifier == "Willforce") A += rank;
        });
        if (circles.second > 0)
            disciplineTalents(c.SecondDiscipline, circles.second, [&](const TalentRules& t, int rank) {
                if (t.Identifier == "Willforce") A = std::max(A, rank + W);
            });
    }
    if (c.VersatilityTalent.Rank > 0)
        for (const Talent& t : used(c.VersatilityTalents, c.VersatilityTalentCount))
            if (t.Identifier == "Willforce") A = std::max(A, t.Rank + W);
    // Thread items name the talent either way.
    for (const ThreadTalentEntry& e : used(x.ThreadTalents, x.ThreadTalentCount)) {
        // These bonuses add up and come after the comparisons above. Added earlier, a bonus could
        // be swallowed by a greater rank from another source. With 11 from the ranks and a bonus
        // of 2 the result is 13.
        if (e.Identifier == "WillForce" || e.Identifier == "Willforce") A += e.Bonus;
    }
    return A;
}

// The steps are built in a fixed order: the best talent rank first, then the bonuses from threads,
// promises and pattern items, then the general skills as an alternative, and last the bare
// Dexterity step for what is still 0. Moving a stage changes the results, because the bonuses add
// up while the talents and skills compete by the greater value.
AttackSteps attackSteps(const Character& c, const ListingContext& x) {
    const int D = x.EffectiveSteps[0];
    const listing::Circles circles(c);
    AttackSteps steps;
    if (circles.first > 0) {
        // The first discipline assigns its step outright, Dexterity included, since nothing has
        // been set before it. With D 6 and rank 4 the step becomes 10.
        disciplineTalents(c.FirstDiscipline, circles.first, [&](const TalentRules& t, int rank) {
            if (int* s = steps.byTalentName(t.Name)) *s = rank + D;
        });
        // Later talents replace a step only when theirs is greater, so ranks in the same talent
        // from several sources never add up. After a step of 10, rank 6 with D 6 raises it to 12,
        // while rank 2 changes nothing.
        auto greater = [&](const TalentRules& t, int rank) {
            if (int* s = steps.byTalentName(t.Name)) *s = std::max(*s, rank + D);
        };
        if (circles.second > 0) disciplineTalents(c.SecondDiscipline, circles.second, greater);
        if (c.HasVersatility)
            for (const Talent& t : used(c.VersatilityTalents, c.VersatilityTalentCount))
                greater(t, t.Rank);
    }
    for (const ThreadTalentEntry& e : used(x.ThreadTalents, x.ThreadTalentCount))
        if (int* s = steps.byIdentifier(e.Identifier)) *s += e.Bonus;
    for (const BloodPromise& p : used(c.BloodPromises, c.BloodPromiseCount)) {
        // Broken promises and ability types above 2 give nothing here. Each remaining promise on
        // one of the four talents is worth exactly one step, and several on the same talent add
        // up.
        if (p.Broken || p.AbilityType > 2) continue;
        if (int* s = steps.byIdentifier(p.Ability)) *s += 1;
    }
    // Talent and rank are read from the same slot k, as the two arrays belong together. An
    // identifier that is not one of the four attack talents leaves the steps alone.
    auto slot = [&](const PatternItem& item, int k) {
        if (int* s = steps.byIdentifier(item.ThreadTalents[at(k)])) *s += item.ThreadRanks[at(k)];
    };
    // The familiar counts only while it is active and unbroken, and only its first slot is read.
    // The pattern items further down are read the same way, whereas the group bond goes through
    // all its used slots.
    if (c.FamiliarData.Active && !c.FamiliarData.Broken) slot(c.FamiliarData.Pattern, 0);
    if (c.GroupPatternBond.Active && !c.GroupPatternBond.Broken) {
        const PatternItem& g = c.GroupPatternBond.Pattern;
        for (auto [k, talent] : indexed(used(g.ThreadTalents, g.ThreadCount)))
            if (int* s = steps.byIdentifier(talent)) *s += g.ThreadRanks[at(k)];
    }
    for (const PatternItem& item : used(c.PatternItems, c.PatternItemCount))
        slot(item, 0);
    // A skill is compared with the step that already holds the bonuses and receives none of them
    // itself. With D 6, a talent step of 11 after bonuses stays for skill rank 5, which only ties
    // it, and gives way to rank 6, which makes 12.
    for (const GeneralSkill& s : used(c.GeneralSkills, c.GeneralSkillCount)) {
        if (int* m = steps.byTalentName(s.Name)) *m = std::max(*m, s.Rank + D);
    }
    for (int* s : {&steps.melee, &steps.throwing, &steps.missile, &steps.unarmed})
        if (*s == 0) *s = D;
    return steps;
}

// The weapons table's lines in their order: each weapon with its steps, each followed by the
// warnings about it. Texts are escaped for the page.
std::vector<WeaponLine> weaponLines(const Character& c, const ListingContext& x, const AttackSteps& steps) {
    // Indexes 1 and 4 are Strength and Willpower, in the order of the names array further down.
    const int P = x.EffectiveSteps[1], W = x.EffectiveSteps[4];
    const listing::Circles circles(c);
    std::vector<WeaponLine> lines;
    auto weapon = [&](std::string name, bool narrow, int attack, std::string damage, int total,
                      std::optional<std::string> range) {
        lines.push_back({std::move(name), false, narrow, attack, std::move(damage), total, std::move(range)});
    };
    // Binding to a const reference keeps a returned temporary alive until the function ends. The
    // warning lambdas need that, as they capture the name by reference.
    const std::string& X = text(c.Name);
    const Race& r = c.RaceData;
    // Only the flag and the text matter for a warning. The remaining values are fillers, since
    // weaponsAndDamage tests the flag first and moves on to the next line.
    auto warn = [&](std::string line) { lines.push_back({std::move(line), true, true, 0, {}, 0, {}}); };
    // The upper limit is a parameter because missile weapons have their own maximum, while the
    // minimum is shared. Both limits are themselves allowed: with a range of 2 to 5, sizes 2 and 5
    // bring no warning, and 6 is too large.
    auto sizeWarnings = [&](const std::string& I, int size, int limit) {
        if (size > limit) warn("The " + I + " is too large for " + X + " to use effectively.");
        if (size < r.MinimumWeaponSize) warn("The " + I + " is too small for " + X + " to use effectively.");
    };
    // The minimums are compared with the attribute values, not with the steps. A null dexterity
    // pointer skips that check, which is how throwing weapons call it.
    auto fitWarnings = [&](const std::string& I, int strength, const int* dexterity) {
        if (strength > x.EffectiveValues[1]) warn(X + " is not strong enough to use the " + I + ".");
        if (dexterity && *dexterity > x.EffectiveValues[0])
            warn(X + " is not dextrous enough to use the " + I + ".");
    };

    for (auto [i, w] : indexed(used(c.MeleeWeapons, c.MeleeWeaponCount))) {
        // Skipping here leaves out the line and its warnings together, so a run of equal weapons
        // is reported once.
        if (repeats(c.MeleeWeapons, i)) continue;
        const int f = w.TimesForged;
        // The damage column holds the weapon's own step with its forging, and the total adds
        // Strength. A damage step of 5 forged twice with P 6 shows 7 and a total of 13. Melee
        // weapons have no range, so that cell stays empty.
        weapon(markedName(w, f), true, steps.melee, num(w.DamageStep + f), w.DamageStep + P + f, std::nullopt);
        fitWarnings(displayName(w), w.StrengthMinimum, &w.DexterityMinimum);
        sizeWarnings(displayName(w), w.Size, r.MaximumWeaponSize);
    }
    for (auto [i, w] : indexed(used(c.ThrowingWeapons, c.ThrowingWeaponCount))) {
        if (repeats(c.ThrowingWeapons, i)) continue;
        const int f = w.TimesForged;
        const std::string range = text(w.ShortRange) + ", " + text(w.MediumRange) + ", " + text(w.LongRange);
        // Strength enters the total only when AddStrength is exactly "Yes"; with any other text
        // the total equals the damage column.
        const int total = w.AddStrength == "Yes" ? w.DamageStep + P + f : w.DamageStep + f;
        weapon(markedName(w, f), false, steps.throwing, num(w.DamageStep + f), total, range);
        fitWarnings(displayName(w), w.StrengthMinimum, nullptr);
        sizeWarnings(displayName(w), w.Size, r.MaximumWeaponSize);
    }
    for (auto [i, w] : indexed(used(c.MissileWeapons, c.MissileWeaponCount))) {
        if (repeats(c.MissileWeapons, i)) continue;
        const std::string N = displayName(w);
        bool any = false;
        // A missile belongs to a weapon when its Size holds the weapon's name. Each matching entry
        // gives a line of its own, so a bow with two kinds of arrows takes two lines.
        for (auto [j, m] : indexed(used(c.Missiles, c.MissileCount))) {
            if (m.Size != w.Name || repeats(c.Missiles, j)) continue;
            any = true;
            // The missile's own bonus and its forging count together. With bonus 1, forged once, a
            // weapon step of 4 and P 6, the name gets " +2", the damage column shows 6 and the
            // total is 12. A negative sum is left out of the name but still lowers the damage.
            const int B = m.DamageBonus + m.TimesForged;
            const std::string name = N + " (" + displayName(m) + (B > 0 ? " +" + num(B) : std::string()) + ")";
            // Range and modifier are texts set side by side and not added up, so a range "20" with
            // a modifier "+5" would read "20+5".
            const std::string range = text(w.ShortRange) + text(m.ShortRangeModifier) + ", " +
                                      text(w.MediumRange) + text(m.MediumRangeModifier) + ", " +
                                      text(w.LongRange) + text(m.LongRangeModifier);
            weapon(name, false, steps.missile, num(w.DamageStep + B), w.DamageStep + P + B, range);
        }
        // Without matching missiles the weapon still gets one line, with its own damage and
        // unmodified ranges, so it does not vanish from the sheet.
        if (!any) {
            const std::string range = text(w.ShortRange) + ", " + text(w.MediumRange) + ", " + text(w.LongRange);
            weapon(N + " (Out of ammo)", false, steps.missile, num(w.DamageStep), w.DamageStep + P, range);
        }
        // The warnings stand after the missile loop because they concern the weapon: they appear
        // once, however many missile lines came before.
        fitWarnings(N, w.StrengthMinimum, &w.DexterityMinimum);
        sizeWarnings(N, w.Size, r.MaximumMissileWeaponSize);
    }
    for (const ThreadItem& item : used(c.ThreadItems, c.ThreadItemCount)) {
        const std::string& type = item.ItemType;
        const bool unarmed = isUnarmedWeaponType(type);
        if (type != "Melee Weapon" && type != "Throwing Weapon" && type != "Missile Weapon" && !unarmed) continue;
        const std::string attribute = item.CurrentAddAttribute();
        // An attribute text that matches none of the names leaves 0, and the total is then the
        // item's damage step alone.
        int A = 0;
        for (int k = 0; k < 6; ++k) {
            static const char* const names[6] = {"Dexterity", "Strength",  "Toughness",
                                                 "Perception", "Willpower", "Charisma"};
            if (attribute == names[k]) A = x.EffectiveSteps[at(k)];
        }
        // Willforce is no attribute and therefore missing from the names array, so its step is
        // worked out separately.
        if (attribute == "Willforce") A = willforceStep(c, x, circles, W);
        const int E = item.EffectiveDamageStep();
        // The column shows the formula and the total its result: a damage step of 7 with
        // "Strength" and a Strength step of 6 reads "7 + Strength" and 13.
        const std::string damage = num(E) + " + " + text(attribute);
        const std::string I = displayName(item);
        if (type == "Melee Weapon") {
            weapon(I + " (Melee)", true, steps.melee, damage, E + A, std::nullopt);
            sizeWarnings(I, item.EffectiveSize(), r.MaximumWeaponSize);
        } else if (unarmed) {
            weapon(I + " ('Unarmed')", true, steps.unarmed, damage, E + A, std::nullopt);
        } else {
            // The filter at the top of the loop leaves only throwing and missile weapons for this
            // branch, so one flag is enough to choose the label, the attack step and the size
            // limit.
            const bool missile = type == "Missile Weapon";
            const std::string range = text(item.CurrentShortRange()) + ", " + text(item.CurrentMediumRange()) +
                                      ", " + text(item.CurrentLongRange());
            weapon(I + (missile ? " (Missile)" : " (Throwing)"), true, missile ? steps.missile : steps.throwing,
                   damage, E + A, range);
            sizeWarnings(I, item.EffectiveSize(), missile ? r.MaximumMissileWeaponSize : r.MaximumWeaponSize);
        }
    }
    return lines;
}

} // namespace

void SheetWriter::weaponsAndDamage() {
    const int P = step(1);
    // The flag comes from knacksAndSkills, which has to run first. It governs only the weapons
    // table; the damage table below is written in either case.
    if (!placeholder) {
        const AttackSteps steps = attackSteps(c, x);
        const std::vector<WeaponLine> lines = weaponLines(c, x, steps);

        put("                <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
            "                    <TR><TD align=center width=\"100%\" class=header>Weapons</TD></TR>\n"
            "                </TABLE>\n"
            "                <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
            "                    <TR>\n"
            "                        <TD align=left>Name</TD>\n"
            "                        <TD align=center colspan=2>Attack Step&Dice</TD>\n"
            "                        <TD align=center colspan=3>Damage Step&Dice</TD>\n"
            "                        <TD align=center>Range</TD>\n"
            "                    </TR>\n");
        const std::string nameCell = "                        <TD align=left   width=\"30%\" class=hand>";
        // The two forms differ only by a blank between the attributes, so they look the same in a
        // browser; narrowForm decides which text is written.
        const std::string formA = "                        <TD align=center width=\"5%\"  class=hand>";
        const std::string formB = "                        <TD align=center width=\"5%\" class=hand>";
        const std::string wide = "                        <TD align=center width=\"15%\" class=hand>";
        const std::string rangeCell = "                        <TD align=center width=\"25%\" class=hand>";
        const std::string noRange = "                        <TD align=center width=\"25%\" class=hand>&nbsp</TD>\n";
        for (const WeaponLine& line : lines) {
            // A warning takes a single cell across all seven columns: name, two for attack, three
            // for damage and range. A change to the columns has to change this colspan too.
            if (line.warning) {
                put("                    <TR><TD colspan=7 align=center class=hand>" + line.name + "</TD></TR>\n");
                continue;
            }
            const std::string& form = line.narrowForm ? formA : formB;
            put("                    <TR>\n");
            put(nameCell + line.name + "</TD>\n");
            put(form + num(line.attack) + "</TD>\n");
            put(wide + text(dice(line.attack)) + "</TD>\n");
            put(form + line.damage + "</TD>\n");
            put(form + num(line.total) + "</TD>\n");
            put(wide + text(dice(line.total)) + "</TD>\n");
            put(line.range ? rangeCell + *line.range + "</TD>\n" : noRange);
            put("                    </TR>\n");
        }
        // The unarmed row closes the table whatever weapons came before. It has no weapon damage
        // of its own, so the column shows a dash and the total is the Strength step alone.
        put("                    <TR>\n");
        put("                        <TD align=left   width=\"30%\" class=hand>Unarmed</TD>\n");
        put(formA + num(steps.unarmed) + "</TD>\n");
        put(wide + text(dice(steps.unarmed)) + "</TD>\n");
        put("                        <TD align=center width=\"5%\"  class=hand>-</TD>\n");
        put(formA + num(P) + "</TD>\n");
        put(wide + text(dice(P)) + "</TD>\n");
        put(noRange);
        put("                    </TR>\n");
        put("                </TABLE>\n");
    }

    const listing::Characteristics ch(c, lookup, x);
    const char* V = "                        <TD align=center class=hand>";
    auto cell = [&](const std::string& value) { put(V + value + "</TD>\n"); };
    put("                <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                    <TR><TD align=center width=\"100%\" class=header>Damage</TD></TR>\n"
        "                </TABLE>\n"
        "                <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                    <TR>\n"
        "                        <TD align=center width=\"25%\">Damage</TD>\n"
        "                        <TD align=center width=\"25%\">Wounds</TD>\n"
        "                        <TD align=center width=\"25%\">Unconsciousness Rating</TD>\n"
        "                        <TD align=center width=\"25%\">Recovery Tests</TD>\n"
        "                    </TR>\n"
        "                    <TR>\n"
        "                        <TD align=center class=hand>&nbsp</TD>\n"
        "                        <TD align=center class=hand>&nbsp</TD>\n");
    cell(num(c.UnconsciousnessRating(lookup)));
    cell(number(ch.recoveryTests));
    put("                    </TR>\n"
        "                    <TR>\n"
        "                        <TD align=center>Blood Magic (Dam/Wnd/Dep)</TD>\n"
        "                        <TD align=center>Wound Threshold</TD>\n"
        "                        <TD align=center>Death Rating</TD>\n"
        "                        <TD align=center>Recovery Step / Dice</TD>\n"
        "                    </TR>\n"
        "                    <TR>\n");
    // The order follows the heading Dam/Wnd/Dep: 3 damage, 1 wound and no depatterning read
    // "3/1/0".
    cell(num(c.StoredBloodDamage) + "/" + num(c.StoredBloodWounds) + "/" + num(c.StoredDepatterning));
    cell(num(c.WoundThreshold(lookup)));
    cell(num(c.DeathRating(lookup)));
    // Toughness at index 2 plus the bonus from the context gives the step, and the dice are looked
    // up for that sum. Step 6 with a bonus of 1 is shown as 7 with the dice of step 7.
    const int recovery = step(2) + x.RecoveryStepBonus;
    cell(num(recovery) + "/" + text(dice(recovery)));
    put("                    </TR>\n"
        "                </TABLE>\n");
}

// The first output closes the left cell that knacksAndSkills opened, and the last output closes
// the row and the outer table. Called without the other two before it, this method would close
// tags that nobody opened.
void SheetWriter::rightColumn() {
    const char* V = "                        <TD align=center class=hand>";
    const std::string R = "                    <TR><TD align=center class=hand>";
    put("            </TD>\n"
        "            <TD width=\"25%\" valign=top>\n");
    put("                <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                    <TR><TD align=center width=\"100%\" class=header>Legend Points</TD></TR>\n"
        "                    <TR><TD align=center>Unspent</TD></TR>\n");
    // The subtraction is done in long long, so even extreme values of the two counters cannot
    // overflow an int.
    put(R + num(static_cast<long long>(c.LegendPoints) - c.LegendPointsUsed) + "</TD></TR>\n");
    put("                    <TR><TD align=center>Lifetime Total</TD></TR>\n");
    put(R + num(c.LegendPoints) + "</TD></TR>\n");
    const long long L = c.LegendPoints;
    // The status follows the lifetime total, so spending points does not lower it. Each limit
    // still belongs to the lower level and is four times the one before: 10000 gives no status,
    // 10001 gives Level 1 and 40001 gives Level 2. Without a level both rows are left out.
    const char* level = L <= 10000     ? nullptr
                        : L <= 40000   ? "Level 1"
                        : L <= 160000  ? "Level 2"
                        : L <= 640000  ? "Level 3"
                        : L <= 2560000 ? "Level 4"
                                       : "Level 5";
    if (level) {
        put("                    <TR><TD align=center>Legendary Status</TD></TR>\n");
        put(R + level + "</TD></TR>\n");
    }
    put("                </TABLE>\n");

    put("                <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                    <TR><TD align=center width=\"100%\" class=header>Armor</TD></TR>\n"
        "                </TABLE>\n"
        "                <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                    <TR>\n"
        "                        <TD align=center width=\"45%\">Armor Worn</TD>\n"
        "                        <TD align=center width=\"20%\">Phys</TD>\n"
        "                        <TD align=center width=\"20%\">Myst</TD>\n"
        "                        <TD align=center width=\"15%\">Init</TD>\n"
        "                    </TR>\n"
        "                    <TR>\n");
    // The members of worn are indexes into the character's lists, and a negative one means that
    // nothing of that kind is worn. They must be tested before they are used as an index.
    const listing::Worn worn(c);
    auto cell = [&](const std::string& value) { put(V + value + "</TD>\n"); };
    auto empty = [&] {
        for (int k = 0; k < 4; ++k)
            put("                        <TD align=center class=hand>&nbsp</TD>\n");
    };
    auto threadCells = [&](const ThreadItem& t) {
        cell(num(t.EffectiveArmorRating()));
        cell(num(t.EffectiveMysticArmorBonus()));
        cell(num(t.EffectiveInitiativeModifier()));
    };
    // Blank cells are written only when neither ordinary nor thread armor is worn, so the row has
    // at least its four cells.
    if (worn.armor < 0 && worn.threadArmor < 0) empty();
    if (worn.armor >= 0) {
        const Armor& a = c.Armors[at(worn.armor)];
        cell(markedName(a, a.TimesForged));
        // Forging raises the physical rating only: rating 5 forged twice shows 7, while the mystic
        // bonus in the next cell stays as stored.
        cell(num(a.ArmorRating + a.TimesForged));
        cell(num(a.MysticArmorBonus));
        // Ordinary armor stores a penalty, so the minus sign is added here. Thread items store a
        // modifier, which threadCells prints as it is.
        cell("-" + num(a.InitiativePenalty));
    }
    if (worn.threadArmor >= 0) {
        const ThreadItem& t = c.ThreadItems[at(worn.threadArmor)];
        cell(markedName(t, t.TimesForged));
        threadCells(t);
    }
    put("                    </TR>\n"
        "                    <TR>\n"
        "                        <TD align=center>Shield Used</TD>\n"
        "                        <TD align=center>Phys</TD>\n"
        "                        <TD align=center>Myst</TD>\n"
        "                        <TD align=center>Init</TD>\n"
        "                    </TR>\n"
        "                    <TR>\n");
    if (worn.shield < 0 && worn.threadShield < 0) empty();
    if (worn.shield >= 0) {
        const Shield& s = c.Shields[at(worn.shield)];
        cell(displayName(s));
        cell(num(s.ArmorRating));
        cell(num(s.MysticArmorBonus));
        cell("-" + num(s.InitiativePenalty));
    }
    if (worn.threadShield >= 0) {
        const ThreadItem& t = c.ThreadItems[at(worn.threadShield)];
        cell(displayName(t));
        threadCells(t);
    }
    put("                    </TR>\n"
        "                </TABLE>\n");

    put("                <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                    <TR><TD align=center width=\"100%\" class=header>Racial Abilities</TD></TR>\n");
    put(R + text(c.RaceData.RacialAbilities) + "</TD></TR>\n");
    put("                </TABLE>\n");

    const listing::Circles circles(c);
    put("                <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n");
    // Circle abilities are listed from circle 4 upwards, and the circle number is the array index
    // itself. The second discipline is looked at only inside this branch, so its abilities always
    // follow those of the first.
    if (circles.first >= 4) {
        put("                    <TR><TD align=center width=\"100%\" class=header>Circle Abilities</TD></TR>\n");
        for (int k = 4; k <= circles.first; ++k)
            put(R + text(c.FirstDiscipline.Circles[at(k)].Ability.Description) + "</TD></TR>\n");
        if (circles.second >= 4)
            for (int k = 4; k <= circles.second; ++k)
                put(R + text(c.SecondDiscipline.Circles[at(k)].Ability.Description) + "</TD></TR>\n");
    }
    put("                </TABLE>\n");

    put("            </TD>\n"
        "        </TR>\n"
        "    </TABLE>\n"
        "</TD></TR>\n"
        "<TABLE WIDTH=\"100%\" class=invisible>\n"
        "   <TR><TD ALIGN=center class=creds>Note that Blood Damage is not automatically subtracted from "
        "Unconsciousness and Death Ratings.</TD></TR>\n"
        "</TABLE>\n");
}

} // namespace htmlsheet
