#pragma once
// Whole-number edits of the equipment and thread-item editors: a whole-number edit
// (WholeNumberEdit.h) with a spinner of fixed range beside it. A typed whole number is stored, and
// shown, also beyond the spinner's range, which then keeps its position. A cost is taken as the
// tables read it back.
#include <QString>

#include <string>

#include "SpinEdit.h"

class QLineEdit;
class QWidget;

// Both controls are children of parent, named name + "Edit" and name + "UD".
SpinEdit makeTypedSpinEdit(QWidget* parent, const QString& name, int minimum, int maximum);

// The edit's text as a cost, kept to the tenth as the tables keep it, when it is a number the
// tables hold; otherwise an error box says "'text' is not a valid floating point value." and the
// cost stays. True when the cost was taken.
bool typedCost(const QLineEdit& edit, double& cost);

// Enables or disables an edit with the colours of the editors: the window background while
// enabled, the three-dimensional light colour while disabled.
void setFieldEnabled(QLineEdit& edit, bool enabled);
