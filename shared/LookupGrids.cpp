// The grid rule tables: rows of tokens after a few header tokens.
#include "Lookup.h"
#include "LookupReader.h"
#include "RuleTables.h"

using lookup_detail::Opening;
using lookup_detail::readRowsToEnd;
using lookup_detail::RowReader;
using lookup_detail::TokenReader;

namespace {

// The columns of an attribute row; the header holds a title and one title for each.
constexpr int attributeColumns = 13;

// Reports the problem that stopped a fixed table at a row (counted from 1 in the file).
void reportFixed(const std::filesystem::path& file, const RowReader& row, int rowNumber) {
    // Any other problem here means the tokens ran out within a fixed number of rows. The attribute
    // and success tables read only numbers, and only RowReader::text sets the entry, so the
    // message gives just the row, such as "row 7".
    if (row.problem() == RowReader::Problem::NotANumber)
        lookup_detail::reportNotANumber(file, row.badToken(), "rule table",
                                        lookup_detail::rowAndEntry(rowNumber, row.entry()));
    else
        lookup_detail::reportEndsEarly(file);
}

} // namespace

// Fills the attribute table by position: the loop counter picks the entry, and the value column is
// stored without being compared to it.
void Lookup::LoadAttributes() {
    const auto file = dataFile(rule_tables::AttributeTable.texts.file);
    lookup_detail::FileMessages messages(file);
    Attributes[0] = Attribute{};
    Attributes[0].Step = 1;
    TokenReader in(file, MemoryData);
    const Opening opening = lookup_detail::openTable(in, file, attributeColumns + 1);
    // An unreadable file leaves the entries of an earlier load in place, apart from entry 0 set
    // above. An empty file or a cut header goes on instead, so that the rows are zeroed below.
    if (opening == Opening::Unreadable) return;
    int value = rule_tables::AttributeTable.texts.first;
    for (; opening == Opening::Ready && value <= MaxAttributeValue; ++value) {
        Attribute& a = Attributes[static_cast<std::size_t>(value)];
        // A reader for each row keeps its problem state separate, while the position in the file
        // stays in the shared token reader. After the first failure the remaining calls do
        // nothing, so one check after the last column is enough.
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
            // Leaving here skips the increment, so value still names the failed row and the last
            // loop clears its half-read columns too.
            break;
        }
    }
    // Leftover tokens are counted as rows, rounded up: 14 tokens at 13 columns are reported as 2
    // entries.
    if (value > MaxAttributeValue) lookup_detail::reportRowsBeyond(in, file, attributeColumns);
    // Rows the file does not supply are all zero.
    for (; value <= MaxAttributeValue; ++value)
        Attributes[static_cast<std::size_t>(value)] = Attribute{};
}

void Lookup::LoadStepToDice() {
    const auto file = dataFile(rule_tables::StepDiceTable.texts.file);
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    const Opening opening = lookup_detail::openTable(in, file, 1);
    if (opening == Opening::Unreadable) return;
    DiceTexts[0].clear();
    int step = rule_tables::StepDiceTable.texts.first;
    for (; opening == Opening::Ready && step <= MaxStep; ++step) {
        std::string& dice = DiceTexts[static_cast<std::size_t>(step)];
        if (!in.text(dice)) break;
        // A token cut by the end of the file may be only part of the dice text, so it is not kept.
        if (in.lastTokenCut()) {
            dice.clear();
            lookup_detail::reportEndsInside(file);
        } else if (!isDiceText(dice)) {
            lookup_detail::reportNotDice(file, step, dice);
            // Each row is a single token, so a bad one is blanked and the following steps still
            // land on their own entries.
            dice.clear();
        }
    }
    if (step > MaxStep) lookup_detail::reportRowsBeyond(in, file, 1);
    if (step <= MaxStep) {
        // Empty openings have already been reported by openTable.
        if (opening == Opening::Ready) lookup_detail::reportEndsEarly(file);
        for (; step <= MaxStep; ++step)
            DiceTexts[static_cast<std::size_t>(step)].clear();
    }
}

void Lookup::LoadSuccessLevels() {
    const auto file = dataFile(rule_tables::SuccessLevelTable.texts.file);
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    const Opening opening = lookup_detail::openTable(in, file, 1);
    if (opening == Opening::Unreadable) return;
    int level = rule_tables::SuccessLevelTable.texts.first;
    for (; opening == Opening::Ready && level <= 50; ++level) {
        SuccessLevel& s = SuccessLevels[static_cast<std::size_t>(level)];
        RowReader row(in);
        for (int& v : s.Values)
            row.integer(v);
        if (!row.ok()) {
            // The first row belongs to level 2, so level 10 is reported as row 9.
            reportFixed(file, row, level - 1);
            break;
        }
    }
    if (level > 50) lookup_detail::reportRowsBeyond(in, file, SuccessLevel::columnCount);
    for (; level <= 50; ++level)
        SuccessLevels[static_cast<std::size_t>(level)] = SuccessLevel{};
}

void Lookup::LoadNames() {
    using rule_tables::NameTable;
    int end = readRowsToEnd(MemoryData, dataFile(NameTable.texts.file), 1, Names, NameTable.texts.first,
                            [](RowReader& row, std::string& name) { row.text(name); });
    // A negative result leaves the stored count as it was.
    if (end >= 0) this->*NameTable.count = end;
}

void Lookup::LoadRaces() {
    rule_tables::readTable(*this, rule_tables::RaceTable);
}

void Lookup::LoadTalents() {
    rule_tables::readTable(*this, rule_tables::TalentTable);
}

void Lookup::LoadKnacks() {
    rule_tables::readTable(*this, rule_tables::KnackTable);
}

void Lookup::LoadCircleAbilities() {
    rule_tables::readTable(*this, rule_tables::CircleAbilityTable);
}

// No result is tested between the calls, so a problem reported for one table does not keep the
// next from being read.
void Lookup::LoadSkills() {
    rule_tables::readTable(*this, rule_tables::ArtisanSkillTable);
    rule_tables::readTable(*this, rule_tables::KnowledgeSkillTable);
    rule_tables::readTable(*this, rule_tables::GeneralSkillTable);
}
