#pragma once
// The single thread-item file (".mo2thd"): a header line and one block of the thread-item table,
// written by the table's own block writer; and its reader, which returns the item or the problems
// that keep it from being added, and touches no table.
#include <filesystem>
#include <string>
#include <vector>

#include "ThreadItem.h"

namespace thread_item_file {

inline constexpr const char* Header = "Ashenmoor 2 Thread Item datafile";
inline constexpr const char* Extension = ".mo2thd";
// The file dialogs' filter: the file-type name "Thread Item" and the pattern "*.mo2thd".
inline constexpr const char* Filter = "Thread Item (*.mo2thd)";

// The bytes of the file: the header line, then the item's block with its ranks 0 to Max Rank.
std::string text(const ThreadItem& item);
// Writes the file through a temporary file beside it; the reason of a failure, empty on success.
std::string write(const std::filesystem::path& file, const ThreadItem& item);

struct Reading {
    bool found = true;                 // false: no such file (nothing else is set)
    ThreadItem item;                   // what was read, defaults elsewhere
    std::vector<std::string> problems; // empty: the item may be added; the first twenty, then "and N more."
    bool ok() const { return found && problems.empty(); }
};

// Reads the bytes of a file; the problems are listed (the first twenty), reading goes on where it can.
Reading read(const std::string& bytes);
Reading readFile(const std::filesystem::path& file);

// The one message of a file that is not imported: the file and every problem, one per line.
std::string problemMessage(const std::filesystem::path& file, const std::vector<std::string>& problems);

} // namespace thread_item_file

namespace thread_ranks {

// Rank n (1..14) of the item becomes a copy of rank n - 1 without its key knowledge, deed and deed
// bonus: how a rank above the item's Max Rank starts in the rank editor.
void initialise(ThreadItem& item, int n);

// True when rank holds nothing: no text, every number 0, no talent bonus and no spell, and no
// attribute added to its damage.
bool isEmpty(const ThreadItemRank& rank);

// Removes every empty rank among 1..Max Rank: the ranks above move down and Max Rank shrinks.
// Rank 0, the basic properties, stays whatever it holds.
void consolidate(ThreadItem& item);

} // namespace thread_ranks
