#pragma once
// An edit that holds a whole number: a spinner's edit, a plain edit or an editable list's edit.
// - The user may empty it, or type a lone sign, and type the number anew: such an unfinished text
//   is kept while the user types, and the stored number comes back when the edit is left (the
//   focus leaves it, Return or Enter).
// - Letters, a fraction or any other text that is no whole number get the stored number back at
//   once.
// - A number beyond the field's range either takes the nearest bound or is refused (the stored
//   number back), and the edit shows what is kept: what it shows is always what is stored.
// Text that code writes follows the same rules. The stored number is the last whole number the
// edit showed, typed or written by code; so the edit's change handler stores every number that
// wholeNumber() gives, or writes back what it keeps instead. Made before the change handler is
// connected, so that the handler sees the text as the edit keeps it.
#include <climits>
#include <optional>

class QComboBox;
class QLineEdit;
class UpDown;

struct WholeNumberRange {
    enum Beyond { Bound, Refused };
    int minimum = INT_MIN;
    int maximum = INT_MAX;
    Beyond beyond = Bound; // what a number outside minimum..maximum does
};

// Makes the edit a whole-number edit, or gives one it already is the new range.
void makeWholeNumberEdit(QLineEdit& edit, WholeNumberRange range = {});
// The same for a spinner's edit whose field is the spinner's position: a number outside the
// spinner's range of the moment is refused.
void makeWholeNumberEdit(QLineEdit& edit, const UpDown& steps);
// The same for an editable drop-down list's edit.
void makeWholeNumberEdit(QComboBox& box, WholeNumberRange range = {});

// The number the edit's text stands for; none while the text is unfinished.
std::optional<int> wholeNumber(const QLineEdit& edit);
std::optional<int> wholeNumber(const QComboBox& box);

// For the change handler: the edit's number times factor into field. False while the text is
// unfinished, which stores nothing. The edit's range keeps the product within 32 bits.
bool storeWholeNumber(const QLineEdit& edit, int& field, int factor = 1);
