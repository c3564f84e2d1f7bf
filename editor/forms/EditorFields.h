#pragma once
// Pieces the list editors share: the program's tables, the official box and the whole-number rule
// of a spinner's edit.
#include <string>

class Lookup;
class QComboBox;
class QWidget;
struct SpinEdit;

// The tables of the menu window, which every editor edits.
Lookup& editorTables();

// The official box's items; a stored text other than the first two shows as the last ("No").
extern const char* const officialItems[3];
int officialIndex(const std::string& official);
// The box OfficialBox with those items.
QComboBox* makeOfficialBox(QWidget& parent);

// A spinner's edit changed: a whole number is stored in field; any other text gets the stored value
// back. False for the other text.
bool storeWholeNumber(const SpinEdit& spin, int& field);
