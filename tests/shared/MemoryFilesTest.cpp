// Tables read from memory files: the same tables and messages as from the same files on disk, a
// file the memory does not hold is missing even when the disk has it, and the creature folder is
// the memory's creature files.
#include "MemoryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Lookup.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Every file below the sample data folder, written below dir and put into memory at the same path.
void copySample(const TempDir& dir, MemoryFolder& memory) {
    const fs::path sample(AC_SAMPLE_DATA);
    for (const auto& entry : fs::recursive_directory_iterator(sample)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = "Data/" + fs::relative(entry.path(), sample).generic_string();
        const std::string bytes = readFileBytes(entry.path());
        memory.put(dir.write(relative, bytes), bytes);
    }
}

void putBoth(const TempDir& dir, MemoryFolder& memory, const std::string& relative,
             const std::string& bytes) {
    memory.put(dir.write(relative, bytes), bytes);
}

// What the readers put into a store, as text: every count and the key texts of every entry.
std::string digest(const Lookup& l) {
    std::string out;
    auto add = [&out](const std::string& text) { out += text + '\n'; };
    auto count = [&](const char* table, int n) { add(std::string(table) + " " + std::to_string(n)); };
    for (const std::string& dice : l.DiceTexts)
        add(dice);
    for (const Attribute& a : l.Attributes)
        add(std::to_string(a.Value) + " " + std::to_string(a.Step) + " " +
            std::to_string(a.RecoveryTestsPerDay));
    for (const SuccessLevel& s : l.SuccessLevels)
        add(std::to_string(s.Values[0]));
    count("names", l.NameCount);
    for (int i = 0; i < l.NameCount; ++i)
        add(l.Names[static_cast<std::size_t>(i)]);
    count("races", l.RaceCount);
    for (int i = 0; i < l.RaceCount; ++i)
        add(l.Races[static_cast<std::size_t>(i)].Name);
    count("talents", l.TalentCount);
    for (int i = 0; i < l.TalentCount; ++i)
        add(l.Talents[static_cast<std::size_t>(i)].Identifier);
    count("knacks", l.KnackCount);
    for (int i = 0; i < l.KnackCount; ++i)
        add(l.Knacks[static_cast<std::size_t>(i)]->Name);
    count("abilities", l.CircleAbilityCount);
    for (int i = 0; i < l.CircleAbilityCount; ++i)
        add(l.CircleAbilities[static_cast<std::size_t>(i)].Identifier);
    count("disciplines", l.DisciplineCount);
    for (int i = 1; i <= l.DisciplineCount; ++i) {
        const Discipline& d = l.Disciplines[static_cast<std::size_t>(i)];
        add(d.Name + " " + std::to_string(d.NumberOfCircles));
    }
    count("artisan", l.ArtisanSkillCount);
    for (int i = 0; i < l.ArtisanSkillCount; ++i)
        add(l.ArtisanSkills[static_cast<std::size_t>(i)].Name);
    count("knowledge", l.KnowledgeSkillCount);
    for (int i = 0; i < l.KnowledgeSkillCount; ++i)
        add(l.KnowledgeSkills[static_cast<std::size_t>(i)].Name);
    count("general", l.GeneralSkillCount);
    for (int i = 0; i < l.GeneralSkillCount; ++i)
        add(l.GeneralSkills[static_cast<std::size_t>(i)].Name);
    count("spell lists", l.SpellListCount);
    for (int list = 0; list < l.SpellListCount; ++list) {
        const auto at = static_cast<std::size_t>(list);
        add(l.SpellListKey[at] + " " + std::to_string(l.SpellCount[at]));
        for (int s = 0; s < l.SpellCount[at]; ++s)
            add(l.Spells[at][static_cast<std::size_t>(s)]->Name);
    }
    for (int n : {l.MissileWeaponCount, l.MeleeWeaponCount, l.ThrowingWeaponCount, l.ArmorCount,
                  l.ShieldCount, l.AdventuringItemCount, l.ValuableCount})
        count("equipment", n);
    count("missiles", l.MissileCount);
    for (int i = 0; i < l.MissileCount; ++i)
        add(l.Missiles[static_cast<std::size_t>(i)].Name);
    count("armour", l.ArmorCount);
    for (int i = 0; i < l.ArmorCount; ++i)
        add(l.Armors[static_cast<std::size_t>(i)].Name);
    count("thread items", l.ThreadItemCount);
    for (int i = 0; i < l.ThreadItemCount; ++i)
        add(l.ThreadItems[static_cast<std::size_t>(i)].Name);
    count("creatures", l.CreatureCount);
    for (int i = 0; i < l.CreatureCount; ++i)
        add(l.Creatures[static_cast<std::size_t>(i)].Species + " " +
            std::to_string(l.Creatures[static_cast<std::size_t>(i)].PowerCount));
    return out;
}

struct Load {
    std::string tables;
    std::vector<std::string> messages;
    std::string errorText;
};

Load loadAll(const fs::path& base, const MemoryFiles* memory) {
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    auto l = std::make_unique<Lookup>(base);
    l->MemoryData = memory;
    Load load;
    l->LoadAll(load.errorText, nullptr);
    load.tables = digest(*l);
    load.messages = dialogs.messages();
    return load;
}

} // namespace

TEST(MemoryFilesTest, TablesFromMemoryAreTheTablesFromTheSameFilesOnDisk) {
    TempDir dir;
    MemoryFolder memory;
    copySample(dir, memory);
    const Load sample = loadAll(dir.path(), &memory);
    EXPECT_TRUE(sample.messages.empty());
    EXPECT_GT(sample.tables.size(), 1000u);
    EXPECT_EQ(sample.tables, loadAll(dir.path(), nullptr).tables);

    // Damaged files give the same tables and the same messages, naming the same files.
    const std::string talents = readFileBytes(dir.path() / "Data/Talents.mo2data");
    putBoth(dir, memory, "Data/Talents.mo2data", talents.substr(0, talents.size() / 2));
    putBoth(dir, memory, "Data/RankRoll.mo2data", "Title\n1\n2\n");
    putBoth(dir, memory, "Data/Creatures/aa-cut.mo2creature",
            "Ashenmoor\xB7"
            "2\nCreature\n\xB7Identifier\tX\n");
    putBoth(dir, memory, "Data/Creatures/ab-empty.mo2creature", "");
    const Load fromMemory = loadAll(dir.path(), &memory);
    const Load fromDisk = loadAll(dir.path(), nullptr);
    EXPECT_EQ(fromMemory.tables, fromDisk.tables);
    EXPECT_EQ(fromMemory.messages, fromDisk.messages);
    EXPECT_EQ(fromMemory.errorText, fromDisk.errorText);
    EXPECT_EQ(fromMemory.messages.size(), 3u); // one box per damaged file, one for the creature folder
    EXPECT_NE(fromMemory.tables, sample.tables);
}

TEST(MemoryFilesTest, AFileTheMemoryDoesNotHoldIsMissingThoughTheDiskHasIt) {
    TempDir dir;
    MemoryFolder memory;
    copySample(dir, memory);
    memory.remove(dir.path() / "Data/Talents.mo2data");
    memory.remove(dir.path() / "Data/Creatures/.." / "Spells.mo2data"); // paths are compared normalised
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    auto l = std::make_unique<Lookup>(dir.path());
    l->MemoryData = &memory;
    l->LoadTalents();
    l->LoadSpells();
    EXPECT_EQ(l->TalentCount, 0);
    EXPECT_EQ(l->SpellListCount, 0);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_NE(dialogs.messages()[0].find((dir.path() / "Data" / "Talents.mo2data").string()),
              std::string::npos);
    EXPECT_NE(dialogs.messages()[0].find("cannot be read"), std::string::npos);

    l->MemoryData = nullptr; // the disk again
    l->LoadTalents();
    EXPECT_GT(l->TalentCount, 0);
}

TEST(MemoryFilesTest, TheCreatureFolderIsTheMemorysCreatureFilesInNameOrder) {
    TempDir dir;
    MemoryFolder memory;
    copySample(dir, memory);
    auto l = std::make_unique<Lookup>(dir.path());
    {
        ScriptedDialogs dialogs;
        DialogsScope scope(dialogs);
        l->LoadCreatures();
    }
    const int onDisk = l->CreatureCount;
    ASSERT_GT(onDisk, 0);

    // Only files directly in Data/Creatures with the creature extension, a name with a leading dot too;
    // files on disk only are not there. Names are read in order: the readings of the empty files show it.
    const fs::path creatures = dir.path() / "Data" / "Creatures";
    MemoryFolder only;
    only.put(creatures / "b.mo2creature", "");
    only.put(creatures / "a.mo2creature", "");
    only.put(creatures / ".hidden.mo2creature", "");
    only.put(creatures / "notes.txt", "");
    only.put(creatures / "deeper" / "c.mo2creature", "");
    only.put(dir.path() / "Data" / "d.mo2creature", "");
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    l->MemoryData = &only;
    l->LoadCreatures();
    EXPECT_EQ(l->CreatureCount, 0);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{}); // an empty file gives no box
    std::vector<std::string> read;
    for (const CreatureFileReading& reading : l->CreatureFiles) {
        read.push_back(reading.File);
        EXPECT_EQ(reading.Problem, "is empty");
    }
    EXPECT_EQ(read, (std::vector<std::string>{".hidden.mo2creature", "a.mo2creature", "b.mo2creature"}));

    // No creature files at all: an empty folder.
    l->MemoryData = &memory;
    l->LoadCreatures();
    EXPECT_EQ(l->CreatureCount, onDisk);
    MemoryFolder none;
    l->MemoryData = &none;
    l->LoadCreatures();
    EXPECT_EQ(l->CreatureCount, 0);
}
