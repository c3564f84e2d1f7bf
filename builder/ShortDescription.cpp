// The short description: header, attribute steps, secondary characteristics, and one line per
// topic (talents, knacks, skills, each spell list, all equipment), then funds, abilities, thread
// items, blood magic, pattern items and the validation findings.
#include <initializer_list>

#include "Functions.h"
#include "ListingParts.h"
#include "Options.h"
#include "PossessionKinds.h"
#include "RichText.h"

using namespace listing;

namespace {

// Writes the description section by section into the sink; run() fixes the order, and the sections
// share the character and the prepared context x. It holds references only, so the sink and the
// objects behind the input must outlive it.
class ShortDescription {
  public:
    ShortDescription(RichTextSink& sink, const ListingInput& in)
        : out(sink), c(in.character), lookup(in.lookup), options(in.options), window(in.window) {}

    void run() {
        // The lists are sorted before Prepare reads the character, and the attribute, talent,
        // skill and equipment sections need x, so they have to come after Prepare. The sorting
        // changes the caller's character.
        sortLists(c, lookup);
        x.Prepare(c, lookup, options);
        out.clear();
        out.setWordWrap(true);
        out.setTabCount(4);
        stops({125, 250, 375, 500});
        header();
        attributes();
        characteristics();
        // Without a first discipline circle there is no talent section; knacks and skills are
        // still listed for such a character.
        if (Circles(c).first >= 1) talents();
        knacks();
        skills();
        // Has to precede spells(), which lists each spell list in the order it finds.
        c.SortSpells(lookup);
        spells();
        equipment();
        line("Total funds" + listingtext::money(window.ShowFunds()) + " sp");
        abilities();
        threadItems();
        if (hasBloodMagic(c)) line("\nBLOOD MAGIC\n" + c.BloodMagicText(lookup));
        if (c.PatternItemCount > 0) line("\nPATTERN ITEMS\n" + c.PatternItemsText());
        line("\nVALIDATION:\n" + validationText(c, lookup, options));
    }

  private:
    RichTextSink& out;
    Character& c;
    const Lookup& lookup;
    const OptionsFormFields& options;
    ListingWindow& window;
    ListingContext x;

    void line(const std::string& text) { out.appendLine(text); }
    // Numbers the stops from 0 in the order given. Stops beyond the given points are not touched.
    void stops(std::initializer_list<double> points) {
        int k = 0;
        for (double p : points)
            out.setTabStop(k++, p);
    }
    const std::string& dice(int step) const { return lookup.diceText(step); }
    // "7/dice", or " 0/-" style texts are built by the callers.
    std::string tight(int step) const { return num(step) + "/" + dice(step); }
    std::string spaced(int step) const { return num(step) + " / " + dice(step); }
    // The separator is put in front of an entry only when something is already there, so "A" and
    // "B" give "A, B" with no comma at either end.
    static void join(std::string& current, const std::string& entry) {
        if (!current.empty()) current += ", ";
        current += entry;
    }

    void header() {
        line("The Amber Cairn " + ProgramVersionText);
        std::string current;
        // An empty name drops the colon as well, so the line then starts with the race.
        if (!c.Name.empty()) current = c.Name + ": ";
        current += c.RaceData.Name + " ";
        const Circles circles(c);
        if (circles.first < 1) {
            current += "Non-adept";
        } else {
            current += c.FirstDiscipline.Name + " (" + num(c.FirstDiscipline.CircleReached) + ")";
            if (circles.second > 0)
                current += ", " + c.SecondDiscipline.Name + " (" + num(c.SecondDiscipline.CircleReached) + ")";
        }
        // The extra line feed leaves a blank line below the header.
        line(current + "\n");
    }

    void attributes() {
        // Three columns of label, step and dice need more stops than run() set; the count and the
        // nine points belong together.
        out.setTabCount(9);
        stops({50, 100, 150, 200, 250, 300, 350, 400, 500});
        line("ATTRIBUTES");
        // These two lines show the index order used throughout the class: 0 Dex, 1 Str, 2 Tgh, 3
        // Per, 4 Wil, 5 Cha.
        const auto& s = x.EffectiveSteps;
        line("Dex : " + spaced(s[0]) + "\tStr : " + spaced(s[1]) + "\tTgh : " + spaced(s[2]));
        line("Per : " + spaced(s[3]) + "\tWil : " + spaced(s[4]) + "\tCha : " + spaced(s[5]));
    }

    void characteristics() {
        const Characteristics ch(c, lookup, x);
        const Worn worn(c);
        // Penalties of armor and shield are subtracted, while modifiers of thread items are added.
        // A negative index in worn means that nothing of that sort is worn, so each index is
        // tested before it is used as a subscript.
        int initiative = ch.initiative;
        if (worn.armor >= 0) initiative -= c.Armors[at(worn.armor)].InitiativePenalty;
        if (worn.threadArmor >= 0) initiative += c.ThreadItems[at(worn.threadArmor)].EffectiveInitiativeModifier();
        if (worn.shield >= 0) initiative -= c.Shields[at(worn.shield)].InitiativePenalty;
        if (worn.threadShield >= 0)
            initiative += c.ThreadItems[at(worn.threadShield)].EffectiveInitiativeModifier();
        // The result is kept at 1 or more: a base of 5 with penalties of 4 and 2 would give -1 and
        // is shown as 1.
        initiative = std::max(initiative, 1);
        // Stands before the output because the stored blood and depatterning values are printed
        // further down.
        storeBloodTotals(c, window);

        stops({125, 200, 325, 425});
        line("");
        line("SECONDARY CHARACTERISTICS");
        line("Initiative : \t" + spaced(initiative) + "\tPhysical Defense : \t" + num(ch.physicalDefense));
        line("Unc. Rating : \t" + num(c.UnconsciousnessRating(lookup)) + "\tSpell Defense : \t" + num(ch.spellDefense));
        line("Death Rating : \t" + num(c.DeathRating(lookup)) + "\tSocial Defense : \t" + num(ch.socialDefense));
        line("Blood Damage : \t" + num(c.StoredBloodDamage) + "\tBlood Wounds : \t" + num(c.StoredBloodWounds));
        line("Depatterning Rating : \t" + num(c.StoredDepatterning));
        line("Wound Threshold : \t" + num(c.WoundThreshold(lookup)) + "\tPhysical Armor : \t" + num(c.PhysicalArmor(2)));
        line("Recovery Tests : \t" + listingtext::recoveryTests(ch.recoveryTests) + "\tMystic Armor : \t" +
             num(c.MysticArmor(lookup, 2)));
        // Rows below 1 are not looked up; zeros are printed instead.
        if (ch.movementRow < 1) {
            line("Full Movement : \t0\tCombat Movement : \t0");
        } else {
            const Attribute& row = lookup.attributeRow(ch.movementRow);
            line("Full Movement : \t" + num(row.FullMovement) + "\tCombat Movement : \t" + num(row.CombatMovement));
        }
        // The flying line needs both a race that can fly and a row above 0; otherwise it is left
        // out, unlike the movement line.
        if (c.RaceData.FlyingModifier != cannotFly && ch.flyingRow > 0) {
            const Attribute& row = lookup.attributeRow(ch.flyingRow);
            line("Fly Full : \t" + num(row.FullMovement) + "\tFly Combat : \t" + num(row.CombatMovement));
        }
        if (Circles(c).first > 0)
            line("Karma Points : \t" + num(c.CurrentKarma) + "\tKarma Step : \t" + spaced(ch.karmaStep));
    }

    void talents() {
        line("");
        line("TALENTS : ");
        std::string current;
        for (auto [i, e] : indexed(used(x.TalentList, x.TalentListCount))) {
            if (i > 0) current += ", ";
            current += e.TalentData.Name;
            if (e.Disciplinary) current += " (D)";
            // The source and the position go together: i is an index into x.TalentList, as j and k
            // below index their own lists.
            const int step = x.EvaluateTalent(e.TalentData, TalentSource::DisciplineList, i).Step;
            // A step of 0 has no dice to show and is printed as "0/-"; the knack and spell lists
            // carry no steps at all.
            current += step != 0 ? " " + tight(step) : " 0/-";
        }
        const Circles circles(c);
        // The higher of the two circles decides. The tests are nested, so circle 14 adds
        // Leadership and Talent Pattern but not Attribute Pattern.
        const int high = std::max(circles.first, circles.second);
        if (high >= 8) {
            // The step is the rank plus the attribute's step: rank 4 with a Charisma step of 6
            // gives 10. The two pattern talents use Perception instead.
            current += ", Leadership (D) " + tight(c.LeadershipTalent.Rank + x.EffectiveSteps[5]);
            if (high >= 13) {
                current += ", Talent Pattern (D) " + tight(c.TalentPatternTalent.Rank + x.EffectiveSteps[3]);
                if (high >= 15)
                    current += ", Attribute Pattern (D) " + tight(c.AttributePatternTalent.Rank + x.EffectiveSteps[3]);
            }
        }
        if (c.HasVersatility) {
            // Versatility itself shows its rank with no dice; the talents held through it follow
            // with their own steps.
            current += ", " + c.VersatilityTalent.Name + " " + num(c.VersatilityTalent.Rank) + "/-";
            for (auto [j, t] : indexed(used(c.VersatilityTalents, c.VersatilityTalentCount))) {
                const int step = x.EvaluateTalent(t, TalentSource::Versatility, j).Step;
                current += ", " + t.Name + (step != 0 ? " " + spaced(step) : " 0/-");
            }
        }
        // Adds the thread item talents that are not marked as used. Entries hold only an
        // identifier, so name and data come from the lookup table; one without a match there adds
        // nothing. EvaluateTalent gets k, the position in x.ThreadTalents, not the position in the
        // lookup table.
        for (auto [k, entry] : indexed(used(x.ThreadTalents, x.ThreadTalentCount))) {
            if (entry.Used) continue;
            for (const Talent& t : used(lookup.Talents, lookup.TalentCount)) {
                if (t.Identifier != entry.Identifier) continue;
                const int step = x.EvaluateTalent(t, TalentSource::ThreadItem, k).Step;
                join(current, t.Name + (step != 0 ? " " + spaced(step) : " 0/-"));
            }
        }
        line(current);
    }

    void knacks() {
        const auto owned = used(c.Knacks, c.KnackCount);
        // Returns before the heading, so that a character without knacks gets no empty section.
        if (owned.empty()) return;
        line("");
        line("KNACKS");
        std::string current;
        for (const Knack& knack : owned)
            join(current, knack.Name);
        line(current);
    }

    // The qualified name is needed: unqualified, the call would find this member and not the
    // function of the listing namespace.
    int promiseBonus(const std::string& id, int kind) const { return listing::promiseBonus(c, id, kind); }

    void skills() {
        const int artisan = usedCount(c.ArtisanSkillCount, c.ArtisanSkills.size());
        const int knowledge = usedCount(c.KnowledgeSkillCount, c.KnowledgeSkills.size());
        const int general = usedCount(c.GeneralSkillCount, c.GeneralSkills.size());
        // One heading serves all three groups, so it is left out only when all of them are empty.
        if (artisan + knowledge + general <= 0) return;
        line("");
        line("SKILLS");
        std::string current;
        auto add = [&](const Skill& s, const char* mark, int step) {
            join(current, s.Name + mark + (step != 0 ? " " + tight(step) : " 0/-"));
        };
        for (const Skill& s : used(c.ArtisanSkills, artisan)) {
            // The last argument is the kind stored in a blood promise: 3 artisan, 4 knowledge, 5
            // general. Rank 3, Charisma step 6 and a bonus of 1 give step 10.
            add(s, " (A)", s.Rank + x.EffectiveSteps[5] + promiseBonus(s.Identifier, 3));
        }
        for (const Skill& s : used(c.KnowledgeSkills, knowledge)) {
            add(s, " (K)", s.Rank + x.EffectiveSteps[3] + promiseBonus(s.Identifier, 4));
        }
        for (const GeneralSkill& s : used(c.GeneralSkills, general)) {
            int step = s.Rank + s.AttributeModifier + promiseBonus(s.Identifier, 5);
            // General skills name their own attribute. The key is tested before it is used as an
            // index; without one the step is rank, modifier and bonus alone.
            if (hasAttributeKey(s.AttributeKey)) step += x.EffectiveSteps[at(s.AttributeKey)];
            add(s, " (G)", step);
        }
        line(current);
    }

    void spells() {
        // The smaller of the two sizes is the bound, because l indexes both the list names and the
        // character's counts.
        const int lists = std::min(usedCount(lookup.SpellListCount, lookup.SpellListName.size()),
                                   static_cast<int>(c.SpellCounts.size()));
        for (int l = 0; l < lists; ++l) {
            const auto known = used(c.Spells[at(l)], c.SpellCounts[at(l)]);
            if (known.empty()) continue;
            line("");
            line(listingtext::upperCase(lookup.SpellListName[at(l)]) + " SPELLS :");
            std::string current;
            for (const Spell& spell : known)
                join(current, spell.Name);

            line(current);
        }
    }

    void equipment() {
        const int St = x.EffectiveSteps[1];
        int counted = 0;
        // Valuables alone give no heading.
        forEachPossessionKind([&](const auto& kind) {
            // Kinds have different types, so they are told apart by their number. A negative count
            // is taken as 0 and cannot cancel another kind: counts of 2 and -1 give 2.
            if (kind.texts.number != ValuableKind.texts.number) counted += std::max(kind.count(c), 0);
        });
        if (counted > 0) line("\nEQUIPMENT :");

        std::string current;
        // The item count follows the entry without a blank and only from 2 upwards: three torches
        // are shown as "Torch(3)".
        auto add = [&](const Equipment& e, const std::string& entry) {
            join(current, entry);
            if (e.Count > 1) current += "(" + num(e.Count) + ")";
        };
        // The order of the calls below is the order of the items in the line. Each entry function
        // sees the item's own type, while add needs only its Equipment part for the count.
        auto each = [&](const auto& kind, auto&& entry) {
            for (const auto& item : kind.entries(c))
                add(item, entry(item));
        };
        auto plain = [](const Equipment& e) { return e.Name; };
        auto damage = [&](const std::string& item, int d) { return item + " (" + tight(d) + ")"; };
        // Forging raises the physical value only: rating 5, forged once, with a mystic bonus of 2
        // gives "(6/2)".
        each(ArmorKind, [](const Armor& a) {
            return a.Name + " (" + num(a.ArmorRating + a.TimesForged) + "/" + num(a.MysticArmorBonus) + ")";
        });
        each(ShieldKind, [](const Shield& s) {
            return s.Name + " (" + num(s.ArmorRating) + "/" + num(s.MysticArmorBonus) + ")";
        });
        // Weapon damage is a step, shown with its dice: damage step 5, Strength step 6 and one
        // forging give 12.
        each(MeleeWeaponKind,
             [&](const MeleeWeapon& w) { return damage(w.Name, w.DamageStep + St + w.TimesForged); });
        each(ThrowingWeaponKind, [&](const ThrowingWeapon& w) {
            // Only the exact text "Yes" brings in Strength and forging; with anything else the
            // damage step stands alone.
            return w.AddStrength == "Yes" ? damage(w.Name, w.DamageStep + St + w.TimesForged)
                                          : damage(w.Name, w.DamageStep);
        });
        each(MissileWeaponKind,
             [&](const MissileWeapon& w) { return damage(w.Name, w.DamageStep + St + w.TimesForged); });
        // A missile's value is a bonus and not a step, so it is shown without dice.
        each(MissileKind,
             [](const Missile& m) { return m.Name + " (" + num(m.DamageBonus + m.TimesForged) + ")"; });
        each(ClothingKind, plain);
        each(ProvisionKind, plain);
        each(AdventuringEquipmentKind, plain);
        each(MagicEquipmentKind, plain);
        each(PotionKind, plain);
        each(BloodCharmKind, [](const Equipment& e) {
            return e.Name + " (" + num(e.BloodDamage) + "," + num(e.BloodWounds) + "," + num(e.DepatterningRating) +
                   ")";
        });
        each(ServiceKind, plain);
        each(VehicleKind, plain);
        each(AnimalKind, plain);
        each(ThreadItemKind,
             [](const ThreadItem& t) { return t.Name + " (" + num(t.CurrentRank) + ")"; });
        each(ValuableKind, plain);
        line(current);
    }

    void abilities() {
        line("\nRACIAL ABILITIES : \t" + c.RaceData.RacialAbilities);
        const Circles circles(c);
        // The second discipline is looked at only after this test, so it is listed only when the
        // first has reached circle 4 too.
        if (circles.first < 4) return;
        line("\nDISCIPLINE ABILITIES");
        auto list = [&](const Discipline& d, int last) {
            // A name shorter than four characters is taken whole.
            const std::string prefix = d.Name.substr(0, 4);
            // Circles is indexed by the circle number itself. With circle 6 reached, the lines for
            // 4, 5 and 6 are written.
            for (int circle = 4; circle <= last; ++circle)
                line(prefix + "(" + num(circle) + ") " + d.Circles[at(circle)].Ability.Description);
        };
        list(c.FirstDiscipline, circles.first);
        if (circles.second >= 4) list(c.SecondDiscipline, circles.second);
    }

    void threadItems() { writeThreadItems(out, lookup, c, options.ThreadItemListing, false); }
};

} // namespace

void MakeShortDescription(RichTextSink& sink, const ListingInput& input) {
    // Declared first so that it lasts until the whole description has been written.
    SinkFill fill(sink);
    ShortDescription(sink, input).run();
}
