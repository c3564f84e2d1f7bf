#pragma once
// The rule-table store: every rule table of the game in fixed-capacity arrays, each with its count
// beside it, read from the data folder at start-up and read directly by the rest of the program.
//
// Counting rules that every user of the tables relies on:
//  - tables filled from index 0 hold their entries at 0..count-1;
//  - the races sit at 1..RaceCount-1 (index 0 holds a default race);
//  - the disciplines sit at 1..DisciplineCount (index 0 holds a default discipline);
//  - spell list L holds SpellCount[L] spells, and the lists are 0..SpellListCount-1.
//
// The tables are held in FixedList: room for every entry up to the capacity, but memory only for
// the entries reached so far.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Attribute.h"
#include "CircleAbility.h"
#include "Creature.h"
#include "Discipline.h"
#include "Equipment.h"
#include "FixedList.h"
#include "KeyIndex.h"
#include "Knack.h"
#include "MemoryFiles.h"
#include "Race.h"
#include "Skill.h"
#include "SharedRecord.h"
#include "Spell.h"
#include "SuccessLevel.h"
#include "Talent.h"
#include "ThreadItem.h"

// How far the loading has come: the splash window's progress bar implements it.
class LoadProgress {
  public:
    virtual ~LoadProgress() = default;
    // Position 0..100; the bar shows it at once.
    virtual void setPosition(int position) = 0;
};

// The programs load the tables in slightly different sequences.
enum class LoadSequence {
    CharacterBuilder, // every table, success levels included; bar 0, 7, 14, ..., 91, 100
    RuleTableEditor,  // every table but the success levels; bar 0, 7, ..., 84, 100
};

// How the last reading of a table file went, from the best to the worst. Whole also stands for a
// file never read.
enum class FileReading {
    Whole,
    LeftOut, // more entries than fit; those beyond were left out
    Misread, // an entry or row left out or misread, or a value replaced by its default
    Empty,   // the file held nothing
    Cut,     // a word where a number belongs, or the end inside an entry or the header: the rest was not read
    Missing, // the file could not be opened: nothing was read
};

// A table's reading with the first of the problems that made it fall short, as they were shown.
struct TableReport {
    FileReading reading = FileReading::Whole;
    std::vector<std::string> problems;
    long long problemCount = 0;
};

// What a save does with the files that were not read whole (rule tables, creature files): write
// them too, or leave them as they are.
enum class UnreadTables { Write, Keep };
// Asked once by a save, after every table is written to its temporary file and before any is
// replaced, with those among them whose reading was not whole and those read whole, which either
// answer writes (each in writing order): what becomes of the first, or nothing to write no table
// at all.
using UnreadTablesChoice = std::function<std::optional<UnreadTables>(const std::vector<std::string>& unread,
                                                                     const std::vector<std::string>& whole)>;

// One entry of the creature folder as the scan found it. A file not read whole is one the scan
// skipped (empty, only a title, unreadable, beyond the capacity) or one whose reading met a problem
// (it ended early, a line was not understood, a value was not a number, blocks beyond the capacity,
// a flag line of another text).
struct CreatureFileReading {
    std::string File;      // its name in the creature folder
    bool Whole = true;     // read to its end mark without a problem (or written by this run)
    bool Removable = true; // a file a save may replace or remove (not a folder or another entry)
    std::string Problem;   // when not whole: what was wrong, for the user
    // When not whole and its creature holds a slot: that creature as it was read, so that an edit
    // since can be told.
    std::shared_ptr<const Creature> AsRead;
};

class Lookup {
  public:
    static constexpr int DiceTextCapacity = 101;
    static constexpr int SuccessLevelCapacity = 101;
    static constexpr int NameCapacity = 2000;
    static constexpr int RaceCapacity = 40;
    static constexpr int AttributeCapacity = 151;
    static constexpr int DisciplineCapacity = 100;
    static constexpr int TalentCapacity = 500;
    static constexpr int KnackCapacity = 300;
    static constexpr int CircleAbilityCapacity = 200;
    static constexpr int ArtisanSkillCapacity = 200;
    static constexpr int KnowledgeSkillCapacity = 200;
    static constexpr int GeneralSkillCapacity = 500;
    static constexpr int SpellListCapacity = 20;
    static constexpr int SpellCapacity = 250; // per list
    static constexpr int AdventuringItemCapacity = 120;
    static constexpr int AnimalCapacity = 40;
    static constexpr int ClothingItemCapacity = 120;
    static constexpr int MagicItemCapacity = 60;
    static constexpr int BloodCharmCapacity = 60;
    static constexpr int PotionCapacity = 60;
    static constexpr int ProvisionCapacity = 60;
    static constexpr int ServiceCapacity = 40;
    static constexpr int VehicleCapacity = 40;
    static constexpr int ThrowingWeaponCapacity = 40;
    static constexpr int MeleeWeaponCapacity = 120;
    static constexpr int MissileWeaponCapacity = 50;
    static constexpr int MissileCapacity = 120;
    static constexpr int ArmorCapacity = 120;
    static constexpr int ShieldCapacity = 60;
    static constexpr int ValuableCapacity = 30;
    // The character builder holds 400 thread items; the rule-table editor and the creature
    // builder hold 200 (constructor argument).
    static constexpr int ThreadItemCapacity = 400;
    static constexpr int EditorThreadItemCapacity = 200;
    static constexpr int CreatureCapacity = 500;
    static constexpr int FibonacciCapacity = 100;
    static constexpr int CreatureLPCapacity = 41;
    static constexpr int MaxStep = 100;
    static constexpr int MaxAttributeValue = 150;

    // Folder of the program; every table file lies below it ("Data/Talents.mo2data").
    std::filesystem::path BasePath;
    // When set, the readers take every table and creature file from it instead of the disk (a file
    // it does not hold is missing); the writers still write files. Not owned; the programs leave it
    // null.
    const MemoryFiles* MemoryData = nullptr;

    std::array<std::string, DiceTextCapacity> DiceTexts{};          // index = step; 0 stays empty
    std::array<SuccessLevel, SuccessLevelCapacity> SuccessLevels{}; // rows 2..50 are read
    FixedList<std::string, NameCapacity> Names{};
    int32_t NameCount = 0;
    FixedList<Race, RaceCapacity> Races{};
    int32_t RaceCount = 0;
    std::array<Attribute, AttributeCapacity> Attributes{}; // index = attribute value
    FixedList<Discipline, DisciplineCapacity> Disciplines{};
    int32_t DisciplineCount = 0;
    FixedList<Talent, TalentCapacity> Talents{};
    int32_t TalentCount = 0;
    // Shared records: a character's knacks share them with the table.
    FixedList<SharedRecord<Knack>, KnackCapacity> Knacks{};
    int32_t KnackCount = 0;
    FixedList<CircleAbility, CircleAbilityCapacity> CircleAbilities{};
    int32_t CircleAbilityCount = 0;
    FixedList<Skill, ArtisanSkillCapacity> ArtisanSkills{};
    int32_t ArtisanSkillCount = 0;
    FixedList<Skill, KnowledgeSkillCapacity> KnowledgeSkills{};
    int32_t KnowledgeSkillCount = 0;
    FixedList<GeneralSkill, GeneralSkillCapacity> GeneralSkills{};
    int32_t GeneralSkillCount = 0;

    std::array<FixedList<SharedRecord<Spell>, SpellCapacity>, SpellListCapacity> Spells{};
    std::array<int32_t, SpellListCapacity> SpellCount{};
    std::array<std::string, SpellListCapacity> SpellListKey{};  // discipline text of the spells
    std::array<std::string, SpellListCapacity> SpellListName{}; // name of that discipline
    std::array<std::string, SpellListCapacity> SpellListThreadWeaving{};
    std::array<std::string, SpellListCapacity> SpellListSpellcasting{};
    int32_t SpellListCount = 0;
    // Each spell list's index by name, kept for the character reader from one load to the next; it
    // sees for itself when its list has changed.
    std::array<HeldKeyIndex<Spell>, SpellListCapacity> SpellsByName{};
    // The knacks' index by identifier and the other tables' indexes by name or identifier, kept
    // for the character reader in the same way (a copy of the store starts without the latter).
    HeldKeyIndex<Knack> KnacksById;
    KeptTableIndexes KeptIndexes;

    FixedList<Equipment, AdventuringItemCapacity> AdventuringItems{};
    int32_t AdventuringItemCount = 0;
    FixedList<Equipment, AnimalCapacity> Animals{};
    int32_t AnimalCount = 0;
    FixedList<Equipment, ClothingItemCapacity> ClothingItems{};
    int32_t ClothingItemCount = 0;
    FixedList<Equipment, MagicItemCapacity> MagicItems{};
    int32_t MagicItemCount = 0;
    FixedList<BloodCharm, BloodCharmCapacity> BloodCharms{};
    int32_t BloodCharmCount = 0;
    FixedList<Equipment, PotionCapacity> Potions{};
    int32_t PotionCount = 0;
    FixedList<Equipment, ProvisionCapacity> Provisions{};
    int32_t ProvisionCount = 0;
    FixedList<Equipment, ServiceCapacity> Services{};
    int32_t ServiceCount = 0;
    FixedList<Equipment, VehicleCapacity> Vehicles{};
    int32_t VehicleCount = 0;
    FixedList<ThrowingWeapon, ThrowingWeaponCapacity> ThrowingWeapons{};
    int32_t ThrowingWeaponCount = 0;
    FixedList<MeleeWeapon, MeleeWeaponCapacity> MeleeWeapons{};
    int32_t MeleeWeaponCount = 0;
    FixedList<MissileWeapon, MissileWeaponCapacity> MissileWeapons{};
    int32_t MissileWeaponCount = 0;
    FixedList<Missile, MissileCapacity> Missiles{};
    int32_t MissileCount = 0;
    FixedList<Armor, ArmorCapacity> Armors{};
    int32_t ArmorCount = 0;
    FixedList<Shield, ShieldCapacity> Shields{};
    int32_t ShieldCount = 0;
    FixedList<Equipment, ValuableCapacity> Valuables{};
    int32_t ValuableCount = 0;

    // Its length (400 or 200) is a constructor argument.
    FixedList<ThreadItem, ThreadItemCapacity> ThreadItems;
    int32_t ThreadItemCount = 0;

    FixedList<Creature, CreatureCapacity> Creatures{};
    int32_t CreatureCount = 0;
    // Every entry of the creature folder the last scan found (and the files saves wrote since), by
    // name; each creature read from one names it in its FileName.
    std::vector<CreatureFileReading> CreatureFiles;

    // 0, 1, 2, 3, 5, 8, ...; 32-bit wrap-around from entry 46 on.
    std::array<int32_t, FibonacciCapacity> Fibonacci{};
    // Filled and read by the creature builder only (rows 1..39).
    std::array<std::array<int32_t, 3>, CreatureLPCapacity> CreatureLP{};

    // Base path: the folder of the running program.
    Lookup();
    explicit Lookup(std::filesystem::path basePath, int threadItemCapacity = ThreadItemCapacity);

    // Capacity of ThreadItems (400 or 200).
    int threadItemCapacity() const { return static_cast<int>(ThreadItems.size()); }

    // The races after the default race: 1..RaceCount-1, held within the capacity.
    std::span<const Race> listedRaces() const;
    // The disciplines after the default discipline: 1..DisciplineCount, held within the capacity.
    std::span<const Discipline> listedDisciplines() const;
    std::span<Discipline> listedDisciplines();

    // Loads every table in the fixed order. Appends the discipline reader's unresolved talents and
    // circle abilities to errorText (never clears it); progress may be null.
    void LoadAll(std::string& errorText, LoadProgress* progress,
                 LoadSequence sequence = LoadSequence::CharacterBuilder);
    // Completes, before anything is read, the group saves of that folder (the tables, the creature
    // files) that a killed program left half done, and says what could not be completed; a store
    // read from memory has none.
    void finishInterruptedSaves(const std::filesystem::path& folder) const;

    // Grid readers.
    void LoadAttributes();
    void LoadStepToDice();
    void LoadSuccessLevels();
    void LoadRaces();
    void LoadTalents();
    void LoadKnacks();
    void LoadCircleAbilities();
    void LoadSkills();
    void LoadNames();
    // Spell lists.
    void LoadSpells();
    void SortSpells();
    void DistributeSpells();
    // Keyword readers.
    void LoadDisciplines(std::string& errorText);
    void LoadEquipment();
    void LoadThreadItems();
    void LoadCreatures();
    void SortCreatures();
    // The creature builder's own tables and writer (defined in creatures/).
    // Loads the attribute, step-to-dice and equipment tables, the creature files and the
    // CreatureLP table, moving the bar to 20, 40, 60, 80 and 100; progress may be null.
    void LoadCreatureTables(LoadProgress* progress);
    // Rows 1..39 of CreatureLP from Data/CreatureLP.mo2data; a missing, short or damaged file gives
    // one message naming it (and the damaged row) and zeros for what was not read; rows past the
    // 39th are counted in one message.
    void LoadCreatureLP();
    // Writes creatures 0..count-1 into Data/Creatures, one file each, all or nothing: every file
    // goes to a temporary file first; only when all are written are they renamed and the stale
    // creature files removed: those of CreatureFiles that no creature holds any more. A file not
    // read whole is rewritten or removed only with Write; with Keep it stays as it is, its creature
    // is not written unless it was changed (then to a file of its own) and no other creature takes
    // its name. False, with the file and the reason in errorText, when one failed.
    bool SaveCreatures(std::string& errorText, UnreadTables unread = UnreadTables::Keep);
    // Skill tables writer.
    void SortSkills();
    void SaveSkillTables();
    // Header lines of a skill table of a kind ("Artisan", "Knowledge", "General"); the version
    // line and the page and rule-set titles only for a user skill table.
    void WriteSkillTableHeader(std::ostream& out, const std::string& kind, bool userTable = false);

    // Appends a skill to its table (callers then run SaveSkillTables); false when the table is full.
    bool appendArtisanSkill(const Skill& skill);
    bool appendKnowledgeSkill(const Skill& skill);
    bool appendGeneralSkill(const GeneralSkill& skill);

    // ---- The rule-table editor's sorts and writers (defined in editor/, linked by Ledgerforge) ----
    // Every editable table put in order before it is written (byte-wise name order).
    void SortAll();
    void SortRaces();
    void SortTalents();
    void SortDisciplines();
    void SortCircleAbilities();
    void SortEquipment(); // fifteen lists; the valuables keep their order
    void SortKnacks();
    void SortThreadItems();
    // The editable table files as (table name, file bytes), appended in writing order.
    using TableFiles = std::vector<std::pair<std::string, std::string>>;
    void SaveRaces(TableFiles& files) const;
    void SaveTalents(TableFiles& files) const;
    void SaveSkills(TableFiles& files) const; // artisan, knowledge, general
    void SaveDisciplines(TableFiles& files) const;
    void SaveCircleAbilities(TableFiles& files) const;
    void SaveSpells(TableFiles& files); // puts the spell lists in order first
    void SaveEquipment(TableFiles& files) const; // six weapon and armour files, EqThread, Equipment
    void SaveThreadItems(TableFiles& files) const;
    void SaveKnacks(TableFiles& files) const;
    // Writes every editable table (seventeen files) at once: each goes to a temporary file beside
    // the tables first, and they replace the tables only when every one was written. False after a
    // failure, which a message names with the file and the reason. The tables whose file was
    // missing or not read whole (tableReading) are written as `choose` decides, or as `unread` says;
    // false, with nothing written, when choose decides nothing.
    bool SaveAll(const UnreadTablesChoice& choose);
    bool SaveAll(UnreadTables unread);

    // Table lookups that never leave the table: a value outside is taken at the nearest bound.
    const std::string& diceText(int step) const;
    const Attribute& attributeRow(int value) const;

    // How the last reading of the table's file went (readers note it, by path, for the process).
    FileReading tableReading(const std::string& table) const;
    TableReport tableReport(const std::string& table) const;

    // "<BasePath>/Data/<table>.mo2data"
    std::filesystem::path dataFile(const std::string& table) const;
    // Folder of the running program.
    static std::filesystem::path programFolder();

  private:
    void fillFibonacci();
};
