#include "Text.h"

#include "Cp1252.h"

#include <QFile>

QString toQString(const std::string& bytes) {
    // The code page equals Latin-1 outside 0x80 .. 0x9F: converted in one go, then those mended.
    QString out = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F) out[static_cast<qsizetype>(i)] = QChar(static_cast<char16_t>(cp1252ToUnicode(b)));
    }
    return out;
}

QStringList toQStrings(const std::vector<std::string>& texts) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        out.append(toQString(text));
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
