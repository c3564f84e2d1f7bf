/*
 * Finds the editable rule tables whose start-up reading was incomplete and words the two messages
 * the save shows about them. The fixed table list sets the order throughout: the unread tables are
 * picked from it in sequence, and the question and the outcome name them in the order they are
 * given. Nothing here writes a file; the caller asks the question, saves, and then reports the
 * outcome.
 */
#include "UnreadTables.h"

#include <system_error>

// The list is built on the first call and kept for the program's life, so the returned reference
// stays valid.
const std::vector<std::string>& editableTables() {
    static const std::vector<std::string> tables = {
        "Races",           "Talents",   "ArtisanSkills", "KnowledgeSkills", "GeneralSkills", "Disciplines2",
        "CircleAbilities", "Spells",    "EqMissileWpn",  "EqMissile",       "EqMelee",       "EqThrowing",
        "EqArmor",         "EqShields", "EqThread",      "Equipment",       "Knacks"};
    return tables;
}

std::vector<UnreadTable> tablesNotReadWhole(const Lookup& lookup) {
    std::vector<UnreadTable> unread;
    for (const std::string& table : editableTables()) {
        const FileReading reading = lookup.tableReading(table);
        if (reading != FileReading::Whole) unread.push_back({table, reading});
    }
    return unread;
}

namespace {

// Joins the data file names with commas: Races and Spells give "Races.mo2data, Spells.mo2data". An
// empty list gives an empty string.
std::string fileNames(const std::vector<UnreadTable>& tables) {
    std::string names;
    for (const UnreadTable& t : tables)
        names += (names.empty() ? "" : ", ") + t.table + ".mo2data";
    return names;
}

} // namespace

std::string unreadTablesQuestion(const Lookup& lookup, const std::vector<UnreadTable>& tables) {
    std::string text = "These rule tables were not read whole when the program started:\n";
    for (const UnreadTable& t : tables) {
        const std::filesystem::path file = lookup.dataFile(t.table);
        text += "\nThe rule table '" + file.string() + "' ";
        // With an error_code, exists() reports trouble through it instead of throwing, so
        // composing the question goes on.
        std::error_code error;
        switch (t.reading) {
        case FileReading::Missing:
            text += std::filesystem::exists(file, error)
                        ? "could not be read; writing it replaces the whole file with what this run holds."
                        : "did not exist; writing it makes a new file of what this run holds.";
            break;
        case FileReading::Cut:
            text += "was read only up to its damage; writing it loses the entries after the damage.";
            break;
        case FileReading::LeftOut:
            text += "held more entries than fit; writing it loses those that were left out.";
            break;
        case FileReading::Whole:
            break;
        }
    }
    text += "\n\nWrite these tables anyway?\nYes writes them. No leaves their files as they are and writes "
            "the other tables. Cancel writes nothing.";
    return text;
}

// Has wording for two answers only: anything but Write is reported as tables left alone. A
// cancelled save must therefore not come here.
std::string unreadTablesOutcome(const std::vector<UnreadTable>& tables, UnreadTables choice) {
    if (choice == UnreadTables::Write)
        return "Every table was written, also those not read whole: " + fileNames(tables) + ".";
    return "The other tables were written. Left as they were: " + fileNames(tables) + ".";
}
