#pragma once
// Reading of the rule-table files, shared by the readers of the Lookup*.cpp units.
//
// A file is read whole into memory and taken token by token. Texts decode as ReadField decodes
// them; whole numbers and the one single-precision column follow the stream extraction (white
// space skipped, optional sign, digits up to the first other byte, which stays for the next read).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ExchangeSort.h"
#include "Functions.h"
#include "MemoryFiles.h"

enum class FileReading;

namespace lookup_detail {

class TokenReader {
  public:
    // The file's bytes from memory when a source is given (a file it does not hold does not open),
    // from the disk otherwise.
    explicit TokenReader(const std::filesystem::path& file, const MemoryFiles* memory = nullptr);
    // Reads the bytes of a file that is already in memory.
    static TokenReader fromBytes(std::string bytes);

    bool opened() const { return opened_; }
    // Skips white space; true when nothing follows.
    bool atEnd();
    // The next token decoded in text or numeric mode; false (and an empty text) when none is left.
    bool text(std::string& out);
    bool numeric(std::string& out);
    // Skips one token; false when none was left.
    bool skip();
    enum class Number { Ok, NotANumber, End };
    Number integer(int32_t& out);
    Number single(float& out);
    // The next token, decoded, without taking it (for messages).
    std::string peekText();

  private:
    TokenReader() = default;
    bool token(const char*& begin, const char*& end);
    bool decoded(std::string& out, bool numericMode);
    // Steps p, which is inside the text, over an optional sign; true when it is a minus.
    bool minusSign(std::size_t& p) const;

    std::string bytes_;
    std::size_t pos_ = 0;
    bool opened_ = false;
};

// A record in its default state, made once: readers reset a slot by copying it, which costs far
// less than making a fresh record and moving it in (a discipline holds some 1,400 texts).
template <class Record> const Record& blank() {
    static const Record record{};
    return record;
}

// A decimal whole number with an optional sign within the 32-bit range, nothing else.
bool parseDecimal(const std::string& text, int32_t& out);
// A cost or weight token of numeric mode as a number rounded to tenths (exact halves to the even
// neighbour); false when it is no number.
bool parseCost(const std::string& text, double& out);

// Reads the columns of one row in order and remembers the first problem; later reads of the row
// do nothing after a problem.
class RowReader {
  public:
    enum class Problem { None, NotANumber, End };

    explicit RowReader(TokenReader& in) : in_(in) {}

    void text(std::string& out);
    void weight(std::string& out); // numeric mode, kept as text
    void cost(double& out);        // numeric mode; no number counts as 0
    void integer(int& out);
    void single(float& out);
    void skip();

    Problem problem() const { return problem_; }
    bool ok() const { return problem_ == Problem::None; }
    const std::string& badToken() const { return badToken_; }

  private:
    // Takes the outcome of a number read; true when the number may be stored.
    bool accepted(TokenReader::Number result);

    TokenReader& in_;
    Problem problem_ = Problem::None;
    std::string badToken_;
};

// How the last reading of each file went, kept for the whole process by path: startTable notes a
// file that did not open, the messages below one that was read only in part. The rule-table
// editor asks before it writes such a table back.
void noteReading(const std::filesystem::path& file, FileReading reading);
FileReading lastReading(const std::filesystem::path& file);

// The one-per-table messages of damaged files; label is "rule table" or "creature file".
void reportUnreadable(const std::filesystem::path& file, const char* label = "rule table");
void reportNotANumber(const std::filesystem::path& file, const std::string& token,
                      const char* label = "rule table");
void reportEndsEarly(const std::filesystem::path& file, const char* label = "rule table");
void reportEndsInside(const std::filesystem::path& file, const char* label = "rule table");
void reportLeftOut(const std::filesystem::path& file, long long count, const char* label = "rule table");

// Skips the header tokens of a table that opened; a table that did not is reported (false).
bool startTable(TokenReader& in, const std::filesystem::path& file, int headerTokens);
// Reports the problem that ended the reading of a row: a word where a number belongs, or the end
// of the file inside the row.
void reportRowProblem(const std::filesystem::path& file, const RowReader& row);

// Reads the rows of a grid table to the end of its file (taken from memory when memory is set):
// the header tokens are skipped, then each row is read by readRow(RowReader&, Record&) into
// table[first], table[first + 1], ... A row whose number column holds a word, or which the end of
// the file cuts short, ends the reading with one message and is not kept; rows beyond the capacity
// are read, counted and left out, with one message. Returns the index after the last row kept, or
// -1 when the file cannot be read (the table is then untouched).
template <class Record, std::size_t N, class ReadRow>
int readRowsToEnd(const MemoryFiles* memory, const std::filesystem::path& file, int headerTokens,
                  std::array<Record, N>& table, int first, ReadRow readRow) {
    TokenReader in(file, memory);
    if (!startTable(in, file, headerTokens)) return -1;
    int index = first;
    long long leftOut = 0;
    Record scratch{};
    while (!in.atEnd()) {
        const bool fits = index < static_cast<int>(N);
        Record& slot = fits ? table[static_cast<std::size_t>(index)] : scratch;
        RowReader row(in);
        readRow(row, slot);
        if (!row.ok()) {
            slot = Record{};
            reportRowProblem(file, row);
            break;
        }
        if (fits)
            ++index;
        else
            ++leftOut;
    }
    if (leftOut > 0) reportLeftOut(file, leftOut);
    return index;
}

// The exchange sort used for every table: for i < j, entries i and j are swapped when the key of
// entry i compares greater than the key of entry j (byte-wise, unsigned). The exchanges are made
// on ranks of the keys (each key computed once) and the records moved once at the end, which gives
// the same order as swapping the whole records.
template <class T, class Key> void exchangeSort(T* entries, int count, Key key) {
    exchangeSortByKey(entries, count, key);
}

} // namespace lookup_detail
