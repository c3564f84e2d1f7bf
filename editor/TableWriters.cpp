// The writers of the editable rule tables: column tables (a title line, a label line, one line of
// fields per record) and the two keyword tables (one key and value per line).
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "Functions.h"
#include "Lookup.h"
#include "TableText.h"
#include "TableWriters.h"

using table_text::Row;
using table_text::Sink;

namespace {

// A title line and a label line.
void head(Sink& out, const char* title, std::initializer_list<const char*> labels) {
    out.field(title, true, true);
    std::size_t n = 0;
    for (const char* label : labels)
        out.field(label, ++n == labels.size(), true);
}

template <class Write> void addFile(Lookup::TableFiles& files, const char* table, Write write) {
    files.emplace_back(table, table_writers::bytes(write));
}

// A column table: its title and labels, then one row per record from slot first to count-1.
template <class T, std::size_t N, class WriteRow>
void addTable(Lookup::TableFiles& files, const char* table, const char* title,
              std::initializer_list<const char*> labels, const FixedList<T, N>& records, int first,
              int count, WriteRow writeRow) {
    addFile(files, table, [&](Sink& out) {
        head(out, title, labels);
        for (auto [i, record] : indexed(used(records, count))) {
            if (i < first) continue;
            Row row(out);
            writeRow(row, record);
            row.end();
        }
    });
}

// The four columns every equipment file begins with.
void equipmentStart(Row& row, const Equipment& e) {
    row.text(e.Name).text(e.Category).text(e.Weight).cost(e.Cost);
}

} // namespace

void Lookup::SaveRaces(TableFiles& files) const {
    addTable(files, "Races", "Ashenmoor 2 Race datafile",
             {"Identifier",
              "Name",
              "Dexterity Modifier",
              "Strength Modifier",
              "Toughness Modifier",
              "Perception Modifier",
              "Willpower Modifier",
              "Charisma Modifier",
              "Racial Abilities",
              "Maximum Karma",
              "Starting Karma",
              "Karma Step",
              "Karma Cost",
              "Movement Dexterity Modifier",
              "Flying Dexterity Modifier",
              "Physical Defense Modifier",
              "Spell Defense Modifier",
              "Social Defense Modifier",
              "Wound Threshold Modifier",
              "Maximum Dexterity",
              "Minimum Dexterity",
              "Maximum Strength",
              "Minimum Strength",
              "Maximum Toughness",
              "Minimum Toughness",
              "Maximum Perception",
              "Minimum Perception",
              "Maximum Willpower",
              "Minimum Willpower",
              "Maximum Charisma",
              "Minimum Charisma",
              "Natural Physical Armor",
              "Natural Mystical Armor",
              "Minimum Weapon Size",
              "Maximum Weapon Size",
              "Maximum Missile Weapon Size",
              "Official",
              "Reference"},
             Races, 1, RaceCount, [](Row& row, const Race& r) {
                 row.text(r.Identifier)
                     .text(r.Name)
                     .number(r.DexterityModifier)
                     .number(r.StrengthModifier)
                     .number(r.ToughnessModifier)
                     .number(r.PerceptionModifier)
                     .number(r.WillpowerModifier)
                     .number(r.CharismaModifier)
                     .text(r.RacialAbilities)
                     .number(r.MaximumKarma)
                     .number(r.StartingKarma)
                     .number(r.KarmaStep)
                     .number(r.KarmaCost)
                     .number(r.MovementModifier)
                     .number(r.FlyingModifier)
                     .number(r.PhysicalDefenseModifier)
                     .number(r.SpellDefenseModifier)
                     .number(r.SocialDefenseModifier)
                     .number(r.WoundThresholdModifier)
                     .number(r.DexterityMaximum)
                     .number(r.DexterityMinimum)
                     .number(r.StrengthMaximum)
                     .number(r.StrengthMinimum)
                     .number(r.ToughnessMaximum)
                     .number(r.ToughnessMinimum)
                     .number(r.PerceptionMaximum)
                     .number(r.PerceptionMinimum)
                     .number(r.WillpowerMaximum)
                     .number(r.WillpowerMinimum)
                     .number(r.CharismaMaximum)
                     .number(r.CharismaMinimum)
                     .number(r.NaturalPhysicalArmor)
                     .number(r.NaturalMysticalArmor)
                     .number(r.MinimumWeaponSize)
                     .number(r.MaximumWeaponSize)
                     .number(r.MaximumMissileWeaponSize)
                     .text(r.Official)
                     .text(r.Reference);
             });
}

void Lookup::SaveTalents(TableFiles& files) const {
    addTable(files, "Talents", "Ashenmoor 2 Talent datafile",
             {"Identifier", "Name", "Attribute Key", "Attribute Modifier", "Action", "Requires Karma",
              "Strain", "Base Talent", "Death Rating Modifier", "Unconscious Rating Modifier",
              "Spell Defense Modifier", "Official", "Reference"},
             Talents, 0, TalentCount, [](Row& row, const Talent& t) {
                 row.text(t.Identifier)
                     .text(t.Name)
                     .number(t.AttributeKey)
                     .number(t.AttributeModifier)
                     .text(t.Action)
                     .text(t.RequiresKarma)
                     .text(t.Strain)
                     .text(t.BaseTalent)
                     .number(t.DeathRatingModifier)
                     .number(t.UnconsciousnessRatingModifier)
                     .number(t.SpellDefenseModifier)
                     .text(t.Official)
                     .text(t.Reference);
             });
}

void Lookup::SaveSkills(TableFiles& files) const {
    auto plain = [&](const char* table, const char* title, const auto& skills, int count) {
        addFile(files, table, [&](Sink& out) {
            head(out, title, {"Identifier", "Name", "typeKey", "Official", "Reference"});
            for (const Skill& s : used(skills, count)) {
                Row(out)
                    .text(s.Identifier)
                    .text(s.Name)
                    .number(s.TypeKey)
                    .text(s.Official)
                    .text(s.Reference)
                    .end();
            }
        });
    };
    plain("ArtisanSkills", "Ashenmoor 2 Artisan Skill datafile", ArtisanSkills, ArtisanSkillCount);
    plain("KnowledgeSkills", "Ashenmoor 2 Knowledge Skill datafile", KnowledgeSkills, KnowledgeSkillCount);
    addTable(files, "GeneralSkills", "Ashenmoor 2 General Skill datafile",
             {"Identifier", "Name", "typeKey", "Attribute Key", "Attribute Modifier", "Strain",
              "Skill Specialisations", "Official", "Reference"},
             GeneralSkills, 0, GeneralSkillCount, [](Row& row, const GeneralSkill& s) {
                 row.text(s.Identifier)
                     .text(s.Name)
                     .number(s.TypeKey)
                     .number(s.AttributeKey)
                     .number(s.AttributeModifier)
                     .text(s.Strain)
                     .text(s.SkillSpecialisations)
                     .text(s.Official)
                     .text(s.Reference);
             });
}

void Lookup::SaveCircleAbilities(TableFiles& files) const {
    addTable(files, "CircleAbilities", "Ashenmoor 2 Circle Ability datafile",
             {"Identifier", "Description", "Initiative Modifier", "PhysDef Modifier", "SpellDef Modifier",
              "SocialDef Modifier", "Recovery Modifier", "Max Karma Modifier"},
             CircleAbilities, 0, CircleAbilityCount, [](Row& row, const CircleAbility& a) {
                 row.text(a.Identifier)
                     .text(a.Description)
                     .number(a.InitiativeModifier)
                     .number(a.PhysicalDefenseModifier)
                     .number(a.SpellDefenseModifier)
                     .number(a.SocialDefenseModifier)
                     .number(a.RecoveryModifier)
                     .number(a.MaximumKarmaModifier);
             });
}

void Lookup::SaveSpells(TableFiles& files) {
    SortSpells();
    addFile(files, "Spells", [&](Sink& out) { table_writers::spells(out, *this); });
}

void table_writers::spells(Sink& out, const Lookup& l) {
    head(out, "Ashenmoor 2 Spell datafile",
         {"Name", "Discipline", "Circle", "Threads", "Weaving Difficulty", "Range", "Duration", "Effect",
          "Reattunement Difficulty", "Casting Difficulty", "Official", "Page Reference"});
    for (auto [list, spells] : indexed(used(l.Spells, l.SpellListCount))) {
        for (const Spell& s : used(spells, l.SpellCount[list])) {
            Row(out)
                .text(s.Name)
                .text(s.Discipline)
                .text(s.Circle)
                .text(s.Threads)
                .text(s.WeavingDifficulty)
                .text(s.Range)
                .text(s.Duration)
                .text(s.Effect)
                .text(s.ReattunementDifficulty)
                .text(s.CastingDifficulty)
                .text(s.Official)
                .text(s.Reference)
                .end();
        }
    }
}

void Lookup::SaveEquipment(TableFiles& files) const {
    table_writers::weaponsAndArmour(files, *this);
    SaveThreadItems(files);
    table_writers::otherEquipment(files, *this);
}

void table_writers::weaponsAndArmour(Lookup::TableFiles& files, const Lookup& l) {
    addTable(files, "EqMissileWpn", "Ashenmoor 2 Equipment/Missile Weapons datafile",
             {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
              "Strength Minimum", "Dexterity Minimum", "Size", "Short Range", "Medium Range", "Long Range"},
             l.MissileWeapons, 0, l.MissileWeaponCount, [](Row& row, const MissileWeapon& w) {
                 equipmentStart(row, w);
                 row.text(w.Official)
                     .text(w.Reference)
                     .number(w.DamageStep)
                     .number(w.StrengthMinimum)
                     .number(w.DexterityMinimum)
                     .number(w.Size)
                     .text(w.ShortRange)
                     .text(w.MediumRange)
                     .text(w.LongRange);
             });
    addTable(files, "EqMissile", "Ashenmoor 2 Equipment/Missile datafile",
             {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Bonus", "Size",
              "Short Range Modifier", "Medium Range Modifier", "Long Range Modifier"},
             l.Missiles, 0, l.MissileCount, [](Row& row, const Missile& m) {
                 equipmentStart(row, m);
                 row.text(m.Official)
                     .text(m.Reference)
                     .number(m.DamageBonus)
                     .text(m.Size)
                     .text(m.ShortRangeModifier)
                     .text(m.MediumRangeModifier)
                     .text(m.LongRangeModifier);
             });
    addTable(files, "EqMelee", "Ashenmoor 2 Equipment/Melee Weapons datafile",
             {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
              "Strength Minimum", "Dexterity Minimum", "Size"},
             l.MeleeWeapons, 0, l.MeleeWeaponCount, [](Row& row, const MeleeWeapon& w) {
                 equipmentStart(row, w);
                 row.text(w.Official)
                     .text(w.Reference)
                     .number(w.DamageStep)
                     .number(w.StrengthMinimum)
                     .number(w.DexterityMinimum)
                     .number(w.Size);
             });
    addTable(files, "EqThrowing", "Ashenmoor 2 Equipment/Throwing Weapons datafile",
             {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
              "Strength Minimum", "Size", "Short Range", "Medium Range", "Long Range", "Add Strength"},
             l.ThrowingWeapons, 0, l.ThrowingWeaponCount, [](Row& row, const ThrowingWeapon& w) {
                 equipmentStart(row, w);
                 row.text(w.Official)
                     .text(w.Reference)
                     .number(w.DamageStep)
                     .number(w.StrengthMinimum)
                     .number(w.Size)
                     .text(w.ShortRange)
                     .text(w.MediumRange)
                     .text(w.LongRange)
                     .text(w.AddStrength);
             });
    addTable(files, "EqArmor", "Ashenmoor 2 Equipment/Armor datafile",
             {"Item", "Category", "Weight", "Cost", "Depatterning Rating", "Blood Damage", "Blood Wound",
              "Official", "Reference", "Armor Rating", "Mystic Armor Bonus", "Initiative Penalty"},
             l.Armors, 0, l.ArmorCount, [](Row& row, const Armor& a) {
                 equipmentStart(row, a);
                 row.number(a.DepatterningRating)
                     .number(a.BloodDamage)
                     .number(a.BloodWounds)
                     .text(a.Official)
                     .text(a.Reference)
                     .number(a.ArmorRating)
                     .number(a.MysticArmorBonus)
                     .number(a.InitiativePenalty);
             });
    addTable(files, "EqShields", "Ashenmoor 2 Equipment/Shield datafile",
             {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Armor Rating",
              "Mystic Armor Bonus", "Initiative Penalty", "Shatter Threshold"},
             l.Shields, 0, l.ShieldCount, [](Row& row, const Shield& s) {
                 equipmentStart(row, s);
                 row.text(s.Official)
                     .text(s.Reference)
                     .number(s.ArmorRating)
                     .number(s.MysticArmorBonus)
                     .number(s.InitiativePenalty)
                     .number(s.ShatterThreshold);
             });
}

void table_writers::otherEquipment(Lookup::TableFiles& files, const Lookup& l) {
    addFile(files, "Equipment", [&](Sink& out) {
        head(out, "Ashenmoor 2 Equipment/Misc datafile",
             {"Item", "Category", "Weight", "Cost", "Depatterning Rating", "Blood Damage", "Blood Wound",
              "Official", "Reference"});
        auto list = [&](const auto& items, int count) {
            for (const Equipment& e : used(items, count)) {
                Row row(out);
                equipmentStart(row, e);
                row.number(e.DepatterningRating)
                    .number(e.BloodDamage)
                    .number(e.BloodWounds)
                    .text(e.Official)
                    .text(e.Reference)
                    .end();
            }
        };
        list(l.AdventuringItems, l.AdventuringItemCount);
        list(l.Animals, l.AnimalCount);
        list(l.ClothingItems, l.ClothingItemCount);
        list(l.MagicItems, l.MagicItemCount);
        list(l.BloodCharms, l.BloodCharmCount);
        list(l.Potions, l.PotionCount);
        list(l.Provisions, l.ProvisionCount);
        list(l.Services, l.ServiceCount);
        list(l.Vehicles, l.VehicleCount);
        list(l.Valuables, l.ValuableCount);
    });
}

void Lookup::SaveKnacks(TableFiles& files) const {
    addTable(files, "Knacks", "Ashenmoor 2 Knack datafile",
             {"Identifier", "Name", "Discipline", "Talent", "Talent Rank", "Additional Strain", "LP Cost",
              "Official", "Reference"},
             Knacks, 0, KnackCount, [](Row& row, const Knack& k) {
                 row.text(k.Identifier)
                     .text(k.Name)
                     .text(k.Discipline)
                     .text(k.Talent)
                     .number(k.TalentRank)
                     .text(k.AdditionalStrain)
                     .number(k.LPCost)
                     .text(k.Official)
                     .text(k.Reference);
             });
}

void Lookup::SaveDisciplines(TableFiles& files) const {
    addFile(files, "Disciplines2", [&](Sink& out) {
        table_writers::disciplines(out, *this, 1, table_writers::disciplineEnd(*this), true);
    });
}

int table_writers::disciplineEnd(const Lookup& l) {
    return std::clamp(l.DisciplineCount, 0, Lookup::DisciplineCapacity - 1) + 1;
}

void table_writers::disciplines(Sink& out, const Lookup& l, int first, int end, bool title) {
    if (title) out.field("Ashenmoor 2 discipline datafile", true, false);
    table_text::KeywordLines lines(out);
    for (int i = std::max(first, 1); i < end; ++i) {
        const Discipline& d = l.Disciplines[static_cast<std::size_t>(i)];
        lines.key(0, "Discipline");
        lines.text(1, "Name", d.Name);
        lines.text(1, "Identifier", d.Identifier);
        lines.text(1, "Official", d.Official);
        lines.text(1, "Reference", d.Reference);
        lines.text(1, "Racial Restrictions", d.RacialRestrictions);
        lines.text(1, "Rule Set", d.RuleSet);
        lines.text(1, "Counterpart", d.Counterpart);
        lines.number(1, "Spell Limit", d.SpellLimit);
        const int circles = std::clamp(d.NumberOfCircles, 0, Discipline::circleSlots - 1);
        lines.number(1, "Number of Circles", circles);
        for (int c = 1; c <= circles; ++c) {
            const Circle& circle = d.Circles[static_cast<std::size_t>(c)];
            const int talents = std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
            lines.key(1, "Circle");
            lines.number(2, "Number of Talents", talents);
            for (int t = 1; t <= talents; ++t) {
                lines.key(2, "Talent");
                lines.text(3, "Identifier", circle.Talents[static_cast<std::size_t>(t)].Identifier);
                lines.text(3, "Is Disciplinary",
                           circle.Disciplinary[static_cast<std::size_t>(t)] ? "Yes" : "No");
                lines.key(2, "/Talent");
            }
            lines.text(2, "Ability", circle.Ability.Identifier);
            lines.key(1, "/Circle");
        }
        lines.key(0, "/Discipline");
    }
}

void Lookup::SaveThreadItems(TableFiles& files) const {
    addFile(files, "EqThread", [&](Sink& out) {
        table_writers::threadItems(out, *this, 0, table_writers::threadItemEnd(*this), true);
    });
}

int table_writers::threadItemEnd(const Lookup& l) {
    return usedCount(l.ThreadItemCount, l.ThreadItems.size());
}

void table_writers::threadItems(Sink& out, const Lookup& l, int first, int end, bool title) {
    if (title) out.field("Ashenmoor 2 Equipment/Thread Items datafile", true, true);
    for (int i = std::max(first, 0); i < end; ++i)
        table_text::writeThreadItem(out, l.ThreadItems[static_cast<std::size_t>(i)]);
}
