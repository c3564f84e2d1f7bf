#pragma once
// The editable tables that were not read whole at start-up (a missing file, or a reading that
// stopped early), which the editor's save writes back only when the user says so.
#include <string>
#include <vector>

#include "Lookup.h"

struct UnreadTable {
    std::string table; // "Races"
    FileReading reading;
};

// The seventeen tables Lookup::SaveAll writes, in its order.
const std::vector<std::string>& editableTables();

// Those among them whose last reading was not whole, in writing order.
std::vector<UnreadTable> tablesNotReadWhole(const Lookup& lookup);

// The one question before a save: names each table, says what writing it would lose, and offers
// Yes (write them anyway), No (leave their files as they are) and Cancel (write nothing).
std::string unreadTablesQuestion(const Lookup& lookup, const std::vector<UnreadTable>& tables);

// The message after the save that says which answer was taken.
std::string unreadTablesOutcome(const std::vector<UnreadTable>& tables, UnreadTables choice);
