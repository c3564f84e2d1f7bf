#pragma once
// A grid of texts addressed by column and row, with the fixed header row and column counted in:
// with one fixed row, row 0 is the header and the data start at row 1. A fixed row or column is
// drawn as the grid's header; there is at most one of each.
#include <QPointer>
#include <QTableView>

#include <functional>
#include <map>
#include <string>

class QLineEdit;
class GridTexts;

struct GridRect {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const GridRect&) const = default;
};

class StringGrid : public QTableView {
    Q_OBJECT
  public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Counts include the fixed row and column.
    void setGridCols(int count);
    void setGridRows(int count);
    int gridCols() const;
    int gridRows() const;
    void setFixedRows(int count); // 0 or 1
    void setFixedCols(int count); // 0 or 1
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }

    std::string cell(int col, int row) const;
    void setCell(int col, int row, const std::string& text);
    // Empties every cell, the fixed ones included.
    void clearCells();

    void setColWidth(int col, int pixels);
    int colWidth(int col) const;
    void setDefaultRowHeight(int pixels);
    // Alignment of the data cells of a column (left and vertically centred by default).
    void setColAlignment(int col, Qt::Alignment alignment);

    // Whole rows are selected; with range, a block of rows can be selected by dragging.
    void setRowSelect(bool range);
    void setEditable(bool editable);

    // The current data row and the selected block, in grid coordinates; -1 when none.
    int currentGridRow() const;
    int currentGridCol() const;
    void setCurrentGridCell(int col, int row);
    GridRect selectionRect() const;

    // Runs when the user has changed a cell's text (not for setCell).
    void onCellEdited(std::function<void(int col, int row)> handler) { edited_ = std::move(handler); }

    // Runs for every change the user makes to the text of an open cell editor (each key), with
    // the editor's text; setCell on that cell also sets the open editor's text.
    void onEditText(std::function<void(int col, int row, const std::string& text)> handler) {
        editText_ = std::move(handler);
    }

    // The click handler runs for a click on a data cell, for a move of the current cell by the
    // keyboard and for selectGridRow; setCurrentGridCell never runs it.
    void onClick(std::function<void()> handler) { clicked_ = std::move(handler); }
    // Runs for a mouse click on a data cell only, with that cell in grid coordinates.
    void onCellClick(std::function<void(int col, int row)> handler) { cellClicked_ = std::move(handler); }
    // Runs for a double click on a data cell.
    void onDoubleClick(std::function<void()> handler) { doubleClicked_ = std::move(handler); }
    // Whether any handler is set: a control the user can work that answers nothing is a fault.
    bool hasHandler() const { return edited_ || editText_ || clicked_ || cellClicked_ || doubleClicked_; }
    bool hasDoubleClick() const { return static_cast<bool>(doubleClicked_); }
    // Makes a data row current (the current column kept, else the first data column) and runs
    // the click handler as a click on it would; a row outside the data rows changes nothing.
    void selectGridRow(int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The data rows and columns (the fixed ones not counted).
    int dataRows() const;
    int dataCols() const;
    void setCorner(const std::string& text);

    GridTexts* texts_;

    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::string corner_;
    std::map<int, Qt::Alignment> alignments_;
    std::function<void(int, int)> edited_;
    std::function<void()> clicked_;
    std::function<void(int, int)> cellClicked_;
    std::function<void()> doubleClicked_;
    std::function<void(int, int, const std::string&)> editText_;
    // The open cell editor and its cell in grid coordinates.
    QPointer<QLineEdit> editor_;
    int editorCol_ = -1, editorRow_ = -1;
    friend class GridEditorDelegate;
};
