#pragma once
// The pieces the table writers build their lines from: the fields of a column-table row and the
// key-and-value lines of the keyword tables. A text from a record passes safeFieldText first, so
// that no TAB inside it can split it into two tokens.
#include <iosfwd>
#include <sstream>
#include <string>

#include "ThreadItem.h"

namespace table_text {

// One record line of a column table: fields separated by TABs, a line feed after the last.
class Row {
  public:
    explicit Row(std::ostream& out) : out_(out) {}

    Row& text(const std::string& value); // encoded text with its end mark
    Row& number(long long value);        // bare decimal, no end mark
    Row& cost(double value);             // general format, written as a text field
    void end();                          // writes the row, a line feed after its last field

  private:
    std::ostream& out_;
    std::ostringstream line_;
};

// Lines of a keyword table: indentation (blanks), the key, for a value a TAB and the value; each
// written as one field with the end mark and a line feed.
class KeywordLines {
  public:
    explicit KeywordLines(std::ostream& out) : out_(out) {}

    void key(int indent, const std::string& key);
    void text(int indent, const std::string& key, const std::string& value);
    void number(int indent, const std::string& key, long long value);
    // A value made of several fields that the caller has already made safe (a TAB between them).
    void raw(int indent, const std::string& key, const std::string& value);

  private:
    std::ostream& out_;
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
void writeThreadItem(std::ostream& out, const ThreadItem& item);

} // namespace table_text
