/*
 * Turns the options and the recent files into the text of the settings file and back, and moves
 * that text to and from disk. The text is a run of tokens: a flag is stored by its keyword being
 * present, other settings by a keyword followed by its value or values. settingsFileText and
 * readSettingsText must agree on each keyword, on the number of values after it and on the order
 * of the recent paths. Disk access is kept apart: the file functions handle bytes only and know
 * nothing of the tokens.
 */
#include "Settings.h"

#include "FieldCodec.h"
#include "Functions.h"
#include "ReadableFile.h"
#include "ReplaceFile.h"
#include "ShownPath.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>

// Entries in front of the found slot move down by one and those behind it stay: with a, b, c, d,
// e, adding c gives c, a, b, d, e, while adding f gives f, a, b, c, d.
void RecentFiles::add(const std::string& name) {
    if (name.empty()) return;
    int at = Count - 1; // not found: slot 4 is dropped
    for (int i = 0; i < Count; ++i) {
        if (paths[static_cast<std::size_t>(i)] == name) {
            at = i;
            break;
        }
    }
    // Runs from the back so that each slot is copied before it is overwritten.
    for (int j = at; j >= 1; --j) paths[static_cast<std::size_t>(j)] = paths[static_cast<std::size_t>(j - 1)];
    paths[0] = name;
}

// After the quick test for forbidden bytes the path is written and read through the codec itself,
// so whatever the codec would change, such as a blank at an end, shows up as a difference.
bool recentPathKeepable(const std::string& path) {
    // The closing NUL ends the set for find_first_of and is not searched for itself; a path
    // holding a NUL is left to the comparison at the end.
    static constexpr char unkept[] = {'\t', '\r', '\n', '|', field_codec::endMark, '\0'};
    if (path.empty() || path.find_first_of(unkept) != std::string::npos) return false;
    std::ostringstream out;
    WriteField(path, out, true, true);
    std::istringstream in(out.str());
    std::string back;
    ReadField(back, in, false);
    return back == path;
}

namespace {
// An option that is off writes nothing, which is why the reader has to clear the flags before it
// starts.
void flagLine(std::ostream& out, bool on, const char* keyword) {
    if (on) WriteField(keyword, out, true, true);
}
// Keyword and value go out as one text with a TAB between them, and the reader takes them as two
// tokens.
void numberLine(std::ostream& out, const char* keyword, int value) {
    WriteField(std::string(keyword) + "\t" + std::to_string(value), out, true, true);
}

} // namespace

std::string settingsFileText(const OptionsFormFields& options, const RecentFiles& recent) {
    std::ostringstream out;
    WriteField("Amber Cairn settings", out, true, true);
    // Goes straight to the stream, whose default precision prints 1.5023 in full. The reader has
    // no keyword for this line and passes over both tokens.
    out << "Version\t" << 1.5023 << '\n';
    flagLine(out, options.RestrictDisciplinesByRace, "Restrict Disciplines by Race");
    flagLine(out, options.AutoAssignTalents, "Auto Assign Talents");
    flagLine(out, options.AutoAssignSkills, "Auto Assign Skills");
    flagLine(out, options.AutoWearFirstArmor, "Automatically Wear First Armor");
    flagLine(out, options.AutoPayDebts, "Automatically pay out debts");
    flagLine(out, options.ConsolidateCoins, "Consolidate Coins");
    numberLine(out, "Thread Items and Talents", options.ThreadItemTalents);
    numberLine(out, "Thread Item Listing", options.ThreadItemListing);
    numberLine(out, "Thread Count Method", options.ThreadCountMethod);
    numberLine(out, "Attribute Points", options.AttributePoints);
    // Written oldest first, because the reader puts each path it meets into slot 0; the newest,
    // read last, ends up in front again.
    for (int i = RecentFiles::Count - 1; i >= 0; --i) {
        const std::string& path = recent.paths[static_cast<std::size_t>(i)];
        // Free slots are skipped here too, since the empty path is not keepable.
        if (!recentPathKeepable(path)) continue;
        WriteField("Old File", out, false, true);
        WriteField(path, out, true, true);
    }
    WriteField("Second Discipline Settings", out, true, true);
    // The reader takes exactly three tokens after the keyword: circle, first rank cost, next rank
    // cost.
    out << options.SecondDisciplineCircle << '\t';
    WriteField(safeFieldText(options.FirstRankCost), out, false, true);
    WriteField(safeFieldText(options.NextRankCost), out, true, true);
    flagLine(out, options.AutoAssignFamiliarLP, "Auto Assign Familiar LP");
    numberLine(out, "Extra Sheet lines", options.ExtraSheetLines);
    flagLine(out, options.PrinterFriendlyHtml, "Add Printerfriendly html files");
    return out.str();
}

void readSettingsText(std::string_view text, OptionsFormFields& options, RecentFiles& recent,
                      SecondDisciplineSettings& secondDiscipline) {
    options.RestrictDisciplinesByRace = false;
    options.AutoAssignTalents = false;
    options.AutoAssignSkills = false;
    options.AutoWearFirstArmor = false;
    options.AutoPayDebts = false;
    options.ConsolidateCoins = false;
    options.PrinterFriendlyHtml = false;
    options.AutoAssignFamiliarLP = false;

    // The tokens by the field codec; CR is white space to it, so CR LF reads as LF.
    const std::string_view bytes = text.substr(0, text.find('\x1A'));
    std::size_t pos = 0;
    std::string_view raw; // the last token's bytes, empty when none was left
    // The next token decoded; false (and an empty token) when none was left.
    auto take = [&](std::string& token) {
        const bool found = field_codec::nextToken(bytes, pos, raw);
        // With no token left, raw becomes an empty view into the text, so the decoder still gets a
        // valid pointer pair and yields an empty token.
        if (!found) raw = bytes.substr(pos, 0);
        token = decodeFieldToken(raw.data(), raw.data() + raw.size(), false);
        return found;
    };
    // Numbers are taken by the codec's checked rule.
    using field_codec::checkedWhole;
    constexpr long long int16Low = std::numeric_limits<int16_t>::min();
    constexpr long long int16High = std::numeric_limits<int16_t>::max();
    constexpr long long int32Low = std::numeric_limits<int32_t>::min();
    constexpr long long int32High = std::numeric_limits<int32_t>::max();
    std::string token;
    while (true) {
        // The order of the tests below matters. If a value is missing and the next keyword was
        // taken in its place, that keyword still works when its test stands further down, as with
        // "Attribute Points" directly followed by "Old File".
        if (!take(token)) break;
        // Each comparison is made against the token as it stands: a keyword's value replaces it.
        if (token == "Restrict Disciplines by Race") options.RestrictDisciplinesByRace = true;
        if (token == "Auto Assign Talents") options.AutoAssignTalents = true;
        if (token == "Auto Assign Skills") options.AutoAssignSkills = true;
        if (token == "Automatically Wear First Armor") options.AutoWearFirstArmor = true;
        if (token == "Automatically pay out debts") options.AutoPayDebts = true;
        if (token == "Consolidate Coins") options.ConsolidateCoins = true;
        if (token == "Thread Items and Talents") {
            take(token);
            // The range is checked before the cast, so a value such as 3 or 70000 leaves the
            // option as it was.
            if (auto v = checkedWhole(token, 0, 2)) options.ThreadItemTalents = static_cast<int16_t>(*v);
        }
        if (token == "Thread Item Listing") {
            take(token);
            if (auto v = checkedWhole(token, 0, 2)) options.ThreadItemListing = static_cast<int16_t>(*v);
        }
        if (token == "Thread Count Method") {
            take(token);
            if (auto v = checkedWhole(token, 0, 2)) options.ThreadCountMethod = static_cast<int16_t>(*v);
        }
        if (token == "Attribute Points") {
            take(token);
            if (auto v = checkedWhole(token, int32Low, int32High)) options.AttributePoints = *v;
        }
        if (token == "Old File") {
            // A NUL ends the decoded text, so a path holding one would come back as another path.
            take(token);
            if (raw.find('\0') == std::string_view::npos) recent.add(token);
        }
        if (token == "Second Discipline Settings") {
            // The circle decides for all three values: if it is no usable number, both cost texts
            // are passed over with it, though their tokens are consumed.
            std::string circle, first, next;
            take(circle);
            take(first);
            take(next);
            // Keeps the rule that the last value read replaces the keyword for the tests that
            // follow.
            token = next;
            if (auto v = checkedWhole(circle, int32Low, int32High)) {
                secondDiscipline.found = true;
                secondDiscipline.circle = *v;
                secondDiscipline.firstRankCost = first;
                secondDiscipline.nextRankCost = next;
                options.SecondDisciplineCircle = *v;
                options.FirstRankCost = first;
                options.NextRankCost = next;
            }
        }
        if (token == "Auto Assign Familiar LP") options.AutoAssignFamiliarLP = true;
        if (token == "Extra Sheet lines") {
            take(token);
            if (auto v = checkedWhole(token, int16Low, int16High)) options.ExtraSheetLines = static_cast<int16_t>(*v);
        }
        if (token == "Add Printerfriendly html files") options.PrinterFriendlyHtml = true;
    }
}

std::filesystem::path settingsFilePath(const std::filesystem::path& programFolder) {
    return programFolder / "Settings.dat";
}

std::string writeSettingsFile(const std::filesystem::path& file, const std::string& bytes) {
    return replaceFile(file, bytes);
}

bool readSettingsFile(const std::filesystem::path& file, std::string& bytes, std::string& problem) {
    bytes.clear();
    problem.clear();
    ReadableFile in(file);
    std::string why;
    switch (in.state()) {
    case ReadableFile::State::Missing:
        return false;
    case ReadableFile::State::NotRegular:
    case ReadableFile::State::Failed:
        // The reason is set into the middle of the message below, so each text in why has to start
        // with a verb, as "is larger than" does.
        why = in.reason();
        break;
    case ReadableFile::State::Open:
        switch (in.readAll(bytes, settingsFileLimit)) {
        case ReadableFile::Whole::Read:
            return true;
        case ReadableFile::Whole::TooLarge:
            // The shift by 20 turns bytes into whole megabytes: 1048576 gives 1.
            why = "is larger than a settings file can be (more than " + std::to_string(settingsFileLimit >> 20) +
                  " MB)";
            break;
        case ReadableFile::Whole::Failed:
            why = "cannot be read: " + in.readFailure();
            break;
        }
        break;
    }
    problem =
        "The settings file '" + shownPath(file) + "' " + why +
        "; it is not read. The options start from their defaults, and AmberCairn does not save them over "
        "this file when it closes.";
    return false;
}
