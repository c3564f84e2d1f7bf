#include "LookupReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "Dialogs.h"
#include "Functions.h"
#include "Lookup.h"
#include "ShownPath.h"

namespace lookup_detail {

using field_codec::endMark;

TokenReader::TokenReader(const std::filesystem::path& file, const MemoryFiles* memory, const char* label)
    : path_(file.native()), label_(label) {
    if (memory) {
        if (const std::optional<std::string_view> bytes = memory->file(file)) {
            memory_ = *bytes;
            opened_ = start(memory_.size());
        } else {
            openState_ = ReadableFile::State::Missing;
        }
        return;
    }
    file_.emplace(file);
    openState_ = file_->state();
    if (!file_->isOpen()) {
        unopened_ = file_->reason();
        file_.reset();
        return;
    }
    const std::uintmax_t size = file_->size();
    opened_ = start(size);
}

TokenReader TokenReader::fromBytes(std::string bytes) {
    const std::size_t whole = bytes.size() + 1;
    return held(std::move(bytes), whole, static_cast<std::size_t>(-1));
}

TokenReader TokenReader::held(std::string bytes, std::size_t pieceBytes, std::size_t readable) {
    TokenReader reader;
    reader.pieceBytes_ = std::max<std::size_t>(pieceBytes, 1);
    reader.readable_ = readable;
    reader.owned_ = std::make_unique<std::string>(std::move(bytes));
    reader.memory_ = *reader.owned_;
    reader.opened_ = reader.start(reader.memory_.size());
    if (!reader.sourceLeft_) {
        reader.memory_ = {};
        reader.owned_.reset();
    }
    return reader;
}

bool TokenReader::start(std::uintmax_t expected) {
    const std::size_t capacity = expected < pieceBytes_ ? static_cast<std::size_t>(expected) + 1 : pieceBytes_;
    sourceLeft_ = true;
    freshPiece(capacity, false);
    size_ = fromSource(data_, capacity);
    return !failed_;
}

void TokenReader::freshPiece(std::size_t capacity, bool keepOld) {
    Piece piece{std::make_unique_for_overwrite<char[]>(capacity), capacity};
    const std::size_t kept = size_ - pos_;
    if (kept > 0) std::memcpy(piece.bytes.get(), data_ + pos_, kept);
    if (keepOld || pieces_.empty())
        pieces_.push_back(std::move(piece));
    else
        pieces_.back() = std::move(piece);
    data_ = pieces_.back().bytes.get();
    pos_ = 0;
    size_ = kept;
    block_ = {};
}

std::size_t TokenReader::fromSource(char* into, std::size_t room) {
    std::size_t got = 0;
    if (file_) {
        got = file_->read(into, room);
        sourceLeft_ = got == room;
        if (!sourceLeft_) {
            failed_ = file_->failed();
            file_.reset();
        }
    } else {
        got = std::min(room, memory_.size() - memoryPos_);
        if (memoryPos_ + got > readable_) {
            got = readable_ - std::min(readable_, memoryPos_);
            failed_ = true;
        }
        if (got > 0) std::memcpy(into, memory_.data() + memoryPos_, got);
        memoryPos_ += got;
        sourceLeft_ = !failed_ && memoryPos_ < memory_.size();
    }
    // Once the file has opened, the part read stays: the reading ends there, with a message.
    if (failed_ && opened_ && label_) reportReadFailed(path_, label_);
    return got;
}

bool TokenReader::more() {
    if (!sourceLeft_) return false;
    const std::size_t kept = size_ - pos_;
    // A piece that views point into stays as it is; a token that fills most of its piece moves to
    // a larger one.
    if (viewsHeld_ || 2 * kept > pieces_.back().capacity) {
        freshPiece(std::max(pieceBytes_, 2 * kept), viewsHeld_);
    } else {
        std::memmove(data_, data_ + pos_, kept);
        pos_ = 0;
        size_ = kept;
        block_ = {};
    }
    const std::size_t got = fromSource(data_ + size_, pieces_.back().capacity - size_);
    size_ += got;
    return got > 0;
}

void TokenReader::letGo() {
    viewsHeld_ = false;
    if (pieces_.size() > 1) pieces_.erase(pieces_.begin(), pieces_.end() - 1);
}

std::size_t TokenReader::heldBytes() const {
    std::size_t bytes = 0;
    for (const Piece& piece : pieces_)
        bytes += piece.capacity;
    return bytes;
}

bool TokenReader::atEnd() {
    for (;;) {
        const char* const data = data_;
        const std::size_t size = size_;
        std::size_t p = pos_;
        while (p < size && isFieldSpace(data[p]))
            ++p;
        pos_ = p;
        if (p < size) return false;
        if (!more()) return true;
    }
}

std::size_t TokenReader::tokenEnd() {
    std::size_t end = pos_;
    for (;;) {
        const char* const data = data_;
        const std::size_t size = size_;
        while (end < size && !isFieldSpace(data[end]))
            ++end;
        if (end < size) return end;
        const std::size_t scanned = end - pos_;
        if (!more()) return size_;
        end = pos_ + scanned;
    }
}

bool TokenReader::token(const char*& begin, const char*& end) {
    // Both scans within the piece first (local copies: the bytes read could alias the members,
    // which would then be loaded again for every byte); only where the piece ends first is more
    // of the file read.
    const char* data = data_;
    std::size_t size = size_;
    std::size_t first = pos_;
    while (first < size && isFieldSpace(data[first]))
        ++first;
    std::size_t last = first;
    while (last < size && !isFieldSpace(data[last]))
        ++last;
    if (last == size) {
        pos_ = first;
        if (atEnd()) return false;
        last = tokenEnd();
        data = data_;
        size = size_;
        first = pos_;
    }
    begin = data + first;
    end = data + last;
    pos_ = last;
    lastCut_ = marks_.takeMark(end[-1] == endMark, last == size);
    return true;
}

namespace {

// The first byte from p on that is no field space, or end. Out of line, so that the fuzz build can
// leave this byte loop without coverage (its branches are the same for every input).
[[gnu::noinline]] char* skipFieldSpace(char* p, char* const end) {
    while (p != end && isFieldSpace(*p))
        ++p;
    return p;
}

} // namespace

void TokenReader::classify(std::size_t at) {
    const char* const bytes = data_ + at;
    Block block;
    block.begin = at;
    block.end = at + 64;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    for (int part = 0; part < 4; ++part) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const __m128i fromTab = _mm_sub_epi8(x, _mm_set1_epi8('\t')); // TAB to CR: 0 to 4
        const __m128i space = _mm_or_si128(_mm_cmpeq_epi8(x, blank),
                                           _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab));
        const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('|')),
                                           _mm_cmpeq_epi8(x, _mm_set1_epi8(endMark)));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(x, blank), x); // <= ' '
        const auto bits = [part](__m128i m) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << (16 * part);
        };
        block.space |= bits(space);
        block.nul |= bits(_mm_cmpeq_epi8(x, _mm_setzero_si128()));
        block.marks |= bits(marks);
        block.kept |= bits(_mm_or_si128(marks, low));
    }
    block.kept = ~block.kept;
#else
    for (int i = 0; i < 64; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (isFieldSpace(c)) block.space |= bit;
        if (c == 0) block.nul |= bit;
        if (c == '|' || c == static_cast<unsigned char>(endMark))
            block.marks |= bit;
        else if (c > ' ')
            block.kept |= bit;
    }
#endif
    block_ = block;
}

bool TokenReader::decodedInBlock(std::string_view& out) {
    // The token's start: the first byte from pos_ on that is no white space.
    std::size_t p = pos_;
    std::uint64_t token = 0; // the token's start and the bytes after it, from bit 0
    for (;;) {
        if (p < block_.begin || p >= block_.end) {
            if (size_ - p < 64) return false;
            classify(p);
        }
        const std::uint64_t notSpace = ~block_.space >> (p - block_.begin);
        if (notSpace != 0) {
            p += static_cast<std::size_t>(__builtin_ctzll(notSpace));
            token = block_.space >> (p - block_.begin);
            break;
        }
        p = block_.end;
    }
    if (token == 0) {
        // White space does not end the token within the block: a block of its own from its start,
        // unless it has one already (a long token, taken byte by byte).
        if (p == block_.begin || size_ - p < 64) return false;
        classify(p);
        token = block_.space;
        if (token == 0) return false;
    }
    const unsigned at = static_cast<unsigned>(p - block_.begin);
    const unsigned length = static_cast<unsigned>(__builtin_ctzll(token));
    std::uint64_t text = ((std::uint64_t{1} << length) - 1) << at; // at + length < 64
    // A NUL ends the text; the rest of the token is skipped.
    if (const std::uint64_t nul = block_.nul & text) text &= (nul & (~nul + 1)) - 1;
    const std::uint64_t kept = block_.kept & text;
    const std::size_t end = p + length;
    pos_ = end;
    // The last byte: the end mark, unless a NUL before it stopped the decoding.
    lastCut_ = marks_.takeMark(data_[end - 1] == endMark, false);
    if (kept == 0) {
        out = std::string_view(data_ + p, 0);
        return true;
    }
    // Only the marks and bars between the first and the last byte kept are decoded: those outside
    // are trimmed off the text (and most tokens hold none inside, as a short name or a number).
    char* const base = data_ + block_.begin;
    const int first = __builtin_ctzll(kept);
    const int last = 63 - __builtin_clzll(kept);
    const std::uint64_t inside = (std::uint64_t{2} << last) - (std::uint64_t{1} << first);
    for (std::uint64_t marks = block_.marks & inside; marks != 0; marks &= marks - 1) {
        char& c = base[__builtin_ctzll(marks)];
        c = c == '|' ? '\n' : ' ';
    }
    out = std::string_view(base + first, static_cast<std::size_t>(last + 1 - first));
    return true;
}

bool TokenReader::decodedInPiece(std::string_view& out) {
    // One pass over the token: its end found, its bytes decoded and its kept ends marked at once.
    char* const data = data_;
    char* const end = data + size_;
    char* p = skipFieldSpace(data + pos_, end);
    if (p == end) return false;
    char* const start = p;
    const std::string_view text = takeFieldTextInPlace(p, end);
    if (p == end) {
        // The piece ends inside the token: the bytes go back as they were, for the reading on.
        // Within a token a blank or a line feed can only be one decoded here.
        for (char* q = start; q != p; ++q) {
            if (*q == ' ')
                *q = endMark;
            else if (*q == '\n')
                *q = '|';
        }
        return false;
    }
    pos_ = static_cast<std::size_t>(p - data);
    // The last byte: the end mark, decoded to a blank unless a NUL before it stopped the decoding.
    lastCut_ = marks_.takeMark(p[-1] == ' ' || p[-1] == endMark, false); // white space follows
    out = text.data() ? text : std::string_view(start, 0);
    return true;
}

bool TokenReader::decoded(std::string_view& out, bool numericMode) {
    // Most text tokens lie in a block: the byte loop's set-up is then not made.
    if (!numericMode && ((size_ - pos_ >= 64 && decodedInBlock(out)) || decodedInPiece(out))) return true;
    const char* begin;
    const char* end;
    if (!token(begin, end)) {
        out = {};
        return false;
    }
    char* at = data_ + (begin - data_);
    out = decodeFieldTokenInPlace(at, at + (end - begin), numericMode);
    return true;
}

bool TokenReader::text(std::string_view& out) {
    const bool taken = decoded(out, false);
    viewsHeld_ = true;
    return taken;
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
    std::string result;
    if (atEnd()) return result;
    const std::size_t last = tokenEnd();
    const char* begin = data_ + pos_;
    const char* end = data_ + last;
    // Only the part a message quotes is decoded (with room for the blanks trimmed at its start).
    const std::size_t room = quotedTokenLength + 64;
    const bool longer = static_cast<std::size_t>(end - begin) > room;
    result = quotedToken(decodeFieldToken(begin, longer ? begin + room : end, false));
    if (longer && result.size() <= quotedTokenLength) result += "...";
    return result;
}

TokenReader::Number TokenReader::integer(int32_t& out) {
    if (atEnd()) return Number::End;
    tokenEnd();
    const field_codec::ScannedWhole number =
        field_codec::scanWhole(data_ + pos_, data_ + size_, INT32_MIN, INT32_MAX);
    if (!number.ok) return Number::NotANumber;
    out = static_cast<int32_t>(number.value);
    pos_ = static_cast<std::size_t>(number.next - data_);
    return Number::Ok;
}

TokenReader::Number TokenReader::single(float& out) {
    if (atEnd()) return Number::End;
    tokenEnd();
    const char* p = data_ + pos_;
    if (!field_codec::scanReal(p, data_ + size_, out)) return Number::NotANumber;
    pos_ = static_cast<std::size_t>(p - data_);
    return Number::Ok;
}

bool parseCost(const std::string& text, double& out) {
    const std::optional<double> cost = field_codec::costFromText(text);
    if (cost) out = *cost;
    return cost.has_value();
}

void RowReader::text(std::string& out) {
    if (!ok()) return;
    if (!in_.text(out) || in_.lastTokenCut()) {
        problem_ = Problem::End;
        return;
    }
    if (!entryTaken_) {
        entry_ = quotedToken(out);
        entryTaken_ = true;
    }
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
    const bool number = parseCost(token, value);
    out = number ? value : 0.0;
    if (!number && !costReplaced_) {
        costReplaced_ = true;
        replacedCost_ = quotedToken(token);
    }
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

void LeftOut::add(std::string_view name) {
    ++count_;
    if (names_.size() < namedCount) names_.push_back(quotedToken(name));
}

std::string LeftOut::names() const {
    std::string text;
    for (const std::string& name : names_)
        text += (text.empty() ? "'" : ", '") + name + "'";
    const long long more = count_ - static_cast<long long>(names_.size());
    if (more > 0) text += " and " + std::to_string(more) + " more";
    return text;
}

namespace {

// The subject, and then the rest of a message when one is given, made as one text.
std::string subjectOf(std::string_view file, const char* label, std::string_view rest = {}) {
    constexpr std::string_view the = "The ";
    const std::string_view kind = label;
    std::string text;
    text.reserve(the.size() + kind.size() + file.size() + 3 + rest.size());
    text.append(the).append(kind).append(" '");
    text += shownPath(file);
    text.append("'").append(rest);
    return text;
}

} // namespace

std::string tableSubject(const std::filesystem::path& file, const char* label) {
    return subjectOf(file.native(), label);
}

namespace {

// The readings by the text of the file's path: every reader names its file by the same text, and
// a text compares and copies at a fraction of the cost of a path, which is split into its parts.
// Hashed: a creature folder adds an entry for each of its files, and every reading looks its file up.
std::mutex readingsLock;
std::unordered_map<std::string, TableReport>& readings() {
    static std::unordered_map<std::string, TableReport> byFile;
    return byFile;
}

// The noted reading of the file, a whole one when it has none yet (the lock held).
TableReport& readingOf(const std::string& file) {
    return readings().try_emplace(file).first->second;
}

// A later problem of the same reading only ever makes it worse (the lock held).
void makeWorse(TableReport& report, FileReading reading) {
    if (static_cast<int>(reading) > static_cast<int>(report.reading)) report.reading = reading;
}

void noteWorse(const std::string& file, FileReading reading) {
    const std::lock_guard lock(readingsLock);
    makeWorse(readingOf(file), reading);
}

void noteWorse(const std::filesystem::path& file, FileReading reading) {
    noteWorse(file.native(), reading);
}

} // namespace

void noteReading(const std::filesystem::path& file, FileReading reading) {
    const std::lock_guard lock(readingsLock);
    readings().insert_or_assign(file.native(), TableReport{reading, {}, 0});
}

FileReading lastReading(const std::filesystem::path& file) {
    return lastReport(file).reading;
}

TableReport lastReport(const std::filesystem::path& file) {
    const std::lock_guard lock(readingsLock);
    const auto found = readings().find(file.native());
    return found == readings().end() ? TableReport{} : found->second;
}

void forgetReadings() {
    // Each file's entry stays, as a file never read: the next reading of the same file then
    // finds its place in place of making it again.
    const std::lock_guard lock(readingsLock);
    for (auto& [file, report] : readings())
        if (report.reading != FileReading::Whole || report.problemCount != 0 || !report.problems.empty())
            report = TableReport{};
}

FileMessages::FileMessages(const std::filesystem::path& file, const char* label)
    : file_(file.native()), messages_([this, label] { return subjectOf(file_, label); }) {}

FileMessages::~FileMessages() {
    // The box first: the problems then go into the file's report as they are, without a copy.
    messages_.finish();
    ProblemList problems = messages_.takeProblems();
    if (problems.empty() && notes_.empty()) return;
    const long long count = problems.count() + notes_.count();
    std::vector<std::string> listed = std::move(problems).takeShown();
    for (const std::string& noted : notes_.shown()) {
        if (listed.size() >= ProblemList::shownCount) break;
        listed.push_back(noted);
    }
    const std::lock_guard lock(readingsLock);
    TableReport& report = readingOf(file_);
    makeWorse(report, FileReading::Misread);
    report.problemCount = count;
    report.problems = std::move(listed);
}

void reportUnreadable(const std::filesystem::path& file, const char* label, const std::string& notRegular) {
    if (!notRegular.empty())
        dialogs().showMessage(subjectOf(file.native(), label, " " + notRegular + "; it is not read."));
    else
        dialogs().showMessage(subjectOf(file.native(), label, " cannot be read."));
}

void reportReadFailed(const std::filesystem::path& file, const char* label) {
    noteWorse(file, FileReading::Cut);
    dialogs().showMessage(tableSubject(file, label) + " cannot be read to its end; the rest of it is not read.");
}

void reportNotANumber(const std::filesystem::path& file, const std::string& token, const char* label,
                      const std::string& where) {
    noteWorse(file, FileReading::Cut);
    dialogs().showMessage(tableSubject(file, label) + " holds '" + quotedToken(token) +
                          "' where a number belongs" + (where.empty() ? "" : " (" + where + ")") +
                          "; the rest of it is not read.");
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

void reportLeftOut(const std::filesystem::path& file, const LeftOut& leftOut, const char* label) {
    noteWorse(file, FileReading::LeftOut);
    const long long count = leftOut.count();
    dialogs().showMessage(tableSubject(file, label) + " holds more entries than fit; " +
                          std::to_string(count) + (count == 1 ? " was" : " were") +
                          " left out: " + leftOut.names() + ".");
}

void reportRowsBeyond(TokenReader& in, const std::filesystem::path& file, int columns) {
    long long tokens = 0;
    while (in.skip())
        ++tokens;
    if (tokens > 0) reportLeftOut(file, (tokens + columns - 1) / columns);
}

void reportHeaderCut(const std::filesystem::path& file) {
    noteWorse(file, FileReading::Cut);
    dialogs().showMessage(tableSubject(file) + " ends inside its header row; nothing of it is read.");
}

void noteCostReplaced(FileMessages& messages, const RowReader& row, long long rowNumber) {
    const std::string where = " is written as 0 (" + rowAndEntry(rowNumber, row.entry()) + ").";
    messages.note(row.replacedCost().empty() ? "An empty cost" + where
                                             : "A cost '" + row.replacedCost() + "'" + where);
}

void reportEmpty(const std::filesystem::path& file, const char* label) {
    noteWorse(file, FileReading::Empty);
    dialogs().showMessage(tableSubject(file, label) + " is empty.");
}

void reportNotDice(const std::filesystem::path& file, int step, const std::string& token) {
    dialogs().showMessage(tableSubject(file, "rule table") + " holds " + notDiceText(token, step));
}

Opening openTable(TokenReader& in, const std::filesystem::path& file, int headerTokens) {
    noteReading(file, in.opened() ? FileReading::Whole : FileReading::Missing);
    if (!in.opened()) {
        reportUnreadable(file, "rule table", in.notRegular());
        return Opening::Unreadable;
    }
    if (in.atEnd()) {
        reportEmpty(file);
        return Opening::Empty;
    }
    bool whole = true;
    for (int h = 0; h < headerTokens && whole; ++h)
        whole = in.skip() && !in.lastTokenCut();
    if (!whole) {
        reportHeaderCut(file);
        return Opening::Empty;
    }
    return Opening::Ready;
}

bool startTable(TokenReader& in, const std::filesystem::path& file, int headerTokens) {
    return openTable(in, file, headerTokens) == Opening::Ready;
}

std::string rowAndEntry(long long rowNumber, const std::string& entry) {
    return "row " + std::to_string(rowNumber) + (entry.empty() ? "" : ", '" + entry + "'");
}

void reportRowProblem(const std::filesystem::path& file, const RowReader& row, long long rowNumber) {
    if (row.problem() == RowReader::Problem::NotANumber)
        reportNotANumber(file, row.badToken(), "rule table", rowAndEntry(rowNumber, row.entry()));
    else
        reportEndsInside(file);
}

} // namespace lookup_detail
