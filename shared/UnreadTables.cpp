/*
 * Builds the text shown around a save of rule tables that were not read whole. unreadTables pairs
 * each table name with the report the Lookup holds for it, and that list then goes to one of the
 * question functions, which share unreadTablesList, and afterwards to unreadTablesOutcome with the
 * user's choice. The functions here return data or text and write no file; the disk is consulted
 * just to tell an absent file from one that is there.
 */
#include "UnreadTables.h"

#include "ShownPath.h"

#include <algorithm>
#include <system_error>

std::vector<UnreadTable> unreadTables(const Lookup& lookup, const std::vector<std::string>& tables) {
    std::vector<UnreadTable> unread;
    // Nothing is filtered here: the caller passes the names of the tables it already knows were
    // not read whole.
    for (const std::string& table : tables)
        unread.push_back({table, lookup.tableReport(table)});
    return unread;
}

namespace {

// The problems of a table the question repeats, at most this many.
constexpr std::size_t problemsRepeated = 3;

// Joins the names with commas: Races and Skills give "Races.mo2data, Skills.mo2data". An empty
// list gives an empty string.
std::string fileNames(const std::vector<UnreadTable>& tables) {
    std::string names;
    for (const UnreadTable& t : tables)
        names += (names.empty() ? "" : ", ") + t.table + ".mo2data";
    return names;
}

// Each table's file, what writing it would lose and the first of its problems.
std::string unreadTablesList(const Lookup& lookup, const std::vector<UnreadTable>& tables) {
    std::string text = "These rule tables were not read whole when the program started:\n";
    for (const UnreadTable& t : tables) {
        const std::filesystem::path file = lookup.dataFile(t.table);
        // The first table is recognised by its address, so t has to stay a reference into the
        // vector; a copy would never match.
        text += &t == &tables.front() ? "\n" : "\n\n"; // a blank line between the tables
        text += "The rule table '" + shownPath(file) + "' ";
        // With an error code, exists reports a file system error by returning false instead of
        // throwing.
        std::error_code error;
        switch (t.report.reading) {
        // Missing covers a file that is there but could not be read as well as an absent one. The
        // disk is asked now, so the wording follows the state at the time of the question, not at
        // start-up.
        case FileReading::Missing:
            text += std::filesystem::exists(file, error)
                        ? "could not be read; writing it replaces the whole file with what this run holds."
                        : "did not exist; writing it makes a new file of what this run holds.";
            break;
        case FileReading::Empty:
            text += "was empty; writing it makes a new file of what this run holds.";
            break;
        case FileReading::Cut:
            text += "was read only up to its damage; writing it loses the entries after the damage.";
            break;
        case FileReading::Misread:
            text += "had entries or values left out or misread; writing it loses them.";
            break;
        case FileReading::LeftOut:
            text += "held more entries than fit; writing it loses those that were left out.";
            break;
        case FileReading::Whole:
            break;
        }
        const std::vector<std::string>& problems = t.report.problems;
        const std::size_t repeated = std::min(problems.size(), problemsRepeated);
        for (std::size_t p = 0; p < repeated; ++p)
            text += "\n    " + problems[p];
        // problemCount is kept apart from the list and can exceed its size. With 5 problems listed
        // and a count of 12, three are repeated and the text ends "and 9 more." The signed type
        // keeps a smaller count from wrapping round to a huge number.
        const long long more = t.report.problemCount - static_cast<long long>(repeated);
        if (more > 0) text += "\n    and " + std::to_string(more) + " more.";
    }
    return text;
}

} // namespace

std::string unreadTablesQuestion(const Lookup& lookup, const std::vector<UnreadTable>& tables,
                                 bool othersWritten) {
    // othersWritten changes just the sentence for No; the meaning of Yes and Cancel stays the
    // same.
    return unreadTablesList(lookup, tables) + "\n\nWrite these tables anyway?\nYes writes them. " +
           (othersWritten ? "No leaves their files as they are and writes the other tables."
                          : "No leaves their files as they are; there is no other table to write.") +
           " Cancel writes nothing.";
}

std::string unreadSkillTablesQuestion(const Lookup& lookup, const std::vector<UnreadTable>& tables) {
    return unreadTablesList(lookup, tables) +
           "\n\nWrite these skill tables anyway?\nYes writes them. No leaves their files as they are.";
}

// A choice other than Write takes the second pair of texts. With othersWritten true that text says
// the other tables were written, so call this after that save has happened.
std::string unreadTablesOutcome(const std::vector<UnreadTable>& tables, UnreadTables choice,
                                bool othersWritten) {
    if (choice == UnreadTables::Write)
        return (othersWritten ? "Every table was written, also those not read whole: "
                              : "Every table was written, though none was read whole: ") +
               fileNames(tables) + ".";
    return (othersWritten ? "The other tables were written. Left as they were: "
                          : "No table was written. Left as they were: ") +
           fileNames(tables) + ".";
}
