// The equipment tables: six kind tables of one record kind each, and the general table whose
// category column decides which of ten lists a row joins (see RuleTables.h).
#include "Dialogs.h"
#include "Lookup.h"
#include "LookupReader.h"
#include "RuleTables.h"
#include "ShownPath.h"

using lookup_detail::RowReader;
using lookup_detail::TokenReader;
using rule_tables::GeneralEquipmentTable;

void Lookup::LoadEquipment() {
    rule_tables::forEachEquipmentList([this](const auto& list) { list.count(*this) = 0; });
    rule_tables::forEachKindTable([this](const auto& table) { rule_tables::readTable(*this, table); });

    // The general table.
    const auto file = dataFile(GeneralEquipmentTable.texts.file);
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    if (!lookup_detail::startTable(in, file, GeneralEquipmentTable.headerTokens)) return;
    lookup_detail::LeftOut leftOut;
    // The item and the file for the messages of a row that is left out.
    auto itemOf = [&file](const Equipment& item) {
        return "(item '" + quotedToken(item.Name) + "' in '" + shownPath(file) + "')";
    };
    long long rowNumber = 0;
    while (!in.atEnd()) {
        Equipment item;
        RowReader row(in);
        rule_tables::readColumns(row, item, GeneralEquipmentTable);
        ++rowNumber;
        if (!row.ok()) {
            lookup_detail::reportRowProblem(file, row, rowNumber);
            break;
        }
        if (row.costReplaced()) lookup_detail::noteCostReplaced(messages, row, rowNumber);
        const std::string& category = item.Category;
        if (category.empty()) {
            // Such rows (headings, say) are left out without a box; writing the table drops them.
            const std::string where =
                " without a category is left out (row " + std::to_string(rowNumber) + ").";
            messages.note(item.Name.empty() ? "A row" + where
                                            : "The row '" + quotedToken(item.Name) + "'" + where);
            continue;
        }
        // The first list whose rule takes the category gets the item, unless it is full.
        bool placed = false;
        rule_tables::forEachListOf(GeneralEquipmentTable, [&](const auto& list) {
            if (placed || !list.texts.rule.matches(category)) return;
            placed = true;
            auto& items = list.list(*this);
            int32_t& count = list.count(*this);
            if (count >= static_cast<int32_t>(items.size())) {
                leftOut.add(item.Name);
                return;
            }
            items[static_cast<std::size_t>(count)] = item;
            ++count;
        });
        if (!placed)
            dialogs().showMessage("Unrecognized Equipment category :" + quotedToken(category) + " " +
                                  itemOf(item));
    }
    if (leftOut.count() > 0) lookup_detail::reportLeftOut(file, leftOut);
}
