#pragma once
// The pieces the table writers build their lines from: the fields of a column-table row and the
// key-and-value lines of the keyword tables. Each file is built in one string by appending, so that
// a save formats without streams or a temporary per line. A text from a record passes the same
// safety as safeFieldText first, so that no TAB inside it can split it into two tokens.
#include <string>
#include <string_view>

#include "ThreadItem.h"

namespace table_text {

// Where a writer's bytes go: into a buffer of its own, or only measured. A file is written twice,
// first into a measuring sink, so that its buffer is made once at its full size: growing a string
// of a few megabytes step by step costs far more than formatting it. A buffer that is still too
// small grows, so a low estimate only costs time.
class Sink {
  public:
    Sink() = default; // measures only
    explicit Sink(std::size_t capacity) : writing_(true), buffer_(capacity, '\0'), data_(buffer_.data()) {}

    // One field as the field codec encodes it (FieldCodec.h): blanks as 0xB7, carriage returns
    // dropped, line feeds as "|". With safe, TAB, vertical tab and form feed become blanks first
    // (as safeFieldText does).
    void encoded(std::string_view text, bool safe) {
        if (writing_)
            encode(text, safe);
        else
            used_ += text.size(); // the encoding never makes a text longer
    }
    // encoded, then the end mark 0xB7 when endMark is set, then a line feed (endOfRow) or a TAB.
    void field(std::string_view text, bool endOfRow, bool endMark);
    void number(long long value); // bare decimal
    void put(char c) {
        if (writing_) {
            room(1);
            data_[used_] = c;
        }
        ++used_;
    }
    // Bytes as they are, already encoded.
    void raw(std::string_view bytes) {
        if (writing_) {
            room(bytes.size());
            bytes.copy(data_ + used_, bytes.size());
        }
        used_ += bytes.size();
    }
    // Replaces the last byte written (a TAB by a line feed); nothing when measuring.
    void replaceLast(char c) {
        if (writing_ && used_ > 0) data_[used_ - 1] = c;
    }

    // Room for count bytes at the end, when writing; done(end) keeps what was put there up to end.
    // Counting bytes that are put together in place and kept only up to where they end lets the
    // encoders write whole words.
    bool writing() const { return writing_; }
    char* reserve(std::size_t count) {
        room(count);
        return data_ + used_;
    }
    void done(const char* end) { used_ = static_cast<std::size_t>(end - data_); }
    // When measuring: count more bytes.
    void skip(std::size_t count) { used_ += count; }

    // The bytes written, or when measuring at least as many as would be (never fewer).
    std::size_t size() const { return used_; }
    // The bytes written (empty when measuring); the sink is done with then.
    std::string bytes() &&;

  private:
    // Makes room for count more bytes.
    void room(std::size_t count) {
        if (buffer_.size() - used_ < count) grow(count);
    }
    void grow(std::size_t count);
    void encode(std::string_view text, bool safe);

    bool writing_ = false;
    std::string buffer_;
    char* data_ = nullptr;
    std::size_t used_ = 0;
};

// One record line of a column table: fields separated by TABs, a line feed after the last.
class Row {
  public:
    explicit Row(Sink& out) : out_(out), start_(out.size()) {}

    Row& text(std::string_view value); // encoded text with its end mark
    Row& number(long long value);      // bare decimal, no end mark
    Row& cost(double value);           // general format, written as a text field
    void end();                        // ends the row: a line feed after its last field

  private:
    Sink& out_;
    std::size_t start_;
};

// Lines of a keyword table: indentation (blanks), the key, for a value a TAB and the value; each
// written as one field with the end mark and a line feed.
class KeywordLines {
  public:
    explicit KeywordLines(Sink& out) : out_(out) {}

    void key(int indent, std::string_view key);
    void text(int indent, std::string_view key, std::string_view value);
    void number(int indent, std::string_view key, long long value);
    // A value written as it is (encoded, but not made safe): numbers and other bytes of our own.
    void raw(int indent, std::string_view key, std::string_view value);
    // Two values made safe, a TAB between them (a rank's spell and its discipline).
    void pair(int indent, std::string_view key, std::string_view first, std::string_view second);
    // A value made safe and a number, a TAB between them (a rank's talent and its bonus).
    void pair(int indent, std::string_view key, std::string_view first, long long second);

  private:
    // Puts the indentation and the key of a line that holds values of at most that many bytes
    // (TABs included) and returns where the values go; null when measuring.
    char* start(std::size_t values, int indent, std::string_view key);
    void finish(char* end);

    Sink& out_;
};

// The optional lines of a rank block, in their writing order (the talents and spells follow them):
// a text or a whole-number field of the rank each. A reader names a bad number by messageName, or
// by the key when there is none.
struct RankField {
    const char* key;
    std::string ThreadItemRank::*text = nullptr;
    int ThreadItemRank::*number = nullptr;
    const char* messageName = nullptr;
};
inline constexpr int rankFieldCount = 35;
extern const RankField rankFields[rankFieldCount];

// One thread-item block of the thread-item table (and of a single thread-item file).
void writeThreadItem(Sink& out, const ThreadItem& item);

} // namespace table_text
