#include "TypedNumbers.h"

#include <QLineEdit>
#include <QPalette>

#include <limits>

#include "Controls.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"

SpinEdit makeTypedSpinEdit(QWidget* parent, const QString& name, int minimum, int maximum) {
    SpinEdit spin;
    spin.edit = named<QLineEdit>(*parent, name + "Edit");
    spin.edit->setMaximumWidth(56);
    spin.spinner = named<UpDown>(*parent, name + "UD");
    spin.spinner->setRange(minimum, maximum);
    spin.spinner->setKeepOutOfRange(true);
    spin.spinner->associate(spin.edit);
    spin.spinner->setFixedHeight(spin.edit->sizeHint().height());
    makeWholeNumberEdit(*spin.edit);
    return spin;
}

void setFieldEnabled(QLineEdit& edit, bool enabled) {
    edit.setEnabled(enabled);
    QPalette colours = edit.palette();
    colours.setColor(QPalette::Disabled, QPalette::Base, colours.color(QPalette::Active, QPalette::Midlight));
    edit.setPalette(colours);
}
