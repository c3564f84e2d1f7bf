// The sorts that put every editable table in order before the editor writes it: exchange sorts on
// byte-wise text keys, whole records moving.
#include <algorithm>
#include <tuple>

#include "Functions.h"
#include "Lookup.h"
#include "LookupReader.h"

using lookup_detail::exchangeSort;

namespace {

template <class List, class Key> void sortTable(List& table, int count, Key key) {
    const auto entries = used(table, count);
    exchangeSort(entries.data(), static_cast<int>(entries.size()), key);
}

// The character-side identifier first, then the item name.
auto byIdentifierAndItem = [](const Equipment& e) { return std::tie(e.Identifier, e.Name); };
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
    // Slot 0 holds no race and keeps its place.
    const int races = usedCount(RaceCount, RaceCapacity) - 1;
    if (races > 0) exchangeSort(used(Races, races + 1).data() + 1, races, byName);
}

void Lookup::SortTalents() {
    sortTable(Talents, TalentCount, byName);
}

void Lookup::SortDisciplines() {
    // Disciplines sit at 1..count; slot 0 keeps its place.
    const int disciplines = std::clamp(DisciplineCount, 0, DisciplineCapacity - 1);
    exchangeSort(used(Disciplines, disciplines + 1).data() + 1, disciplines, byName);
}

void Lookup::SortCircleAbilities() {
    sortTable(CircleAbilities, CircleAbilityCount,
              [](const CircleAbility& a) -> const std::string& { return a.Description; });
}

void Lookup::SortEquipment() {
    sortTable(AdventuringItems, AdventuringItemCount, byIdentifierAndItem);
    sortTable(Animals, AnimalCount, byIdentifierAndItem);
    sortTable(ClothingItems, ClothingItemCount, byIdentifierAndItem);
    sortTable(MagicItems, MagicItemCount, byIdentifierAndItem);
    sortTable(BloodCharms, BloodCharmCount, byIdentifierAndItem);
    sortTable(Potions, PotionCount, byIdentifierAndItem);
    sortTable(Provisions, ProvisionCount, byIdentifierAndItem);
    sortTable(Services, ServiceCount, byIdentifierAndItem);
    sortTable(Vehicles, VehicleCount, byIdentifierAndItem);
    sortTable(ThrowingWeapons, ThrowingWeaponCount, byIdentifierAndItem);
    sortTable(MeleeWeapons, MeleeWeaponCount, byIdentifierAndItem);
    sortTable(MissileWeapons, MissileWeaponCount, byIdentifierAndItem);
    sortTable(Missiles, MissileCount, byIdentifierAndItem);
    sortTable(Armors, ArmorCount, byIdentifierAndItem);
    sortTable(Shields, ShieldCount, byIdentifierAndItem);
    // The valuables keep the order in which they were read or added.
}

void Lookup::SortKnacks() {
    sortTable(Knacks, KnackCount, [](const Knack& k) { return std::tie(k.Name, k.Identifier); });
}

void Lookup::SortThreadItems() {
    sortTable(ThreadItems, ThreadItemCount, byIdentifierAndItem);
}
