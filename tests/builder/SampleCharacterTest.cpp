// A character on the sample rule set with every kind of possession: valid by the rules without a
// single message, spending exactly the legend points worked out by hand, and unchanged through
// the character file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Character.h"
#include "CharacterFile.h"
#include "Dialogs.h"
#include "LPBreakDown.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Options.h"
#include "WindowGlobalsScope.h"
#include "SampleCharacter.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using samplecharacter::Costs;

// The sample rule set, loaded once: the store is large and the tables never change here.
struct SampleRules {
    // Keeps the messages of the load itself, so that SetUp can still check them before every test,
    // long after the scope that collected them has ended.
    ScriptedDialogs dialogs;
    std::string errorText;
    std::unique_ptr<Lookup> lookup;
};

// The static's lambda runs at the first call and later calls return the same rules. It asserts
// nothing itself: what went wrong stays in errorText and dialogs, and SetUp checks both for each
// test, so a bad load fails them all and not just the first.
const SampleRules& sampleRules() {
    static const std::unique_ptr<SampleRules> loaded = [] {
        auto rules = std::make_unique<SampleRules>();
        // The fixture's own scope already exists when SetUp first comes here. This inner one
        // covers just the load, so that its messages go to the rules and not to the dialogs of
        // whichever test runs first.
        DialogsScope scope(rules->dialogs);
        // The macro names something inside the data folder. Lookup gets the folder around it, the
        // same one in which the last test finds Ilse.mo2.
        rules->lookup = std::make_unique<Lookup>(fs::path(AC_SAMPLE_DATA).parent_path());
        rules->lookup->LoadAll(rules->errorText, nullptr);
        return rules;
    }();
    return *loaded;
}

// Puts each message on a line of its own for a failure text; no messages give an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The order of the members matters: the scopes take references and pointers to members declared
// above them, so they are built after those and destroyed before them.
class SampleCharacterTest : public ::testing::Test {
  protected:
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    OptionsFormFields options; // a fresh installation's options
    MainFormServices services;
    LPBreakDownRecord breakdown;
    WindowGlobalsScope globals{&services, &options, &breakdown};
    std::unique_ptr<Character> character;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a rule set that did not
        // load is reported as that and not as a row of wrong costs.
        ASSERT_EQ(sampleRules().errorText, "");
        ASSERT_TRUE(sampleRules().dialogs.messages().empty()) << joined(sampleRules().dialogs.messages());
        services.lookup = sampleRules().lookup.get();
        character = samplecharacter::build(lookup());
        // A plain pointer that owns nothing. A test that goes on with a loaded character points it
        // there before counting or validating that one.
        services.currentCharacter = character.get();
    }

    // The rules are const but the store behind their pointer is not, so tests get a changeable
    // reference to the one shared store. A test that altered it would alter it for those after it.
    Lookup& lookup() { return *sampleRules().lookup; }

    // Reads a box as a number. std::stoi throws on an empty or non-numeric text, which fails the
    // test instead of passing as 0.
    int edit(LPBreakDownEdit box) const { return std::stoi(breakdown.editText(box)); }
    // Row 0 of a grid carries the total in its second column; the single items follow from row 1.
    // With at(), a missing row or column throws.
    int gridTotal(LPBreakDownGrid grid) const { return std::stoi(breakdown.rows(grid).at(0).at(1)); }

    // Validates and expects neither an error nor a warning; the text shows what was found.
    void expectValid(Character& c, const char* which) {
        // The returned count leaves warnings out, so the text has to be empty as well.
        std::string text;
        const int errors = c.Validate(text);
        EXPECT_EQ(errors, 0) << which << ":\n" << text;
        EXPECT_EQ(text, "") << which;
    }
};

// Guards the other tests: a kind of possession missing from the sample would make their checks of
// validity, cost and file pass without having tried it.
TEST_F(SampleCharacterTest, HoldsEveryKindOfPossession) {
    const Character& c = *character;
    EXPECT_EQ(c.RaceData.Identifier, "Human");
    EXPECT_TRUE(c.HasVersatility);
    EXPECT_EQ(c.FirstDiscipline.CircleReached, 5);
    EXPECT_EQ(c.SecondDiscipline.CircleReached, 1);
    EXPECT_GT(c.DexterityIncreases + c.StrengthIncreases + c.WillpowerIncreases, 0);
    EXPECT_GT(c.KnackCount, 0);
    EXPECT_GT(c.ArtisanSkillCount, 0);
    EXPECT_GT(c.KnowledgeSkillCount, 0);
    // A new character already has the two language skills, so it takes a third to show that one
    // was added.
    EXPECT_GT(c.GeneralSkillCount, 2);
    int listsWithSpells = 0;
    // Adds 1 for each list that is not empty, however long it is: counts of 3, 0 and 2 would give
    // 2.
    for (int count : c.SpellCounts)
        listsWithSpells += count > 0;
    EXPECT_EQ(listsWithSpells, 2) << "the spell sort keeps both lists";
    // A kind newly added to the character needs its count here, or nothing notices that the sample
    // lacks it.
    for (int count : {c.AdventuringEquipmentCount,
                      c.AnimalCount,
                      c.ClothingCount,
                      c.MagicEquipmentCount,
                      c.BloodCharmCount,
                      c.PotionCount,
                      c.ProvisionCount,
                      c.ServiceCount,
                      c.VehicleCount,
                      c.ThrowingWeaponCount,
                      c.MeleeWeaponCount,
                      c.MissileWeaponCount,
                      c.MissileCount,
                      c.ArmorCount,
                      c.ShieldCount,
                      c.ThreadItemCount,
                      c.ValuableCount,
                      c.CustomItemCount,
                      c.VersatilityTalentCount,
                      c.BloodOathCount,
                      c.BloodPeaceCount,
                      c.BloodPromiseCount,
                      c.PatternItemCount})
        EXPECT_GT(count, 0);
    EXPECT_EQ(c.ValuableCount, 4) << "the valuable sort keeps every valuable";
    // Asserted, not just expected, because both values become indexes below: a negative one cast
    // to size_t would point far outside the array.
    ASSERT_GE(c.WornArmor, 0);
    ASSERT_GE(c.WornShield, 0);
    EXPECT_EQ(c.Armors[static_cast<std::size_t>(c.WornArmor)].Name, "Hide Jerkin");
    EXPECT_EQ(c.Shields[static_cast<std::size_t>(c.WornShield)].Name, "Buckler");
    for (int i = 0; i < c.ThreadItemCount; ++i)
        EXPECT_GT(c.ThreadItems[static_cast<std::size_t>(i)].CurrentRank, 0);
    EXPECT_TRUE(c.BloodSwornBond.Active);
    EXPECT_TRUE(c.GroupPatternBond.Active);
    EXPECT_TRUE(c.FamiliarData.Active);
    EXPECT_EQ(c.FamiliarData.CreatureData.Species, "Cairn Owl");
    EXPECT_GT(c.StoredBloodDamage, 0);
}

TEST_F(SampleCharacterTest, IsValidWithoutAMessage) {
    // Counted and compared before anything is validated, so that a wrong sum stops the test here
    // and is not mistaken for a fault in validation.
    ASSERT_EQ(character->LegendPointsSpent(), Costs::total);
    expectValid(*character, "built");
    // Validation stores the free skill ranks it found and changes nothing else that counts.
    EXPECT_EQ(character->FreeArtisanRanks, 0);
    EXPECT_EQ(character->FreeKnowledgeRanks, 0);
    EXPECT_EQ(character->FreeGeneralRanks, 0);
    // The second pass runs on what the first one stored, and so shows that validating does not
    // itself give rise to a message.
    expectValid(*character, "validated twice");

    // Within its limits, with a margin the rules measure against.
    const double load = character->EquipmentWeight();
    // A sum of doubles need not hit 65.03 exactly, hence the tiny tolerance, here and for the
    // money.
    EXPECT_NEAR(load, 65.03, 1e-9);
    EXPECT_LE(load, lookup().attributeRow(character->StrengthValue).CarryingCapacity);
    EXPECT_NEAR(character->MoneyLeft(), 84.7, 1e-9);
}

TEST_F(SampleCharacterTest, SpendsTheLegendPointsWorkedOutByHand) {
    // Comes first because it does the counting; the fields and the breakdown window's texts are
    // compared after it.
    EXPECT_EQ(character->LegendPointsSpent(), Costs::total);
    EXPECT_EQ(character->LegendPointsUsed, Costs::total);
    EXPECT_EQ(character->RankLPSpent, Costs::rank);
    EXPECT_EQ(character->KarmaLPSpent, Costs::karma);
    EXPECT_EQ(character->ThreadItemLPSpent, Costs::threadItems);

    EXPECT_EQ(edit(LPBreakDownEdit::AttributesEdit), Costs::attributes);
    EXPECT_EQ(gridTotal(LPBreakDownGrid::TalentsGrid), Costs::talents);
    EXPECT_EQ(gridTotal(LPBreakDownGrid::KnacksGrid), Costs::knacks);
    EXPECT_EQ(gridTotal(LPBreakDownGrid::SkillsGrid), Costs::skills);
    EXPECT_EQ(edit(LPBreakDownEdit::SpellsEdit), Costs::spells);
    EXPECT_EQ(edit(LPBreakDownEdit::KarmaEdit), Costs::karma);
    EXPECT_EQ(edit(LPBreakDownEdit::ThreadLPEdit), Costs::threadItems);
    EXPECT_EQ(edit(LPBreakDownEdit::FamiliarEdit), Costs::familiar);
    EXPECT_EQ(edit(LPBreakDownEdit::BloodMagicEdit), Costs::bloodMagic);
    EXPECT_EQ(edit(LPBreakDownEdit::PatternItemsEdit), Costs::patternItems);
    EXPECT_EQ(edit(LPBreakDownEdit::MiscLPEdit), Costs::miscellaneous);
    EXPECT_EQ(edit(LPBreakDownEdit::AwardedEdit), Costs::awarded);
    EXPECT_EQ(edit(LPBreakDownEdit::UnusedEdit), Costs::awarded - Costs::total);

    // The talent rows: every ranked talent of both disciplines but the shared Hearth Rite, the
    // Versatility row and the two versatility talents; no high-circle rows below circle 8.
    const auto& talents = breakdown.rows(LPBreakDownGrid::TalentsGrid);
    // One total row, 14 and 5 discipline talents and 3 versatility rows make 23, so the loop below
    // adds up 22 rows.
    EXPECT_EQ(talents.size(), 1u + 14u + 5u + 3u);
    int sum = 0;
    for (std::size_t row = 1; row < talents.size(); ++row) {
        EXPECT_NE(talents[row][0], "Leadership");
        sum += std::stoi(talents[row][1]);
    }
    // The total row was compared with the same cost above. Adding up the rows as well catches a
    // total that is right over rows that are not.
    EXPECT_EQ(sum, Costs::talents);
}

TEST_F(SampleCharacterTest, ComesBackUnchangedFromTheCharacterFile) {
    // Stores its totals in the character. The loaded copy is counted too before it is saved again,
    // so both files come from a counted character.
    character->LegendPointsSpent();
    TempDir dir;
    const fs::path file = dir.path() / "Ilse.mo2";
    ASSERT_TRUE(saveCharacterFile(*character, file.string(), lookup())) << joined(dialogs.messages());
    const std::string saved = readFileBytes(file);
    ASSERT_FALSE(saved.empty());
    // The file on disk has to be exactly the text made in memory, which lets the last test compare
    // the shipped file with that text without saving anything.
    EXPECT_EQ(saved, characterFileText(*character, lookup(), ""));

    auto loaded = std::make_unique<Character>();
    std::string warnings;
    ASSERT_TRUE(loadCharacterFile(*loaded, file.string(), warnings, lookup())) << joined(dialogs.messages());
    EXPECT_EQ(warnings, "");
    EXPECT_TRUE(dialogs.messages().empty()) << joined(dialogs.messages());
    services.currentCharacter = loaded.get();

    EXPECT_EQ(loaded->LegendPointsSpent(), Costs::total);
    expectValid(*loaded, "loaded");

    const fs::path again = dir.path() / "Ilse again.mo2";
    ASSERT_TRUE(saveCharacterFile(*loaded, again.string(), lookup())) << joined(dialogs.messages());
    // Loading, counting and validating all lie between the two saves, so equal bytes show that
    // none of them changed anything the file holds.
    EXPECT_EQ(readFileBytes(again), saved);
}

} // namespace

namespace {

// The sample character shipped beside the sample rule set (data/Ilse.mo2, written by data/make_sample.py,
// for `./dev run data/Ilse.mo2`) is this character, byte for byte, and opens without a message.
TEST_F(SampleCharacterTest, IsTheCharacterFileShippedWithTheSampleRuleSet) {
    character->LegendPointsSpent();
    const fs::path shipped = fs::path(AC_SAMPLE_DATA).parent_path() / "Ilse.mo2";
    const std::string expected = characterFileText(*character, lookup(), "");
    // A change to the built character or to the file format makes this fail until the shipped file
    // is written anew. Asserted, since opening a different file would say nothing about this
    // character.
    ASSERT_EQ(readFileBytes(shipped), expected) << shipped;

    auto loaded = std::make_unique<Character>();
    std::string warnings;
    ASSERT_TRUE(loadCharacterFile(*loaded, shipped.string(), warnings, lookup()));
    EXPECT_EQ(warnings, "");
    EXPECT_TRUE(dialogs.messages().empty()) << joined(dialogs.messages());
    services.currentCharacter = loaded.get();
    EXPECT_EQ(loaded->LegendPointsSpent(), Costs::total);
    expectValid(*loaded, "shipped");
}

} // namespace
