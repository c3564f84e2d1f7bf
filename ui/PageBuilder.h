#pragma once
// Lays out the controls of a window page: columns side by side, group boxes stacked in a column,
// one row per control with its caption label in front. Every control gets its objectName, so that
// the handlers' files and the tests find it by name.
// Trees are TreeViews; the include lets callers keep them as plain QTreeWidget pointers too.
#include "TreeView.h"

#include <QString>

#include <string>
#include <vector>

class ListBox;
class PictureBox;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QWidget;
class RadioGroup;
class StringGrid;
class UpDown;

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

// Gives the caption labels that PageBuilder put in front of these controls one width (the widest
// caption's), so that controls on rows one under the other line up in a column.
void alignCaptions(const std::vector<QWidget*>& controls);
