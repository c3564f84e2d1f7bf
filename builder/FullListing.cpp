// The full listing: header, description, legend points, attributes, characteristics, abilities,
// talents, knacks, skills, spells, the equipment tables, the goods lists, thread items,
// valuables, blood magic, pattern items and the validation findings, as tab-separated lines.
#include <cmath>
#include <initializer_list>

#include "Functions.h"
#include "ListingParts.h"
#include "Options.h"
#include "PossessionKinds.h"
#include "RichText.h"

using namespace listing;

namespace {

// Prints a character as tab-separated lines into a text sink, one section after another in the
// order that run() sets. The character's lists are sorted and the context x is prepared before a
// section prints, and the sections then take effective attribute values, steps and talent data
// from x. Columns depend on tab stops held by the sink, so a section sets its stops before its
// rows, and one that sets none prints with those left by the section before it. Sections with
// nothing to show mostly return before printing a heading. The character is changed along the way,
// by the sorting and by the stored blood totals.
class FullListing {
  public:
    FullListing(RichTextSink& sink, const ListingInput& in)
        : out(sink), c(in.character), lookup(in.lookup), options(in.options), window(in.window) {}

    // Sorting comes before Prepare because x addresses list entries by position: a list reordered
    // afterwards would no longer match the positions that talents() passes to EvaluateTalent. Word
    // wrap is turned off because a wrapped row would lose its columns.
    void run() {
        out.clear();
        out.setWordWrap(false);
        sortLists(c, lookup);
        x.Prepare(c, lookup, options);
        header();
        attributes();
        characteristics();
        abilities();
        talents();
        knacks();
        skills();
        spells();
        combatTables();
        goods();
        threadItems();
        valuables();
        closing();
    }

  private:
    RichTextSink& out;
    // Not const, since sortLists and storeBloodTotals both work on the caller's character itself.
    Character& c;
    const Lookup& lookup;
    const OptionsFormFields& options;
    ListingWindow& window;
    // Empty until run() calls Prepare, so no section may be called ahead of that.
    ListingContext x;

    void line(const std::string& text) { out.appendLine(text); }
    // Stops are numbered from 0 in the order given. A negative countFirst leaves the sink's tab
    // count alone; 0 or more sets the count before the first stop is placed. Stops beyond the
    // given points are not touched here, so stops({15, 200}) changes stops 0 and 1.
    void stops(std::initializer_list<double> points, int countFirst = -1) {
        if (countFirst >= 0) out.setTabCount(countFirst);
        int k = 0;
        for (double p : points)
            out.setTabStop(k++, p);
    }
    const std::string& dice(int step) const { return lookup.diceText(step); }
    std::string stepDice(int step) const { return num(step) + " / " + dice(step); }

    // ---- Header, attributes, characteristics --------------------------------------------------
    void header() {
        stops({100, 125, 205});
        line("The Amber Cairn");
        line("Version " + ProgramVersionText + "\n");
        if (!c.Player.empty()) line("Player \t: " + c.Player);
        if (!c.Name.empty()) line("Name \t: " + c.Name);
        line("Race \t: " + c.RaceData.Name);
        // Both numbers are circles reached, and 0 in the first means no discipline at all. The
        // second discipline is looked at only inside the first one's branch, so it cannot appear
        // alone.
        const Circles circles(c);
        if (circles.first > 0) {
            line("Discipline \t: " + c.FirstDiscipline.Name + ", Circle " + num(c.FirstDiscipline.CircleReached));
            if (circles.second > 0)
                line("Second Discipline \t: " + c.SecondDiscipline.Name + ", Circle " +
                     num(c.SecondDiscipline.CircleReached));
        } else {
            line("Non-adept");
        }
        line("");
        // The table holds pointers to the character's own strings, so nothing is copied, and the
        // loop below drops a label whose text is empty.
        const std::pair<const char*, const std::string*> texts[] = {
            {"Sex", &c.Sex},   {"Hair", &c.Hair}, {"Height", &c.Height},          {"Weight", &c.Weight},
            {"Eyes", &c.Eyes}, {"Age", &c.Age},   {"Description", &c.Description}};
        for (const auto& [label, text] : texts)
            if (!text->empty()) line(std::string(label) + " \t: " + *text);
        line("\nLegend Points awarded \t : " + num(c.LegendPoints));
        // The spent total is worked out at this moment, with the window's breakdown handed in, and
        // is not read from a stored field as the awarded points are.
        line("Legend Points spent   \t : " + num(c.LegendPointsSpent(lookup, window.breakdown())));
    }

    void attributes() {
        // The heading and the rows need different stops. The heading has three tabs, the rows have
        // four because the colon takes a column of its own: at 70 the colon, at 110 the value, at
        // 180 the step, at 230 the dice.
        stops({100, 170, 240, 310, 380}, 5);
        line("");
        line("ATTRIBUTES :\tvalue\tstep\tdice");
        stops({70, 110, 180, 230, 300});
        // Labels, values and steps run in the same order as the arrays in x. That order fixes the
        // bare indexes used elsewhere in this class: 0 dexterity, 1 strength, 2 toughness, 3
        // perception, 4 willpower, 5 charisma.
        const char* labels[] = {"  Dexterity\t:\t", "  Strength\t:\t",  "  Toughness\t:\t",
                                "  Perception\t:\t", "  Willpower\t:\t", "  Charisma\t:\t"};
        const int values[] = {c.DexterityValue,  c.StrengthValue,  c.ToughnessValue,
                              c.PerceptionValue, c.WillpowerValue, c.CharismaValue};
        const int steps[] = {c.DexterityStep,  c.StrengthStep,  c.ToughnessStep,
                             c.PerceptionStep, c.WillpowerStep, c.CharismaStep};
        for (int k = 0; k < 6; ++k) {
            const int v = values[k], s = steps[k], e = x.EffectiveValues[at(k)], es = x.EffectiveSteps[at(k)];
            // The values decide the form, not the steps. A value of 15 at step 6 that is
            // effectively 18 at step 7 prints as 18(15) and 7(6), followed by the dice of step 7;
            // an unchanged value prints once without brackets.
            if (e == v)
                line(labels[k] + num(v) + "\t" + num(s) + "\t" + dice(s));
            else
                line(labels[k] + num(e) + "(" + num(v) + ")\t" + num(es) + "(" + num(s) + ")\t" + dice(es));
        }
    }

    void characteristics() {
        const Characteristics ch(c, lookup, x);
        const Worn worn(c);
        const int I = ch.initiative;
        stops({15, 200, 250, 800});
        line("\nCHARACTERISTICS :");
        line("  Initiative\t: " + stepDice(I));

        // Worn gives list positions, with a negative number for nothing worn. These four flags
        // guard every later use of the matching item.
        const bool A = worn.armor >= 0, S = worn.shield >= 0, TA = worn.threadArmor >= 0, TS = worn.threadShield >= 0;
        // The index is raised to 0 so that the reference can be bound even when nothing is worn.
        // It then names entry 0, which means nothing here, so names and penalties taken from it
        // count only behind A, S, TA or TS.
        const auto& armorA = c.Armors[at(std::max(worn.armor, 0))];
        const auto& shieldS = c.Shields[at(std::max(worn.shield, 0))];
        const auto& itemTA = c.ThreadItems[at(std::max(worn.threadArmor, 0))];
        const auto& itemTS = c.ThreadItems[at(std::max(worn.threadShield, 0))];
        const int penA = armorA.InitiativePenalty, penS = shieldS.InitiativePenalty;
        // Thread items carry a modifier that is added to the initiative, while ordinary armor and
        // shields carry a penalty that is subtracted. Keep the two signs apart when adding a
        // combination.
        const int modTA = TA ? itemTA.EffectiveInitiativeModifier() : 0;
        const int modTS = TS ? itemTS.EffectiveInitiativeModifier() : 0;
        // A protected initiative never prints below step 1. With initiative 5, an armor penalty of
        // 4 and a shield penalty of 3 the sum is -2, and the line shows step 1.
        auto protectedLine = [&](const std::string& names, int v) { line("\t" + names + "\t: " + stepDice(std::max(v, 1))); };
        // Ordinary armor and thread armor are alternatives and are never added together, and the
        // same holds for the two kinds of shield. With armor, thread armor and a shield there are
        // four lines: each armor alone, then each with the shield. A shield gets a line of its own
        // only when neither kind of armor is worn.
        if (A) protectedLine(armorA.Name, I - penA);
        if (TA) protectedLine(itemTA.Name, I + modTA);
        if (A && S) protectedLine(armorA.Name + ", " + shieldS.Name, I - penA - penS);
        if (TA && S) protectedLine(itemTA.Name + ", " + shieldS.Name, I + modTA - penS);
        if (A && TS) protectedLine(armorA.Name + ", " + itemTS.Name, I + modTS - penA);
        if (TA && TS) protectedLine(itemTA.Name + ", " + itemTS.Name, I + modTA + modTS);
        if (!A && !TA && S) protectedLine(shieldS.Name, I - penS);
        if (!A && !TA && TS) protectedLine(itemTS.Name, I + modTS);

        stops({85, 200, 250, 800});
        out.setTabCount(4);
        line("  Defenses \tPhysical\t: " + num(ch.physicalDefense));
        line("\tSpell\t: " + num(ch.spellDefense));
        line("\tSocial\t: " + num(ch.socialDefense));

        // The name for the first armor level: thread armor takes the place of ordinary armor when
        // both are worn, and with neither it stays empty.
        std::string first = A ? armorA.Name : "";
        if (TA) first = itemTA.Name;
        // The second level adds the shields to the first name. The comma is left out when no armor
        // precedes, so a lone shield does not start with one.
        std::string second = first;
        if (S) second += std::string(A || TA ? ", " : "") + shieldS.Name;
        if (TS) second += std::string(A || TA ? ", " : "") + itemTS.Name;
        // The three numbers are totals, not additions, and a level is printed only when it is
        // higher than the one before. Totals of 3, 8 and 8 give the base line and the line for the
        // first name, but none for the second.
        auto armourLines = [&](const char* label, int m0, int m1, int m2) {
            line(label + num(m0));
            if (m1 > m0) line("\t  " + first + "\t: " + num(m1));
            if (m2 > m1) line("\t  " + second + "\t: " + num(m2));
        };
        armourLines("  Armor\tPhysical\t: ", c.PhysicalArmor(0), c.PhysicalArmor(1), c.PhysicalArmor(2));
        armourLines("\tMystical\t: ", c.MysticArmor(lookup, 0), c.MysticArmor(lookup, 1), c.MysticArmor(lookup, 2));

        line("  Damage\tUnc. Rating\t: " + num(c.UnconsciousnessRating(lookup)));
        line("\tDeath Rating\t: " + num(c.DeathRating(lookup)));
        line("\tWound Threshold\t: " + num(c.WoundThreshold(lookup)));

        line("  Recovery\tNumber of tests\t: " + listingtext::recoveryTests(ch.recoveryTests));
        // Recovery uses effective toughness (index 2) plus a bonus of its own that the toughness
        // row above does not include.
        line("\tRecovery Step\t: " + stepDice(x.EffectiveSteps[2] + x.RecoveryStepBonus));

        // Must stay ahead of the next three lines, which print the Stored fields of the character.
        storeBloodTotals(c, window);
        line("  Blood Magic\tDamage\t: " + num(c.StoredBloodDamage));
        line("\tWounds\t: " + num(c.StoredBloodWounds));
        line("\tDepatterning\t: " + num(c.StoredDepatterning));

        // The bonus is added to the effective strength value before the row is chosen, so it
        // raises lifting as well as carrying. Strength 14 with a bonus of 2 reads both capacities
        // from the row for 16.
        const Attribute& load = lookup.attributeRow(x.EffectiveValues[1] + x.CarryingBonus);
        line("  Weights\tCarry\t: " + num(load.CarryingCapacity));
        line("\tLift\t: " + num(load.LiftingCapacity));

        // A row number of 0 or less means no movement. The zeros are then printed directly,
        // without asking the lookup for such a row.
        if (ch.movementRow > 0) {
            const Attribute& row = lookup.attributeRow(ch.movementRow);
            line("  Movement\tFull\t: " + num(row.FullMovement));
            line("\tCombat\t: " + num(row.CombatMovement));
        } else {
            line("  Movement\tFull\t: 0");
            line("\tCombat\t: 0");
        }
        // Unlike movement, flight is left out altogether when there is none. It takes both a race
        // that can fly and a row above 0.
        if (c.RaceData.FlyingModifier != cannotFly && ch.flyingRow > 0) {
            const Attribute& row = lookup.attributeRow(ch.flyingRow);
            line("  Fly\tFull\t: " + num(row.FullMovement));
            line("\tCombat\t: " + num(row.CombatMovement));
        }
        // Karma is shown to characters with a discipline only, by the same test that makes the
        // header say Non-adept.
        if (Circles(c).first > 0) {
            line("  Karma\tCurrent\t: " + num(c.CurrentKarma));
            line("\tStep\t: " + stepDice(ch.karmaStep));
            line("\tMaximum\t: " + num(ch.maxKarma));
            line("\tCost\t: " + num(c.RaceData.KarmaCost));
        }
    }

    // ---- Abilities, talents, knacks, skills, spells -------------------------------------------
    void abilities() {
        line("\nRACIAL ABILITIES :");
        line("  " + c.RaceData.RacialAbilities);
        const Circles circles(c);
        // Discipline abilities start at Circle 4, so a first discipline below that ends the
        // section before the heading's line is written. The second discipline is then not
        // considered either.
        if (circles.first < 4) return;
        line("\nDISCIPLINE ABILITIES");
        // Circles is indexed by the circle number itself, not by number minus one. A discipline at
        // Circle 6 lists the circles 4, 5 and 6.
        auto list = [&](const Discipline& d, int last) {
            line("  " + d.Name);
            for (int circle = 4; circle <= last; ++circle)
                line("    " + num(circle) + " : " + d.Circles[at(circle)].Ability.Description);
        };
        list(c.FirstDiscipline, circles.first);
        if (circles.second >= 4) list(c.SecondDiscipline, circles.second);
    }

    // Spells out the sum behind a talent's step, without its rank. Attribute step 6, a base talent
    // of rank 3 and a modifier of -1 give 6+3-1. A base talent that was looked for and not found
    // shows as +0, any other result adds nothing, and a talent without an attribute starts with a
    // dash.
    std::string baseText(const Talent& t, const TalentValues& v) const {
        std::string text = v.HasAttribute ? num(v.AttributeStep) : "-";
        if (v.BaseTalentResult == TalentValues::Base::Found) text += "+" + num(v.BaseRank);
        if (v.BaseTalentResult == TalentValues::Base::NotFound) text += "+0";
        if (t.AttributeModifier > 0) text += "+" + num(t.AttributeModifier);
        // Widened before the sign is turned, because negating the smallest int would overflow.
        if (t.AttributeModifier < 0) text += "-" + num(-static_cast<long long>(t.AttributeModifier));
        return text;
    }
    // Returns the step column with the tabs around it, so callers add none of their own. Step 0
    // becomes a dash but keeps the same number of tabs: with the default it ends in one, with two
    // tabs in after it ends in two. The test reads after[1], so after must hold at least one
    // character.
    std::string stepText(int step, const char* after = "\t") const {
        return step == 0 ? std::string("\t-\t") + (after[1] ? "\t" : "") : "\t" + stepDice(step) + after;
    }

    void talents() {
        const Circles circles(c);
        // Without a discipline the whole section is skipped, versatility and thread item talents
        // included.
        if (circles.first <= 0) return;
        stops({200, 250, 300, 430, 480, 530, 590, 640, 690});
        line("");
        line("TALENTS\trank\tbase\tstep\tdisc\tkarma\taction\tstrain\tdiscipline");
        for (auto [i, e] : indexed(used(x.TalentList, x.TalentListCount))) {
            const Talent& t = e.TalentData;

            // The source and the position together tell EvaluateTalent which entry is meant, so i
            // has to be the index in x.TalentList and not a count of printed rows.
            const TalentValues v = x.EvaluateTalent(t, TalentSource::DisciplineList, i);
            line("  " + t.Name + "\t" + num(t.Rank) + "\t" + baseText(t, v) + stepText(v.Step) +
                 (e.Disciplinary ? "Yes\t" : " No\t") + t.RequiresKarma + "\t" + t.Action + "\t" + t.Strain + "\t" +
                 e.Label);
        }
        // The higher of the two circles decides, so a second discipline can open these rows too.
        const int high = std::max(circles.first, circles.second);
        // These talents do not go through EvaluateTalent: the step is simply rank plus effective
        // attribute step, so rank 5 with step 6 prints 11. The tail supplies the remaining five
        // columns, tabs included.
        auto highCircle = [&](const char* name, const Talent& t, int e, const char* tail) {
            line(std::string("  ") + name + "\t" + num(t.Rank) + "\t" + num(e) + "\t" + stepDice(t.Rank + e) + "\t" +
                 tail);
        };
        if (high >= 8) highCircle("Leadership", c.LeadershipTalent, x.EffectiveSteps[5], "Yes\tYes\tNo\t0\tHigh Circle Talent");
        if (high >= 13)
            highCircle("Talent Pattern", c.TalentPatternTalent, x.EffectiveSteps[3], "Yes\tYes\tYes\t3\tHigh Circle Talent");
        if (high >= 15)
            highCircle("Attribute Pattern", c.AttributePatternTalent, x.EffectiveSteps[3],
                       "Yes\tYes\tYes\t3\tHigh Circle Talent");
        // The versatility talent itself has only a rank, so dashes fill its other columns. The
        // talents learned through it follow, numbered from 1 in the last column while j counts
        // from 0.
        if (c.HasVersatility) {
            line("  " + c.VersatilityTalent.Name + "\t" + num(c.VersatilityTalent.Rank) +
                 "\t-\t-\t-\t-\t-\t-\tHuman Racial Ability");
            for (auto [j, t] : indexed(used(c.VersatilityTalents, c.VersatilityTalentCount))) {
                const TalentValues v = x.EvaluateTalent(t, TalentSource::Versatility, j);
                line("  " + t.Name + "\t" + num(t.Rank) + "\t" + baseText(t, v) + stepText(v.Step) + " No\t" +
                     t.RequiresKarma + "\t" + t.Action + "\t" + t.Strain + "\tVersatility Talent " + num(j + 1));
            }
        }
        for (auto [k, entry] : indexed(used(x.ThreadTalents, x.ThreadTalentCount))) {
            // Entries marked Used get no row of their own here.
            if (entry.Used) continue;
            // A copy, so that the identifier and bonus printed below are those found when the loop
            // reached this entry, whatever the evaluation does to the context's list.
            const ThreadTalentEntry e = entry;
            bool known = false;
            // There is no break: if several talents in the lookup share the identifier, each one
            // prints a row. The flag is needed to notice that none did.
            for (const Talent& t : used(lookup.Talents, lookup.TalentCount)) {
                if (t.Identifier != e.Identifier) continue;
                known = true;
                const TalentValues v = x.EvaluateTalent(t, TalentSource::ThreadItem, k);
                // A thread item talent has no rank here, so its bonus stands in the rank column.
                // The two tabs passed to stepText leave the disc column empty and keep the karma
                // column in line.
                line("  " + t.Name + "\t" + num(e.Bonus) + "\t" + baseText(t, v) + stepText(v.Step, "\t\t") +
                     t.RequiresKarma + "\t" + t.Action + "\t" + t.Strain + "\tThread Item Talent");
            }
            if (!known) line("Unknown Thread Item Talent " + e.Identifier + ", Bonus " + num(e.Bonus));
        }
    }

    void knacks() {
        if (c.KnackCount <= 0) return;
        stops({170, 300, 425, 475, 520, 580, 650, 700});
        line("");
        line("KNACKS\tstrain\treference");
        for (const Knack& k : used(c.Knacks, c.KnackCount))
            line(k.Name + "\t" + k.AdditionalStrain + "\t" + k.Reference + " " + k.Page);
    }

    // Fills in the character for the shared function. The kinds passed in this class are 3 for
    // artisan, 4 for knowledge and 5 for general skills.
    int promiseBonus(const std::string& id, int kind) const { return listing::promiseBonus(c, id, kind); }

    void skills() {
        // Each stored count is taken together with the size of its array, and the results are used
        // throughout the section, both to decide whether there is a heading and to pick the
        // entries.
        const int artisan = usedCount(c.ArtisanSkillCount, c.ArtisanSkills.size());
        const int knowledge = usedCount(c.KnowledgeSkillCount, c.KnowledgeSkills.size());
        const int general = usedCount(c.GeneralSkillCount, c.GeneralSkills.size());
        if (artisan + knowledge + general <= 0) return;
        stops({190, 240, 305, 425, 475, 520, 580, 650, 700});
        line("");
        line("SKILLS\trank\tbase\tstep\tstrain");
        // The rows get stops of their own, set after the column heading has been written with the
        // earlier ones.
        stops({200, 250, 300, 438, 480, 530, 590, 640, 690});
        // Serves the two skill lists that have one fixed attribute. A promise bonus goes into the
        // step but into no visible column: rank 4, base 6 and a bonus of 1 print as 4, 6 and step
        // 11.
        auto plain = [&](const char* heading, const auto& entries, int e, int kind) {
            if (entries.empty()) return;
            line(heading);
            for (const Skill& s : entries) {
                line("  " + s.Name + "\t" + num(s.Rank) + "\t" + num(e) + "\t" +
                     stepDice(s.Rank + e + promiseBonus(s.Identifier, kind)));
            }
        };
        plain("Artisan :", used(c.ArtisanSkills, artisan), x.EffectiveSteps[5], 3);
        plain("Knowledge :", used(c.KnowledgeSkills, knowledge), x.EffectiveSteps[3], 4);
        if (general <= 0) return;
        line("General :");
        for (const GeneralSkill& s : used(c.GeneralSkills, general)) {
            const int mod = s.AttributeModifier;
            std::string base;
            // The step is gathered in parts: rank and modifier here, the attribute step if the
            // skill has one, and the promise bonus last. Rank 3 with effective step 6 and modifier
            // -1 prints the base as 6 - 1 and the step as 8.
            int step = s.Rank + mod;
            if (hasAttributeKey(s.AttributeKey)) {
                const int e = x.EffectiveSteps[at(s.AttributeKey)];
                base = num(e);
                step += e;
            } else {
                base = "-";
            }
            if (mod > 0) base += " + " + num(mod);
            if (mod < 0) base += " - " + num(-static_cast<long long>(mod));
            step += promiseBonus(s.Identifier, 5);
            // A step of 0 prints as a dash, without a dice text.
            line("  " + s.Name + "\t" + num(s.Rank) + "\t" + base + "\t" + (step == 0 ? "-" : stepDice(step)) + "\t" +
                 s.Strain);
        }
    }

    void spells() {
        // One index reads both the names in the lookup and the counts in the character, so the
        // shorter of the two sets the limit.
        const int lists = std::min(usedCount(lookup.SpellListCount, lookup.SpellListName.size()),
                                   static_cast<int>(c.SpellCounts.size()));
        for (int l = 0; l < lists; ++l) {
            const auto known = used(c.Spells[at(l)], c.SpellCounts[at(l)]);
            // A list without known spells gets neither heading nor stops.
            if (known.empty()) continue;
            stops({150, 200, 250, 300, 360, 530, 600, 710, 760});
            line("");
            line(listingtext::upperCase(lookup.SpellListName[at(l)]) + " SPELLS :");
            line(" Name\tCircle\tThreads\tWeave\tReattune\tCasting\tRange\tEffect\tDuration");
            for (const Spell& s : known) {
                line("  " + s.Name + "\t" + s.Circle + "\t" + s.Threads + "\t" + s.WeavingDifficulty + "\t" +
                     s.ReattunementDifficulty + "\t" + s.CastingDifficulty + "\t" + s.Range + "\t" + s.Effect + "\t" +
                     s.Duration);
            }
        }
    }

    // ---- Equipment ----------------------------------------------------------------------------
    static std::string namePart(const Equipment& e) {
        return e.Identifier.empty() ? e.Name : e.Identifier + " (" + e.Name + ")";
    }
    static std::string forging(int times) {
        switch (times) {
        case 0: return "";
        case 1: return " (forged)";
        case 2: return " (forged twice)";
        case 3: return " (forged thrice)";
        default: return " (forged " + num(times) + " times)";
        }
    }
    static std::string reference(const Equipment& e) { return e.Reference + " " + e.Page; }
    // Gives the weapon's own step, then the total with effective strength, then the dice of the
    // total. With a strength step of 6, a weapon step of 5 prints as 5 / 11 and the dice for 11.
    std::string strengthDamage(int d) const {
        const int total = x.EffectiveSteps[1] + d;
        return num(d) + " / " + num(total) + " : " + dice(total);
    }
    // Penalties are stored as positive numbers and shown with a minus sign; 0 or less shows as 0.
    static std::string penalty(int p) { return p > 0 ? "-" + num(p) : "0"; }

    // The tab count is set to 0 first, so that the new table starts from its own points. Both
    // heading lines are then written with these stops.
    void table(std::initializer_list<double> points, const std::string& heading, const char* columns) {
        stops(points, 0);
        line(heading);
        line(columns);
    }

    // Adds remarks below a weapon's row; the row is printed in any case. Strength and dexterity
    // are compared by effective value, not step, and a weapon exactly at a limit draws no remark.
    // The caller passes the size limit, since missile weapons have a different one from other
    // weapons.
    template <class Weapon> void warnings(const Weapon& w, bool dexterity, int sizeLimit) {
        const std::string& I = w.Name;
        const std::string& X = c.Name;
        if (w.StrengthMinimum > x.EffectiveValues[1])
            line("      " + X + " is not strong enough to use the " + I + ".");
        // Checked at compile time, so a weapon type without a dexterity minimum can use this
        // template too. The dexterity flag then lets a caller switch the test off at run time.
        if constexpr (requires { w.DexterityMinimum; })
            if (dexterity && w.DexterityMinimum > x.EffectiveValues[0])
                line("      " + X + " is not dextrous enough to use the " + I + ".");
        if (w.Size > sizeLimit) line("      The " + I + " is too large for " + X + " to use effectively.");
        if (w.Size < c.RaceData.MinimumWeaponSize)
            line("      The " + I + " is too small for " + X + " to use effectively.");
    }

    // A possession table's heading line.
    static std::string heading(const PossessionTexts& kind) { return std::string("  ") + kind.listingTitle; }

    void combatTables() {
        // Missiles and valuables alone give no heading.
        int goods = 0;
        // Kinds are told apart by their text number because the lambda receives them as differing
        // types. A negative count is taken as 0, or it could cancel out another kind's entries and
        // hide the heading.
        forEachPossessionKind([&](const auto& kind) {
            if (kind.texts.number != MissileKind.texts.number && kind.texts.number != ValuableKind.texts.number)
                goods += std::max(kind.count(c), 0);
        });
        if (goods > 0) line("\nEQUIPMENT :");
        const Worn worn(c);
        const Race& r = c.RaceData;

        if (const auto armors = used(c.Armors, c.ArmorCount); !armors.empty()) {
            table({150, 210, 270, 330, 390, 450, 550, 610, 900}, heading(ArmorKind.texts),
                  "    Name\tNumber\tWeight\tPhysical\tMagical\tInitiative\tReference");
            // The index is compared with worn.armor to mark the armor in use. A negative
            // worn.armor matches no row.
            for (auto [i, a] : indexed(armors)) {
                // Forging adds one point of physical armor each time, so a rating of 5 forged
                // twice shows as 7. The mystic bonus is not changed by it.
                line("    " + namePart(a) + "\t" + num(a.Count) + forging(a.TimesForged) + "\t" + a.Weight + "\t" +
                     num(a.ArmorRating + a.TimesForged) + "\t" + num(a.MysticArmorBonus) + "\t" +
                     penalty(a.InitiativePenalty) + "\t" + reference(a) + (i == worn.armor ? "\tArmor Worn" : ""));
            }
        }
        if (const auto shields = used(c.Shields, c.ShieldCount); !shields.empty()) {
            table({200, 260, 320, 380, 440, 500, 560, 620, 680}, heading(ShieldKind.texts),
                  "    Name\tNumber\tWeight\tPhysical\tMagical\tInitiative\tshatter\tReference");
            for (auto [i, s] : indexed(shields)) {
                line("    " + namePart(s) + "\t" + num(s.Count) + "\t" + s.Weight + "\t" + num(s.ArmorRating) + "\t" +
                     num(s.MysticArmorBonus) + "\t" + penalty(s.InitiativePenalty) + "\t" + num(s.ShatterThreshold) +
                     "\t" + reference(s) + (i == worn.shield ? "\tShield In Use" : ""));
            }
        }
        if (const auto weapons = used(c.MeleeWeapons, c.MeleeWeaponCount); !weapons.empty()) {
            table({210, 270, 330, 430, 660}, heading(MeleeWeaponKind.texts), "    Name\tNumber\tWeight\tsize\tDamage\tReference");
            for (const MeleeWeapon& w : weapons) {
                // Each forging raises the damage step by one before strength is added.
                line("    " + namePart(w) + "\t" + num(w.Count) + forging(w.TimesForged) + "\t" + w.Weight + "\t" +
                     num(w.Size) + "\t" + strengthDamage(w.DamageStep + w.TimesForged) + "\t" + reference(w));
                warnings(w, true, r.MaximumWeaponSize);
            }
        }
        if (const auto weapons = used(c.ThrowingWeapons, c.ThrowingWeaponCount); !weapons.empty()) {
            table({210, 260, 300, 360, 420, 480, 580, 720}, heading(ThrowingWeaponKind.texts),
                  "    Name\tNumber\tWeight\tsize\tShort\tMedium\tLong\tDamage\tReference");
            for (const ThrowingWeapon& w : weapons) {
                const std::string damage = w.AddStrength == "Yes" ? strengthDamage(w.DamageStep + w.TimesForged)
                                                                  : num(w.DamageStep) + " : " + dice(w.DamageStep);
                line("    " + namePart(w) + "\t" + num(w.Count) + forging(w.TimesForged) + "\t" + w.Weight + "\t" +
                     num(w.Size) + "\t" + w.ShortRange + "\t" + w.MediumRange + "\t" + w.LongRange + "\t" + damage +
                     "\t" + reference(w));
                // The dexterity test is switched off for throwing weapons.
                warnings(w, false, r.MaximumWeaponSize);
            }
        }
        // Fetched before the weapon table because it is used twice: to pair missiles with weapons,
        // and for the missiles' own table after that.
        const auto missiles = used(c.Missiles, c.MissileCount);
        if (const auto weapons = used(c.MissileWeapons, c.MissileWeaponCount); !weapons.empty()) {
            table({210, 260, 300, 360, 420, 480, 580, 720}, heading(MissileWeaponKind.texts),
                  "    Name\tNumber\tWeight\tsize\tShort\tMedium\tLong\tDamage\tReference");
            for (const MissileWeapon& w : weapons) {
                const std::string mark = forging(w.TimesForged);
                bool any = false;
                for (auto [j, m] : indexed(missiles)) {
                    // A missile's Size holds the name of the weapon it belongs to, so the two are
                    // joined by comparing that text exactly.
                    if (m.Size != w.Name) continue;
                    // Skips a repeat of the missile directly before it. Only neighbours are
                    // compared, so equal missiles give a single row only when they stand next to
                    // each other in the list.
                    if (j > 0 && m.Name == missiles[at(j - 1)].Name &&
                        m.TimesForged == missiles[at(j - 1)].TimesForged)
                        continue;
                    any = true;
                    // The missile's bonus and its forgings count together, and the weapon's step
                    // and forgings are added below. A missile with bonus 1 forged once shows +2;
                    // on a weapon of step 4 forged once that makes 7 before strength.
                    const int bonus = m.DamageBonus + m.TimesForged;
                    line("    " + namePart(w) + " (" + m.Name + (bonus > 0 ? " +" + num(bonus) : "") + ")\t" +
                         num(w.Count) + mark + "\t" + w.Weight + "\t" + num(w.Size) + "\t" + w.ShortRange +
                         m.ShortRangeModifier + "\t" + w.MediumRange + m.MediumRangeModifier + "\t" + w.LongRange +
                         m.LongRangeModifier + "\t" + strengthDamage(bonus + w.DamageStep + w.TimesForged) + "\t" +
                         reference(w));
                }
                // A weapon with no matching missile still gets one row, with its own ranges and
                // damage and no missile bonus.
                if (!any)
                    line("    " + namePart(w) + "\t" + num(w.Count) + mark + "(Out of ammo)\t" + w.Weight + "\t" +
                         num(w.Size) + "\t" + w.ShortRange + "\t" + w.MediumRange + "\t" + w.LongRange + "\t" +
                         strengthDamage(w.DamageStep + w.TimesForged) + "\t" + reference(w));
                // Stands outside the missile loop, so the remarks appear once per weapon however
                // many missile rows it has.
                warnings(w, true, r.MaximumMissileWeaponSize);
            }
        }
        if (!missiles.empty()) {
            table({250, 350, 450, 500, 550, 600}, heading(MissileKind.texts),
                  "    Name\tNumber\tShort\tMedium\tLong\tDamage Bonus\tReference");
            // The rows move the second stop from 350 to 400, because their number column also
            // holds the forging text.
            stops({250, 400, 450, 500, 550, 600});
            for (const Missile& m : missiles) {
                line("    " + namePart(m) + "\t" + num(m.Count) + forging(m.TimesForged) + "\t" + m.ShortRangeModifier +
                     "\t" + m.MediumRangeModifier + "\t" + m.LongRangeModifier + "\t" +
                     num(m.DamageBonus + m.TimesForged) + "\t" + reference(m));
            }
        }
    }

    // ---- Goods, thread items, valuables, closing sections -------------------------------------
    enum class Columns { Number, Weight, Charm };
    // One table for the goods kinds that differ only in their columns. The cells are appended
    // under the same Columns value that picks the header, so a new column has to be added in both
    // places and in the same order.
    template <class Kind>
    void goodsTable(const Kind& kind, std::initializer_list<double> points, Columns columns) {
        const auto entries = kind.entries(c);
        if (entries.empty()) return;
        const char* header = columns == Columns::Number   ? "    Name\tNumber\tReference"
                             : columns == Columns::Weight ? "    Name\tNumber\tWeight\tReference"
                                                          : "    Name\tNumber\tWeight\tDamage\tWounds\tDepatterning\tReference";
        table(points, heading(kind.texts), header);
        for (const Equipment& e : entries) {
            std::string row = "    " + namePart(e) + "\t" + num(e.Count) + "\t";
            if (columns != Columns::Number) row += e.Weight + "\t";
            if (columns == Columns::Charm)
                row += num(e.BloodDamage) + "\t" + num(e.BloodWounds) + "\t" + num(e.DepatterningRating) + "\t";
            line(row + reference(e));
        }
    }

    void goods() {
        goodsTable(ClothingKind, {250, 500}, Columns::Number);
        goodsTable(ProvisionKind, {250, 290, 500}, Columns::Weight);
        goodsTable(AdventuringEquipmentKind, {200, 240, 500}, Columns::Weight);
        goodsTable(MagicEquipmentKind, {200, 240, 500}, Columns::Weight);
        goodsTable(PotionKind, {200, 240, 500}, Columns::Weight);
        goodsTable(BloodCharmKind, {200, 240, 290, 340, 420, 700}, Columns::Charm);
        // Stop 1 of these tables is left unset: the rows take stops 0 and 2 only.
        auto sparse = [&](const auto& kind) {
            const auto entries = kind.entries(c);
            if (entries.empty()) return;
            out.setTabCount(0);
            out.setTabStop(0, 200);
            out.setTabStop(2, 500);
            line(heading(kind.texts));
            line("    Name\tNumber\tReference");
            for (const Equipment& e : entries)
                line("    " + namePart(e) + "\t" + num(e.Count) + "\t" + reference(e));
        };
        sparse(ServiceKind);
        sparse(VehicleKind);
        sparse(AnimalKind);
        if (const auto items = used(c.CustomItems, c.CustomItemCount); !items.empty()) {
            out.setTabCount(0);
            out.setTabStop(0, 200);
            out.setTabStop(2, 500);
            line("  CUSTOM ITEMS");
            line("    Name");
            for (const std::string& item : items)
                line("    " + item);
        }
    }

    void threadItems() { writeThreadItems(out, lookup, c, options.ThreadItemListing, true); }

    void valuables() {
        const auto valuables = used(c.Valuables, c.ValuableCount);
        // Debt and total assets belong to this table, so a character without valuables gets
        // neither line.
        if (valuables.empty()) return;
        stops({200, 300, 340, 420, 700}, 0);
        line("\n" + heading(ValuableKind.texts));
        line("    Name\tNumber\tWeight\tValue");
        for (const Equipment& v : valuables) {
            // The value is for the whole entry: three pieces at 25 show as 75.
            line("    " + namePart(v) + "\t" + num(v.Count) + "\t" + v.Weight + "\t" +
                 listingtext::money(v.Count * v.Cost));
        }
        // Rounded to tenths before it is formatted, so a debt of 12.34 becomes 12.3.
        if (c.Debt > 0) line("    Debt: " + listingtext::money(std::round(c.Debt / 0.1) * 0.1));
        line("    Total assets: " + listingtext::money(window.ShowFunds()) + " Silver.");
    }

    // Blood magic and pattern items appear only when there are some, while the validation part is
    // printed for every character, as the end of the listing.
    void closing() {
        if (hasBloodMagic(c)) {
            line("\nBLOOD MAGIC");
            line(c.BloodMagicText(lookup));
        }
        if (c.PatternItemCount > 0) {
            line("\nPATTERN ITEMS");
            line(c.PatternItemsText());
        }
        line("\nVALIDATION :");
        line(validationText(c, lookup, options));
    }
};

} // namespace

void MakeCharacterListing(RichTextSink& sink, const ListingInput& input) {
    // A named object, so that it lives until the listing has been written and is destroyed only
    // after run() returns. The listing itself keeps references into input, which therefore has to
    // last as long.
    SinkFill fill(sink);
    FullListing(sink, input).run();
}
