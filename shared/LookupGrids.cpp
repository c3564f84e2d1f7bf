// The grid rule tables: rows of tokens after a few header tokens.
#include "Lookup.h"
#include "LookupReader.h"

using lookup_detail::Opening;
using lookup_detail::readRowsToEnd;
using lookup_detail::RowReader;
using lookup_detail::TokenReader;

namespace {

// Reports the problem that stopped a fixed table at a row (counted from 1 in the file).
void reportFixed(const std::filesystem::path& file, const RowReader& row, int rowNumber) {
    if (row.problem() == RowReader::Problem::NotANumber)
        lookup_detail::reportNotANumber(file, row.badToken(), "rule table",
                                        lookup_detail::rowAndEntry(rowNumber, row.entry()));
    else
        lookup_detail::reportEndsEarly(file);
}

void readSkill(RowReader& row, Skill& skill) {
    row.text(skill.Identifier);
    row.text(skill.Name);
    row.integer(skill.TypeKey);
    row.text(skill.Official);
    row.text(skill.Reference);
}

} // namespace

void Lookup::LoadAttributes() {
    const auto file = dataFile("Attributes");
    lookup_detail::FileMessages messages(file);
    Attributes[0] = Attribute{};
    Attributes[0].Step = 1;
    TokenReader in(file, MemoryData);
    const Opening opening = lookup_detail::openTable(in, file, 14);
    if (opening == Opening::Unreadable) return;
    int value = 1;
    for (; opening == Opening::Ready && value <= MaxAttributeValue; ++value) {
        Attribute& a = Attributes[static_cast<std::size_t>(value)];
        RowReader row(in);
        row.integer(a.Value);
        row.integer(a.PointCost);
        row.integer(a.Step);
        row.integer(a.Defense);
        row.integer(a.FullMovement);
        row.integer(a.CombatMovement);
        row.integer(a.CarryingCapacity);
        row.integer(a.LiftingCapacity);
        row.integer(a.DeathRating);
        row.integer(a.WoundThreshold);
        row.integer(a.UnconsciousnessRating);
        row.single(a.RecoveryTestsPerDay);
        row.integer(a.MysticArmor);
        if (!row.ok()) {
            reportFixed(file, row, value);
            break;
        }
    }
    // Rows the file does not supply are all zero.
    for (; value <= MaxAttributeValue; ++value)
        Attributes[static_cast<std::size_t>(value)] = Attribute{};
}

void Lookup::LoadStepToDice() {
    const auto file = dataFile("RankRoll");
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    const Opening opening = lookup_detail::openTable(in, file, 1);
    if (opening == Opening::Unreadable) return;
    DiceTexts[0].clear();
    int step = 1;
    for (; opening == Opening::Ready && step <= MaxStep; ++step) {
        std::string& dice = DiceTexts[static_cast<std::size_t>(step)];
        if (!in.text(dice)) break;
        if (in.lastTokenCut()) {
            dice.clear();
            lookup_detail::reportEndsInside(file);
        } else if (!isDiceText(dice)) {
            lookup_detail::reportNotDice(file, step, dice);
            dice.clear();
        }
    }
    if (step <= MaxStep) {
        if (opening == Opening::Ready) lookup_detail::reportEndsEarly(file);
        for (; step <= MaxStep; ++step)
            DiceTexts[static_cast<std::size_t>(step)].clear();
    }
}

void Lookup::LoadSuccessLevels() {
    const auto file = dataFile("SuccessLevels");
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    const Opening opening = lookup_detail::openTable(in, file, 1);
    if (opening == Opening::Unreadable) return;
    int level = 2;
    for (; opening == Opening::Ready && level <= 50; ++level) {
        SuccessLevel& s = SuccessLevels[static_cast<std::size_t>(level)];
        RowReader row(in);
        for (int& v : s.Values)
            row.integer(v);
        if (!row.ok()) {
            reportFixed(file, row, level - 1);
            break;
        }
    }
    for (; level <= 50; ++level)
        SuccessLevels[static_cast<std::size_t>(level)] = SuccessLevel{};
}

void Lookup::LoadNames() {
    int end = readRowsToEnd(MemoryData, dataFile("Names"), 1, Names, 0,
                            [](RowReader& row, std::string& name) { row.text(name); });
    if (end >= 0) NameCount = end;
}

void Lookup::LoadRaces() {
    int end = readRowsToEnd(MemoryData, dataFile("Races"), 39, Races, 1, [](RowReader& row, Race& r) {
        row.text(r.Identifier);
        row.text(r.Name);
        row.integer(r.DexterityModifier);
        row.integer(r.StrengthModifier);
        row.integer(r.ToughnessModifier);
        row.integer(r.PerceptionModifier);
        row.integer(r.WillpowerModifier);
        row.integer(r.CharismaModifier);
        row.text(r.RacialAbilities);
        row.integer(r.MaximumKarma);
        row.integer(r.StartingKarma);
        row.integer(r.KarmaStep);
        row.integer(r.KarmaCost);
        row.integer(r.MovementModifier);
        row.integer(r.FlyingModifier);
        row.integer(r.PhysicalDefenseModifier);
        row.integer(r.SpellDefenseModifier);
        row.integer(r.SocialDefenseModifier);
        // The file keeps the wound threshold here; the record keeps it after the natural armours.
        row.integer(r.WoundThresholdModifier);
        row.integer(r.DexterityMaximum);
        row.integer(r.DexterityMinimum);
        row.integer(r.StrengthMaximum);
        row.integer(r.StrengthMinimum);
        row.integer(r.ToughnessMaximum);
        row.integer(r.ToughnessMinimum);
        row.integer(r.PerceptionMaximum);
        row.integer(r.PerceptionMinimum);
        row.integer(r.WillpowerMaximum);
        row.integer(r.WillpowerMinimum);
        row.integer(r.CharismaMaximum);
        row.integer(r.CharismaMinimum);
        row.integer(r.NaturalPhysicalArmor);
        row.integer(r.NaturalMysticalArmor);
        row.integer(r.MinimumWeaponSize);
        row.integer(r.MaximumWeaponSize);
        row.integer(r.MaximumMissileWeaponSize);
        row.text(r.Official);
        row.text(r.Reference);
    });
    if (end >= 0) RaceCount = end;
}

void Lookup::LoadTalents() {
    int end = readRowsToEnd(MemoryData, dataFile("Talents"), 14, Talents, 0, [](RowReader& row, Talent& t) {
        row.text(t.Identifier);
        row.text(t.Name);
        row.integer(t.AttributeKey);
        row.integer(t.AttributeModifier);
        row.text(t.Action);
        row.text(t.RequiresKarma);
        row.text(t.Strain);
        row.text(t.BaseTalent);
        row.integer(t.DeathRatingModifier);
        row.integer(t.UnconsciousnessRatingModifier);
        row.integer(t.SpellDefenseModifier);
        row.text(t.Official);
        row.text(t.Reference);
    });
    if (end >= 0) TalentCount = end;
}

void Lookup::LoadKnacks() {
    int end = readRowsToEnd(MemoryData, dataFile("Knacks"), 10, Knacks, 0, [](RowReader& row, Knack& k) {
        row.text(k.Identifier);
        row.text(k.Name);
        row.text(k.Discipline);
        row.text(k.Talent);
        row.integer(k.TalentRank);
        row.text(k.AdditionalStrain);
        row.integer(k.LPCost);
        row.text(k.Official);
        row.text(k.Reference);
    });
    if (end >= 0) KnackCount = end;
}

void Lookup::LoadCircleAbilities() {
    int end = readRowsToEnd(MemoryData, dataFile("CircleAbilities"), 9, CircleAbilities, 0,
                            [](RowReader& row, CircleAbility& a) {
                                row.text(a.Identifier);
                                row.text(a.Description);
                                row.integer(a.InitiativeModifier);
                                row.integer(a.PhysicalDefenseModifier);
                                row.integer(a.SpellDefenseModifier);
                                row.integer(a.SocialDefenseModifier);
                                row.integer(a.RecoveryModifier);
                                row.integer(a.MaximumKarmaModifier);
                            });
    if (end >= 0) CircleAbilityCount = end;
}

void Lookup::LoadSkills() {
    int end = readRowsToEnd(MemoryData, dataFile("ArtisanSkills"), 6, ArtisanSkills, 0, readSkill);
    if (end >= 0) ArtisanSkillCount = end;
    end = readRowsToEnd(MemoryData, dataFile("KnowledgeSkills"), 6, KnowledgeSkills, 0, readSkill);
    if (end >= 0) KnowledgeSkillCount = end;
    end = readRowsToEnd(MemoryData, dataFile("GeneralSkills"), 10, GeneralSkills, 0,
                        [](RowReader& row, GeneralSkill& s) {
                            row.text(s.Identifier);
                            row.text(s.Name);
                            row.integer(s.TypeKey);
                            row.integer(s.AttributeKey);
                            row.integer(s.AttributeModifier);
                            row.text(s.Strain);
                            row.text(s.SkillSpecialisations);
                            row.text(s.Official);
                            row.text(s.Reference);
                        });
    if (end >= 0) GeneralSkillCount = end;
}
