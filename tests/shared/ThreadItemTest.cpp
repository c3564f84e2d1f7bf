/*
 * Checks ThreadItem: its default values, the sharing of rank records between copies, the values in
 * effect at a given rank, the merged talent and spell lists, Legend Point costs and the two
 * description texts. The usual path is to fill ranks through Ranks.edit(), set CurrentRank,
 * KnownRank or MaxRank, and then compare getters or whole strings. Tests that need costs or talent
 * names run on a fixture that supplies a Lookup, while the others use a bare item. The merged
 * lists are a stored result, so they have to be built again after CurrentRank changes. Description
 * texts are mostly compared character by character, so changed wording, spacing or line order in
 * them fails here.
 */
#include "ThreadItem.h"

#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "Functions.h"
#include "Lookup.h"

namespace {

// A Lookup (its constructor builds the Fibonacci table).
class ThreadItemTest : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so talents added by one test never show
    // up in another.
    void SetUp() override {
        lookup = std::make_unique<Lookup>(std::filesystem::path("."));
    }

    // Appends at index TalentCount and raises the count afterwards, so Talents must have a free
    // slot there. Description texts turn the identifier stored in a rank into this name.
    void addTalent(const std::string& identifier, const std::string& name) {
        lookup->Talents[lookup->TalentCount].Identifier = identifier;
        lookup->Talents[lookup->TalentCount].Name = name;
        ++lookup->TalentCount;
    }

    std::unique_ptr<Lookup> lookup;
};

// Writes to the slot at TalentCount without a range check, so the caller must leave room in the
// rank's lists. Id and bonus share one index and have to be written together. The same id may be
// added twice, which the merge tests make use of.
void addTalentBonus(ThreadItemRank& rank, const std::string& id, int bonus) {
    rank.TalentIds[rank.TalentCount] = id;
    rank.TalentBonuses[rank.TalentCount] = bonus;
    ++rank.TalentCount;
}

// The same append pattern for spells; name and spell list belong together by index, and the pair
// identifies a spell when ranks are merged.
void addSpell(ThreadItemRank& rank, const std::string& name, const std::string& list) {
    rank.SpellNames[rank.SpellCount] = name;
    rank.SpellDisciplines[rank.SpellCount] = list;
    ++rank.SpellCount;
}

// Copies the first MergedTalentCount entries in stored order, so one comparison checks length,
// order and bonuses together. It does not merge by itself: MergeTalentBonuses has to run first.
std::vector<std::pair<std::string, int>> mergedTalents(const ThreadItem& item) {
    std::vector<std::pair<std::string, int>> list;
    for (int i = 0; i < item.MergedTalentCount; ++i)
        list.emplace_back(item.MergedTalentIds[i], item.MergedTalentBonuses[i]);
    return list;
}

// The counterpart for spells; it reads what the last MergeSpells call left behind.
std::vector<std::pair<std::string, std::string>> mergedSpells(const ThreadItem& item) {
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 0; i < item.MergedSpellCount; ++i)
        list.emplace_back(item.MergedSpellNames[i], item.MergedSpellDisciplines[i]);
    return list;
}

} // namespace

// Later tests lean on these defaults without setting them. LPCostBase 1 makes the first rank cost
// 100, and Spell Defense 13 and the type Miscellaneous appear in expected texts. The loop reads
// ranks that were never edited.
TEST(ThreadItemRecord, DefaultsOfItemAndRanks) {
    ThreadItem item;
    EXPECT_EQ(item.Name, "New Thread Item");
    EXPECT_EQ(item.Category, "Thread");
    EXPECT_EQ(item.Identifier, "");
    EXPECT_EQ(item.Official, "No");
    EXPECT_EQ(item.Count, 1);
    EXPECT_EQ(item.ItemType, "Miscellaneous");
    EXPECT_EQ(item.UniqueItem, "No");
    EXPECT_EQ(item.SpellDefense, 13);
    EXPECT_EQ(item.LPCostBase, 1);
    EXPECT_EQ(item.MaxRank, 0);
    EXPECT_EQ(item.MaxThreads, 1);
    EXPECT_EQ(item.CurrentRank, 0);
    EXPECT_EQ(item.KnownRank, 0);
    EXPECT_EQ(item.TimesForged, 0);
    for (const ThreadItemRank& rank : item.Ranks) {
        EXPECT_EQ(rank.AddAttribute, "Nothing");
        EXPECT_EQ(rank.TalentCount, 0);
        EXPECT_EQ(rank.SpellCount, 0);
        EXPECT_EQ(rank.DamageStep, 0);
    }
}

// A character takes a copy of the table's item: it holds every rank the item holds (also one above
// the highest rank), and the ranks no one reached stay unmade in both, read as defaults.
TEST(ThreadItemRecord, ACopyHoldsTheRanksOfItsSourceAndMakesNoOther) {
    ThreadItem item;
    item.MaxRank = 3;
    item.Ranks.edit()[1].DamageStep = 6;
    addTalentBonus(item.Ranks.edit()[2], "Talent2", 1);
    item.Ranks.edit()[5].Description = "Beyond the highest rank";
    // Only ranks 1, 2 and 5 were edited, yet six are built: the count runs from rank 0 to the
    // highest one touched. MaxRank 3 does not limit it.
    ASSERT_EQ(item.Ranks->builtCount(), 6u);

    const ThreadItem copy = item;
    EXPECT_EQ(copy.Ranks->builtCount(), 6u);
    EXPECT_EQ(copy.Ranks[1].DamageStep, 6);
    EXPECT_EQ(copy.Ranks[2].TalentIds[0], "Talent2");
    EXPECT_EQ(copy.Ranks[5].Description, "Beyond the highest rank");
    // Ranks 9 and 14 lie past the six built ones, so reading them has to give default values
    // instead of failing.
    EXPECT_EQ(copy.Ranks[9].AddAttribute, "Nothing");
    EXPECT_EQ(copy.Ranks[14].TalentCount, 0);

    ThreadItem assigned;
    // The target gets a rank of its own at 12, beyond anything in the source. After assignment it
    // must read as default, which shows that assignment replaces the whole record and does not
    // merge the two.
    assigned.Ranks.edit()[12].Deed = "Stale";
    assigned = item;
    EXPECT_EQ(assigned.Ranks[5].Description, "Beyond the highest rank");
    EXPECT_EQ(assigned.Ranks[12].Deed, "");
}

// A copy holds the very ranks of its source, also after reading them, until one of the two changes
// a rank: that one then holds ranks of its own and the other keeps its old rank. Fresh items share
// one list of default ranks, so that making an item makes no ranks.
TEST(ThreadItemRecord, ACopySharesItsRanksUntilOneOfThemChangesARank) {
    EXPECT_TRUE(ThreadItem().Ranks.sameRecord(ThreadItem().Ranks));
    // Runs both ways round, because a change to the source has to separate the two just as a
    // change to the copy does.
    for (const bool copyChanges : {true, false}) {
        SCOPED_TRACE(copyChanges ? "the copy changes" : "the source changes");
        ThreadItem source;
        source.Ranks.edit()[1].DamageStep = 6;
        ThreadItem copy = source;
        ThreadItem& changing = copyChanges ? copy : source;
        const ThreadItem& keeping = copyChanges ? source : copy;
        // The item is not const here, so this shows that plain indexing does not separate shared
        // ranks. Only going through edit() may do that.
        EXPECT_EQ(changing.Ranks[3].TalentCount, 0);
        EXPECT_TRUE(copy.Ranks.sameRecord(source.Ranks));

        changing.Ranks.edit()[1].DamageStep = 8;
        EXPECT_FALSE(copy.Ranks.sameRecord(source.Ranks));
        EXPECT_EQ(changing.Ranks[1].DamageStep, 8);
        EXPECT_EQ(keeping.Ranks[1].DamageStep, 6);
    }
}

// An effective value is the maximum of one property over ranks 0 to CurrentRank. KnownRank is 5
// throughout, which shows that knowing a rank without weaving it adds nothing.
TEST(ThreadItemRecord, EffectiveValueIsLargestOverWovenRanksOnly) {
    ThreadItem item;
    item.MaxRank = 5;
    item.KnownRank = 5;
    item.Ranks.edit()[0].DexModifier = 0;
    item.Ranks.edit()[1].DexModifier = -2;
    item.Ranks.edit()[0].InitiativeModifier = -3;
    item.Ranks.edit()[1].InitiativeModifier = -1;
    item.Ranks.edit()[0].PhysicalDefense = 1;
    item.Ranks.edit()[2].PhysicalDefense = 2;
    item.Ranks.edit()[4].PhysicalDefense = 9; // not woven yet
    item.Ranks.edit()[3].BloodWounds = 1;

    item.CurrentRank = 0;
    EXPECT_EQ(item.EffectiveDexterityBonus(), 0);
    // With only rank 0 in effect the result is -3, so the maximum has to start from rank 0's own
    // value; starting from zero would give 0.
    EXPECT_EQ(item.EffectiveInitiativeModifier(), -3);
    EXPECT_EQ(item.EffectivePhysicalDefense(), 1);

    item.CurrentRank = 1;
    EXPECT_EQ(item.EffectiveDexterityBonus(), 0);      // a rank never lowers the value
    EXPECT_EQ(item.EffectiveInitiativeModifier(), -1); // negative counts when it is the largest

    item.CurrentRank = 3;
    // Ranks 0 to 3 hold 1, 0, 2 and 0, so the result is 2. Rank 4 with its 9 joins in once
    // CurrentRank reaches 4.
    EXPECT_EQ(item.EffectivePhysicalDefense(), 2);
    EXPECT_EQ(item.EffectiveBloodWounds(), 1);
    item.CurrentRank = 4;
    EXPECT_EQ(item.EffectivePhysicalDefense(), 9);
}

TEST(ThreadItemRecord, EveryEffectiveValueReadsItsOwnProperty) {
    // Each property gets a distinct value at rank 1 so that a mixed-up field shows.
    ThreadItem item;
    ThreadItemRank& r = item.Ranks.edit()[1];
    int v = 1;
    // The fields are numbered 1 to 27 in the order listed, and the getters below follow the same
    // order. A new property must go into both lists at the same position. Rank 0 stays at zero, so
    // each maximum is the number given to rank 1.
    for (int ThreadItemRank::*field : {&ThreadItemRank::AttackBonus,
                                       &ThreadItemRank::DamageStep,
                                       &ThreadItemRank::Size,
                                       &ThreadItemRank::ArmorRating,
                                       &ThreadItemRank::MysticArmorBonus,
                                       &ThreadItemRank::DexModifier,
                                       &ThreadItemRank::StrModifier,
                                       &ThreadItemRank::TghModifier,
                                       &ThreadItemRank::PerModifier,
                                       &ThreadItemRank::WilModifier,
                                       &ThreadItemRank::ChaModifier,
                                       &ThreadItemRank::MaxKarma,
                                       &ThreadItemRank::KarmaStep,
                                       &ThreadItemRank::InitiativeModifier,
                                       &ThreadItemRank::PhysicalDefense,
                                       &ThreadItemRank::SpellDefense,
                                       &ThreadItemRank::SocialDefense,
                                       &ThreadItemRank::MovementDex,
                                       &ThreadItemRank::FlyDex,
                                       &ThreadItemRank::CarryingCapacity,
                                       &ThreadItemRank::WoundThreshold,
                                       &ThreadItemRank::Knockdown,
                                       &ThreadItemRank::RecoveryTests,
                                       &ThreadItemRank::RecoveryStep,
                                       &ThreadItemRank::DepatterningRating,
                                       &ThreadItemRank::BloodDamage,
                                       &ThreadItemRank::BloodWounds})
        r.*field = v++;
    item.CurrentRank = 1;
    const int expected[] = {item.EffectiveAttackBonus(),
                            item.EffectiveDamageStep(),
                            item.EffectiveSize(),
                            item.EffectiveArmorRating(),
                            item.EffectiveMysticArmorBonus(),
                            item.EffectiveDexterityBonus(),
                            item.EffectiveStrengthBonus(),
                            item.EffectiveToughnessBonus(),
                            item.EffectivePerceptionBonus(),
                            item.EffectiveWillpowerBonus(),
                            item.EffectiveCharismaBonus(),
                            item.EffectiveMaxKarmaBonus(),
                            item.EffectiveKarmaStepBonus(),
                            item.EffectiveInitiativeModifier(),
                            item.EffectivePhysicalDefense(),
                            item.EffectiveSpellDefense(),
                            item.EffectiveSocialDefense(),
                            item.EffectiveMovementDex(),
                            item.EffectiveFlyingDex(),
                            item.EffectiveCarryingCapacity(),
                            item.EffectiveWoundThreshold(),
                            item.EffectiveKnockdown(),
                            item.EffectiveRecoveryTests(),
                            item.EffectiveRecoveryStep(),
                            item.EffectiveDepatterningRating(),
                            item.EffectiveBloodDamage(),
                            item.EffectiveBloodWounds()};
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i)
        EXPECT_EQ(expected[i], i + 1) << "property " << i;
}

// Each forging adds 1 after the maximum over the woven ranks is taken: a Melee Weapon with damage
// 3, forged twice, gives 5. The type decides which value gains, armour rating for Armor and damage
// for weapons, while a Shield gains neither.
TEST(ThreadItemRecord, ForgingRaisesWeaponDamageAndArmorRatingOnly) {
    struct Case {
        const char* type;
        int damage;
        int armor;
    };
    // Rank 2 damage 3 and armour 3 woven, rank 3 (known, not woven) 5, forged twice.
    const Case cases[] = {
        {"Armor", 3, 5},
        {"Shield", 3, 3},
        {"Miscellaneous", 3, 3},
        {"Melee Weapon", 5, 3},
        {"Throwing Weapon", 5, 3},
        {"Missile Weapon", 5, 3},
        {"'Unarmed' Weapon", 5, 3},
        {"'Unarmed' weapon", 5, 3},
        {"melee weapon", 3, 3},
    };
    for (const Case& c : cases) {
        ThreadItem item;
        item.ItemType = c.type;
        item.Ranks.edit()[2].ArmorRating = 3;
        item.Ranks.edit()[3].ArmorRating = 5;
        item.Ranks.edit()[2].DamageStep = 3;
        item.Ranks.edit()[3].DamageStep = 5;
        item.CurrentRank = 2;
        item.KnownRank = 3;
        // Checked before TimesForged is set, so this is the plain woven value 3 and the 5 of the
        // unwoven rank 3 stays out.
        EXPECT_EQ(item.EffectiveArmorRating(), 3) << c.type;
        item.TimesForged = 2;
        EXPECT_EQ(item.EffectiveDamageStep(), c.damage) << c.type;
        EXPECT_EQ(item.EffectiveArmorRating(), c.armor) << c.type;
        EXPECT_EQ(item.EffectiveSize(), 0) << c.type;
    }
    // The quotes around Unarmed are part of the type name; without them it is not recognised.
    EXPECT_TRUE(isUnarmedWeaponType("'Unarmed' Weapon"));
    EXPECT_TRUE(isUnarmedWeaponType("'Unarmed' weapon"));
    EXPECT_FALSE(isUnarmedWeaponType("Unarmed Weapon"));
}

// Unlike the numeric properties, texts do not fall back to lower ranks. An empty text at the
// current rank hides the one set at rank 0, and AddAttribute returns to its default "Nothing".
TEST(ThreadItemRecord, CurrentTextsComeFromTheCurrentRankAlone) {
    ThreadItem item;
    item.Ranks.edit()[0].ShortRange = "2-10";
    item.Ranks.edit()[0].AddAttribute = "Strength";
    item.Ranks.edit()[1].ShortRange = "";
    item.Ranks.edit()[1].MediumRange = "11-20";
    item.Ranks.edit()[1].LongRange = "21-40";
    EXPECT_EQ(item.CurrentShortRange(), "2-10");
    EXPECT_EQ(item.CurrentMediumRange(), "");
    EXPECT_EQ(item.CurrentAddAttribute(), "Strength");
    item.CurrentRank = 1;
    EXPECT_EQ(item.CurrentShortRange(), ""); // texts are never merged
    EXPECT_EQ(item.CurrentMediumRange(), "11-20");
    EXPECT_EQ(item.CurrentLongRange(), "21-40");
    EXPECT_EQ(item.CurrentAddAttribute(), "Nothing");
}

// CurrentRank is held within 0 to 14 when it is used: 40 reads as 14 and -5 as 0. This applies to
// the maximum, the texts and the merge alike, so a bad stored rank cannot index outside the list.
TEST(ThreadItemRecord, CurrentRankOutsideTheRanksStaysWithinThem) {
    ThreadItem item;
    item.Ranks.edit()[0].ArmorRating = 1;
    item.Ranks.edit()[14].ArmorRating = 7;
    item.Ranks.edit()[14].LongRange = "far";
    item.Ranks.edit()[0].LongRange = "near";
    addTalentBonus(item.Ranks.edit()[14], "T", 1);
    item.CurrentRank = 40;
    EXPECT_EQ(item.EffectiveArmorRating(), 7);
    EXPECT_EQ(item.CurrentLongRange(), "far");
    item.MergeTalentBonuses();
    EXPECT_EQ(item.MergedTalentCount, 1);
    item.CurrentRank = -5;
    EXPECT_EQ(item.EffectiveArmorRating(), 1);
    EXPECT_EQ(item.CurrentLongRange(), "near");
}

// Rank 0 starts the list; each further rank up to CurrentRank raises a talent already there or
// appends a new one. "A" goes from 1 to 2 at rank 1, and the 1 at rank 2 changes nothing. Repeated
// calls do not pile up entries, since each one starts afresh.
TEST(ThreadItemRecord, MergeTalentBonusesKeepsLargerBonusAndAppendsNewTalents) {
    ThreadItem item;
    addTalentBonus(item.Ranks.edit()[0], "A", 1);
    addTalentBonus(item.Ranks.edit()[1], "A", 2);
    addTalentBonus(item.Ranks.edit()[1], "B", 1);
    addTalentBonus(item.Ranks.edit()[2], "A", 1); // lower: keeps 2

    item.MergeTalentBonuses();
    EXPECT_EQ(mergedTalents(item), (std::vector<std::pair<std::string, int>>{{"A", 1}}));
    item.CurrentRank = 1;
    item.MergeTalentBonuses();
    EXPECT_EQ(mergedTalents(item), (std::vector<std::pair<std::string, int>>{{"A", 2}, {"B", 1}}));
    item.CurrentRank = 2;
    item.MergeTalentBonuses();
    EXPECT_EQ(mergedTalents(item), (std::vector<std::pair<std::string, int>>{{"A", 2}, {"B", 1}}));
}

// Entries of rank 0 are taken over as they stand, so "A" may occur twice. Rank 1 offers "A" with 2
// and is compared with each occurrence: the 1 becomes 2, the 3 stays. Entries with equal ids keep
// their order in the sort.
TEST(ThreadItemRecord, MergeTalentBonusesKeepsBasicRepeatsAndRaisesEachOfThem) {
    ThreadItem item;
    addTalentBonus(item.Ranks.edit()[0], "Z", 1);
    addTalentBonus(item.Ranks.edit()[0], "A", 1);
    addTalentBonus(item.Ranks.edit()[0], "A", 3);
    addTalentBonus(item.Ranks.edit()[1], "A", 2);
    item.CurrentRank = 1;
    item.MergeTalentBonuses();
    EXPECT_EQ(mergedTalents(item), (std::vector<std::pair<std::string, int>>{{"A", 2}, {"A", 3}, {"Z", 1}}));
}

// Order is by byte value, not by alphabet or locale: capitals come before "b", and the byte C9
// counts as 201, so it goes last. Sorting it as a signed char would put it first.
TEST(ThreadItemRecord, MergedTalentsAreSortedByteWise) {
    ThreadItem item;
    addTalentBonus(item.Ranks.edit()[0], "Z", 1);
    addTalentBonus(item.Ranks.edit()[0], "B", 2);
    addTalentBonus(item.Ranks.edit()[1], "M", 3);
    addTalentBonus(item.Ranks.edit()[1], "b", 4);
    addTalentBonus(item.Ranks.edit()[1], "\xC9lan", 5);
    item.CurrentRank = 1;
    item.MergeTalentBonuses();
    EXPECT_EQ(mergedTalents(item), (std::vector<std::pair<std::string, int>>{
                                       {"B", 2}, {"M", 3}, {"Z", 1}, {"b", 4}, {"\xC9lan", 5}}));
}

TEST(ThreadItemRecord, MergedListsNeverGrowPastTenEntries) {
    ThreadItem item;
    item.CurrentRank = 2;
    for (int r = 0; r <= 2; ++r)
        for (int k = 0; k < 5; ++k) {
            // Gives each rank five ids of its own: a to e for rank 0, f to j for rank 1, k to o
            // for rank 2. No two coincide, so nothing merges and the lists fill up.
            const std::string id = std::string(1, static_cast<char>('a' + r * 5 + k));
            addTalentBonus(item.Ranks.edit()[r], id, r);
            addSpell(item.Ranks.edit()[r], id, "Wizard");
        }
    item.Ranks.edit()[2].TalentCount = 99; // a count beyond its list is held at the list's end
    // A negative count must be harmless as well. Ranks 0 and 1 already fill the ten places, so "j"
    // stays the last entry in both lists and nothing from rank 2 gets in.
    item.Ranks.edit()[2].SpellCount = -4;
    item.MergeTalentBonuses();
    item.MergeSpells();
    ASSERT_EQ(item.MergedTalentCount, 10);
    EXPECT_EQ(item.MergedTalentIds[9], "j");
    ASSERT_EQ(item.MergedSpellCount, 10);
    EXPECT_EQ(item.MergedSpellNames[0], "a");
    EXPECT_EQ(item.MergedSpellNames[9], "j");
}

// Name and spell list together decide whether a spell is already present, so the second Flame
// Flash is dropped while Dispel Magic stays twice. Sorting looks at the name alone: Wizard
// precedes Elementalist because it came from the lower rank.
TEST(ThreadItemRecord, MergeSpellsDistinguishesSpellListsAndSortsByName) {
    ThreadItem item;
    addSpell(item.Ranks.edit()[0], "Flame Flash", "Elementalist");
    addSpell(item.Ranks.edit()[1], "Dispel Magic", "Wizard");
    addSpell(item.Ranks.edit()[1], "Flame Flash", "Elementalist");
    addSpell(item.Ranks.edit()[2], "Dispel Magic", "Elementalist");
    item.CurrentRank = 2;
    item.MergeSpells();
    EXPECT_EQ(mergedSpells(item),
              (std::vector<std::pair<std::string, std::string>>{{"Dispel Magic", "Wizard"},
                                                                {"Dispel Magic", "Elementalist"},
                                                                {"Flame Flash", "Elementalist"}}));
    // Going back to rank 0 and merging again has to shrink the list, which shows that spells of
    // the higher ranks do not linger.
    item.CurrentRank = 0;
    item.MergeSpells();
    EXPECT_EQ(mergedSpells(item),
              (std::vector<std::pair<std::string, std::string>>{{"Flame Flash", "Elementalist"}}));
}

TEST_F(ThreadItemTest, LegendPointCostOfTheRanksWoven) {
    struct Case {
        int base;
        int rank;
        int cost;
    };
    // The steps are Fibonacci numbers times 100, and the base sets the starting point. Base 1 at
    // rank 5 gives 100 + 200 + 300 + 500 + 800 = 1900; base 2 at rank 2 gives 200 + 300 = 500.
    // Base 0 makes the total 0 at rank 4 too, although single ranks then still show a cost.
    const Case cases[] = {
        {0, 4, 0},   {1, 3, 600}, {3, 1, 300},  {1, 0, 0},    {3, 0, 0},   {0, 0, 0},
        {1, 1, 100}, {1, 2, 300}, {1, 4, 1100}, {1, 5, 1900}, {2, 2, 500},
    };
    for (const Case& c : cases) {
        ThreadItem item;
        item.LPCostBase = c.base;
        item.CurrentRank = c.rank;
        EXPECT_EQ(item.LegendPointCost(*lookup), c.cost) << "base " << c.base << " rank " << c.rank;
    }
}

TEST_F(ThreadItemTest, LegendPointCostIsNeverNegativeNorReadsOutsideTheTable) {
    ThreadItem item;
    item.CurrentRank = 14;
    // Large bases would lead past the end of the cost table or to sums beyond int. INT_MAX covers
    // the case where adding a rank to the base would itself overflow.
    for (int base : {30, 40, 46, 90, 99, 100, 5000, INT_MAX}) {
        item.LPCostBase = base;
        EXPECT_GE(item.LegendPointCost(*lookup), 0) << base;
        EXPECT_GE(item.RankCost(*lookup, 1), 0) << base;
    }
    item.LPCostBase = -3;
    EXPECT_GE(item.LegendPointCost(*lookup), 0);
    item.LPCostBase = 1;
    item.CurrentRank = 99; // held at rank 14
    // The lambda is called on the spot and yields the total for a default item at rank 14. Its
    // base is the default 1, the same as set above, so the two totals are comparable.
    EXPECT_EQ(item.LegendPointCost(*lookup), [this] {
        ThreadItem reference;
        reference.CurrentRank = 14;
        return reference.LegendPointCost(*lookup);
    }());
}

// MaxRank is 0, so there are no ranks to list and the flag of DescriptionText makes no difference.
// At CurrentRank 0 the character text uses the heading "Basic Properties:" in place of a rank
// number.
TEST_F(ThreadItemTest, NewItemDescriptions) {
    ThreadItem item;
    const std::string tail = "Spell Defense : 13\nMaximum Rank : 0\n";
    EXPECT_EQ(item.CharacterDescriptionText(*lookup),
              "New Thread Item\nType : Miscellaneous\n" + tail +
                  "Maximum Threads : 1\nOfficial : No\n\nBasic Properties:\n");
    const std::string full = "New Thread Item\nType : Miscellaneous\n" + tail +
                             "Maximum Treads : 1\nOfficial : No\n\nBasic Properties:\n";
    EXPECT_EQ(item.DescriptionText(*lookup, true), full);
    EXPECT_EQ(item.DescriptionText(*lookup, false), full);
}

// A given identifier leads, with the name in brackets after it. For a unique item the name leads
// instead and the identifier is not shown.
TEST_F(ThreadItemTest, HeadLines) {
    ThreadItem item;
    item.Name = "Ring";
    item.Identifier = "Grandfather's ring";
    EXPECT_EQ(item.DescriptionText(*lookup, true).substr(0, 27), "Grandfather's ring (Ring)\nT");
    item.UniqueItem = "Yes";
    EXPECT_EQ(item.DescriptionText(*lookup, true).substr(0, 15), "Ring (Unique)\nT");

    item.Description = "A silver band.";
    item.Weight = "0.5";
    item.Cost = 1500;
    // An empty Official leaves its line out, whereas "No" is printed. Optional lines such as
    // weight, cost and reference appear once they are filled.
    item.Official = "";
    item.Reference = "Companion";
    item.RaceRequirement = "Elf Only";
    item.DisciplineRequirement = "Warrior";
    item.LPRequirement = 1000;
    item.StrRequirement = 12;
    // A requirement is printed when it differs from zero, so -1 gets its line too.
    item.ChaRequirement = -1;
    item.TimesForged = 4;
    EXPECT_EQ(item.DescriptionText(*lookup, true),
              "Ring (Unique)\nA silver band.\nType : Miscellaneous\nSpell Defense : 13\nMaximum Rank : 0\n"
              "Maximum Treads : 1\nWeight : 0.5\nCost : 1500\nReference : Companion\n"
              "\nRequirements :\nRaces Allowed : Elf Only\nDisciplines Excluded : Warrior\n"
              "Minimum Legend Points : 1000\nMinimum Strength : 12\nMinimum Charisma : -1\n"
              "Forged 4 times\n\nBasic Properties:\n");
}

TEST_F(ThreadItemTest, ForgingAndCostLines) {
    ThreadItem item;
    // Counts of 1 to 3 have words of their own and from 4 on the number is printed. A nullptr
    // marks counts where no forging line may appear, which includes the negative one.
    const std::pair<int, const char*> forged[] = {{0, nullptr},           {-1, nullptr},
                                                  {1, "Forged once\n"},   {2, "Forged twice\n"},
                                                  {3, "Forged thrice\n"}, {4, "Forged 4 times\n"}};
    for (const auto& [times, line] : forged) {
        item.TimesForged = times;
        const std::string text = item.CharacterDescriptionText(*lookup);
        if (line)
            EXPECT_NE(text.find(std::string("Official : No\n") + line + "\nBasic"), std::string::npos)
                << times;
        else
            EXPECT_EQ(text.find("Forged"), std::string::npos) << times;
    }

    item.TimesForged = 0;
    item.Cost = 2.5;
    EXPECT_NE(item.DescriptionText(*lookup, true).find("\nCost : 2.5\n"), std::string::npos);
    // The sum is stored as 0.30000000000000004; rounding to 15 digits brings back 0.3.
    item.Cost = 0.1 + 0.2; // at most 15 significant digits
    EXPECT_NE(item.DescriptionText(*lookup, true).find("\nCost : 0.3\n"), std::string::npos);
    // DecimalPointIsDot is shared by the whole program, so it is saved and put back for later
    // tests. The check in between is an EXPECT, which goes on after a failure; an ASSERT would
    // leave the function before the flag is restored.
    const bool dot = DecimalPointIsDot;
    DecimalPointIsDot = false;
    item.Cost = 2.5;
    EXPECT_NE(item.DescriptionText(*lookup, true).find("\nCost : 2,5\n"), std::string::npos);
    DecimalPointIsDot = dot;
}

TEST_F(ThreadItemTest, FullDescriptionShowsEveryRankWithItsCostAndProperties) {
    addTalent("Melee", "Melee Weapons");
    ThreadItem item;
    item.Name = "Sword";
    item.ItemType = "Melee Weapon";
    item.Official = "Yes";
    item.MaxRank = 2;
    item.KnownRank = 1;
    item.LPCostBase = 0;
    // Each rank reference is used only until the next edit() call, so the test does not depend on
    // older references staying valid while further ranks are built. Keep that order when adding
    // lines.
    ThreadItemRank& basic = item.Ranks.edit()[0];
    basic.DamageStep = 5;
    basic.AddAttribute = "Strength";
    basic.Size = 3;
    // Blanks alone count as empty and give no line. Text with content is printed untrimmed, as " 5
    // " and the trailing space in KeyKnowledge show in the expected strings.
    basic.ShortRange = "   ";
    basic.MediumRange = " 5 ";
    ThreadItemRank& one = item.Ranks.edit()[1];
    one.Description = "The blade sings.";
    one.KeyKnowledge = "Name of the smith ";
    one.Deed = "  ";
    one.DamageStep = 6;
    one.InitiativeModifier = -1;
    one.BloodWounds = 1;
    addTalentBonus(one, "Melee", 1);
    // No talent with this identifier is in the Lookup, so the text shows the identifier itself.
    addTalentBonus(one, "Unknown", 2);
    addSpell(one, "Flame Flash", "Elementalist");
    ThreadItemRank& two = item.Ranks.edit()[2];
    two.Deed = "Slay a horror";
    two.DeedBonus = 500;
    two.AttackBonus = 1;

    const std::string head =
        "Sword\nType : Melee Weapon\nSpell Defense : 13\nMaximum Rank : 2\nMaximum Treads : 1\n"
        "Official : Yes\n";
    // The addition to the damage step depends on AddAttribute: "+ Strength" here, "(fixed)" for
    // the default "Nothing". The basic properties have no cost line.
    const std::string basicLines =
        "\nBasic Properties:\nDamage Step : 5 + Strength\nSize : 3\nMedium Range :  5 \n";
    const std::string rankOne = "\nRank 1:\nThe blade sings.\nCost : 0\nKey Knowledge : Name of the smith \n"
                                "Blood Wounds : 1\nDamage Step : 6 (fixed)\nInitiative Modifier : -1\n"
                                "Talent : Melee Weapons, Bonus 1\nTalent : Unknown, Bonus 2\n"
                                "Spell : (Elementalist) Flame Flash\n";
    const std::string rankTwo =
        "\nRank 2:\nCost : 100\nDeed : Slay a horror (500 LP)\nAttack Step Bonus : 1\n";
    // With false the ranks stop at KnownRank, with true they run to MaxRank. Each rank shows its
    // own values, not the maximum over lower ranks, so rank 2 has no damage line.
    EXPECT_EQ(item.DescriptionText(*lookup, false), head + basicLines + rankOne);
    EXPECT_EQ(item.DescriptionText(*lookup, true), head + basicLines + rankOne + rankTwo);
    item.KnownRank = 0;
    EXPECT_EQ(item.DescriptionText(*lookup, false), head + basicLines);
    item.MaxRank = 30; // never beyond the last rank
    const std::string text = item.DescriptionText(*lookup, true);
    // Base 0 gives rank 2 the cost 100, rank 3 200, rank 4 300, and so on along the Fibonacci
    // numbers up to 377 times 100 at rank 14.
    EXPECT_NE(text.find("\nRank 14:\nCost : 37700\n"), std::string::npos);
    EXPECT_EQ(text.find("Rank 15"), std::string::npos);
}

TEST_F(ThreadItemTest, FullDescriptionCostsWithBaseZero) {
    ThreadItem item;
    item.LPCostBase = 0;
    item.MaxRank = 4;
    const std::string text = item.DescriptionText(*lookup, true);
    EXPECT_NE(
        text.find(
            "\nRank 1:\nCost : 0\n\nRank 2:\nCost : 100\n\nRank 3:\nCost : 200\n\nRank 4:\nCost : 300\n"),
        std::string::npos);
    // CurrentRank is still 0, so nothing has been woven or paid for, whatever the listed ranks
    // would cost.
    EXPECT_EQ(item.LegendPointCost(*lookup), 0);
}

// The character text combines the woven ranks: maxima for numbers, merged lists for talents and
// spells, but description and ranges from the current rank alone. Damage is the larger of 5 and 6
// plus 1 for forging, so 7; the 9 of rank 3 is not woven. The 2-4 range of rank 0 is absent
// because rank 2 has none.
TEST_F(ThreadItemTest, CharacterDescriptionShowsValuesInEffectAndTheNextRank) {
    addTalent("Melee", "Melee Weapons");
    addTalent("Avoid", "Avert Strike");
    ThreadItem item;
    item.Name = "Sword";
    item.Identifier = "Old Blade";
    item.ItemType = "Melee Weapon";
    item.Official = "Yes";
    item.MaxRank = 5;
    item.KnownRank = 3;
    item.CurrentRank = 2;
    item.TimesForged = 1;
    item.Ranks.edit()[0].DamageStep = 5;
    item.Ranks.edit()[0].ShortRange = "2-4";
    // Deeds and key knowledge belong to the step still ahead, so those of ranks already woven must
    // not appear. Rank 3 below supplies the ones that do.
    item.Ranks.edit()[0].Deed = "Ignored";
    addTalentBonus(item.Ranks.edit()[0], "Melee", 1);
    item.Ranks.edit()[1].DamageStep = 6;
    item.Ranks.edit()[1].AddAttribute = "Strength";
    item.Ranks.edit()[1].KeyKnowledge = "Not shown";
    addTalentBonus(item.Ranks.edit()[1], "Melee", 2);
    addTalentBonus(item.Ranks.edit()[1], "Avoid", 1);
    item.Ranks.edit()[2].Description = "Rank two.";
    item.Ranks.edit()[2].MysticArmorBonus = 1;
    addSpell(item.Ranks.edit()[2], "Flame Flash", "Elementalist");
    item.Ranks.edit()[3].KeyKnowledge = "Its maker";
    item.Ranks.edit()[3].Deed = "Return it";
    item.Ranks.edit()[3].DeedBonus = 200;
    item.Ranks.edit()[3].DamageStep = 9;

    const std::string expected =
        "Old Blade (Sword)\nType : Melee Weapon\nSpell Defense : 13\nMaximum Rank : 5\nMaximum Threads : 1\n"
        "Official : Yes\nForged once\n"
        "\nRank 2:\nRank two.\nDamage Step : 7 (fixed)\nMystic Armor Bonus : 1\n"
        "Talent : Avert Strike, Bonus 1\nTalent : Melee Weapons, Bonus 2\n"
        "Spell : (Elementalist) Flame Flash\n"
        "Next Rank:\tCost\t: 300\n\tKey Knowledge \t: Its maker\nDeed : Return it (200 LP)\n";
    EXPECT_EQ(item.CharacterDescriptionText(*lookup), expected);
    // The test never calls MergeTalentBonuses, so building the text has refreshed the merged list
    // on the item.
    EXPECT_EQ(item.MergedTalentCount, 2);

    // Known and current rank are now equal, so the text ends before the next-rank block and is
    // otherwise unchanged.
    item.KnownRank = 2;
    const std::string text = item.CharacterDescriptionText(*lookup);
    EXPECT_EQ(text, expected.substr(0, expected.find("Next Rank")));

    // At rank 1 the attribute is "Strength" again, so the same step of 7 is printed with it. The
    // talent line follows directly, which shows that a blank range gives no line.
    item.CurrentRank = 1;
    item.KnownRank = 1;
    item.Ranks.edit()[1].ShortRange = " ";
    EXPECT_NE(item.CharacterDescriptionText(*lookup).find("\nRank 1:\nDamage Step : 7 + Strength\nTalent"),
              std::string::npos);
}

// The next rank needs two conditions: it must be known and must not exceed MaxRank. Knowing rank 3
// does not help while MaxRank is 2. Once MaxRank is 3 its cost shows as 300, the third step for
// base 1.
TEST_F(ThreadItemTest, NextRankNotShownAtMaximumRank) {
    ThreadItem item;
    item.MaxRank = 2;
    item.KnownRank = 3;
    item.CurrentRank = 2;
    EXPECT_EQ(item.CharacterDescriptionText(*lookup).find("Next Rank"), std::string::npos);
    item.MaxRank = 3;
    EXPECT_NE(item.CharacterDescriptionText(*lookup).find("Next Rank:\tCost\t: 300\n"), std::string::npos);
}

// The damage line depends on the step alone; an attribute without a step must not produce "0 +
// Strength" in either text.
TEST_F(ThreadItemTest, DamageStepZeroGivesNoLine) {
    ThreadItem item;
    item.Ranks.edit()[0].AddAttribute = "Strength";
    EXPECT_EQ(item.CharacterDescriptionText(*lookup).find("Damage"), std::string::npos);
    EXPECT_EQ(item.DescriptionText(*lookup, true).find("Damage"), std::string::npos);
}
