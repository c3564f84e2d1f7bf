/*
 * Converts between code page bytes and code points, using a table only where the two differ.
 */
#include "Cp1252.h"

#include <array>

namespace {

// 0x80 .. 0x9F; the rest of the code page equals the first 256 code points.
constexpr std::array<char32_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

} // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return high[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
    // The index gives the byte: 0x0152 is entry 12, so 0x8C. U+0080 is in no entry and gives -1.
    for (std::size_t i = 0; i < high.size(); ++i)
        if (high[i] == ch) return static_cast<int>(0x80 + i);
    return -1;
}
