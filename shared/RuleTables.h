#pragma once
// The column tables of the rule set, each described once: its file, its title, its columns bound
// to the record fields they hold (with the kind of token each is), the store's list and count it
// fills (and so its capacity), the slot of its first row, the key its entries are sorted by, and
// whether the rule-table editor writes it. The equipment lists add which table feeds them, how the
// general equipment table's category column picks them, and their number in the equipment editor.
//
// The readers, the editor's writers and sorts, the equipment editor's lists and the creature
// builder's names walk these descriptions; a new column is one more entry in a column list. Each
// file's reading is noted by its path: Lookup::tableReport(texts.file) tells how it went, and the
// editor's save asks before it writes back one that was not read whole.
//
// The keyword tables (Disciplines2, EqThread), the name list and the fixed tables (Attributes,
// RankRoll, SuccessLevels) have readers and writers of their own; each is described once as an
// OwnTable (file, title, count, capacity, whether the editor writes it), and their readings are
// noted by path as the column tables' are. ruleTableFiles lists every table file.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "Lookup.h"
#include "LookupReader.h"
#include "SharedRecord.h"

namespace rule_tables {

// How a column's tokens are read and written.
enum class ColumnKind {
    Text,   // a text with its end mark
    Weight, // read in numeric mode and kept as text; written as a text
    Cost,   // read in numeric mode as a number of tenths (no number counts as 0); written as a text
    Number, // a bare whole number
    Single, // a bare single-precision number (read only)
};

// One column: its label in the file's label line and the field of the record it holds.
template <ColumnKind Kind, class Owner, class Field> struct Column {
    static constexpr ColumnKind kind = Kind;
    const char* label;
    Field Owner::*field;
};

template <class Owner> constexpr auto text(const char* label, std::string Owner::*field) {
    return Column<ColumnKind::Text, Owner, std::string>{label, field};
}
template <class Owner> constexpr auto weight(const char* label, std::string Owner::*field) {
    return Column<ColumnKind::Weight, Owner, std::string>{label, field};
}
template <class Owner> constexpr auto cost(const char* label, double Owner::*field) {
    return Column<ColumnKind::Cost, Owner, double>{label, field};
}
template <class Owner> constexpr auto number(const char* label, int Owner::*field) {
    return Column<ColumnKind::Number, Owner, int>{label, field};
}
template <class Owner> constexpr auto single(const char* label, float Owner::*field) {
    return Column<ColumnKind::Single, Owner, float>{label, field};
}

// The sort keys of the editor's sorts (byte-wise comparison), of plain and shared records alike.
struct ByName {
    template <class R> const std::string& operator()(const R& r) const { return recordOf(r).Name; }
};
// The character-side identifier first, then the item name.
struct ByIdentifierAndName {
    template <class R> auto operator()(const R& r) const {
        return std::tie(recordOf(r).Identifier, recordOf(r).Name);
    }
};
struct ByNameAndIdentifier {
    template <class R> auto operator()(const R& r) const {
        return std::tie(recordOf(r).Name, recordOf(r).Identifier);
    }
};
struct ByDescription {
    template <class R> const std::string& operator()(const R& r) const { return recordOf(r).Description; }
};

struct TableTexts {
    const char* file = nullptr;  // "Races": Data/Races.mo2data
    const char* title = nullptr; // the file's first token
    int first = 0;       // the store's slot of the first row (slot 0 of the races holds a default race)
    bool written = true; // the rule-table editor writes it
};

// A column table. List and Count are the store's list and count it fills; a table whose rows go to
// several lists (the general equipment table) has none (nullptr).
template <auto List, auto Count, class Key, class... Columns> struct RowTable {
    TableTexts texts;
    Key key;
    std::tuple<Columns...> columns;

    static constexpr int columnCount = static_cast<int>(sizeof...(Columns));
    static constexpr bool ownList = !std::is_null_pointer_v<decltype(List)>;
    // The most rows its list holds (for a table of its own list).
    static constexpr int capacity() {
        return static_cast<int>(std::remove_reference_t<decltype(std::declval<Lookup&>().*List)>::capacity);
    }
    // The title and the labels before the first row.
    static constexpr int headerTokens = 1 + columnCount;

    static auto& list(Lookup& l) { return l.*List; }
    static const auto& list(const Lookup& l) { return l.*List; }
    static int32_t& count(Lookup& l) { return l.*Count; }
    static int32_t count(const Lookup& l) { return l.*Count; }

    // f(column) for every column, in the file's order.
    template <class F> constexpr void forEachColumn(F&& f) const {
        std::apply([&](const auto&... column) { (f(column), ...); }, columns);
    }
};

template <auto List, auto Count, class Key, class... Columns>
constexpr RowTable<List, Count, Key, Columns...> rowTable(TableTexts texts, Key key, Columns... columns) {
    return {texts, key, {columns...}};
}
// A table's columns after some columns it shares with others.
template <auto List, auto Count, class Key, class... Shared, class... Columns>
constexpr auto rowTable(TableTexts texts, Key key, std::tuple<Shared...> shared, Columns... columns) {
    return std::apply([&](auto... first) { return rowTable<List, Count>(texts, key, first..., columns...); },
                      shared);
}

// ---- The grid tables --------------------------------------------------------------------------

// clang-format off
inline constexpr auto RaceTable = rowTable<&Lookup::Races, &Lookup::RaceCount>(
    {.file = "Races", .title = "Ashenmoor 2 Race datafile", .first = 1}, ByName{},
    text("Identifier", &Race::Identifier),
    text("Name", &Race::Name),
    number("Dexterity Modifier", &Race::DexterityModifier),
    number("Strength Modifier", &Race::StrengthModifier),
    number("Toughness Modifier", &Race::ToughnessModifier),
    number("Perception Modifier", &Race::PerceptionModifier),
    number("Willpower Modifier", &Race::WillpowerModifier),
    number("Charisma Modifier", &Race::CharismaModifier),
    text("Racial Abilities", &Race::RacialAbilities),
    number("Maximum Karma", &Race::MaximumKarma),
    number("Starting Karma", &Race::StartingKarma),
    number("Karma Step", &Race::KarmaStep),
    number("Karma Cost", &Race::KarmaCost),
    number("Movement Dexterity Modifier", &Race::MovementModifier),
    number("Flying Dexterity Modifier", &Race::FlyingModifier),
    number("Physical Defense Modifier", &Race::PhysicalDefenseModifier),
    number("Spell Defense Modifier", &Race::SpellDefenseModifier),
    number("Social Defense Modifier", &Race::SocialDefenseModifier),
    // The file keeps the wound threshold here; the record keeps it after the natural armours.
    number("Wound Threshold Modifier", &Race::WoundThresholdModifier),
    number("Maximum Dexterity", &Race::DexterityMaximum),
    number("Minimum Dexterity", &Race::DexterityMinimum),
    number("Maximum Strength", &Race::StrengthMaximum),
    number("Minimum Strength", &Race::StrengthMinimum),
    number("Maximum Toughness", &Race::ToughnessMaximum),
    number("Minimum Toughness", &Race::ToughnessMinimum),
    number("Maximum Perception", &Race::PerceptionMaximum),
    number("Minimum Perception", &Race::PerceptionMinimum),
    number("Maximum Willpower", &Race::WillpowerMaximum),
    number("Minimum Willpower", &Race::WillpowerMinimum),
    number("Maximum Charisma", &Race::CharismaMaximum),
    number("Minimum Charisma", &Race::CharismaMinimum),
    number("Natural Physical Armor", &Race::NaturalPhysicalArmor),
    number("Natural Mystical Armor", &Race::NaturalMysticalArmor),
    number("Minimum Weapon Size", &Race::MinimumWeaponSize),
    number("Maximum Weapon Size", &Race::MaximumWeaponSize),
    number("Maximum Missile Weapon Size", &Race::MaximumMissileWeaponSize),
    text("Official", &Race::Official),
    text("Reference", &Race::Reference));

inline constexpr auto TalentTable = rowTable<&Lookup::Talents, &Lookup::TalentCount>(
    {.file = "Talents", .title = "Ashenmoor 2 Talent datafile"}, ByName{},
    text("Identifier", &Talent::Identifier),
    text("Name", &Talent::Name),
    number("Attribute Key", &Talent::AttributeKey),
    number("Attribute Modifier", &Talent::AttributeModifier),
    text("Action", &Talent::Action),
    text("Requires Karma", &Talent::RequiresKarma),
    text("Strain", &Talent::Strain),
    text("Base Talent", &Talent::BaseTalent),
    number("Death Rating Modifier", &Talent::DeathRatingModifier),
    number("Unconscious Rating Modifier", &Talent::UnconsciousnessRatingModifier),
    number("Spell Defense Modifier", &Talent::SpellDefenseModifier),
    text("Official", &Talent::Official),
    text("Reference", &Talent::Reference));

inline constexpr auto KnackTable = rowTable<&Lookup::Knacks, &Lookup::KnackCount>(
    {.file = "Knacks", .title = "Ashenmoor 2 Knack datafile"}, ByNameAndIdentifier{},
    text("Identifier", &Knack::Identifier),
    text("Name", &Knack::Name),
    text("Discipline", &Knack::Discipline),
    text("Talent", &Knack::Talent),
    number("Talent Rank", &Knack::TalentRank),
    text("Additional Strain", &Knack::AdditionalStrain),
    number("LP Cost", &Knack::LPCost),
    text("Official", &Knack::Official),
    text("Reference", &Knack::Reference));

inline constexpr auto CircleAbilityTable = rowTable<&Lookup::CircleAbilities, &Lookup::CircleAbilityCount>(
    {.file = "CircleAbilities", .title = "Ashenmoor 2 Circle Ability datafile"}, ByDescription{},
    text("Identifier", &CircleAbility::Identifier),
    text("Description", &CircleAbility::Description),
    number("Initiative Modifier", &CircleAbility::InitiativeModifier),
    number("PhysDef Modifier", &CircleAbility::PhysicalDefenseModifier),
    number("SpellDef Modifier", &CircleAbility::SpellDefenseModifier),
    number("SocialDef Modifier", &CircleAbility::SocialDefenseModifier),
    number("Recovery Modifier", &CircleAbility::RecoveryModifier),
    number("Max Karma Modifier", &CircleAbility::MaximumKarmaModifier));

// The columns every skill table begins with.
inline constexpr std::tuple skillColumns{
    text("Identifier", &Skill::Identifier),
    text("Name", &Skill::Name),
    number("typeKey", &Skill::TypeKey)};
inline constexpr std::tuple skillSources{
    text("Official", &Skill::Official),
    text("Reference", &Skill::Reference)};

inline constexpr auto ArtisanSkillTable = rowTable<&Lookup::ArtisanSkills, &Lookup::ArtisanSkillCount>(
    {.file = "ArtisanSkills", .title = "Ashenmoor 2 Artisan Skill datafile"}, ByName{},
    std::tuple_cat(skillColumns, skillSources));
inline constexpr auto KnowledgeSkillTable = rowTable<&Lookup::KnowledgeSkills, &Lookup::KnowledgeSkillCount>(
    {.file = "KnowledgeSkills", .title = "Ashenmoor 2 Knowledge Skill datafile"}, ByName{},
    std::tuple_cat(skillColumns, skillSources));
inline constexpr auto GeneralSkillTable = rowTable<&Lookup::GeneralSkills, &Lookup::GeneralSkillCount>(
    {.file = "GeneralSkills", .title = "Ashenmoor 2 General Skill datafile"}, ByName{},
    std::tuple_cat(skillColumns,
                   std::tuple{number("Attribute Key", &GeneralSkill::AttributeKey),
                              number("Attribute Modifier", &GeneralSkill::AttributeModifier),
                              text("Strain", &GeneralSkill::Strain),
                              text("Skill Specialisations", &GeneralSkill::SkillSpecialisations)},
                   skillSources));

// The spell table: a row joins the spell list of its discipline text (see Lookup::LoadSpells);
// each list is sorted by name.
inline constexpr auto SpellTable = rowTable<nullptr, nullptr>(
    {.file = "Spells", .title = "Ashenmoor 2 Spell datafile"}, ByName{},
    text("Name", &Spell::Name),
    text("Discipline", &Spell::Discipline),
    text("Circle", &Spell::Circle),
    text("Threads", &Spell::Threads),
    text("Weaving Difficulty", &Spell::WeavingDifficulty),
    text("Range", &Spell::Range),
    text("Duration", &Spell::Duration),
    text("Effect", &Spell::Effect),
    text("Reattunement Difficulty", &Spell::ReattunementDifficulty),
    text("Casting Difficulty", &Spell::CastingDifficulty),
    text("Official", &Spell::Official),
    text("Page Reference", &Spell::Reference));

// The grid tables that fill one list of the store each, in the order LoadAll reads them.
inline constexpr std::tuple GridTables{
    &RaceTable, &TalentTable, &KnackTable, &CircleAbilityTable,
    &ArtisanSkillTable, &KnowledgeSkillTable, &GeneralSkillTable};

// f(table) for every grid table above.
template <class F> constexpr void forEachGridTable(F&& f) {
    std::apply([&](const auto*... table) { (f(*table), ...); }, GridTables);
}

// ---- The equipment tables ---------------------------------------------------------------------

// The columns every equipment table begins with.
inline constexpr std::tuple equipmentStart{
    text("Item", &Equipment::Name),
    text("Category", &Equipment::Category),
    weight("Weight", &Equipment::Weight),
    cost("Cost", &Equipment::Cost)};
inline constexpr std::tuple equipmentSources{
    text("Official", &Equipment::Official),
    text("Reference", &Equipment::Reference)};
inline constexpr std::tuple equipmentBlood{
    number("Depatterning Rating", &Equipment::DepatterningRating),
    number("Blood Damage", &Equipment::BloodDamage),
    number("Blood Wound", &Equipment::BloodWounds)};

inline constexpr auto MissileWeaponTable = rowTable<&Lookup::MissileWeapons, &Lookup::MissileWeaponCount>(
    {.file = "EqMissileWpn", .title = "Ashenmoor 2 Equipment/Missile Weapons datafile"},
    ByIdentifierAndName{},
    std::tuple_cat(equipmentStart, equipmentSources),
    number("Damage Step", &MissileWeapon::DamageStep),
    number("Strength Minimum", &MissileWeapon::StrengthMinimum),
    number("Dexterity Minimum", &MissileWeapon::DexterityMinimum),
    number("Size", &MissileWeapon::Size),
    text("Short Range", &MissileWeapon::ShortRange),
    text("Medium Range", &MissileWeapon::MediumRange),
    text("Long Range", &MissileWeapon::LongRange));

inline constexpr auto MissileTable = rowTable<&Lookup::Missiles, &Lookup::MissileCount>(
    {.file = "EqMissile", .title = "Ashenmoor 2 Equipment/Missile datafile"}, ByIdentifierAndName{},
    std::tuple_cat(equipmentStart, equipmentSources),
    number("Damage Bonus", &Missile::DamageBonus),
    text("Size", &Missile::Size),
    text("Short Range Modifier", &Missile::ShortRangeModifier),
    text("Medium Range Modifier", &Missile::MediumRangeModifier),
    text("Long Range Modifier", &Missile::LongRangeModifier));

inline constexpr auto MeleeWeaponTable = rowTable<&Lookup::MeleeWeapons, &Lookup::MeleeWeaponCount>(
    {.file = "EqMelee", .title = "Ashenmoor 2 Equipment/Melee Weapons datafile"}, ByIdentifierAndName{},
    std::tuple_cat(equipmentStart, equipmentSources),
    number("Damage Step", &MeleeWeapon::DamageStep),
    number("Strength Minimum", &MeleeWeapon::StrengthMinimum),
    number("Dexterity Minimum", &MeleeWeapon::DexterityMinimum),
    number("Size", &MeleeWeapon::Size));

// No dexterity minimum; the strength bonus comes last.
inline constexpr auto ThrowingWeaponTable = rowTable<&Lookup::ThrowingWeapons, &Lookup::ThrowingWeaponCount>(
    {.file = "EqThrowing", .title = "Ashenmoor 2 Equipment/Throwing Weapons datafile"}, ByIdentifierAndName{},
    std::tuple_cat(equipmentStart, equipmentSources),
    number("Damage Step", &ThrowingWeapon::DamageStep),
    number("Strength Minimum", &ThrowingWeapon::StrengthMinimum),
    number("Size", &ThrowingWeapon::Size),
    text("Short Range", &ThrowingWeapon::ShortRange),
    text("Medium Range", &ThrowingWeapon::MediumRange),
    text("Long Range", &ThrowingWeapon::LongRange),
    text("Add Strength", &ThrowingWeapon::AddStrength));

inline constexpr auto ArmorTable = rowTable<&Lookup::Armors, &Lookup::ArmorCount>(
    {.file = "EqArmor", .title = "Ashenmoor 2 Equipment/Armor datafile"}, ByIdentifierAndName{},
    std::tuple_cat(equipmentStart, equipmentBlood, equipmentSources),
    number("Armor Rating", &Armor::ArmorRating),
    number("Mystic Armor Bonus", &Armor::MysticArmorBonus),
    number("Initiative Penalty", &Armor::InitiativePenalty));

inline constexpr auto ShieldTable = rowTable<&Lookup::Shields, &Lookup::ShieldCount>(
    {.file = "EqShields", .title = "Ashenmoor 2 Equipment/Shield datafile"}, ByIdentifierAndName{},
    std::tuple_cat(equipmentStart, equipmentSources),
    number("Armor Rating", &Shield::ArmorRating),
    number("Mystic Armor Bonus", &Shield::MysticArmorBonus),
    number("Initiative Penalty", &Shield::InitiativePenalty),
    number("Shatter Threshold", &Shield::ShatterThreshold));

// The general table: its category column decides which of its ten lists a row joins.
inline constexpr auto GeneralEquipmentTable = rowTable<nullptr, nullptr>(
    {.file = "Equipment", .title = "Ashenmoor 2 Equipment/Misc datafile"}, ByIdentifierAndName{},
    std::tuple_cat(equipmentStart, equipmentBlood, equipmentSources));
// clang-format on

// How a row of the general table is given to a list by its category: the category holds `text`,
// or with `whole` is `text` or `alternative`. A list of a table of its own has no rule.
struct CategoryRule {
    const char* text = nullptr;
    bool whole = false;
    const char* alternative = nullptr;

    bool matches(std::string_view category) const {
        if (!whole) return category.find(text) != std::string_view::npos;
        return category == text || (alternative && category == alternative);
    }
};

// The equipment editor's numbers of the lists: the order of its tree and of its New box.
enum EquipmentCategory {
    Armors,
    Shields,
    ThrowingWeapons,
    MeleeWeapons,
    MissileWeapons,
    Missiles,
    Clothing,
    Provisions,
    Adventuring,
    Magical,
    Potions,
    BloodCharms,
    Services,
    Vehicles,
    Animals,
    Valuables
};

struct ListTexts {
    int category = Armors;          // the equipment editor's number of the list
    CategoryRule rule = {};         // for a list of the general table
    bool sorted = true;             // the editor sorts it before writing (the valuables keep their order)
    bool offeredToCreatures = true; // the creature builder offers its names as equipment
};

// One of the sixteen equipment lists of the store and the table it is read from and written to.
template <auto List, auto Count, class Table> struct EquipmentList {
    ListTexts texts;
    const Table* table;

    static auto& list(Lookup& l) { return l.*List; }
    static const auto& list(const Lookup& l) { return l.*List; }
    static int32_t& count(Lookup& l) { return l.*Count; }
    static int32_t count(const Lookup& l) { return l.*Count; }
    static constexpr int capacity =
        static_cast<int>(std::remove_reference_t<decltype(std::declval<Lookup&>().*List)>::capacity);
};

template <auto List, auto Count, class Table>
constexpr EquipmentList<List, Count, Table> equipmentList(ListTexts texts, const Table& table) {
    return {texts, &table};
}

// clang-format off
// In the order of the files and, within the general table, of its rows: the order in which they
// are read and written, and in which the general table's category rules are tried.
inline constexpr std::tuple EquipmentLists{
    equipmentList<&Lookup::MissileWeapons, &Lookup::MissileWeaponCount>(
        {.category = MissileWeapons}, MissileWeaponTable),
    equipmentList<&Lookup::Missiles, &Lookup::MissileCount>({.category = Missiles}, MissileTable),
    equipmentList<&Lookup::MeleeWeapons, &Lookup::MeleeWeaponCount>(
        {.category = MeleeWeapons}, MeleeWeaponTable),
    equipmentList<&Lookup::ThrowingWeapons, &Lookup::ThrowingWeaponCount>(
        {.category = ThrowingWeapons}, ThrowingWeaponTable),
    equipmentList<&Lookup::Armors, &Lookup::ArmorCount>({.category = Armors}, ArmorTable),
    equipmentList<&Lookup::Shields, &Lookup::ShieldCount>({.category = Shields}, ShieldTable),
    equipmentList<&Lookup::AdventuringItems, &Lookup::AdventuringItemCount>(
        {.category = Adventuring, .rule = {"Adventuring"}}, GeneralEquipmentTable),
    equipmentList<&Lookup::Animals, &Lookup::AnimalCount>(
        {.category = Animals, .rule = {"Animal"}}, GeneralEquipmentTable),
    equipmentList<&Lookup::ClothingItems, &Lookup::ClothingItemCount>(
        {.category = Clothing, .rule = {"Clothing"}}, GeneralEquipmentTable),
    equipmentList<&Lookup::MagicItems, &Lookup::MagicItemCount>(
        {.category = Magical, .rule = {"Magic", true}}, GeneralEquipmentTable),
    // A blood charm takes every equipment field of its row and keeps its own.
    equipmentList<&Lookup::BloodCharms, &Lookup::BloodCharmCount>(
        {.category = BloodCharms, .rule = {"Magic, Blood Charms", true, "Magic. Blood Charms"}},
        GeneralEquipmentTable),
    equipmentList<&Lookup::Potions, &Lookup::PotionCount>(
        {.category = Potions, .rule = {"Magic, Potions", true, "Magic. Potions"}}, GeneralEquipmentTable),
    equipmentList<&Lookup::Provisions, &Lookup::ProvisionCount>(
        {.category = Provisions, .rule = {"Provision"}}, GeneralEquipmentTable),
    equipmentList<&Lookup::Services, &Lookup::ServiceCount>(
        {.category = Services, .rule = {"Service"}, .offeredToCreatures = false}, GeneralEquipmentTable),
    equipmentList<&Lookup::Vehicles, &Lookup::VehicleCount>(
        {.category = Vehicles, .rule = {"Vehicle"}}, GeneralEquipmentTable),
    equipmentList<&Lookup::Valuables, &Lookup::ValuableCount>(
        {.category = Valuables, .rule = {"Valuable"}, .sorted = false, .offeredToCreatures = false},
        GeneralEquipmentTable)};
// clang-format on
inline constexpr int EquipmentListCount = static_cast<int>(std::tuple_size_v<decltype(EquipmentLists)>);

// f(list) for every equipment list, in the order above.
template <class F> constexpr void forEachEquipmentList(F&& f) {
    std::apply([&](const auto&... list) { (f(list), ...); }, EquipmentLists);
}
// f(table) for the equipment tables that feed one list each, in the lists' order.
template <class F> constexpr void forEachKindTable(F&& f) {
    forEachEquipmentList([&](const auto& list) {
        if constexpr (std::remove_cvref_t<decltype(*list.table)>::ownList) f(*list.table);
    });
}
// f(list) for the lists fed by that table (each table is of a type of its own).
template <class Table, class F> constexpr void forEachListOf(const Table&, F&& f) {
    forEachEquipmentList([&](const auto& list) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*list.table)>, Table>) f(list);
    });
}

// f(table) for every column table: the grid tables, the spell table and the equipment tables.
template <class F> constexpr void forEachColumnTable(F&& f) {
    forEachGridTable(f);
    f(SpellTable);
    forEachKindTable(f);
    f(GeneralEquipmentTable);
}

// ---- The tables of formats of their own ---------------------------------------------------------

// A table whose reader and writer are its own: a keyword table (one key and value per line), the
// name list or a fixed table (a row for each value or step, the store's slot by the row's place).
// Its title is the one the editor writes (none when no program writes the file); count is the
// store's count it sets (none for a fixed table); capacity the most entries it holds.
struct OwnTable {
    TableTexts texts;
    int32_t Lookup::*count = nullptr;
    int capacity = 0;
};

// clang-format off
inline constexpr OwnTable AttributeTable{
    {.file = "Attributes", .first = 1, .written = false}, nullptr, Lookup::AttributeCapacity};
inline constexpr OwnTable StepDiceTable{
    {.file = "RankRoll", .first = 1, .written = false}, nullptr, Lookup::DiceTextCapacity};
inline constexpr OwnTable SuccessLevelTable{
    {.file = "SuccessLevels", .first = 2, .written = false}, nullptr, Lookup::SuccessLevelCapacity};
inline constexpr OwnTable NameTable{
    {.file = "Names", .written = false}, &Lookup::NameCount, Lookup::NameCapacity};
// Slot 0 holds the default discipline.
inline constexpr OwnTable DisciplineTable{
    {.file = "Disciplines2", .title = "Ashenmoor 2 discipline datafile", .first = 1},
    &Lookup::DisciplineCount, Lookup::DisciplineCapacity};
// The capacity is the character builder's; the rule-table editor's store holds fewer.
inline constexpr OwnTable ThreadItemTable{
    {.file = "EqThread", .title = "Ashenmoor 2 Equipment/Thread Items datafile"},
    &Lookup::ThreadItemCount, Lookup::ThreadItemCapacity};
// clang-format on

// Every table file of the rule set, in the order LoadAll reads them.
struct TableFile {
    const char* file;
    bool written; // the rule-table editor writes it
    int capacity; // the most entries of one list it fills
};

// A column table's file. The general equipment table's capacity is that of its largest list.
template <class Table> constexpr TableFile tableFile(const Table& table) {
    int capacity = 0;
    if constexpr (Table::ownList)
        capacity = Table::capacity();
    else
        forEachListOf(table, [&](const auto& list) { capacity = std::max(capacity, list.capacity); });
    return {table.texts.file, table.texts.written, capacity};
}
constexpr TableFile tableFile(const OwnTable& table) {
    return {table.texts.file, table.texts.written, table.capacity};
}

inline constexpr TableFile ruleTableFiles[] = {
    tableFile(AttributeTable),
    tableFile(StepDiceTable),
    tableFile(SuccessLevelTable),
    tableFile(RaceTable),
    tableFile(TalentTable),
    tableFile(KnackTable),
    tableFile(CircleAbilityTable),
    tableFile(DisciplineTable),
    tableFile(ArtisanSkillTable),
    tableFile(KnowledgeSkillTable),
    tableFile(GeneralSkillTable),
    tableFile(NameTable),
    {SpellTable.texts.file, SpellTable.texts.written, Lookup::SpellCapacity}, // one spell list's
    tableFile(MissileWeaponTable),
    tableFile(MissileTable),
    tableFile(MeleeWeaponTable),
    tableFile(ThrowingWeaponTable),
    tableFile(ArmorTable),
    tableFile(ShieldTable),
    tableFile(GeneralEquipmentTable),
    tableFile(ThreadItemTable),
};

// The place of the table file of that name in ruleTableFiles (its size when there is none).
constexpr std::size_t tableFileIndex(std::string_view file) {
    std::size_t t = 0;
    while (t < std::size(ruleTableFiles) && file != ruleTableFiles[t].file)
        ++t;
    return t;
}

// ---- Reading ----------------------------------------------------------------------------------

// Reads one row's columns into the record (a shared one through a record of its own), in the
// file's order.
template <class Table, class Record>
void readColumns(lookup_detail::RowReader& row, Record& entry, const Table& table) {
    auto& record = writableRecordOf(entry);
    table.forEachColumn([&](const auto& column) {
        auto& value = record.*(column.field);
        constexpr ColumnKind kind = std::remove_cvref_t<decltype(column)>::kind;
        if constexpr (kind == ColumnKind::Text)
            row.text(value);
        else if constexpr (kind == ColumnKind::Weight)
            row.weight(value);
        else if constexpr (kind == ColumnKind::Cost)
            row.cost(value);
        else if constexpr (kind == ColumnKind::Number)
            row.integer(value);
        else
            row.single(value);
    });
}

// Reads the table's file into its list from its first slot (see readRowsToEnd); its count becomes
// the slot after the last row kept. A file that cannot be read leaves the list and count as they are.
template <class Table> void readTable(Lookup& l, const Table& table) {
    const int end = lookup_detail::readRowsToEnd(
        l.MemoryData, l.dataFile(table.texts.file), Table::headerTokens, Table::list(l), table.texts.first,
        [&table](lookup_detail::RowReader& row, auto& record) { readColumns(row, record, table); });
    if (end >= 0) Table::count(l) = end;
}

} // namespace rule_tables
