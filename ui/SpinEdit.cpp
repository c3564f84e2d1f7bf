/*
 * Builds a read-only edit driven by a spinner, and lays out such pairs as one row.
 */
#include "SpinEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "UpDown.h"
#include "WholeNumberEdit.h"

SpinEdit makeReadOnlySpinEdit(QWidget* parent, const QString& name, int minimum, int maximum) {
    SpinEdit spin;
    spin.edit = new QLineEdit(parent);
    spin.edit->setObjectName(name + "Edit");
    spin.edit->setReadOnly(true);
    spin.spinner = new UpDown(parent);
    spin.spinner->setObjectName(name + "UD");
    spin.spinner->setRange(minimum, maximum);
    spin.spinner->associate(spin.edit);
    // Set once the edit is associated and the range known, so the edit starts out showing the
    // minimum.
    spin.spinner->setPosition(minimum);
    makeWholeNumberEdit(*spin.edit, *spin.spinner);
    return spin;
}

QHBoxLayout* editWithArrows(QLineEdit& edit, UpDown& arrows) {
    arrows.setFixedHeight(edit.sizeHint().height());
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(&edit);
    row->addWidget(&arrows);
    // The row has no parent yet; the caller must put it into a layout, which then owns it.
    return row;
}
