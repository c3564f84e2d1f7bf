#pragma once
// The viewer's own small table: the dice text of each step, read from the step-to-dice table file
// of the program folder. Not the rule-table store of the other programs, hence the namespace.
#include <array>
#include <filesystem>
#include <string>

namespace rankroll {

class Lookup {
  public:
    static constexpr int MaxStep = 100;

    explicit Lookup(std::filesystem::path programFolder);

    // Reads "Data/RankRoll.mo2data": one header token, then the dice texts of steps 1 to 100.
    // Returns what was wrong with the file, empty when all 100 steps were read; the steps the file
    // does not reach stay empty.
    std::string LoadStepToDice();

    // Steps outside 0..100 are taken at the nearest bound.
    const std::string& diceText(int step) const;
    std::filesystem::path tableFile() const;

    std::filesystem::path ProgramFolder;
    std::array<std::string, MaxStep + 1> DiceTexts; // entry 0 is never filled
};

} // namespace rankroll
