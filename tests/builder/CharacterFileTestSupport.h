/*
 * Builds a fully populated Character from a rule table and gives tests a fixture that turns
 * characters into file bytes and back. A test usually takes full(), renders it with text(), edits
 * the bytes with replaced() and enc(), and hands the result to load(), which starts from an empty
 * Character each time. The rule table, the scripted dialogs and the window services are fixture
 * members, so each test gets its own set and may alter it. Failed loads return null, with the
 * reason left in the scripted dialogs.
 */
#pragma once
// Shared pieces of the character-file tests: the rule tables, a character that uses every
// section of the file, and helpers to edit file bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Character.h"
#include "CharacterFile.h"
#include "CharacterFileTables.h"
#include "Dialogs.h"
#include "MainFormServices.h"
#include "WindowGlobalsScope.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace charfiletest {

// A text as the file holds it: blanks as 0xB7 and the end mark.
inline std::string enc(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '\xB7';
    // The added mark anchors only the end of a search text: enc("Buckler") also matches the tail
    // of a longer entry that ends in Buckler, so put a newline in front where the start matters
    // too.
    return text + '\xB7';
}

// The bytes with the first occurrence of `from` replaced; fails the test when it is absent.
inline std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    const auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << "missing: " << from;
    // EXPECT_NE does not stop the test, so this second check keeps replace() from throwing on
    // npos; the bytes then go back unchanged. The two texts may differ in length.
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

// Every section in use, built the way the equipment and magic tabs build it.
inline std::unique_ptr<Character> fullCharacter(const Lookup& l, const std::filesystem::path& dir) {
    auto owned = std::make_unique<Character>();
    Character& c = *owned;
    c.Player = "Ann";
    c.Name = "Tor the Bold";
    c.Sex = "Female";
    c.Height = "6'2";
    c.Hair = "Red";
    c.Age = "27";
    c.Weight = "190";
    c.Eyes = "Grey";
    c.Description = "First line\nSecond line, with commas. And stops.";
    c.GenerationMethod = "Rolled 4d6";
    c.AttributePoints = 70;
    c.LegendPoints = 12345;
    c.MiscLegendPoints = 100;
    c.StoredBloodDamage = 3;
    c.StoredBloodWounds = 1;
    c.StoredDepatterning = 2;
    c.SetRace(l.Races[1]);
    c.DexterityValue = 15;
    c.StrengthValue = 14;
    c.ToughnessValue = 13;
    c.PerceptionValue = 12;
    c.WillpowerValue = 11;
    c.CharismaValue = 10;
    // Each step is looked up by the value assigned above, 15 for dexterity here, so a changed
    // value needs the same change in its attributeRow() call.
    c.DexterityStep = l.attributeRow(15).Step;
    c.StrengthStep = l.attributeRow(14).Step;
    c.ToughnessStep = l.attributeRow(13).Step;
    c.PerceptionStep = l.attributeRow(12).Step;
    c.WillpowerStep = l.attributeRow(11).Step;
    c.CharismaStep = l.attributeRow(10).Step;
    c.DexterityIncreases = 1;
    c.CharismaIncreases = 2;
    c.CurrentKarma = 7;
    c.KarmaBought = 3;

    // The table entry has to be assigned first, because assigning it replaces the whole
    // discipline, including any circle or ranks set before.
    c.FirstDiscipline = l.Disciplines[1];
    c.FirstDiscipline.CircleReached = 3;
    c.FirstDiscipline.ranks(1, 1).Rank = 3;
    c.FirstDiscipline.ranks(1, 1).FreeRanks = 1;
    c.FirstDiscipline.ranks(1, 2).Rank = 2;
    c.FirstDiscipline.ranks(1, 2).FreeRanks = 2;
    c.FirstDiscipline.ranks(1, 3).Rank = 4;
    c.FirstDiscipline.ranks(2, 1).Rank = 5;
    c.FirstDiscipline.ranks(3, 1).Rank = 6;
    c.SecondDiscipline = l.Disciplines[3];
    c.SecondDiscipline.CircleReached = 2;
    c.SecondDiscipline.ranks(1, 1).Rank = 3;
    c.SecondDiscipline.ranks(1, 1).LinkCircle = 1;
    c.SecondDiscipline.ranks(1, 1).LinkSlot = 1;
    c.SecondDiscipline.ranks(2, 2).Rank = 1;

    c.ArtisanSkills[0] = l.ArtisanSkills[0];
    c.ArtisanSkills[0].Rank = 2;
    c.ArtisanSkills[0].FreeRanks = 1;
    // Set up by hand instead of being taken from the table, with the same text as identifier and
    // name.
    c.ArtisanSkills[1].Identifier = "Knitting";
    c.ArtisanSkills[1].Name = "Knitting";
    c.ArtisanSkills[1].Rank = 1;
    c.ArtisanSkillCount = 2;
    c.KnowledgeSkills[0] = l.KnowledgeSkills[0];
    c.KnowledgeSkills[0].Rank = 3;
    c.KnowledgeSkillCount = 1;
    // Slot 2 is filled before slots 0 and 1; the count of 3 is right only once all three are
    // assigned below. Slot 2 takes table entry 5, so slot and table position differ.
    c.GeneralSkills[2] = l.GeneralSkills[5];
    c.GeneralSkills[2].Rank = 4;
    c.GeneralSkillCount = 3;
    c.GeneralSkills[0] = l.GeneralSkills[0];
    c.GeneralSkills[0].Rank = 1;
    c.GeneralSkills[0].FreeRanks = 1;
    c.GeneralSkills[1] = l.GeneralSkills[1];
    c.GeneralSkills[1].Rank = 2;
    c.GeneralSkills[1].FreeRanks = 2;

    c.Spells[0][0] = l.Spells[0][0];
    c.Spells[0][1] = l.Spells[0][1];
    c.SpellCounts[0] = 2;
    // Position 0 here holds position 2 of the table's list, so the two positions cannot be mixed
    // up unnoticed.
    c.Spells[3][0] = l.Spells[3][2];
    c.SpellCounts[3] = 1;

    // Appends one entry at index count and then raises count, so two calls on an empty list fill
    // slots 0 and 1 and leave count at 2. The entry is assigned before the own name and number,
    // which it would otherwise overwrite. The capacity is not checked, so callers must stay within
    // the list.
    auto give = [](auto& list, int& count, const auto& entry, const std::string& own, int n) {
        list[static_cast<std::size_t>(count)] = entry;
        list[static_cast<std::size_t>(count)].Identifier = own;
        list[static_cast<std::size_t>(count)].Count = n;
        ++count;
    };
    give(c.AdventuringEquipment, c.AdventuringEquipmentCount, l.AdventuringItems[0], "My kit", 1);
    give(c.AdventuringEquipment, c.AdventuringEquipmentCount, l.AdventuringItems[1], "", 3);
    give(c.Animals, c.AnimalCount, l.Animals[0], "Blaze", 1);
    give(c.Clothing, c.ClothingCount, l.ClothingItems[0], "", 2);
    give(c.MagicEquipment, c.MagicEquipmentCount, l.MagicItems[0], "Glow", 4);
    // The cast passes the charm as plain Equipment, so the assignment inside give works on the
    // Equipment part alone.
    give(c.BloodCharms, c.BloodCharmCount, static_cast<const Equipment&>(l.BloodCharms[0]), "", 1);
    give(c.Potions, c.PotionCount, l.Potions[0], "", 5);
    give(c.Provisions, c.ProvisionCount, l.Provisions[0], "", 10);
    give(c.Services, c.ServiceCount, l.Services[0], "Two nights", 2);
    give(c.Vehicles, c.VehicleCount, l.Vehicles[0], "", 1);
    give(c.ThrowingWeapons, c.ThrowingWeaponCount, l.ThrowingWeapons[0], "Sting", 3);
    // Forging is set after give(), since the assignment in there replaces the whole slot.
    c.ThrowingWeapons[0].TimesForged = 1;
    give(c.MeleeWeapons, c.MeleeWeaponCount, l.MeleeWeapons[0], "Old Faithful", 1);
    c.MeleeWeapons[0].TimesForged = 2;
    give(c.MissileWeapons, c.MissileWeaponCount, l.MissileWeapons[0], "", 1);
    c.MissileWeapons[0].TimesForged = 1;
    give(c.Missiles, c.MissileCount, l.Missiles[0], "", 20);
    give(c.Armors, c.ArmorCount, l.Armors[0], "", 1);
    give(c.Armors, c.ArmorCount, l.Armors[1], "Shiny", 1);
    c.Armors[1].TimesForged = 3;
    give(c.Shields, c.ShieldCount, l.Shields[1], "", 1);
    c.ThreadItems[0] = l.ThreadItems[0];
    c.ThreadItems[0].Identifier = "Grandfather's blade";
    c.ThreadItems[0].CurrentRank = 3;
    c.ThreadItems[0].KnownRank = 4;
    c.ThreadItems[0].TimesForged = 2;
    // The second thread item keeps the table's values untouched, next to a first one with its own
    // name, ranks and forging.
    c.ThreadItems[1] = l.ThreadItems[1];
    c.ThreadItemCount = 2;
    give(c.Valuables, c.ValuableCount, l.Valuables[0], "", 35);
    give(c.Valuables, c.ValuableCount, l.Valuables[2], "Ruby", 2);
    c.CustomItems[0] = "A lucky coin";
    // The empty text is a real entry: the count of 3 includes it, and the map must stay at index
    // 2.
    c.CustomItems[1] = "";
    c.CustomItems[2] = "Map of | the north";
    c.CustomItemCount = 3;
    c.WornThreadArmor = 1;
    c.WornShield = 0;

    c.VersatilityTalent.Rank = 2;
    c.VersatilityTalents[0] = l.Talents[6]; // the later of the two named "Tracking"
    c.VersatilityTalents[0].Rank = 3;
    // The circles run parallel to VersatilityTalents by index: talent 0 goes with circle 4, talent
    // 1 with circle 2.
    c.VersatilityTalentCircles[0] = 4;
    c.VersatilityTalents[1] = l.Talents[0];
    c.VersatilityTalents[1].Rank = 1;
    c.VersatilityTalentCircles[1] = 2;
    c.VersatilityTalentCount = 2;
    c.LeadershipTalent.Rank = 1;
    c.TalentPatternTalent.Rank = 2;
    c.AttributePatternTalent.Rank = 3;
    // Nine significant digits: a stream at its default precision of six would write 1.23457e+06
    // and lose the rest.
    c.Debt = 1234567.89;
    c.PendingMoney = 0;
    c.SecondDisciplineStartCircle = 6;
    c.SecondDisciplineMinCircle = 7;
    c.SecondDisciplineFirstRankCost = "As First Discipline (100 LP)";
    c.SecondDisciplineNextRankCost = "First Edition";
    // The two knacks stand in the reverse of their table order, so the character's own order can
    // be told from the table's.
    c.Knacks[0] = l.Knacks[1];
    c.Knacks[1] = l.Knacks[0];
    c.KnackCount = 2;

    BloodMagic oath;
    oath.Target = "Brother Aldo";
    oath.Description = "Swore to guard, always. Until death.";
    oath.BloodDamage = 2;
    oath.BloodWounds = 1;
    oath.DepatterningRating = 1;
    c.BloodOaths[0] = oath;
    c.BloodOathCount = 1;
    c.BloodPeaces[0].Description = "Peace with the troll";
    c.BloodPeaces[0].Target = "Grak";
    // The three peaces cover broken, upheld and neither. None gets both calls, because upholding a
    // broken peace is refused with a dialog message.
    c.BloodPeaces[0].Break();
    c.BloodPeaces[1].Description = "Peace with the elf";
    c.BloodPeaces[1].Uphold();
    c.BloodPeaces[2].Description = "New peace";
    c.BloodPeaceCount = 3;
    c.BloodPromises[0].Description = "Promise of aid";
    c.BloodPromises[0].Ability = "AvertStrike";
    c.BloodPromises[0].AbilityType = -1;
    c.BloodPromises[0].Break();
    c.BloodPromises[1].Description = "Kept promise";
    c.BloodPromises[1].Ability = "History";
    c.BloodPromises[1].AbilityType = 4;
    c.BloodPromises[1].MakePermanent();
    c.BloodPromises[2].Target = "Someone";
    c.BloodPromiseCount = 3;
    c.BloodSwornBond.Active = true;
    c.BloodSwornBond.Target = "Mira";
    c.BloodSwornBond.PlusTwoAttribute = 2;
    c.BloodSwornBond.PlusOneAttribute = 4;
    c.BloodSwornBond.BloodShareRank = 3;
    c.BloodSwornBond.Revivals = 1;

    GroupPattern& group = c.GroupPatternBond;
    group.Active = true;
    group.Description = "The Red Company";
    group.GroupName = "Company";
    group.Break();
    // Talent, talent name and rank are parallel arrays: index 0 is AvertStrike, shown as "Avert
    // Strike", with rank 2. ThreadCount is kept by hand and must match the filled slots.
    group.Pattern.ThreadTalents[0] = "AvertStrike";
    group.Pattern.ThreadTalentNames[0] = "Avert Strike";
    group.Pattern.ThreadRanks[0] = 2;
    group.Pattern.ThreadTalents[1] = "Leadership";
    group.Pattern.ThreadTalentNames[1] = "Leadership";
    group.Pattern.ThreadRanks[1] = 1;
    group.Pattern.ThreadCount = 2;
    group.Pattern.DefenseThreadRanks = {1, 0, 2, 0, 3};

    Familiar& f = c.FamiliarData;
    f.Active = true;
    f.Name = "Greyfang";
    f.Notes = "Loyal";
    f.Break();
    f.InvestedLegendPoints = 1100;
    f.CreatureData = l.Creatures[0];
    // The bonuses run from 1 to 12 without a repeat, so two swapped fields would show up as wrong
    // numbers. Keep them distinct when adding one.
    f.SpellDefenseBonus = 1;
    f.SocialDefenseBonus = 2;
    f.PhysicalDefenseBonus = 3;
    f.Durability = 4;
    f.DexterityBonus = 5;
    f.StrengthBonus = 6;
    f.ToughnessBonus = 7;
    f.PerceptionBonus = 8;
    f.WillpowerBonus = 9;
    f.CharismaBonus = 10;
    f.PhysicalArmorBonus = 11;
    f.MysticArmorBonus = 12;
    f.PlayerDurability = true;
    f.BloodShareRank = 2;
    f.ThoughtLinkRank = 3;
    f.AnimalPossessionRank = 1;
    f.SpellMatrixRank = 2;
    f.Pattern.ThreadTalents[0] = "Tracking";
    f.Pattern.ThreadTalentNames[0] = "Tracking";
    f.Pattern.ThreadRanks[0] = 2;
    f.Pattern.DefenseThreadRanks = {0, 1, 0, 0, 0};

    c.PatternItems[0].Name = "Father's ring";
    c.PatternItems[0].Description = "Gold, worn";
    c.PatternItems[0].SetMagnitude("Major");
    c.PatternItems[0].ItemValue = 12;
    c.PatternItems[0].ThreadTalents[0] = "MeleeWeapons";
    c.PatternItems[0].ThreadTalentNames[0] = "Melee Weapons";
    c.PatternItems[0].ThreadRanks[0] = 7;
    c.PatternItems[0].DefenseThreadRanks = {2, 0, 0, 1, 0};
    c.PatternItems[1].Name = "Pebble";
    c.PatternItemCount = 2;

    c.PortraitFile = (dir / "face.jpg").string();
    return owned;
}

// A test with the rule tables in a temporary folder, scripted dialogs and the main window's
// services pointing at them.
class CharacterFileTest : public ::testing::Test {
  protected:
    // Member order matters. The table is built from dir, and the scopes take references to
    // dialogs_ and services, so those must be constructed first; destruction in reverse order ends
    // the scopes while their targets still exist.
    TempDir dir;
    std::unique_ptr<Lookup> lookup = charfiletables::makeLookup(dir.path());
    ScriptedDialogs dialogs_;
    DialogsScope scope{dialogs_};
    MainFormServices services;
    WindowGlobalsScope globals{&services};

    void SetUp() override {
        // globals already points at services, so filling in the table here is enough. The pointer
        // is borrowed; the unique_ptr above keeps ownership.
        services.lookup = lookup.get();
        // The length counts 4 escaped bytes and 14 characters of text. It must be adjusted with
        // the literal, or the string is cut short or reads past its end.
        dir.write("pictures/face.jpg", std::string("\xFF\xD8\xFF\xE0 picture bytes", 18));
    }

    std::string picture() const { return (dir.path() / "pictures" / "face.jpg").string(); }

    std::unique_ptr<Character> full() {
        auto c = fullCharacter(*lookup, dir.path() / "pictures");
        c->PortraitFile = picture();
        return c;
    }

    // Loads bytes into a fresh character; null when the load failed.
    std::unique_ptr<Character> load(const std::string& bytes, std::string& warnings) {
        auto c = std::make_unique<Character>();
        // A failed load may have filled part of the character, so it is dropped and not returned.
        if (!loadCharacterBytes(*c, bytes, warnings, *lookup)) return nullptr;
        return c;
    }

    // The character's own portrait path is passed along as the separate portrait argument.
    std::string text(const Character& c) const { return characterFileText(c, *lookup, c.PortraitFile); }
};

} // namespace charfiletest
