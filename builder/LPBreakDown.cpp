/*
 * Holds the texts of a breakdown form in memory: one string per edit and a growing list of
 * two-column rows per grid. The setters fill the record and the getters return references into it,
 * so a reference from rows shows later changes.
 */
#include "LPBreakDown.h"

// Starts null, so it must be set before use.
LPBreakDownServices* LPBreakDownForm = nullptr;

const char* lpBreakDownEditName(LPBreakDownEdit edit) {
    // The enumerator's value is the index, so the names must keep the enumeration's order.
    static constexpr std::array<const char*, LPBreakDownEditCount> names{
        "AttributesEdit", "KarmaEdit",        "SpellsEdit",  "MiscLPEdit", "ThreadLPEdit", "BloodMagicEdit",
        "FamiliarEdit",   "PatternItemsEdit", "AwardedEdit", "UsedEdit",   "UnusedEdit"};
    return names[static_cast<std::size_t>(edit)];
}

const char* lpBreakDownGridName(LPBreakDownGrid grid) {
    static constexpr std::array<const char*, LPBreakDownGridCount> names{"TalentsGrid", "SkillsGrid",
                                                                         "KnacksGrid"};
    return names[static_cast<std::size_t>(grid)];
}

void LPBreakDownRecord::setEditText(LPBreakDownEdit edit, const std::string& text) {
    edits_[static_cast<std::size_t>(edit)] = text;
}

void LPBreakDownRecord::setCell(LPBreakDownGrid grid, int column, int row, const std::string& text) {
    if (column < 0 || column > 1 || row < 0)
        return;
    auto& rows = grids_[static_cast<std::size_t>(grid)];
    // Writing row 4 of a 2-row grid grows it to 5; rows 2 and 3 stay blank.
    if (static_cast<std::size_t>(row) >= rows.size())
        rows.resize(static_cast<std::size_t>(row) + 1);
    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
}

void LPBreakDownRecord::setRowCount(LPBreakDownGrid grid, int rows) {
    // A negative count empties the grid; shrinking drops the last rows with their texts.
    grids_[static_cast<std::size_t>(grid)].resize(rows < 0 ? 0 : static_cast<std::size_t>(rows));
}

const std::string& LPBreakDownRecord::editText(LPBreakDownEdit edit) const {
    return edits_[static_cast<std::size_t>(edit)];
}

const std::vector<LPBreakDownRecord::Row>& LPBreakDownRecord::rows(LPBreakDownGrid grid) const {
    return grids_[static_cast<std::size_t>(grid)];
}

int LPBreakDownRecord::rowCount(LPBreakDownGrid grid) const {
    return static_cast<int>(grids_[static_cast<std::size_t>(grid)].size());
}
