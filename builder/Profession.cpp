/*
 * Sorts the professions, writes them as tokens separated by TABs and line feeds, and reads that
 * text back. Writer and reader depend on one fixed token order, since the reader steps over labels
 * by count without comparing them. TokenReader feeds readProfession, and the loop in
 * readProfessionsText moves finished professions into the table while a ProfessionsReading
 * collects what a later write would change. Keep that record until the save, because the rewrite
 * question is built from it. Loading runs in one step, or in two so that reading stays apart from
 * showing messages.
 */
#include "Profession.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>
#include <utility>

#include "Dialogs.h"
#include "FieldCodec.h"
#include "Functions.h"
#include "GatheredMessages.h"
#include "ReadableFile.h"
#include "ReplaceFile.h"
#include "ShownPath.h"

namespace fs = std::filesystem;

fs::path professionsFilePath(const fs::path& programFolder) {
    return programFolder / "Data" / "Professions.mo2data";
}

void sortProfessions(ProfessionTable& table, int count) {
    count = usedCount(count, table.size());
    auto before = [&](int a, int b) {
        const Profession& x = table[static_cast<std::size_t>(a)];
        const Profession& y = table[static_cast<std::size_t>(b)];
        // The group decides before the name: an adept "Zed" comes before a non-adept "Abe". Equal
        // entries give false both ways, as a strict ordering must.
        if (x.isNonAdept() != y.isNonAdept()) return !x.isNonAdept();
        return x.Name < y.Name;
    };
    auto swap = [&](int a, int b) {
        std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
    };
    exchangeSort(count, before, swap);
}

namespace {

// Without a precision, to_chars picks the shortest text that reads back to the same double and
// ignores the locale. 64 bytes hold that form of any double. It writes no terminating null, so the
// string is built from the end pointer.
std::string numberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void writeText(std::ostream& out, const std::string& text, bool endOfRow) {
    WriteField(safeFieldText(text), out, endOfRow, true);
}

// A label: its own TAB stays inside the one text.
void writeLabel(std::ostream& out, const std::string& label, bool endOfRow) {
    WriteField(label, out, endOfRow, true);
}

// Writes name, TAB, code, TAB for each pair and one line feed after the last, so an empty list
// still gives its own blank row. Both arrays are walked by the same index.
void writePairs(std::ostream& out, const Profession::List<std::string>& names,
                const Profession::List<int32_t>& codes, int count) {
    for (auto [k, name] : indexed(used(names, count))) {
        writeText(out, name, false);
        out << codes[static_cast<std::size_t>(k)] << '\t';
    }
    out << '\n';
}

} // namespace

// The order of the fields here is the file format. Adding, removing or moving one, or changing the
// TABs inside a label, needs the same change in readProfession.
std::string professionsFileText(const ProfessionTable& table, int count) {
    std::ostringstream out;
    writeLabel(out, "Ashenmoor 2 Non-Adept NPC Professions datafile", true);
    for (const Profession& p : used(table, count)) {
        writeLabel(out, "Name", false);

        writeText(out, p.Name, false);
        writeLabel(out, "Associated Discipline", false);
        writeText(out, p.AssociatedDiscipline, true);
        writeLabel(out, "Minimum Silver", false);
        out << numberText(p.MinimumSilver) << '\t';
        writeLabel(out, "Maximum Silver", false);
        out << numberText(p.MaximumSilver) << '\t';
        writeLabel(out, "Urban Weight", false);
        out << p.UrbanWeight << '\t';
        writeLabel(out, "Rural Weight", false);
        out << p.RuralWeight << '\n';
        // One bounded count per list serves both the number written and the pairs after it, so the
        // reader finds as many pairs as the number announces.
        const int equipment = usedCount(p.NumMandatoryEq, Profession::ListCapacity);
        const int primary = usedCount(p.NumMandatorySkills, Profession::ListCapacity);
        const int secondary = usedCount(p.NumSecondarySkills, Profession::ListCapacity);
        writeLabel(out, "numMandatoryEq", false);
        out << equipment << '\n';
        // To the reader the TAB splits this label into two tokens, which is why it skips 2 here
        // and 6 for the stat order row with its five TABs.
        writeLabel(out, "Mandatory Equipment\tCategory", true);
        writePairs(out, p.MandatoryEquipment, p.MandatoryEquipmentCategory, equipment);
        writeLabel(out, "numMandatorySkills", false);
        out << primary << '\n';
        writeLabel(out, "Mandatory Skills\tCategory", true);
        writePairs(out, p.MandatorySkills, p.MandatorySkillCategory, primary);
        writeLabel(out, "numSecondarySkills", false);
        out << secondary << '\n';
        writeLabel(out, "Secondary Skills\tCategory", true);
        writePairs(out, p.SecondarySkills, p.SecondarySkillCategory, secondary);
        writeLabel(out, "Stat Order: 0\t1\t2\t3\t4\t5", true);
        for (const std::string& stat : p.StatOrder)
            writeText(out, stat, false);
        // The first line feed closes the stat row, the second leaves a blank line. The next "Name"
        // thus begins a line, which professionsFrom relies on to count professions.
        out << "\n\n";
    }
    return out.str();
}

namespace {

// The file's tokens in order, by the field codec (FieldCodec.h; numbers by its strict rule). At
// the end of the file every read still succeeds and gives an empty text or 0, so that a profession
// the file ends inside is read with what it lacks empty; a failed read says what is damaged.
class TokenReader {
  public:
    explicit TokenReader(std::string_view bytes) : bytes_(bytes) {}

    // Skips white space first, so blank lines after the last profession do not count as content.
    // This moves the position, and position() then gives the start of the next token.
    bool atEnd() {
        skipSpace();
        return pos_ >= bytes_.size();
    }
    std::size_t position() const { return pos_; }
    // True once a read has reached the end of the file.
    bool ended() const { return ended_; }
    // The next raw token; false at the end.
    bool raw(std::string_view& token) { return field_codec::nextToken(bytes_, pos_, token); }
    // The writer follows every token with a TAB or a line feed, and ends every text with its end
    // mark: a token that runs to the end of the file may be cut, except the last of a profession
    // (a file without its last line breaks), which is cut only when it lacks its end mark.
    bool text(std::string& value, bool lastOfProfession = false) {
        // Emptied first, so that both ways of reaching the end below leave an empty text and not
        // the caller's default.
        value.clear();
        std::string_view token;
        if (!next(token)) return end();
        if (pos_ == bytes_.size() && (!lastOfProfession || field_codec::cutOff(token, true, true)))
            return end();
        value = decodeFieldToken(token.data(), token.data() + token.size(), false);
        return true;
    }
    // Looks at no token's content, and succeeds even when the file ends on the way.
    bool skip(int tokens) {
        std::string_view token;
        for (int i = 0; i < tokens; ++i)
            if (!next(token)) return end();
        return true;
    }
    template <class Number> bool number(Number& value) {
        value = 0;
        std::string_view token;
        // A number that touches the last byte counts as cut, since "12" may be the start of "120";
        // it is left at 0 and the end is marked.
        if (!next(token) || pos_ == bytes_.size()) return end();
        // Parsed into a separate variable, so that value stays 0 when the token is no number.
        Number parsed{};
        if (!field_codec::strictNumber(token, parsed))
            return fail("\"" + quotedToken(decodeFieldToken(token.data(), token.data() + token.size(), false)) +
                        "\" stands where a number belongs");
        value = parsed;
        return true;
    }
    // At the end of the file the count is 0 and passes, which gives an empty list.
    bool count(int32_t& value) {
        if (!number(value)) return false;
        if (value < 0) return fail("a count of " + std::to_string(value) + " is negative");
        return true;
    }
    const std::string& reason() const { return reason_; }

  private:
    // Once the end is marked no further token is handed out, so all later fields come out empty or
    // 0.
    bool next(std::string_view& token) { return !ended_ && raw(token); }
    // Returns true on purpose: the && chain in readProfession has to run on and clear the
    // remaining fields.
    bool end() {
        ended_ = true;
        return true;
    }
    void skipSpace() {
        // The cast matters because bytes above 0x7F are negative where char is signed.
        while (pos_ < bytes_.size() && isFieldSpace(static_cast<unsigned char>(bytes_[pos_])))
            ++pos_;
    }
    // The one place that makes a read return false, so a failed read comes with a reason.
    bool fail(std::string reason) {
        reason_ = std::move(reason);
        return false;
    }

    // A view only: the bytes must outlive the reader.
    std::string_view bytes_;
    std::size_t pos_ = 0;
    // Set by the first read that meets the end and not cleared again.
    bool ended_ = false;
    std::string reason_;
};

// Reads `count` pairs, keeping the first 20 and those the file reaches; `dropped` counts the rest.
bool readPairs(TokenReader& in, int32_t count, Profession::List<std::string>& names,
               Profession::List<int32_t>& codes, int32_t& kept, int& dropped) {
    kept = 0;
    // Runs over the file's full count, not just the 20 kept, so that the reader stands on the next
    // label afterwards. A count of 23 stores 20 and adds 3 to dropped.
    for (int32_t k = 0; k < count; ++k) {
        std::string name;
        int32_t code = 0;
        if (!in.text(name)) return false;
        // Without this stop a large count in a cut file would go on adding empty pairs. If the end
        // falls on the code instead, the name is kept with code 0 and the next round stops here.
        if (in.ended()) break; // the file ends before this entry
        if (!in.number(code)) return false;
        if (kept < Profession::ListCapacity) {
            names[static_cast<std::size_t>(kept)] = std::move(name);
            codes[static_cast<std::size_t>(kept)] = code;
            ++kept;
        } else {
            ++dropped;
        }
    }
    return true;
}

// Begins after the "Name" label, which the caller has read. Evaluation stops at the first damaged
// token, leaving p filled up to there, so the caller can still name the profession in its message.
// The skips stand for the labels between the values.
bool readProfession(TokenReader& in, Profession& p, int& droppedEntries) {
    // Holds each list's count from the file in turn; the number really stored goes into p through
    // readPairs.
    int32_t count = 0;
    return in.text(p.Name) && in.skip(1) && in.text(p.AssociatedDiscipline) && in.skip(1) &&
           in.number(p.MinimumSilver) && in.skip(1) && in.number(p.MaximumSilver) && in.skip(1) &&
           in.number(p.UrbanWeight) && in.skip(1) && in.number(p.RuralWeight) && in.skip(1) &&
           in.count(count) && in.skip(2) &&
           readPairs(in, count, p.MandatoryEquipment, p.MandatoryEquipmentCategory, p.NumMandatoryEq,
                     droppedEntries) &&
           in.skip(1) && in.count(count) && in.skip(2) &&
           readPairs(in, count, p.MandatorySkills, p.MandatorySkillCategory, p.NumMandatorySkills,
                     droppedEntries) &&
           in.skip(1) && in.count(count) && in.skip(2) &&
           readPairs(in, count, p.SecondarySkills, p.SecondarySkillCategory, p.NumSecondarySkills,
                     droppedEntries) &&
           in.skip(6) && in.text(p.StatOrder[0]) && in.text(p.StatOrder[1]) && in.text(p.StatOrder[2]) &&
           in.text(p.StatOrder[3]) && in.text(p.StatOrder[4]) && in.text(p.StatOrder[5], true);
}

// "the profession", "the 3 professions"
std::string counted(int count, const char* one, const char* many) {
    return count == 1 ? std::string("the ") + one : "the " + std::to_string(count) + " " + many;
}

// "1 was left out", "3 were left out"
std::string leftOut(int count) {
    return std::to_string(count) + (count == 1 ? " was" : " were") + " left out";
}

// ", "Ferryman"" after a profession's number where its name was read; nothing otherwise
std::string named(const std::string& name) {
    return name.empty() ? std::string() : ", \"" + quotedToken(name) + "\"";
}

// What writing loses of the file from profession `number` on, which begins at `from`: each of
// the file's professions begins a line with the label "Name".
std::string professionsFrom(std::string_view bytes, std::size_t from, int number) {
    static constexpr std::string_view nameLine = "\nName\xB7";
    // Starts at 1 for the profession at `from`: the line feed before its own label lies ahead of
    // that position and is not found. Two more matches after profession 4 give "professions 4 to 6
    // (the last 3 in the file)".
    int professions = 1;
    for (std::size_t at = bytes.find(nameLine, from); at != std::string_view::npos;
         at = bytes.find(nameLine, at + 1))
        ++professions;
    if (professions == 1) return "profession " + std::to_string(number) + " (the last in the file)";
    return "professions " + std::to_string(number) + " to " + std::to_string(number + professions - 1) +
           " (the last " + std::to_string(professions) + " in the file)";
}

} // namespace

// Passes on the problems alone; notes, losses and the completed number are discarded. Use the
// other overload when the file may be written again.
int readProfessionsText(std::string_view bytes, ProfessionTable& table, std::string& problems) {
    ProfessionsReading reading;
    const int count = readProfessionsText(bytes, table, reading);
    problems += reading.problems;
    return count;
}

int readProfessionsText(std::string_view bytes, ProfessionTable& table, ProfessionsReading& reading) {
    std::string& problems = reading.problems;
    TokenReader in(bytes);
    if (in.atEnd()) return 0; // an empty file holds no profession
    std::string_view header;
    // The heading is one token and is stepped over.
    in.raw(header);
    int count = 0;
    int droppedProfessions = 0;
    int droppedEntries = 0;
    while (!in.atEnd()) {
        // Professions left out count too: after 100 kept and 2 left out the next is number 103.
        const int number = count + droppedProfessions + 1; // in the file's order
        // Taken after atEnd has skipped the white space and before the label is read, as
        // professionsFrom needs it.
        const std::size_t start = in.position();
        std::string label;
        in.text(label);
        // A label cut by the end of the file also comes out empty; ended() tells the two apart,
        // and the cut one goes on as an incomplete profession.
        if (label.empty() && !in.ended()) {
            // An empty label ends the reading; what follows it is not read.
            if (!in.atEnd()) {
                // Only noted when something follows, since a bare empty label at the end loses
                // nothing on writing.
                reading.notes += "An empty label stands where profession " + std::to_string(number) +
                                 " would begin; what follows it is not read.\n";
                reading.losses.push_back("what follows that label");
            }
            break;
        }
        // Filled apart from the table, so a damaged profession does not reach it.
        Profession p;
        if (!readProfession(in, p, droppedEntries)) {
            // Gives 'Profession 3, "Ferryman", could not be read: ...', or without a name
            // 'Profession 3 could not be read: ...'.
            problems += "Profession " + std::to_string(number) + named(p.Name) + (p.Name.empty() ? "" : ",") +
                        " could not be read: " + in.reason() + ".\n";
            // After a damaged token the fixed skips no longer match the reader's place, so reading
            // stops and the rest of the file counts as lost.
            reading.losses.push_back(professionsFrom(bytes, start, number));
            break;
        }
        // Checked after the profession is read, so the reader moves on and the number left out is
        // exact, but before the table is indexed. Skipping the rest is right for a file ending in
        // such a profession: it is not written back, so nothing is completed.
        if (count >= ProfessionCapacity) {
            ++droppedProfessions;
            continue;
        }
        if (in.ended()) {
            reading.notes += "It ends inside profession " + std::to_string(number) + named(p.Name) + ".\n";
            reading.completed = number;
        }
        // Entries from the returned count on keep what they held before.
        table[static_cast<std::size_t>(count++)] = std::move(p);
    }
    if (droppedProfessions > 0) {
        problems += "Only " + std::to_string(ProfessionCapacity) + " professions are kept; " +
                    leftOut(droppedProfessions) + ".\n";
        reading.losses.push_back(counted(droppedProfessions, "profession", "professions") +
                                 " after the first " + std::to_string(ProfessionCapacity));
    }
    // One total over all lists: lists of 23 and 21 entries give 3 + 1 = 4 left out.
    if (droppedEntries > 0) {
        problems += "A list holds at most " + std::to_string(Profession::ListCapacity) + " entries; " +
                    leftOut(droppedEntries) + ".\n";
        reading.losses.push_back(counted(droppedEntries, "list entry", "list entries") +
                                 " after a list's first " + std::to_string(Profession::ListCapacity));
    }
    return count;
}

namespace {
// Reads the file into table as loadProfessionsFile does; what it would tell goes to `messages`.
int readProfessionsFileInto(const fs::path& file, ProfessionTable& table, ProfessionsReading& report,
                            std::vector<std::string>& messages) {
    // The text reader only appends to its report, so results of an earlier reading must be cleared
    // here.
    report = {};
    ReadableFile in(file);
    if (in.state() == ReadableFile::State::NotRegular) {
        messages.push_back("The professions file '" + shownPath(file) + "' " + in.reason() + "; it is not read.");
        return 0;
    }
    std::string bytes;
    if (in.readAll(bytes) != ReadableFile::Whole::Read) {
        // The generator starts with no profession, without a word. Writing a missing file loses
        // nothing; one that is there but could not be read is not written over unasked.
        if (in.state() != ReadableFile::State::Missing) {
            // An open file means that the reading failed, any other state that the opening did;
            // each has its own reason text.
            const std::string why =
                in.state() == ReadableFile::State::Open ? in.readFailure() : in.openFailure();
            report.notes = "It could not be read" + (why.empty() ? std::string() : ": " + why) + ".\n";
            report.losses.push_back("everything it holds");
        }
        return 0;
    }
    const int count = readProfessionsText(bytes, table, report);
    // Notes and losses give no message here; they wait in the report for the rewrite question.
    if (!report.problems.empty())
        messages.push_back("Error in the professions file '" + shownPath(file) + "':\n" + report.problems);
    return count;
}
// "a", "a and b", "a, b and c"
std::string joinedWithAnd(const std::vector<std::string>& parts) {
    std::string text;
    // The first part is tested before the last, so a single part gets no "and".
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}
} // namespace

int loadProfessionsFile(const fs::path& file, ProfessionTable& table, ProfessionsReading* reading) {
    ProfessionsReading read;
    std::vector<std::string> messages;
    // The local reading stands in when the caller wants none. Messages are gathered first and
    // shown once the table is filled.
    const int count = readProfessionsFileInto(file, table, reading ? *reading : read, messages);
    for (const std::string& message : messages) dialogs().showMessage(message);
    return count;
}

ProfessionsFileRead readProfessionsFile(const fs::path& file) {
    ProfessionsFileRead read;
    read.file = file;
    // On the heap because the table is large, 100 professions of 68 strings each; moving the
    // result then moves just a pointer.
    read.table = std::make_unique<ProfessionTable>();
    read.count = readProfessionsFileInto(file, *read.table, read.reading, read.messages);
    return read;
}

int takeProfessionsFile(ProfessionsFileRead&& read, ProfessionTable& table, ProfessionsReading& reading) {
    // The reading must hold a table, as one from readProfessionsFile does. Table and reading are
    // in place before the first message is shown.
    table = std::move(*read.table);
    reading = std::move(read.reading);
    for (const std::string& message : read.messages) dialogs().showMessage(message);
    return read.count;
}

// Meant for a reading whose whole() is false; otherwise there is no change to name and the
// sentence "Writing it" stays without its end.
std::string professionsRewriteQuestion(const fs::path& file, const ProfessionsReading& reading) {
    std::string text =
        "The professions file '" + shownPath(file) + "' was not read whole when the program started:";
    for (std::string_view lines : {std::string_view(reading.problems), std::string_view(reading.notes)}) {
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            text += "\n    " + std::string(lines.substr(0, end));
            // A last line without a line feed takes all that remains; npos + 1 would wrap to 0 and
            // the loop would not end.
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        }
    }
    // Both kinds can occur together: "loses the list entry after a list's first 20 and completes
    // profession 7 (the file ends inside it) with empty texts and zeros".
    std::vector<std::string> changes;
    if (!reading.losses.empty()) changes.push_back("loses " + joinedWithAnd(reading.losses));
    if (reading.completed > 0)
        changes.push_back("completes profession " + std::to_string(reading.completed) +
                          " (the file ends inside it) with empty texts and zeros");
    text += "\nWriting it " + joinedWithAnd(changes);
    return text +
           ".\n\nWrite it anyway?\nYes writes it with the professions as they are now. No leaves it as it "
           "is; the changes made to the professions are not saved.";
}

bool saveProfessionsFile(const fs::path& file, const ProfessionTable& table, int count) {
    // The whole text is built in memory before the file is touched; an empty reason means success.
    const std::string reason = replaceFile(file, professionsFileText(table, count));
    if (reason.empty()) return true;
    dialogs().showMessage("The professions file '" + shownPath(file) + "' could not be written: " + reason);
    return false;
}
