// The sorts that put every editable table in order before the editor writes it: exchange sorts on
// byte-wise text keys, whole records moving.
#include <algorithm>
#include <tuple>

#include "Functions.h"
#include "Lookup.h"
#include "LookupReader.h"
#include "RuleTables.h"

using lookup_detail::exchangeSort;

using rule_tables::ByIdentifierAndName;

namespace {

// Sorts a column table's records from its first slot on by its key.
template <class Table> void sortRows(Lookup& l, const Table& table) {
    const auto entries = used(Table::list(l), Table::count(l));
    const auto first = static_cast<std::size_t>(table.texts.first);
    if (entries.size() > first)
        exchangeSort(entries.data() + first, static_cast<int>(entries.size() - first), table.key);
}

auto byName = [](const auto& record) -> const std::string& { return record.Name; };

} // namespace

void Lookup::SortAll() {
    DistributeSpells();
    SortRaces();
    SortSkills();
    SortTalents();
    SortDisciplines();
    SortCircleAbilities();
    SortSpells();
    SortEquipment();
    SortKnacks();
    SortThreadItems();
}

void Lookup::SortRaces() {
    sortRows(*this, rule_tables::RaceTable);
}

void Lookup::SortTalents() {
    sortRows(*this, rule_tables::TalentTable);
}

void Lookup::SortDisciplines() {
    // Disciplines sit at 1..count; slot 0 keeps its place.
    const int disciplines = std::clamp(DisciplineCount, 0, DisciplineCapacity - 1);
    exchangeSort(used(Disciplines, disciplines + 1).data() + 1, disciplines, byName);
}

void Lookup::SortCircleAbilities() {
    sortRows(*this, rule_tables::CircleAbilityTable);
}

void Lookup::SortEquipment() {
    rule_tables::forEachEquipmentList([this](const auto& list) {
        if (!list.texts.sorted) return;
        const auto entries = used(list.list(*this), list.count(*this));
        exchangeSort(entries.data(), static_cast<int>(entries.size()), list.table->key);
    });
}

void Lookup::SortKnacks() {
    sortRows(*this, rule_tables::KnackTable);
}

void Lookup::SortThreadItems() {
    const auto entries = used(ThreadItems, ThreadItemCount);
    exchangeSort(entries.data(), static_cast<int>(entries.size()), ByIdentifierAndName{});
}
