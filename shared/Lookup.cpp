/*
 * Sets up the rule-table store, runs its table readers in order and answers lookups held within
 * the tables' bounds. LoadAll calls one reader after another and moves the progress bar between
 * them. The reports on a table's last reading are found by the path that dataFile makes, so they
 * depend on the current BasePath.
 */
#include "Lookup.h"
#include "Dialogs.h"
#include "LookupReader.h"
#include "ProgramFolder.h"
#include "ShownPath.h"

#include <algorithm>
#include <system_error>

Lookup::Lookup() : Lookup(programFolder()) {}

// The capacity is clamped before the cast, as a negative number would turn into a huge size: -5
// gives 0 and 1000 gives 400.
Lookup::Lookup(std::filesystem::path basePath, int threadItemCapacity)
    : BasePath(std::move(basePath)),
      ThreadItems(static_cast<std::size_t>(std::clamp(threadItemCapacity, 0, ThreadItemCapacity))) {
    fillFibonacci();
}

namespace {
// Slots 1..count of the disciplines (slot 0 holds the default one), held within the capacity.
template <class List> auto disciplinesAfterDefault(List& disciplines, int count) {
    // The default entry takes one slot, which leaves 99 of the 100 for listed ones. A count of 3
    // takes slots 0..3, then drops slot 0.
    const auto listed = static_cast<std::size_t>(usedCount(count, disciplines.size() - 1));
    return disciplines.first(listed + 1).subspan(1);
}
} // namespace

std::span<const Race> Lookup::listedRaces() const {
    // RaceCount includes the default race, unlike DisciplineCount: a count of 5 gives races 1..4.
    // An empty span is returned as it is, since subspan(1) on it would be undefined.
    const std::span<const Race> races = used(Races, RaceCount);
    return races.empty() ? races : races.subspan(1);
}

std::span<const Discipline> Lookup::listedDisciplines() const {
    return disciplinesAfterDefault(Disciplines, DisciplineCount);
}

std::span<Discipline> Lookup::listedDisciplines() {
    return disciplinesAfterDefault(Disciplines, DisciplineCount);
}

void Lookup::fillFibonacci() {
    Fibonacci[0] = 0;
    Fibonacci[1] = 1;
    // Set by hand, since the sum of the first two entries would give 1 here.
    Fibonacci[2] = 2;
    // The sums wrap at 32 bits from entry 46 on; unsigned arithmetic keeps that defined.
    for (int k = 3; k < FibonacciCapacity; ++k)
        Fibonacci[k] = static_cast<int32_t>(static_cast<uint32_t>(Fibonacci[k - 1]) +
                                            static_cast<uint32_t>(Fibonacci[k - 2]));
}

void Lookup::LoadAll(std::string& errorText, LoadProgress* progress, LoadSequence sequence) {
    int position = 0;
    auto advance = [&](int to) {
        position = to;
        if (progress) progress->setPosition(position);
    };
    auto step = [&] { advance(position + 7); };

    advance(0);
    LoadAttributes();
    step();
    LoadStepToDice();
    step();
    if (sequence == LoadSequence::CharacterBuilder) {
        LoadSuccessLevels();
        step();
    }
    LoadRaces();
    step();
    LoadTalents();
    step();
    LoadKnacks();
    step();
    LoadCircleAbilities();
    step();
    // Reports the talents and circle abilities it cannot resolve, so both tables are loaded before
    // it.
    LoadDisciplines(errorText);
    step();
    LoadSkills();
    step();
    LoadNames();
    step();
    LoadSpells();
    step();
    LoadEquipment();
    step();
    LoadThreadItems();
    step();
    LoadCreatures();
    // The steps of 7 end at 91 or 84, so the end is set outright.
    advance(100);
}

const std::string& Lookup::diceText(int step) const {
    // Step -3 gives the text of step 0, and 250 that of step 100.
    return DiceTexts[static_cast<std::size_t>(std::clamp(step, 0, MaxStep))];
}

const Attribute& Lookup::attributeRow(int value) const {
    return Attributes[static_cast<std::size_t>(std::clamp(value, 0, MaxAttributeValue))];
}

std::filesystem::path Lookup::dataFile(const std::string& table) const {
    // The text of BasePath / "Data" / name, made as one text: every reader asks for its file, and
    // joining path by path copies and splits the whole path at each step.
    std::string file = BasePath.native();
    // No second separator follows a base path that ends in one, and an empty base path gives a
    // relative "Data/...".
    if (!file.empty() && file.back() != std::filesystem::path::preferred_separator)
        file += std::filesystem::path::preferred_separator;
    file.append("Data")
        .append(1, std::filesystem::path::preferred_separator)
        .append(table)
        .append(".mo2data");
    return std::filesystem::path(std::move(file));
}

FileReading Lookup::tableReading(const std::string& table) const {
    return lookup_detail::lastReading(dataFile(table));
}

TableReport Lookup::tableReport(const std::string& table) const {
    return lookup_detail::lastReport(dataFile(table));
}

