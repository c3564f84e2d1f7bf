/*
 * Turns a document held in memory into the text of an RTF file. The header names the single font
 * and the default size, then each paragraph resets its format, sets its tab stops and writes its
 * runs. Text goes out as pure ASCII: reserved characters are escaped, and the rest becomes code
 * page bytes or Unicode escapes. Saving builds the whole text first and then hands it to
 * replaceFile.
 */
#include "RtfWriter.h"

#include "Cp1252.h"
#include "ReplaceFile.h"

#include <cmath>
#include <cstdio>

namespace {

void appendHex(std::string& out, int byte) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\'%02x", byte);
    out += buffer;
}

void appendUnicode(std::string& out, char32_t ch) {
    auto one = [&](char16_t unit) { out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?"; };
    if (ch > 0xFFFF) {
        ch -= 0x10000;
        one(static_cast<char16_t>(0xD800 + (ch >> 10)));
        one(static_cast<char16_t>(0xDC00 + (ch & 0x3FF)));
    } else {
        one(static_cast<char16_t>(ch));
    }
}

void appendText(std::string& out, const std::u32string& text) {
    for (char32_t ch : text) {
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch == '\t') {
            out += "\\tab ";
        } else if (ch == 0x2028) {
            out += "\\line ";
        } else if (ch < 0x20) {
            continue; // no other control character belongs in a paragraph
        } else if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (int b = unicodeToCp1252(ch); b >= 0) {
            appendHex(out, b);
        } else {
            appendUnicode(out, ch);
        }
    }
}

// The font name is a model text in the code page already; only the bytes RTF reserves are escaped.
void appendBytes(std::string& out, const std::string& bytes) {
    // Unsigned, because a negative char would pass the test for control characters and be dropped.
    for (unsigned char b : bytes) {
        if (b == ';') {
            continue; // it would end the font's entry
        } else if (b == '\\' || b == '{' || b == '}') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b < 0x20) {
            continue;
        } else if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            appendHex(out, b);
        }
    }
}

long halfPoints(double points) {
    return std::lround(points * 2);
}
long twips(double points) {
    return std::lround(points * 20);
}

} // namespace

std::string writeRtf(const RtfDocument& document) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    appendBytes(out, document.fontFamily);
    out += ";}}\n\\viewkind4\\f0\\fs" + std::to_string(halfPoints(document.pointSize)) + "\n";
    std::vector<RtfParagraph> paragraphs = document.paragraphs;
    if (paragraphs.empty()) paragraphs.emplace_back();
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const RtfParagraph& paragraph = paragraphs[p];
        // Without the reset, a paragraph would inherit the tab stops of the one before.
        out += "\\pard";
        for (double tab : paragraph.tabs)
            out += "\\tx" + std::to_string(twips(tab));
        // Ends the control word, so that text starting with a digit isn't read as part of its
        // number.
        out += ' ';
        for (const RtfRun& run : paragraph.runs) {
            // Compared after rounding: 10.2 points in a 10-point document gives 20 half points for
            // both, so no size is written.
            bool sized = run.pointSize > 0 && halfPoints(run.pointSize) != halfPoints(document.pointSize);
            bool styled = run.bold || run.italic || run.underline || sized;
            if (!styled) {
                appendText(out, run.text);
                continue;
            }
            out += '{';
            if (run.bold) out += "\\b";
            if (run.italic) out += "\\i";
            if (run.underline) out += "\\ul";
            if (sized) out += "\\fs" + std::to_string(halfPoints(run.pointSize));
            out += ' ';
            appendText(out, run.text);
            out += '}';
        }
        // Separates paragraphs; after the last one it would add an empty paragraph.
        if (p + 1 < paragraphs.size()) out += "\\par\n";
    }
    out += "}\n";
    return out;
}

std::string saveRtf(const RtfDocument& document, const std::string& fileName) {
    return replaceFile(fileName, writeRtf(document));
}
