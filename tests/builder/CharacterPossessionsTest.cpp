// The possession and thread checks of the validation: each case sets up one finding and expects
// exactly its messages after those of the earlier checks.
#include <functional>

#include "DerivedFixture.h"

namespace {

// Tests the messages and the error count that Character::Validate gives for possessions, threads
// and spent legend points. A test alters the character Kara; expectFindings then validates a
// stripped copy and the altered character, and what follows the common text is compared with the
// expected findings. The tables of PossessionCase rebuild Kara for each row, while the other tests
// change one character step by step, so the order of their steps matters. Where a pattern item has
// findings of its own, the test asks the item for its text and puts it into the expected one.
class CharacterPossessionsTest : public DerivedFixture {
  protected:
    CharacterPossessionsTest() { freshCharacter(); }

    // A new character named Kara, a Dwarf Wizard of circle 1 with Thread Weaving at rank 5.
    void freshCharacter() {
        // Destroys the previous character, so a reference taken from ch() earlier is dead after
        // this line. The services are pointed to the new one next, or they would keep the address
        // of the destroyed one.
        character = std::make_unique<Character>();
        services.currentCharacter = character.get();
        Character& c = ch();
        c.Name = "Kara";
        c.RaceData.Name = "Dwarf";
        c.FirstDiscipline.Name = "Wizard";
        c.FirstDiscipline.CircleReached = 1;
        // Circle 1, slot 1, rank 5. The rank sets both limits the thread tests use: the highest
        // rank a thread may have and the number of threads allowed.
        setTalent(c.FirstDiscipline, 1, 1, "ThreadWeavingWizard", 5);
    }

    // The text and errors of the earlier checks alone: the same character without anything the
    // possession checks look at.
    std::pair<std::string, int> earlierChecks() {
        // Works on a copy because the fields below are cleared and because Validate can change the
        // character it runs on, as it does when it compacts Group pattern items.
        auto copy = std::make_unique<Character>(ch());
        Character& c = *copy;
        // A count of 0 is enough to hide the entries; the slots keep their contents.
        c.AdventuringEquipmentCount = 0;
        c.MeleeWeaponCount = c.ThrowingWeaponCount = c.MissileWeaponCount = 0;
        c.ThreadItemCount = 0;
        c.PatternItemCount = 0;
        c.BloodPromiseCount = 0;
        c.PendingMoney = 0;
        c.LegendPointsUsed = 0;
        c.BloodSwornBond = BloodSworn();
        c.BloodSwornBond.Active = false;
        c.GroupPatternBond = GroupPattern();
        c.GroupPatternBond.Active = false;
        // Switching the familiar off would not be enough: its pattern is validated while inactive
        // too, so its messages would land in the prefix. The same goes for the group pattern
        // above.
        c.FamiliarData = Familiar();
        c.FamiliarData.Active = false;
        std::string text;
        const int errors = c.Validate(text);
        return {text, errors};
    }

    // Validates and checks that the possession checks added exactly `expected` and `errors`.
    void expectFindings(const std::string& expected, int errors) {
        const auto [prefix, prefixErrors] = earlierChecks();
        std::string text;
        const int found = ch().Validate(text);
        // Also guards the next line: a text shorter than the prefix fails here, and ASSERT leaves
        // the function before substr could throw for a start beyond the end. It leaves this helper
        // only; the calling test goes on.
        ASSERT_EQ(text.substr(0, std::min(prefix.size(), text.size())), prefix);
        EXPECT_EQ(text.substr(prefix.size()), expected);
        // The errors are compared apart from the text because some findings give a message and no
        // error, such as an overload or a weapon that does not fit.
        EXPECT_EQ(found - prefixErrors, errors);
    }

    void carry(const std::string& weight) {
        Equipment item;
        item.Weight = weight;
        ch().AdventuringEquipment[0] = item;
        ch().AdventuringEquipmentCount = 1;
    }

    // Validate messages of a pattern item, as the item itself gives them.
    static std::string patternMessages(const PatternItem& pattern) {
        std::string text;
        pattern.Validate(text);
        return text;
    }
};

struct PossessionCase {
    const char* name;
    std::function<void(Character&)> setup;
    std::string expected;
    int errors;
};

TEST_F(CharacterPossessionsTest, NothingToReport) {
    expectFindings("", 0);
}

// Both limits are inclusive, and a load gives one message at most: 100.5 reports lifting alone,
// 100 reports carrying alone and 50 reports nothing. The debt of 12.7 is printed as 12, its
// fraction cut off rather than rounded.
TEST_F(CharacterPossessionsTest, LoadAndMoney) {
    // Strength 5: carries 50, lifts 100.
    const PossessionCase cases[] = {
        {"above lifting", [this](Character&) { carry("100.5"); },
         "The equipment's weight (100.5) is more than than Kara can lift (100)\n", 0},
        {"at lifting", [this](Character&) { carry("100"); },
         "The equipment's weight (100) is more than than Kara can carry (50)\n", 0},
        {"at carrying", [this](Character&) { carry("50"); }, "", 0},
        {"debt", [](Character& c) { c.PendingMoney = -12.7; },
         "You have spent too much money - currently Kara's debt is 12 silver\n", 0},
        {"no debt", [](Character& c) { c.PendingMoney = 0; }, "", 0},
    };
    for (const PossessionCase& k : cases) {
        SCOPED_TRACE(k.name);
        freshCharacter();
        // ch() is read after freshCharacter, so setup gets the new character. The lambdas that
        // capture this reach it through ch() as well, and must not hold a character reference from
        // before the loop.
        k.setup(ch());
        expectFindings(k.expected, k.errors);
    }
}

TEST_F(CharacterPossessionsTest, WeaponFit) {
    auto melee = [](Character& c, const char* own, int strength, int dexterity, int size) {
        // Appends: the count serves as the index and is then raised, so repeated calls in one case
        // fill slots 0, 1 and 2, and the messages follow that order.
        MeleeWeapon& w = c.MeleeWeapons[static_cast<std::size_t>(c.MeleeWeaponCount++)];
        w.Identifier = own;
        w.Name = "Halberd";
        w.StrengthMinimum = strength;
        w.DexterityMinimum = dexterity;
        w.Size = size;
    };
    // The fitting axe sits on the limits: minimums of 5 pass against attributes of 5, and size 6
    // is still usable while size 7 is not.
    const PossessionCase cases[] = {
        {"fits", [&](Character& c) { melee(c, "Axe", 5, 5, 6); }, "", 0},
        {"melee, all four",
         [&](Character& c) {
             melee(c, "", 6, 0, 3);
             melee(c, "Pike", 0, 6, 7);
             melee(c, "Knife", 0, 0, 0);
         },
         "Kara is not strong enough to use the Halberd.\n" // no own name: the item's
         "Kara is not dextrous enough to use the Pike.\n"
         "The Pike is too large for Kara to use effectively.\n"
         "The Knife is too small for Kara to use effectively.\n",
         0},
        {"throwing: no dexterity test",
         [](Character& c) {
             ThrowingWeapon& w = c.ThrowingWeapons[0];
             w.Identifier = "Spear";
             w.StrengthMinimum = 9;
             w.Size = 7;
             c.ThrowingWeaponCount = 1;
         },
         "Kara is not strong enough to use the Spear.\nThe Spear is too large for Kara to use effectively.\n",
         0},
        {"missile against the missile size",
         [](Character& c) {
             // Missile weapons have a size limit of their own: the Longbow at 8 passes, although a
             // melee weapon of size 7 is already too large.
             c.RaceData.MaximumMissileWeaponSize = 8;
             MissileWeapon& fits = c.MissileWeapons[0];
             fits.Identifier = "Longbow";
             fits.Size = 8;
             MissileWeapon& large = c.MissileWeapons[1];
             large.Identifier = "Ballista";
             large.Size = 9;
             large.DexterityMinimum = 7;
             c.MissileWeaponCount = 2;
         },
         "Kara is not dextrous enough to use the Ballista.\nThe Ballista is too large for Kara to use "
         "effectively.\n",
         0},
        {"thread items by type, whatever their rank",
         [this](Character&) {
             addThreadItem("Melee Weapon").Ranks.edit()[0].Size = 7;
             addThreadItem("'Unarmed' Weapon").Ranks.edit()[0].Size = 0;
             // The type differs from the line above in its small w and must be recognised as well.
             // "Miscellaneous" is no weapon type, so the Ring gives no message even at size 9.
             addThreadItem("'Unarmed' weapon").Ranks.edit()[0].Size = 9;
             addThreadItem("Missile Weapon").Ranks.edit()[0].Size = 7;
             addThreadItem("Miscellaneous").Ranks.edit()[0].Size = 9;
             const char* names[] = {"Blade", "Fist", "Claw", "Bow", "Ring"};
             for (int i = 0; i < 5; ++i)
                 ch().ThreadItems[static_cast<std::size_t>(i)].Identifier = names[i];
         },
         "Blade is too large for Kara to use effectively.\n"
         "Fist is too small for Kara to use effectively.\n"
         "Claw is too large for Kara to use effectively.\n"
         "Bow is too large for Kara to use effectively.\n",
         0},
    };
    for (const PossessionCase& k : cases) {
        SCOPED_TRACE(k.name);
        freshCharacter();
        k.setup(ch());
        expectFindings(k.expected, k.errors);
    }
}

TEST_F(CharacterPossessionsTest, ThreadItemRequirements) {
    // The written return type matters: with plain deduction the lambda would return a copy of the
    // item, and requirements set on the result would not reach the character.
    auto ring = [this](int rank) -> ThreadItem& {
        ThreadItem& item = addThreadItem("Miscellaneous", rank);
        item.Identifier = "Ring";
        return item;
    };
    // A plain list shuts out the races or disciplines it names, while one that starts with "Only"
    // admits just those. Kara's race "Dwarf" has to be found in the plural "Dwarfs", so comparing
    // whole entries for equality would not do.
    const PossessionCase cases[] = {
        {"race excluded", [&](Character&) { ring(1).RaceRequirement = "Trolls, Dwarfs"; },
         "Trolls, Dwarfs are not allowed to attach threads to Ring.\n", 1},
        {"race not among the only ones", [&](Character&) { ring(1).RaceRequirement = "Only Elves"; },
         "Only Elves are allowed to attach threads to Ring. Kara is a Dwarf.\n", 1},
        {"race among the only ones", [&](Character&) { ring(1).RaceRequirement = "Only Dwarfs"; }, "", 0},
        {"discipline excluded", [&](Character&) { ring(1).DisciplineRequirement = "Wizard, Elementalist"; },
         "Wizard, Elementalist are not allowed to attach threads to Ring.\n", 1},
        {"discipline not among the only ones",
         [&](Character&) { ring(1).DisciplineRequirement = "Only Warrior"; },
         "Only Warrior are allowed to attach threads to Ring.\n", 1},
        {"legend points",
         [&](Character& c) {
             // 300 is below the required 500. The used points are set to 0 so that the
             // overspending check adds no second finding.
             c.LegendPoints = 300;
             c.LegendPointsUsed = 0;
             ring(1).LPRequirement = 500;
         },
         "500LPs are required before a thread can be attached to Ring. Kara only has300.\n", 1},
        {"circle", [&](Character&) { ring(1).CircleRequirement = 3; },
         "Kara must reach Circle 3 to attach a thread to Ring.\n", 1},
        {"an item without an own name goes by its item name",
         [&](Character&) {
             ThreadItem& item = ring(1);
             item.Identifier.clear();
             item.Name = "Copper Band";
             item.StrRequirement = 6;
         },
         "The user must have Strength 6 or more before a thread can be attached to Copper Band. Kara only has "
         "5.\n",
         1},
        {"circle of the second discipline",
         [&](Character& c) {
             c.SecondDiscipline.CircleReached = 3;
             ring(1).CircleRequirement = 3;
         },
         "", 0},
        {"attributes with every item's bonus, no Blood Sworn",
         [&](Character& c) {
             c.DexterityValue = 10;
             c.BloodSwornBond.Active = true; // Dexterity +2, Strength +1: not counted here
             ThreadItem& item = ring(1);
             // 10 plus the Armor's 1 makes 11, one short of 12; the Blood Sworn +2 would reach 13
             // and hide the finding. Strength likewise stays at 5 against 6, and Charisma 5 meets
             // a requirement of 5.
             item.DexRequirement = 12;
             item.StrRequirement = 6;
             item.ChaRequirement = 5;
             addThreadItem("Armor").Ranks.edit()[0].DexModifier = 1; // rank 0, not worn: still counts
         },
         "The user must have Dexterity 12 or more before a thread can be attached to Ring. Kara only has "
         "11.\n"
         "The user must have Strength 6 or more before a thread can be attached to Ring. Kara only has 5.\n",
         2},
        {"every attribute in order",
         [&](Character&) {
             ThreadItem& item = ring(1);
             // One above Kara's 5 in all six attributes, so the expected text fixes the order of
             // the checks, Dexterity first and Charisma last.
             item.DexRequirement = item.StrRequirement = item.TghRequirement = 6;
             item.PerRequirement = item.WilRequirement = item.ChaRequirement = 6;
         },
         "The user must have Dexterity 6 or more before a thread can be attached to Ring. Kara only has 5.\n"
         "The user must have Strength 6 or more before a thread can be attached to Ring. Kara only has 5.\n"
         "The user must have Toughness 6 or more before a thread can be attached to Ring. Kara only has 5.\n"
         "The user must have Perception 6 or more before a thread can be attached to Ring. Kara only has 5.\n"
         "The user must have Willpower 6 or more before a thread can be attached to Ring. Kara only has 5.\n"
         "The user must have Charisma 6 or more before a thread can be attached to Ring. Kara only has 5.\n",
         6},
        {"no thread woven: no requirement checked",
         [&](Character&) {
             ThreadItem& item = ring(0);
             // Both requirements would fail for a Dwarf at circle 1 if a thread were woven.
             item.RaceRequirement = "Only Elves";
             item.CircleRequirement = 9;
         },
         "", 0},
        {"legend points spent",
         [](Character& c) {
             c.LegendPoints = 5;
             c.LegendPointsUsed = 10;
         },
         "You have spent too many Legend points.\n", 1},
    };
    for (const PossessionCase& k : cases) {
        SCOPED_TRACE(k.name);
        freshCharacter();
        k.setup(ch());
        expectFindings(k.expected, k.errors);
    }
}

TEST_F(CharacterPossessionsTest, PatternItemsAndBloodMagic) {
    Character& c = ch();
    PatternItem& amulet = c.PatternItems[0];
    amulet.Name = "Amulet";
    amulet.ThreadTalents[0] = "Fire";
    amulet.ThreadTalentNames[0] = "Fire";
    amulet.ThreadRanks[0] = 3;
    amulet.ThreadCount = 1;
    amulet.DefenseThreadRanks[0] = 2;
    c.PatternItemCount = 1;
    // A broken promise still counts as active: with two promises in use and the first one broken,
    // the message about more than one appears.
    c.BloodPromises[0].Break();
    c.BloodPromiseCount = 2;
    c.FamiliarData.Pattern.MaxThreads = 3; // checked also while the familiar is inactive
    c.BloodSwornBond.Active = true;
    c.BloodSwornBond.PlusOneAttribute = 0;
    c.GroupPatternBond.Pattern.MaxThreadRank = 9; // checked also while the bond is inactive

    std::string amuletText, familiarText, groupText;
    // Each item writes into a string of its own because C++ does not fix the order in which the
    // operands of + are evaluated; in one shared string the order of the messages would be open.
    const int patternErrors = amulet.Validate(amuletText) + c.FamiliarData.Pattern.Validate(familiarText) +
                              c.GroupPatternBond.Pattern.Validate(groupText);
    // The setup must really produce findings: with empty texts, the comparisons below would not
    // show that the items' messages are passed on.
    ASSERT_FALSE(amuletText.empty());
    ASSERT_FALSE(familiarText.empty());
    ASSERT_FALSE(groupText.empty());
    // Every finding ends its own line, the pattern items' too.
    EXPECT_EQ(amuletText.back(), '\n');
    // Fixes the order of the checks: pattern items, promises, familiar, Blood Sworn, group. The 2
    // stands for the promise and the bond; the other errors were counted by the items themselves.
    expectFindings(amuletText + "More than one active Blood Promise\n" + familiarText +
                       "Both Blood Sworn attribute bonuses can't be assigned to the same attribute.\n" +
                       groupText,
                   patternErrors + 2);

    // One promise made permanent leaves one open; a broken bond may share its attribute.
    c.BloodPromises[1].MakePermanent();
    c.BloodSwornBond.Break();
    expectFindings(amuletText + familiarText + groupText, patternErrors);
    c.BloodSwornBond.Reset();
    c.BloodSwornBond.Active = false;
    expectFindings(amuletText + familiarText + groupText, patternErrors);
}

TEST_F(CharacterPossessionsTest, ThreadRanksUnderEachCountMethod) {
    // First discipline's Thread Weaving at 3, second's at 4; one thread at rank 4 and four at 1.
    Character& c = ch();
    c.FirstDiscipline.ranks(1, 1).Rank = 3;
    c.SecondDiscipline.CircleReached = 2;
    // The highest rank in the discipline, but not a Thread Weaving talent, so it must not raise
    // the limit to 8.
    setTalent(c.SecondDiscipline, 1, 1, "Avert", 8);
    setTalent(c.SecondDiscipline, 2, 1, "ThreadWeavingWarrior", 4);
    const char* names[] = {"Sword", "A", "B", "C", "D"};
    for (int i = 0; i < 5; ++i) {
        ThreadItem& item = addThreadItem("Miscellaneous", i == 0 ? 4 : 1);
        item.Identifier = names[i];
    }
    auto rankError = [](const std::string& own, int rank, int highest) {
        return "The rank of the Thread woven to the Thread Item '" + own + "' (" + std::to_string(rank) +
               ") is higher than the highest Thread Weaving talent rank (" + std::to_string(highest) + ").\n";
    };
    auto countError = [](int attached, int allowed) {
        return "You have more threads attached (" + std::to_string(attached) + ") than allowed (" +
               std::to_string(allowed) + ").\n";
    };
    // One number limits both rank and thread count. Method 0 takes the first discipline's 3, so
    // the Sword at 4 and the five threads both fail. Method 1 takes the higher of 3 and 4: rank 4
    // passes, five threads do not. Method 2 leaves no finding. Method 3 gives 0 here, so five rank
    // errors and the count error make 6.
    const struct {
        int16_t method;
        std::string expected;
        int errors;
    } cases[] = {
        {0, rankError("Sword", 4, 3) + countError(5, 3), 2},
        {1, countError(5, 4), 1},
        {2, "", 0},
        {3,
         rankError("Sword", 4, 0) + rankError("A", 1, 0) + rankError("B", 1, 0) + rankError("C", 1, 0) +
             rankError("D", 1, 0) + countError(5, 0),
         6},
    };
    // Kara is not rebuilt between these rows; only the option changes. It keeps its last value
    // after the loop, so the steps below set it again.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.method);
        options.ThreadCountMethod = k.method;
        expectFindings(k.expected, k.errors);
    }

    // Versatility talents count after the second discipline.
    c.HasVersatility = true;
    c.VersatilityTalents[0].Identifier = "Climb";
    c.VersatilityTalents[0].Rank = 9;
    c.VersatilityTalents[1].Identifier = "ThreadWeavingStrider";
    c.VersatilityTalents[1].Rank = 2;
    c.VersatilityTalentCount = 2;
    options.ThreadCountMethod = 1;
    expectFindings(countError(5, 4), 1);
    // Lifts the highest rank from 4 to 6 under method 1, enough for five threads. Method 0 still
    // gives 3 afterwards, since it leaves the versatility talents out.
    c.VersatilityTalents[1].Rank = 6;
    expectFindings("", 0);
    options.ThreadCountMethod = 0;
    expectFindings(rankError("Sword", 4, 3) + countError(5, 3), 2);
}

TEST_F(CharacterPossessionsTest, NoThreadWeavingTalent) {
    Character& c = ch();
    // The rank 5 talent stays in circle 1, but that circle is no longer reached, so the limit
    // drops to 0. One thread of rank 1 then breaks both limits.
    c.FirstDiscipline.CircleReached = 0;
    addThreadItem("Miscellaneous", 1).Identifier = "Ring";
    expectFindings(
        "The rank of the Thread woven to the Thread Item 'Ring' (1) is higher than the highest Thread "
        "Weaving talent rank (0).\nYou have more threads attached (1) than allowed (0).\n",
        2);
}

TEST_F(CharacterPossessionsTest, PatternFamiliarAndGroupThreads) {
    Character& c = ch(); // Thread Weaving 5, so 5 threads allowed
    PatternItem& core = c.PatternItems[0];
    core.SetMagnitude("Core");
    core.Name = "Amulet";
    core.ThreadTalents[0] = "Fire";
    core.ThreadTalentNames[0] = "Fire";
    core.ThreadRanks[0] = 6;
    core.ThreadCount = 1;
    c.PatternItems[1].SetMagnitude("Core");
    c.PatternItems[1].Name = "Brooch";
    c.PatternItems[1].DefenseThreadRanks[1] = 7;
    c.PatternItemCount = 2;
    std::string patternText;
    int patternErrors = core.Validate(patternText);
    {
        std::string more;
        patternErrors += c.PatternItems[1].Validate(more);
        patternText += more;
    }
    const std::string tail = ") is higher than the highest Thread Weaving talent rank (5).\n";
    expectFindings(patternText + "The rank of the Thread woven to the Pattern Item 'Amulet'  (6" + tail +
                       "The rank of the Thread woven to the Pattern Item 'Brooch'  (7" + tail,
                   patternErrors + 2);

    // Hides the two items without clearing them, so that their findings do not mix with the
    // familiar's.
    c.PatternItemCount = 0;
    c.FamiliarData.Active = true;
    c.FamiliarData.Broken = true; // counted broken or not
    c.FamiliarData.Pattern.SetMagnitude("Core");
    c.FamiliarData.Pattern.ThreadTalents[0] = "Fire";
    c.FamiliarData.Pattern.ThreadRanks[0] = 6;
    // The familiar now has two threads over the rank limit of 5, reported one by one: 6 from the
    // talent slot, then 8 from this defense thread.
    c.FamiliarData.Pattern.DefenseThreadRanks[4] = 8;
    std::string familiarText;
    const int familiarErrors = c.FamiliarData.Pattern.Validate(familiarText);
    expectFindings(familiarText + "The rank of the Thread woven to the familiar (6" + tail +
                       "The rank of the Thread woven to the familiar (8" + tail,
                   familiarErrors + 2);
    EXPECT_NE(familiarText.find("More threads (2) than allowed (1) attached to PatternItem familiar.\n"),
              std::string::npos); // its talent thread in slot 0 counts
    // Slot 0 keeps its rank 6, but an inactive familiar gives no rank message and adds nothing to
    // the thread count. The group part below relies on that for its exact five threads.
    c.FamiliarData.Active = false;
    // The familiar's item is validated active or not: one thread leaves it without findings.
    c.FamiliarData.Pattern.DefenseThreadRanks[4] = 0;

    // Group: duplicates by identifier, reported by name; threads counted by CountThreads.
    c.GroupPatternBond.Active = true;
    PatternItem& group = c.GroupPatternBond.Pattern;
    // Three slots with the same identifier form the pairs 0-1, 0-2 and 1-2, hence three duplicate
    // messages. Identifier and name differ so that the expected text shows which one is printed.
    for (std::size_t k = 0; k < 3; ++k) {
        group.ThreadTalents[k] = "Fire";
        group.ThreadTalentNames[k] = "Fire Heal";
        group.ThreadRanks[k] = 1;
    }
    group.ThreadTalents[3] = "Springstep";
    group.ThreadTalentNames[3] = "Springstep";
    group.ThreadRanks[3] = 6;
    group.ThreadCount = 4;
    // Rank 6 is over the limit of 5 both in talent slot 3 and here, which gives one message each.
    // With the three duplicates that makes the 5 added errors.
    group.DefenseThreadRanks[2] = 6;
    std::string groupText;
    const int groupErrors = group.Validate(groupText);
    const std::string duplicate = "Two Group Pattern threads attached to the Talent Fire Heal.\n";
    expectFindings(groupText + duplicate + duplicate + duplicate +
                       "The rank of the Thread attached to the Talent Springstep from the Group Pattern (6" +
                       tail + "The rank of the Thread woven to the Group Pattern (6" + tail,
                   groupErrors + 5);
    // Four slots and a defense thread are five threads: exactly the five allowed.
    group.DefenseThreadRanks[0] = 1;
    // The changed item is validated again and needs an empty string for its messages. It now has
    // six threads, one more than allowed, so the count error raises the added errors from 5 to 6.
    groupText.clear();
    const int moreGroupErrors = group.Validate(groupText);
    expectFindings(groupText + duplicate + duplicate + duplicate +
                       "The rank of the Thread attached to the Talent Springstep from the Group Pattern (6" +
                       tail + "The rank of the Thread woven to the Group Pattern (6" + tail +
                       "You have more threads attached (6) than allowed (5).\n",
                   moreGroupErrors + 6);
}

TEST_F(CharacterPossessionsTest, GroupPatternItemsAreCompacted) {
    Character& c = ch();
    PatternItem& item = c.PatternItems[0];
    item.SetMagnitude("Group");
    item.Name = "Banner";
    // Slot 1 has a rank but no talent, slot 2 a talent at rank 0 and slot 4 neither, so these
    // three must go.
    const char* ids[] = {"Springstep", "", "Climb", "Avert", ""};
    const int16_t ranks[] = {2, 3, 0, 1, 0};
    for (std::size_t k = 0; k < 5; ++k) {
        item.ThreadTalents[k] = ids[k];
        item.ThreadTalentNames[k] = ids[k];
        item.ThreadRanks[k] = ranks[k];
    }
    item.ThreadCount = 5;
    c.PatternItemCount = 1;
    std::string text;
    // The compaction is a side effect of Validate on the character itself; item refers into that
    // character and so shows the new state. The messages are not checked here.
    c.Validate(text);
    // The count falls from 5 to 2. The remaining talents move forward together with their ranks,
    // Avert ahead of Springstep although it was stored behind it, and the slot past the new count
    // is emptied.
    EXPECT_EQ(item.ThreadCount, 2);
    EXPECT_EQ(item.ThreadTalents[0], "Avert");
    EXPECT_EQ(item.ThreadRanks[0], 1);
    EXPECT_EQ(item.ThreadTalents[1], "Springstep");
    EXPECT_EQ(item.ThreadRanks[1], 2);
    EXPECT_EQ(item.ThreadTalents[2], "");
}

} // namespace

// Single-thread pattern items count their talent thread (slot 0, rank above 0) toward the threads
// attached, although their ThreadCount is never stored.
TEST_F(CharacterPossessionsTest, SingleThreadPatternItemsCountTowardTheThreadsAttached) {
    Character& c = ch(); // Thread Weaving 5, so 5 threads allowed
    // Prepares six items at once; the PatternItemCount set afterwards decides how many of them
    // Validate looks at.
    for (int i = 0; i < 6; ++i) {
        PatternItem& item = c.PatternItems[static_cast<std::size_t>(i)];
        item.SetMagnitude(i % 2 == 0 ? "Minor" : "Major");
        item.Name = "Token " + std::to_string(i);
        item.ThreadTalents[0] = "Fire";
        item.ThreadTalentNames[0] = "Fire";
        item.ThreadRanks[0] = 1;
        // With 0 stored here, a count that relied on ThreadCount would find no threads, and the
        // finding at the end could not appear.
        item.ThreadCount = 0;
    }
    c.PatternItemCount = 5;
    expectFindings("", 0);
    // Five threads meet the limit of 5 without a finding; the sixth gives one error, and the
    // items' own checks add nothing.
    c.PatternItemCount = 6;
    expectFindings("You have more threads attached (6) than allowed (5).\n", 1);
}
