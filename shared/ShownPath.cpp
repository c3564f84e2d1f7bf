/*
 * Wraps file names that are not plain ASCII in marker bytes and takes such messages apart again.
 * shownPath() writes the wrap, forEachShownPiece() reads it back and withPlainPaths() builds on
 * that reader, so writer and reader must agree on the same three marker bytes.
 */
#include "ShownPath.h"

#include <algorithm>

namespace {

bool marker(char c) {
    return c == shownPathStart || c == shownPathEnd || c == shownPathEscape;
}

bool plain(std::string_view name) {
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80 || marker(c); });
}

} // namespace

ShownPath shownPath(std::string_view name) {
    if (plain(name)) return ShownPath(std::string(name));
    std::string text;
    text.reserve(name.size() + 2);
    text.push_back(shownPathStart);
    // Escaping keeps a marker byte inside the name from ending the wrap early: the bytes 41 0F
    // become 0E 41 10 0F 0F.
    for (const char c : name) {
        if (marker(c)) text.push_back(shownPathEscape);
        text.push_back(c);
    }
    text.push_back(shownPathEnd);
    return ShownPath(std::move(text));
}

void forEachShownPiece(std::string_view text,
                       const std::function<void(std::string_view piece, bool isName)>& take) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find(shownPathStart, at);
        if (start == std::string_view::npos) {
            take(text.substr(at), false);
            return;
        }
        if (start > at) take(text.substr(at, start - at), false);
        std::string name;
        std::size_t k = start + 1;
        for (; k < text.size() && text[k] != shownPathEnd; ++k) {
            // An escape as the very last byte has nothing to protect and is taken as a byte of the
            // name.
            if (text[k] == shownPathEscape && k + 1 < text.size()) ++k;
            name.push_back(text[k]);
        }
        take(name, true);
        // Without an end marker k equals the text's size, so this passes the end and the loop
        // stops.
        at = k + 1;
    }
}

std::string withPlainPaths(std::string_view text) {
    if (text.find(shownPathStart) == std::string_view::npos) return std::string(text);
    std::string out;
    forEachShownPiece(text, [&out](std::string_view piece, bool) { out.append(piece); });
    return out;
}
