// Arbitrary bytes to the rule-table readers. Every input starts from a store in its fresh state
// that reads the input's files from memory and nothing else, so that a saved crash reproduces
// alone; what the writers put on disk (in /dev/shm when there is one) is read back and removed.
//
// Input: one flag byte, then sections separated by the byte 0xFF. A section is a selector byte
// (which table file, or one more creature file), a repeat byte when the selector's top bit is set,
// then the file's bytes. With a repeat byte the part after the first 0xFE is written 1 + 10 * repeat
// times up to a few beyond the table's capacity (tableCopies), so that small inputs reach every
// capacity; a creature section with a repeat byte is that many creature files (creatureCopies).
// Flag byte: bits 0-4 pick the reader (or every reader at once), bit 5 the store's thread-item
// capacity, bit 6 runs the spell upkeep, bit 7 the skill-table writer with a reload (after the
// skill reader, when the input gives a skill table). Every reader at once also writes
// every editable table as the rule-table editor does, reads them back and checks that the same
// tables come back: for the reader value 30 (bit 4 and the builder's order) through SaveAll and
// the disk, otherwise as the same table files in memory (SaveAll writes seventeen files and makes
// their bytes on threads).
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "Dialogs.h"
#include "FreshLookup.h"
#include "FuzzSupport.h"
#include "Lookup.h"
#include "LookupReader.h"
#include "RuleTables.h"

namespace fs = std::filesystem;

namespace {

using fuzz::check;

// The table files the store reads, by selector. The saved inputs pick their files by this order,
// so it stays as it is; every file of the rule set is in it once.
constexpr std::array<const char*, 21> tableFiles = {
    "Attributes",      "RankRoll",     "SuccessLevels", "Races",           "Talents",       "Knacks",
    "CircleAbilities", "Disciplines2", "ArtisanSkills", "KnowledgeSkills", "GeneralSkills", "Names",
    "Spells",          "Equipment",    "EqArmor",       "EqMelee",         "EqMissile",     "EqMissileWpn",
    "EqShields",       "EqThrowing",   "EqThread"};
static_assert(tableFiles.size() == std::size(rule_tables::ruleTableFiles));
static_assert(std::ranges::all_of(tableFiles, [](const char* file) {
    return rule_tables::tableFileIndex(file) < std::size(rule_tables::ruleTableFiles) &&
           std::ranges::count_if(tableFiles,
                                 [file](const char* other) { return std::string_view(file) == other; }) == 1;
}));
constexpr std::size_t creatureSelector = tableFiles.size();
constexpr std::size_t selectors = tableFiles.size() + 1;

const fs::path& folder() {
    static const fs::path path = fuzz::memoryFolder("lookup");
    return path;
}

const fs::path& dataFolder() {
    static const fs::path path = folder() / "Data";
    return path;
}

// The most entries of one kind a table file can hold, by selector: the copies a repeated part of
// one entry needs to fill the table and go beyond it. The equipment file's sections hold at most
// as many as its largest list, a spell list's (a repeated part of several spells fills as many lists).
constexpr std::array<int, tableFiles.size()> tableCapacity = [] {
    std::array<int, tableFiles.size()> capacity{};
    for (std::size_t t = 0; t < tableFiles.size(); ++t)
        capacity[t] = rule_tables::ruleTableFiles[rule_tables::tableFileIndex(tableFiles[t])].capacity;
    return capacity;
}();

// How often a repeat byte writes the repeated part of a table file: 1 + 10 * repeat, but no more
// than a few beyond the table's capacity (and at least beyond the largest list inside an entry,
// 50). More copies reach nothing new, and reading thousands of entries only to count them as left
// out made such inputs cost hundreds of times an average one.
std::size_t tableCopies(std::size_t table, unsigned repeat) {
    const auto limit = static_cast<std::size_t>(std::max(tableCapacity[table], 50) + 16);
    return std::min(1 + 10 * static_cast<std::size_t>(repeat), limit);
}

// The file's bytes of one section (the selector and repeat bytes already taken).
std::string expand(std::string_view content, bool repeated, std::size_t times) {
    const std::size_t mark = content.find('\xFE');
    if (!repeated || mark == std::string_view::npos) return std::string(content);
    std::string bytes(content.substr(0, mark));
    const std::string_view body = content.substr(mark + 1);
    bytes.reserve(bytes.size() + body.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        bytes.append(body);
    return bytes;
}

constexpr std::size_t creatureFiles = 600;

// The data folder of an input, in memory: the table files by selector and the creature files. The
// stores read from it, so an input writes no file to be read and nothing of an earlier input is
// left to read. The bytes belong to the caller; the paths are made once.
class InputFiles final : public MemoryFiles {
  public:
    InputFiles() {
        for (std::size_t t = 0; t < tableFiles.size(); ++t)
            tablePaths_[t] = (dataFolder() / (std::string(tableFiles[t]) + ".mo2data")).native();
        creatureFolder_ = dataFolder() / "Creatures";
        for (std::size_t c = 0; c < creatureFiles; ++c)
            creaturePaths_[c] = creatureFolder_ / ("c" + std::to_string(1000 + c) + ".mo2creature");
    }

    std::array<std::optional<std::string_view>, tableFiles.size()> tables{};
    std::array<std::string_view, creatureFiles> creatures{};
    std::size_t creatureCount = 0;

    void clear() {
        tables.fill(std::nullopt);
        creatureCount = 0;
    }

    std::optional<std::string_view> file(const fs::path& path) const override {
        const std::string& name = path.native();
        // A creature file's number is at a fixed place in its path.
        const std::string& first = creaturePaths_[0].native();
        const std::size_t digits = first.size() - std::string_view("0000.mo2creature").size();
        if (name.size() == first.size() && name.compare(0, digits, first, 0, digits) == 0) {
            std::size_t number = 0;
            const char* begin = name.data() + digits;
            const auto [end, error] = std::from_chars(begin, begin + 4, number);
            if (error == std::errc() && end == begin + 4 && number >= 1000 && number - 1000 < creatureCount &&
                name == creaturePaths_[number - 1000].native())
                return creatures[number - 1000];
            return std::nullopt;
        }
        for (std::size_t t = 0; t < tableFiles.size(); ++t)
            if (name == tablePaths_[t]) return tables[t];
        return std::nullopt;
    }

    std::vector<fs::path> filesIn(const fs::path& folder) const override {
        if (folder.native() != creatureFolder_.native()) return {};
        return {creaturePaths_.begin(), creaturePaths_.begin() + static_cast<std::ptrdiff_t>(creatureCount)};
    }

  private:
    std::array<std::string, tableFiles.size()> tablePaths_;
    fs::path creatureFolder_;
    std::array<fs::path, creatureFiles> creaturePaths_;
};

// The number of creature files of the same bytes that a repeat byte makes: one to eight, or from
// the top 16 values on a few less to a few more than the store holds. Most inputs read a few
// files, which costs far less than hundreds, and the capacity is still one byte away.
std::size_t creatureCopies(unsigned repeat) {
    if (repeat < 0xF0) return 1 + repeat % 8;
    return Lookup::CreatureCapacity - 8 + (repeat - 0xF0);
}

// Reads the sections into the input's files: the expanded table files into tableBytes, the
// creature files as views of the input; returns which table files they name.
std::array<bool, selectors> readSections(std::string_view rest,
                                         std::array<std::string, tableFiles.size()>& tableBytes,
                                         InputFiles& files) {
    std::array<bool, selectors> written{};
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
            const std::size_t copies = repeated ? creatureCopies(repeat) : 1;
            for (std::size_t i = 0; i < copies && files.creatureCount < creatureFiles; ++i)
                files.creatures[files.creatureCount++] = section;
        } else {
            tableBytes[which] = expand(section, repeated, tableCopies(which, repeat));
            files.tables[which] = tableBytes[which];
        }
    }
    return written;
}

void checkCounts(const Lookup& l) {
    check(l.NameCount >= 0 && l.NameCount <= Lookup::NameCapacity);
    check(l.DisciplineCount >= 0 && l.DisciplineCount < Lookup::DisciplineCapacity);
    rule_tables::forEachGridTable(
        [&](const auto& table) { check(table.count(l) >= 0 && table.count(l) <= table.capacity()); });
    check(l.SpellListCount >= 0 && l.SpellListCount <= Lookup::SpellListCapacity);
    for (int32_t count : l.SpellCount)
        check(count >= 0 && count <= Lookup::SpellCapacity);
    check(l.ThreadItemCount >= 0 && l.ThreadItemCount <= l.threadItemCapacity());
    check(l.CreatureCount >= 0 && l.CreatureCount <= Lookup::CreatureCapacity);
    rule_tables::forEachEquipmentList(
        [&](const auto& list) { check(list.count(l) >= 0 && list.count(l) <= list.capacity); });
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
        // The ranks the reader reached; the others do not exist yet and hold the defaults (going
        // through all of them would make every rank of every item for each input).
        for (const ThreadItemRank& rank : item.Ranks->first(item.Ranks->builtCount()))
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
            while (own < l.SpellListCount &&
                   l.SpellListKey[static_cast<std::size_t>(own)] != spell.Discipline)
                ++own;
            check(own == l.SpellListCount ||
                  l.SpellCount[static_cast<std::size_t>(own)] == Lookup::SpellCapacity);
        }
        if (sort)
            for (int s = 1; s < l.SpellCount[index]; ++s)
                check(!(l.Spells[index][static_cast<std::size_t>(s)]->Name <
                        l.Spells[index][static_cast<std::size_t>(s - 1)]->Name));
    }
}

bool sameSkill(const Skill& a, const Skill& b) {
    return a.Identifier == b.Identifier && a.Name == b.Name && a.TypeKey == b.TypeKey &&
           a.Official == b.Official && a.Reference == b.Reference;
}

bool sameGeneralSkill(const GeneralSkill& a, const GeneralSkill& b) {
    return sameSkill(a, b) && a.AttributeKey == b.AttributeKey &&
           a.AttributeModifier == b.AttributeModifier && a.Strain == b.Strain &&
           a.SkillSpecialisations == b.SkillSpecialisations;
}

template <class Table> void checkSorted(const Table& table, int count) {
    for (int i = 1; i < count; ++i)
        check(!(table[static_cast<std::size_t>(i)].Name < table[static_cast<std::size_t>(i - 1)].Name));
}

std::size_t tableIndex(std::string_view name) {
    std::size_t t = 0;
    while (t < tableFiles.size() && name != tableFiles[t])
        ++t;
    check(t < tableFiles.size());
    return t;
}

// Whether the files hold the file of any of the tables.
template <class... Tables> bool givesAny(const InputFiles& files, const Tables&... tables) {
    return (files.tables[tableIndex(tables.texts.file)].has_value() || ...);
}

// The table files of an input's writers, read back for a reload and removed from the disk, so that
// no input leaves a file behind.
using WrittenBytes = std::array<std::string, tableFiles.size()>;

// Takes one written table into bytes and the reload's files; false when it was not written.
bool takeWritten(std::size_t table, WrittenBytes& bytes, InputFiles& reload) {
    const fs::path file = dataFolder() / (std::string(tableFiles[table]) + ".mo2data");
    std::optional<std::string> read = fuzz::readFile(file);
    ::unlink(file.c_str());
    if (!read) return false;
    bytes[table] = std::move(*read);
    reload.tables[table] = bytes[table];
    return true;
}

// The files that the reloading stores read.
InputFiles& reloadFiles() {
    static InputFiles files;
    return files;
}

// The reset of a store whose readers wrote none of the largest records and no fixed table.
constexpr FreshLookup::Read noLargeRecords{
    .disciplines = false, .threadItems = false, .creatures = false, .fixedTables = false};

// The skill tables written and read back are the tables in memory, sorted.
void skillTablesRoundTrip(Lookup& l, FreshLookup& reload) {
    l.SortSkills();
    checkSorted(l.ArtisanSkills, l.ArtisanSkillCount);
    checkSorted(l.KnowledgeSkills, l.KnowledgeSkillCount);
    checkSorted(l.GeneralSkills, l.GeneralSkillCount);
    l.SaveSkillTables();
    InputFiles& files = reloadFiles();
    files.clear();
    WrittenBytes bytes;
    for (const char* word : {"Artisan", "Knowledge", "General"}) {
        check(takeWritten(tableIndex(std::string(word) + "Skills"), bytes, files));
        // The user skill tables are written beside them; nothing reads them back.
        const fs::path user = folder() / "UserData" / (std::string(word) + "Skills") /
                              ("User" + std::string(word) + "Skills.mo2data");
        ::unlink(user.c_str());
    }
    Lookup* again = &*reload;
    again->LoadSkills();
    check(again->ArtisanSkillCount == l.ArtisanSkillCount);
    check(again->KnowledgeSkillCount == l.KnowledgeSkillCount);
    check(again->GeneralSkillCount == l.GeneralSkillCount);
    for (int i = 0; i < l.ArtisanSkillCount; ++i)
        check(sameSkill(again->ArtisanSkills[static_cast<std::size_t>(i)],
                        l.ArtisanSkills[static_cast<std::size_t>(i)]));
    for (int i = 0; i < l.KnowledgeSkillCount; ++i)
        check(sameSkill(again->KnowledgeSkills[static_cast<std::size_t>(i)],
                        l.KnowledgeSkills[static_cast<std::size_t>(i)]));
    for (int i = 0; i < l.GeneralSkillCount; ++i)
        check(sameGeneralSkill(again->GeneralSkills[static_cast<std::size_t>(i)],
                               l.GeneralSkills[static_cast<std::size_t>(i)]));
    reload.reset(noLargeRecords);
    files.clear();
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

// The files SaveAll writes, in its order, as a store that read nothing writes them.
const Lookup::TableFiles& emptyTables() {
    static const Lookup::TableFiles files = editableTables(*std::make_unique<Lookup>(folder(), 0));
    return files;
}

// The names of the files SaveAll writes, in its order.
const std::vector<std::string>& editableNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, bytes] : emptyTables())
            list.push_back(name);
        return list;
    }();
    return names;
}

// The file of that table as a store that read nothing writes it.
const std::string& emptyTable(std::string_view name) {
    const auto found = std::ranges::find(emptyTables(), name, [](const auto& file) { return file.first; });
    check(found != emptyTables().end());
    return found->second;
}

// The editable tables read as the rule-table editor's LoadAll reads them, in its order (the
// disciplines name talents and circle abilities, the spell lists disciplines, the thread items
// talents and spells). The other tables are the input's files, read by the first load already. A
// reader none of whose files is given is passed over: it would find no file, and leave its tables
// as the fresh store holds them.
void loadEditable(Lookup& l, const InputFiles& files) {
    using namespace rule_tables;
    auto given = [&](const auto&... tables) { return givesAny(files, tables...); };
    bool equipment = given(GeneralEquipmentTable);
    forEachKindTable([&](const auto& table) { equipment = equipment || given(table); });
    std::string errors;
    if (given(RaceTable)) l.LoadRaces();
    if (given(TalentTable)) l.LoadTalents();
    if (given(KnackTable)) l.LoadKnacks();
    if (given(CircleAbilityTable)) l.LoadCircleAbilities();
    if (given(DisciplineTable)) l.LoadDisciplines(errors);
    if (given(ArtisanSkillTable, KnowledgeSkillTable, GeneralSkillTable)) l.LoadSkills();
    if (given(SpellTable)) l.LoadSpells();
    if (equipment) l.LoadEquipment();
    if (given(ThreadItemTable)) l.LoadThreadItems();
}

// The editable tables written as the rule-table editor writes them, then each of them read back:
// the files of the reloaded tables are the files written. Through SaveAll and the disk, or as the
// same files in memory, which costs a fraction of the seventeen files written, read and removed.
// The reload reads only the written files: the input's other tables and its creature files are no
// editable table, and the same bytes read again into a fresh store find nothing new. A table
// written as a store that read nothing writes it is left out of the reload too: reading it back,
// the same for every such input, ran once at the start (for a store that read nothing,
// readNothing), and its reader, passed over, leaves its tables as the fresh store holds them (for
// the largest records, with nothing to put back). Most inputs give a few tables, and reading the
// others back took half the time of an input that gives none.
void saveAllRoundTrip(Lookup& l, FreshLookup& reload, const InputFiles& input, bool throughDisk,
                      bool readNothing = false) {
    InputFiles& files = reloadFiles();
    files.clear();
    WrittenBytes bytes;
    if (throughDisk) {
        // The tables the input holds are on disk, as in the editor, which saves over what it read.
        for (const std::string& name : editableNames())
            if (const std::optional<std::string_view>& bytes = input.tables[tableIndex(name)])
                fuzz::writeFile(dataFolder() / (name + ".mo2data"), *bytes);
        const bool saved = l.SaveAll(UnreadTables::Write); // a failed save has said why and replaced nothing
        bool complete = true;
        for (const std::string& name : editableNames())
            complete = takeWritten(tableIndex(name), bytes, files) && complete;
        if (!saved) {
            files.clear();
            return;
        }
        check(complete);
    } else {
        Lookup::TableFiles written = editableTables(l);
        check(written.size() == editableNames().size());
        for (auto& [name, file] : written) {
            const std::size_t table = tableIndex(name);
            bytes[table] = std::move(file);
            files.tables[table] = bytes[table];
        }
    }
    for (const std::string& name : editableNames()) {
        const std::size_t t = tableIndex(name);
        const bool empty = bytes[t] == emptyTable(name);
        check(empty || !readNothing);
        if (empty && !readNothing) files.tables[t] = std::nullopt;
    }
    const FreshLookup::Read reread{.disciplines = givesAny(files, rule_tables::DisciplineTable),
                                   .threadItems = givesAny(files, rule_tables::ThreadItemTable),
                                   .creatures = false,
                                   .fixedTables = false};
    Lookup& again = *reload;
    check(again.threadItemCapacity() >= l.ThreadItemCount);
    loadEditable(again, files);
    checkCounts(again);
    const Lookup::TableFiles reloaded = editableTables(again);
    check(reloaded.size() == editableNames().size());
    for (std::size_t i = 0; i < reloaded.size(); ++i)
        check(reloaded[i].first == editableNames()[i] &&
              reloaded[i].second == bytes[tableIndex(reloaded[i].first)]);
    reload.reset(reread);
    files.clear();
}

void load(Lookup& l, unsigned reader, const std::array<bool, selectors>& written) {
    std::string errors;
    switch (reader) {
    case 0:
        l.LoadAttributes();
        break;
    case 1:
        l.LoadStepToDice();
        break;
    case 2:
        l.LoadSuccessLevels();
        break;
    case 3:
        l.LoadRaces();
        break;
    case 4:
        l.LoadTalents();
        break;
    case 5:
        l.LoadKnacks();
        break;
    case 6:
        l.LoadCircleAbilities();
        break;
    case 7:
        l.LoadDisciplines(errors);
        break;
    case 8:
        l.LoadSkills();
        break;
    case 9:
        l.LoadNames();
        break;
    case 10:
        // The spell lists name their disciplines when those are read first.
        if (written[7]) l.LoadDisciplines(errors);
        l.LoadSpells();
        break;
    case 11:
        l.LoadEquipment();
        break;
    case 12:
        if (written[4]) l.LoadTalents();
        if (written[12]) l.LoadSpells();
        l.LoadThreadItems();
        break;
    case 13:
        l.LoadCreatures();
        break;
    default:
        l.LoadAll(errors, nullptr,
                  reader % 2 ? LoadSequence::RuleTableEditor : LoadSequence::CharacterBuilder);
        break;
    }
}

// Which tables of the largest records, and whether the fixed tables, the readers of load() can have
// written. A reader of such a record whose file the input does not give (or, for the creatures,
// no file in their folder) returns before it touches its table.
FreshLookup::Read readsOf(unsigned reader, const std::array<bool, selectors>& written) {
    const bool all = reader >= 14;
    return {.disciplines = written[tableIndex("Disciplines2")] && (all || reader == 7 || reader == 10),
            .threadItems = written[tableIndex("EqThread")] && (all || reader == 12),
            .creatures = written[creatureSelector] && (all || reader == 13),
            .fixedTables = all || reader <= 2};
}

// The files of the current input.
InputFiles& inputFiles() {
    static InputFiles files;
    return files;
}

// The stores of the builder's and the editor's capacity, and one for reading written tables back;
// made before the first input, as each takes longer than many inputs.
FreshLookup& store(int threadItemCapacity) {
    static FreshLookup builder(folder(), Lookup::ThreadItemCapacity, &inputFiles());
    static FreshLookup editor(folder(), Lookup::EditorThreadItemCapacity, &inputFiles());
    return threadItemCapacity == Lookup::EditorThreadItemCapacity ? editor : builder;
}

// The store that reads written tables back. A reader resets every thread item of its store before
// it reads, so the tables of an input with few thread items go back into a store that holds few.
constexpr int fewThreadItems = 16;

FreshLookup& reloadStore(int threadItems = 0) {
    static FreshLookup few(folder(), fewThreadItems, &reloadFiles());
    static FreshLookup all(folder(), Lookup::ThreadItemCapacity, &reloadFiles());
    return threadItems <= fewThreadItems ? few : all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // An input that fills whole tables costs a hundred times a small one: each input's energy is
    // scaled by its running time, or a run spends most of its time on those. No other process adds
    // to the corpus of a run by hand, so it is not read again every second.
    fuzz::defaultFuzzerFlags(argc, argv, {"-entropic_scale_per_exec_time=1", "-reload=0"});
    static SilentDialogs silent;
    setDialogs(&silent);
    fs::create_directories(dataFolder()); // where the writers write
    store(Lookup::ThreadItemCapacity);
    store(Lookup::EditorThreadItemCapacity);
    reloadStore(0);
    reloadStore(Lookup::ThreadItemCapacity);
    editableNames();
    // The round trip of skill tables read from no file (empty), which every input that gives none
    // would repeat.
    FreshLookup& fresh = store(Lookup::ThreadItemCapacity);
    fresh->LoadSkills();
    skillTablesRoundTrip(*fresh, reloadStore());
    fresh.reset(noLargeRecords);
    // The same for the editable tables of a store that read nothing, with the discipline and
    // thread-item tables that such an input's round trip leaves out.
    saveAllRoundTrip(*fresh, reloadStore(), inputFiles(), false, true);
    fresh.reset(noLargeRecords);
    lookup_detail::forgetReadings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    const unsigned reader = (flags & 0x1F) % 16;
    InputFiles& input = inputFiles();
    input.clear();
    std::array<std::string, tableFiles.size()> tableBytes;
    const auto written =
        readSections(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), tableBytes, input);

    FreshLookup& fresh =
        store((flags & 0x20) ? Lookup::EditorThreadItemCapacity : Lookup::ThreadItemCapacity);
    Lookup& l = *fresh;
    load(l, reader, written);
    checkCounts(l);
    fresh.note();
    if (flags & 0x40) spellUpkeep(l, (flags & 1) != 0);
    // Only a store that read skill table files holds skills to write: the tables of any other one
    // are empty, and their round trip, the same for every such input, ran once at the start. The
    // skill reader alone fills them as every reader at once does (no other table goes into them),
    // and the writes to the disk took a tenth of the time of all inputs after every reader.
    using rule_tables::ArtisanSkillTable, rule_tables::KnowledgeSkillTable, rule_tables::GeneralSkillTable;
    if ((flags & 0x80) && reader == 8 &&
        givesAny(input, ArtisanSkillTable, KnowledgeSkillTable, GeneralSkillTable))
        skillTablesRoundTrip(l, reloadStore());
    if (reader >= 14) saveAllRoundTrip(l, reloadStore(l.ThreadItemCount), input, (flags & 0x1F) == 30);
    fresh.reset(readsOf(reader, written));
    input.clear();
    // The readings noted for the input's files go too, and with them the problems they kept: each
    // input then frees all it took but the place of a file read for the first time, and the leak
    // check runs no input a second time but the first to read a file.
    lookup_detail::forgetReadings();
    return 0;
}
