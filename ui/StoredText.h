#pragma once
// The texts of the edits are stored in the files as Windows-1252 tokens, so an edit shows only
// what the file will hold: a character outside the code page becomes the '?' that the file gets.
// A single-line text (a name, a species, a title) also never holds what a token reads back as
// something else: '|' (a line break) and 0xB7 (a blank) are left out, and a control character
// becomes a blank. A multi-line text keeps its '|' and 0xB7.
#include <QString>

class QApplication;

enum class TextLines { Single, Multi };

// The text as an edit of that kind keeps it.
QString storableText(const QString& text, TextLines lines);

// From here on every line edit and text box of the application keeps its text storable as it is
// typed, pasted or dropped. Left alone: edits with a validator or an input mask (spin boxes,
// number edits), the listing box, and the edits of the standard file, font, colour and print
// dialogs (file names travel in the system's encoding, not the code page).
void keepTypedTextsStorable(QApplication& application);
