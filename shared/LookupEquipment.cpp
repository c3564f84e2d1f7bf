// The equipment tables: six kind tables of one record kind each, and the general table whose
// category column decides which of ten lists a row joins.
#include "Dialogs.h"
#include "Lookup.h"
#include "LookupReader.h"

using lookup_detail::readRowsToEnd;
using lookup_detail::RowReader;
using lookup_detail::TokenReader;

namespace {

// The first columns of every equipment table.
void readCommon(RowReader& row, Equipment& item) {
    row.text(item.Name);
    row.text(item.Category);
    row.weight(item.Weight);
    row.cost(item.Cost);
}

// The first columns of the kind tables without blood-magic columns.
void readSourced(RowReader& row, Equipment& item) {
    readCommon(row, item);
    row.text(item.Official);
    row.text(item.Reference);
}

// The first columns of the armor table and the general table.
void readBlooded(RowReader& row, Equipment& item) {
    readCommon(row, item);
    row.integer(item.DepatterningRating);
    row.integer(item.BloodDamage);
    row.integer(item.BloodWounds);
    row.text(item.Official);
    row.text(item.Reference);
}

// Melee and missile weapons.
template <class Weapon> void readWeaponColumns(RowReader& row, Weapon& w) {
    row.integer(w.DamageStep);
    row.integer(w.StrengthMinimum);
    row.integer(w.DexterityMinimum);
    row.integer(w.Size);
}

// Missile and throwing weapons.
template <class Weapon> void readRanges(RowReader& row, Weapon& w) {
    row.text(w.ShortRange);
    row.text(w.MediumRange);
    row.text(w.LongRange);
}

// Armor and shields.
template <class Protection> void readProtection(RowReader& row, Protection& p) {
    row.integer(p.ArmorRating);
    row.integer(p.MysticArmorBonus);
    row.integer(p.InitiativePenalty);
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

template <class Record, std::size_t N>
void readKindTable(const MemoryFiles* memory, const std::filesystem::path& file, int headerTokens,
                   FixedList<Record, N>& table, int32_t& count, void (*readRow)(RowReader&, Record&)) {
    int end = readRowsToEnd(memory, file, headerTokens, table, 0, readRow);
    count = end >= 0 ? end : 0;
}

} // namespace

void Lookup::LoadEquipment() {
    AdventuringItemCount = AnimalCount = ClothingItemCount = MagicItemCount = BloodCharmCount = 0;
    PotionCount = ProvisionCount = ServiceCount = VehicleCount = ValuableCount = 0;
    ThrowingWeaponCount = MeleeWeaponCount = MissileWeaponCount = MissileCount = 0;
    ArmorCount = ShieldCount = 0;

    readKindTable<MissileWeapon>(MemoryData, dataFile("EqMissileWpn"), 14, MissileWeapons, MissileWeaponCount,
                                 [](RowReader& row, MissileWeapon& w) {
                                     readSourced(row, w);
                                     readWeaponColumns(row, w);
                                     readRanges(row, w);
                                 });
    readKindTable<Missile>(MemoryData, dataFile("EqMissile"), 12, Missiles, MissileCount,
                           [](RowReader& row, Missile& m) {
                               readSourced(row, m);
                               row.integer(m.DamageBonus);
                               row.text(m.Size);
                               row.text(m.ShortRangeModifier);
                               row.text(m.MediumRangeModifier);
                               row.text(m.LongRangeModifier);
                           });
    readKindTable<MeleeWeapon>(MemoryData, dataFile("EqMelee"), 11, MeleeWeapons, MeleeWeaponCount,
                               [](RowReader& row, MeleeWeapon& w) {
                                   readSourced(row, w);
                                   readWeaponColumns(row, w);
                               });
    readKindTable<ThrowingWeapon>(MemoryData, dataFile("EqThrowing"), 14, ThrowingWeapons,
                                  ThrowingWeaponCount, [](RowReader& row, ThrowingWeapon& w) {
                                      // No dexterity minimum; the strength bonus comes last.
                                      readSourced(row, w);
                                      row.integer(w.DamageStep);
                                      row.integer(w.StrengthMinimum);
                                      row.integer(w.Size);
                                      readRanges(row, w);
                                      row.text(w.AddStrength);
                                  });
    readKindTable<Armor>(MemoryData, dataFile("EqArmor"), 13, Armors, ArmorCount,
                         [](RowReader& row, Armor& a) {
                             readBlooded(row, a);
                             readProtection(row, a);
                         });
    readKindTable<Shield>(MemoryData, dataFile("EqShields"), 11, Shields, ShieldCount,
                          [](RowReader& row, Shield& s) {
                              readSourced(row, s);
                              readProtection(row, s);
                              row.integer(s.ShatterThreshold);
                          });

    // The general table.
    const auto file = dataFile("Equipment");
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    if (!lookup_detail::startTable(in, file, 10)) return;
    lookup_detail::LeftOut leftOut;
    // Appends to a list unless it is full.
    auto put = [&leftOut](auto& list, int32_t& count, const Equipment& item) {
        if (count >= static_cast<int32_t>(list.size())) {
            leftOut.add(item.Name);
            return;
        }
        list[static_cast<std::size_t>(count)] = item;
        ++count;
    };
    // The item and the file for the messages of a row that is left out.
    auto itemOf = [&file](const Equipment& item) {
        return "(item '" + quotedToken(item.Name) + "' in '" + file.string() + "')";
    };
    long long rowNumber = 0;
    while (!in.atEnd()) {
        Equipment item;
        RowReader row(in);
        readBlooded(row, item);
        ++rowNumber;
        if (!row.ok()) {
            lookup_detail::reportRowProblem(file, row, rowNumber);
            break;
        }
        if (!row.replacedCost().empty()) lookup_detail::reportCostReplaced(file, row, rowNumber);
        const std::string& category = item.Category;
        if (category.empty()) {
            dialogs().showMessage("No Equipment category " + itemOf(item) + "; the item is left out.");
            continue;
        }
        if (contains(category, "Adventuring"))
            put(AdventuringItems, AdventuringItemCount, item);
        else if (contains(category, "Animal"))
            put(Animals, AnimalCount, item);
        else if (contains(category, "Clothing"))
            put(ClothingItems, ClothingItemCount, item);
        else if (category == "Magic")
            put(MagicItems, MagicItemCount, item);
        else if (category == "Magic, Blood Charms" || category == "Magic. Blood Charms")
            put(BloodCharms, BloodCharmCount, item); // takes every equipment field, keeps its own
        else if (category == "Magic, Potions" || category == "Magic. Potions")
            put(Potions, PotionCount, item);
        else if (contains(category, "Provision"))
            put(Provisions, ProvisionCount, item);
        else if (contains(category, "Service"))
            put(Services, ServiceCount, item);
        else if (contains(category, "Vehicle"))
            put(Vehicles, VehicleCount, item);
        else if (contains(category, "Valuable"))
            put(Valuables, ValuableCount, item);
        else
            dialogs().showMessage("Unrecognized Equipment category :" + quotedToken(category) + " " +
                                  itemOf(item));
    }
    if (leftOut.count() > 0) lookup_detail::reportLeftOut(file, leftOut);
}
