/*
 * Pins down how a PatternItem counts, prices, tidies and checks its threads. Items are built by
 * hand, mostly through SetMagnitude and setSlot, and then handed to the methods under test. An
 * item's threads are its talent slots plus its defense threads that have a rank; Validate holds
 * them against MaxThreads and MaxThreadRank, and LegendPointCost prices them. Order matters for
 * group items: LegendPointCost rewrites ThreadCount from the slots, CompactGroupThreads moves the
 * slots, and Validate takes ThreadCount as it stands.
 */
#include "PatternItem.h"

#include <gtest/gtest.h>

namespace {

// SetMagnitude also raises MaxThreads to 5; assigning Magnitude directly would leave the limit of
// one thread that a default item has.
PatternItem groupItem() {
    PatternItem item;
    item.Name = "Banner";
    item.SetMagnitude("Group");
    return item;
}

// Id, name and rank of one slot sit at the same index of three parallel arrays, so they are set
// together. ThreadCount is not touched: a case that depends on it sets it itself.
void setSlot(PatternItem& item, int slot, const std::string& id, const std::string& name, int16_t rank) {
    item.ThreadTalents[slot] = id;
    item.ThreadTalentNames[slot] = name;
    item.ThreadRanks[slot] = rank;
}

} // namespace

TEST(PatternItem, DefaultItemCostsNothingAndValidates) {
    PatternItem item;
    EXPECT_EQ(item.Name, "(None)");
    EXPECT_EQ(item.Magnitude, "Minor");
    EXPECT_EQ(item.ItemValue, 9);
    EXPECT_EQ(item.MaxThreads, 1);
    EXPECT_EQ(item.MaxThreadRank, 5);
    EXPECT_EQ(item.ThreadCount, 0);
    EXPECT_EQ(item.LegendPointCost(), 0);
    // Starts with text in it, so that the empty result shows that Validate clears the string
    // rather than just adding nothing.
    std::string messages = "left over";
    EXPECT_EQ(item.Validate(messages), 0);
    EXPECT_EQ(messages, "");
}

TEST(PatternItem, SetMagnitudeTakesOnlyTheFourExactTexts) {
    struct Case {
        const char* magnitude;
        int threads;
        int rank;
    };
    for (const Case& c :
         {Case{"Minor", 1, 5}, Case{"Major", 1, 9}, Case{"Core", 1, 15}, Case{"Group", 5, 5}}) {
        PatternItem item;
        // Moves the limits away from the defaults first. Without it the Minor case would pass even
        // if SetMagnitude did nothing, as a new item already has 1 thread and rank 5.
        item.SetMagnitude("Core");
        item.SetMagnitude(c.magnitude);
        EXPECT_EQ(item.Magnitude, c.magnitude);
        EXPECT_EQ(item.MaxThreads, c.threads) << c.magnitude;
        EXPECT_EQ(item.MaxThreadRank, c.rank) << c.magnitude;
    }
    for (const char* wrong : {"minor", "Group ", "", "Huge"}) {
        PatternItem item;
        // Major's rank limit of 9 differs from the default 5, so a rejected text that reset the
        // item would show.
        item.SetMagnitude("Major");
        item.SetMagnitude(wrong);
        EXPECT_EQ(item.Magnitude, "Major") << wrong;
        EXPECT_EQ(item.MaxThreads, 1);
        EXPECT_EQ(item.MaxThreadRank, 9);
    }
}

TEST(PatternItem, CountThreadsNeedsTalentAndRank) {
    PatternItem item = groupItem();
    setSlot(item, 0, "A", "Alpha", 2);
    setSlot(item, 1, "", "", 4);       // no talent
    setSlot(item, 2, "C", "Gamma", 0); // no rank
    // A negative rank still counts: the condition is a rank other than zero, not one above it.
    // Slots 0 and 4 therefore make the expected 2.
    setSlot(item, 4, "E", "Epsilon", -1);
    EXPECT_EQ(item.CountThreads(), 2);
}

TEST(PatternItem, MinorItemCostAndTooManyThreads) {
    PatternItem item;
    item.Name = "Amulet";
    setSlot(item, 0, "A", "Alpha", 3);
    item.ThreadCount = 1;
    // The defense thread uses up the same allowance as the talent thread: 1 + 1 = 2 threads
    // against the one that a Minor item may have.
    item.DefenseThreadRanks[PatternItem::PhysicalDefenseThread] = 2;
    EXPECT_EQ(item.LegendPointCost(), 900);
    std::string messages;
    EXPECT_EQ(item.Validate(messages), 1);
    EXPECT_EQ(messages, "More threads (2) than allowed (1) attached to PatternItem Amulet.\n");
}

// Single-thread items: slot 0 is their talent thread whatever ThreadCount holds (the file never
// stores it for them).
TEST(PatternItem, SingleThreadItemsCountTheirTalentThreadWithoutThreadCount) {
    // Each row gives the item's state, then the expected TalentThreadCount and the expected text.
    // In the first row the talent thread and the spell defense thread make 2 against 1. In the
    // second the count is right but rank 6 is above Minor's 5. In the Core row only the defense
    // thread remains, which is within the limit.
    const struct {
        const char* magnitude;
        int talentRank;
        int spellDefense;
        int16_t storedCount;
        int talentThreads;
        const char* messages;
    } cases[] = {
        {"Minor", 4, 1, 0, 1, "More threads (2) than allowed (1) attached to PatternItem Amulet.\n"},
        {"Minor", 6, 0, 0, 1,
         "Too high rank (6) of the thread attached to Alpha from the PatternItem Amulet.\n"},
        {"Major", 4, 0, 3, 1, ""}, // a stray stored count is not read
        {"Core", 0, 1, 1, 0, ""},  // rank 0: no talent thread
        {"Group", 4, 0, 0, 0, ""}, // group items count their slots by ThreadCount as before
    };
    for (const auto& k : cases) {
        PatternItem item;
        item.SetMagnitude(k.magnitude);
        item.Name = "Amulet";
        setSlot(item, 0, "A", "Alpha", static_cast<int16_t>(k.talentRank));
        item.ThreadCount = k.storedCount;
        item.DefenseThreadRanks[PatternItem::SpellDefenseThread] = static_cast<int16_t>(k.spellDefense);
        EXPECT_EQ(item.TalentThreadCount(), k.talentThreads) << k.magnitude << " " << k.talentRank;
        std::string messages;
        item.Validate(messages);
        EXPECT_EQ(messages, k.messages) << k.magnitude << " " << k.talentRank;
    }
}

TEST(PatternItem, CostColumnsAndNegativeRanks) {
    PatternItem core;
    core.SetMagnitude("Core");
    core.ThreadRanks[0] = 15; // a minor-like item costs slot 0 whatever its talent
    EXPECT_EQ(core.LegendPointCost(), 258200);
    // Ranks below zero cost nothing and are not subtracted: the four defense threads of rank 1 at
    // 100 each give 400, with -2 and -7 adding 0.
    core.ThreadRanks[0] = -2;
    core.DefenseThreadRanks = {1, 1, 1, 1, -7};
    EXPECT_EQ(core.LegendPointCost(), 400);

    PatternItem group = groupItem();
    group.DefenseThreadRanks[PatternItem::MysticArmorThread] = 1;
    setSlot(group, 3, "A", "Alpha", 1);
    EXPECT_EQ(group.LegendPointCost(), 300 + 300);

    PatternItem other;
    // Assigned directly because SetMagnitude ignores a text it does not know. A magnitude without
    // a cost column prices every thread at 0.
    other.Magnitude = "Legend";
    other.ThreadRanks[0] = 3;
    other.DefenseThreadRanks[0] = 3;
    EXPECT_EQ(other.LegendPointCost(), 0);
}

TEST(PatternItem, GroupCostCountsEveryWovenSlotAndRecountsThreads) {
    PatternItem item = groupItem();
    setSlot(item, 0, "A", "Alpha", 2);
    setSlot(item, 1, "B", "Beta", 0);
    setSlot(item, 2, "C", "Gamma", 3);
    // Deliberately wrong: only slots 0 and 2 have both a talent and a rank. Pricing a group item
    // recounts, so this 5 becomes 2.
    item.ThreadCount = 5;
    // Slot 2 is woven although slot 1 is not: its thread is paid for before compaction as after.
    EXPECT_EQ(item.LegendPointCost(), 800 + 1600);
    EXPECT_EQ(item.ThreadCount, 2);
    item.CompactGroupThreads();
    EXPECT_EQ(item.LegendPointCost(), 2400);
}

TEST(PatternItem, CompactGroupThreadsPacksClearsAndSortsByName) {
    PatternItem item = groupItem();
    setSlot(item, 0, "Z", "Zeta", 2);
    setSlot(item, 1, "", "Orphan", 3);
    setSlot(item, 2, "A", "alpha", 1);
    setSlot(item, 3, "M", "Mu", 0);
    setSlot(item, 4, "B", "Beta", 4);
    // Slots 1 (no talent) and 3 (rank 0) are dropped along with their leftover names and ranks.
    // The rest is sorted by byte value, capitals before small letters, so "alpha" comes after
    // "Zeta"; id and rank travel with the name.
    item.CompactGroupThreads();
    EXPECT_EQ(item.ThreadCount, 3);
    EXPECT_EQ(item.ThreadTalentNames, (std::array<std::string, 5>{"Beta", "Zeta", "alpha", "", ""}));
    EXPECT_EQ(item.ThreadTalents, (std::array<std::string, 5>{"B", "Z", "A", "", ""}));
    EXPECT_EQ(item.ThreadRanks, (std::array<int16_t, 5>{4, 2, 1, 0, 0}));

    // Compaction leaves an item that is no group alone. This slot has no talent id, and in a group
    // item it would have been cleared.
    PatternItem minor;
    setSlot(minor, 0, "", "Name", 3);
    minor.ThreadCount = 1;
    minor.CompactGroupThreads();
    EXPECT_EQ(minor.ThreadCount, 1);
    EXPECT_EQ(minor.ThreadRanks[0], 3);
    EXPECT_EQ(minor.ThreadTalentNames[0], "Name");
}

TEST(PatternItem, ValidationMessagesRunTogetherInOrder) {
    PatternItem item = groupItem();
    // Lowered below what Group prescribes (5 and 5), which brings the first two messages; the
    // later checks then use these lowered limits, not the prescribed ones.
    item.MaxThreads = 2;
    item.MaxThreadRank = 4;
    setSlot(item, 0, "A", "Alpha", 5);
    setSlot(item, 1, "B", "Beta", 3);
    item.ThreadCount = 2;
    // Four of these are threads, which with the two talent slots makes 6. Against the limit of 4,
    // ranks 6, 7 and 9 are reported and 1 is not. The return value is the number of messages, here
    // 7.
    item.DefenseThreadRanks = {6, 0, 1, 7, 9};
    std::string messages;
    EXPECT_EQ(item.Validate(messages), 7);
    EXPECT_EQ(messages,
              "Incorrect number of threads assigned to PatternItem Banner.\n"
              "Incorrect maximum thread rank assigned to PatternItem Banner.\n"
              "More threads (6) than allowed (2) attached to PatternItem Banner.\n"
              "Too high rank (5) of the thread attached to Alpha from the PatternItem Banner.\n"
              "Too high rank (6) of the Physical Defense thread attached to the PatternItem Banner.\n"
              "Too high rank (7) of the Wound Threashold thread attached to the PatternItem Banner.\n"
              "Too high rank (9) of the Mystic Armor thread attached to the PatternItem Banner.\n");
}

TEST(PatternItem, ValidationOfSpellAndSocialThreadsAndOtherMagnitudes) {
    PatternItem item;
    item.Name = "Cup";
    item.SetMagnitude("Major");
    item.DefenseThreadRanks = {0, 10, 11, 0, 0};
    std::string messages;
    EXPECT_EQ(item.Validate(messages), 3);
    EXPECT_EQ(messages, "More threads (2) than allowed (1) attached to PatternItem Cup.\n"
                        "Too high rank (10) of the Spell Defense thread attached to the PatternItem Cup.\n"
                        "Too high rank (11) of the Social Defense thread attached to the PatternItem Cup.\n");

    PatternItem odd;
    odd.Magnitude = "Legend";
    odd.MaxThreads = 7;
    odd.MaxThreadRank = 2;
    // The string still holds the Cup messages, so this also shows that they are cleared. An
    // unknown magnitude has no prescribed limits to compare 7 and 2 with.
    EXPECT_EQ(odd.Validate(messages), 0);
    EXPECT_EQ(messages, "");
}

TEST(PatternItem, ThreadCountBeyondTheSlotsIsReportedButNeverIndexed) {
    PatternItem item = groupItem();
    // The message repeats the stored 300, but the rank check stops at the fifth slot. Slot 0 has
    // no name, which leaves two spaces in its message.
    item.ThreadCount = 300;
    item.ThreadRanks = {9, 0, 0, 0, 9};
    item.ThreadTalentNames[4] = "Last";
    std::string messages;
    EXPECT_EQ(item.Validate(messages), 3);
    EXPECT_EQ(messages, "More threads (300) than allowed (5) attached to PatternItem Banner.\n"
                        "Too high rank (9) of the thread attached to  from the PatternItem Banner.\n"
                        "Too high rank (9) of the thread attached to Last from the PatternItem Banner.\n");
}
