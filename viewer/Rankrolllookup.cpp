#include "Rankrolllookup.h"

#include "Functions.h"

#include <algorithm>
#include <fstream>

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
    const std::string named = "The step-to-dice table '" + file.string() + "'";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return named + " cannot be read; the dice stay empty.";
    std::ifstream in(file, std::ios::binary);
    if (!in) return named + " cannot be read; the dice stay empty.";

    std::string header;
    ReadField(header, in, false);
    int step = 1;
    for (; step <= MaxStep; ++step) {
        std::string dice;
        ReadField(dice, in, false);
        if (dice.empty() && in.fail()) break; // no token left
        DiceTexts[static_cast<std::size_t>(step)] = dice;
    }
    if (step <= MaxStep) {
        if (step == 1) return named + " holds no dice; the dice stay empty.";
        return named + " ends after step " + std::to_string(step - 1) + "; the later steps stay empty.";
    }
    return {};
}

} // namespace rankroll
