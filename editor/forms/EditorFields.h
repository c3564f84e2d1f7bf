#pragma once
// Pieces the list editors share: the program's tables and the official box.
#include <string>

class Lookup;
class QComboBox;
class QWidget;

// The tables of the menu window, which every editor edits.
Lookup& editorTables();

// The official box's items; a stored text other than the first two shows as the last ("No").
extern const char* const officialItems[3];
int officialIndex(const std::string& official);
// The box OfficialBox with those items.
QComboBox* makeOfficialBox(QWidget& parent);
