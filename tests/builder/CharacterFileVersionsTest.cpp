// Files of older versions, hand-written for each step of the version ladder: what each version
// holds, the renames of old entries and the old combined lists, and the exact warnings.
#include "CharacterFileTestSupport.h"

using namespace charfiletest;

namespace {

// AC_TEST_FIXTURES has to be defined by the build as the path of the fixture folder.
std::string fixture(const std::string& name) {
    return std::string(AC_TEST_FIXTURES) + "/characters/" + name;
}

class CharacterFileVersionsTest : public CharacterFileTest {
  protected:
    std::string warnings;

    // Loads a fixture from its path, whereas load() takes bytes. A failure is recorded with the
    // last dialog message but does not stop the test, so callers still need ASSERT_TRUE before
    // using the pointer. Tests that expect a refusal must call loadCharacter or load() directly.
    std::unique_ptr<Character> open(const std::string& name) {
        auto c = loadCharacter(fixture(name), warnings, *lookup);
        if (!c)
            ADD_FAILURE() << name << ": " << (dialogs_.messages().empty() ? "" : dialogs_.messages().back());
        return c;
    }
};

} // namespace

TEST_F(CharacterFileVersionsTest, Version1_0RenamesOldEntriesAndSplitsTheMissileList) {
    auto c = open("v1_0.mo2");
    ASSERT_TRUE(c);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(c->FirstDiscipline.Identifier, "Swordmaster");
    EXPECT_EQ(c->GeneralSkills[0].Identifier, "Trading");
    EXPECT_EQ(c->Spells[0][0]->Name, "Nutritious Earth");
    EXPECT_EQ(c->Spells[0][1]->Name, "Element Spear - Earth");
    EXPECT_EQ(c->Spells[1][0]->Name, "Weather Cloak");
    EXPECT_EQ(c->Spells[2][0]->Name, "Ethereal Darkness");
    EXPECT_EQ(c->Spells[3][0]->Name, "Buoyancy");
    // The name holds the single byte 0x92 as its apostrophe. The escape ends there because the s
    // that follows is not a hex digit.
    EXPECT_EQ(c->AdventuringEquipment[0].Name, "Adventurer\x92s kit");
    EXPECT_EQ(c->MeleeWeapons[0].Name, "Shortsword");
    EXPECT_EQ(c->MeleeWeapons[1].Name, "Pole Arm");
    // The old combined list ends up in three places: one missile weapon, one missile and a quiver
    // among the clothing. The counts are asserted so that the indexed checks below look at loaded
    // entries.
    ASSERT_EQ(c->MissileWeaponCount, 1);
    ASSERT_EQ(c->MissileCount, 1);
    ASSERT_EQ(c->ClothingCount, 2); // the quiver follows the clothing section's boots
    EXPECT_EQ(c->Clothing[1].Name, "Quiver");
    EXPECT_EQ(c->Missiles[0].Count, 1);
    ASSERT_EQ(c->ShieldCount, 2); // the crystal shield is dropped
    EXPECT_EQ(c->Shields[0].Name, "Sprite-size Buckler");
    EXPECT_EQ(c->Shields[1].Name, "Buckler");
    EXPECT_EQ(c->WornArmor, 0);
    EXPECT_EQ(c->WornShield, 0);
    EXPECT_EQ(c->VersatilityTalents[0].Identifier, "TrackingOld");
    // Files of this age hold a Money section and no Debt, so the amount arrives as pending money
    // and the debt stays zero.
    EXPECT_EQ(c->PendingMoney, 250.5);
    EXPECT_EQ(c->Debt, 0.0);
    // No blood lines before 1.4: the blood values come from the equipment.
    EXPECT_EQ(c->StoredBloodDamage, 1);
    EXPECT_EQ(c->StoredBloodWounds, 1);
    EXPECT_EQ(c->MiscLegendPoints, 0);
    // Second discipline settings are held from 1.22 on, so this value is the default, and its
    // absence raises no warning in a 1.0 file.
    EXPECT_EQ(c->SecondDisciplineFirstRankCost, "Second Edition");
    // The dropped shield is reported by dialog, while the warnings stay empty. The joined text is
    // compared exactly, spelling and line break included, so rewrapping the literals must not
    // change it.
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"Sprite-size Glassthorn shield was included in the earlier "
                                       "versions due to a clerical error. \nIt doessn't "
                                       "exist in MO second edition."});
}

TEST_F(CharacterFileVersionsTest, Version1_2ReadsForgingAndWarnsOfAMissingVersatility) {
    auto c = open("v1_2.mo2");
    ASSERT_TRUE(c);
    // A missing Versatility section costs only a warning; the money checked at the end of this
    // test, from a later section, is still read.
    EXPECT_EQ(warnings, "Versatility not found.\n");
    EXPECT_EQ(c->Spells[2][0]->Name, "Shift Skin");
    EXPECT_EQ(c->MeleeWeapons[0].Name, "Broadsword");
    EXPECT_EQ(c->MeleeWeapons[0].TimesForged, 1);
    EXPECT_EQ(c->ThrowingWeapons[0].TimesForged, 1);
    ASSERT_EQ(c->MissileWeaponCount, 1);
    EXPECT_EQ(c->MissileWeapons[0].TimesForged, 2);
    EXPECT_EQ(c->MissileCount, 1);
    EXPECT_EQ(c->Missiles[0].TimesForged, 0); // the value after a missile is dropped
    EXPECT_EQ(c->WornArmor, 1);               // the leather forged once
    // An index of -1 means that no shield is worn, since 0 would be the first one in the list.
    EXPECT_EQ(c->WornShield, -1);
    EXPECT_EQ(c->PendingMoney, 100.0);
}

TEST_F(CharacterFileVersionsTest, Version1_3ReadsSettingsAndKnacks) {
    auto c = open("v1_3.mo2");
    ASSERT_TRUE(c);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(c->MiscLegendPoints, 25);
    EXPECT_EQ(c->SecondDisciplineStartCircle, 6);
    EXPECT_EQ(c->SecondDisciplineMinCircle, 8);
    EXPECT_EQ(c->SecondDisciplineNextRankCost, "First Edition");
    ASSERT_EQ(c->KnackCount, 2);
    EXPECT_EQ(c->Knacks[0]->Identifier, "Archer Explosive Flame Arrow");
    EXPECT_EQ(c->Knacks[1]->Identifier, "NewKnack"); // unknown: counted with its defaults
    // An unknown knack is reported by dialog and does not fail the load, unlike an unknown shield
    // or general skill.
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Unknown Knack : Old Knack"});
    // High Circle Talents are held only above 1.3, so a file of exactly 1.3 leaves the rank at
    // zero without a warning.
    EXPECT_EQ(c->LeadershipTalent.Rank, 0);
    EXPECT_EQ(c->StoredBloodDamage, 2); // the charm and the worn chain mail
    EXPECT_EQ(c->StoredBloodWounds, 1);
}

TEST_F(CharacterFileVersionsTest, Version1_4ReadsBloodLinesThreadRanksAndHighCircleTalents) {
    auto c = open("v1_4.mo2");
    ASSERT_TRUE(c);
    EXPECT_EQ(warnings, "");
    // From 1.4 on the blood values are read from the file's own lines; before that they are worked
    // out from the equipment.
    EXPECT_EQ(c->StoredBloodDamage, 5);
    EXPECT_EQ(c->StoredBloodWounds, 2);
    EXPECT_EQ(c->StoredDepatterning, 0);
    ASSERT_EQ(c->ThreadItemCount, 1);
    EXPECT_EQ(c->ThreadItems[0].CurrentRank, 2);
    EXPECT_EQ(c->ThreadItems[0].KnownRank, 3);
    EXPECT_EQ(c->ThreadItems[0].Count, 1);
    EXPECT_EQ(c->ThreadItems[0].Identifier, "");
    EXPECT_EQ(c->WornArmor, 0); // the chain mail forged twice
    EXPECT_EQ(c->WornShield, 0);
    EXPECT_EQ(c->VersatilityTalents[0].Rank, 1);
    // The circle stays at zero here, while the 1.42 file supplies one.
    EXPECT_EQ(c->VersatilityTalentCircles[0], 0);
    EXPECT_EQ(c->LeadershipTalent.Rank, 1);
    EXPECT_EQ(c->AttributePatternTalent.Rank, 2);
}

TEST_F(CharacterFileVersionsTest, Version1_42ReadsMissileBundlesAndVersatilityCircles) {
    auto c = open("v1_42.mo2");
    ASSERT_TRUE(c);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(c->GeneralSkills[0].Identifier, "Trading");
    EXPECT_EQ(c->Spells[3][0]->Name, "Glowing Swarm");
    ASSERT_EQ(c->MissileCount, 2);
    EXPECT_EQ(c->Missiles[0].Name, "Longbow arrows");
    EXPECT_EQ(c->Missiles[0].Count, 20);
    EXPECT_EQ(c->Missiles[1].Name, "Blowgun needles");
    EXPECT_EQ(c->Missiles[1].Count, 10);
    EXPECT_EQ(c->Missiles[1].TimesForged, 1);
    EXPECT_EQ(c->MissileWeapons[0].TimesForged, 3);
    EXPECT_EQ(c->VersatilityTalentCircles[0], 3);
    EXPECT_EQ(c->WornShield, 1);
    EXPECT_EQ(c->PendingMoney, 12.5);

    // From 1.42 on an old shield name is no longer renamed.
    const std::string bytes =
        replaced(readFileBytes(fixture("v1_42.mo2")), enc("Buckler"), enc("Sprit-size Buckler"));
    // Only the first matching shield name was changed, yet the whole load is refused. The messages
    // may still include those from open() above, hence the check on the last one.
    EXPECT_FALSE(load(bytes, warnings));
    EXPECT_EQ(dialogs_.messages().back(), "Unknown Shield : Sprit-size Buckler");
}

TEST_F(CharacterFileVersionsTest, Version1_44ReadsTheSpellsSectionAndWornIndices) {
    auto c = open("v1_44.mo2");
    ASSERT_TRUE(c);
    // The version should hold this section, so its absence is warned about, unlike in files older
    // than 1.22.
    EXPECT_EQ(warnings, "Second Discipline settings not found. Using default settings.\n");
    EXPECT_EQ(c->GeneralSkills[0].Identifier, "LipReading");
    EXPECT_EQ(c->GeneralSkills[1].Identifier, "Trading");
    ASSERT_EQ(c->SpellCounts[0], 2);
    EXPECT_EQ(c->Spells[0][0]->Name, "Element Spear - Earth");
    EXPECT_EQ(c->Spells[0][1]->Name, "Buoyancy");
    EXPECT_EQ(c->Spells[1][0]->Name, "Glowing Swarm"); // renamed in every list
    EXPECT_EQ(c->WornThreadArmor, 0);
    EXPECT_EQ(c->ThreadItems[0].CurrentRank, 1);
    EXPECT_EQ(c->GroupPatternBond.Active, false);
}

TEST_F(CharacterFileVersionsTest, Version1_452ReadsTheOldBloodMagicAndPatternLayouts) {
    auto c = open("v1_452.mo2");
    ASSERT_TRUE(c);
    EXPECT_EQ(warnings, "");
    // Blood Oathes are held only above 1.453, so the zero comes without a warning.
    EXPECT_EQ(c->BloodOathCount, 0);
    ASSERT_EQ(c->BloodPeaceCount, 1);
    EXPECT_TRUE(c->BloodPeaces[0].Broken);
    EXPECT_EQ(c->BloodPeaces[0].DepatterningRating, 1);
    EXPECT_EQ(c->BloodPeaces[0].Target, "Grak");
    // This version has a single Blood Promise section, which fills slot 0; the list of promises
    // starts with 1.455.
    ASSERT_EQ(c->BloodPromiseCount, 1);
    EXPECT_TRUE(c->BloodPromises[0].Permanent);
    EXPECT_EQ(c->BloodPromises[0].BloodDamage, 2);
    EXPECT_EQ(c->BloodPromises[0].AbilityType, 4);
    EXPECT_TRUE(c->BloodSwornBond.Active);
    EXPECT_EQ(c->BloodSwornBond.PlusOneAttribute, 4);
    const GroupPattern& group = c->GroupPatternBond;
    EXPECT_TRUE(group.Active);
    EXPECT_EQ(group.GroupName, "Band");
    EXPECT_EQ(group.Pattern.ThreadTalents[0], "AvertStrike");
    EXPECT_EQ(group.Pattern.ThreadTalentNames[0], "Avert Strike");
    EXPECT_EQ(group.Pattern.ThreadRanks[0], 3);
    // The old layout fills slot 0 but leaves the count at zero, so code that walks ThreadCount
    // entries would miss this talent.
    EXPECT_EQ(group.Pattern.ThreadCount, 0);
    EXPECT_EQ(group.Pattern.DefenseThreadRanks[0], 1);
    EXPECT_EQ(group.Pattern.DefenseThreadRanks[3], 2);
    const Familiar& f = c->FamiliarData;
    EXPECT_TRUE(f.Active);
    EXPECT_EQ(f.CreatureData.Species, "Hawk");
    EXPECT_EQ(f.Name, "Wing");
    EXPECT_EQ(f.SpellDefenseBonus, 1);
    EXPECT_EQ(f.MysticArmorBonus, 12);
    EXPECT_EQ(f.Pattern.ThreadRanks[0], 2);
    EXPECT_EQ(f.Pattern.DefenseThreadRanks[1], 1);
    ASSERT_EQ(c->PatternItemCount, 1);
    EXPECT_EQ(c->PatternItems[0].MaxThreadRank, 15);
    EXPECT_EQ(c->PatternItems[0].ThreadRanks[0], 8);
    EXPECT_EQ(c->PatternItems[0].DefenseThreadRanks[0], 1);
    // The total stays at zero although the peace above has a depatterning rating of 1: the rating
    // is not added up into it on loading.
    EXPECT_EQ(c->StoredDepatterning, 0);
}

TEST_F(CharacterFileVersionsTest, Version1_455ReadsOathsAndThePromiseList) {
    auto c = open("v1_455.mo2");
    ASSERT_TRUE(c);
    EXPECT_EQ(warnings, "");
    ASSERT_EQ(c->BloodOathCount, 1);
    EXPECT_EQ(c->BloodOaths[0].Target, "Aldo");
    EXPECT_EQ(c->BloodOaths[0].BloodDamage, 2);
    EXPECT_EQ(c->BloodOaths[0].Description, "Guard him.");
    // A peace marked broken and upheld is broken, and the upholding is refused.
    EXPECT_TRUE(c->BloodPeaces[0].Broken);
    EXPECT_FALSE(c->BloodPeaces[0].Upheld);
    // The refusal is reported by dialog and the load goes on; the promises below are still read.
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"A broken Blood Peace cannot be upheld."});
    ASSERT_EQ(c->BloodPromiseCount, 2);
    EXPECT_TRUE(c->BloodPromises[0].Broken);
    EXPECT_EQ(c->BloodPromises[0].AbilityType, -1);
    EXPECT_EQ(c->BloodPromises[1].Ability, "Climbing");
    EXPECT_FALSE(c->BloodSwornBond.Active);
    // The familiar's flags are kept even though its species is "(None)".
    EXPECT_TRUE(c->FamiliarData.Broken);
    EXPECT_EQ(c->FamiliarData.CreatureData.Species, "(None)");
    EXPECT_TRUE(c->FamiliarData.PlayerDurability);
}

TEST_F(CharacterFileVersionsTest, Version1_5ReadsTheNewPatternLayoutAndOldMoney) {
    auto c = open("v1_5.mo2");
    ASSERT_TRUE(c);
    // Both problems leave the file loadable. The warnings are collected in the order of the
    // sections, the oaths before the familiar.
    EXPECT_EQ(warnings, "Number of blood Oathes, not 'none' expected.\n"
                        "Unknown familiar species 'Dragon'.\n");
    EXPECT_EQ(c->StoredDepatterning, 3);
    // Money is still read at 1.5, since Debt takes its place only from 1.5012 on.
    EXPECT_EQ(c->PendingMoney, 250.5);
    EXPECT_EQ(c->MeleeWeapons[0].Name, "Broadsword");
    EXPECT_EQ(c->MeleeWeapons[0].Identifier, "");
    EXPECT_EQ(c->Missiles[0].Count, 20);
    EXPECT_EQ(c->ThreadItems[0].Count, 1);
    const PatternItem& group = c->GroupPatternBond.Pattern;
    EXPECT_TRUE(c->GroupPatternBond.Broken);
    // The unknown talent still counts and keeps its rank: slot 1 has rank 2 and an empty name.
    ASSERT_EQ(group.ThreadCount, 2);
    EXPECT_EQ(group.ThreadTalentNames[0], "Leadership");
    EXPECT_EQ(group.ThreadTalentNames[1], ""); // unknown talents get no name and no warning
    EXPECT_EQ(group.ThreadRanks[1], 2);
    EXPECT_EQ(group.DefenseThreadRanks[2], 1);
    // An unknown species leaves the creature at its defaults. Comparing with a fresh Creature
    // keeps the check valid if the default text changes.
    EXPECT_EQ(c->FamiliarData.CreatureData.Species, Creature{}.Species);
    EXPECT_EQ(c->FamiliarData.Pattern.ThreadTalentNames[0], "Tracking");
}

TEST_F(CharacterFileVersionsTest, Version1_5012ReadsOwnNamesCountsValuablesAndDebt) {
    auto c = open("v1_5012.mo2");
    ASSERT_TRUE(c);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(c->GeneralSkills[0].Identifier, "SecondWeapon-Broadsword");
    EXPECT_EQ(c->MeleeWeapons[0].Identifier, "Old blade");
    EXPECT_EQ(c->Missiles[0].Identifier, "Quiver full");
    EXPECT_EQ(c->Missiles[0].Count, 30);
    ASSERT_EQ(c->ValuableCount, 2);
    EXPECT_EQ(c->Valuables[0].Count, 12);
    EXPECT_EQ(c->Valuables[1].Identifier, "Ruby");
    ASSERT_EQ(c->CustomItemCount, 2);
    EXPECT_EQ(c->CustomItems[0], "Lucky coin");
    EXPECT_EQ(c->ThreadItems[0].Identifier, "Guard");
    EXPECT_EQ(c->ThreadItems[0].TimesForged, 1);
    // 1.5012 is the first version with Debt in place of Money, so the amount lands here and the
    // pending money is zero.
    EXPECT_EQ(c->Debt, 12.5);
    EXPECT_EQ(c->PendingMoney, 0.0);
    EXPECT_EQ(c->PortraitFile, "");
}

TEST_F(CharacterFileVersionsTest, RenamesStopAtTheirThreshold) {
    const std::string current = text(*full());
    dialogs_.answers = {MsgResult::No, MsgResult::No};
    // The tab and newline tie the search to the version line, so the same digits elsewhere cannot
    // match. The text comes from the current writer, so this number must follow when the written
    // version changes.
    std::string below = replaced(current, "\t1.5023\n", "\t1.5021\n");
    // Just below the threshold, at 1.5021, the old spelling is still turned into the new one.
    below = replaced(below, enc("Broadsword"), enc("Boadsword"));
    auto c = load(below, warnings);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->MeleeWeapons[0].Name, "Broadsword");

    // Exactly 1.5022 already counts as new: the old skill name is looked up as it stands, is not
    // found, and the load is refused.
    std::string at = replaced(current, "\t1.5023\n", "\t1.5022\n");
    at = replaced(at, enc("Climbing"), enc("SecondWeapon-Boadsword"));
    dialogs_.asked.clear();
    EXPECT_FALSE(load(at, warnings));
    EXPECT_EQ(dialogs_.messages().back(), "Unknown General Skill : SecondWeapon-Boadsword");
}

TEST_F(CharacterFileVersionsTest, ThresholdsAreExactOnTheVersionNumber) {
    // 1.2 has no "Misc. Legend Points"; 1.2001 must have it.
    const std::string v12 = readFileBytes(fixture("v1_2.mo2"));
    // The contents stay those of a 1.2 file; only the label moves past the threshold. The reader
    // then asks for a line that is not there.
    EXPECT_FALSE(load(replaced(v12, "\t1.2\n", "\t1.2001\n"), warnings));
    EXPECT_EQ(dialogs_.messages().back(), "Load Error: Misc Legend Points not found.");
    // 1.4 reads the blood lines without depatterning; 1.457 needs it.
    const std::string v14 = readFileBytes(fixture("v1_4.mo2"));
    // Labelled 1.3999, the file still holds its blood lines, but the reader no longer expects them
    // and meets them where it wants the race.
    EXPECT_FALSE(load(replaced(v14, "\t1.4\n", "\t1.3999\n"), warnings));
    EXPECT_EQ(dialogs_.messages().back(), "Load Error: Race not found.");
}

TEST_F(CharacterFileVersionsTest, OldSpellSectionsNeedTheirListOnlyWhenTheyHoldSpells) {
    // Lowering the count hides list 3, the Wizard one. The table belongs to this test's fixture,
    // so other tests are not affected.
    lookup->SpellListCount = 3;    // no Wizard list
    EXPECT_TRUE(open("v1_2.mo2")); // its Wizard section is empty
    // The 1.0 file has a spell in its Wizard section, so the missing list is fatal here. open()
    // would record that expected refusal as a test failure.
    EXPECT_FALSE(loadCharacter(fixture("v1_0.mo2"), warnings, *lookup));
    EXPECT_EQ(dialogs_.messages().back(),
              "Load Error: No Wizard Discipline - can't load old Wizard character.");
}

TEST_F(CharacterFileVersionsTest, OldFilesThatEndBeforeAnOptionalSectionLoadWithItsWarnings) {
    // The optional sections in file order, with their warning and the versions that hold them.
    struct Section {
        const char* keyword;
        const char* warning;
        // Tells whether a file of the given version has the section. A plain function pointer is
        // enough because the lambdas below capture nothing.
        bool (*holds)(double);
    };
    // The order is part of the test: expected warnings are joined in table order, and cuts are
    // compared by index. The bounds are exact, so 1.3 has no High Circle Talents and 1.5012 has
    // Debt but no Money.
    const Section sections[] = {
        {"Versatility", "Versatility not found.\n", [](double) { return true; }},
        {"High Circle Talents", "High Circle Talents not found\n", [](double v) { return v > 1.3; }},
        {"Money", "Money not found\n", [](double v) { return v < 1.5012; }},
        {"Debt", "Debt not found\n", [](double v) { return v >= 1.5012; }},
        {"Second Discipline Settings", "Second Discipline settings not found. Using default settings.\n",
         [](double v) { return v >= 1.22; }},
        {"Knacks", "Knacks not found.\n", [](double v) { return v > 1.22; }},
        {"Blood Magic", "Blood Magic not found.\n", [](double v) { return v > 1.451; }},
        {"Blood Oathes", "Blood Oathes not found.\n", [](double v) { return v > 1.453; }},
        {"Blood Peace", "Blood Peace not found.\n", [](double v) { return v > 1.451; }},
        {"Blood Promise", "Blood Promise not found.\n", [](double v) { return v > 1.451 && v < 1.455; }},
        {"Blood Promises", "Blood Promises not found.\n", [](double v) { return v >= 1.455; }},
        {"Blood Sworn", "Blood Sworn not found.\n", [](double v) { return v > 1.451; }},
        {"Group Pattern", "Group Pattern not found.\n", [](double v) { return v > 1.451; }},
        {"Familiar", "Familiar not found.\n", [](double v) { return v > 1.451; }},
        {"Pattern Items", "Pattern Items not found.\n", [](double v) { return v > 1.451; }},
    };
    // Compares text, not pointers. There is no end check, so the keyword must be one from the
    // table.
    auto indexOf = [&](std::string_view keyword) {
        std::size_t i = 0;
        while (sections[i].keyword != keyword)
            ++i;
        return i;
    };
    // Only fixtures that load without warnings can serve here, because the uncut file is asserted
    // to give none. The 1.2, 1.44 and 1.5 files produce warnings of their own and would fail that
    // check.
    const std::pair<const char*, double> files[] = {
        {"v1_0.mo2", 1.0},     {"v1_3.mo2", 1.3},     {"v1_4.mo2", 1.4},      {"v1_42.mo2", 1.42},
        {"v1_452.mo2", 1.452}, {"v1_455.mo2", 1.455}, {"v1_5012.mo2", 1.5012}};
    for (const auto& [name, version] : files) {
        const std::string whole = readFileBytes(fixture(name));
        std::string completeWarnings;
        dialogs_.answers.assign(8, MsgResult::No);
        // The uncut character is the reference for what the sections before each cut should give.
        auto complete = load(whole, completeWarnings);
        ASSERT_TRUE(complete) << name;
        ASSERT_EQ(completeWarnings, "") << name;
        int cuts = 0;
        for (std::size_t s = 0; s < std::size(sections); ++s) {
            if (!sections[s].holds(version)) continue;
            // The newline and the end mark pin a whole entry, so "Blood Promise" does not match
            // inside "Blood Promises".
            const auto at = whole.find("\n" + enc(sections[s].keyword));
            ASSERT_NE(at, std::string::npos) << name << " has no " << sections[s].keyword;
            SCOPED_TRACE(std::string(name) + " cut before " + sections[s].keyword);
            std::string expected;
            // The cut section and all later ones that this version holds should warn. The 1.0 file
            // cut before Versatility gives the Versatility and Money warnings; cut before Money,
            // only the latter.
            for (std::size_t later = s; later < std::size(sections); ++later)
                if (sections[later].holds(version)) expected += sections[later].warning;

            warnings.clear();
            dialogs_.asked.clear();
            // Refilled before each load, so that answers used up by an earlier one cannot run
            // short.
            dialogs_.answers.assign(8, MsgResult::No);
            // The extra one keeps the newline that ends the last complete line, and the keyword
            // itself is gone.
            auto c = load(whole.substr(0, at + 1), warnings);
            ASSERT_TRUE(c) << (dialogs_.messages().empty() ? "" : dialogs_.messages().back());
            EXPECT_EQ(warnings, expected);
            ++cuts;
            // The sections before the cut are all there; the fix-ups after the last section ran.
            EXPECT_EQ(c->ShieldCount, complete->ShieldCount);
            EXPECT_EQ(c->StoredBloodDamage, complete->StoredBloodDamage);
            EXPECT_EQ(c->StoredBloodWounds, complete->StoredBloodWounds);
            if (version < 1.4) {
                // Below 1.4 the value must come from the equipment even when the file ends early.
                EXPECT_EQ(c->StoredBloodDamage, c->EquipmentBloodDamage());
            }
            // From 1.5012 on the pending money is zero. In older files a cut after Money keeps the
            // amount read, and a cut at or before it leaves 120. For 1.3, cutting at Knacks (index
            // 5, past Money at 2) keeps the file's amount, while cutting at Money itself gives
            // 120.
            const double money = version >= 1.5012      ? 0.0
                                 : s > indexOf("Money") ? complete->PendingMoney
                                                        : 120.0;
            EXPECT_EQ(c->PendingMoney, money);
            // The comparison is strict because a cut at Blood Peace removes that section too.
            EXPECT_EQ(c->BloodPeaceCount, s > indexOf("Blood Peace") ? complete->BloodPeaceCount : 0);
        }
        // Guards against a table change that would leave a file barely tested. The 1.0 file
        // reaches exactly two cuts, Versatility and Money.
        EXPECT_GE(cuts, 2) << name;
    }
}
