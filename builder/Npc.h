#pragma once
// The random-character generator: its profession table, the selections of its window, and the
// steps that fill a fresh character (gender, race, profession, attributes, the adept or non-adept
// build, spells, equipment, name, caps). The window `TNPCForm` derives from this class: it copies
// its controls' selections into the plain fields below, calls the handlers, and shows the control
// state they leave (`controlsChanged`). Every draw goes through randomNumber().
//
// The rule tables, the current character and the rest of the main window are reached through
// `NPCMainWindow`. The main window is the only owner of its current character;
// `TakeCharacter` gives it a fresh one through `replaceCharacter` and keeps the one it showed
// before until Generate drops it or Cancel or close gives it back the same way.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Profession.h"

class Character;
class Lookup;

// What the generator needs of the main window.
class NPCMainWindow {
  public:
    virtual ~NPCMainWindow() = default;
    // Shows the current character; books its pending money and sets it to 0.
    virtual void ShowCharacter() = 0;
    // The skills tab's free-rank assignment on the current character.
    virtual void AssignFreeSkillRanks() = 0;
    // Puts the text into the name field, whose change handler stores it as the character's name,
    // sets the modified flag and updates the title and the save dialogs' names.
    virtual void setNameEditText(const std::string& text) = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    // Makes `next` the current character, owned by the main window, and gives back the one it
    // replaces.
    virtual std::unique_ptr<Character> replaceCharacter(std::unique_ptr<Character> next) = 0;
    // The rule tables the character is built against; null while none are loaded.
    virtual const Lookup* ruleTables() const = 0;
    // The character the main window shows now; null while it has none.
    virtual const Character* currentCharacter() const = 0;
};

// The limit controls (label, edit with spinner, unit label) as the handlers leave them.
struct NPCLimitControls {
    int Minimum = 0;
    int Maximum = 32000;
    int Position = 0;
    std::string EditText = "0";
    std::string LabelCaption = "Legend Point Limit"; // LimitLabel
    std::string UnitCaption = "x 100 legend Points"; // LimitLbl
    bool Enabled = true;
};

class NPCGenerator {
  public:
    // Index of each selection of the legend-point limit group.
    enum LimitMode { LegendPointsLimit = 0, RandomLimit = 1, CircleLimitMode = 2 };
    // Passes without a new highest legend-point total before the growth loops give up, and draws
    // without a rank taken back before the reductions give up.
    static constexpr int GrowthStallBound = 2000;
    static constexpr int ReductionDrawBound = 200000;
    static constexpr int RandomPassBound = 10000;

    // Reads the professions file (in the program folder of the rule tables when empty). A reading
    // made ahead, when given and of that same file, stands in for the generator's own.
    explicit NPCGenerator(NPCMainWindow* mainWindow, std::filesystem::path professionsFile = {},
                          std::function<ProfessionsFileRead()> readAhead = {});
    virtual ~NPCGenerator();
    NPCGenerator(const NPCGenerator&) = delete;
    NPCGenerator& operator=(const NPCGenerator&) = delete;

    // ---- State ----
    ProfessionTable Professions{};
    int32_t ProfessionCount = 0;
    Profession ChosenProfession;
    std::array<std::string, 6> CustomStatOrder{"Dexterity",  "Strength",  "Toughness",
                                               "Perception", "Willpower", "Charisma"};
    int32_t LegendPointLimit = 0; // legend points (the edit shows hundreds)
    int32_t CircleLimit = 1;      // 1..15
    bool Updating = false;
    Character* NewCharacter = nullptr;        // the one being generated, owned by the main window
    std::unique_ptr<Character> KeptCharacter; // the main window's previous character
    std::filesystem::path ProfessionsFile;
    // How the professions file was read; one not read whole is written again only when the user
    // says so.
    ProfessionsReading ProfessionsFileReading;

    // ---- Selections the window copies from its controls ----
    std::string ProfessionsText = "Random"; // ProfessionsBox
    int ProfessionModeIndex = 0;            // ProfessionModeGroup: 0 Urban, 1 Rural, 2 Linear
    int GenderIndex = 0;                    // GenderBox: 0 Random, 1 Male, 2 Female
    std::string AttributeText = "4d6 Optimized";
    std::string RaceText = "Weighted - City";
    std::string OptimizeText = "By Profession";
    int LPLimitIndex = LegendPointsLimit; // LPLimitGroup
    int StatOrderIndex = -1;              // StatOrderList selection

    // ---- Control state the handlers leave for the window ----
    std::vector<std::string> RaceItems;
    std::vector<std::string> ProfessionItems;
    std::vector<std::string> LPLimitItems{"Legend Points", "Random"};
    bool ProfessionModeEnabled = true;
    NPCLimitControls Limit;
    bool OptimizeEnabled = true;   // OptimizeGroup, OptimizeLbl, OptimizeBox
    bool StatOrderEnabled = false; // StatOrderList, its buttons and Label1

    // ---- Handlers ----
    // The main window's hand-over: keeps its current character and gives it a fresh one.
    void TakeCharacter();
    void FormShow();
    void ProfessionsBoxChange();
    void LPLimitGroupClick();
    void LimitEditChange();
    void LimitUDClick();
    void AttributeBoxChange();
    void OptimizeBoxChange();
    void StatOrderUpBtnClick();
    void StatOrderDownBtnClick();
    // The whole sequence; false (the kept character still held, this window still shown) when no
    // character was handed over or a step failed unexpectedly.
    bool GenerateBtnClick();
    void CancelBtnClick();
    void FormClose();

    // ---- Steps ----
    void AssignGender();
    void AssignRace();
    void AssignProfession();
    void AssignAttributes();
    void AssignProfessionSkills();
    void BuildNonAdept();
    void BuildAdept();
    void AssignSpells();
    void AssignEquipment();
    void AssignName();
    void CapRanks();
    int RandomCircle(int n);
    void RaiseRandomTalent();

    // ---- Professions file ----
    void LoadProfessions();
    // Sorts, then writes the file; false after a failure (reported in a message). A file not read
    // whole is written only on a Yes to the one question that says what writing loses; otherwise
    // it stays as it is.
    bool SaveProfessions();
    void SortProfessions();

    // How often each bounded loop gave up since the counters were last reset (the benchmark and the
    // tests read them); BoundsHit() is their sum.
    struct LoopStops {
        int growthStalled = 0;      // GrowthStallBound passes without a new highest total
        int nothingToGiveBack = 0;  // above the limit, no rank the reduction may take back
        int reductionDrawBound = 0; // ReductionDrawBound draws without a rank taken back
        int randomPassBound = 0;    // RandomPassBound skill passes of a "Random" or "Circle" build
    };
    LoopStops Stops;
    int BoundsHit() const {
        return Stops.growthStalled + Stops.nothingToGiveBack + Stops.reductionDrawBound + Stops.randomPassBound;
    }

    // The profession box's item of a profession, the race box's item of a race name.
    static std::string professionItem(const Profession& profession);
    static std::string raceItem(const std::string& raceName);
    // "st Circle", "nd Circle", "rd Circle" or "th Circle".
    static std::string circleUnit(int circle);

    // After the profession table changed (the profession windows): the profession box's items are
    // built again, the chosen one kept, and the window shows them.
    virtual void professionsChanged() { fillProfessionItems(); }

  protected:
    // The window shows the control state above; called at the end of every handler that changes it.
    virtual void controlsChanged() {}
    // The window hides itself.
    virtual void hideWindow() {}

  private:
    const Lookup& lookup() const;
    Character& character() const;
    // The legend points the character has spent so far; no breakdown window is filled: the main
    // window fills it when it shows the finished character.
    int spentPoints(Character& c) const;
    // The profession box's items: the three modes, then every profession of the table.
    void fillProfessionItems();
    // A message shown once per generation.
    void reportOnce(const std::string& text);
    void discardFresh();
    bool findOrAddSkill(int kind, const std::string& name, const std::string& missingMessage);
    void applySkillEntry(const std::string& name, int code);
    // Repeats a growth step until the legend points spent reach the limit, or give up after
    // GrowthStallBound steps without a new highest total.
    void growTo(int limit, const std::function<void()>& step);
    void skillPassWithFreeRanks();
    // One step of the adept's legend-point growth: a talent rank (and perhaps a circle) or a skill.
    void advanceAdept(int circles);
    void reduceNonAdept(int limit);
    void reduceAdept(int limit);
    void growthStalled(int limit);
    // Counts the stop in `counter` and says once what fell short.
    void reductionStuck(int limit, int& counter);

    NPCMainWindow* main_;
    std::set<std::string> shown_;
};
