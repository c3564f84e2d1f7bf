#pragma once
// The legend-point breakdown: read-only boxes and three grids that the legend-point totals fill
// on every status refresh, also while the window is hidden (before its first show, into a record
// that the controls start with).
#include "LPBreakDown.h"
#include "SideWindow.h"

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class StringGrid;

class TLPBreakDownForm : public SideWindow, public LPBreakDownServices {
    Q_OBJECT
  public:
    TLPBreakDownForm();
    ~TLPBreakDownForm() override;

    void setEditText(LPBreakDownEdit edit, const std::string& text) override;
    void setCell(LPBreakDownGrid grid, int column, int row, const std::string& text) override;
    void setRowCount(LPBreakDownGrid grid, int rows) override;

    // The controls, made first if the window has not been shown yet.
    QLineEdit* edit(LPBreakDownEdit which) const;
    StringGrid* grid(LPBreakDownGrid which) const;

    void BitBtn1Click();
    QPushButton* BitBtn1 = nullptr;

  private:
    void build(); // the controls, made before the first show
    std::array<QLineEdit*, LPBreakDownEditCount> edits_{};
    std::array<StringGrid*, LPBreakDownGridCount> grids_{};
    // What the totals wrote while the controls were not made yet; the controls start with it.
    std::unique_ptr<LPBreakDownRecord> written_ = std::make_unique<LPBreakDownRecord>();
};

extern TLPBreakDownForm* LPBreakDownWindow;
