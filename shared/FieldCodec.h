#pragma once
// The token format that every file of the four programs is written in, in one place: how a text
// is encoded and decoded, the end mark, how a cut-off file is recognised, and the rules by which
// numbers are read.
//
// A file is a run of tokens separated by white space (blank, TAB, line feed, vertical tab, form
// feed, carriage return). A text is written as one token: its blanks as 0xB7, its line feeds as
// "|", its carriage returns dropped, and the end mark 0xB7 after it. Decoding gives 0xB7 back as a
// blank and "|" as a line feed, trims the bytes <= 32 at both ends and stops at a NUL. Numbers are
// written bare, without the end mark.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace field_codec {

// Written after every text; the same byte also stands for a blank inside one.
inline constexpr char endMark = '\xB7';

} // namespace field_codec

// The white space of the token format. Takes a byte or a stream character (a negative value is
// never white space).
inline bool isFieldSpace(int c) {
    return c <= ' ' && (c == ' ' || (c >= '\t' && c <= '\r')); // one test for every other byte
}

// ---- Encoding -----------------------------------------------------------------------------------

// Writes one text field: blanks as 0xB7, carriage returns dropped, line feeds as "|"; then the end
// mark 0xB7 when endMark is set; then a line feed (endOfRow) or a TAB.
void WriteField(std::string text, std::ostream& out, bool endOfRow, bool endMark);

// A user's text with TAB, vertical tab and form feed replaced by a blank, so that it stays one field.
std::string safeFieldText(std::string text);

namespace field_codec {

// Writes text encoded at `to`, which has room for text.size() + 8 bytes, and returns how many
// bytes it keeps there (never more than text.size(); the bytes beyond may have been written over).
// With safe, TAB, vertical tab and form feed are encoded as blanks (as safeFieldText makes them).
std::size_t encodeInto(char* to, std::string_view text, bool safe);
// The same, encoded where the text lies (no room beyond it needed); returns the length kept.
std::size_t encodeInPlace(char* text, std::size_t size, bool safe);

// Appends the text encoded, then the end mark when endMark is set, then `after` (TAB or line feed).
void appendField(std::string& out, std::string_view text, bool safe, bool endMark, char after);

} // namespace field_codec

// ---- Decoding -----------------------------------------------------------------------------------

// Reads the next white-space delimited token and decodes it (0xB7 -> blank, "|" -> line feed; in
// numeric mode "," and "." become the locale's separator), trimmed of bytes <= 32 at both ends.
// Empty at the end of the stream or on a failed stream (the stream is then failed).
void ReadField(std::string& result, std::istream& in, bool numericMode);

// Decodes one raw token (the bytes between two runs of white space) as ReadField does, for readers
// that take a whole file from memory.
std::string decodeFieldToken(const char* begin, const char* end, bool numericMode);
// The same, decoded where the token lies (the decoded text is never longer): a view of the
// decoded bytes inside [begin, end), for readers that own their copy of the file.
std::string_view decodeFieldTokenInPlace(char* begin, char* end, bool numericMode);
// The text token that starts at `at` (no white space there) up to `end`, decoded in text mode where
// it lies, in one pass; `at` moves past the token. The same view decodeFieldTokenInPlace gives.
// Inline: the rule-table and character-file readers take most of their tokens through it.
inline std::string_view takeFieldTextInPlace(char*& at, char* end) {
    // Most bytes are kept ones; the text runs from the first to the last of them.
    char* first = nullptr;
    char* last = nullptr;
    char* p = at;
#if defined(__SSE2__)
    // Sixteen bytes at a time while as many are left: the token's end, its kept bytes and its
    // marks and bars each found by a comparison of all sixteen. A NUL goes to the byte loop below.
    const __m128i blank = _mm_set1_epi8(' ');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i fromTab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t')); // TAB to CR: 0 to 4
        const __m128i space = _mm_or_si128(_mm_cmpeq_epi8(bytes, blank),
                                           _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab));
        const auto nul = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
        const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(space)) | nul;
        const unsigned n = stop ? static_cast<unsigned>(__builtin_ctz(stop)) : 16;
        const unsigned inToken = (1u << n) - 1;
        const __m128i bar = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('|'));
        const __m128i marks = _mm_or_si128(bar, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(field_codec::endMark)));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, blank), bytes); // <= ' '
        const unsigned kept = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(marks, low))) & inToken;
        // The token's marks and bars decoded; the bytes after the token are written back as they are.
        const __m128i token = _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                             _mm_set1_epi8(static_cast<char>(n)));
        const __m128i change = _mm_and_si128(marks, token);
        const __m128i decoded = _mm_or_si128(_mm_and_si128(bar, _mm_set1_epi8('\n')), _mm_andnot_si128(bar, blank));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                         _mm_or_si128(_mm_andnot_si128(change, bytes), _mm_and_si128(change, decoded)));
        if (kept) {
            if (!first) first = p + __builtin_ctz(kept);
            last = p + (31 - __builtin_clz(kept));
        }
        if (n < 16) {
            p += n;
            if ((nul >> n) & 1) break; // the byte loop skips the rest of the token
            at = p;
            return first ? std::string_view(first, static_cast<std::size_t>(last + 1 - first)) : std::string_view();
        }
        p += 16;
    }
#endif
    for (; p != end; ++p) {
        const char c = *p;
        if (static_cast<unsigned char>(c) > ' ' && c != '|' && c != field_codec::endMark) {
            if (!first) first = p;
            last = p;
        } else if (isFieldSpace(c)) {
            break;
        } else if (c == '\0') { // ends the text; the rest of the token is skipped
            while (p != end && !isFieldSpace(*p))
                ++p;
            break;
        } else if (c == field_codec::endMark) {
            *p = ' ';
        } else if (c == '|') {
            *p = '\n';
        }
    }
    at = p;
    return first ? std::string_view(first, static_cast<std::size_t>(last + 1 - first)) : std::string_view();
}

namespace field_codec {

// The raw token at or after `pos` in bytes, white space before it skipped; `pos` moves past it.
// False (pos at the end) when no token is left.
inline bool nextToken(std::string_view bytes, std::size_t& pos, std::string_view& raw) {
    while (pos < bytes.size() && isFieldSpace(static_cast<unsigned char>(bytes[pos])))
        ++pos;
    if (pos == bytes.size()) return false;
    const std::size_t start = pos;
    while (pos < bytes.size() && !isFieldSpace(static_cast<unsigned char>(bytes[pos])))
        ++pos;
    raw = bytes.substr(start, pos - start);
    return true;
}

// ---- Cut detection ------------------------------------------------------------------------------
//
// A file that ends in the middle of a text lacks that text's end mark: the last token runs to the
// end of the file (no white space after it) without 0xB7, where a text with its mark was due. A
// reader says when a mark was due: the professions expect one for every text they read; the rule
// tables and the step-to-dice table, which also hold bare numbers, expect one after a token that
// had one (MarkWatch).

// The raw token ends with the end mark.
inline bool marked(std::string_view raw) {
    return !raw.empty() && raw.back() == endMark;
}
// The token, which runs to the end of the file when atFileEnd, was cut off there; tokenMarked
// tells whether it ends with the end mark.
inline bool cutOffByMark(bool tokenMarked, bool atFileEnd, bool markDue) {
    return atFileEnd && markDue && !tokenMarked;
}
// The same for the raw token.
inline bool cutOff(std::string_view raw, bool atFileEnd, bool markDue) {
    return cutOffByMark(marked(raw), atFileEnd, markDue);
}

// Follows the tokens of a file in order: a mark is due after a token that had one.
class MarkWatch {
  public:
    // Takes the next token; true when it was cut off.
    bool take(std::string_view raw, bool atFileEnd) { return takeMark(marked(raw), atFileEnd); }
    // The same for a token that ends with the end mark when tokenMarked.
    bool takeMark(bool tokenMarked, bool atFileEnd) {
        const bool cut = cutOffByMark(tokenMarked, atFileEnd, lastMarked_);
        lastMarked_ = tokenMarked;
        return cut;
    }

  private:
    bool lastMarked_ = false;
};

// The character file is checked as a whole instead: every line its writer makes ends with a line
// feed, so a file whose last byte is neither a line feed nor a carriage return stops inside a line.
inline bool lastLineWhole(std::string_view file) {
    return !file.empty() && (file.back() == '\n' || file.back() == '\r');
}

// ---- Number rules -------------------------------------------------------------------------------

enum class NumberRule {
    // Stream-like: white space skipped, an optional sign, the digits up to the first other byte,
    // which stays for the next read; nothing is taken from a token that does not start so. The
    // rule tables, the creature files and the thread-item file (LookupReader.h's TokenReader) are
    // read this way: their writers put bare numbers between texts, and a damaged number must leave
    // its token in place for the message that quotes it.
    Stream,
    // Digits with a sticky failure: the same scan, but a number that cannot be read puts the
    // reader into a failed state in which every later read gives 0 or an empty text. The character
    // file (builder/CharacterFileReader.cpp) reads this way: it has no place to recover at, so the
    // next keyword test ends the load with its one message.
    Sticky,
    // Strict: the whole token is the number as std::from_chars reads it (an optional "+" before
    // it), nothing before or after. The professions (builder/Profession.cpp) and the numbers that a
    // thread item or a creature keeps after its key (shared/LookupThreadItems.cpp,
    // shared/LookupCreatures.cpp) are read so: a value there is one whole token.
    Strict,
    // Checked: the token is read as a text and checked as a user's entry is (toInteger: blanks
    // trimmed, decimal or hexadecimal). The settings (builder/Settings.cpp), the numbers the
    // character file keeps as texts and the single thread-item file (editor/ThreadItemFile.cpp)
    // take their numbers so, since those fields were always written as texts.
    Checked,
};

// A whole number scanned from [p, end) by the Stream and Sticky rules (white space already
// skipped): an optional sign and at least one digit, within [low, high]. next is where the scan
// stopped: after the digits when ok, otherwise somewhere after p.
struct ScannedWhole {
    bool ok;
    long long value;
    const char* next;
};
inline ScannedWhole scanWhole(const char* p, const char* end, long long low, long long high) {
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* digits = p;
    long long value = 0;
    bool overflow = false;
    while (p != end && *p >= '0' && *p <= '9') {
        if (!overflow) {
            value = value * 10 + (*p - '0');
            if (value > high + 1) overflow = true;
        }
        ++p;
    }
    if (negative) value = -value;
    const bool ok = p != digits && !overflow && value >= low && value <= high;
    return {ok, ok ? value : 0, p};
}

// A floating-point number scanned from [p, end) by the Stream and Sticky rules (white space
// already skipped): an optional sign, digits with an optional point and fraction (at least one
// digit), then an exponent when one with digits follows. p moves past what was read when ok.
template <class Real> bool scanReal(const char*& p, const char* end, Real& out) {
    const char* q = p;
    const bool negative = q != end && *q == '-';
    if (q != end && (*q == '+' || *q == '-')) ++q;
    const char* start = q;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool digits = false;
    while (q != end && isDigit(*q)) {
        ++q;
        digits = true;
    }
    if (q != end && *q == '.') {
        ++q;
        while (q != end && isDigit(*q)) {
            ++q;
            digits = true;
        }
    }
    if (!digits) return false;
    if (q != end && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != end && (*e == '+' || *e == '-')) ++e;
        if (e != end && isDigit(*e)) {
            while (e != end && isDigit(*e))
                ++e;
            q = e;
        }
    }
    Real value{};
    if (std::from_chars(start, q, value).ec != std::errc()) return false;
    out = negative ? -value : value;
    p = q;
    return true;
}

// A whole token as a number by the Strict rule.
template <class Number> bool strictNumber(std::string_view token, Number& out) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return false;
    }
    if (begin == end) return false;
    Number value{};
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) return false;
    out = value;
    return true;
}

// A decoded text as a whole number within [low, high] by the Checked rule, else nothing.
std::optional<int> checkedWhole(std::string_view text, long long low, long long high);

// ---- Costs --------------------------------------------------------------------------------------
//
// A cost is a number of silver to a tenth, written as a text in the general format of at most 15
// significant digits (generalNumberText). Its tenths are bounded so that every cost a reader takes
// is written with all its digits and reads back as the same number: 15 digits, the tenth included.
inline constexpr double maxCostTenths = 999'999'999'999'999.0;
// The largest cost, 99999999999999.9 (and its negative the smallest).
inline constexpr double maxCost = maxCostTenths / 10.0;

// A number as a cost: rounded to one decimal place (divided by 0.1, to the nearest whole number
// with exact halves to the even neighbour, times 0.1); nothing when that is no finite number or its
// tenths lie beyond maxCostTenths. The bound is tested after the division, which can overflow.
std::optional<double> costOf(double value);
// A text in the locale's format (as a numeric-mode token decodes, or as the user types it) as a
// cost; nothing when it is no number (empty included) or beyond the bound.
std::optional<double> costFromText(const std::string& text);

} // namespace field_codec
