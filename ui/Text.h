#pragma once
// The one boundary between the model's texts (Windows-1252 bytes in std::string) and the
// widgets' QString. Every text that goes into or comes out of a control passes here.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

QString toQString(const std::string& bytes);
QStringList toQStrings(const std::vector<std::string>& texts);
// Characters that the code page cannot hold become '?'.
std::string fromQString(const QString& text);

// File names are no texts of the model: they travel in the encoding of the file system, so that
// the streams open what the dialogs chose.
std::string toPathString(const QString& path);
QString fromPathString(const std::string& path);
