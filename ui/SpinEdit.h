#pragma once
// A whole number that the user changes only with a spinner: a read-only whole-number edit
// (WholeNumberEdit.h) with an UpDown bound to it. Setting the position from code writes the edit,
// which runs the edit's change handler.
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QWidget;
class UpDown;

struct SpinEdit {
    QLineEdit* edit = nullptr;
    UpDown* spinner = nullptr;
};

// Both controls are children of parent, named name + "Edit" and name + "UD".
SpinEdit makeReadOnlySpinEdit(QWidget* parent, const QString& name, int minimum, int maximum);

// A row of the edit and its arrows right beside it, the arrows as tall as the edit, for a grid
// cell or a row of a window's layout.
QHBoxLayout* editWithArrows(QLineEdit& edit, UpDown& arrows);
