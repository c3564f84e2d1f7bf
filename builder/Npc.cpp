/*
 * Builds a random character from a window's selections and puts it in the place of the main
 * window's character. TakeCharacter hands the main window a fresh Character and keeps the previous
 * one; GenerateBtnClick fills the fresh one, and cancelling or closing puts the kept one back. The
 * generation steps share the character and ChosenProfession and run in a fixed order, as later
 * ones read what earlier ones stored. Growth under a legend point limit works by overshooting:
 * random steps raise ranks until the limit is met, then single ranks are taken back until the
 * total fits. Open-ended random loops have a bound, counted in Stops, and their messages appear
 * once per run.
 */
#include "Npc.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "AttributeGeneration.h"
#include "Character.h"
#include "Dialogs.h"
#include "Functions.h"
#include "Lookup.h"
#include "PossessionKinds.h"
#include "ProgramFolder.h"

namespace {

using std::size_t;

// The weighted race tables: the highest draw (1..100) of each race, in table order.
struct RaceRange {
    // Inclusive and cumulative, so a race's chance is the distance from the entry before it: Ork
    // at 65 after Dwarf at 43 comes up on 44 to 65, 22 draws in 100. The last entry must be 100 to
    // cover the whole range.
    int upTo;
    const char* name;
};
// AssignRace compares these names exactly with the rule tables' race names, so the byte \x92 has
// to match there too. The escape ends before the r, which is no hexadecimal digit.
constexpr RaceRange CityRaces[] = {{43, "Dwarf"}, {65, "Ork"},       {75, "Human"},  {86, "Troll"},
                                   {93, "Elf"},   {99, "Sa\x92rik"}, {100, "Sprite"}};
constexpr RaceRange LowlandRaces[] = {{20, "Dwarf"}, {42, "Ork"},       {60, "Human"},     {69, "Troll"},
                                      {85, "Elf"},   {96, "Sa\x92rik"}, {98, "Stoneborn"}, {100, "Sprite"}};
constexpr RaceRange HighlandRaces[] = {{26, "Dwarf"}, {34, "Ork"},       {44, "Human"},     {80, "Troll"},
                                       {85, "Elf"},   {90, "Sa\x92rik"}, {95, "Stoneborn"}, {100, "Sprite"}};

// Gives the first race whose bound is not below the draw: in CityRaces a draw of 70 passes 43 and
// 65 and stops at 75, Human.
template <size_t N> std::string weightedRace(const RaceRange (&table)[N]) {
    const int r = randomNumber() % 100 + 1;
    for (const RaceRange& range : table)
        if (r <= range.upTo) return range.name;
    // Reached only with a table that ends below 100; AssignRace tests for this same text as its
    // sign of failure.
    return "Not found";
}

// The built-in skill groups: each entry a skill and its kind (0 artisan, 1 knowledge, 2 general).
struct GroupSkill {
    // Must equal a name in the rule table that kind selects; otherwise findOrAddSkill reports the
    // skill as missing and adds nothing.
    const char* name;
    int kind;
};
// applySkillEntry draws each entry with the same chance, so an entry's weight is the number of
// times it is listed.
constexpr GroupSkill ArtisanGroup[] = {
    {"Armors Runic Carving", 0}, {"Body Painting", 0},  {"Canvas Painting", 0},
    {"Clay Sculpting", 0},       {"Composing", 0},      {"Crystal Carving", 0},
    {"Crystal Sculpting", 0},    {"Embroidery", 0},     {"Map Making", 0},
    {"Metal Carving", 0},        {"Needlepoint", 0},    {"Poetry", 0},
    {"Runic Carving", 0},        {"Scarification", 0},  {"Stone Carving", 0},
    {"Stone Sculpting", 0},      {"Tattooing", 0},      {"Weapons Runic Carving", 0},
    {"Wood Carving", 0},         {"Wood Sculpting", 0}, {"Singing", 0}};
constexpr GroupSkill CraftGroup[] = {
    {"Basket Weaving", 0},  {"Clay Sculpting", 0}, {"Cook", 0},          {"Crystal Carving", 0},
    {"Embroidery", 0},      {"Map Making", 0},     {"Needlepoint", 0},   {"Smithing", 0},
    {"Carpentry", 0},       {"Leatherworking", 0}, {"Cooperage", 0},     {"Pottery", 0},
    {"Runic Carving", 0},   {"Scarification", 0},  {"Stone Carving", 0}, {"Tattooing", 0},
    {"Wood Carving", 0},    {"Baking", 1},         {"Botany", 1},        {"Animal Handling", 2},
    {"Animal Training", 2}, {"Fishing", 2},        {"Physician", 2},     {"Bureaucracy", 1}};
// "Acrobatics" twice, so it comes up twice as often.
constexpr GroupSkill EntertainerGroup[] = {{"Acrobatics", 2},
                                           {"Acting", 0},
                                           {"Throwing Weapons - Balls and Flasks", 2},
                                           {"Throwing Weapons - Knives and Daggers", 2},
                                           {"Dancing", 0},
                                           {"Musical Instrument", 0},
                                           {"Poetry", 0},
                                           {"Singing", 0},
                                           {"Story Telling", 0},
                                           {"Court Dancing", 1},
                                           {"Acrobatics", 2},
                                           {"Animal Training", 2}};

// Both name arrays are indexed by kind and must keep the order of SkillLists: 0 artisan, 1
// knowledge, 2 general.
const char* const SkillKindNames[] = {"Artisan", "Knowledge", "General"};
const char* const SkillListNames[] = {"artisan", "knowledge", "general"};

// Talents are numbered from 1 in the loops below, so the highest usable number is talentSlots - 1;
// a count outside that range from the table cannot lead past the slots.
int clampedTalents(const Circle& circle) {
    return std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
}

// A rand() % n draw where a divisor of 0 (or less) draws nothing and gives 0.
int drawBelow(int n) {
    return n > 0 ? randomNumber() % n : 0;
}

// c/2 + rand() % (c/2), 0 without a draw when c/2 is 0.
int halfCircleRank(int c) {
    // Integer halves: for c = 7 half is 3 and the result 3 to 5; for c = 5 it is 2 or 3; for c = 1
    // it is 0.
    const int half = c / 2;
    return half > 0 ? half + randomNumber() % half : 0;
}

// Skill list `kind` of the character, as its generic pieces.
struct SkillListRef {
    // Gives one element at a time as its Skill part. General skills are stored as GeneralSkill, so
    // stepping a Skill pointer through that array would miss the element boundaries.
    Skill* (*at)(Character&, int);
    // A pointer to member, so that the same code can read the count and, in removeSkill, store the
    // new one.
    int Character::*count;
};
Skill* artisanAt(Character& c, int i) {
    return &c.ArtisanSkills[static_cast<size_t>(i)];
}
Skill* knowledgeAt(Character& c, int i) {
    return &c.KnowledgeSkills[static_cast<size_t>(i)];
}
Skill* generalAt(Character& c, int i) {
    return &c.GeneralSkills[static_cast<size_t>(i)];
}
// The position in this array is the kind used throughout, in GroupSkill, the profession's category
// codes and the random draws of the reductions.
const SkillListRef SkillLists[] = {{artisanAt, &Character::ArtisanSkillCount},
                                   {knowledgeAt, &Character::KnowledgeSkillCount},
                                   {generalAt, &Character::GeneralSkillCount}};

int skillCount(const Character& c, int kind) {
    return usedCount(c.*SkillLists[kind].count, static_cast<size_t>(Character::SkillCapacity));
}

// Removes skill j of a list: the later ones move up one place.
void removeSkill(Character& c, int kind, int j) {
    // With skills A, B, C and j = 0 the list becomes B, C and an empty slot, and the count 2.
    // Order is kept, but indexes and references to later skills now mean other skills.
    const int count = skillCount(c, kind);
    if (j < 0 || j >= count) return;
    // General skills have their own element type, so the two branches cannot share one list
    // reference.
    if (kind == 2) {
        std::move(c.GeneralSkills.begin() + j + 1, c.GeneralSkills.begin() + count,
                  c.GeneralSkills.begin() + j);
        // The last element was moved up, so its old slot is reset and holds no remains of it
        // behind the new count.
        c.GeneralSkills[static_cast<size_t>(count - 1)] = GeneralSkill();
    } else {
        auto& list = kind == 0 ? c.ArtisanSkills : c.KnowledgeSkills;
        std::move(list.begin() + j + 1, list.begin() + count, list.begin() + j);
        list[static_cast<size_t>(count - 1)] = Skill();
    }
    c.*SkillLists[kind].count = count - 1;
}

// Lowers the rank of skill j by one when it has ranks beyond its free ranks (and, with m set,
// when its rank is m); removes it at rank 0. True when a rank was taken back.
bool lowerSkill(Character& c, int kind, int j, int m = -1) {
    if (j < 0 || j >= skillCount(c, kind)) return false;
    Skill& skill = *SkillLists[kind].at(c, j);
    // Free ranks are not given back: rank 4 with 4 free ranks stays, rank 5 with 4 free ranks may
    // fall to 4.
    if ((m >= 0 && skill.Rank != m) || skill.Rank <= skill.FreeRanks) return false;
    // After removeSkill the reference skill stands for the next skill of the list or an emptied
    // slot, so it must not be used any more.
    if (--skill.Rank <= 0) removeSkill(c, kind, j);
    return true;
}

// Appends a copy of every entry of the kind's rule table with that name to the character's list;
// a bought armour or shield is the one worn.
template <class Kind> void copyMatches(const Kind& kind, const Lookup& rules, Character& c, const std::string& item,
                                       bool& overflow) {
    using U = typename std::remove_cvref_t<decltype(kind)>::Entry;
    // The walk does not stop at a match, so two table entries of the same name are both copied.
    for (const auto& entry : kind.tableEntries(rules)) {
        if (entry.Name != item) continue;
        // The rule table's entry type may differ from the type of the character's list. The
        // Equipment part is copied in any case, the whole entry only where both types are the
        // same; the other fields keep their default values.
        U copy{};
        static_cast<Equipment&>(copy) = static_cast<const Equipment&>(entry);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(entry)>, U>) copy = entry;
        // A full list only raises the flag, so that AssignEquipment can give one message after all
        // items instead of one per item.
        if (!appendBounded(kind.list(c), kind.count(c), copy)) {
            overflow = true;
            continue;
        }
        if constexpr (std::is_same_v<U, Armor>) c.WornArmor = 0;
        if constexpr (std::is_same_v<U, Shield>) c.WornShield = 0;
    }
}

} // namespace

// ---- Construction and the professions file --------------------------------------------------

NPCGenerator::NPCGenerator(NPCMainWindow* mainWindow, std::filesystem::path professionsFile,
                           std::function<ProfessionsFileRead()> readAhead)
    : ProfessionsFile(std::move(professionsFile)), main_(mainWindow) {
    // An empty path means the default: the professions file in the rule tables' folder or, with no
    // main window or no tables yet, in the program's folder.
    if (ProfessionsFile.empty()) {
        const Lookup* tables = main_ ? main_->ruleTables() : nullptr;
        const std::filesystem::path folder = tables ? tables->BasePath : programFolder();
        ProfessionsFile = professionsFilePath(folder);
    }
    if (readAhead) {
        // Data read ahead is taken only if it came from the very file this generator uses; for
        // another path it is dropped and the file is loaded below.
        if (ProfessionsFileRead read = readAhead(); read.file == ProfessionsFile) {
            ProfessionCount = takeProfessionsFile(std::move(read), Professions, ProfessionsFileReading);
            return;
        }
    }
    LoadProfessions();
}

NPCGenerator::~NPCGenerator() = default;

// Count and table are emptied before reading, so no profession of an earlier load is left among
// the new ones. The state of the reading is kept in ProfessionsFileReading for SaveProfessions to
// ask about.
void NPCGenerator::LoadProfessions() {
    ProfessionCount = 0;
    Professions = ProfessionTable{};
    ProfessionCount = loadProfessionsFile(ProfessionsFile, Professions, &ProfessionsFileReading);
}

// False means that writing failed. When the user declines the rewrite the result is true, although
// the file stays as it was; the table in memory has been sorted by then.
bool NPCGenerator::SaveProfessions() {
    SortProfessions();
    // The file was not read as a whole, so writing the table would replace content that the table
    // does not hold. The user has to agree, with No as the preset answer.
    if (!ProfessionsFileReading.whole() &&
        dialogs().messageDlg(professionsRewriteQuestion(ProfessionsFile, ProfessionsFileReading),
                             MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return true;
    if (!saveProfessionsFile(ProfessionsFile, Professions, ProfessionCount)) return false;
    ProfessionsFileReading = {}; // the file now holds the whole table
    return true;
}

void NPCGenerator::SortProfessions() {
    sortProfessions(Professions, ProfessionCount);
}

// ---- Window state ---------------------------------------------------------------------------

std::string NPCGenerator::professionItem(const Profession& profession) {
    // The first character carries meaning: ProfessionsBoxChange recognises a non-adept by \xB7.
    // AssignProfession finds the profession by searching for its name within the item, so the name
    // must stay in the text unchanged.
    return (profession.isNonAdept() ? std::string("\xB7 ") : std::string("* ")) + profession.Name;
}

// AssignRace looks for the race name inside this text, so the prefix may change but the name may
// not.
std::string NPCGenerator::raceItem(const std::string& raceName) {
    return "\xB7 " + raceName;
}

// Written for circles 1 to 15, the range LimitEditChange accepts. There 11, 12 and 13 rightly end
// in "th" by way of the default; 21 would need a case of its own.
std::string NPCGenerator::circleUnit(int circle) {
    switch (circle) {
    case 1:
        return "st Circle";
    case 2:
        return "nd Circle";
    case 3:
        return "rd Circle";
    default:
        return "th Circle";
    }
}

// Throws instead of returning null, so the generation steps need no checks of their own;
// GenerateBtnClick turns the exception into a message.
const Lookup& NPCGenerator::lookup() const {
    const Lookup* tables = main_ ? main_->ruleTables() : nullptr;
    if (!tables) throw std::logic_error("no rule tables");
    return *tables;
}

// Computed anew from the character and the rule tables at each call, so the growth and reduction
// loops see the effect of every single rank. Throws when there are no tables.
int NPCGenerator::spentPoints(Character& c) const {
    return c.LegendPointsSpent(lookup(), nullptr);
}

// Throws outside the time between TakeCharacter and the end of the generation or the discarding,
// when NewCharacter is null.
Character& NPCGenerator::character() const {
    if (!NewCharacter) throw std::logic_error("no character to generate");
    return *NewCharacter;
}

// The insertion succeeds only for a text not shown before. Skill draws repeat many times in one
// run, and without this a single missing skill would open a message box at each draw.
void NPCGenerator::reportOnce(const std::string& text) {
    if (shown_.insert(text).second) dialogs().showMessage(text);
}

// The main window becomes the owner of the fresh character; NewCharacter is a plain pointer to it,
// and KeptCharacter owns the replaced one. A kept character also marks that the exchange has been
// made, so a second call cannot push the user's character out.
void NPCGenerator::TakeCharacter() {
    if (KeptCharacter || !main_) return; // already handed over
    auto fresh = std::make_unique<Character>();
    // The pointer is taken before the move, after which fresh is empty.
    NewCharacter = fresh.get();
    KeptCharacter = main_->replaceCharacter(std::move(fresh));
    main_->setMainWindowEnabled(false);
}

// Fills the lists and resets the selections. Assigning a text here runs no handler, so the three
// handlers are called by hand. The limit mode and the limits themselves are left as they were.
void NPCGenerator::FormShow() {
    // AssignRace compares these four texts literally, so a change of wording has to be made in
    // both places.
    RaceItems = {"Weighted - City", "Weighted - Highlands", "Weighted - Lowlands", "Linear"};
    if (const Lookup* tables = main_ ? main_->ruleTables() : nullptr) {
        const Lookup& rules = *tables;
        for (const Race& race : rules.listedRaces())
            RaceItems.push_back(raceItem(race.Name));
    }
    fillProfessionItems();
    RaceText = "Weighted - City";
    GenderIndex = 0;
    ProfessionsText = "Random";
    AttributeText = "4d6 Optimized";
    OptimizeText = "By Profession";
    // The enabled states and the limit items follow the reset selections.
    AttributeBoxChange();
    OptimizeBoxChange();
    ProfessionsBoxChange();
}

// The first three entries are modes that AssignProfession recognises by their exact text; the rest
// are single professions.
void NPCGenerator::fillProfessionItems() {
    ProfessionItems = {"Random", "Adept", "Non-Adept"};
    for (const Profession& p : used(Professions, ProfessionCount))
        ProfessionItems.push_back(professionItem(p));
}

// A limit by circle makes sense only when the result is sure to be an adept. For the other choices
// the item disappears, and a selected circle mode falls back to legend points so that the index
// does not point past the shorter list.
void NPCGenerator::ProfessionsBoxChange() {
    const std::string& t = ProfessionsText;
    ProfessionModeEnabled = t == "Random" || t == "Adept" || t == "Non-Adept";
    if (t == "Random" || t == "Non-Adept" || t.find('\xB7') != std::string::npos) {
        LPLimitItems = {"Legend Points", "Random"};
        if (LPLimitIndex == CircleLimitMode) LPLimitIndex = LegendPointsLimit;
    } else {
        LPLimitItems = {"Legend Points", "Random", "Circle"};
    }
    // Comes last, since the limit mode may just have changed and the limit's edit box and labels
    // must follow it.
    LPLimitGroupClick();
}

// Loads the limit controls from the stored limit of the selected mode. Updating is set meanwhile
// so that a change event raised by controlsChanged does not come back through LimitEditChange as
// if the user had typed.
void NPCGenerator::LPLimitGroupClick() {
    Updating = true;
    switch (LPLimitIndex) {
    case LegendPointsLimit:
        Limit.Minimum = 0;
        Limit.Maximum = 32000;
        // The limit is stored in legend points and shown in hundreds: 25000 is shown as 250. The
        // position stops at 32000, while the text shows the stored value even when a larger one
        // was typed.
        Limit.Position = std::clamp(LegendPointLimit / 100, Limit.Minimum, Limit.Maximum);
        Limit.EditText = std::to_string(LegendPointLimit / 100);
        Limit.UnitCaption = "x 100 legend Points";
        Limit.LabelCaption = "Legend Point Limit";
        Limit.Enabled = true;
        break;
    case CircleLimitMode:
        Limit.Minimum = 1;
        Limit.Maximum = 15;
        Limit.Position = std::clamp(CircleLimit, 1, 15);
        Limit.EditText = std::to_string(CircleLimit);
        Limit.UnitCaption = circleUnit(CircleLimit);
        Limit.LabelCaption = "Circle Limit";
        Limit.Enabled = true;
        break;
    default:
        Limit.Enabled = false;
        break;
    }
    controlsChanged();
    Updating = false;
}

// Takes the typed text into the stored limit if it is valid; otherwise the stored limit is written
// back into the box. The stored limits therefore stay within their ranges whatever is typed, and
// the builds read those, not the text.
void NPCGenerator::LimitEditChange() {
    if (Updating) return;
    if (LPLimitIndex == LegendPointsLimit) {
        const std::optional<int> hundreds = toInteger(Limit.EditText);
        // A negative limit, or one whose legend points leave 32 bits, is not taken.
        if (hundreds && *hundreds >= 0 && *hundreds <= std::numeric_limits<int32_t>::max() / 100)
            LegendPointLimit = *hundreds * 100;
        else
            Limit.EditText = std::to_string(LegendPointLimit / 100);
    } else if (LPLimitIndex == CircleLimitMode) {
        const std::optional<int> circle = toInteger(Limit.EditText);
        if (circle && *circle >= 1 && *circle <= 15) {
            CircleLimit = *circle;
            Limit.UnitCaption = circleUnit(CircleLimit);
        } else {
            Limit.EditText = std::to_string(CircleLimit);
        }
    }
    controlsChanged();
}

void NPCGenerator::LimitUDClick() {
    LimitEditChange();
}

// Only the methods that roll a pool, with "Optimized" in their text, hand the values out by an
// order of attributes; for the others the choice of that order has no effect.
void NPCGenerator::AttributeBoxChange() {
    OptimizeEnabled = AttributeText.find("Optimized") != std::string::npos;
    controlsChanged();
}

void NPCGenerator::OptimizeBoxChange() {
    StatOrderEnabled = OptimizeText != "By Profession";
    controlsChanged();
}

// Moves the selected attribute one place up, which earns it the next higher roll in
// AssignAttributes. The selection moves along, so repeated clicks carry the same attribute. With
// the first entry or none selected nothing happens.
void NPCGenerator::StatOrderUpBtnClick() {
    const int i = StatOrderIndex;
    if (i <= 0 || i > 5) return;
    std::swap(CustomStatOrder[static_cast<size_t>(i)], CustomStatOrder[static_cast<size_t>(i - 1)]);
    StatOrderIndex = i - 1;
    controlsChanged();
}

// The counterpart of the up button; index 5 is the last of the six entries and cannot go further
// down.
void NPCGenerator::StatOrderDownBtnClick() {
    const int i = StatOrderIndex;
    if (i < 0 || i >= 5) return;
    std::swap(CustomStatOrder[static_cast<size_t>(i)], CustomStatOrder[static_cast<size_t>(i + 1)]);
    StatOrderIndex = i + 1;
    controlsChanged();
}

// ---- Generate and cancel --------------------------------------------------------------------

bool NPCGenerator::GenerateBtnClick() {
    LimitEditChange(); // Enter takes the typed limit as leaving the edit would
    // The main window must still hold the very character this window handed over; otherwise
    // NewCharacter could point to an object that no longer exists.
    if (!NewCharacter || !main_ || !main_->ruleTables() || main_->currentCharacter() != NewCharacter)
        return false;
    // Each run reports its own problems, including those an earlier run has already shown.
    shown_.clear();
    try {
        // The fresh character's own starting silver is not booked by the builds' early shows:
        // the character owns exactly its purse.
        NewCharacter->PendingMoney = 0.0;
        // The order of the steps matters. Race and profession come before the attributes, which
        // need the race modifiers and the profession's attribute order. Attributes come before the
        // builds and spells, the build before the spells, which read the discipline and circle,
        // and the name after the profession it contains.
        AssignGender();
        AssignRace();
        AssignProfession();
        AssignAttributes();
        if (ChosenProfession.isNonAdept()) {
            BuildNonAdept();
        } else {
            BuildAdept();
            AssignSpells();
        }
        AssignEquipment();
        AssignName();
        // Comes after the build because the random raising of skills and talents has no upper
        // bound of its own.
        CapRanks();
    } catch (const std::exception& error) {
        // The window stays open and the previous character is still kept, so the user can cancel
        // and get it back even when the fresh one is half built.
        dialogs().showMessage(std::string("Error in Generate : ") + error.what());
        return false;
    }
    if (main_) main_->setMainWindowEnabled(true);
    hideWindow();
    if (main_) main_->ShowCharacter();
    // From here on the generated character is final: the previous one is destroyed, and a later
    // close finds nothing to put back. Clearing both pointers also lets the next TakeCharacter
    // make a new exchange.
    KeptCharacter.reset();
    NewCharacter = nullptr;
    return true;
}

// Serves both cancel and close. Without a kept character, as after a finished generation or a
// first discard, it only enables the main window and hides this one.
void NPCGenerator::discardFresh() {
    if (KeptCharacter && main_) {
        main_->replaceCharacter(std::move(KeptCharacter)); // the fresh one it gives back goes
        // The fresh character is destroyed as the unused return value of replaceCharacter, so the
        // pointer to it must go as well.
        NewCharacter = nullptr;
        main_->ShowCharacter();
    }
    if (main_) main_->setMainWindowEnabled(true);
    hideWindow();
}

void NPCGenerator::CancelBtnClick() {
    discardFresh();
}
void NPCGenerator::FormClose() {
    discardFresh();
}

// ---- Gender, race, profession ---------------------------------------------------------------

void NPCGenerator::AssignGender() {
    // Index 0 draws one of the two, an odd number giving Male; an index outside 0 to 2 leaves the
    // character's value as it is.
    Character& c = character();
    switch (GenderIndex) {
    case 0:
        c.Sex = randomNumber() % 2 == 1 ? "Male" : "Female";
        break;
    case 1:
        c.Sex = "Male";
        break;
    case 2:
        c.Sex = "Female";
        break;
    default:
        break;
    }
}

// Finds a race name first, by a weighted table, an even draw or the selected item, and then looks
// that name up in the rule tables. Both failures give a message and leave the character's race as
// it was, without stopping the generation.
void NPCGenerator::AssignRace() {
    const Lookup& rules = lookup();
    Character& c = character();
    const std::string& t = RaceText;
    const std::span<const Race> races = rules.listedRaces();
    std::string name = "Not found";
    if (t == "Weighted - City") {
        name = weightedRace(CityRaces);
    } else if (t == "Weighted - Lowlands") {
        name = weightedRace(LowlandRaces);
    } else if (t == "Weighted - Highlands") {
        name = weightedRace(HighlandRaces);
    } else if (t == "Linear") {
        // With no races listed the draw would divide by zero; the name then stays "Not found" and
        // is reported below.
        if (!races.empty())
            name = races[static_cast<size_t>(randomNumber() % static_cast<int>(races.size()))].Name;
    } else {
        for (const Race& race : races)
            if (t.find(race.Name) != std::string::npos) name = race.Name;
    }
    if (name == "Not found") {
        dialogs().showMessage("Error in AssignRace : Unknown cbox choise '" + t + "'");
        return;
    }
    for (const Race& race : races) {
        if (race.Name == name) {
            c.SetRace(race);
            // Current karma starts at the race's own starting value, so it is set together with
            // the race.
            c.CurrentKarma = race.StartingKarma;
            return;
        }
    }
    dialogs().showMessage("Error in AssignRace : Unknown Race '" + name + "'");
}

// In the three modes this is a weighted draw among the matching professions: first their weights
// are summed, then a number below the sum is counted down through the same list. Any other text
// names one profession. When nothing is found, ChosenProfession keeps its earlier value.
void NPCGenerator::AssignProfession() {
    const std::string& t = ProfessionsText;
    const std::span<const Profession> professions = used(Professions, ProfessionCount);
    const Profession* chosen = nullptr;
    if (t == "Random" || t == "Adept" || t == "Non-Adept") {
        auto candidate = [&](const Profession& p) {
            return t == "Random" || (t == "Adept" ? !p.isNonAdept() : p.isNonAdept());
        };
        // A weight below 0 counts as 0; the sum cannot overflow.
        auto weight = [&](const Profession& p) -> int64_t {
            // Mode 0 uses the urban weights and mode 1 the rural ones; any other mode gives each
            // candidate the weight 1 and so the same chance.
            const int w = ProfessionModeIndex == 0   ? p.UrbanWeight
                          : ProfessionModeIndex == 1 ? p.RuralWeight
                                                     : 1;
            return std::max(w, 0);
        };
        int64_t total = 0;
        for (const Profession& p : professions)
            if (candidate(p)) total += weight(p);
        int64_t r = total > 0 ? randomNumber() % total : 0;
        for (const Profession& p : professions) {
            if (!candidate(p)) continue;
            const int64_t w = weight(p);
            // With weights 5, 0, 3 and r = 5 the first does not match and r becomes 0, the second
            // fails as 0 is not below 0, and the third is chosen. A weight of 0 is thus never
            // drawn, and with a sum of 0 nobody is.
            if (r < w) {
                chosen = &p;
                break;
            }
            r -= w;
        }
    } else {
        for (const Profession& p : professions)
            if (t.find(p.Name) != std::string::npos) {
                chosen = &p;
                break;
            }
    }
    if (chosen)
        ChosenProfession = *chosen;
    else
        dialogs().showMessage("Error in 'AssignProfession()'");
}

// ---- Attributes -----------------------------------------------------------------------------

void NPCGenerator::AssignAttributes() {
    const Lookup& rules = lookup();
    Character& c = character();
    const std::string& m = AttributeText;
    // Increases of the attributes are cleared first, so the character starts from the rolled
    // values alone.
    for (int a = 0; a < 6; ++a)
        c.attributeIncreases(a) = 0;
    std::array<int, 6> pool{};
    bool optimized = false;
    if (m == "3d6 In order") {
        for (int a = 0; a < 6; ++a)
            c.attributeValue(a) = Roll3d6();
    } else if (m == "4d6 In order") {
        for (int a = 0; a < 6; ++a)
            c.attributeValue(a) = RollBest3Of4d6();
    } else if (m == "3d6 Optimized") {
        for (int& v : pool)
            v = Roll3d6();
        optimized = true;
    } else if (m == "4d6 Optimized") {
        for (int& v : pool)
            v = RollBest3Of4d6();
        optimized = true;
    } else if (m == "6-5-4-4-3-3 Optimized") {
        pool = {RollBest3Of6d6(), RollBest3Of5d6(), RollBest3Of4d6(), RollBest3Of4d6(), Roll3d6(), Roll3d6()};
        optimized = true;
    } else if (m == "Don't Generate") {
        for (int a = 0; a < 6; ++a)
            c.attributeValue(a) = 5;
    }
    if (optimized) {
        // Sorts the six rolls in descending order, which the assignment below relies on.
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j)
                if (pool[static_cast<size_t>(i)] < pool[static_cast<size_t>(j)])
                    std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(j)]);
        // The order lists attribute names by importance: the first gets the highest roll. With
        // rolls 16, 14, 12, 11, 9, 8 the attribute named third gets 12.
        const auto& order = OptimizeText == "By Profession" ? ChosenProfession.StatOrder : CustomStatOrder;
        for (size_t k = 0; k < 6; ++k)
            for (int a = 0; a < 6; ++a)
                if (order[k] == AttributeGeneration::AttributeNames[static_cast<size_t>(a)])
                    c.attributeValue(a) = pool[k];
    }
    // The cost is taken from the plain rolls, before the race modifiers are added below; added
    // earlier, they would be charged as if bought with points.
    int spent = 0;
    for (int a = 0; a < 6; ++a)
        spent += rules.attributeRow(c.attributeValue(a)).PointCost;
    c.AttributePointsSpent = spent;
    // For rolled values the budget equals the cost, so no points are left over. Without generation
    // all values are 5 and the budget is 66, which leaves the difference to be spent by hand.
    c.AttributePoints = m == "Don't Generate" ? 66 : spent;
    for (int a = 0; a < 6; ++a)
        c.attributeValue(a) += AttributeGeneration::raceModifier(c.RaceData, a);
}

// ---- Skills ---------------------------------------------------------------------------------

bool NPCGenerator::findOrAddSkill(int kind, const std::string& name, const std::string& missingMessage) {
    const Lookup& rules = lookup();
    Character& c = character();
    const int count = skillCount(c, kind);
    for (int i = 0; i < count; ++i) {
        Skill& skill = *SkillLists[kind].at(c, i);
        if (skill.Name == name) {
            ++skill.Rank;
            return true;
        }
    }
    // Generic because the three tables and lists differ in type. The copy has the table entry's
    // full type, so a general skill keeps the fields that a plain Skill lacks.
    auto add = [&](const auto& table, int tableCount, auto& list) {
        for (const auto& entry : used(table, tableCount)) {
            if (entry.Name != name) continue;
            auto copy = entry;
            copy.Rank = 1;
            int& listCount = c.*SkillLists[kind].count;
            // A full list still counts as found: the skill exists, so the message about a missing
            // skill would be wrong.
            if (!appendBounded(list, listCount, copy))
                reportOnce(std::string("No more than 50 ") + SkillListNames[kind] +
                           " skills: further skills were not added.");
            return true;
        }
        return false;
    };
    bool found = false;
    switch (kind) {
    case 0:
        found = add(rules.ArtisanSkills, rules.ArtisanSkillCount, c.ArtisanSkills);
        break;
    case 1:
        found = add(rules.KnowledgeSkills, rules.KnowledgeSkillCount, c.KnowledgeSkills);
        break;
    default:
        found = add(rules.GeneralSkills, rules.GeneralSkillCount, c.GeneralSkills);
        break;
    }
    if (!found) reportOnce(missingMessage);
    return found;
}

// Codes 0 to 2 are the kind of a skill given by name. Code 3 means that the name is one of three
// built-in groups, from which one skill is drawn evenly: Acrobatics, listed twice among 12
// entertainer entries, has 2 chances in 12. Other codes and unknown group names add nothing.
void NPCGenerator::applySkillEntry(const std::string& name, int code) {
    if (code >= 0 && code <= 2) {
        findOrAddSkill(code, name, std::string(SkillKindNames[code]) + " Skill '" + name + "' not found");
        return;
    }
    if (code != 3) return;
    auto drawFrom = [&](const auto& group, const char* label) {
        const GroupSkill& skill =
            group[static_cast<size_t>(randomNumber() % static_cast<int>(std::size(group)))];
        findOrAddSkill(skill.kind, skill.name,
                       std::string(label) + " group Skill '" + skill.name + "' not found");
    };
    if (name == "Artisan skillgroup")
        drawFrom(ArtisanGroup, "Artisan");
    else if (name == "Craft skillgroup")
        drawFrom(CraftGroup, "Craft");
    else if (name == "Entertainer skillgroup")
        drawFrom(EntertainerGroup, "Entertainer");
}

// One skill pass: 5 times in 6 it draws from the mandatory skills, otherwise from the secondary
// ones. An empty list ends the pass without effect, which is why the callers need a bound on
// passes without progress.
void NPCGenerator::AssignProfessionSkills() {
    const Profession& p = ChosenProfession;
    const int d = randomNumber() % 6 + 1;
    if (d <= 5) {
        const int n = usedCount(p.NumMandatorySkills, Profession::ListCapacity);
        if (n == 0) return;
        const size_t i = static_cast<size_t>(randomNumber() % n);
        applySkillEntry(p.MandatorySkills[i], p.MandatorySkillCategory[i]);
    } else {
        const int n = usedCount(p.NumSecondarySkills, Profession::ListCapacity);
        if (n == 0) return;
        const size_t i = static_cast<size_t>(randomNumber() % n);
        applySkillEntry(p.SecondarySkills[i], p.SecondarySkillCategory[i]);
    }
}

void NPCGenerator::growthStalled(int limit) {
    ++Stops.growthStalled;
    reportOnce("The random character stopped at " + std::to_string(spentPoints(character())) + " of " +
               std::to_string(limit) + " legend points: its profession gives nothing more to raise.");
}

// The caller passes the member of Stops that stands for the cause, so both causes share one
// message. The character is kept although it is above the limit.
void NPCGenerator::reductionStuck(int limit, int& counter) {
    ++counter;
    reportOnce("The random character keeps " + std::to_string(spentPoints(character())) +
               " legend points, above the limit of " + std::to_string(limit) +
               ": no more ranks can be taken back.");
}

// Repeats step until the points spent reach the limit, and may end above it, since one step can
// cost more than was left; the caller reduces afterwards. Progress is measured against the highest
// total so far, so a total that moves up and down below it counts as stalled. A limit already
// reached runs no step.
void NPCGenerator::growTo(int limit, const std::function<void()>& step) {
    Character& c = character();
    int best = spentPoints(c);
    int stalled = 0;
    while (best < limit) {
        step();
        const int spent = spentPoints(c);
        if (spent >= limit) break;
        if (spent > best) {
            best = spent;
            stalled = 0;
        } else if (++stalled >= GrowthStallBound) {
            growthStalled(limit);
            return;
        }
    }
}

// The free ranks are assigned anew after each skill, so that growTo compares a total that takes
// them into account.
void NPCGenerator::skillPassWithFreeRanks() {
    AssignProfessionSkills();
    if (main_) main_->AssignFreeSkillRanks();
}

// Takes back single ranks at random until the points fit the limit, while leaving each kind its
// minimum number of skills. A draw can miss, when the kind is at its minimum or the skill has only
// free ranks, so the loop first checks that a hit is possible.
void NPCGenerator::reduceNonAdept(int limit) {
    Character& c = character();
    // The lists a rank may come from: more than 1 artisan, 2 knowledge or 1 general skill.
    const std::array<int, 3> minimum{1, 2, 1};
    // Must test the same conditions as the draw below, the minimum and the ranks beyond the free
    // ones. If it promised more, the loop would draw in vain up to its bound.
    auto anyToGiveBack = [&] {
        for (int kind = 0; kind < 3; ++kind) {
            const int count = skillCount(c, kind);
            if (count <= minimum[static_cast<size_t>(kind)]) continue;
            for (int j = 0; j < count; ++j) {
                const Skill& s = *SkillLists[kind].at(c, j);
                if (s.Rank > s.FreeRanks) return true;
            }
        }
        return false;
    };
    int draws = 0;
    while (spentPoints(c) > limit) {
        if (!anyToGiveBack()) {
            reductionStuck(limit, Stops.nothingToGiveBack);
            return;
        }
        if (draws >= ReductionDrawBound) {
            reductionStuck(limit, Stops.reductionDrawBound);
            return;
        }
        const int kind = randomNumber() % 3;
        const int count = skillCount(c, kind);
        bool lowered = false;
        if (count > minimum[static_cast<size_t>(kind)]) lowered = lowerSkill(c, kind, randomNumber() % count);
        if (main_) main_->AssignFreeSkillRanks();
        // Counts misses in a row, not draws in all, so a long but successful reduction is not cut
        // off.
        draws = lowered ? 0 : draws + 1;
    }
}

// Without a legend point limit it makes a random number of skill passes and sets the legend points
// to what they cost. With a limit the character receives the whole limit as legend points, and the
// skills are grown and then cut back to fit it.
void NPCGenerator::BuildNonAdept() {
    Character& c = character();
    if (main_) main_->ShowCharacter();
    if (LPLimitIndex != LegendPointsLimit) {
        int passes = 0;
        // Each round goes on with a chance of 19 in 20, which makes about 19 passes on average and
        // sometimes none. The bound ends an unusually long run.
        while (randomNumber() % 20 != 1) {
            if (++passes > RandomPassBound) {
                ++Stops.randomPassBound;
                break;
            }
            AssignProfessionSkills();
        }
        if (main_) main_->AssignFreeSkillRanks();
        c.LegendPoints = spentPoints(c);
        return;
    }
    const int limit = LegendPointLimit;
    c.LegendPoints = limit;
    growTo(limit, [this] { skillPassWithFreeRanks(); });
    reduceNonAdept(limit);
}

// ---- Caps -----------------------------------------------------------------------------------

void NPCGenerator::CapRanks() {
    Character& c = character();
    for (int kind = 0; kind < 3; ++kind) {
        const int count = skillCount(c, kind);
        for (int i = 0; i < count; ++i) {
            Skill& skill = *SkillLists[kind].at(c, i);
            skill.Rank = std::min(skill.Rank, 10);
        }
    }
    // A non-adept has no discipline filled in by its build, so there are no talents to cap.
    if (ChosenProfession.isNonAdept()) return;
    Discipline& d = c.FirstDiscipline;
    // Circles are numbered from 1, so the highest valid index is circleSlots - 1; the clamp keeps
    // the loop inside the array.
    const int circles = std::clamp(d.CircleReached, 0, Discipline::circleSlots - 1);
    for (int circle = 1; circle <= circles; ++circle) {
        const int n = clampedTalents(d.Circles[static_cast<size_t>(circle)]);
        for (int k = 1; k <= n; ++k) {
            TalentRanks& talent = d.ranks(circle, k);
            talent.Rank = std::min(talent.Rank, 15);
        }
    }
}

// ---- Adept build ----------------------------------------------------------------------------

int NPCGenerator::RandomCircle(int n) {
    if (n < 2) return 1;
    n = std::min(n, 30); // 2^n stays within 32 bits
    int t = 1 << n;
    const int r = randomNumber() % t;
    // The loop needs no end condition: after enough halvings t is 0, and r is at least 0.
    for (int k = 1;; ++k) {
        t /= 2;
        if (r >= t) return k;
    }
}

// Gives each talent of the circles reached the same chance by numbering them through. With 6
// talents in circle 1 and 2 in circle 2, r = 7 passes circle 1, becomes 1 and raises the first
// talent of circle 2. With no talents at all nothing is raised.
void NPCGenerator::RaiseRandomTalent() {
    Discipline& d = character().FirstDiscipline;
    const int c = std::clamp(d.CircleReached, 0, Discipline::circleSlots - 1);
    int total = 0;
    for (int circle = 1; circle <= c; ++circle)
        total += clampedTalents(d.Circles[static_cast<size_t>(circle)]);
    int r = total > 0 ? randomNumber() % total + 1 : 1;
    for (int circle = 1; circle <= c; ++circle) {
        const int n = clampedTalents(d.Circles[static_cast<size_t>(circle)]);
        if (r <= n) {
            ++d.ranks(circle, r).Rank;
            return;
        }
        r -= n;
    }
}

// One growth step of an adept: a skill pass 1 time in 6, otherwise a talent rank, after which the
// next circle may be reached. The circle rises by at most one per step and not beyond circles.
void NPCGenerator::advanceAdept(int circles) {
    if (randomNumber() % 6 + 1 == 6) {
        skillPassWithFreeRanks();
        return;
    }
    RaiseRandomTalent();
    // A circle is reached with c + 4 talents above rank c, one of them of the current circle.
    Discipline& d = character().FirstDiscipline;
    const int circle = d.CircleReached;
    int above = 0;
    bool inCurrent = false;
    for (int e = 1; e <= circle; ++e) {
        const int n = clampedTalents(d.Circles[static_cast<size_t>(e)]);
        for (int k = 1; k <= n; ++k)
            if (d.ranks(e, k).Rank > circle) {
                ++above;
                inCurrent = inCurrent || e == circle;
            }
    }
    // In circle 2 this asks for at least 6 talents of rank 3 or more, with one or more of them
    // belonging to circle 2.
    if (above > circle + 3 && inCurrent && circle < circles) d.CircleReached = circle + 1;
}

// Takes ranks back from the top: each round finds the highest rank m among talents and skills and
// lowers a random one that stands at m. This evens out the peaks instead of thinning the low
// ranks.
void NPCGenerator::reduceAdept(int limit) {
    Character& c = character();
    Discipline& d = c.FirstDiscipline;
    while (spentPoints(c) > limit) {
        const int circle = std::clamp(d.CircleReached, 0, Discipline::circleSlots - 1);
        int m = 0;
        bool canLower = false;
        // Keeps the highest rank seen and whether something at that rank has more than its free
        // ranks. A new maximum resets the flag, because what was found at a lower rank no longer
        // counts.
        auto consider = [&](int rank, int free) {
            if (rank > m) {
                m = rank;
                canLower = false;
            }
            if (rank == m && rank > free) canLower = true;
        };
        for (int e = 1; e <= circle; ++e) {
            const int n = clampedTalents(d.Circles[static_cast<size_t>(e)]);
            for (int k = 1; k <= n; ++k)
                consider(d.ranks(e, k).Rank, d.ranks(e, k).FreeRanks);
        }
        for (int kind = 0; kind < 3; ++kind)
            for (int j = 0; j < skillCount(c, kind); ++j)
                consider(SkillLists[kind].at(c, j)->Rank, SkillLists[kind].at(c, j)->FreeRanks);
        // What stands at the highest rank consists of free ranks alone, so no draw could succeed
        // and the reduction ends here.
        if (!canLower) {
            reductionStuck(limit, Stops.nothingToGiveBack);
            return;
        }
        bool lowered = false;
        for (int draws = 0; !lowered; ++draws) {
            if (draws >= ReductionDrawBound) {
                reductionStuck(limit, Stops.reductionDrawBound);
                return;
            }
            // 2 tries a talent, 3 to 5 one of the three skill lists, and 0 and 1 are misses. A hit
            // is known to exist at this point, so the bound only stops a long run of misses.
            const int x = randomNumber() % 6;
            if (x == 2) {
                const int e = drawBelow(circle) + 1;
                // drawBelow gives 0 for an empty range, so e and k can be 1 where there is no
                // circle or talent; this test and the one on k keep such a draw from touching a
                // slot.
                const int n = e <= circle ? clampedTalents(d.Circles[static_cast<size_t>(e)]) : 0;
                const int k = drawBelow(n) + 1;
                if (k <= n) {
                    TalentRanks& talent = d.ranks(e, k);
                    if (talent.Rank == m && talent.Rank > talent.FreeRanks) {
                        --talent.Rank;
                        lowered = true;
                    }
                }
            } else if (x >= 3) {
                const int kind = x - 3;
                const int count = skillCount(c, kind);
                if (count > 0) lowered = lowerSkill(c, kind, randomNumber() % count, m);
            }
        }
    }
}

// Copies the profession's discipline into the character and fills it in one of two ways. Under a
// legend point limit it grows from circle 1 in random steps and is cut back to the limit.
// Otherwise the circle is set first, given or random, and the ranks are drawn to suit it. An
// unknown discipline is reported and leaves the character without a build.
void NPCGenerator::BuildAdept() {
    const Lookup& rules = lookup();
    Character& c = character();
    const std::string& name = ChosenProfession.AssociatedDiscipline;
    // DisciplineCount is used as the index of the last entry, not as a number of entries, hence
    // the + 1 in the loop below.
    const int last = std::clamp(rules.DisciplineCount, 0, Lookup::DisciplineCapacity - 1);
    const Discipline* found = nullptr;
    for (const Discipline& discipline : used(rules.Disciplines, last + 1))
        if (discipline.Name == name) {
            found = &discipline;
            break;
        }
    if (!found) {
        reportOnce("Unknown Discipline '" + name + "'");
        return;
    }
    Discipline& d = c.FirstDiscipline;
    // A copy, so the ranks and the circle set from here on belong to the character and the rule
    // table stays unchanged.
    d = *found;
    d.CircleReached = 1;
    if (main_) main_->ShowCharacter();
    for (int k = 1; k <= 6; ++k) {
        d.ranks(1, k).Rank = 1;
        d.ranks(1, k).FreeRanks = 1;
    }
    // Two further free ranks go to random talents of circle 1, possibly both to the same one,
    // which then starts at rank 3. With the six above that makes 8 free ranks.
    for (int extra = 0; extra < 2; ++extra) {
        TalentRanks& talent = d.ranks(1, randomNumber() % 6 + 1);
        ++talent.Rank;
        ++talent.FreeRanks;
    }
    const int circles = std::clamp(d.NumberOfCircles, 1, Discipline::circleSlots - 1);
    if (LPLimitIndex == LegendPointsLimit) {
        const int limit = LegendPointLimit;
        c.LegendPoints = limit;
        growTo(limit, [this, circles] { advanceAdept(circles); });
        reduceAdept(limit);
        return;
    }
    int circle = LPLimitIndex == CircleLimitMode ? CircleLimit : RandomCircle(d.NumberOfCircles);
    // Needed for both sources: the chosen limit may exceed the circles of this discipline, and
    // RandomCircle can give one more than its argument.
    circle = std::clamp(circle, 1, circles);
    d.CircleReached = circle;
    const int s = randomNumber() % 6 + 1;
    for (int k = 1; k <= 6; ++k) {
        // Five of the first six talents get a rank from the circle itself up to three above it,
        // and talent s about half of it. For circle 5 that is 5 to 8 against 2 or 3.
        const int rank = k != s ? RandomCircle(3) + circle - 1 : halfCircleRank(circle);
        d.ranks(1, k).Rank = std::clamp(rank, 1, 15);
    }
    for (int e = 2; e <= circle; ++e) {
        const int n = clampedTalents(d.Circles[static_cast<size_t>(e)]);
        // In the higher circles it is the other way round: one talent gets the high rank and the
        // others about half the circle.
        const int chosen = n > 0 ? randomNumber() % n + 1 : 1;
        for (int k = 1; k <= n; ++k) {
            const int rank =
                std::clamp(k != chosen ? halfCircleRank(circle) : RandomCircle(3) + circle - 1, 0, 15);
            TalentRanks& talent = d.ranks(e, k);
            // Only raises, so a higher rank already in the discipline's entry is kept.
            if (rank > talent.Rank) talent.Rank = rank;
        }
    }
    int passes = 0;
    // At least one pass is made, and another follows with a chance of 9 in 10, about 10 on
    // average.
    do {
        AssignProfessionSkills();
        if (++passes > RandomPassBound) {
            ++Stops.randomPassBound;
            break;
        }
    } while (randomNumber() % 10 != 1);
    if (main_) main_->AssignFreeSkillRanks();
    // Legend points are set to exactly what the build cost, so none are left over. This has to
    // follow the assignment of the free ranks, which the cost depends on.
    c.LegendPoints = spentPoints(c);
}

// ---- Spells ---------------------------------------------------------------------------------

void NPCGenerator::AssignSpells() {
    constexpr int BucketCapacity = 200;
    const Lookup& rules = lookup();
    Character& c = character();
    int list = -1;
    for (auto [i, key] : indexed(used(rules.SpellListKey, rules.SpellListCount)))
        if (key == c.FirstDiscipline.Identifier) list = i;
    if (list < 0) return;
    const auto& spells = rules.Spells[static_cast<size_t>(list)];
    // Buckets by circle 1..15; a spell whose circle is no number from 1 to 15 is left out.
    std::array<std::vector<const Spell*>, 16> buckets;
    for (const Spell& spell : used(spells, rules.SpellCount[static_cast<size_t>(list)])) {
        const std::optional<int> circle = toInteger(spell.Circle);
        if (!circle || *circle < 1 || *circle > 15) continue;
        auto& bucket = buckets[static_cast<size_t>(*circle)];
        // The buckets hold pointers into the rule table, and spells beyond the bucket's capacity
        // are left out of the draw.
        if (static_cast<int>(bucket.size()) < BucketCapacity) bucket.push_back(&spell);
    }
    auto& known = c.Spells[static_cast<size_t>(list)];
    // A reference, so each appended spell counts as known at the next call of knows.
    int& knownCount = c.SpellCounts[static_cast<size_t>(list)];
    auto knows = [&](const std::string& name) {
        for (const Spell& spell : used(known, knownCount))
            if (spell.Name == name) return true;
        return false;
    };
    // The number of distinct spell names of a bucket that the character does not know yet.
    auto newNames = [&](const std::vector<const Spell*>& bucket) {
        // A set, because a name may be listed more than once: with A, A and B in the bucket and A
        // known the result is 1.
        std::set<std::string> names;
        for (const Spell* spell : bucket)
            if (!knows(spell->Name)) names.insert(spell->Name);
        return static_cast<int>(names.size());
    };
    // Draws from a bucket until `wanted` new spells were added (at most as many as it has).
    auto learn = [&](const std::vector<const Spell*>& bucket, int wanted) {
        // This limit is what makes the loop end: draws of known spells are repeated without being
        // counted, so asking for more names than the bucket can still give would never finish.
        wanted = std::min(wanted, newNames(bucket));
        for (int added = 0; added < wanted;) {
            const Spell& spell =
                *bucket[static_cast<size_t>(randomNumber() % static_cast<int>(bucket.size()))];
            if (knows(spell.Name)) continue;
            // The character's list is full, so further draws could add nothing.
            if (!appendBounded(known, knownCount, spell)) return;
            ++added;
        }
    };
    const int willpowerStep = rules.attributeRow(c.WillpowerValue).Step;
    // The number of first-circle spells equals the step of the character's willpower, which is why
    // the attributes must have been assigned before.
    if (!buckets[1].empty()) learn(buckets[1], willpowerStep);
    const int circle = std::clamp(c.FirstDiscipline.CircleReached, 0, 15);
    for (int e = 2; e <= circle; ++e) {
        const auto& bucket = buckets[static_cast<size_t>(e)];
        if (bucket.empty()) continue;
        if (bucket.size() == 1) {
            // The index is 0 in any case; the call still takes one number from the random
            // sequence.
            const Spell& spell = *bucket[static_cast<size_t>(randomNumber() % 1)];
            if (!knows(spell.Name)) appendBounded(known, knownCount, spell);
        } else {
            // Two new spells for each further circle, or fewer if the circle has fewer unknown
            // ones.
            learn(bucket, 2);
        }
    }
}

// ---- Equipment and name ---------------------------------------------------------------------

void NPCGenerator::AssignEquipment() {
    const Lookup& rules = lookup();
    Character& c = character();
    const Profession& p = ChosenProfession;
    // The number of whole-silver amounts with both ends included: from 10 to 20 silver it is 11,
    // so r is 0 to 10 and the purse 10 to 20.
    const double span = std::trunc(p.MaximumSilver - p.MinimumSilver + 1.0);
    // A maximum more than one below the minimum gives the minimum.
    int64_t r = 0;
    // The cap keeps the conversion to an integer defined for very large spans, and the test above
    // it keeps the divisor from being 0.
    if (span >= 1.0) r = randomNumber() % static_cast<int64_t>(std::min(span, 2147483647.0));
    // Replaces the 0 that GenerateBtnClick set for the duration of the builds; the money is left
    // pending here and not turned into coins.
    c.PendingMoney = p.MinimumSilver + static_cast<double>(r);
    bool overflow = false;
    for (auto [k, item] : indexed(used(p.MandatoryEquipment, p.NumMandatoryEq))) {
        // Valuables and thread items are no profession's equipment.
        const int category = p.MandatoryEquipmentCategory[static_cast<size_t>(k)];
        const std::string& wanted = item; // a lambda may not name a structured binding in every compiler
        // Category numbers from the valuables' own number upwards are skipped, so the numbering of
        // the kinds matters here. visitPossessionKind supplies the table and list for the others.
        if (category < ValuableKind.texts.number)
            visitPossessionKind(category, [&](const auto& kind) { copyMatches(kind, rules, c, wanted, overflow); });
    }
    if (overflow) reportOnce("No more than 50 items of a kind: further items were not added.");
}

// Joins a random name from the rule tables with the profession, as in "Name the Profession", and
// puts it into the main window's name box; the character itself is not written here.
void NPCGenerator::AssignName() {
    const Lookup& rules = lookup();
    const int names = usedCount(rules.NameCount, Lookup::NameCapacity);
    const int i = drawBelow(names);
    const std::string name = names > 0 ? trimmedText(rules.Names[static_cast<size_t>(i)]) : std::string();
    const std::string text = name + " the " + ChosenProfession.Name;
    if (main_) main_->setNameEditText(text);
}
