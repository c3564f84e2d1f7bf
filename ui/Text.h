#pragma once
// The one boundary between the model's texts (Windows-1252 bytes in std::string) and the
// widgets' QString. Every text that goes into or comes out of a control passes here.
#include "ShownPath.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

QString toQString(const std::string& bytes);
// A path is no text of the code page: a name goes to a widget through messageQString.
template <class P, RefusedPath<P> = 0> QString toQString(const P&) = delete;
QStringList toQStrings(const std::vector<std::string>& texts);
// A message's text (a box, its caption, its prompt): the code page, but the file and folder names
// that the message put in with shownPath as the system names them. Only for texts never read back:
// the bytes that mark a name are a control's own in any other text.
QString messageQString(const std::string& text);
// A name alone (a menu item, a title) as the system names it.
QString messageQString(const ShownPath& name);
template <class P, RefusedPath<P> = 0> QString messageQString(const P&) = delete;
// Characters that the code page cannot hold become '?'.
std::string fromQString(const QString& text);

// File names are no texts of the model: they travel in the encoding of the file system, so that
// the streams open what the dialogs chose.
std::filesystem::path toPathString(const QString& path);
QString fromPathString(const std::string& path);
