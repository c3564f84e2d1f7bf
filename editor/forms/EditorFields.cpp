/*
 * Gives the list editors their common access to the rule tables and one shared set of official
 * values. The box and the index function use the same array, so an index always matches the item
 * shown.
 */
#include "EditorFields.h"

#include <QComboBox>
#include <QLineEdit>

#include "Controls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "SpinEdit.h"
#include "UpDown.h"

// The menu window must exist before this is called, since it owns the access to the tables.
Lookup& editorTables() {
    return EditEntranceForm->lookup();
}

const char* const officialItems[3] = {"Yes", "1ed", "No"};

// The comparison is exact: "1ed" gives 1, while "yes" in lower case gives 2, like any other text.
int officialIndex(const std::string& official) {
    for (int i = 0; i < 2; ++i)
        if (official == officialItems[i]) return i;
    return 2;
}

QComboBox* makeOfficialBox(QWidget& parent) {
    auto* box = named<QComboBox>(parent, "OfficialBox");
    for (const char* item : officialItems)
        addItem(*box, item);
    return box;
}
