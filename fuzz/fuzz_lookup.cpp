// Arbitrary bytes to the rule-table readers. Every input starts from a data folder in memory
// (/dev/shm when there is one) that holds its files and nothing else, and a store in its fresh
// state, so that a saved crash reproduces alone.
//
// Input: one flag byte, then sections separated by the byte 0xFF. A section is a selector byte
// (which table file, or one more creature file), a repeat byte when the selector's top bit is set,
// then the file's bytes. With a repeat byte the part after the first 0xFE is written 1 + 10 * repeat
// times, so that small inputs reach every capacity.
// Flag byte: bits 0-4 pick the reader (or every reader at once), bit 5 the store's thread-item
// capacity, bit 6 runs the spell upkeep, bit 7 the skill-table writer with a reload. Every reader
// at once also saves every editable table as the rule-table editor does, reads them back and
// checks that the same tables come back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "FuzzSupport.h"
#include "Dialogs.h"
#include "FreshLookup.h"
#include "Lookup.h"

namespace fs = std::filesystem;

namespace {

using fuzz::check;

// The table files the store reads, by selector.
constexpr std::array<const char*, 21> tableFiles = {
    "Attributes",   "RankRoll",   "SuccessLevels", "Races",       "Talents",      "Knacks",
    "CircleAbilities", "Disciplines2", "ArtisanSkills", "KnowledgeSkills", "GeneralSkills", "Names",
    "Spells",       "Equipment",  "EqArmor",       "EqMelee",     "EqMissile",    "EqMissileWpn",
    "EqShields",    "EqThrowing", "EqThread"};
constexpr std::size_t creatureSelector = tableFiles.size();
constexpr std::size_t selectors = tableFiles.size() + 1;

const fs::path& folder() {
    static const fs::path path = fuzz::memoryFolder("lookup");
    return path;
}

// The file's bytes of one section (the selector and repeat bytes already taken).
std::string expand(std::string_view content, bool repeated, unsigned repeat) {
    const std::size_t mark = content.find('\xFE');
    if (!repeated || mark == std::string_view::npos) return std::string(content);
    std::string bytes(content.substr(0, mark));
    const std::string_view body = content.substr(mark + 1);
    const std::size_t times = 1 + 10 * static_cast<std::size_t>(repeat);
    bytes.reserve(bytes.size() + body.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        bytes.append(body);
    return bytes;
}

// The files of an input below the data folder, by slot: the table files by selector, then the
// creature files.
constexpr std::size_t creatureFiles = 600;
constexpr std::size_t fileSlots = tableFiles.size() + creatureFiles;
using FolderFiles = std::array<std::optional<std::string>, fileSlots>;

std::string slotName(std::size_t slot) {
    if (slot < tableFiles.size()) return std::string(tableFiles[slot]) + ".mo2data";
    return "Creatures/c" + std::to_string(1000 + slot - tableFiles.size()) + ".mo2creature";
}

// Reads the sections into files; returns which table files they name.
std::array<bool, selectors> readSections(std::string_view rest, FolderFiles& files) {
    std::array<bool, selectors> written{};
    std::size_t creatures = 0;
    while (!rest.empty()) {
        const std::size_t cut = rest.find('\xFF');
        std::string_view section = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (section.empty()) continue;
        const auto selector = static_cast<unsigned char>(section[0]);
        section.remove_prefix(1);
        const bool repeated = (selector & 0x80) != 0;
        unsigned repeat = 0;
        if (repeated && !section.empty()) {
            repeat = static_cast<unsigned char>(section[0]);
            section.remove_prefix(1);
        }
        const std::size_t which = (selector & 0x7F) % selectors;
        written[which] = true;
        if (which == creatureSelector) {
            // The repeat makes that many creature files of the same bytes.
            const std::size_t copies = repeated ? 1 + 2 * static_cast<std::size_t>(repeat) : 1;
            for (std::size_t i = 0; i < copies && creatures < creatureFiles; ++i, ++creatures)
                files[tableFiles.size() + creatures] = std::string(section);
        } else {
            files[which] = expand(section, repeated, repeat);
        }
    }
    return written;
}

// Makes the data folder hold exactly the files of an input. What the previous input left there is
// remembered (a hash of each file's bytes), so only the files that differ are removed or written
// (the creature folder may hold hundreds); after an input whose writers changed the folder it is
// emptied and written anew. Nothing of it lives on the heap, so that an input frees what it takes
// and the fuzzer's leak check does not run it twice.
class DataFolder {
  public:
    explicit DataFolder(fs::path base) : base_(std::move(base)), data_(base_ / "Data") {}

    void fill(const FolderFiles& files) {
        if (!known_) {
            std::error_code error;
            fs::remove_all(data_, error);
            fs::remove_all(base_ / "UserData", error);
            fs::create_directories(data_ / "Creatures");
            held_.fill(std::nullopt);
        }
        // Copies of the same bytes in a row become hard links of the first.
        const std::string* lastBytes = nullptr;
        std::size_t lastSlot = 0;
        for (std::size_t slot = 0; slot < fileSlots; ++slot) {
            const std::optional<std::string>& bytes = files[slot];
            std::optional<std::size_t>& held = held_[slot];
            const std::optional<std::size_t> wanted =
                bytes ? std::optional<std::size_t>(std::hash<std::string>{}(*bytes)) : std::nullopt;
            if (held == wanted) continue;
            const fs::path file = data_ / slotName(slot);
            if (held) ::unlink(file.c_str()); // it may be a link of another file
            held = wanted;
            if (!bytes) continue;
            if (!lastBytes || *lastBytes != *bytes ||
                ::link((data_ / slotName(lastSlot)).c_str(), file.c_str()) != 0)
                fuzz::writeFile(file, *bytes);
            lastBytes = &*bytes;
            lastSlot = slot;
        }
        known_ = true;
    }

    // The input's writers have changed the folder.
    void written() { known_ = false; }

  private:
    fs::path base_;
    fs::path data_;
    std::array<std::optional<std::size_t>, fileSlots> held_{};
    bool known_ = false;
};

void checkCounts(const Lookup& l) {
    check(l.NameCount >= 0 && l.NameCount <= Lookup::NameCapacity);
    check(l.RaceCount >= 0 && l.RaceCount <= Lookup::RaceCapacity);
    check(l.DisciplineCount >= 0 && l.DisciplineCount < Lookup::DisciplineCapacity);
    check(l.TalentCount >= 0 && l.TalentCount <= Lookup::TalentCapacity);
    check(l.KnackCount >= 0 && l.KnackCount <= Lookup::KnackCapacity);
    check(l.CircleAbilityCount >= 0 && l.CircleAbilityCount <= Lookup::CircleAbilityCapacity);
    check(l.ArtisanSkillCount >= 0 && l.ArtisanSkillCount <= Lookup::ArtisanSkillCapacity);
    check(l.KnowledgeSkillCount >= 0 && l.KnowledgeSkillCount <= Lookup::KnowledgeSkillCapacity);
    check(l.GeneralSkillCount >= 0 && l.GeneralSkillCount <= Lookup::GeneralSkillCapacity);
    check(l.SpellListCount >= 0 && l.SpellListCount <= Lookup::SpellListCapacity);
    for (int32_t count : l.SpellCount)
        check(count >= 0 && count <= Lookup::SpellCapacity);
    check(l.ThreadItemCount >= 0 && l.ThreadItemCount <= l.threadItemCapacity());
    check(l.CreatureCount >= 0 && l.CreatureCount <= Lookup::CreatureCapacity);
    const std::array<std::pair<int32_t, int>, 19> equipment = {{
        {l.AdventuringItemCount, Lookup::AdventuringItemCapacity},
        {l.AnimalCount, Lookup::AnimalCapacity},
        {l.ClothingItemCount, Lookup::ClothingItemCapacity},
        {l.MagicItemCount, Lookup::MagicItemCapacity},
        {l.BloodCharmCount, Lookup::BloodCharmCapacity},
        {l.PotionCount, Lookup::PotionCapacity},
        {l.ProvisionCount, Lookup::ProvisionCapacity},
        {l.ServiceCount, Lookup::ServiceCapacity},
        {l.VehicleCount, Lookup::VehicleCapacity},
        {l.ThrowingWeaponCount, Lookup::ThrowingWeaponCapacity},
        {l.MeleeWeaponCount, Lookup::MeleeWeaponCapacity},
        {l.MissileWeaponCount, Lookup::MissileWeaponCapacity},
        {l.MissileCount, Lookup::MissileCapacity},
        {l.ArmorCount, Lookup::ArmorCapacity},
        {l.ShieldCount, Lookup::ShieldCapacity},
        {l.ValuableCount, Lookup::ValuableCapacity},
        {l.NameCount, Lookup::NameCapacity},
        {l.TalentCount, Lookup::TalentCapacity},
        {l.KnackCount, Lookup::KnackCapacity},
    }};
    for (const auto& [count, capacity] : equipment)
        check(count >= 0 && count <= capacity);
    for (int d = 1; d <= l.DisciplineCount; ++d) {
        const Discipline& discipline = l.Disciplines[static_cast<std::size_t>(d)];
        check(discipline.NumberOfCircles >= 0 && discipline.NumberOfCircles < Discipline::circleSlots);
        for (int c = 1; c <= discipline.NumberOfCircles; ++c) {
            const int talents = discipline.Circles[static_cast<std::size_t>(c)].NumberOfTalents;
            check(talents >= 0 && talents < Circle::talentSlots);
        }
    }
    for (int i = 0; i < l.ThreadItemCount; ++i) {
        const ThreadItem& item = l.ThreadItems[static_cast<std::size_t>(i)];
        check(item.MaxRank >= 0 && item.MaxRank < ThreadItem::RankCapacity);
        for (const ThreadItemRank& rank : item.Ranks)
            check(rank.TalentCount >= 0 && rank.TalentCount <= ThreadItemRank::ListCapacity &&
                  rank.SpellCount >= 0 && rank.SpellCount <= ThreadItemRank::ListCapacity);
    }
    for (int i = 0; i < l.CreatureCount; ++i) {
        const Creature& c = l.Creatures[static_cast<std::size_t>(i)];
        check(c.AttackTypeCount >= 0 && c.AttackTypeCount <= Creature::AttackCapacity);
        check(c.PowerCount >= 0 && c.PowerCount <= Creature::PowerCapacity);
        check(c.EquipmentCount >= 0 && c.EquipmentCount <= Creature::EquipmentCapacity);
    }
}

int totalSpells(const Lookup& l) {
    int total = 0;
    for (int list = 0; list < l.SpellListCount; ++list)
        total += l.SpellCount[static_cast<std::size_t>(list)];
    return total;
}

// Misfiled spells move to their own list when it has room; no spell is lost, no list stays empty.
void spellUpkeep(Lookup& l, bool sort) {
    const int before = totalSpells(l);
    if (sort)
        l.SortSpells();
    else
        l.DistributeSpells();
    checkCounts(l);
    check(totalSpells(l) == before);
    for (int list = 0; list < l.SpellListCount; ++list) {
        const auto index = static_cast<std::size_t>(list);
        check(l.SpellCount[index] > 0);
        for (int s = 0; s < l.SpellCount[index]; ++s) {
            const Spell& spell = l.Spells[index][static_cast<std::size_t>(s)];
            if (spell.Discipline == l.SpellListKey[index]) continue;
            int own = 0;
            while (own < l.SpellListCount && l.SpellListKey[static_cast<std::size_t>(own)] != spell.Discipline)
                ++own;
            check(own == l.SpellListCount || l.SpellCount[static_cast<std::size_t>(own)] == Lookup::SpellCapacity);
        }
        if (sort)
            for (int s = 1; s < l.SpellCount[index]; ++s)
                check(!(l.Spells[index][static_cast<std::size_t>(s)].Name <
                        l.Spells[index][static_cast<std::size_t>(s - 1)].Name));
    }
}

bool sameSkill(const Skill& a, const Skill& b) {
    return a.Identifier == b.Identifier && a.Name == b.Name && a.TypeKey == b.TypeKey &&
           a.Official == b.Official && a.Reference == b.Reference;
}

bool sameGeneralSkill(const GeneralSkill& a, const GeneralSkill& b) {
    return sameSkill(a, b) && a.AttributeKey == b.AttributeKey && a.AttributeModifier == b.AttributeModifier &&
           a.Strain == b.Strain && a.SkillSpecialisations == b.SkillSpecialisations;
}

template <class Table> void checkSorted(const Table& table, int count) {
    for (int i = 1; i < count; ++i)
        check(!(table[static_cast<std::size_t>(i)].Name < table[static_cast<std::size_t>(i - 1)].Name));
}

// The skill tables written and read back are the tables in memory, sorted.
void skillTablesRoundTrip(Lookup& l, FreshLookup& reload) {
    l.SortSkills();
    checkSorted(l.ArtisanSkills, l.ArtisanSkillCount);
    checkSorted(l.KnowledgeSkills, l.KnowledgeSkillCount);
    checkSorted(l.GeneralSkills, l.GeneralSkillCount);
    l.SaveSkillTables();
    Lookup* again = &*reload;
    again->LoadSkills();
    check(again->ArtisanSkillCount == l.ArtisanSkillCount);
    check(again->KnowledgeSkillCount == l.KnowledgeSkillCount);
    check(again->GeneralSkillCount == l.GeneralSkillCount);
    for (int i = 0; i < l.ArtisanSkillCount; ++i)
        check(sameSkill(again->ArtisanSkills[static_cast<std::size_t>(i)], l.ArtisanSkills[static_cast<std::size_t>(i)]));
    for (int i = 0; i < l.KnowledgeSkillCount; ++i)
        check(sameSkill(again->KnowledgeSkills[static_cast<std::size_t>(i)],
                        l.KnowledgeSkills[static_cast<std::size_t>(i)]));
    for (int i = 0; i < l.GeneralSkillCount; ++i)
        check(sameGeneralSkill(again->GeneralSkills[static_cast<std::size_t>(i)],
                               l.GeneralSkills[static_cast<std::size_t>(i)]));
    reload.reset();
}

// The editable table files of a store, as the rule-table editor writes them.
Lookup::TableFiles editableTables(Lookup& l) {
    Lookup::TableFiles files;
    l.SaveRaces(files);
    l.SaveTalents(files);
    l.SaveSkills(files);
    l.SaveDisciplines(files);
    l.SaveCircleAbilities(files);
    l.SaveSpells(files);
    l.SaveEquipment(files);
    l.SaveKnacks(files);
    return files;
}

// SaveAll, then every table read back: the files of the reloaded tables are the files written.
void saveAllRoundTrip(Lookup& l, FreshLookup& reload) {
    if (!l.SaveAll()) return; // a failed save has said why and replaced nothing
    const Lookup::TableFiles written = editableTables(l);
    Lookup& again = *reload;
    check(again.threadItemCapacity() >= l.ThreadItemCount);
    std::string errors;
    again.LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
    checkCounts(again);
    check(editableTables(again) == written);
    reload.reset();
}

void load(Lookup& l, unsigned reader, const std::array<bool, selectors>& written) {
    std::string errors;
    switch (reader) {
    case 0: l.LoadAttributes(); break;
    case 1: l.LoadStepToDice(); break;
    case 2: l.LoadSuccessLevels(); break;
    case 3: l.LoadRaces(); break;
    case 4: l.LoadTalents(); break;
    case 5: l.LoadKnacks(); break;
    case 6: l.LoadCircleAbilities(); break;
    case 7: l.LoadDisciplines(errors); break;
    case 8: l.LoadSkills(); break;
    case 9: l.LoadNames(); break;
    case 10:
        // The spell lists name their disciplines when those are read first.
        if (written[7]) l.LoadDisciplines(errors);
        l.LoadSpells();
        break;
    case 11: l.LoadEquipment(); break;
    case 12:
        if (written[4]) l.LoadTalents();
        if (written[12]) l.LoadSpells();
        l.LoadThreadItems();
        break;
    case 13: l.LoadCreatures(); break;
    default:
        l.LoadAll(errors, nullptr, reader % 2 ? LoadSequence::RuleTableEditor : LoadSequence::CharacterBuilder);
        break;
    }
}

// The stores of the builder's and the editor's capacity, and one for reading written tables back;
// made before the first input, as each takes longer than many inputs.
FreshLookup& store(int threadItemCapacity) {
    static FreshLookup builder(folder(), Lookup::ThreadItemCapacity);
    static FreshLookup editor(folder(), Lookup::EditorThreadItemCapacity);
    return threadItemCapacity == Lookup::EditorThreadItemCapacity ? editor : builder;
}

// The store that reads written tables back. A reader resets every thread item of its store before
// it reads, so the tables of an input with few thread items go back into a store that holds few.
constexpr int fewThreadItems = 16;

FreshLookup& reloadStore(int threadItems = 0) {
    static FreshLookup few(folder(), fewThreadItems);
    static FreshLookup all(folder(), Lookup::ThreadItemCapacity);
    return threadItems <= fewThreadItems ? few : all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static SilentDialogs silent;
    setDialogs(&silent);
    store(Lookup::ThreadItemCapacity);
    store(Lookup::EditorThreadItemCapacity);
    reloadStore(0);
    reloadStore(Lookup::ThreadItemCapacity);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    static DataFolder dataFolder(folder());
    auto files = std::make_unique<FolderFiles>();
    const auto written = readSections(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), *files);
    dataFolder.fill(*files);
    files.reset();

    FreshLookup& fresh = store((flags & 0x20) ? Lookup::EditorThreadItemCapacity : Lookup::ThreadItemCapacity);
    Lookup& l = *fresh;
    load(l, (flags & 0x1F) % 16, written);
    checkCounts(l);
    fresh.note();
    if (flags & 0x40) spellUpkeep(l, (flags & 1) != 0);
    if (flags & 0x80) {
        dataFolder.written();
        skillTablesRoundTrip(l, reloadStore());
    }
    if ((flags & 0x1F) % 16 >= 14) {
        dataFolder.written();
        saveAllRoundTrip(l, reloadStore(l.ThreadItemCount));
    }
    fresh.reset();
    return 0;
}
