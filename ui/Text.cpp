#include "Text.h"

#include "Cp1252.h"
#include "ShownPath.h"

#include <QFile>
#include <QStringDecoder>

namespace {

QString fromCodePage(std::string_view bytes) {
    // The code page equals Latin-1 outside 0x80 .. 0x9F: converted in one go, then those mended.
    QString out = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F) out[static_cast<qsizetype>(i)] = QChar(static_cast<char16_t>(cp1252ToUnicode(b)));
    }
    return out;
}

// The bytes as one whole character of the locale's encoding, or nothing when they are none.
bool decodeWhole(std::string_view bytes, QString& into) {
    QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError() || text.isEmpty() || text.contains(QChar::ReplacementCharacter)) return false;
    into += text;
    return true;
}

// A name as the system names it; a byte that is no part of a character of its encoding is shown
// by its code ("\xFF"), so that the other letters stay as they are.
QString fromNameBytes(std::string_view name) {
    QString out;
    std::size_t at = 0;
    while (at < name.size()) {
        if (static_cast<unsigned char>(name[at]) < 0x80) {
            out += QChar(static_cast<char16_t>(name[at]));
            ++at;
            continue;
        }
        std::size_t length = 1;
        constexpr std::size_t longest = 4; // the longest character of the multi-byte encodings
        while (length <= longest && at + length <= name.size() && !decodeWhole(name.substr(at, length), out))
            ++length;
        if (length <= longest && at + length <= name.size()) {
            at += length;
            continue;
        }
        constexpr char digits[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(name[at]);
        out += QStringLiteral("\\x");
        out += QLatin1Char(digits[byte >> 4]);
        out += QLatin1Char(digits[byte & 0xF]);
        ++at;
    }
    return out;
}

} // namespace

QString toQString(const std::string& bytes) {
    return fromCodePage(bytes);
}

QString messageQString(const std::string& text) {
    if (text.find(shownPathStart) == std::string::npos) return fromCodePage(text);
    QString out;
    forEachShownPiece(text, [&out](std::string_view piece, bool isName) {
        out += isName ? fromNameBytes(piece) : fromCodePage(piece);
    });
    return out;
}

QString messageQString(const ShownPath& name) {
    return messageQString(std::string() + name);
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

std::filesystem::path toPathString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString fromPathString(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
