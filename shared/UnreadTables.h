#pragma once
// The tables that a save would write though they were not read whole at start-up (a missing or
// empty file, a reading that stopped early, entries left out or misread), which the editor's save
// and the character builder's skill-table save write back only when the user says so.
#include <string>
#include <vector>

#include "Lookup.h"

struct UnreadTable {
    std::string table; // "Races"
    TableReport report;
};

// The reports of these tables, in their order.
std::vector<UnreadTable> unreadTables(const Lookup& lookup, const std::vector<std::string>& tables);

// The one question before a save: names each table, says what writing it would lose, and offers
// Yes (write them anyway), No (leave their files as they are, and write the other tables where
// there are any: `othersWritten`) and Cancel (write nothing).
std::string unreadTablesQuestion(const Lookup& lookup, const std::vector<UnreadTable>& tables,
                                 bool othersWritten);

// The question before the character builder rewrites skill tables it did not read whole: Yes
// writes them, No leaves their files as they are.
std::string unreadSkillTablesQuestion(const Lookup& lookup, const std::vector<UnreadTable>& tables);

// The message after the save that says what was written and what was left: the tables asked
// about, and whether there were others to write.
std::string unreadTablesOutcome(const std::vector<UnreadTable>& tables, UnreadTables choice,
                                bool othersWritten);
