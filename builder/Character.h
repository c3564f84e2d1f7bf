#pragma once
// One whole player character: description, legend-point account, attributes, karma, race, up to
// two disciplines with their circles and talent ranks, skills, spells, knacks, possessions, thread
// items, money, blood-magic bonds, familiar and pattern items. Everything is held by value in
// fixed-capacity lists with a count beside each; nothing grows at run time (the record lists hold
// memory only for the entries reached so far). Rule-table entries
// are copied in when the user picks them, so a character keeps the values it was built with.
//
// What a computation reads (the rule tables, the options, the legend-point breakdown) comes in as
// a parameter; the overloads without it read the main window's (`MainForm->lookup`, `OptionsForm`,
// `LPBreakDownForm`, see CharacterWindowReads.cpp). The character keeps no pointer of its own.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Bloodmagic.h"
#include "Discipline.h"
#include "Equipment.h"
#include "FixedList.h"
#include "Knack.h"
#include "PatternItem.h"
#include "Race.h"
#include "Skill.h"
#include "SharedRecord.h"
#include "Spell.h"
#include "Talent.h"
#include "ThreadItem.h"

class ListingWindow;
class Lookup;
class LPBreakDownServices;
struct OptionsFormFields;

// What Validate has found so far: the messages in order and the number of errors among them.
struct ValidationFindings {
    std::string& text;
    int errors = 0;

    void warning(const std::string& message) { text += message; }
    void error(const std::string& message) {
        text += message;
        ++errors;
    }
};

// One named step of Validate: reads the character (and may store what it derives) and adds its
// findings.
class Character;
struct ValidationCheck {
    const char* name;
    void (*run)(Character& c, const Lookup& lookup, const OptionsFormFields& options, ValidationFindings& out);
};

class Character {
  public:
    static constexpr int SkillCapacity = 50;
    static constexpr int EquipmentCapacity = 50;
    static constexpr int ThreadItemCapacity = 25;
    static constexpr int ValuableCapacity = 15;
    static constexpr int CustomItemCapacity = 50;
    static constexpr int SpellListCapacity = 20;
    static constexpr int SpellCapacity = 125;
    static constexpr int KnackCapacity = 200;
    static constexpr int VersatilityTalentCapacity = 15;
    static constexpr int BloodMagicCapacity = 50;
    static constexpr int PatternItemCapacity = 20;
    static constexpr int AllTalentCapacity = 60;

    // The record lists: memory only for the entries reached so far (see FixedList).
    template <class T, int N> using List = FixedList<T, static_cast<std::size_t>(N)>;

    // Description.
    std::string Name = "(Unnamed)";
    std::string Player;
    std::string Sex = "Male";                 // "Male" or "Female"
    std::string Height;
    std::string Hair;
    std::string Age;
    std::string Weight;                       // body weight as typed, not the load carried
    std::string Eyes;
    std::string Description;                  // may span several lines

    // Legend-point account. The spent total and the three subtotals are written by
    // LegendPointsSpent; points left are LegendPoints - LegendPointsUsed.
    int LegendPoints = 0;
    int LegendPointsUsed = 0;
    int RankLPSpent = 0;                      // attribute increases, talents, knacks, skills, spells
    int KarmaLPSpent = 0;
    int ThreadItemLPSpent = 0;
    int MiscLegendPoints = 0;                 // typed by the user; part of the total
    int AttributePointsSpent = 0;             // written by the attributes tab
    int AttributePoints = 66;                 // point-buy budget, copied to and from the options

    // Final attribute values (base + racial modifier + circle increases), their steps in the
    // attribute table (stored by the attributes tab) and the circle increases.
    int DexterityValue = 5;
    int StrengthValue = 5;
    int ToughnessValue = 5;
    int PerceptionValue = 5;
    int WillpowerValue = 5;
    int CharismaValue = 5;
    int DexterityStep = 3;
    int StrengthStep = 3;
    int ToughnessStep = 3;
    int PerceptionStep = 3;
    int WillpowerStep = 3;
    int CharismaStep = 3;
    int DexterityIncreases = 0;
    int StrengthIncreases = 0;
    int ToughnessIncreases = 0;
    int PerceptionIncreases = 0;
    int WillpowerIncreases = 0;
    int CharismaIncreases = 0;
    // The same by attribute 0..5 (Dexterity, Strength, Toughness, Perception, Willpower,
    // Charisma), for the code that walks all six.
    int& attributeValue(int attribute);
    int attributeValue(int attribute) const;
    int& attributeStep(int attribute);
    int& attributeIncreases(int attribute);
    int attributeIncreases(int attribute) const;
    // The base value the user chose: the value less the race's modifier and the increases.
    int attributeBase(int attribute) const;

    int CurrentKarma = 0;
    int KarmaBought = 0;
    // Blood totals as last entered: the extra typed by the user plus the computed sources.
    int StoredBloodDamage = 0;
    int StoredBloodWounds = 0;
    int StoredDepatterning = 0;

    Race RaceData;                            // set by SetRace
    // Copies of the disciplines; CircleReached is the circle reached (0 = none) and Ranks holds
    // the character's ranks in the circles' talents.
    Discipline FirstDiscipline;
    Discipline SecondDiscipline;
    int SecondDisciplineStartCircle = 5;      // first-discipline circle at which the second was taken
    int SecondDisciplineMinCircle = 5;        // first-discipline circle a second discipline needs
    // Cost rules of second-discipline talents: first rank "Second Edition", "First Edition",
    // "As First Discipline (100 LP)" or an amount ("200", "14.400"); later ranks "Second Edition"
    // or "First Edition".
    std::string SecondDisciplineFirstRankCost = "Second Edition";
    std::string SecondDisciplineNextRankCost = "Second Edition";

    List<Skill, SkillCapacity> KnowledgeSkills{};
    List<Skill, SkillCapacity> ArtisanSkills{};
    List<GeneralSkill, SkillCapacity> GeneralSkills{};
    int ArtisanSkillCount = 0;
    int KnowledgeSkillCount = 0;
    int GeneralSkillCount = 2;
    // Free skill ranks still to give; recomputed by the skills tab and by Validate.
    int FreeArtisanRanks = 1;
    int FreeKnowledgeRanks = 2;
    int FreeGeneralRanks = 4;
    std::string GenerationMethod = "Point Buy";

    int AdventuringEquipmentCount = 0;
    int AnimalCount = 0;
    int ClothingCount = 0;
    int MagicEquipmentCount = 0;
    int BloodCharmCount = 0;
    int PotionCount = 0;
    int ProvisionCount = 0;
    int ServiceCount = 0;
    int VehicleCount = 0;
    int ThrowingWeaponCount = 0;
    int MeleeWeaponCount = 0;
    int MissileWeaponCount = 0;
    int MissileCount = 0;
    int ArmorCount = 0;
    int ShieldCount = 0;
    int ValuableCount = 0;
    int ThreadItemCount = 0;
    int CustomItemCount = 0;
    List<Equipment, EquipmentCapacity> AdventuringEquipment{};
    List<Equipment, EquipmentCapacity> Animals{};
    List<Equipment, EquipmentCapacity> Clothing{};
    List<Equipment, EquipmentCapacity> MagicEquipment{};
    List<Equipment, EquipmentCapacity> BloodCharms{};    // plain equipment; their blood values count
    List<Equipment, EquipmentCapacity> Potions{};
    List<Equipment, EquipmentCapacity> Provisions{};
    List<Equipment, EquipmentCapacity> Services{};
    List<Equipment, EquipmentCapacity> Vehicles{};
    List<ThrowingWeapon, EquipmentCapacity> ThrowingWeapons{};
    List<MeleeWeapon, EquipmentCapacity> MeleeWeapons{};
    List<MissileWeapon, EquipmentCapacity> MissileWeapons{};
    List<Missile, EquipmentCapacity> Missiles{};
    List<Armor, EquipmentCapacity> Armors{};
    List<Shield, EquipmentCapacity> Shields{};
    List<ThreadItem, ThreadItemCapacity> ThreadItems{};
    List<Equipment, ValuableCapacity> Valuables{};       // in the order of the valuables table
    std::array<std::string, CustomItemCapacity> CustomItems{};
    // Worn pieces; -1 none. At most one armour (from Armors or a thread item "Armor") and one
    // shield (from Shields or a thread item "Shield") at a time.
    int WornArmor = -1;
    int WornShield = -1;
    int WornThreadArmor = -1;
    int WornThreadShield = -1;
    double PendingMoney = 120.0;              // silver not yet turned into coins (or debt)
    double Debt = 0.0;                        // silver

    // List i holds spells of spell list i of the rule tables.
    std::array<List<SharedRecord<Spell>, SpellCapacity>, SpellListCapacity> Spells{};
    std::array<int, SpellListCapacity> SpellCounts{};
    List<SharedRecord<Knack>, KnackCapacity> Knacks{}; // shared with the table
    int KnackCount = 0;

    bool HasVersatility = false;              // the race grants Versatility (SetRace)
    Talent VersatilityTalent;                 // its rank is the Versatility rank
    List<Talent, VersatilityTalentCapacity> VersatilityTalents{};
    std::array<int, VersatilityTalentCapacity> VersatilityTalentCircles{}; // circle each one counts at
    int VersatilityTalentCount = 0;
    Talent LeadershipTalent;
    Talent TalentPatternTalent;
    Talent AttributePatternTalent;

    List<BloodMagic, BloodMagicCapacity> BloodOaths{};
    int BloodOathCount = 0;
    List<BloodPromise, BloodMagicCapacity> BloodPromises{};
    int BloodPromiseCount = 0;
    BloodSworn BloodSwornBond;
    GroupPattern GroupPatternBond;
    Familiar FamiliarData;
    List<BloodPeace, BloodMagicCapacity> BloodPeaces{};
    int BloodPeaceCount = 0;
    List<PatternItem, PatternItemCapacity> PatternItems{};
    int PatternItemCount = 0;
    std::string PortraitFile;                 // empty: no portrait

    // Every talent the character holds, gathered and sorted by BuildTalentList before each use.
    List<Talent, AllTalentCapacity> AllTalents{};
    int16_t AllTalentCount = 0;

    // A new character with every default.
    Character();

    // Legend-point totals: recomputes the subtotals and LegendPointsUsed, fills the breakdown
    // window (when there is one) and returns LegendPointsUsed.
    int LegendPointsSpent(const Lookup& lookup, LPBreakDownServices* breakdown);
    int LegendPointsSpent();

    // The parts of the stored blood totals that the user enters by hand on the magic page.
    struct BloodExtras {
        int damage = 0;
        int wounds = 0;
        int depatterning = 0;
    };
    // Brings every value that is derived from the rest of the character up to date, so that what
    // is shown and what is saved agree with what a fresh load of the saved file computes: drops the
    // learned spells of lists the character can no longer use, makes the stored blood totals the
    // computed parts plus the extras, and recomputes the legend-point totals (filling the breakdown
    // window when there is one). Returns LegendPointsUsed.
    int SettleDerived(const Lookup& lookup, const BloodExtras& extras, LPBreakDownServices* breakdown);

    // List upkeep.
    void SetRace(Race race);
    void SortSkills();
    // Also drops the spells of every list the character can no longer use.
    void SortSpells(const Lookup& lookup);
    void DropUnusableSpells(const Lookup& lookup);
    void SortSpells();
    // Every possession list by name; the worn indices follow their items. Ends with SortValuables.
    void SortEquipment(const Lookup& lookup);
    void SortEquipment();
    void SortKnacks();
    // Rebuilds Valuables in the order of the valuables table, dropping count-0 and unknown entries.
    void SortValuables(const Lookup& lookup);
    void SortValuables();
    double EquipmentWeight() const;
    int EquipmentBloodDamage() const;
    int EquipmentBloodWounds() const;

    // Checks the character against the rules; appends one message per finding to `text` (never
    // clears it) and returns the number of errors. Stores the free skill ranks not yet taken and
    // compacts the thread slots of group pattern items.
    int Validate(std::string& text, const Lookup& lookup, const OptionsFormFields& options);
    int Validate(std::string& text);

    // The character file (CharacterFile.h), against the rule tables of MainForm->lookup. Saving
    // reports a failure in a message and returns false; loading fills this freshly constructed
    // character, appends its warnings and returns false after a fatal error.
    bool SaveToFile(const std::filesystem::path& fileName);
    bool LoadFromFile(const std::filesystem::path& fileName, std::string& warnings);

  private:
    // The first half of Validate: runs the checks of karma, attributes, disciplines, circles,
    // talents, versatility, skills and spells in order. validatePossessions (below) is the second half.
    void validateRules(ValidationFindings& out, const Lookup& lookup, const OptionsFormFields& options);

  public:
    // ---- Effective values, blood magic and possession checks --------------------------------
    // Declarations below are maintained with Bloodmagic.h and its operations; keep this section
    // last in the class.

    // Effective attributes: stored value, plus the attribute bonuses of every thread item, plus
    // the Blood Sworn bonus while the bond is active and intact (never for Toughness). 16-bit.
    int16_t Dexterity() const;
    int16_t Strength() const;
    int16_t Toughness() const;
    int16_t Perception() const;
    int16_t Willpower() const;
    int16_t Charisma() const;

    // Blood damage, wounds and depatterning from every source, without the parts typed by hand.
    int32_t TotalBloodDamage() const;
    int32_t TotalBloodWounds() const;
    int32_t TotalDepatterning() const;

    // Free talent ranks of the first discipline's first circle still to give (negative when more
    // than eight were given); 0 without a first discipline.
    int32_t FreeTalentRanksLeft() const;

    // Initiative step, at least 1; armoured 1 counts the worn armour and shield.
    int32_t Initiative(const Lookup& lookup, unsigned char armoured) const;
    int32_t Initiative(unsigned char armoured) const;
    int32_t PhysicalDefense(const Lookup& lookup) const;
    int32_t PhysicalDefense() const;
    int32_t SpellDefense(const Lookup& lookup) const;
    int32_t SpellDefense() const;
    int32_t SocialDefense(const Lookup& lookup) const;
    int32_t SocialDefense() const;
    // mode 0 natural only, 1 with the worn armour, 2 with the worn armour and shield.
    int16_t PhysicalArmor(int16_t mode) const;
    int16_t MysticArmor(const Lookup& lookup, int16_t mode) const;
    int16_t MysticArmor(int16_t mode) const;

    // Refills AllTalents with every talent held (second-discipline copies of linked talents and
    // of Durability left out), sorted by name.
    void BuildTalentList();
    // "<full> / <combat>" movement; flying "N/A" for a race that cannot fly.
    std::string MovementText(const Lookup& lookup) const;
    std::string MovementText() const;
    std::string FlyingMovementText(const Lookup& lookup) const;
    std::string FlyingMovementText() const;
    // The Strength whose attribute row gives carrying and lifting capacity; at least 1.
    int16_t CarryingStrength() const;
    // Both rebuild the merged talent lists of the thread items they count.
    int16_t UnconsciousnessRating(const Lookup& lookup);
    int16_t UnconsciousnessRating();
    int16_t DeathRating(const Lookup& lookup);
    int16_t DeathRating();
    int16_t WoundThreshold(const Lookup& lookup) const;
    int16_t WoundThreshold() const;
    // Recovery tests per day, halves written with the byte 0xBD.
    std::string RecoveryTestsText(const Lookup& lookup) const;
    std::string RecoveryTestsText() const;
    int16_t RecoveryStep(const Lookup& lookup) const;
    int16_t RecoveryStep() const;
    int16_t MaximumKarma() const;
    int16_t KarmaStep() const;
    // Silver in valuables less the debt, to a tenth; rounds the stored Debt to a tenth first.
    double MoneyLeft();

    // Plain-text summaries of the blood magic (rebuilds AllTalents) and of the pattern items.
    std::string BloodMagicText(const Lookup& lookup);
    std::string BloodMagicText();
    std::string PatternItemsText();

    // The HTML character sheet under fileName: one file with every page, or (printerFriendly) one
    // file per page in a folder named after the file; `links` puts the row of links to those
    // pages at the top. The main window's part is read through `window` (none: zeros, no
    // picture). A file that cannot be written is reported; false then.
    bool WriteHtmlSheet(const Lookup& lookup, const OptionsFormFields& options, const std::string& fileName,
                        bool printerFriendly, bool links, const ListingWindow* window = nullptr);
    // The same against the main window's tables and options; no tables loaded: a message, false.
    bool WriteHtmlSheet(const std::string& fileName, bool printerFriendly, bool links,
                        const ListingWindow* window = nullptr);
    // The file with its row of links and the printer-friendly pages beside it, as one save: a file
    // that cannot be written replaces none of them, and a kill leaves all old or all new.
    bool WriteHtmlSheetWithPages(const Lookup& lookup, const OptionsFormFields& options, const std::string& fileName,
                                 const ListingWindow* window = nullptr);
    bool WriteHtmlSheetWithPages(const std::string& fileName, const ListingWindow* window = nullptr);

  private:
    // Checks of load, money, weapons, thread items, legend points, pattern items, blood magic and
    // threads (the second part of Validate), run in order. Compacts group pattern items.
    void validatePossessions(ValidationFindings& out, const Lookup& lookup, const OptionsFormFields& options);
    // Ranks the Durability talents of thread items, pattern items and bonds add (rebuilds the
    // merged talent lists of the counted thread items).
    int16_t durabilityBonusRanks();
    // Whether thread item i counts as worn or as no armour piece.
    bool threadItemCounts(int index) const;
};
