#include "FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

#include "Functions.h"

namespace field_codec {

namespace {

// The byte each byte of a text is written as; carriage returns, which are dropped, are not in it.
struct EncodedBytes {
    char byte[256];
};

constexpr EncodedBytes encodedBytes(bool safe) {
    EncodedBytes table{};
    for (int b = 0; b < 256; ++b)
        table.byte[b] = static_cast<char>(b);
    table.byte[static_cast<unsigned char>(' ')] = endMark;
    table.byte[static_cast<unsigned char>('\n')] = '|';
    if (safe)
        for (char c : {'\t', '\v', '\f'})
            table.byte[static_cast<unsigned char>(c)] = endMark;
    return table;
}

constexpr EncodedBytes plainBytes = encodedBytes(false);
constexpr EncodedBytes safeBytes = encodedBytes(true);

// The bytes of the word equal to b, as 0x80 in each (exact: no carry reaches another byte).
constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char b) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * b);
    return ~(((x & low7) + low7) | x | low7);
}

// Eight bytes of a text (none a carriage return) as they are written.
inline std::uint64_t encodedWord(std::uint64_t word, bool safe) {
    constexpr std::uint64_t blanks = 0x0101010101010101ULL * static_cast<unsigned char>(endMark);
    constexpr std::uint64_t bars = 0x0101010101010101ULL * '|';
    std::uint64_t blank = bytesEqual(word, ' ');
    if (safe) blank |= bytesEqual(word, '\t') | bytesEqual(word, '\v') | bytesEqual(word, '\f');
    const std::uint64_t lineFeed = bytesEqual(word, '\n');
    const std::uint64_t blankMask = (blank >> 7) * 0xFF;
    const std::uint64_t barMask = (lineFeed >> 7) * 0xFF;
    return (word & ~(blankMask | barMask)) | (blanks & blankMask) | (bars & barMask);
}

// The n bytes at p (n at most 8) in the low bytes of a word, zeros above; built in registers from
// overlapping loads, since a word assembled in memory byte by byte stalls its load.
inline std::uint64_t shortWord(const char* p, std::size_t n) {
    std::uint64_t word = 0;
    if (n >= 4) {
        std::uint32_t low, high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        word = low | static_cast<std::uint64_t>(high) << ((n - 4) * 8); // equal bytes where they overlap
    } else if (n > 0) {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]));
        };
        word = byte(0) | byte(n / 2) << (n / 2 * 8) | byte(n - 1) << ((n - 1) * 8);
    }
    return word;
}

// Encodes whole eight-byte words of from into to, up to the first word holding a carriage return
// or the last whole word; returns how many bytes it encoded.
std::size_t encodeWords(const char* from, std::size_t size, char* to, bool safe) {
    std::size_t done = 0;
    for (; size - done >= 8; done += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + done, 8);
        if (bytesEqual(word, '\r')) break;
        word = encodedWord(word, safe);
        std::memcpy(to + done, &word, 8);
    }
    return done;
}

// The text's bytes from `done` on, encoded one by one at to + done; returns the length kept.
std::size_t encodeBytes(char* to, std::string_view text, std::size_t done, bool safe) {
    const EncodedBytes& table = safe ? safeBytes : plainBytes;
    std::size_t length = done;
    for (std::size_t i = done; i < text.size(); ++i)
        if (text[i] != '\r') to[length++] = table.byte[static_cast<unsigned char>(text[i])];
    return length;
}

} // namespace

// The last part of a text, or a text shorter than a word, goes as one more word; the bytes that
// this writes beyond the text are written over next (a text of eight bytes or more is written
// within its own length).
std::size_t encodeInto(char* to, std::string_view text, bool safe) {
    const std::size_t size = text.size();
    const std::size_t done = encodeWords(text.data(), size, to, safe);
    if (done == size) return size;
    if (done + 8 > size) {
        const std::size_t from = size >= 8 ? size - 8 : 0;
        std::uint64_t word = shortWord(text.data() + from, std::min<std::size_t>(size, 8));
        if (!bytesEqual(word, '\r')) {
            word = encodedWord(word, safe);
            std::memcpy(to + from, &word, 8);
            return size;
        }
    }
    // A carriage return: dropped, byte by byte from the word that holds it.
    return encodeBytes(to, text, done, safe);
}

std::size_t encodeInPlace(char* text, std::size_t size, bool safe) {
    const std::string_view bytes(text, size);
    return size >= 8 ? encodeInto(text, bytes, safe) : encodeBytes(text, bytes, 0, safe);
}

void appendField(std::string& out, std::string_view text, bool safe, bool endMark, char after) {
    // Copied first and encoded where it then lies: no slack to make, no bytes to clear.
    const std::size_t at = out.size();
    out.append(text);
    const std::size_t length = encodeInPlace(out.data() + at, text.size(), safe);
    if (length != text.size()) out.resize(at + length);
    if (endMark) out.push_back(field_codec::endMark);
    out.push_back(after);
}

std::optional<int> checkedWhole(std::string_view text, long long low, long long high) {
    // A sign and at most nine digits, as nearly every number kept as a text is, cannot overflow
    // and needs neither trimming nor a base: read here, without the copies the full check makes.
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() > sign && text.size() - sign <= 9) {
        long long plain = 0;
        std::size_t i = sign;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            plain = plain * 10 + (text[i] - '0');
        if (i == text.size()) {
            if (text[0] == '-') plain = -plain;
            if (plain < low || plain > high) return std::nullopt;
            return static_cast<int>(plain);
        }
    }
    const std::optional<int> value = toInteger(std::string(text));
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<double> costOf(double value) {
    const double tenths = std::nearbyint(value / 0.1);              // the default rounding: ties to even
    if (!(std::fabs(tenths) <= maxCostTenths)) return std::nullopt; // also infinite or no number
    return tenths * 0.1 + 0.0; // + 0.0: a cost rounded to zero from below is 0, not -0
}

std::optional<double> costFromText(const std::string& text) {
    if (!IsFloat(text)) return std::nullopt;
    const std::optional<double> value = toFloat(text);
    return value ? costOf(*value) : std::nullopt;
}

} // namespace field_codec

using field_codec::endMark;

void WriteField(std::string text, std::ostream& out, bool endOfRow, bool endMark) {
    // Encoded where it lies: the text is ours (taken by value) and never grows in the encoding.
    text.resize(field_codec::encodeInPlace(text.data(), text.size(), false));
    if (endMark) text.push_back(field_codec::endMark);
    text.push_back(endOfRow ? '\n' : '\t');
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

namespace {

// The part of a raw token that decodes to text: up to a NUL (which ends the decoded text), without
// the bytes that decode to a blank or a line break, or control bytes, at both ends (so the trimming
// can be done before decoding).
std::string_view decodedPart(const char* begin, const char* end) {
    end = std::find(begin, end, '\0');
    auto trimmed = [](char c) { return c == endMark || c == '|' || static_cast<unsigned char>(c) <= 32; };
    while (begin != end && trimmed(*begin))
        ++begin;
    while (end != begin && trimmed(end[-1]))
        --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

void decodeBytes(char* begin, char* end, bool numericMode) {
    if (!numericMode) {
        for (char* c = begin; c != end; ++c) // written without branches, so that the compiler can vectorise it
            *c = *c == endMark ? ' ' : *c == '|' ? '\n' : *c;
        return;
    }
    for (char* c = begin; c != end; ++c) {
        if (*c == endMark)
            *c = ' ';
        else if (*c == '|')
            *c = '\n';
        else if (*c == ',' && DecimalPointIsDot)
            *c = '.';
        else if (*c == '.' && !DecimalPointIsDot)
            *c = ',';
    }
}

} // namespace

std::string decodeFieldToken(const char* begin, const char* end, bool numericMode) {
    std::string result(decodedPart(begin, end));
    decodeBytes(result.data(), result.data() + result.size(), numericMode);
    return result;
}

std::string_view decodeFieldTokenInPlace(char* begin, char* end, bool numericMode) {
    const std::string_view part = decodedPart(begin, end);
    char* first = begin + (part.data() - begin);
    decodeBytes(first, first + part.size(), numericMode);
    return part;
}

void ReadField(std::string& result, std::istream& in, bool numericMode) {
    result.clear();
    // Leaves the stream as its own token extraction would: eof when the end was reached, failed
    // when no token was left, the white space after the token not consumed.
    std::istream::sentry ready(in, true);
    if (!ready) {
        in.setstate(std::ios_base::failbit);
        return;
    }
    std::streambuf* buffer = in.rdbuf();
    std::ios_base::iostate state = std::ios_base::goodbit;
    int c = buffer->sgetc();
    while (c != std::char_traits<char>::eof() && isFieldSpace(c))
        c = buffer->snextc();
    bool stopped = false; // a NUL inside the token ends the decoded text
    bool any = false;
    while (c != std::char_traits<char>::eof() && !isFieldSpace(c)) {
        any = true;
        char byte = static_cast<char>(c);
        if (byte == '\0') stopped = true;
        if (!stopped) {
            if (byte == endMark)
                byte = ' ';
            else if (byte == '|')
                byte = '\n';
            else if (numericMode && byte == ',' && DecimalPointIsDot)
                byte = '.';
            else if (numericMode && byte == '.' && !DecimalPointIsDot)
                byte = ',';
            result.push_back(byte);
        }
        c = buffer->snextc();
    }
    if (c == std::char_traits<char>::eof()) state |= std::ios_base::eofbit;
    if (!any) state |= std::ios_base::failbit;
    if (state != std::ios_base::goodbit) in.setstate(state);

    trimInPlace(result);
}

std::string safeFieldText(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\v' || c == '\f') c = ' ';
    return text;
}

