#pragma once
// What the legend-point totals write into the legend-point breakdown window: eleven read-only
// boxes and three two-column grids (name, legend points) with one header row. The window
// implements this interface; `LPBreakDownRecord` is a plain implementation that keeps what was
// written (tests, and anything that wants the figures without a window).
#include <array>
#include <cstddef>
#include <string>
#include <vector>

enum class LPBreakDownEdit {
    AttributesEdit,
    KarmaEdit,
    SpellsEdit,
    MiscLPEdit,
    ThreadLPEdit,
    BloodMagicEdit,
    FamiliarEdit,
    PatternItemsEdit,
    AwardedEdit,
    UsedEdit,
    UnusedEdit,
};
inline constexpr std::size_t LPBreakDownEditCount = 11;

enum class LPBreakDownGrid { TalentsGrid, SkillsGrid, KnacksGrid };
inline constexpr std::size_t LPBreakDownGridCount = 3;

// The control's own name ("AttributesEdit", "TalentsGrid", ...).
const char* lpBreakDownEditName(LPBreakDownEdit edit);
const char* lpBreakDownGridName(LPBreakDownGrid grid);

class LPBreakDownServices {
  public:
    virtual ~LPBreakDownServices() = default;
    virtual void setEditText(LPBreakDownEdit edit, const std::string& text) = 0;
    // Cell by column (0 name, 1 legend points) and row (0 is the header row). Writing a row at or
    // beyond the row count grows the grid.
    virtual void setCell(LPBreakDownGrid grid, int column, int row, const std::string& text) = 0;
    // Row count including the header row; rows beyond it are dropped.
    virtual void setRowCount(LPBreakDownGrid grid, int rows) = 0;
};

class LPBreakDownRecord : public LPBreakDownServices {
  public:
    using Row = std::array<std::string, 2>;

    void setEditText(LPBreakDownEdit edit, const std::string& text) override;
    void setCell(LPBreakDownGrid grid, int column, int row, const std::string& text) override;
    void setRowCount(LPBreakDownGrid grid, int rows) override;

    const std::string& editText(LPBreakDownEdit edit) const;
    const std::vector<Row>& rows(LPBreakDownGrid grid) const;
    int rowCount(LPBreakDownGrid grid) const;

  private:
    std::array<std::string, LPBreakDownEditCount> edits_{};
    std::array<std::vector<Row>, LPBreakDownGridCount> grids_{};
};

// The one breakdown window, or null: then the totals fill nothing.
extern LPBreakDownServices* LPBreakDownForm;
