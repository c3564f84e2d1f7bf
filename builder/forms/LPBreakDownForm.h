#pragma once
// The legend-point breakdown: read-only boxes and three grids that the legend-point totals fill
// on every status refresh, also while the window is hidden.
#include "LPBreakDown.h"
#include "SideWindow.h"

#include <array>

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

    QLineEdit* edit(LPBreakDownEdit which) const { return edits_[static_cast<std::size_t>(which)]; }
    StringGrid* grid(LPBreakDownGrid which) const { return grids_[static_cast<std::size_t>(which)]; }

    void BitBtn1Click();
    QPushButton* BitBtn1;

  private:
    std::array<QLineEdit*, LPBreakDownEditCount> edits_{};
    std::array<StringGrid*, LPBreakDownGridCount> grids_{};
};

extern TLPBreakDownForm* LPBreakDownWindow;
