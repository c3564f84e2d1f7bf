// Arbitrary bytes to each rule-table reader through a temporary data folder. The readers must end,
// never store past a capacity, and keep every count within its table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "Dialogs.h"
#include "Lookup.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path path = [] {
        std::string name = (fs::temp_directory_path() / "ac-fuzz-lookup-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        fs::create_directories(fs::path(name) / "Data" / "Creatures");
        return fs::path(name);
    }();
    return path;
}

void write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkCounts(const Lookup& l) {
    check(l.NameCount >= 0 && l.NameCount <= Lookup::NameCapacity);
    check(l.RaceCount >= 0 && l.RaceCount <= Lookup::RaceCapacity);
    check(l.DisciplineCount >= 0 && l.DisciplineCount < Lookup::DisciplineCapacity);
    check(l.TalentCount >= 0 && l.TalentCount <= Lookup::TalentCapacity);
    check(l.KnackCount >= 0 && l.KnackCount <= Lookup::KnackCapacity);
    check(l.CircleAbilityCount >= 0 && l.CircleAbilityCount <= Lookup::CircleAbilityCapacity);
    check(l.ArtisanSkillCount >= 0 && l.ArtisanSkillCount <= Lookup::ArtisanSkillCapacity);
    check(l.GeneralSkillCount >= 0 && l.GeneralSkillCount <= Lookup::GeneralSkillCapacity);
    check(l.SpellListCount >= 0 && l.SpellListCount <= Lookup::SpellListCapacity);
    for (int32_t count : l.SpellCount)
        check(count >= 0 && count <= Lookup::SpellCapacity);
    check(l.ThreadItemCount >= 0 && l.ThreadItemCount <= l.threadItemCapacity());
    check(l.CreatureCount >= 0 && l.CreatureCount <= Lookup::CreatureCapacity);
    check(l.ValuableCount <= Lookup::ValuableCapacity && l.BloodCharmCount <= Lookup::BloodCharmCapacity);
    for (int d = 1; d <= l.DisciplineCount; ++d) {
        const Discipline& discipline = l.Disciplines[static_cast<std::size_t>(d)];
        check(discipline.NumberOfCircles >= 0 && discipline.NumberOfCircles < Discipline::circleSlots);
        for (int c = 1; c <= discipline.NumberOfCircles; ++c) {
            const int talents = discipline.Circles[static_cast<std::size_t>(c)].NumberOfTalents;
            check(talents >= 0 && talents < Circle::talentSlots);
        }
    }
    for (int i = 0; i < l.ThreadItemCount; ++i) {
        const ThreadItem& item = l.ThreadItems[static_cast<std::size_t>(i)];
        check(item.MaxRank >= 0 && item.MaxRank < ThreadItem::RankCapacity);
        for (const ThreadItemRank& rank : item.Ranks)
            check(rank.TalentCount >= 0 && rank.TalentCount <= ThreadItemRank::ListCapacity &&
                  rank.SpellCount >= 0 && rank.SpellCount <= ThreadItemRank::ListCapacity);
    }
    for (int i = 0; i < l.CreatureCount; ++i) {
        const Creature& c = l.Creatures[static_cast<std::size_t>(i)];
        check(c.AttackTypeCount >= 0 && c.AttackTypeCount <= Creature::AttackCapacity);
        check(c.PowerCount >= 0 && c.PowerCount <= Creature::PowerCapacity);
        check(c.EquipmentCount >= 0 && c.EquipmentCount <= Creature::EquipmentCapacity);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static SilentDialogs silent;
    static DialogsScope scope(silent);
    static std::unique_ptr<Lookup> lookup =
        std::make_unique<Lookup>(folder(), Lookup::EditorThreadItemCapacity);

    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path dataFolder = folder() / "Data";
    Lookup& l = *lookup;
    std::string errors;
    switch (data[0] % 15) {
    case 0:
        write(dataFolder / "Attributes.mo2data", bytes);
        l.LoadAttributes();
        break;
    case 1:
        write(dataFolder / "RankRoll.mo2data", bytes);
        l.LoadStepToDice();
        break;
    case 2:
        write(dataFolder / "SuccessLevels.mo2data", bytes);
        l.LoadSuccessLevels();
        break;
    case 3:
        write(dataFolder / "Races.mo2data", bytes);
        l.LoadRaces();
        break;
    case 4:
        write(dataFolder / "Talents.mo2data", bytes);
        l.LoadTalents();
        break;
    case 5:
        write(dataFolder / "Knacks.mo2data", bytes);
        l.LoadKnacks();
        break;
    case 6:
        write(dataFolder / "CircleAbilities.mo2data", bytes);
        l.LoadCircleAbilities();
        break;
    case 7:
        write(dataFolder / "Disciplines2.mo2data", bytes);
        l.LoadDisciplines(errors);
        break;
    case 8:
        write(dataFolder / "GeneralSkills.mo2data", bytes);
        write(dataFolder / "ArtisanSkills.mo2data", bytes);
        l.LoadSkills();
        break;
    case 9:
        write(dataFolder / "Names.mo2data", bytes);
        l.LoadNames();
        break;
    case 10:
        write(dataFolder / "Spells.mo2data", bytes);
        l.LoadSpells();
        l.SortSpells();
        break;
    case 11:
        write(dataFolder / "Equipment.mo2data", bytes);
        write(dataFolder / "EqArmor.mo2data", bytes);
        l.LoadEquipment();
        break;
    case 12:
        write(dataFolder / "EqThread.mo2data", bytes);
        l.LoadThreadItems();
        break;
    case 13: {
        // Two creature files: the bytes split at the first byte 0xFF.
        const std::size_t cut = bytes.find('\xFF');
        write(dataFolder / "Creatures" / "a.mo2creature", bytes.substr(0, cut));
        write(dataFolder / "Creatures" / "b.mo2creature",
              cut == std::string::npos ? "" : bytes.substr(cut + 1));
        l.LoadCreatures();
        break;
    }
    case 14:
        // The readers also take every table in one go.
        write(dataFolder / "Disciplines2.mo2data", bytes);
        write(dataFolder / "EqThread.mo2data", bytes);
        l.LoadAll(errors, nullptr);
        break;
    }
    checkCounts(l);
    return 0;
}
