#pragma once
// The one boundary between the model's texts (Windows-1252 bytes in std::string) and the
// widgets' QString. Every text that goes into or comes out of a control passes here.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

QString toQString(const std::string& bytes);
QStringList toQStrings(const std::vector<std::string>& texts);
// A message's text (a box, its caption, its prompt): the code page, but the file and folder names
// that the message put in with shownPath as the system names them. Only for texts never read back:
// the bytes that mark a name are a control's own in any other text.
QString messageQString(const std::string& text);
// Characters that the code page cannot hold become '?'.
std::string fromQString(const QString& text);

// File names are no texts of the model: they travel in the encoding of the file system, so that
// the streams open what the dialogs chose.
std::string toPathString(const QString& path);
QString fromPathString(const std::string& path);
