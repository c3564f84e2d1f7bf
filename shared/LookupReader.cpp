#include "LookupReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>

#include "Dialogs.h"
#include "Functions.h"
#include "Lookup.h"

namespace lookup_detail {

namespace {

// The stream's white space: blank, TAB, line feed, vertical tab, form feed, carriage return.
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

TokenReader::TokenReader(const std::filesystem::path& file, const MemoryFiles* memory) {
    if (memory) {
        if (const std::optional<std::string_view> bytes = memory->file(file)) {
            bytes_.assign(bytes->data(), bytes->size());
            opened_ = true;
        }
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return;
    in.seekg(0, std::ios::beg);
    bytes_.resize(static_cast<std::size_t>(size));
    in.read(bytes_.data(), size);
    bytes_.resize(static_cast<std::size_t>(in.gcount()));
    opened_ = !in.bad();
}

TokenReader TokenReader::fromBytes(std::string bytes) {
    TokenReader reader;
    reader.bytes_ = std::move(bytes);
    reader.opened_ = true;
    return reader;
}

bool TokenReader::atEnd() {
    while (pos_ < bytes_.size() && isFieldSpace(bytes_[pos_]))
        ++pos_;
    return pos_ >= bytes_.size();
}

bool TokenReader::token(const char*& begin, const char*& end) {
    if (atEnd()) return false;
    const char* data = bytes_.data();
    std::size_t start = pos_;
    while (pos_ < bytes_.size() && !isFieldSpace(bytes_[pos_]))
        ++pos_;
    begin = data + start;
    end = data + pos_;
    const bool marked = end[-1] == '\xB7';
    lastCut_ = pos_ == bytes_.size() && !marked && lastMarked_;
    lastMarked_ = marked;
    return true;
}

bool TokenReader::decoded(std::string_view& out, bool numericMode) {
    const char* begin;
    const char* end;
    if (!token(begin, end)) {
        out = {};
        return false;
    }
    char* at = bytes_.data() + (begin - bytes_.data());
    out = decodeFieldTokenInPlace(at, at + (end - begin), numericMode);
    return true;
}

bool TokenReader::text(std::string_view& out) {
    return decoded(out, false);
}

bool TokenReader::text(std::string& out) {
    std::string_view view;
    const bool taken = decoded(view, false);
    out.assign(view);
    return taken;
}

bool TokenReader::numeric(std::string& out) {
    std::string_view view;
    const bool taken = decoded(view, true);
    out.assign(view);
    return taken;
}

bool TokenReader::skip() {
    const char* begin;
    const char* end;
    return token(begin, end);
}

std::string TokenReader::peekText() {
    const std::size_t saved = pos_;
    const bool savedCut = lastCut_;
    const bool savedMarked = lastMarked_;
    const char* begin;
    const char* end;
    std::string result;
    if (token(begin, end)) {
        // Only the part a message quotes is decoded (with room for the blanks trimmed at its start).
        const std::size_t room = quotedTokenLength + 64;
        const bool longer = static_cast<std::size_t>(end - begin) > room;
        result = quotedToken(decodeFieldToken(begin, longer ? begin + room : end, false));
        if (longer && result.size() <= quotedTokenLength) result += "...";
    }
    pos_ = saved;
    lastCut_ = savedCut;
    lastMarked_ = savedMarked;
    return result;
}

bool TokenReader::minusSign(std::size_t& p) const {
    if (bytes_[p] != '+' && bytes_[p] != '-') return false;
    return bytes_[p++] == '-';
}

TokenReader::Number TokenReader::integer(int32_t& out) {
    if (atEnd()) return Number::End;
    std::size_t p = pos_;
    const bool negative = minusSign(p);
    std::size_t digits = p;
    int64_t value = 0;
    bool overflow = false;
    while (p < bytes_.size() && isDigit(bytes_[p])) {
        if (!overflow) {
            value = value * 10 + (bytes_[p] - '0');
            if (value > int64_t{2147483648}) overflow = true;
        }
        ++p;
    }
    if (p == digits) return Number::NotANumber;
    if (negative) value = -value;
    if (overflow || value > INT32_MAX || value < INT32_MIN) return Number::NotANumber;
    out = static_cast<int32_t>(value);
    pos_ = p;
    return Number::Ok;
}

TokenReader::Number TokenReader::single(float& out) {
    if (atEnd()) return Number::End;
    std::size_t p = pos_;
    const bool negative = minusSign(p);
    std::size_t start = p;
    std::size_t mantissaDigits = 0;
    while (p < bytes_.size() && isDigit(bytes_[p])) {
        ++p;
        ++mantissaDigits;
    }
    if (p < bytes_.size() && bytes_[p] == '.') {
        ++p;
        while (p < bytes_.size() && isDigit(bytes_[p])) {
            ++p;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return Number::NotANumber;
    if (p < bytes_.size() && (bytes_[p] == 'e' || bytes_[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < bytes_.size() && (bytes_[q] == '+' || bytes_[q] == '-')) ++q;
        if (q < bytes_.size() && isDigit(bytes_[q])) {
            while (q < bytes_.size() && isDigit(bytes_[q]))
                ++q;
            p = q;
        }
    }
    float value = 0.0f;
    auto result = std::from_chars(bytes_.data() + start, bytes_.data() + p, value);
    if (result.ec != std::errc()) return Number::NotANumber;
    out = negative ? -value : value;
    pos_ = p;
    return Number::Ok;
}

bool parseDecimal(std::string_view text, int32_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return false;
    }
    if (begin == end) return false;
    int32_t value = 0;
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) return false;
    out = value;
    return true;
}

bool parseCost(const std::string& text, double& out) {
    if (!IsFloat(text)) return false;
    std::optional<double> value = toFloat(text);
    if (!value || !std::isfinite(*value)) return false;
    out = std::nearbyint(*value / 0.1) * 0.1;
    return true;
}

void RowReader::text(std::string& out) {
    if (!ok()) return;
    if (!in_.text(out) || in_.lastTokenCut()) problem_ = Problem::End;
}

void RowReader::weight(std::string& out) {
    if (!ok()) return;
    if (!in_.numeric(out)) problem_ = Problem::End;
}

void RowReader::cost(double& out) {
    if (!ok()) return;
    std::string token;
    if (!in_.numeric(token)) {
        problem_ = Problem::End;
        return;
    }
    double value = 0.0;
    out = parseCost(token, value) ? value : 0.0;
}

bool RowReader::accepted(TokenReader::Number result) {
    switch (result) {
    case TokenReader::Number::Ok:
        return true;
    case TokenReader::Number::NotANumber:
        problem_ = Problem::NotANumber;
        badToken_ = in_.peekText();
        return false;
    case TokenReader::Number::End:
        problem_ = Problem::End;
        return false;
    }
    return false;
}

void RowReader::integer(int& out) {
    if (!ok()) return;
    int32_t value = 0;
    if (accepted(in_.integer(value))) out = value;
}

void RowReader::single(float& out) {
    if (!ok()) return;
    float value = 0.0f;
    if (accepted(in_.single(value))) out = value;
}

void RowReader::skip() {
    if (!ok()) return;
    if (!in_.skip()) problem_ = Problem::End;
}

std::string tableSubject(const std::filesystem::path& file, const char* label) {
    std::string text = "The ";
    text += label;
    text += " '";
    text += file.string();
    text += "'";
    return text;
}

namespace {

std::mutex readingsLock;
std::map<std::filesystem::path, FileReading>& readings() {
    static std::map<std::filesystem::path, FileReading> byFile;
    return byFile;
}

// A later problem of the same reading only ever makes it worse.
void noteWorse(const std::filesystem::path& file, FileReading reading) {
    const std::lock_guard lock(readingsLock);
    FileReading& noted = readings()[file];
    if (static_cast<int>(reading) > static_cast<int>(noted)) noted = reading;
}

} // namespace

void noteReading(const std::filesystem::path& file, FileReading reading) {
    const std::lock_guard lock(readingsLock);
    readings()[file] = reading;
}

FileReading lastReading(const std::filesystem::path& file) {
    const std::lock_guard lock(readingsLock);
    const auto found = readings().find(file);
    return found == readings().end() ? FileReading::Whole : found->second;
}

void reportUnreadable(const std::filesystem::path& file, const char* label) {
    dialogs().showMessage(tableSubject(file, label) + " cannot be read.");
}

void reportNotANumber(const std::filesystem::path& file, const std::string& token, const char* label) {
    noteWorse(file, FileReading::Cut);
    dialogs().showMessage(tableSubject(file, label) + " holds '" + quotedToken(token) +
                          "' where a number belongs; the rest of it is not read.");
}

void reportEndsEarly(const std::filesystem::path& file, const char* label) {
    noteWorse(file, FileReading::Cut);
    dialogs().showMessage(tableSubject(file, label) + " ends too early; the rows it does not reach stay empty.");
}

void reportEndsInside(const std::filesystem::path& file, const char* label) {
    noteWorse(file, FileReading::Cut);
    dialogs().showMessage(tableSubject(file, label) + " ends inside an entry; that entry is left out.");
}

void reportLeftOut(const std::filesystem::path& file, long long count, const char* label) {
    noteWorse(file, FileReading::LeftOut);
    dialogs().showMessage(tableSubject(file, label) + " holds more entries than fit; " + std::to_string(count) +
                          (count == 1 ? " was" : " were") + " left out.");
}

void reportEmpty(const std::filesystem::path& file, const char* label) {
    dialogs().showMessage(tableSubject(file, label) + " is empty.");
}

void reportNotDice(const std::filesystem::path& file, int step, const std::string& token) {
    dialogs().showMessage(tableSubject(file, "rule table") + " holds " + notDiceText(token, step));
}

Opening openTable(TokenReader& in, const std::filesystem::path& file, int headerTokens) {
    noteReading(file, in.opened() ? FileReading::Whole : FileReading::Missing);
    if (!in.opened()) {
        reportUnreadable(file);
        return Opening::Unreadable;
    }
    if (in.atEnd()) {
        reportEmpty(file);
        return Opening::Empty;
    }
    for (int h = 0; h < headerTokens; ++h)
        in.skip();
    return Opening::Ready;
}

bool startTable(TokenReader& in, const std::filesystem::path& file, int headerTokens) {
    return openTable(in, file, headerTokens) == Opening::Ready;
}

void reportRowProblem(const std::filesystem::path& file, const RowReader& row) {
    if (row.problem() == RowReader::Problem::NotANumber)
        reportNotANumber(file, row.badToken());
    else
        reportEndsInside(file);
}

} // namespace lookup_detail
