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
        if (x.isNonAdept() != y.isNonAdept()) return !x.isNonAdept();
        return x.Name < y.Name;
    };
    auto swap = [&](int a, int b) {
        std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
    };
    exchangeSort(count, before, swap);
}

namespace {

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

void writePairs(std::ostream& out, const Profession::List<std::string>& names,
                const Profession::List<int32_t>& codes, int count) {
    for (auto [k, name] : indexed(used(names, count))) {
        writeText(out, name, false);
        out << codes[static_cast<std::size_t>(k)] << '\t';
    }
    out << '\n';
}

} // namespace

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
        const int equipment = usedCount(p.NumMandatoryEq, Profession::ListCapacity);
        const int primary = usedCount(p.NumMandatorySkills, Profession::ListCapacity);
        const int secondary = usedCount(p.NumSecondarySkills, Profession::ListCapacity);
        writeLabel(out, "numMandatoryEq", false);
        out << equipment << '\n';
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
        out << "\n\n";
    }
    return out.str();
}

namespace {

// The file's tokens in order, by the field codec (FieldCodec.h; numbers by its strict rule); a
// failed read says why the profession being read is incomplete.
class TokenReader {
  public:
    explicit TokenReader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() {
        skipSpace();
        return pos_ >= bytes_.size();
    }
    // The next raw token; false at the end.
    bool raw(std::string_view& token) { return field_codec::nextToken(bytes_, pos_, token); }
    bool text(std::string& value) {
        std::string_view token;
        // Every text of the file is written with its end mark.
        if (!raw(token) || field_codec::cutOff(token, pos_ == bytes_.size(), true))
            return fail("it ends inside a profession");
        value = decodeFieldToken(token.data(), token.data() + token.size(), false);
        return true;
    }
    bool skip(int tokens) {
        std::string_view token;
        for (int i = 0; i < tokens; ++i)
            if (!raw(token)) return fail("it ends inside a profession");
        return true;
    }
    template <class Number> bool number(Number& value) {
        std::string_view token;
        if (!raw(token)) return fail("it ends inside a profession");
        Number parsed{};
        if (!field_codec::strictNumber(token, parsed))
            return fail("\"" + quotedToken(decodeFieldToken(token.data(), token.data() + token.size(), false)) +
                        "\" stands where a number belongs");
        value = parsed;
        return true;
    }
    bool count(int32_t& value) {
        if (!number(value)) return false;
        if (value < 0) return fail("a count of " + std::to_string(value) + " is negative");
        return true;
    }
    const std::string& reason() const { return reason_; }

  private:
    void skipSpace() {
        while (pos_ < bytes_.size() && isFieldSpace(static_cast<unsigned char>(bytes_[pos_])))
            ++pos_;
    }
    bool fail(std::string reason) {
        reason_ = std::move(reason);
        return false;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string reason_;
};

// Reads `count` pairs, keeping the first 20; `dropped` counts the rest.
bool readPairs(TokenReader& in, int32_t count, Profession::List<std::string>& names,
               Profession::List<int32_t>& codes, int32_t& kept, int& dropped) {
    kept = 0;
    for (int32_t k = 0; k < count; ++k) {
        std::string name;
        int32_t code = 0;
        if (!in.text(name) || !in.number(code)) return false;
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

bool readProfession(TokenReader& in, Profession& p, int& droppedEntries) {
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
           in.text(p.StatOrder[3]) && in.text(p.StatOrder[4]) && in.text(p.StatOrder[5]);
}

// "the 1 list entry", "the 3 list entries"
std::string counted(int count, const char* one, const char* many) {
    return "the " + std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

int readProfessionsText(std::string_view bytes, ProfessionTable& table, std::string& problems) {
    ProfessionsReading reading;
    const int count = readProfessionsText(bytes, table, reading);
    problems += reading.problems;
    return count;
}

int readProfessionsText(std::string_view bytes, ProfessionTable& table, ProfessionsReading& reading) {
    std::string& problems = reading.problems;
    TokenReader in(bytes);
    if (in.atEnd()) {
        problems += "It is empty.\n";
        return 0;
    }
    std::string_view header;
    in.raw(header);
    int count = 0;
    int droppedProfessions = 0;
    int droppedEntries = 0;
    while (!in.atEnd()) {
        std::string label;
        in.text(label);
        if (label.empty()) break;
        Profession p;
        if (!readProfession(in, p, droppedEntries)) {
            problems += "The profession after the first " + std::to_string(count) +
                        " could not be read: " + in.reason() + ".\n";
            reading.losses.push_back("what it holds from the profession after the first " +
                                     std::to_string(count) + " on");
            break;
        }
        if (count < ProfessionCapacity)
            table[static_cast<std::size_t>(count++)] = std::move(p);
        else
            ++droppedProfessions;
    }
    if (droppedProfessions > 0) {
        problems += "Only " + std::to_string(ProfessionCapacity) + " professions are kept; " +
                    std::to_string(droppedProfessions) + " were left out.\n";
        reading.losses.push_back(counted(droppedProfessions, "profession", "professions") +
                                 " after the first " + std::to_string(ProfessionCapacity));
    }
    if (droppedEntries > 0) {
        problems += "A list holds at most " + std::to_string(Profession::ListCapacity) + " entries; " +
                    std::to_string(droppedEntries) + " were left out.\n";
        reading.losses.push_back(counted(droppedEntries, "list entry", "list entries") +
                                 " after a list's first " + std::to_string(Profession::ListCapacity));
    }
    return count;
}

namespace {
// Reads the file into table as loadProfessionsFile does; what it would tell goes to `messages`.
int readProfessionsFileInto(const fs::path& file, ProfessionTable& table, ProfessionsReading& report,
                            std::vector<std::string>& messages) {
    report = {};
    ReadableFile in(file);
    if (in.state() == ReadableFile::State::NotRegular) {
        messages.push_back("The professions file '" + shownPath(file) + "' " + in.reason() + "; it is not read.");
        return 0;
    }
    std::string bytes;
    if (in.readAll(bytes) != ReadableFile::Whole::Read) {
        messages.push_back("The professions file '" + shownPath(file) + "' could not be opened.");
        // A file that is there but could not be read is not written over unasked.
        if (in.state() != ReadableFile::State::Missing) {
            report.problems = "It could not be read.\n";
            report.losses.push_back("everything it holds");
        }
        return 0;
    }
    const int count = readProfessionsText(bytes, table, report);
    if (!report.problems.empty())
        messages.push_back("Error in the professions file '" + shownPath(file) + "':\n" + report.problems);
    return count;
}
} // namespace

int loadProfessionsFile(const fs::path& file, ProfessionTable& table, ProfessionsReading* reading) {
    ProfessionsReading read;
    std::vector<std::string> messages;
    const int count = readProfessionsFileInto(file, table, reading ? *reading : read, messages);
    for (const std::string& message : messages) dialogs().showMessage(message);
    return count;
}

ProfessionsFileRead readProfessionsFile(const fs::path& file) {
    ProfessionsFileRead read;
    read.file = file;
    read.table = std::make_unique<ProfessionTable>();
    read.count = readProfessionsFileInto(file, *read.table, read.reading, read.messages);
    return read;
}

int takeProfessionsFile(ProfessionsFileRead&& read, ProfessionTable& table, ProfessionsReading& reading) {
    table = std::move(*read.table);
    reading = std::move(read.reading);
    for (const std::string& message : read.messages) dialogs().showMessage(message);
    return read.count;
}

std::string professionsRewriteQuestion(const fs::path& file, const ProfessionsReading& reading) {
    std::string text =
        "The professions file '" + shownPath(file) + "' was not read whole when the program started:";
    std::string_view problems = reading.problems;
    while (!problems.empty()) {
        const std::size_t end = problems.find('\n');
        text += "\n    " + std::string(problems.substr(0, end));
        problems.remove_prefix(end == std::string_view::npos ? problems.size() : end + 1);
    }
    text += "\nWriting it loses ";
    for (const std::string& loss : reading.losses)
        text += (&loss == &reading.losses.front() ? "" : " and ") + loss;
    return text +
           ".\n\nWrite it anyway?\nYes writes it with the professions as they are now. No leaves it as it "
           "is; the changes made to the professions are not saved.";
}

bool saveProfessionsFile(const fs::path& file, const ProfessionTable& table, int count) {
    const std::string reason = replaceFile(file, professionsFileText(table, count));
    if (reason.empty()) return true;
    dialogs().showMessage("The professions file '" + shownPath(file) + "' could not be written: " + reason);
    return false;
}
