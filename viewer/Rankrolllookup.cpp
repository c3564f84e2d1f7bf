#include "Rankrolllookup.h"

#include "DiceText.h"
#include "FieldCodec.h"
#include "Functions.h"
#include "GatheredMessages.h"
#include "ReadableFile.h"
#include "ShownPath.h"

#include <algorithm>

namespace rankroll {

Lookup::Lookup(std::filesystem::path programFolder) : ProgramFolder(std::move(programFolder)) {}

std::filesystem::path Lookup::tableFile() const {
    return ProgramFolder / "Data" / "RankRoll.mo2data";
}

const std::string& Lookup::diceText(int step) const {
    return DiceTexts[static_cast<std::size_t>(std::clamp(step, 0, MaxStep))];
}

std::string Lookup::LoadStepToDice() {
    for (std::string& text : DiceTexts)
        text.clear();
    const std::filesystem::path file = tableFile();
    const std::string named = "The step-to-dice table '" + shownPath(file) + "'";
    ReadableFile in(file);
    if (in.state() == ReadableFile::State::NotRegular) return named + " " + in.reason() + "; the dice stay empty.";
    std::string bytes;
    if (in.readAll(bytes) != ReadableFile::Whole::Read) return named + " cannot be read; the dice stay empty.";

    // The tokens of the file in order, by the field codec; the last one is cut when it runs to
    // the end of the file without the end mark, though the token before had it (MarkWatch).
    std::size_t pos = 0;
    bool cut = false;
    field_codec::MarkWatch marks;
    auto next = [&](std::string& token) {
        std::string_view raw;
        if (!field_codec::nextToken(bytes, pos, raw)) return false;
        cut = marks.take(raw, pos == bytes.size());
        token = decodeFieldToken(raw.data(), raw.data() + raw.size(), false);
        return true;
    };

    std::string header;
    if (!next(header)) return named + " is empty; the dice stay empty.";
    ProblemList problems;
    int step = 1;
    for (; step <= MaxStep; ++step) {
        std::string dice;
        if (!next(dice)) break; // no token left
        if (cut)
            problems.add("It ends inside the dice of step " + std::to_string(step) + "; that step stays empty.");
        else if (!isDiceText(dice))
            problems.add("It holds " + notDiceText(dice, step));
        else
            DiceTexts[static_cast<std::size_t>(step)] = dice;
    }
    if (step <= MaxStep) {
        if (step == 1) return named + " holds no dice; the dice stay empty.";
        problems.add("It ends after step " + std::to_string(step - 1) + "; the later steps stay empty.");
    }
    if (problems.empty()) return {};
    if (problems.count() == 1) {
        // One problem reads as one sentence about the table.
        std::string line = problems.shown().front();
        return named + line.substr(2);
    }
    return named + " has " + std::to_string(problems.count()) + " problems:\n" + problems.lines();
}

} // namespace rankroll
