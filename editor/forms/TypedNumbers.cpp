/*
 * Builds a whole-number edit with its spinner, reads a cost from an edit, and sets the background
 * an edit has while disabled.
 */
#include "TypedNumbers.h"

#include <QLineEdit>
#include <QPalette>

#include "Controls.h"
#include "Dialogs.h"
#include "FieldCodec.h"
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

bool typedCost(const QLineEdit& edit, double& cost) {
    const std::string typed = text(edit);
    // The table's reader takes no more: a cost it would not read back is refused here.
    if (const std::optional<double> taken = field_codec::costFromText(typed)) {
        // Written only once the text has parsed, so a caller can pass its stored value directly
        // and still has it when false is returned.
        cost = *taken;
        return true;
    }
    dialogs().messageDlg("'" + typed + "' is not a valid floating point value.", MsgType::Error,
                         MsgButtons::OK);
    return false;
}

void setFieldEnabled(QLineEdit& edit, bool enabled) {
    edit.setEnabled(enabled);
    QPalette colours = edit.palette();
    // Only the disabled group's Base changes, the colour a line edit fills its background with, so
    // enabling the edit again needs no second palette.
    colours.setColor(QPalette::Disabled, QPalette::Base, colours.color(QPalette::Active, QPalette::Midlight));
    edit.setPalette(colours);
}
