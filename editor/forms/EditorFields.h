#pragma once
// Pieces the list editors share: the program's tables, the official box, a captioned row of the
// data grid, the discard question and the whole-number rule of a spinner's edit.
#include <string>

class Lookup;
class QGridLayout;
class QWidget;
struct SpinEdit;

// The tables of the menu window, which every editor edits.
Lookup& editorTables();

// The official box's items; a stored text other than the first two shows as the last ("No").
extern const char* const officialItems[3];
int officialIndex(const std::string& official);

// A caption in column 0 of row, then one control over columns 1..3 or two controls in 1 and 2;
// row moves on.
void addFieldRow(QGridLayout& grid, int& row, const char* caption, QWidget* first, QWidget* second = nullptr);

// A spinner as tall as its edit, beside an edit wide enough for its numbers.
void fitSpinEdit(const SpinEdit& spin);

// A spinner's edit changed: a whole number is stored in field; any other text gets the stored value
// back. False for the other text.
bool storeWholeNumber(const SpinEdit& spin, int& field);
