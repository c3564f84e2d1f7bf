// The reader of the character file: every layout from the first version on, resolved against the
// rule tables. A fatal error ends the load with one message; warnings are collected for the
// caller. The reader never stores past a list: counts beyond a list's capacity are refused, and
// indices into the character's own lists are checked and reset with a warning.
#include "CharacterFile.h"
#include "ShownPath.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "Character.h"
#include "Dialogs.h"
#include "FieldCodec.h"
#include "Functions.h"
#include "GatheredMessages.h"
#include "KeyIndex.h"
#include "Lookup.h"
#include "PossessionKinds.h"
#include "ReadableFile.h"

namespace fs = std::filesystem;

namespace {

// The handler lives in a function-local static, so it is constructed at the first call, even when
// another source file registers a handler during its own static initialisation. The reference lets
// the setter assign it and offerImport call it.
std::function<void()>& skillTablesChangedHandler() {
    static std::function<void()> handler;
    return handler;
}

// Thrown by fatal and caught in loadOwnBytes, which shows the message and returns false. It does
// not derive from std::exception, so a handler for that type placed somewhere between would not
// take it.
struct LoadError {
    std::string message;
};

// Being noreturn, this lets the callers use a pointer straight after a test such as "if (!found)
// fatal(...)" without an else branch. If it ever returned, those places would go on with a null
// pointer or an index out of range.
[[noreturn]] void fatal(std::string message) {
    throw LoadError{std::move(message)};
}

// A shield of the first versions that never existed: old files drop it with a notice.
constexpr std::string_view droppedShield = "Sprit-size Glassthorn";

std::string decimal(long long value) {
    return std::to_string(value);
}

// Reads the character file's tokens by the field codec (FieldCodec.h): white space separates, a
// text is one decoded and trimmed token, a number follows the codec's sticky rule
// (NumberRule::Sticky): it is taken from the digits at the reading position, and one that cannot
// be read (no digits, out of range) puts the reader into its failed state: every later read yields
// an empty text or 0, so that the next keyword test ends the load. A text that was due where the
// file had already ended is remembered as well, since a file that ends inside a section is
// damaged. The reader decodes each text where it lies in the bytes it is given, which are its own
// while it lives: a text is a view of them, valid as long as they are.
class TokenReader {
  public:
    // Whether the last line is whole is settled here, before the first token is read, because the
    // texts are decoded in place and overwrite the bytes. The string must not be resized while the
    // reader lives, since p_ and end_ point into it.
    explicit TokenReader(std::string& bytes)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()), completeLastLine_(field_codec::lastLineWhole(bytes)) {}

    // A number could not be read, or a value was due after the end of the file.
    bool failed() const { return failed_ || ranOut_; }
    void fail() { failed_ = true; }

    // No token is left: the file ends here.
    bool atEnd() {
        // This moves the reading position past white space, which costs nothing: the number reads
        // skip it first as well, and text() calls this function itself.
        skipSpace();
        return p_ == end_;
    }
    // The file ends with a line break; without one, its last token may have been cut off.
    bool completeLastLine() const { return completeLastLine_; }

    std::string_view text() {
        if (failed_) return {};
        // Running out is kept apart from failed_: further texts are still answered with an empty
        // view, but failed() reports the state, so the next keyword test or the final test in
        // run() ends the load. Without the flag a missing text would look like an empty one.
        if (atEnd()) {
            ranOut_ = true;
            return {};
        }
        // The decoded token is a view into the buffer. A caller that keeps it has to copy it into
        // a std::string, as the assignments to the character's fields do.
        return takeFieldTextInPlace(p_, end_);
    }

    // A 32-bit whole number.
    int integer() {
        // The limits handed to whole() are those of the 32-bit type, so the narrowing cast cannot
        // change a value that was accepted.
        return static_cast<int>(
            whole(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    // A 16-bit whole number.
    int16_t shortInteger() {
        return static_cast<int16_t>(
            whole(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    }

    // A floating-point number with a point as decimal separator.
    double real() {
        if (failed_) return 0.0;
        skipSpace();
        // The scan runs on a copy, so p_ stays where it was when no number can be read. The copy
        // is a const pointer and cannot be assigned back to p_, which must stay writable for the
        // decoding of texts; hence the advance is added as a distance below.
        const char* p = p_;
        double value = 0.0;
        if (!field_codec::scanReal(p, end_, value)) {
            failed_ = true;
            return 0.0;
        }
        p_ += p - p_;
        return value;
    }

    // A whole number written as a text, taken by the codec's checked rule (the whole token must be
    // the number); it must fit 16 bits.
    int16_t numberText() {
        const std::string_view token = text();
        // This catches an earlier failure, for which text() gave an empty view without reading. At
        // the end of the file text() sets ranOut_ instead, so failed() is true afterwards whatever
        // the check below makes of the empty token.
        if (failed_) return 0;
        const std::optional<int> value = field_codec::checkedWhole(
            token, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        if (!value) {
            failed_ = true;
            return 0;
        }
        return static_cast<int16_t>(*value);
    }

  private:
    void skipSpace() {
        while (p_ != end_ && isFieldSpace(*p_))
            ++p_;
    }

    // Shared by both integer widths: the caller's limits decide what is out of range, and 40000 is
    // therefore taken by integer() but puts the reader into its failed state when read by
    // shortInteger().
    long long whole(long long low, long long high) {
        if (failed_) return 0;
        skipSpace();
        const field_codec::ScannedWhole number = field_codec::scanWhole(p_, end_, low, high);
        p_ += number.next - p_;
        if (!number.ok) failed_ = true;
        return number.value;
    }

    char* p_;
    char* end_;
    bool completeLastLine_;
    bool failed_ = false;
    bool ranOut_ = false;
};

// Entries of a table that its count names, held within the table.
template <class Table> int usedCountOf(const Table& table, int count) {
    return usedCount(count, std::size(table));
}

// Inline, with the first byte tested before the whole text: it runs for every name of some lists.
inline void renameIf(std::string_view& name, bool when, std::string_view from, const char* to) {
    // The equal size is tested before front(), so with a non-empty old name front() is not called
    // on an empty token. The new name is a string literal, which outlives the load, so the view
    // stays valid after it stops pointing into the file's bytes.
    if (when && name.size() == from.size() && name.front() == from.front() && name == from) name = to;
}

// Chooses what readList does beyond the common fields: Forged reads a forging number in files
// after version 1.0, Missiles reads one in each version and starts with a count of its own,
// Shields watches for the dropped shield, and Plain adds nothing.
enum class ListKind { Plain, Forged, Missiles, Shields };

// Filled by position in readPossessions, so the order of the fields matters. The keyword does
// double duty: readList expects it in the file, and renamesOf uses it to choose the renames of the
// list.
struct ListLayout {
    const char* keyword;
    const char* wording; // of "Load Error: ... not found."
    const char* unknown; // text before the name of an unknown entry
    ListKind kind;
};

// Reads one file into one character and is used once. The tokens carry no positions, so each
// section has to consume exactly its own tokens or the following ones are misread. Later sections
// lean on earlier ones: v_ chooses the layouts, and the worn pieces are checked against the
// possession lists read before them.
class Loader {
  public:
    // folder: where the file lies, when it was read from one (its portrait copy lies there too).
    Loader(Character& character, std::string& bytes, std::string& warnings, Lookup& lookup,
           std::optional<fs::path> folder)
        : c_(character), in_(bytes), warnings_(warnings), lookup_(lookup), folder_(std::move(folder)) {
        // The reserve only saves regrowth. byName hands out references to the indexes the entries
        // point to, not to the entries themselves, so a longer vector would not invalidate them.
        tablesByName_.reserve(24); // the possession tables, the thread items and the valuables
    }

    // The order of the calls is the order of the sections in the file. A number that cannot be
    // read inside one section is mostly noticed at the keyword of the next, which is why an error
    // may name the section after the damaged one.
    void run() {
        readCore();
        readDiscipline(c_.FirstDiscipline, true);
        readDiscipline(c_.SecondDiscipline, false);
        readSkills(true);
        readSkills(false);
        readGeneralSkills();
        // Files from 1.433 on name each spell list by its key; older files have four fixed
        // sections instead, whether or not the character has such spells.
        if (v_ >= 1.433)
            readSpells();
        else
            readOldSpells();
        readPossessions();
        readThreadItemsAndWorn();
        readTalentsAndKnacks();
        if (v_ > 1.451) {
            readBloodMagic();
            readGroupPattern();
            readFamiliar();
            readPatternItems();
        }
        // Files before 1.4 hold neither value, so both are worked out from the equipment. This has
        // to wait until here, because the possessions must have been loaded; for later files
        // readCore has already stored the numbers of the file.
        if (v_ < 1.4) {
            c_.StoredBloodDamage = c_.EquipmentBloodDamage();
            c_.StoredBloodWounds = c_.EquipmentBloodWounds();
        }
        if (v_ >= 1.5013) readPortrait();
        // The values of the last section read have no keyword after them whose test would notice a
        // failure. Without this line a file cut off in its last values would load as a success.
        if (in_.failed()) fatal("Load Error: The file ends early or holds a word where a number belongs.");
    }

  private:
    // ---- Keywords and counts ----------------------------------------------------------------

    // A mandatory keyword, tested by containment.
    void need(std::string_view keyword, std::string_view wording) {
        // Containment accepts longer tokens too: "Armor Worn" would also match "Armor Worn index",
        // so the caller has to choose by version which layout follows. The failed state is tested
        // as well, which makes each mandatory keyword a checkpoint for the numbers read before it.
        const std::string_view token = in_.text();
        if (in_.failed() || token.find(keyword) == std::string::npos)
            fatal("Load Error: " + std::string(wording) + " not found.");
    }

    void needEquals(std::string_view keyword, std::string_view wording) {
        // Equality matters for "Spells": the old layout's "Elementalist Spells" contains that
        // word, and a containment test would take it for the start of the new spell section.
        const std::string_view token = in_.text();
        if (in_.failed() || token != keyword) fatal("Load Error: " + std::string(wording) + " not found.");
    }

    enum class Keyword { Found, Wrong, Missing }; // Missing: the file ended before it

    // A file that has failed, or stops in the middle of a line, is damaged: it ends here with the
    // fatal error of the keyword due.
    void refuseDamaged(std::string_view wording) {
        // Example: a file that ends in "12" without a line break may have held "123", so its last
        // value cannot be relied on. With the line break the end is a clean one, and the caller
        // may treat the section as merely absent.
        if (in_.failed() || (in_.atEnd() && !in_.completeLastLine()))
            fatal("Load Error: " + std::string(wording) + " not found.");
    }

    // An optional keyword: a wrong token, or none because the file ends before the section, only
    // warns (older files often end before their last sections). A damaged file is refused
    // instead, so that it never loads as a success.
    Keyword optionalKeyword(std::string_view keyword, bool equals, std::string_view warning,
                            std::string_view wording) {
        refuseDamaged(wording);
        // After refuseDamaged, reaching the end means that the file stopped cleanly after a whole
        // line, so the absent section is only worth a warning.
        if (in_.atEnd()) {
            warnings_ += warning;
            return Keyword::Missing;
        }
        // The token is consumed even when it is the wrong one; it is not put back. The next
        // keyword test therefore starts at the token after it.
        const std::string_view token = in_.text();
        const bool found = equals ? token == keyword : token.find(keyword) != std::string::npos;
        if (!found) warnings_ += warning;
        return found ? Keyword::Found : Keyword::Wrong;
    }

    // A section read only when its keyword is there.
    bool optional(std::string_view keyword, bool equals, std::string_view warning, std::string_view wording) {
        return optionalKeyword(keyword, equals, warning, wording) == Keyword::Found;
    }

    // A section whose values are read even under a wrong keyword, but not after the file's end.
    bool valuesFollow(std::string_view keyword, std::string_view warning, std::string_view wording) {
        return optionalKeyword(keyword, true, warning, wording) != Keyword::Missing;
    }

    int checkedCount(int count, std::size_t capacity, std::string_view wording) {
        // The capacity itself is allowed: a list of 10 slots takes counts from 0 to 10. The count
        // is returned so that the call can wrap the read, and the loops that follow can index the
        // list without a further test.
        if (count < 0 || count > static_cast<int>(capacity))
            fatal("Load Error: Invalid number of " + std::string(wording) + " (" + decimal(count) + ").");
        return count;
    }

    // A thread slot's talent name from the talent table (the last entry with its identifier).
    void lookUpTalentName(PatternItem& item, std::size_t slot) {
        // The talent's identifier must already stand in the slot when this is called, since it is
        // the search key. The index is fetched at the first slot that needs it; an identifier
        // unknown to the table leaves the name as it was.
        if (!talentsById_) talentsById_ = &lookup_.KeptIndexes.byIdentifier(lookup_.Talents, lookup_.TalentCount);
        const int found = talentsById_->last(item.ThreadTalents[slot]);
        if (found >= 0) item.ThreadTalentNames[slot] = lookup_.Talents[static_cast<std::size_t>(found)].Name;
    }

    // ---- Header, description, points, race, attributes, karma -------------------------------

    void readCore() {
        const std::string_view header = in_.text();
        if (header.find("Amber Cairn Character File") == std::string::npos)
            fatal("This is not a Amber Cairn Character File file.");
        need("Version", "Version");
        // Each later choice of layout compares this double with a literal, so a file's 1.5012 must
        // be read as the same double as the literal 1.5012 for tests with >= to include it. Note
        // which tests use > and which >=: v_ > 1.501 leaves version 1.501 itself out.
        v_ = in_.real();
        // A newer version is not refused: it passes the same tests as the current one and is read
        // in the newest layout known here. If its sections differ, a keyword test ends the load.
        if (v_ > characterFileVersion)
            warnings_ += "This file was created with a newer version of the Character Builder\n"
                         "The program will try to load anyway, but you should probably update.\n";

        need("Description", "Description");
        // The list is in the file's order, which is not checked token by token: nine texts are
        // taken and copied into the fields, and the next keyword shows whether the number of texts
        // was right.
        for (std::string* field : {&c_.Player, &c_.Name, &c_.Sex, &c_.Height, &c_.Hair, &c_.Age, &c_.Weight,
                                   &c_.Eyes, &c_.Description})
            *field = in_.text();
        need("Generation Method", "Generation Method");
        c_.GenerationMethod = in_.text();
        need("Attribute Points", "Attribute Points");
        c_.AttributePoints = in_.integer();
        need("Legend Points", "Legend Points");
        c_.LegendPoints = in_.integer();
        if (v_ > 1.2) {
            need("Misc. Legend Points", "Misc Legend Points");
            c_.MiscLegendPoints = in_.integer();
        }
        if (v_ >= 1.4) {
            need("Blood Damage", "Blood Damage");
            c_.StoredBloodDamage = in_.integer();
            need("Blood Wounds", "Blood Wounds");
            c_.StoredBloodWounds = in_.integer();
            if (v_ >= 1.457) {
                need("Depatterning", "Depatterning Rating");
                c_.StoredDepatterning = in_.integer();
            }
        }

        need("Race", "Race");
        const std::string_view race = in_.text();
        const Race* found = nullptr;
        // There is no break, so the last of several races with the same identifier is taken.
        for (const Race& r : used(lookup_.Races, lookup_.RaceCount))
            if (r.Identifier == race) found = &r;
        if (!found) fatal("Unknown race : " + quotedToken(race));
        // Done before the attributes are read, so that whatever SetRace may put into their fields
        // gives way to the numbers of the file.
        c_.SetRace(*found);

        need("Attributes", "Attributes");
        // The three arrays list the attributes in the same order, which is also the order in the
        // file: six values first, then six increases. An attribute moved in one array must be
        // moved in the others, because the loop over the steps pairs them by index.
        int* values[6] = {&c_.DexterityValue,  &c_.StrengthValue,  &c_.ToughnessValue,
                          &c_.PerceptionValue, &c_.WillpowerValue, &c_.CharismaValue};
        int* steps[6] = {&c_.DexterityStep,  &c_.StrengthStep,  &c_.ToughnessStep,
                         &c_.PerceptionStep, &c_.WillpowerStep, &c_.CharismaStep};
        int* increases[6] = {&c_.DexterityIncreases,  &c_.StrengthIncreases,  &c_.ToughnessIncreases,
                             &c_.PerceptionIncreases, &c_.WillpowerIncreases, &c_.CharismaIncreases};
        for (int* value : values)
            *value = in_.integer();
        for (int* increase : increases)
            *increase = in_.integer();
        // The steps are not in the file; they are looked up from the values just read, so they
        // follow the attribute table in use at loading and not the one in use at saving.
        for (int i = 0; i < 6; ++i)
            *steps[i] = lookup_.attributeRow(*values[i]).Step;

        need("Karma", "Karma");
        c_.CurrentKarma = in_.integer();
        c_.KarmaBought = in_.integer();
    }

    // ---- Disciplines and skills -------------------------------------------------------------

    void readDiscipline(Discipline& discipline, bool first) {
        need(first ? "First Discipline" : "Second Discipline",
             first ? "First Discipline" : "Second Discipline");
        // Identifier and circle are both read before the empty identifier is tested, because the
        // file holds a circle number even for a discipline the character does not have. Returning
        // between the two reads would leave that number in front of the next keyword.
        std::string_view identifier = in_.text();
        const int circle = in_.integer();
        if (first) renameIf(identifier, true, "Swordsmaster", "Swordmaster");
        // No discipline: the member stays as the fresh character has it, and no talent ranks
        // follow in the file.
        if (identifier.empty()) return;
        const Discipline* found = nullptr;
        // Slot 0 and the used entries after it.
        const int last = std::min(lookup_.DisciplineCount, static_cast<int>(lookup_.Disciplines.size()) - 1);
        // The count names the last used slot, not the number of entries. With a count of 5 in a
        // table of 20, last is min(5, 19) = 5, and the six slots 0 to 5 are searched.
        for (const Discipline& d : used(lookup_.Disciplines, last + 1))
            if (d.Identifier == identifier) {
                found = &d;
                break;
            }
        if (!found) fatal("Unknown Discipline : " + quotedToken(identifier));
        // The circle becomes the upper bound of the loop over Circles, so it has to be a valid
        // index. Circle 0 is accepted and simply has no ranks to read.
        if (circle < 0 || circle >= Discipline::circleSlots)
            fatal("Load Error: Invalid circle " + decimal(circle) + " of discipline " + quotedToken(identifier) + ".");
        // The table entry is copied first and the character's own data written over it; the other
        // way round the copy would wipe out the circle and the ranks.
        discipline = *found;
        discipline.CircleReached = circle;
        // The file holds no number of talents: how many ranks are read per circle follows from the
        // rule table's NumberOfTalents. A rule table with another number of talents in a reached
        // circle would shift each token that follows.
        for (int c = 1; c <= circle && !in_.failed(); ++c) {
            const Circle& record = discipline.Circles[static_cast<std::size_t>(c)];
            // Talents are counted from 1, so the highest usable slot is talentSlots - 1. The clamp
            // keeps a wrong number in the table from leading outside the array.
            const int talents = std::clamp(record.NumberOfTalents, 0, Circle::talentSlots - 1);
            for (int t = 1; t <= talents; ++t) {
                TalentRanks& talent = discipline.ranks(c, t);
                talent.Rank = in_.integer();
                // The two disciplines have different records. With circle 2 reached and 3 talents
                // in each circle, the first holds 3 x 2 numbers for circle 1 (rank and free ranks)
                // and 3 for circle 2, 9 in all; the second holds rank, link circle and link slot
                // for each talent, 18 in all.
                if (first) {
                    if (c == 1) talent.FreeRanks = in_.integer();
                    continue;
                }
                talent.LinkCircle = in_.integer();
                talent.LinkSlot = in_.integer();
                // Both numbers serve as indices into the first discipline, so a link with either
                // one out of range is reset as a whole to 0, 0. The rank just read is kept and the
                // load goes on.
                if (talent.LinkCircle < 0 || talent.LinkCircle >= Discipline::circleSlots ||
                    talent.LinkSlot < 0 || talent.LinkSlot >= Circle::talentSlots) {
                    warnings_ += "The link of the second-discipline talent " +
                                 quotedToken(record.Talents[static_cast<std::size_t>(t)].Name) +
                                 " to circle " + decimal(talent.LinkCircle) + ", slot " +
                                 decimal(talent.LinkSlot) +
                                 " of the first discipline lies outside it and was removed.\n";
                    talent.LinkCircle = 0;
                    talent.LinkSlot = 0;
                }
            }
        }
    }

    // The kept index of a skill table by identifier, checked at its first use in the load.
    template <class Table> KeptKeyIndex& skillsById(const Table& table, int tableCount) {
        // The tables are told apart by address, as const void pointers because their types may
        // differ. The variable is a reference to the member pointer, so the assignment below fills
        // the cache for the later calls.
        KeptKeyIndex*& checked = static_cast<const void*>(&table) == &lookup_.ArtisanSkills     ? artisanById_
                                 : static_cast<const void*>(&table) == &lookup_.KnowledgeSkills ? knowledgeById_
                                                                                                : generalById_;
        if (!checked) checked = &lookup_.KeptIndexes.byIdentifier(table, tableCount);
        return *checked;
    }

    // Handles the artisan and the knowledge skills, which differ in their lists, tables and texts
    // only. A skill missing from the table becomes a custom skill here, whereas readGeneralSkills
    // ends the load for one.
    void readSkills(bool artisan) {
        const char* const kind = artisan ? "Artisan" : "Knowledge";
        const char* const section = artisan ? "Artisan Skills" : "Knowledge Skills";
        need(section, section);
        auto& skills = artisan ? c_.ArtisanSkills : c_.KnowledgeSkills;
        auto& table = artisan ? lookup_.ArtisanSkills : lookup_.KnowledgeSkills;
        int& tableCount = artisan ? lookup_.ArtisanSkillCount : lookup_.KnowledgeSkillCount;
        const int count = checkedCount(in_.integer(), skills.size(), section);
        (artisan ? c_.ArtisanSkillCount : c_.KnowledgeSkillCount) = count;
        int next = 0; // the entry after the last one found, tried first
        for (int k = 0; k < count && !in_.failed(); ++k) {
            const std::string_view identifier = in_.text();
            // The index is asked for anew in each round and not held in a reference before the
            // loop, because an import in an earlier round changes the table and clears the cached
            // pointers. The position in next may be stale after that too, which does no harm since
            // it is merely the first guess.
            const int found = skillsById(table, tableCount).last(identifier, next);
            if (found >= 0) next = found + 1;
            const auto slot = static_cast<std::size_t>(k);
            Skill& skill = found >= 0 ? skills.setUnshared(slot, table[static_cast<std::size_t>(found)])
                                      : skills.setUnshared(slot, Skill{});
            // The reader's state is tested because a missing token also gives an identifier that
            // is not found. Without the test the user would be asked about importing a skill that
            // is not in the file.
            if (found < 0 && !in_.failed()) {
                skill.Identifier = identifier;
                skill.Name = identifier;
                skill.Official = "No";
                skill.Reference = "Custom Skill";
                skill.TypeKey = artisan ? 0 : 1;
                // Offered before the ranks are read, so that the entry copied into the rule table
                // does not carry the ranks of this character.
                offerImport(skill, kind, table, tableCount);
            }
            skill.Rank = in_.integer();
            skill.FreeRanks = in_.integer();
        }
    }

    template <class Table>
    void offerImport(const Skill& skill, const std::string& kind, Table& table, int& tableCount) {
        // A new skill goes into slot tableCount, which exists only while the count is below the
        // size of the table. The character keeps the skill in either case; only the import is left
        // out.
        if (tableCount < 0 || tableCount >= static_cast<int>(table.size())) {
            warnings_ += "The " + kind + " skill table is full: the custom skill " + quotedToken(skill.Identifier) +
                         " stays with this character only.\n";
            return;
        }
        const MsgResult answer = dialogs().messageDlg("This character has a the custom " + kind + " Skill '" +
                                                          quotedToken(skill.Identifier) +
                                                          "'. Import into skills tables?",
                                                      MsgType::Confirmation, MsgButtons::YesNo);
        if (answer != MsgResult::Yes) return;
        // The entry is stored and counted before the tables are saved, so that it is among the
        // entries sorted and written.
        table[static_cast<std::size_t>(tableCount)] = skill;
        ++tableCount;
        lookup_.SaveSkillTables(); // sorts the skill tables
        // The first pair of parentheses fetches the handler, the second calls it. The test is
        // needed because calling an empty std::function throws.
        if (skillTablesChangedHandler()) skillTablesChangedHandler()();
        // Saving sorts the skill tables, so positions known to an index may have changed in each
        // of them, not only in the one that got the new skill. Clearing the pointers makes
        // skillsById ask for a fresh check.
        for (KeptKeyIndex** index : {&artisanById_, &knowledgeById_, &generalById_})
            *index = nullptr; // checked against the changed tables at their next use
    }

    void readGeneralSkills() {
        need("General Skills", "General Skills");
        const int count = checkedCount(in_.integer(), c_.GeneralSkills.size(), "General Skills");
        c_.GeneralSkillCount = count;
        int next = 0; // the entry after the last one found, tried first
        for (int k = 0; k < count && !in_.failed(); ++k) {
            std::string_view identifier = in_.text();
            // The renames come before the lookup, since the table knows the new names. The limits
            // differ: a file of version 1.45 has passed the first rename but still gets the other
            // two.
            renameIf(identifier, v_ < 1.44, "Haggle", "Trading");
            renameIf(identifier, v_ < 1.457, "Lipreading", "LipReading");
            renameIf(identifier, v_ < 1.5022, "SecondWeapon-Boadsword", "SecondWeapon-Broadsword");
            const int found = skillsById(lookup_.GeneralSkills, lookup_.GeneralSkillCount).last(identifier, next);
            // An unknown general skill ends the load, with no offer to import it.
            if (found < 0) fatal("Unknown General Skill : " + quotedToken(identifier));
            next = found + 1;
            GeneralSkill& skill = c_.GeneralSkills.setUnshared(static_cast<std::size_t>(k),
                                                       lookup_.GeneralSkills[static_cast<std::size_t>(found)]);
            skill.Rank = in_.integer();
            skill.FreeRanks = in_.integer();
        }
    }

    // ---- Spells -----------------------------------------------------------------------------

    int spellLists() const {
        // An index below this number is valid in the key table, in the character's lists and in
        // the rule set's lists at once. With 12 keys, 10 lists in the character and 11 in the rule
        // set, the result is 10.
        return std::min({usedCountOf(lookup_.SpellListKey, lookup_.SpellListCount),
                         static_cast<int>(c_.Spells.size()), static_cast<int>(lookup_.Spells.size())});
    }

    // The first of the spell lists (of the first `lists`) with the key; -1 when none has it.
    int spellList(int lists, std::string_view key) const {
        for (auto [i, listKey] : indexed(used(lookup_.SpellListKey, lists)))
            if (listKey == key) return i;
        return -1;
    }

    // The index by name of a spell list, the one kept with the tables, checked once per load.
    KeptKeyIndex& spellsByName(int list) {
        const auto index = static_cast<std::size_t>(list);
        KeptKeyIndex*& checked = spellListIndex_[index];
        if (!checked)
            checked = &lookup_.SpellsByName[index].of(lookup_.Spells[index], lookup_.SpellCount[index],
                                                      &Spell::Name);
        return *checked;
    }

    // The first spell of the list with the name, tried at position `next` first (the spells of a
    // list are written in the table's order), stored at a slot of the character's list; next then
    // follows the spell found. The handle counts on the list index's holder of the spells, not on
    // the spell. False when the list has no such spell.
    bool takeSpell(int list, std::string_view name, int& next, std::size_t slot) {
        const auto index = static_cast<std::size_t>(list);
        // The first match counts here, while skills and possessions take the last one; the
        // difference shows when a table holds a name twice.
        const int found = spellsByName(list).first(name, next);
        if (found < 0) return false;
        next = found + 1;
        // The record is taken from the holder that spellsByName has just checked against the
        // table, so the position found and the record belong together. Fetching it before that
        // check could use an outdated position.
        c_.Spells[index].setUnshared(slot, lookup_.SpellsByName[index].record(found));
        return true;
    }

    void readSpells() {
        const int lists = spellLists();
        // The file names the lists it has spells for, so a list that is not mentioned has to stand
        // at 0.
        for (int& count : used(c_.SpellCounts, lists))
            count = 0;
        needEquals("Spells", "Spells");
        needEquals("Number of Spell Types", "Number of Spell Types");
        // The number of types is not compared with a capacity, because no array is indexed by it:
        // each list is found by its key, and an unknown key ends the load. Zero or less reads no
        // list.
        const int types = in_.integer();
        for (int t = 0; t < types && !in_.failed(); ++t) {
            const std::string_view key = in_.text();
            const int list = spellList(lists, key);
            if (list < 0) fatal("Load Error: Unknown Spellcaster Discipline: " + quotedToken(key) + ".");
            const auto index = static_cast<std::size_t>(list);
            const int count = in_.integer();
            // A count of 0 is an error here, while in the old layout it is the normal sign of an
            // empty list. The upper limit keeps the slot j below within the character's list.
            if (count <= 0 || count > static_cast<int>(c_.Spells[index].size()))
                fatal("Load Error: Invalid number of " + quotedToken(key) + " spells.");
            c_.SpellCounts[index] = count;
            int next = 0;
            for (int j = 0; j < count; ++j) {
                std::string_view name = in_.text();
                // These renames have no version limit: the old spellings are accepted in a file of
                // any version that has this section.
                renameIf(name, true, "Buovancy", "Buoyancy");
                renameIf(name, true, "Glooming Swarm", "Glowing Swarm");
                renameIf(name, true, "Element Spear", "Element Spear - Earth");
                if (!takeSpell(list, name, next, static_cast<std::size_t>(j)))
                    fatal("Load Error: Unknown " + quotedToken(lookup_.SpellListName[index]) + " spell : " + quotedToken(name) + ".");
            }
        }
    }

    void readOldSpells() {
        const int lists = spellLists();
        // The four sections stand in this fixed order, each with its keyword and a count even when
        // no spells follow. The discipline's name serves as keyword, as list key and as the choice
        // of renames below.
        for (const std::string d : {"Elementalist", "Illusionist", "Necromancer", "Wizard"}) {
            need(d + " Spells", d + " Spells");
            const int count = in_.integer();
            if (count <= 0) continue;
            // The list is looked up only after an empty section has been passed over. A rule set
            // without one of these disciplines can therefore still load an old character that has
            // no spells of it.
            const int list = spellList(lists, d);
            if (list < 0) fatal("Load Error: No " + quotedToken(d) + " Discipline - can't load old " + quotedToken(d) + " character.");
            const auto index = static_cast<std::size_t>(list);
            if (count > static_cast<int>(c_.Spells[index].size()))
                fatal("Load Error: Invalid number of " + quotedToken(d) + " spells.");
            c_.SpellCounts[index] = count;
            int next = 0;
            for (int j = 0; j < count; ++j) {
                std::string_view name = in_.text();
                // Each list has its own renames and limits. In a file of version 1.15, for
                // example, "Skin Shift" becomes "Shift Skin", since 1.15 is below 1.22, but
                // "Etheral Darkness" is left alone, since it is not below 1.1.
                if (d == "Elementalist") {
                    renameIf(name, true, "Element Spear", "Element Spear - Earth");
                    renameIf(name, true, "Nutrious Earth", "Nutritious Earth");
                } else if (d == "Illusionist") {
                    renameIf(name, v_ < 1.1, "WeatherCloak", "Weather Cloak");
                } else if (d == "Necromancer") {
                    renameIf(name, v_ < 1.1, "Etheral Darkness", "Ethereal Darkness");
                    renameIf(name, v_ < 1.22, "Skin Shift", "Shift Skin");
                } else {
                    renameIf(name, true, "Buovancy", "Buoyancy");
                    renameIf(name, true, "Glooming Swarm", "Glowing Swarm");
                }
                if (!takeSpell(list, name, next, static_cast<std::size_t>(j)))
                    fatal("Unknown " + quotedToken(d) + " Spell : " + quotedToken(name));
            }
        }
    }

    // ---- Possessions ------------------------------------------------------------------------

    // The lists whose old item names are renamed, told apart once per list.
    enum class Renames { None, Adventuring, Melee, Missiles, Shields };
    static Renames renamesOf(const ListLayout& layout) {
        const std::string_view keyword = layout.keyword;
        if (keyword == "Adventuring Equipment") return Renames::Adventuring;
        if (keyword == "Melee Weapons") return Renames::Melee;
        if (keyword == "Missiles") return Renames::Missiles;
        if (keyword == "Shields") return Renames::Shields;
        return Renames::None;
    }

    // Renames old item names; bundle receives the count a renamed missile bundle stands for.
    void rename(Renames list, std::string_view& name, int& bundle) const {
        if (list == Renames::Adventuring) {
            // The byte 0x92 is the apostrophe of the Windows-1252 code page. A hex escape in C++
            // runs on as long as hex digits follow; the letter s ends it here, but a letter from a
            // to f would be swallowed.
            renameIf(name, v_ < 1.2, "Adventure\x92s kit", "Adventurer\x92s kit");
        } else if (list == Renames::Melee) {
            renameIf(name, v_ < 1.1, "Pole Arms", "Pole Arm");
            renameIf(name, v_ < 1.1, "Mace, spiked", "Spiked Mace");
            renameIf(name, v_ < 1.1, "Sword, Short", "Shortsword");
            renameIf(name, v_ < 1.1, "Sword, Two-handed", "Two handed Sword");
            renameIf(name, v_ < 1.5022, "Boadsword", "Broadsword");
        } else if (list == Renames::Missiles && v_ < 1.5012) {
            // Before 1.5012 the size of a bundle was part of the name. "20 Longbow arrows" becomes
            // "Longbow arrows" with bundle 20, and readList turns that into the count. Later files
            // hold the count as a number of its own, so the table is not used for them.
            static const struct {
                const char* from;
                const char* to;
                int count;
            } bundles[] = {
                {"15 Great Crossbow bolts", "Great Crossbow bolts", 15},
                {"15 Light Crossbow bolts", "Light Crossbow bolts", 15},
                {"15 Medium Crossbow bolts", "Medium Crossbow bolts", 15},
                {"20 Great Bow arrows", "Great Bow arrows", 20},
                {"20 Longbow arrows", "Longbow arrows", 20},
                {"20 Short bow arrows", "Short bow arrows", 20},
                {"20 Warbow arrows", "Warbow arrows", 20},
                {"20 Sprite arrows", "Sprite arrows", 20},
                {"Box of 10 needles", "Blowgun needles", 10},
            };
            // The loop runs on after a match, which is harmless as long as no new name in the
            // table is also an old one; an entry that broke this rule would be renamed twice.
            for (const auto& b : bundles)
                if (name == b.from) {
                    name = b.to;
                    bundle = b.count;
                }
        } else if (list == Renames::Shields) {
            renameShield(name);
        }
    }

    void renameShield(std::string_view& name) const {
        // Used for the shields owned and for the name of the shield worn, so that both sides of
        // the later comparison have the new spelling. The dropped shield is left out on purpose of
        // matching: its old spelling is what readList and readThreadItemsAndWorn look for.
        const bool old = v_ < 1.42;
        renameIf(name, old, "Sprit-size Body", "Sprite-size Body");
        renameIf(name, old, "Sprit-size Buckler", "Sprite-size Buckler");
        renameIf(name, old, "Sprit-size Fernleaf", "Sprite-size Fernleaf");
        renameIf(name, old, "Sprit-size Footman's", "Sprite-size Footman's");
        renameIf(name, old, "Sprit-size Rider's", "Sprite-size Rider's");
    }

    // The index by name of a possession table, kept for the whole load.
    template <class Table> KeptKeyIndex& byName(const Table& table, int tableCount) {
        // The table's address is the key, so a table must be passed as the same object each time.
        // With few tables a walk through the vector is enough.
        for (const auto& [checkedTable, index] : tablesByName_)
            if (checkedTable == &table) return *index;
        return *tablesByName_.emplace_back(&table, &lookup_.KeptIndexes.byName(table, tableCount)).second;
    }

    // The last table entry with the name, found through the table's index; null when none has it.
    // The entry at `next` is tried first (a list is mostly written in its table's order); next then
    // follows the entry found.
    template <class Table>
    static auto lastByName(KeptKeyIndex& index, const Table& table, std::string_view name, int& next)
        -> decltype(&table[0]) {
        // A failed search leaves next as it was, so the guess survives a name that is not in the
        // table.
        const int found = index.last(name, next);
        if (found < 0) return nullptr;
        next = found + 1;
        return &table[static_cast<std::size_t>(found)];
    }

    template <class Item, std::size_t N, class Table>
    void readList(const ListLayout& layout, FixedList<Item, N>& list, int& count, const Table& table,
                  int tableCount) {
        // Each entry is first copied from the rule table by name and then overlaid with what the
        // file stores for it, so rule values follow the current tables. The order of the reads
        // below is the order in the file: name, identifier, forging number, count, each present
        // from a certain version on.
        need(layout.keyword, layout.wording);
        const int n = checkedCount(in_.integer(), N, layout.wording);
        KeptKeyIndex& index = byName(table, tableCount);
        const Renames renames = renamesOf(layout);
        // This runs behind i once a dropped shield has been skipped. With three shields in the
        // file and the second one dropped, slots 0 and 1 are filled and the count becomes 2,
        // without a gap.
        int slot = 0;
        int next = 0;
        for (int i = 0; i < n && !in_.failed(); ++i) {
            std::string_view name = in_.text();
            // Tested before the lookup, because a name missing from the table would end the load.
            if (layout.kind == ListKind::Shields && name == droppedShield) {
                dialogs().showMessage("Sprite-size Glassthorn shield was included in the earlier "
                                      "versions due to a clerical error. \nIt doessn't exist in MO "
                                      "second edition.");
                // The entry is dropped, but its remaining tokens still have to be consumed under
                // the same version tests as below, or the next name would be read from the wrong
                // place.
                if (v_ > 1.501) in_.text();
                if (v_ >= 1.5012) in_.integer();
                continue;
            }
            int bundle = 0;
            rename(renames, name, bundle);
            const auto* entry = lastByName(index, table, name, next);
            if (!entry) fatal(layout.unknown + quotedToken(name));
            Item& item = list.setUnshared(static_cast<std::size_t>(slot), static_cast<const Item&>(*entry));
            if (v_ > 1.501) item.Identifier = in_.text();
            // Decided at compile time for each item type, so that the template also compiles for
            // types without a TimesForged member. The kind of the list is then tested at run time.
            if constexpr (requires { item.TimesForged; }) {
                if (layout.kind == ListKind::Missiles || (layout.kind == ListKind::Forged && v_ > 1.0))
                    item.TimesForged = in_.integer();
            }
            // This is the count for files that hold none: the size of the renamed bundle, or 1.
            // From 1.5012 on the next line replaces it with the number in the file, so the two
            // lines must stay in this order.
            if (layout.kind == ListKind::Missiles) item.Count = bundle > 0 ? bundle : 1;
            if (v_ >= 1.5012) item.Count = in_.integer();
            ++slot;
        }
        count = slot;
    }

    template <class Item, std::size_t N, class Table>
    bool appendFromTable(FixedList<Item, N>& list, int& count, const Table& table, int tableCount,
                         std::string_view name, const std::string& wording) {
        // False means that the name is not in this table, which lets the caller try the next one.
        // A full list is a different matter and ends the load; the message then gives the count
        // the list would have needed.
        const int found = byName(table, tableCount).last(name);
        if (found < 0) return false;
        if (!appendBounded(list, count, static_cast<const Item&>(table[static_cast<std::size_t>(found)])))
            fatal("Load Error: Invalid number of " + wording + " (" + decimal(count + 1) + ").");
        return true;
    }

    // Files before 1.42 keep missile weapons, missiles and some clothing in one list.
    void readOldMissileList() {
        need("Missile Weapons", "Missile Weapons");
        // This count has no limit of its own, since the entries are spread over three lists. Each
        // list is guarded by appendBounded when an entry is added.
        const int n = in_.integer();
        for (int i = 0; i < n && !in_.failed(); ++i) {
            const std::string_view name = in_.text();
            // The count before the entry is added tells afterwards where the entry went. If it was
            // 2 and has grown to 3, the new weapon stands at index 2; if it is still 2, the entry
            // went to the missiles or the clothing.
            const int weapons = c_.MissileWeaponCount;
            // The tables are tried in this order and the search stops at the first that has the
            // name, so a name found in two tables counts as a missile weapon before a missile and
            // as a missile before clothing.
            if (!appendFromTable(c_.MissileWeapons, c_.MissileWeaponCount, lookup_.MissileWeapons,
                                 lookup_.MissileWeaponCount, name, "Missile Weapons") &&
                !appendFromTable(c_.Missiles, c_.MissileCount, lookup_.Missiles, lookup_.MissileCount, name,
                                 "Missiles") &&
                !appendFromTable(c_.Clothing, c_.ClothingCount, lookup_.ClothingItems,
                                 lookup_.ClothingItemCount, name, "Clothing"))
                fatal("Unknown Missile Weapon : " + quotedToken(name));
            if (v_ > 1.0) {
                // The number follows each entry of the old list, whatever it is, and must be read
                // to keep the place; it is stored for a missile weapon only.
                const int forged = in_.integer();
                if (c_.MissileWeaponCount > weapons)
                    c_.MissileWeapons[static_cast<std::size_t>(weapons)].TimesForged = forged;
            }
        }
    }

    // The lists up to the shields; thread items and valuables come with the worn pieces.
    void readPossessions() {
        // The lambda is instantiated for each kind, because the item and table types differ. A
        // return inside it ends the work on the current kind and not the whole walk.
        forEachPossessionKindInFileOrder([&](const auto& kind) {
            const PossessionTexts& t = kind.texts;
            ListKind layout = ListKind::Plain;
            switch (t.layout) {
            case PossessionLayout::Plain: break;
            case PossessionLayout::Forged: layout = ListKind::Forged; break;
            case PossessionLayout::Missiles: layout = ListKind::Missiles; break;
            case PossessionLayout::Shields: layout = ListKind::Shields; break;
            case PossessionLayout::Thread:
            case PossessionLayout::Valuables: return;
            }
            // The kinds are compared by number, since objects of different types cannot be
            // compared directly.
            const bool missileList = t.number == MissileWeaponKind.texts.number || t.number == MissileKind.texts.number;
            // In the old layout the joint list stands at the place of the missile weapons. It
            // fills the missiles as well, so nothing is read when their turn comes.
            if (missileList && v_ < 1.42) {
                if (t.number == MissileWeaponKind.texts.number) readOldMissileList();
                return;
            }
            readList({t.keyword, t.wording, t.unknown, layout}, kind.list(c_), kind.count(c_), kind.table(lookup_),
                     kind.tableCount(lookup_));
        });
    }

    // A rank read from the file, held within 0..the item's highest rank.
    int heldRank(const ThreadItem& item, int rank, const char* what) {
        // The upper limit comes from the rule entry and is itself held within 0 to MaxRankLimit.
        // For an item with MaxRank 4 a rank of 7 becomes 4 and a rank of -1 becomes 0, each with a
        // warning.
        const int highest = std::clamp(item.MaxRank, 0, ThreadItem::MaxRankLimit);
        const int held = std::clamp(rank, 0, highest);
        if (held != rank)
            warnings_ += "The " + std::string(what) + " " + decimal(rank) + " of the thread item " +
                         quotedToken(item.Name) + " lies outside 0 to " + decimal(highest) + "; it is now " +
                         decimal(held) + ".\n";
        return held;
    }

    int heldIndex(int index, int count, const char* what) {
        // The value -1 stands for nothing worn and passes without a warning. With 3 entries the
        // indices 0 to 2 are kept, while 3 or -2 gives a warning and becomes -1.
        if (index == -1 || (index >= 0 && index < count)) return index;
        warnings_ += "The " + std::string(what) + " index " + decimal(index) +
                     " names no entry of its list; nothing is worn there.\n";
        return -1;
    }

    void readThreadItemsAndWorn() {
        if (v_ >= 1.4) {
            need("Thread Items", "Thread Items");
            const int count = checkedCount(in_.integer(), c_.ThreadItems.size(), "Thread Items");
            c_.ThreadItemCount = count;
            KeptKeyIndex& index = byName(lookup_.ThreadItems, lookup_.ThreadItemCount);
            int next = 0;
            for (int i = 0; i < count && !in_.failed(); ++i) {
                const std::string_view name = in_.text();
                const ThreadItem* entry = lastByName(index, lookup_.ThreadItems, name, next);
                if (!entry) fatal("Unknown Thread Item : " + quotedToken(name));
                ThreadItem& item = c_.ThreadItems.setUnshared(static_cast<std::size_t>(i), *entry);
                // The record grew with the versions: name and the two ranks up to 1.501, then the
                // identifier after the name and the forging number after the ranks, and from
                // 1.5012 on the count at the end. The reads have to keep this order.
                if (v_ > 1.501) item.Identifier = in_.text();
                item.CurrentRank = in_.integer();
                item.KnownRank = in_.integer();
                if (v_ > 1.501) item.TimesForged = in_.integer();
                if (v_ >= 1.5012) item.Count = in_.integer();
                // The ranks are held only now, on the item copied from the table, whose MaxRank
                // and Name the check uses.
                item.CurrentRank = heldRank(item, item.CurrentRank, "current rank");
                item.KnownRank = heldRank(item, item.KnownRank, "known rank");
            }
        }
        if (v_ >= 1.5012) {
            need("Valuables", "Valuables");
            const int count = checkedCount(in_.integer(), c_.Valuables.size(), "Valuables");
            c_.ValuableCount = count;
            KeptKeyIndex& index = byName(lookup_.Valuables, lookup_.ValuableCount);
            int next = 0;
            for (int i = 0; i < count && !in_.failed(); ++i) {
                const std::string_view name = in_.text();
                const Equipment* entry = lastByName(index, lookup_.Valuables, name, next);
                if (!entry) fatal("Unknown Valuable : " + quotedToken(name));
                Equipment& item = c_.Valuables.setUnshared(static_cast<std::size_t>(i), *entry);
                // No version tests are needed inside this loop: the section begins with 1.5012,
                // and from that version on the other lists hold an identifier and a count too.
                item.Identifier = in_.text();
                item.Count = in_.integer();
            }
        }
        if (v_ > 1.501) {
            need("Custom Items", "Custom Items");
            const int count = checkedCount(in_.integer(), c_.CustomItems.size(), "Custom Items");
            c_.CustomItemCount = count;
            for (std::string& item : used(c_.CustomItems, count))
                item = in_.text();
        }
        // From 1.44 on the worn pieces are stored as positions in the character's lists; older
        // files give their names, which are searched for below.
        if (v_ >= 1.44) {
            need("Armor Worn index", "Armor Worn");
            const int armor = in_.integer();
            const int threadArmor = in_.integer();
            const int shield = in_.integer();
            const int threadShield = in_.integer();
            // After a failed read the later numbers come back as 0, which would be taken for the
            // first entry of a list. Returning leaves the worn pieces alone, and the next keyword
            // test ends the load.
            if (in_.failed()) return;
            // The checks need the final counts, so the lists have to be read before this section.
            // Both thread pieces are positions in the one list of thread items.
            c_.WornArmor = heldIndex(armor, c_.ArmorCount, "worn armor");
            c_.WornThreadArmor = heldIndex(threadArmor, c_.ThreadItemCount, "worn thread armor");
            c_.WornShield = heldIndex(shield, c_.ShieldCount, "worn shield");
            c_.WornThreadShield = heldIndex(threadShield, c_.ThreadItemCount, "worn thread shield");
            return;
        }
        need("Armor Worn", "Armor Worn");
        const std::string_view armor = in_.text();
        const int forged = v_ > 1.0 ? in_.integer() : 0;
        if (!armor.empty() && armor != "None") {
            // Name and forging number must both match, since the same armor can be owned in
            // several states. There is no break, so the last match is worn.
            for (auto [i, item] : indexed(used(c_.Armors, c_.ArmorCount)))
                if (item.Name == armor && item.TimesForged == forged) c_.WornArmor = i;
            // This relies on the fresh character starting with a negative index: it is still
            // negative when no owned armor matched.
            if (c_.WornArmor < 0)
                fatal("File error : The character doesn't seem to own the armor he wears : " + quotedToken(armor));
        }
        std::string_view shield = in_.text();
        if (!shield.empty() && shield != "None") {
            renameShield(shield);
            // readList has taken this shield out of the character's list, so searching for it
            // would end the load. The character then simply wears no shield.
            if (shield != droppedShield) {
                for (auto [i, item] : indexed(used(c_.Shields, c_.ShieldCount)))
                    if (item.Name == shield) c_.WornShield = i;
                if (c_.WornShield < 0) fatal("Unknown Shield : " + quotedToken(shield));
            }
        }
    }

    // ---- Versatility, high-circle talents, debt, second-discipline settings, knacks ----------

    void readTalentsAndKnacks() {
        if (optional("Versatility", false, "Versatility not found.\n", "Versatility")) {
            c_.VersatilityTalent.Rank = in_.integer();
            const int count =
                checkedCount(in_.integer(), c_.VersatilityTalents.size(), "Versatility Talents");
            c_.VersatilityTalentCount = count;
            for (int k = 0; k < count && !in_.failed(); ++k) {
                const auto index = static_cast<std::size_t>(k);
                const std::string_view name = in_.text();
                // Fetched inside the loop, so that a character without versatility talents does
                // not cause the check of the talent index.
                if (!talentsByName_) talentsByName_ = &lookup_.KeptIndexes.byName(lookup_.Talents, lookup_.TalentCount);
                const int found = talentsByName_->last(name);
                if (found < 0) fatal("Unknown Talent : " + quotedToken(name));
                c_.VersatilityTalents.setUnshared(index, lookup_.Talents[static_cast<std::size_t>(found)]).Rank = in_.integer();
                // Older files have no circle number here; the field then keeps the value of the
                // fresh character.
                if (v_ >= 1.42) c_.VersatilityTalentCircles[index] = in_.integer();
            }
        }
        // The version is tested first, so that for older files no token is consumed and no warning
        // is written for a section they cannot have.
        if (v_ > 1.3 && optional("High Circle Talents", false, "High Circle Talents not found\n",
                                 "High Circle Talents")) {
            c_.LeadershipTalent.Rank = in_.integer();
            c_.TalentPatternTalent.Rank = in_.integer();
            c_.AttributePatternTalent.Rank = in_.integer();
        }
        // Files from 1.5012 on have a debt in the place where older ones have an amount of money.
        // The older amount is handed on in PendingMoney, which is therefore set to 0 for the newer
        // files.
        if (v_ >= 1.5012) {
            c_.PendingMoney = 0.0;
            if (optional("Debt", false, "Debt not found\n", "Debt")) c_.Debt = in_.real();
        } else if (optional("Money", false, "Money not found\n", "Money")) {
            c_.PendingMoney = in_.real();
        }
        if (v_ >= 1.22 && optional("Second Discipline Settings", true,
                                   "Second Discipline settings not found. Using default settings.\n",
                                   "Second Discipline Settings")) {
            // When the keyword is not there, none of the four fields is touched, and the character
            // keeps the settings it was constructed with. The two costs are kept as texts.
            c_.SecondDisciplineStartCircle = in_.integer();
            c_.SecondDisciplineMinCircle = in_.integer();
            c_.SecondDisciplineFirstRankCost = in_.text();
            c_.SecondDisciplineNextRankCost = in_.text();
        }
        if (v_ > 1.22 && optional("Knacks", false, "Knacks not found.\n", "Knacks")) {
            const int count = checkedCount(in_.integer(), c_.Knacks.size(), "Knacks");
            c_.KnackCount = count;
            int next = 0; // the entry after the last one found, tried first
            for (int k = 0; k < count && !in_.failed(); ++k) {
                std::string_view identifier = in_.text();
                // Leaving at once keeps a missing identifier from being reported to the user as an
                // unknown knack; the count already stored does not matter, since the load is going
                // to fail.
                if (in_.failed()) break;
                renameIf(identifier, v_ < 1.51, "Archer ExplosiveFlameArrow", "Archer Explosive Flame Arrow");
                const auto slot = static_cast<std::size_t>(k);
                if (!knacksById_)
                    knacksById_ =
                        &lookup_.KnacksById.of(lookup_.Knacks, lookup_.KnackCount, &Knack::Identifier);
                const int found = knacksById_->first(identifier, next);
                if (found >= 0) {
                    next = found + 1;
                    c_.Knacks.setUnshared(slot, lookup_.KnacksById.record(found)); // counted on the index
                } else {
                    // An unknown knack does not end the load. Its slot is filled with an empty
                    // record so that the positions and the stored count stay as in the file, which
                    // means that users of the list can meet an empty record.
                    c_.Knacks.setUnshared(slot, SharedRecord<Knack>{});
                    dialogs().showMessage("Unknown Knack : " + quotedToken(identifier));
                }
            }
        }
    }

    // ---- Blood magic ------------------------------------------------------------------------

    // A count written as a text; a token that is no whole number warns and counts as 0.
    int countToken(std::string_view warningStart, std::size_t capacity, std::string_view wording) {
        const std::string_view token = in_.text();
        const std::optional<int> value = field_codec::checkedWhole(token, std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max());
        // The warning is put together from both sides of the token: the caller's start ends with
        // the opening quotation mark. For the token "abc" it reads "Number of blood peaces, not
        // 'abc' expected." A proper number beyond the capacity is handled more strictly and ends
        // the load below.
        if (!value) {
            warnings_ += warningStart;
            warnings_ += quotedToken(token) + "' expected.\n";
            return 0;
        }
        return checkedCount(*value, capacity, wording);
    }

    void readBloodMagic() {
        // The result is ignored because this heading has no values of its own; a wrong or missing
        // one adds a warning. A damaged file still ends here.
        optional("Blood Magic", true, "Blood Magic not found.\n", "Blood Magic");
        if (v_ > 1.453 && valuesFollow("Blood Oathes", "Blood Oathes not found.\n", "Blood Oathes")) {
            const int count =
                countToken("Number of blood Oathes, not '", c_.BloodOaths.size(), "Blood Oathes");
            c_.BloodOathCount = count;
            for (int k = 0; k < count && !in_.failed(); ++k) {
                BloodMagic& oath = c_.BloodOaths.setUnshared(static_cast<std::size_t>(k), BloodMagic{});
                oath.Target = in_.text();
                // In this section the numbers are stored as texts, so the whole token must be a
                // number. Anything else puts the reader into its failed state and ends the loop.
                oath.BloodDamage = in_.numberText();
                oath.BloodWounds = in_.numberText();
                oath.DepatterningRating = in_.numberText();
                oath.Description = in_.text();
            }
        }

        if (valuesFollow("Blood Peace", "Blood Peace not found.\n", "Blood Peace")) {
            const int peaces =
                countToken("Number of blood peaces, not '", c_.BloodPeaces.size(), "Blood Peaces");
            c_.BloodPeaceCount = peaces;
            for (int k = 0; k < peaces && !in_.failed(); ++k) {
                BloodPeace& peace = c_.BloodPeaces.setUnshared(static_cast<std::size_t>(k), BloodPeace{});
                peace.Description = in_.text();
                // Broken and upheld are two separate tokens, and each is read whatever it says.
                // Joining the tests with an else would leave a token unread and shift the target.
                if (in_.text() == "broken") peace.Break();
                if (in_.text() == "upheld") peace.Uphold();
                peace.Target = in_.text();
            }
        }

        // From 1.455 on there is a counted list of promises. Before that the file has room for
        // one, introduced by a state token; its values follow if that token is "active", and the
        // count then becomes 1.
        if (v_ >= 1.455) {
            if (valuesFollow("Blood Promises", "Blood Promises not found.\n", "Blood Promises")) {
                const int count = checkedCount(in_.integer(), c_.BloodPromises.size(), "Blood Promises");
                c_.BloodPromiseCount = count;
                for (int k = 0; k < count && !in_.failed(); ++k)
                    readPromise(c_.BloodPromises.setUnshared(static_cast<std::size_t>(k), BloodPromise{}));
            }
        } else if (valuesFollow("Blood Promise", "Blood Promise not found.\n", "Blood Promise") &&
                   in_.text() == "active") {
            c_.BloodPromiseCount = 1;
            readPromise(c_.BloodPromises.setUnshared(0, BloodPromise{}));
        }

        // The state token is read only if the file goes on, since valuesFollow is tested first.
        // With any state other than "active" no values follow, and the bond keeps its initial
        // state.
        if (valuesFollow("Blood Sworn", "Blood Sworn not found.\n", "Blood Sworn") &&
            in_.text() == "active") {
            BloodSworn& sworn = c_.BloodSwornBond;
            sworn.Active = true;
            sworn.Description = in_.text();
            if (in_.text() == "broken") sworn.Break();
            sworn.PlusTwoAttribute = in_.numberText();
            sworn.PlusOneAttribute = in_.numberText();
            sworn.BloodShareRank = in_.numberText();
            sworn.Revivals = in_.numberText();
            sworn.Target = in_.text();
        }
    }

    // Reads a promise into a fresh one.
    void readPromise(BloodPromise& promise) {
        // Both layouts share this record. The two state tokens are read one after the other, each
        // consumed even when it does not hold the word tested for.
        promise.Description = in_.text();
        if (in_.text() == "broken") promise.Break();
        if (in_.text() == "permanent") promise.MakePermanent();
        promise.Ability = in_.text();
        promise.AbilityType = in_.numberText();
        promise.Target = in_.text();
    }

    // ---- Group pattern, familiar, pattern items, portrait -----------------------------------

    bool newLayout() const { return v_ >= 1.456; }

    void readDefenseThreads(PatternItem& item, bool asText) {
        // The number of ranks is not in the file; it is the fixed size of the array. Changing that
        // size would change the layout of each section that calls this.
        for (int16_t& rank : item.DefenseThreadRanks)
            rank = asText ? in_.numberText() : in_.shortInteger();
    }

    void readGroupPattern() {
        if (!valuesFollow("Group Pattern", "Group Pattern not found.\n", "Group Pattern") ||
            in_.text() != "active")
            return;
        GroupPattern& group = c_.GroupPatternBond;
        PatternItem& item = group.Pattern;
        group.Active = true;
        group.Description = in_.text();
        if (in_.text() == "broken") group.Break();
        group.GroupName = in_.text();
        // From 1.456 on a group pattern has a counted list of threads with plain numbers. Before
        // that it has exactly one thread, with its ranks written as texts.
        if (newLayout()) {
            const int16_t threads = in_.shortInteger();
            // The cast back to 16 bits loses nothing: the number was read as a 16-bit value, and
            // checkedCount returns it unchanged.
            item.ThreadCount = static_cast<int16_t>(
                checkedCount(threads, item.ThreadTalents.size(), "Group Pattern threads"));
            for (auto [i, talent] : indexed(used(item.ThreadTalents, item.ThreadCount))) {
                // The loop variable refers to the slot in ThreadTalents, so this assignment has to
                // come before lookUpTalentName, which reads the identifier from there.
                talent = in_.text();
                item.ThreadRanks[static_cast<std::size_t>(i)] = in_.shortInteger();
                lookUpTalentName(item, static_cast<std::size_t>(i));
            }
            readDefenseThreads(item, false);
        } else {
            item.ThreadTalents[0] = in_.text();
            lookUpTalentName(item, 0);
            // The old layout has a token here that is not kept. It has to be consumed so that the
            // rank is read from the right place.
            in_.text();
            item.ThreadRanks[0] = in_.numberText();
            readDefenseThreads(item, true);
        }
    }

    void readFamiliar() {
        if (!valuesFollow("Familiar", "Familiar not found.\n", "Familiar") || in_.text() != "active") return;
        Familiar& f = c_.FamiliarData;
        f.Active = true;
        f.Notes = in_.text();
        if (in_.text() == "broken") f.Break();
        f.InvestedLegendPoints = in_.integer();
        const std::string_view species = in_.text();
        // Both entries mean that no creature of the table applies, so no lookup is made and the
        // species becomes "(None)".
        if (species == "(None)" || species == "(New Species)") {
            f.CreatureData.Species = "(None)";
        } else if (!in_.failed()) {
            bool found = false;
            for (const Creature& creature : used(lookup_.Creatures, lookup_.CreatureCount))
                if (creature.Species == species) {
                    // The whole creature record is copied from the rule table. For a species that
                    // is not found a warning is written, CreatureData stays as it was, and the
                    // rest of the familiar is still read.
                    f.CreatureData = creature;
                    found = true;
                    break;
                }
            if (!found) warnings_ += "Unknown familiar species '" + quotedToken(species) + "'.\n";
        }
        f.Name = in_.text();
        // The order of the pointers is the order of the twelve numbers in the file and has nothing
        // to do with the order of the members in the class.
        for (int32_t* bonus :
             {&f.SpellDefenseBonus, &f.SocialDefenseBonus, &f.PhysicalDefenseBonus, &f.Durability,
              &f.DexterityBonus, &f.StrengthBonus, &f.ToughnessBonus, &f.PerceptionBonus, &f.WillpowerBonus,
              &f.CharismaBonus, &f.PhysicalArmorBonus, &f.MysticArmorBonus})
            *bonus = in_.integer();
        // The flag is stored as a phrase; any other text counts as false.
        f.PlayerDurability = in_.text() == "Durability started by character";
        f.BloodShareRank = in_.integer();
        f.ThoughtLinkRank = in_.integer();
        f.AnimalPossessionRank = in_.integer();
        f.SpellMatrixRank = in_.integer();
        // Before 1.456 one text and seven 16-bit numbers stand here that have no field in the
        // character. They are read only to get past them.
        if (!newLayout()) {
            in_.text();
            for (int i = 0; i < 7; ++i)
                in_.shortInteger();
        }
        f.Pattern.ThreadTalents[0] = in_.text();
        // The old layout has one more number between the talent and its rank, which is skipped;
        // readPatternItems does the same.
        if (!newLayout()) in_.shortInteger();
        f.Pattern.ThreadRanks[0] = in_.shortInteger();
        lookUpTalentName(f.Pattern, 0);
        readDefenseThreads(f.Pattern, false);
    }

    void readPatternItems() {
        if (!valuesFollow("Pattern Items", "Pattern Items not found.\n", "Pattern Items")) return;
        const int count = checkedCount(in_.integer(), c_.PatternItems.size(), "Pattern Items");
        c_.PatternItemCount = count;
        for (int k = 0; k < count && !in_.failed(); ++k) {
            // Each pattern item starts from an empty one, since no rule table stands behind it:
            // what the file does not give keeps its default. Of the thread slots only the first is
            // filled here.
            PatternItem& item = c_.PatternItems.setUnshared(static_cast<std::size_t>(k), PatternItem{});
            item.Name = in_.text();
            item.Description = in_.text();
            item.SetMagnitude(std::string(in_.text()));
            item.ItemValue = in_.integer();
            item.ThreadTalents[0] = in_.text();
            if (!newLayout()) in_.shortInteger();
            item.ThreadRanks[0] = in_.shortInteger();
            lookUpTalentName(item, 0);
            readDefenseThreads(item, false);
        }
    }

    void readPortrait() {
        refuseDamaged("Portrait");
        // Unlike the other late sections, a missing portrait section adds no warning. The damaged
        // file has been refused just before, so the end reached here is a clean one.
        if (in_.atEnd() || in_.text() != "Portrait") return;
        std::string path(in_.text());
        // The keyword was there but the path is missing, so the file was cut off inside the
        // section. That is an error and not the same as "None".
        if (in_.failed()) fatal("Load Error: Portrait not found.");
        if (path == "None") {
            path.clear();
        } else if (!isPictureFile(path)) {
            const std::string stored = path;
            path = portraitBesideFile(stored);
            if (path.empty()) portraitNotUsed(stored);
        }
        c_.PortraitFile = path;
    }

    // A portrait that is there but cannot be one is named, with what it is.
    static void portraitNotUsed(const std::string& stored) {
        // The reason is asked for the stored path, not for the place beside the file, because the
        // stored path is the one named in the message.
        const std::string why = notPictureReason(stored);
        if (why == "does not exist")
            dialogs().showMessage("Portrait file not found");
        else
            dialogs().showMessage("The portrait '" + shownPath(stored) + "' " + why +
                                  "; the character has no portrait.");
    }

    // The picture of the stored path's name beside the character file, empty when there is none.
    // A stored path whose folder held "|" or a 0xB7 byte reads back changed, and a folder moved
    // with its files no longer holds the stored path; the copy the save made beside the file is
    // still found by its name.
    std::string portraitBesideFile(const std::string& stored) const {
        // Without a value the bytes came from memory and there is no folder to search. An empty
        // path is something else: it comes from a bare file name and stands for the current
        // folder.
        if (!folder_) return {};
        const fs::path name = fs::path(stored).filename();
        // A path that ends in a separator has no file name, and joining it would give the folder
        // itself. With a stored "/old/Borin.png" the name is "Borin.png", looked for in the folder
        // the file was read from.
        if (name.empty()) return {};
        const std::string beside = (*folder_ / name).string();
        return isPictureFile(beside) ? beside : std::string();
    }

    Character& c_;
    // Holds positions in the caller's buffer, so the buffer has to outlive the loader and stay
    // untouched by others during the load.
    TokenReader in_;
    std::string& warnings_;
    Lookup& lookup_;
    std::optional<fs::path> folder_;
    // Set by readCore before any other section is read. Each choice between layouts depends on it,
    // so nothing that tests it may run earlier.
    double v_ = 0.0;
    // The indexes kept with the tables, each checked against its table at its first use in the
    // load (null until then); the possession tables' by address.
    std::array<KeptKeyIndex*, Lookup::SpellListCapacity> spellListIndex_{};
    KeptKeyIndex* knacksById_ = nullptr;
    KeptKeyIndex *artisanById_ = nullptr, *knowledgeById_ = nullptr, *generalById_ = nullptr;
    KeptKeyIndex *talentsByName_ = nullptr, *talentsById_ = nullptr;
    std::vector<std::pair<const void*, KeptKeyIndex*>> tablesByName_; // a few, searched once per list
};

} // namespace

void setSkillTablesChangedHandler(std::function<void()> handler) {
    // The new handler replaces the old one. Passing an empty function switches the call off,
    // because offerImport tests the handler before calling it.
    skillTablesChangedHandler() = std::move(handler);
}

namespace {

// The load of bytes the reader may decode in place.
bool loadOwnBytes(Character& character, std::string& bytes, std::string& warnings, Lookup& lookup,
                  std::optional<fs::path> folder = std::nullopt) {
    // Declared outside the try block, so it still exists when the handler below shows the message
    // of a fatal error.
    GatheredMessages messages("The character file");
    try {
        Loader(character, bytes, warnings, lookup, std::move(folder)).run();
        // Only LoadError is turned into a result. Another exception, such as a failed allocation,
        // passes through to the caller, with the character partly filled.
        return true;
    } catch (const LoadError& error) {
        dialogs().showMessage(error.message);
        return false;
    }
}

} // namespace

bool loadCharacterBytes(Character& character, std::string_view bytes, std::string& warnings, Lookup& lookup) {
    // The caller's view is read-only, while the reader decodes the texts in place, so it works on
    // a copy.
    std::string own(bytes);
    return loadOwnBytes(character, own, warnings, lookup);
}

bool loadCharacterFile(Character& character, const fs::path& fileName, std::string& warnings,
                       Lookup& lookup) {
    ReadableFile file(fileName);
    switch (file.state()) {
    case ReadableFile::State::Open:
        break;
    case ReadableFile::State::Missing:
        dialogs().showMessage("File not found '" + shownPath(fileName) + "'");
        return false;
    case ReadableFile::State::NotRegular:
        dialogs().showMessage("The file '" + shownPath(fileName) + "' " + file.reason() +
                              "; it is not read.");
        return false;
    case ReadableFile::State::Failed:
        dialogs().showMessage("Error opening file '" + shownPath(fileName) + "'");
        return false;
    }
    // The bytes go into the buffer of the thread's last load, unless a load that is still going on
    // (one started from a message of another) has it: a file of about the same size then costs no
    // allocation and no clearing. A buffer grown past a few times a full character file goes back.
    thread_local std::string kept;
    thread_local bool keptInUse = false;
    std::string own;
    // Decided once and kept, because keptInUse changes below. A load started while another is
    // running on the same thread finds the flag set and uses its own string; sharing the buffer
    // would overwrite the bytes the outer load still points into.
    const bool useKept = !keptInUse;
    std::string& bytes = useKept ? kept : own;
    // The destructor runs on each way out, also when an exception passes through, so the flag
    // cannot stay set. For an inner load held is false, and the flag that belongs to the outer
    // load is left alone.
    struct Release {
        bool held;
        ~Release() {
            if (!held) return;
            keptInUse = false;
            // Swapping with an empty temporary gives the memory back, which clear() is not
            // required to do. The limit is 262144 bytes, a quarter of the largest file the reader
            // takes.
            if (kept.capacity() > 256 * 1024) std::string().swap(kept);
        }
    } release{useKept};
    // An outer load sets the flag here; for an inner one useKept is false and the flag simply
    // stays true.
    keptInUse = keptInUse || useKept;
    switch (file.readAll(bytes, characterFileLimit)) {
    case ReadableFile::Whole::Read:
        // The folder is passed on so that a portrait can be found beside the file. The buffer is
        // released after the load has ended, when no view into it is needed any more.
        return loadOwnBytes(character, bytes, warnings, lookup, fileName.parent_path());
    case ReadableFile::Whole::TooLarge:
        // The limit is 1 << 20 bytes, so shifting it back by 20 gives the 1 of "more than 1 MB"; a
        // limit that is not a whole number of megabytes would be shown rounded down.
        dialogs().showMessage("The file '" + shownPath(fileName) +
                              "' is larger than a character file can be (more than " +
                              std::to_string(characterFileLimit >> 20) + " MB); it is not read.");
        return false;
    case ReadableFile::Whole::Failed:
        break;
    }
    dialogs().showMessage("Error opening file '" + shownPath(fileName) + "'");
    return false;
}

std::unique_ptr<Character> loadCharacter(const fs::path& fileName, std::string& warnings, Lookup& lookup) {
    auto character = std::make_unique<Character>();
    // On failure the unique_ptr destroys the partly filled character, so no caller of this
    // function gets to see it.
    if (!loadCharacterFile(*character, fileName, warnings, lookup)) return nullptr;
    return character;
}
