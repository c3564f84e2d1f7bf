// The skill tables writer: the data-folder tables keep the built-in skills, the user skill tables
// the skills a user added.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "Dialogs.h"
#include "Functions.h"
#include "Lookup.h"
#include "LookupReader.h"
#include "ReplaceFile.h"
#include "RuleTables.h"
#include "ShownPath.h"
#include "UnreadTables.h"

namespace {

// Writes the artisan, knowledge and general skills back to their tables, and adds to and orders
// the lists they come from. SaveSkillTables sorts the three lists, asks about data tables that
// were not read whole, and builds two texts per kind in memory: skills with UserAdded set go to
// the user table, the others to the data-folder table. WriteSkillTableHeader and writeSkill must
// keep the same columns in the same order, so a change to one needs the same change in the other.
const char* const fileVersion = "1.5023";

void textField(const std::string& text, std::ostream& out, bool endOfRow = false) {
    WriteField(safeFieldText(text), out, endOfRow, true);
}

// general is null for artisan and knowledge skills, whose rows then lack the four general columns.
// A user table takes its numbers through textField like any text, a data-folder table as plain
// digits with a tab. The last column passes true to end the row; a column added after it must take
// that flag over.
void writeSkill(std::ostream& out, const Skill& skill, const GeneralSkill* general, bool userTable) {
    textField(skill.Identifier, out);
    textField(skill.Name, out);
    if (userTable) {
        textField(std::to_string(skill.TypeKey), out);
        if (general) {
            textField(std::to_string(general->AttributeKey), out);
            textField(std::to_string(general->AttributeModifier), out);
            textField(general->Strain, out);
            textField(general->SkillSpecialisations, out);
        }
        textField(skill.Official, out);
        textField(skill.Reference, out);
        textField(skill.Page, out);
        textField(skill.RuleSet, out, true);
    } else {
        out << skill.TypeKey << '\t';
        if (general) {
            out << general->AttributeKey << '\t' << general->AttributeModifier << '\t';
            textField(general->Strain, out);
            textField(general->SkillSpecialisations, out);
        }
        textField(skill.Official, out);
        textField(skill.Reference, out, true);
    }
}

} // namespace

namespace {

// Stores the record at index count, then raises count. With N = 3 a count of 2 fills the last
// entry and becomes 3; the next call returns false and changes nothing. A negative count is
// refused too, as the cast would turn it into a huge index.
template <class Record, std::size_t N>
bool append(FixedList<Record, N>& table, int32_t& count, const Record& record) {
    if (count < 0 || count >= static_cast<int32_t>(N)) return false;
    table[static_cast<std::size_t>(count)] = record;
    ++count;
    return true;
}

} // namespace

bool Lookup::appendArtisanSkill(const Skill& skill) {
    return append(ArtisanSkills, ArtisanSkillCount, skill);
}

bool Lookup::appendKnowledgeSkill(const Skill& skill) {
    return append(KnowledgeSkills, KnowledgeSkillCount, skill);
}

bool Lookup::appendGeneralSkill(const GeneralSkill& skill) {
    return append(GeneralSkills, GeneralSkillCount, skill);
}

// The records change places, so an index taken before this call may name another skill after it.
void Lookup::SortSkills() {
    using namespace rule_tables;
    lookup_detail::exchangeSort(ArtisanSkills, ArtisanSkillCount, ArtisanSkillTable.key);
    lookup_detail::exchangeSort(KnowledgeSkills, KnowledgeSkillCount, KnowledgeSkillTable.key);
    lookup_detail::exchangeSort(GeneralSkills, GeneralSkillCount, GeneralSkillTable.key);
}

void Lookup::WriteSkillTableHeader(std::ostream& out, const std::string& kind, bool userTable) {
    WriteField("Ashenmoor 2 " + kind + "Skill datafile", out, true, true);
    if (userTable) {
        std::string version = fileVersion;
        // Replaces the character at index 1, so 1.5023 becomes 1,5023; this holds only while a
        // single digit stands before the point.
        if (!DecimalPointIsDot) version[1] = ',';
        WriteField("Version", out, false, true);
        WriteField(version, out, true, true);
    }
    std::vector<std::string> titles = {"Identifier", "Name", "Type Key"};
    // Must match the word that SaveSkillTables passes: with another spelling the four titles would
    // be missing while writeSkill still writes their columns.
    if (kind == "General")
        titles.insert(titles.end(), {"attributeKey", "attributeModifier", "strain", "skillSpecialisations"});
    titles.insert(titles.end(), {"Official", "Reference"});
    if (userTable) titles.insert(titles.end(), {"Page", "Ruleset"});
    for (std::size_t i = 0; i < titles.size(); ++i)
        WriteField(titles[i], out, i + 1 == titles.size(), true);
}

void Lookup::SaveSkillTables() {
    SortSkills();
    // A data-folder table that is there but was not read whole is written only when the user says
    // so: writing it loses what the reading left out. A table that is not there loses nothing.
    std::vector<std::string> unread;
    using rule_tables::ArtisanSkillTable, rule_tables::KnowledgeSkillTable, rule_tables::GeneralSkillTable;
    for (const char* table :
         {ArtisanSkillTable.texts.file, KnowledgeSkillTable.texts.file, GeneralSkillTable.texts.file}) {
        std::error_code error;
        // With an error code given, a failed check does not throw but returns false, and the table
        // counts as not there.
        if (tableReading(table) != FileReading::Whole && std::filesystem::exists(dataFile(table), error))
            unread.push_back(table);
    }
    // Any answer but Yes holds back only the tables in unread; the other data tables and the user
    // tables are still written.
    const bool writeUnread =
        unread.empty() || dialogs().messageDlg(unreadSkillTablesQuestion(*this, unreadTables(*this, unread)),
                                               MsgType::Confirmation, MsgButtons::YesNo,
                                               MsgResult::No) == MsgResult::Yes;
    // The data file and the user file of one kind; a general skill writes its own columns too.
    auto save = [&](const std::string& word, const auto& skills, int count) {
        std::ostringstream data;
        std::ostringstream user;
        WriteSkillTableHeader(data, word, false);
        WriteSkillTableHeader(user, word, true);
        for (const auto& skill : used(skills, count)) {
            const GeneralSkill* general = nullptr;
            // Decided at compile time, because the assignment would not compile for plain Skill
            // records.
            if constexpr (std::is_same_v<std::decay_t<decltype(skill)>, GeneralSkill>) general = &skill;
            if (skill.UserAdded)
                writeSkill(user, skill, general, true);
            else
                writeSkill(data, skill, general, false);
        }
        const std::filesystem::path dataPath = dataFile(word + "Skills");
        const std::filesystem::path userPath =
            BasePath / "UserData" / (word + "Skills") / ("User" + word + "Skills.mo2data");
        // unread holds the file names from the table descriptions, so word + "Skills" must spell
        // the same name for a refused table to be held back.
        const bool writeData = writeUnread || std::ranges::find(unread, word + "Skills") == unread.end();
        for (const auto& [path, bytes] : {std::pair{dataPath, data.str()}, std::pair{userPath, user.str()}}) {
            if (path == dataPath && !writeData) continue;
            // A failure is shown and the loop goes on, so one file that cannot be written does not
            // stop the other.
            const std::string reason = replaceFile(path, bytes, true);
            if (!reason.empty())
                dialogs().showMessage("The skill table '" + shownPath(path) +
                                      "' could not be written: " + reason);
            else if (path == dataPath)
                lookup_detail::noteReading(path, FileReading::Whole); // it now holds what this run holds
        }
    };
    save("Artisan", ArtisanSkills, ArtisanSkillCount);
    save("Knowledge", KnowledgeSkills, KnowledgeSkillCount);
    save("General", GeneralSkills, GeneralSkillCount);
}
