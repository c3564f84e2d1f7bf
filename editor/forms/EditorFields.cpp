#include "EditorFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "Controls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "SpinEdit.h"
#include "UpDown.h"

Lookup& editorTables() {
    return EditEntranceForm->lookup();
}

const char* const officialItems[3] = {"Yes", "1ed", "No"};

int officialIndex(const std::string& official) {
    for (int i = 0; i < 2; ++i)
        if (official == officialItems[i]) return i;
    return 2;
}

void addFieldRow(QGridLayout& grid, int& row, const char* caption, QWidget* first, QWidget* second) {
    grid.addWidget(new QLabel(caption, grid.parentWidget()), row, 0);
    if (second) {
        grid.addWidget(first, row, 1);
        grid.addWidget(second, row, 2);
    } else {
        grid.addWidget(first, row, 1, 1, 3);
    }
    ++row;
}

void fitSpinEdit(const SpinEdit& spin) {
    spin.edit->setMaximumWidth(48);
    spin.spinner->setFixedHeight(spin.edit->sizeHint().height());
}

bool storeWholeNumber(const SpinEdit& spin, int& field) {
    const std::string typed = text(*spin.edit);
    if (!IsInteger(typed)) {
        spin.spinner->setPosition(field);
        return false;
    }
    field = toInteger(typed).value_or(field);
    return true;
}
