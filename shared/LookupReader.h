#pragma once
// Reading of the rule-table files, shared by the readers of the Lookup*.cpp units.
//
// A file is taken token by token, read in pieces through a small buffer, so that no table needs a
// block of memory its size. Texts decode as the field codec decodes them; whole numbers and the one
// single-precision column follow its stream-like rule (FieldCodec.h, NumberRule::Stream), and a
// cut last text is found by its MarkWatch.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ExchangeSort.h"
#include "FieldCodec.h"
#include "Functions.h"
#include "DiceText.h"
#include "FixedList.h"
#include "GatheredMessages.h"
#include "MemoryFiles.h"
#include "ReadableFile.h"

enum class FileReading;
struct TableReport;

namespace lookup_detail {

class TokenReader {
  public:
    // The file's bytes from memory when a source is given (a file it does not hold does not open),
    // from the disk otherwise. A file that cannot be read to its end after it opened ends there for
    // the reader; that is reported as a file of that label ("rule table", "creature file"), or left
    // to the caller (readFailed) when the label is null.
    explicit TokenReader(const std::filesystem::path& file, const MemoryFiles* memory = nullptr,
                         const char* label = "rule table");
    // Reads bytes that are already in memory, all held at once.
    static TokenReader fromBytes(std::string bytes);
    // The tests' seam: readers over bytes taken in pieces, or failing part way (defined there).
    friend struct TokenReaderTesting;

    // A read of the file failed after it opened: the reader saw its end there.
    bool readFailed() const { return failed_; }

    bool opened() const { return opened_; }
    // How opening a file of the disk went, and why one that did not open is not read ("is a FIFO,
    // not a regular file", "does not exist", "cannot be opened: ..."); empty when it opened.
    ReadableFile::State openState() const { return openState_; }
    const std::string& unopened() const { return unopened_; }
    // The same for a file that is there but is no regular file; empty for any other.
    std::string notRegular() const {
        return openState_ == ReadableFile::State::NotRegular ? unopened_ : std::string();
    }
    // Skips white space; true when nothing follows.
    bool atEnd();
    // The next token decoded in text or numeric mode; false (and an empty text) when none is left.
    bool text(std::string& out);
    bool numeric(std::string& out);
    // The same in text mode as a view of the reader's own copy of the bytes, decoded where it lies:
    // valid until letGo() (later reads never touch it), or while the reader lives.
    bool text(std::string_view& out);
    // The views taken so far are used no more: the pieces of the file they lie in may be dropped.
    // A reader that takes no views keeps only the piece it reads anyway.
    void letGo();
    // Skips one token; false when none was left.
    bool skip();
    enum class Number { Ok, NotANumber, End };
    Number integer(int32_t& out);
    Number single(float& out);
    // The next token, decoded, without taking it (for messages; cut to the length a message quotes).
    std::string peekText();
    // The last token taken ran to the end of the file without the end mark that the writers put
    // after every text, though the token before it had one: a text there was cut off
    // (field_codec::MarkWatch).
    bool lastTokenCut() const { return lastCut_; }
    // The bytes of the file the reader holds now (for the tests and the measurements).
    std::size_t heldBytes() const;

    // The size of the pieces in which a file is read.
    static constexpr std::size_t PieceBytes = 64 * 1024;

  private:
    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
    };
    TokenReader() = default;
    // A reader of its own copy of the bytes, in pieces, whose source fails beyond `readable` bytes.
    static TokenReader held(std::string bytes, std::size_t pieceBytes, std::size_t readable);
    // Starts the first piece, of at most `expected` + 1 bytes (the end of the file is then seen in
    // the first read), and reads it; false when the source cannot be read.
    bool start(std::uintmax_t expected);
    // Makes the current piece a fresh one of that capacity; the bytes from pos_ on are carried over.
    void freshPiece(std::size_t capacity, bool keepOld);
    // Reads on: the bytes from pos_ on move to the start of the piece they are in or of a fresh
    // one (the views handed out stay where they are), then the rest of it is filled from the
    // source; false when nothing more came.
    bool more();
    std::size_t fromSource(char* into, std::size_t room);
    // The end of the token at pos_, read whole into the current piece.
    std::size_t tokenEnd();
    bool token(const char*& begin, const char*& end);
    bool decoded(std::string_view& out, bool numericMode);
    // The same in text mode for a token that white space ends within the current piece; false
    // (and the bytes untouched) for any other.
    bool decodedInPiece(std::string_view& out);
    // The same for a token that lies, with the white space after it, within a block of the piece
    // classified at once (see Block); false (and nothing changed but the block) for any other.
    bool decodedInBlock(std::string_view& out);
    // Classifies the 64 bytes of the current piece from `at` on (all within its read bytes).
    void classify(std::size_t at);
    // The kinds of 64 bytes of the current piece, one bit per byte: most tokens are short, and
    // one pass over a block finds the ends and decodes several of them. Taking a token changes
    // only bytes before pos_, so the bits from pos_ on stay true until the bytes move.
    struct Block {
        std::size_t begin = 0, end = 0; // the bytes [begin, end) of the piece; none while empty
        std::uint64_t space = 0;        // white space
        std::uint64_t nul = 0;
        std::uint64_t marks = 0;        // the end mark and the bar, which decode
        std::uint64_t kept = 0;         // above the blank and no mark: what a trimmed text keeps
    };
    Block block_;
    // The pieces that hold views, the current one last; its bytes [0, size_) are read, up to pos_.
    std::vector<Piece> pieces_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    std::size_t pieceBytes_ = PieceBytes;
    // The source of the rest: the file, or bytes in memory from memoryPos_ on (owned_ when the
    // reader keeps them itself).
    std::optional<ReadableFile> file_;
    std::string_view memory_;
    std::size_t memoryPos_ = 0;
    std::unique_ptr<std::string> owned_;
    bool sourceLeft_ = false;
    std::size_t readable_ = static_cast<std::size_t>(-1); // bytes of memory a read may reach
    std::string path_;             // the file read, for the report of a failed read
    ReadableFile::State openState_ = ReadableFile::State::Open;
    std::string unopened_;
    const char* label_ = nullptr;  // its label there; null: the caller reports
    bool failed_ = false; // the file could not be read
    bool viewsHeld_ = false;
    bool opened_ = false;
    bool lastCut_ = false;
    field_codec::MarkWatch marks_;
};

// A record in its default state, made once: readers reset a slot by copying it, which costs far
// less than making a fresh record and moving it in (a discipline holds some 1,400 texts).
template <class Record> const Record& blank() {
    static const Record record{};
    return record;
}

// A cost token of numeric mode as a cost (field_codec::costFromText); false when it is no number
// or beyond the costs a table holds.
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
    // The row's first text, which names its entry in the messages.
    const std::string& entry() const { return entry_; }
    // A cost of the row was no number (or empty) and counts as 0; replacedCost() is its token.
    bool costReplaced() const { return costReplaced_; }
    const std::string& replacedCost() const { return replacedCost_; }

  private:
    // Takes the outcome of a number read; true when the number may be stored.
    bool accepted(TokenReader::Number result);

    TokenReader& in_;
    Problem problem_ = Problem::None;
    std::string badToken_;
    std::string entry_;
    std::string replacedCost_;
    bool costReplaced_ = false;
    bool entryTaken_ = false;
};

// Entries read beyond a capacity or otherwise left out: counted, the first few named.
class LeftOut {
  public:
    static constexpr std::size_t namedCount = 3;
    void add(std::string_view name);
    // A name made of parts (see appendMessage), made only while it is among the named ones.
    template <class... Parts> void add(const Parts&... parts) {
        if (names_.size() >= namedCount) {
            ++count_;
            return;
        }
        std::string name;
        appendMessage(name, parts...);
        add(std::string_view(name));
    }
    long long count() const { return count_; }
    // "'A', 'B', 'C' and 4 more"
    std::string names() const;

  private:
    long long count_ = 0;
    std::vector<std::string> names_;
};

// "The rule table 'file'": how the messages of a file name it; label is "rule table",
// "creature file" or "creature folder".
std::string tableSubject(const std::filesystem::path& file, const char* label = "rule table");

// How the last reading of each file went, kept for the whole process by path: openTable notes a
// file that did not open or was empty, the messages below one that was read only in part, and
// FileMessages any other problem. The rule-table editor asks before it writes such a table back.
void noteReading(const std::filesystem::path& file, FileReading reading);
FileReading lastReading(const std::filesystem::path& file);
TableReport lastReport(const std::filesystem::path& file);
// Forgets every reading noted so far, for a process that reads one unrelated rule set after another.
void forgetReadings();

// While it lives, the messages of one file's reading are gathered into one box (see
// GatheredMessages); when it ends, a file with any problem is noted as not read whole, at least
// misread, with its first problems: those shown, then those only noted.
class FileMessages {
  public:
    explicit FileMessages(const std::filesystem::path& file, const char* label = "rule table");
    ~FileMessages();
    FileMessages(const FileMessages&) = delete;
    FileMessages& operator=(const FileMessages&) = delete;

    // A problem that goes into the file's report without a box: a value the reading takes without
    // a word (a cost that is no number counts as 0, a row without a category is left out), which
    // writing the file back changes; the text says how.
    void note(std::string_view problem) { notes_.add(problem); }

  private:
    std::string file_; // the path's text
    GatheredMessages messages_;
    ProblemList notes_;
};

// The messages of damaged files. Each reader gathers the messages of one file into one box (see
// GatheredMessages); a token quoted in them is cut to a short length.
// notRegular: the reader's notRegular(), which then says why.
void reportUnreadable(const std::filesystem::path& file, const char* label = "rule table",
                      const std::string& notRegular = {});
void reportReadFailed(const std::filesystem::path& file, const char* label = "rule table");
// where, when given, names the row or entry: "row 20, 'Fireblood'".
void reportNotANumber(const std::filesystem::path& file, const std::string& token,
                      const char* label = "rule table", const std::string& where = {});
void reportEndsEarly(const std::filesystem::path& file, const char* label = "rule table");
void reportEndsInside(const std::filesystem::path& file, const char* label = "rule table");
void reportLeftOut(const std::filesystem::path& file, long long count, const char* label = "rule table");
void reportLeftOut(const std::filesystem::path& file, const LeftOut& leftOut,
                   const char* label = "rule table");
// After the last row of a table of fixed rows: the rows the file holds beyond them (a part of a row
// counting as one) are read, counted and left out, with one message.
void reportRowsBeyond(TokenReader& in, const std::filesystem::path& file, int columns);
void reportHeaderCut(const std::filesystem::path& file);
// A cost that was no number or empty: it counts as 0 without a box, and writing the file writes 0.
void noteCostReplaced(FileMessages& messages, const RowReader& row, long long rowNumber);
void reportEmpty(const std::filesystem::path& file, const char* label = "rule table");
void reportNotDice(const std::filesystem::path& file, int step, const std::string& token);

// Opens a table: a file that cannot be read, or holds no token at all, is reported; otherwise its
// header tokens are skipped.
enum class Opening { Unreadable, Empty, Ready };
Opening openTable(TokenReader& in, const std::filesystem::path& file, int headerTokens);
// The same for readers that read nothing unless the table is ready (true).
bool startTable(TokenReader& in, const std::filesystem::path& file, int headerTokens);
// Reports the problem that ended the reading of a row (rowNumber counting the file's rows from 1):
// a word where a number belongs, or the end of the file inside the row.
void reportRowProblem(const std::filesystem::path& file, const RowReader& row, long long rowNumber);
// "row 20, 'Fireblood'", or "row 20" for a row without a text before the problem.
std::string rowAndEntry(long long rowNumber, const std::string& entry);

// Reads the rows of a grid table to the end of its file (taken from memory when memory is set):
// the header tokens are skipped, then each row is read by readRow(RowReader&, Record&) into
// table[first], table[first + 1], ... A row whose number column holds a word, or which the end of
// the file cuts short (also inside its last text), ends the reading with one message and is not
// kept; rows beyond the capacity are read, counted and left out, with one message. Returns the
// index after the last row kept (first for an empty file), or -1 when the file cannot be read (the
// table is then untouched). The file's messages come in one box.
template <class Record, std::size_t N, class ReadRow>
int readRowsToEnd(const MemoryFiles* memory, const std::filesystem::path& file, int headerTokens,
                  FixedList<Record, N>& table, int first, ReadRow readRow) {
    FileMessages messages(file);
    TokenReader in(file, memory);
    switch (openTable(in, file, headerTokens)) {
    case Opening::Unreadable:
        return -1;
    case Opening::Empty:
        return first;
    case Opening::Ready:
        break;
    }
    int index = first;
    LeftOut leftOut;
    Record scratch{};
    while (!in.atEnd()) {
        const bool fits = index < static_cast<int>(N);
        Record& slot = fits ? table[static_cast<std::size_t>(index)] : scratch;
        RowReader row(in);
        readRow(row, slot);
        const long long rowNumber = index - first + leftOut.count() + 1;
        if (!row.ok()) {
            slot = Record{};
            reportRowProblem(file, row, rowNumber);
            break;
        }
        if (row.costReplaced()) noteCostReplaced(messages, row, rowNumber);
        if (fits)
            ++index;
        else
            leftOut.add(row.entry());
    }
    if (leftOut.count() > 0) reportLeftOut(file, leftOut);
    return index;
}

// The exchange sort used for every table: for i < j, entries i and j are swapped when the key of
// entry i compares greater than the key of entry j (byte-wise, unsigned). The exchanges are made
// on ranks of the keys (each key computed once) and the records moved once at the end, which gives
// the same order as swapping the whole records.
template <class T, class Key> void exchangeSort(T* entries, int count, Key key) {
    exchangeSortByKey(entries, count, key);
}
// The same over the used entries of a list (the count held within it).
template <class List, class Key> void exchangeSort(List& list, int count, Key key) {
    const auto entries = used(list, count);
    exchangeSortByKey(entries.data(), static_cast<int>(entries.size()), key);
}

} // namespace lookup_detail
