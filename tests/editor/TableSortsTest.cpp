// The sorts that put the editor's tables in order before they are written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Lookup.h"

namespace {

// Each test gets its own Lookup, writes records straight into the slots of its tables, sets the
// matching count, runs a sort and compares the resulting order. The sorts go by the counts, so a
// filled slot is ignored until its count covers it. Talents are used from slot 0, while the sorted
// part of races and disciplines starts at slot 1.
class TableSorts : public ::testing::Test {
  protected:
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
};

// recordOf lets one template read both plain records and the knacks, whose elements are written
// through edit().
template <class T> std::vector<std::string> identifiers(const T* records, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(recordOf(records[i]).Identifier);
    return ids;
}

using Ids = std::vector<std::string>;

} // namespace

// The two records named B come out as 2, 1, where a stable sort would give 3, 1, 2. The exact
// order is pinned, so another sort algorithm can fail here.
TEST_F(TableSorts, EqualKeysNeedNotKeepTheirOrder) {
    const char* names[] = {"B", "B", "A"};
    for (int i = 0; i < 3; ++i) {
        lookup->Talents[static_cast<std::size_t>(i)].Name = names[i];
        lookup->Talents[static_cast<std::size_t>(i)].Identifier = std::to_string(i + 1);
    }
    lookup->TalentCount = 3;
    lookup->SortTalents();
    EXPECT_EQ(identifiers(lookup->Talents.data(), 3), (Ids{"3", "2", "1"}));
    lookup->SortTalents(); // a second run changes nothing
    EXPECT_EQ(identifiers(lookup->Talents.data(), 3), (Ids{"3", "2", "1"}));
}

// The bytes 0x20, 0x45, 0x65 and 0xE9 decide the order. The last must count as 233: compared as a
// signed char it would be -23 and come first.
TEST_F(TableSorts, ByteOrderPutsBlankThenCapitalThenSmall) {
    const char* names[] = {"elf", "Elf", " elf", "\xE9lan"};
    for (int i = 0; i < 4; ++i) {
        lookup->Races[static_cast<std::size_t>(i + 1)].Name = names[i];
        lookup->Races[static_cast<std::size_t>(i + 1)].Identifier = names[i];
    }
    lookup->Races[0].Identifier = "slot zero";
    lookup->Races[0].Name = "  first of all";
    // RaceCount includes slot zero, so 5 means the four races in slots 1 to 4.
    lookup->RaceCount = 5;
    lookup->SortRaces();
    EXPECT_EQ(identifiers(lookup->Races.data(), 5), (Ids{"slot zero", " elf", "Elf", "elf", "\xE9lan"}));
}

TEST_F(TableSorts, SmallTablesAndSlotZeroStayAsTheyAre) {
    lookup->Races[1].Name = "Z";
    lookup->RaceCount = 2;
    lookup->SortRaces();
    EXPECT_EQ(lookup->Races[1].Name, "Z");
    lookup->Disciplines[0].Name = "A";
    lookup->Disciplines[1].Name = "C";
    lookup->Disciplines[2].Name = "B";
    // The leading 0 sorts before B and C, so this record would move forward if the sort went past
    // the count.
    lookup->Disciplines[3].Name = "0 never reached";
    lookup->DisciplineCount = 2; // slots 1..2
    lookup->SortDisciplines();
    EXPECT_EQ(lookup->Disciplines[0].Name, "A");
    EXPECT_EQ(lookup->Disciplines[1].Name, "B");
    EXPECT_EQ(lookup->Disciplines[2].Name, "C");
    EXPECT_EQ(lookup->Disciplines[3].Name, "0 never reached");
    // Counts outside the table never sort past it.
    lookup->TalentCount = 100000;
    // No expectation follows these two sorts; the test passes when both return.
    lookup->SortTalents();
    lookup->RaceCount = -3;
    lookup->SortRaces();
}

TEST_F(TableSorts, SecondKeysAndOtherKeys) {
    // Knacks by name, then identifier.
    const char* knacks[][2] = {{"k2", "Same"}, {"k1", "Same"}, {"k0", "Other"}};
    for (int i = 0; i < 3; ++i) {
        lookup->Knacks[static_cast<std::size_t>(i)].edit().Identifier = knacks[i][0];
        lookup->Knacks[static_cast<std::size_t>(i)].edit().Name = knacks[i][1];
    }
    lookup->KnackCount = 3;
    // Circle abilities by description, not identifier.
    lookup->CircleAbilities[0] = {"a", "Zeta"};
    // Alpha puts b ahead of a; sorting by identifier would leave a first.
    lookup->CircleAbilities[1] = {"b", "Alpha"};
    lookup->CircleAbilityCount = 2;
    // Thread items and equipment by the empty character-side text, then the item name.
    lookup->ThreadItems[0].Name = "Wand";
    lookup->ThreadItems[0].Identifier = "";
    lookup->ThreadItems[1].Name = "Amulet";
    lookup->ThreadItemCount = 2;
    // The identifier m comes before s, so Mace stays first although Axe is the lowest name; the
    // two s records are then ordered by name.
    lookup->MeleeWeapons[0].Name = "Mace";
    lookup->MeleeWeapons[0].Identifier = "m";
    lookup->MeleeWeapons[1].Name = "Sword";
    lookup->MeleeWeapons[1].Identifier = "s";
    lookup->MeleeWeapons[2].Name = "Axe";
    lookup->MeleeWeapons[2].Identifier = "s";
    lookup->MeleeWeaponCount = 3;
    // The valuables keep their order.
    lookup->Valuables[0].Name = "Ruby";
    lookup->Valuables[1].Name = "Opal";
    lookup->ValuableCount = 2;
    lookup->SortAll();
    EXPECT_EQ(identifiers(lookup->Knacks.data(), 3), (Ids{"k0", "k1", "k2"}));
    EXPECT_EQ(identifiers(lookup->CircleAbilities.data(), 2), (Ids{"b", "a"}));
    EXPECT_EQ(lookup->ThreadItems[0].Name, "Amulet");
    EXPECT_EQ(lookup->MeleeWeapons[0].Name, "Mace");
    EXPECT_EQ(lookup->MeleeWeapons[1].Name, "Axe");
    EXPECT_EQ(lookup->MeleeWeapons[2].Name, "Sword");
    EXPECT_EQ(lookup->Valuables[0].Name, "Ruby");
}

// The nested talent has to travel with Z from slot 1 to slot 2, so the sort must move the circles
// along with the name.
TEST_F(TableSorts, WholeRecordsMove) {
    lookup->Disciplines[1].Name = "Z";
    lookup->Disciplines[1].Circles.edit()[3].Talents[2].Identifier = "ZTalent";
    lookup->Disciplines[2].Name = "A";
    lookup->DisciplineCount = 2;
    lookup->SortDisciplines();
    EXPECT_EQ(lookup->Disciplines[2].Circles[3].Talents[2].Identifier, "ZTalent");
}
