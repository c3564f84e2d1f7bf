/*
 * Turns text into numbers and back, makes strings fit for file names, links and HTML, rolls dice
 * and looks up costs in a table built at compile time. initStartupValues sets the two globals;
 * toFloat and generalNumberText read DecimalPointIsDot on each call, so a conversion made before
 * start-up uses the default point. Dice rolls go through rollDie to randomNumber, which prefers an
 * installed source to std::rand, so replacing that one source steers them all.
 */
#include "Functions.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

std::string ProgramVersionText = "1.5.2.3";
bool DecimalPointIsDot = true;

namespace {

bool isTrimmed(char c) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // be trimmed as a blank.
    return static_cast<unsigned char>(c) <= 32;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The one slot that randomNumber, setRandomSource and resetRandomSource share. As a local static
// it is built on first use, so it is ready even during static initialization; an empty function
// means std::rand.
std::function<int()>& randomSource() {
    static std::function<int()> source;
    return source;
}

// Cumulative cost table of the five columns, ranks 0..15, from one Fibonacci progression.
constexpr int costColumns = 5;
constexpr int costRanks = 16;
using CostTable = std::array<std::array<int, costRanks>, costColumns>;

constexpr CostTable buildCostTable() {
    // The highest index read below is 4 + 15 - 1 = 18, so the 21 terms suffice.
    std::array<int, costColumns + costRanks> terms{};
    terms[0] = 1;
    terms[1] = 2;
    for (std::size_t i = 2; i < terms.size(); ++i)
        terms[i] = terms[i - 1] + terms[i - 2];
    CostTable table{};
    for (int column = 0; column < costColumns; ++column) {
        int sum = 0;
        for (int rank = 1; rank < costRanks; ++rank) {
            // Each column starts one term later in 1, 2, 3, 5, 8, 13 and so on. Index 0 adds 1, 2,
            // 3 and gives 100, 300, 600; index 3 adds 5, 8, 13 and gives 500, 1300, 2600. Rank 0
            // stays 0.
            sum += terms[column + rank - 1];
            table[column][rank] = 100 * sum;
        }
    }
    return table;
}

constexpr CostTable costTable = buildCostTable();

// A column is named by its first progression term, so its number times 100 is the cost of rank 1.
// The order here must match the offsets buildCostTable uses; -1 marks an unknown column.
int costColumnIndex(int column) {
    switch (column) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 5:
        return 3;
    case 8:
        return 4;
    default:
        return -1;
    }
}

// diceCount must be 3 to 6: the array holds six, and with fewer than three the unused zeros would
// enter the sum. Rolls of 3, 6, 2, 5 sort to 6, 5, 3, 2 and give 14.
int sumOfBestThree(int diceCount) {
    std::array<int, 6> dice{};
    for (int i = 0; i < diceCount; ++i)
        dice[i] = rollDie();
    std::sort(dice.begin(), dice.begin() + diceCount, std::greater<int>());
    return dice[0] + dice[1] + dice[2];
}

} // namespace

// ---- Start-up values ----------------------------------------------------------------------------

bool localeDecimalPointIsDot() {
    const std::lconv* conv = std::localeconv();
    // Only a leading comma counts as not a point; a missing or different separator falls back to
    // the point.
    return conv == nullptr || conv->decimal_point == nullptr || conv->decimal_point[0] != ',';
}

void initStartupValues(const std::string& versionText) {
    ProgramVersionText = versionText;
    DecimalPointIsDot = localeDecimalPointIsDot();
}

// ---- File names ---------------------------------------------------------------------------------

std::string fieldKeepableName(std::string name) {
    std::string kept;
    kept.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // A UTF-8 character whose bytes include 0xB7 ("·" is C2 B7) goes whole, so that the name
        // stays readable text.
        const std::size_t length = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
        // The size test comes before the iterators are formed, so a character cut off at the end
        // of the name is not read past. Malformed sequences fall through to the single-byte rule
        // below, and the upper bound drops 0xF5 to 0xFF, which the length choice counts as 3.
        if (length > 1 && byte <= 0xF4 && i + length <= name.size() &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        name.begin() + static_cast<std::ptrdiff_t>(i + length),
                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; })) {
            const std::string_view character(name.data() + i, length);
            // The whole character becomes a single "_": C5 B7 gives one, not a stray C5 followed
            // by one.
            kept += character.find(field_codec::endMark) == std::string_view::npos ? std::string(character) : "_";
            // The loop's own increment covers the remaining byte.
            i += length - 1;
            continue;
        }
        const char c = name[i];
        kept += c == '|' || c == field_codec::endMark || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\0' ? '_' : c;
    }
    return kept;
}

std::string trimmedText(const std::string& text) {
    std::string trimmed = text;
    trimInPlace(trimmed);
    return trimmed;
}

void trimInPlace(std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && isTrimmed(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    // The tail goes first because erasing the front would shift the index last. For all-blank text
    // both scans meet at the end, and the second erase empties it.
    text.erase(last);
    text.erase(0, first);
}

// ---- Number checks ------------------------------------------------------------------------------

std::optional<int> toInteger(const std::string& text) {
    const std::string s = trimmedText(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return std::nullopt;
    // The negative side reaches one further, so "-$80000000" gives -2147483648 while "$80000000"
    // fails. Hexadecimal digits are a magnitude, not a bit pattern.
    const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
    std::int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int digit = base == 16 ? hexValue(s[i]) : (isDigit(s[i]) ? s[i] - '0' : -1);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        // Testing after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text is.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Copies the accepted characters into a plain form for std::from_chars, which knows only the point
// and takes no leading plus. With a comma as separator, "-1,5e+2" becomes "1.5e+2" and the sign is
// put back at the end, giving -150. Only spaces are skipped at the ends, whereas toInteger trims
// every byte up to 32.
std::optional<double> toFloat(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    const char separator = DecimalPointIsDot ? '.' : ',';

    // Check the form first, so that the conversion below never sees more than it should.
    std::string number;
    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int digits = 0;
    for (; i < end && isDigit(text[i]); ++i, ++digits)
        number.push_back(text[i]);
    if (i < end && text[i] == separator) {
        number.push_back('.');
        for (++i; i < end && isDigit(text[i]); ++i, ++digits)
            number.push_back(text[i]);
    }
    // Digits on both sides of the separator count together, so ".5" and "5." pass while a lone
    // separator or "e5" fails.
    if (digits == 0) return std::nullopt;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        number.push_back('e');
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
        int exponentDigits = 0;
        for (; i < end && isDigit(text[i]); ++i, ++exponentDigits)
            number.push_back(text[i]);
        if (exponentDigits == 0) return std::nullopt;
    }
    // Anything left over, such as a second separator or a blank inside the number, rejects the
    // whole text.
    if (i != end) return std::nullopt;

    double value = 0.0;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    const auto [ptr, error] = std::from_chars(first, last, value);
    if (error != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

bool IsInteger(const std::string& text) {
    return toInteger(text).has_value();
}

bool IsFloat(const std::string& text) {
    return !text.empty() && toFloat(text).has_value();
}

// ---- Random source and dice ---------------------------------------------------------------------

int randomNumber() {
    const std::function<int()>& source = randomSource();
    return source ? source() : std::rand();
}

// Passing an empty function has the same effect as resetRandomSource.
void setRandomSource(std::function<int()> source) {
    randomSource() = std::move(source);
}

void resetRandomSource() {
    randomSource() = nullptr;
}

// Has no effect on an installed source; it shows only once randomNumber falls back to std::rand.
void seedRandom(unsigned int seed) {
    std::srand(seed);
}

int rollDie() {
    // A scripted source may hand out negative numbers; a die still lands on 1..6.
    const int remainder = randomNumber() % 6;
    // The remainder takes the sign of the number: -1 leaves -1, is raised to 5 and shows 6, while
    // 7 leaves 1 and shows 2.
    return (remainder < 0 ? remainder + 6 : remainder) + 1;
}

int Roll3d6() {
    return rollDie() + rollDie() + rollDie();
}

int RollBest3Of4d6() {
    return sumOfBestThree(4);
}

int RollBest3Of5d6() {
    return sumOfBestThree(5);
}

int RollBest3Of6d6() {
    return sumOfBestThree(6);
}

// ---- Legend points ------------------------------------------------------------------------------

int LegendPointCost(int column, unsigned int rank) {
    const int index = costColumnIndex(column);
    // As rank is unsigned, a negative value passed in becomes huge and gives 0 too. Callers can't
    // tell such a 0 from the real cost of rank 0.
    if (index < 0 || rank >= static_cast<unsigned int>(costRanks)) return 0;
    return costTable[index][rank];
}

// ---- HTML ---------------------------------------------------------------------------------------

std::string htmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

// Works byte by byte, so "é" in UTF-8 becomes "%C3%A9", and a slash becomes "%2F" and can't split
// the segment.
std::string urlPathSegment(const std::string& name) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 15]);
        }
    }
    return out;
}

std::string HandBlockHtml(std::string text) {
    static const std::string rowBreak = "</TD></TR>\n    <TR><TD class=hand>";
    // Escaping must come before the table tags are added, or they would be escaped as well. It
    // leaves line breaks untouched, so the rows still match the lines.
    const std::string escaped = htmlEscape(text);
    std::string html = "\n<TABLE WIDTH=\"100%\" class=invisible border=0 cellspacing=0 cellpadding=0>\n"
                       "    <TR><TD class=hand>";
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\n') {
            html.push_back(escaped[i]);
        } else {
            html += rowBreak;
            // An empty line between two others gets a filler so that its cell has content: "a",
            // two breaks and "b" give the rows "a", "&nbsp" and "b".
            if (i + 1 < escaped.size() && escaped[i + 1] == '\n') html += "&nbsp";
        }
    }
    html += "</TD></TR>\n</TABLE>";
    return html;
}

std::string generalNumberText(double value) {
    constexpr int digits = 15;
    char buffer[64];
    // The decimal exponent after rounding to 15 digits decides the form, as in the general
    // format, but fixed notation goes down to 0.00001 (the general format stops at 0.0001).
    char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1).ptr;
    const char* mark = std::find(buffer, end, 'e'); // none for inf and nan
    int exponent = 0;
    // std::from_chars rejects a leading plus, so it is stepped over; a minus is left for it to
    // read.
    const bool scaled =
        mark != end && std::from_chars(mark + 1 + (mark[1] == '+'), end, exponent).ec == std::errc();
    // Zero, infinities and NaN take the general form below, as do exponents outside -5 to 14.
    if (scaled && value != 0.0 && exponent >= -5 && exponent < digits) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                            digits - 1 - exponent)
                  .ptr;
        // Zeros are stripped only after a point. 100 is written with 12 decimals and shrinks to
        // "100", but at exponent 14 there are no decimals, and stripping would eat digits of the
        // number itself.
        if (std::find(buffer, end, '.') != end) {
            while (end[-1] == '0')
                --end;
            if (end[-1] == '.') --end;
        }
    } else {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
    }
    std::string text(buffer, end);
    // std::to_chars ignores the locale, so the comma is put in here, matching what toFloat expects
    // when reading the text back.
    if (!DecimalPointIsDot) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}
