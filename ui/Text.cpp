#include "Text.h"

#include "Cp1252.h"

#include <QFile>

QString toQString(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes)
        out.append(QChar(static_cast<char16_t>(cp1252ToUnicode(b))));
    return out;
}

std::string fromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t ch : text.toUcs4()) {
        int b = unicodeToCp1252(ch);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

std::string toPathString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString fromPathString(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
