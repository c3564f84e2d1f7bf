#pragma once
// Lays out the controls of a window: PageBuilder puts columns side by side, group boxes stacked in
// a column, one row per control with its caption label in front; FieldGrid puts captioned fields in
// a grid; the free pieces make a window's columns and button rows. Every control gets its
// objectName, so that the handlers' files and the tests find it by name.
// Trees are TreeViews; the include lets callers keep them as plain QTreeWidget pointers too.
#include "TreeView.h"

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class ListBox;
class PictureBox;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QVBoxLayout;
class QWidget;
class RadioGroup;
class StringGrid;
class UpDown;
struct SpinEdit;

// A control of kind W, a child of parent, with its objectName; args go to W's constructor in front
// of the parent (a label's or a button's text, a group box's title).
template <class W, class... Args> W* named(QWidget& parent, const QString& name, Args&&... args) {
    auto* control = new W(std::forward<Args>(args)..., &parent);
    control->setObjectName(name);
    return control;
}

// The caption label of control, a child of parent: named after the control (its objectName and
// "Caption"), with the control as its buddy.
QLabel* captionOf(QWidget& control, const QString& text, QWidget& parent);

class PageBuilder {
  public:
    explicit PageBuilder(QWidget& page);

    // A new column to the right; groups and controls go into it from the top.
    void column(int stretch = 1);
    // A group box in the current column; the controls that follow go into it until endGroup.
    QGroupBox* group(const char* name, const std::string& caption, int stretch = 0);
    // A plain panel in the current group or column, holding the controls that follow.
    QWidget* panel(const char* name, const std::string& heading = {});
    void endGroup();
    // Puts the following controls side by side in one row until endRow.
    void row();
    void endRow();
    void stretch();

    QLineEdit* edit(const char* name, const std::string& caption, const std::string& text = {},
                    const std::string& hint = {});
    // A spinner bound to the edit, placed beside it.
    UpDown* spinner(const char* name, QLineEdit& edit, int minimum, int maximum, int position);
    // A caption label and a value label beside it.
    QLabel* value(const char* name, const std::string& caption, const std::string& text = {});
    QLabel* label(const char* name, const std::string& text, const std::string& hint = {});
    QPushButton* button(const char* name, const std::string& caption, const std::string& hint = {});
    QCheckBox* check(const char* name, const std::string& caption, const std::string& hint = {});
    QComboBox* combo(const char* name, const std::string& caption, const std::vector<std::string>& items,
                     bool editable = false, const std::string& hint = {});
    ListBox* list(const char* name, const std::string& caption = {}, const std::string& hint = {},
                  int stretch = 1);
    StringGrid* grid(const char* name, int columns, int fixedRows, const std::string& hint = {},
                     int stretch = 1);
    TreeView* tree(const char* name, const std::string& hint = {}, int stretch = 1);
    QTextEdit* memo(const char* name, const std::string& caption = {}, bool readOnly = false,
                    int stretch = 1);
    RadioGroup* radioGroup(const char* name, const std::string& caption,
                           const std::vector<std::string>& items);
    PictureBox* picture(const char* name);
    // Any widget made elsewhere, added as a row (or into the current row).
    void add(QWidget* widget, const std::string& caption = {}, int stretch = 0);

    QWidget& container() const { return *container_; }

  private:
    void place(QWidget* widget, const std::string& caption, int stretch);
    QWidget& page_;
    QHBoxLayout* columns_;
    QBoxLayout* column_ = nullptr;
    QBoxLayout* target_ = nullptr; // the layout controls go into
    QWidget* container_ = nullptr;
    QWidget* columnWidget_ = nullptr;
    QHBoxLayout* row_ = nullptr;   // set while a row is open
    QHBoxLayout* lastRow_ = nullptr;
    std::vector<std::pair<QBoxLayout*, QWidget*>> stack_;
};

QString objectNameOf(const char* name);

// Captioned fields in a grid. A field is a row of its own: its caption in column 0, then one control
// over columns 1 to 3, or two controls in columns 1 and 2 (an edit and its arrows). A caption placed
// at a cell has its control in the next column, over as many columns as asked. Captions are
// children of parent.
class FieldGrid {
  public:
    // Fills grid, which already belongs to a layout or a widget.
    FieldGrid(QWidget& parent, QGridLayout& grid);
    // Fills a grid of its own, which the caller adds to its layout (layout()).
    explicit FieldGrid(QWidget& parent);

    QLabel* field(const QString& caption, QWidget* first, QWidget* second = nullptr);
    // A caption label made elsewhere (one the handlers reach by name).
    QLabel* field(QLabel& caption, QWidget* first, QWidget* second = nullptr);
    QLabel* field(const QString& caption, const SpinEdit& spin);
    struct Field {
        QString caption;
        QWidget* first;
        QWidget* second = nullptr;
    };
    // Fields one under the other, in this order.
    void fields(std::initializer_list<Field> fields);
    QLabel* at(int row, int column, const QString& caption, QWidget* control, int columns = 1);
    // The edit in the next column, its arrows in the one after.
    QLabel* at(int row, int column, const QString& caption, const SpinEdit& spin);

    QGridLayout* layout() const { return &grid_; }
    // The row the next field goes into: the one after every row used so far.
    int row() const { return row_; }

  private:
    void used(int row) { row_ = std::max(row_, row + 1); }
    QWidget& parent_;
    QGridLayout& grid_;
    int row_ = 0;
};

// A column of a window whose columns stand side by side in columns: a heading label on top when
// there is one; the columns share the width by their stretch.
QVBoxLayout* addColumn(QHBoxLayout& columns, QWidget& parent, const QString& heading = {}, int stretch = 0);
// The column of a window's record list: its heading, the list taking the height, the hint under it.
QVBoxLayout* addListColumn(QHBoxLayout& columns, QWidget& list, const QString& heading, const QString& hint,
                           int stretch);
// Controls side by side in a row of their own, added to the end of into.
QHBoxLayout* addButtonRow(QBoxLayout& into, std::initializer_list<QWidget*> controls);

// A spinner as tall as its edit, beside an edit wide enough for its numbers.
void fitSpinEdit(const SpinEdit& spin);

// Gives the caption labels that PageBuilder put in front of these controls one width (the widest
// caption's), so that controls on rows one under the other line up in a column.
void alignCaptions(const std::vector<QWidget*>& controls);
