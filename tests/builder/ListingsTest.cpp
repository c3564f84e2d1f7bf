// Small cases of the full listing and the short description: initiative with worn pieces,
// recovery, forging, penalties, base texts, money, debt, prefixes, missiles, thread-item
// options, the Used marks, and what the listings change in the character.
#include <clocale>
#include <functional>

#include "Functions.h"
#include "ListingContext.h"
#include "ListingFixture.h"

namespace {

using listingtest::ListingTest;

// Needs the whole paragraph to match, tabs and leading spaces included.
bool hasLine(const RecordingRichText& sink, const std::string& text) {
    for (const auto& p : sink.paragraphs)
        if (p.text == text) return true;
    return false;
}
// Counts paragraphs, not occurrences: a paragraph that contains the part twice adds one.
int countLines(const RecordingRichText& sink, const std::string& part) {
    int n = 0;
    for (const auto& p : sink.paragraphs)
        if (p.text.find(part) != std::string::npos) ++n;
    return n;
}

class ListingsTest : public ListingTest {
  public:
    // The base class comes first because it sets services.lookup and installs an empty character,
    // which the sample then replaces.
    void SetUp() override {
        ListingTest::SetUp();
        use(samplecharacter::build(lookup()));
    }
    // Appends the item at position ThreadItemCount and then raises the count. A caller that wants
    // to wear it must therefore read the count before this call. The slot is reset first, so
    // nothing of an earlier item remains, and the modifier goes into the first rank entry.
    ThreadItem& threadItem(const std::string& type, int initiative = 0) {
        ThreadItem& t = ch().ThreadItems[static_cast<std::size_t>(ch().ThreadItemCount++)];
        t = ThreadItem{};
        t.Name = "Item " + type;
        t.ItemType = type;
        t.Ranks.edit()[0].InitiativeModifier = initiative;
        return t;
    }
};

// The initiative is 7 (Dexterity step 7); armour penalty 1, shield penalty 0 in the sample.
TEST_F(ListingsTest, InitiativeWithWornPieces) {
    // One combination of worn pieces. The lines are the paragraphs expected directly below the
    // plain initiative, in order: first the armour alone, then armour with shield, or a shield
    // alone. Values below 1 are raised to 1, so a penalty of 9 gives 7 - 9 = -2 and prints 1.
    struct ListingCase {
        const char* name;
        std::function<void(ListingsTest&)> setup;
        std::vector<std::string> lines;
    };
    // -1 means that nothing is worn. Only the ordinary armour and shield are cleared; the thread
    // pieces stay as the sample has them.
    auto none = [](ListingsTest& t) { t.ch().WornArmor = t.ch().WornShield = -1; };
    const ListingCase cases[] = {
        {"armour", [&](ListingsTest& t) { none(t); t.ch().WornArmor = 0; t.ch().Armors[0].InitiativePenalty = 9; },
         {"\tHide Jerkin\t: 1 / " + lookup().diceText(1)}},
        {"thread armour",
         [&](ListingsTest& t) { none(t); t.ch().WornThreadArmor = t.ch().ThreadItemCount; t.threadItem("Armor", 2); },
         {"\tItem Armor\t: 9 / " + lookup().diceText(9)}},
        {"armour and shield",
         [&](ListingsTest& t) { none(t); t.ch().WornArmor = 0; t.ch().WornShield = 0; t.ch().Shields[0].InitiativePenalty = 2; },
         {"\tHide Jerkin\t: 6 / " + lookup().diceText(6), "\tHide Jerkin, Buckler\t: 4 / " + lookup().diceText(4)}},
        {"thread armour and shield",
         [&](ListingsTest& t) {
             none(t);
             t.ch().WornShield = 0;
             t.ch().Shields[0].InitiativePenalty = 2;
             // Read before threadItem raises the count, so it is the position the new item will
             // get. The modifier is added and the penalty subtracted: 7 - 1 = 6 for the armour,
             // then 6 - 2 = 4 with the shield.
             t.ch().WornThreadArmor = t.ch().ThreadItemCount;
             t.threadItem("Armor", -1);
         },
         {"\tItem Armor\t: 6 / " + lookup().diceText(6), "\tItem Armor, Buckler\t: 4 / " + lookup().diceText(4)}},
        {"armour and thread shield",
         [&](ListingsTest& t) {
             none(t);
             t.ch().WornArmor = 0;
             t.ch().WornThreadShield = t.ch().ThreadItemCount;
             // A thread shield brings a signed modifier in place of a penalty: 7 - 1 = 6 with the
             // jerkin, then 6 - 3 = 3.
             t.threadItem("Shield", -3);
         },
         {"\tHide Jerkin\t: 6 / " + lookup().diceText(6), "\tHide Jerkin, Item Shield\t: 3 / " + lookup().diceText(3)}},
        {"thread armour and thread shield",
         [&](ListingsTest& t) {
             none(t);
             t.ch().WornThreadArmor = t.ch().ThreadItemCount;
             t.threadItem("Armor", -10);
             // The count has grown by one since the armour was added, so the shield gets its own
             // position. The sums are -3 and -13, and both lines print 1.
             t.ch().WornThreadShield = t.ch().ThreadItemCount;
             t.threadItem("Shield", -10);
         },
         {"\tItem Armor\t: 1 / " + lookup().diceText(1), "\tItem Armor, Item Shield\t: 1 / " + lookup().diceText(1)}},
        {"shield alone",
         [&](ListingsTest& t) { none(t); t.ch().WornShield = 0; t.ch().Shields[0].InitiativePenalty = 3; },
         {"\tBuckler\t: 4 / " + lookup().diceText(4)}},
        {"thread shield alone",
         [&](ListingsTest& t) { none(t); t.ch().WornThreadShield = t.ch().ThreadItemCount; t.threadItem("Shield", 1); },
         {"\tItem Shield\t: 8 / " + lookup().diceText(8)}},
        {"indices outside their lists count as none",
         [&](ListingsTest& t) {
             // None of the four values names an entry, neither negative nor too large, so no line
             // may follow the initiative and no piece may be marked as worn.
             t.ch().WornArmor = 7;
             t.ch().WornShield = -5;
             t.ch().WornThreadArmor = 40;
             t.ch().WornThreadShield = 3;
         },
         {}},
    };
    for (const ListingCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh sample for each case, since the setups change penalties and append items that
        // would otherwise carry over.
        use(samplecharacter::build(lookup()));
        k.setup(*this);
        MakeCharacterListing(sink, input());
        int protectedLines = 0;
        std::size_t i = 0;
        while (sink.paragraphs[i].text != "  Initiative\t: 7 / " + lookup().diceText(7)) ++i;
        // The lines for worn pieces start with a tab, so the first paragraph that does not ends
        // the group. One line more than expected makes at() throw, and one too few is caught by
        // the count below.
        for (++i; sink.paragraphs[i].text.rfind("\t", 0) == 0; ++i, ++protectedLines)
            EXPECT_EQ(sink.paragraphs[i].text, k.lines.at(static_cast<std::size_t>(protectedLines)));
        EXPECT_EQ(protectedLines, static_cast<int>(k.lines.size()));
        if (k.lines.empty()) {
            EXPECT_EQ(countLines(sink, "\tArmor Worn"), 0);
            EXPECT_EQ(countLines(sink, "\tShield In Use"), 0);
        }
    }
}

TEST(ListingText, RecoveryMoneyAndUpperCase) {
    using namespace listingtext;
    // Byte BD is the one-half sign in Windows-1252. Zero tests also print as one half, so the text
    // never shows 0.
    EXPECT_EQ(recoveryTests(0), "\xBD");
    EXPECT_EQ(recoveryTests(0.5), "\xBD");
    EXPECT_EQ(recoveryTests(3.0), "3");
    EXPECT_EQ(recoveryTests(3.5), "3\xBD");
    // The separator is a global that other tests read too, so its value is kept here and put back
    // after the comma cases.
    const bool dot = DecimalPointIsDot;
    // 0.1 * 3 is slightly more than 0.3 in binary floating point, so the text shows that the
    // amount is rounded before it is written.
    EXPECT_EQ(money(0.1 * 3), "0.3");
    EXPECT_EQ(money(10), "10");
    EXPECT_EQ(money(-0.0), "0");
    DecimalPointIsDot = false;
    EXPECT_EQ(money(0.1 * 3), "0,3");
    EXPECT_EQ(money(12.5), "12,5");
    DecimalPointIsDot = dot;
    // Windows-1252 pairs whatever the locale; bytes without a capital stay.
    std::setlocale(LC_ALL, "C");
    // The distance between small and capital letter is not constant: E9 becomes C9, but 9A becomes
    // 8A and FF becomes 9F. DF and F7 have no capital in this code page, so a plain subtraction of
    // 20 hex would spoil them.
    EXPECT_EQ(upperCase("elementalist \xE9\xE0\xFE\x9A\x9C\x9E\xFF \xDF\xF7"), "ELEMENTALIST \xC9\xC0\xDE\x8A\x8C\x8E\x9F \xDF\xF7");
}

TEST_F(ListingsTest, ArmourForgingPenaltiesAndBaseTexts) {
    // Indexed by the number of forgings; the empty entries are counts the loop does not use.
    const char* marks[] = {"1", "1 (forged)", "1 (forged twice)", "1 (forged thrice)", "", "", "", "1 (forged 7 times)"};
    for (int forged : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(forged);
        use(samplecharacter::build(lookup()));
        Armor& a = ch().Armors[0];
        a.TimesForged = forged;
        // The unforged case has no penalty, which checks that zero is written as "0" and not with
        // a minus sign.
        a.InitiativePenalty = forged == 0 ? 0 : 2;
        full();
        // Each forging adds one to the second armour value: 3 unforged, 10 after seven times.
        EXPECT_TRUE(hasLine(sink, "    Hide Jerkin\t" + std::string(marks[forged]) + "\t6\t" + std::to_string(3 + forged) +
                                      "\t0\t" + (forged == 0 ? "0" : "-2") + "\tAshenmoor Sample Rules p304 \tArmor Worn"));
    }
    // A base talent that nobody holds gives "+0", a modifier of -1 "-1".
    use(samplecharacter::build(lookup()));
    TalentRules& sidestep = ch().FirstDiscipline.Circles.edit()[2].Talents[1];
    // Stops the test if the sample's talents have been rearranged, before another talent is
    // changed by mistake.
    ASSERT_EQ(sidestep.Identifier, "Sidestep");
    sidestep.BaseTalent = "Nobody";
    sidestep.AttributeModifier = -1;
    full();
    // The step is rank 5 + 7 + 0 - 1 = 11, and the middle column spells out the last three terms.
    EXPECT_EQ(countLines(sink, "  Sidestep\t5\t7+0-1\t11 / "), 1);
}

TEST_F(ListingsTest, MoneyDebtAndFunds) {
    Character& c = ch();
    c.ValuableCount = 1;
    c.Valuables[0].Name = "Copper Bit";
    c.Valuables[0].Cost = 0.1;
    c.Valuables[0].Count = 3;
    c.Debt = 12.34;
    full();
    EXPECT_TRUE(hasLine(sink, "    Copper Bit\t3\t0.01\t0.3"));
    EXPECT_TRUE(hasLine(sink, "    Debt: 12.3"));
    // The listing writes the rounded debt back into the character, so 12.34 is gone after one run.
    // The total follows from the rounded figure: 3 coins at 0.1 make 0.3, and 0.3 - 12.3 = -12.
    EXPECT_DOUBLE_EQ(c.Debt, 12.3);
    EXPECT_TRUE(hasLine(sink, "    Total assets: -12 Silver."));
    // Money left of minus zero is written as 0.
    c.Debt = 0;
    c.ValuableCount = 0;
    brief();
    EXPECT_TRUE(hasLine(sink, "Total funds0 sp"));
    EXPECT_EQ(window->fundsLabel, "0 silver");
}

TEST_F(ListingsTest, ShortDescriptionEntries) {
    Character& c = ch();
    c.Missiles[0].DamageBonus = 2;
    c.Missiles[0].Count = 20;
    brief();
    // The damage bonus comes first, then the number of missiles.
    EXPECT_EQ(countLines(sink, "Short bow arrows (2)(20)"), 1);
    EXPECT_EQ(countLines(sink, "Swor(4) Physical Defense +1"), 1);
    // A first discipline below circle 4 gives no ability lines, whatever the second.
    c.FirstDiscipline.CircleReached = 3;
    // Circle 6 would be enough on its own if the second discipline counted here.
    c.SecondDiscipline.CircleReached = 6;
    brief();
    EXPECT_FALSE(hasLine(sink, "DISCIPLINE ABILITIES"));
}

TEST_F(ListingsTest, ThreadItemOptionsAndUsedMarks) {
    // The lantern (Miscellaneous) grants a held talent and an unknown one; the blade (a weapon)
    // grants Melee Weapons.
    ThreadItemRank& basic = ch().ThreadItems[1].Ranks.edit()[0];
    // The id and its bonus share one index, so the count is raised only in the line that stores
    // the bonus.
    basic.TalentIds[basic.TalentCount] = "Sidestep";
    basic.TalentBonuses[basic.TalentCount++] = 2;
    basic.TalentIds[basic.TalentCount] = "Ghostly";
    basic.TalentBonuses[basic.TalentCount++] = 1;
    // Option 0 counts every thread item, 1 leaves out the weapon and 2 leaves out all of them.
    // Sidestep is 5 + 7 = 12, or 14 with the lantern's bonus of 2. Melee Weapons falls from 17 to
    // 16 as soon as the blade no longer counts. The unknown talent is listed only while the
    // lantern counts.
    struct ListingCase {
        int16_t option;
        const char* sidestep;
        int unknown;
        const char* melee;
    } cases[] = {{0, "14 / ", 1, "17 / "}, {1, "14 / ", 1, "16 / "}, {2, "12 / ", 0, "16 / "}};
    for (const ListingCase& k : cases) {
        SCOPED_TRACE(k.option);
        options.ThreadItemTalents = k.option;
        full();
        EXPECT_EQ(countLines(sink, std::string("  Sidestep\t5\t7\t") + k.sidestep), 1);
        EXPECT_EQ(countLines(sink, std::string("  Melee Weapons\t5\t7\t") + k.melee), 1);
        EXPECT_EQ(countLines(sink, "Unknown Thread Item Talent Ghostly, Bonus 1"), k.unknown);
        EXPECT_EQ(countLines(sink, "\tThread Item Talent"), 0); // every known bonus was taken
    }
    options.ThreadItemListing = 2;
    full();
    EXPECT_EQ(countLines(sink, "THREAD ITEM DESCRIPTIONS"), 0);
}

TEST_F(ListingsTest, TooManyThreadItemTalentsGiveOneMessage) {
    Character& c = ch();
    // 25 items with 10 talents each make 250, of which the listing takes 200 and reports the other
    // 50 in a single message.
    c.ThreadItemCount = 25;
    for (int i = 0; i < 25; ++i) {
        ThreadItem& t = c.ThreadItems[static_cast<std::size_t>(i)];
        t = ThreadItem{};
        for (int k = 0; k < 10; ++k) {
            // Gives the ids T0 to T249, all different, so no two entries share a talent. The
            // listing reports the ones it took as unknown, which makes them countable below.
            t.Ranks.edit()[0].TalentIds[static_cast<std::size_t>(k)] = "T" + std::to_string(i * 10 + k);
            t.Ranks.edit()[0].TalentBonuses[static_cast<std::size_t>(k)] = 1;
        }
        t.Ranks.edit()[0].TalentCount = 10;
    }
    // The items that were worn have just been overwritten, so no worn position may point at their
    // replacements.
    c.WornThreadArmor = c.WornThreadShield = -1;
    full();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], threadTalentOverflowMessage(50));
    EXPECT_EQ(countLines(sink, "Unknown Thread Item Talent "), 200);
}

TEST_F(ListingsTest, WhatTheListingsChange) {
    Character& c = ch();
    window->bloodMagic = 2;
    window->bloodWounds = 1;
    window->depatterning = 4;
    // Taken before the listing runs, so the expectation below also shows that the run leaves the
    // total itself alone. The window's own figure is added only to the stored value: damage + 2.
    const int damage = c.TotalBloodDamage();
    full();
    EXPECT_EQ(c.StoredBloodDamage, damage + 2);
    EXPECT_EQ(c.StoredBloodWounds, c.TotalBloodWounds() + 1);
    EXPECT_EQ(c.StoredDepatterning, c.TotalDepatterning() + 4);
    // Both listings show the funds in the window once per run, so the counter goes from 1 to 2
    // after the short description.
    EXPECT_EQ(window->fundsShown, 1);
    brief();
    EXPECT_EQ(window->fundsShown, 2);
    // Attribute values beyond the table are read at its last row; the number printed is the one computed.
    c.DexterityValue = 400;
    full();
    EXPECT_EQ(countLines(sink, "  Dexterity\t:\t402(400)\t"), 1);
}

// Calls Prepare directly, without writing a listing, because the labels are settled there. A
// talent that both disciplines have must name both in each of its entries, not just in the first
// one found.
TEST_F(ListingsTest, SheetLabelsRelabelEverySharedEntry) {
    Character& c = ch();
    ListingContext listing;
    listing.Prepare(c, lookup(), options, TalentLabels::Sheet);
    // Without this flag the test would pass when the talent is not in the list at all, since the
    // loop would then check nothing.
    bool found = false;
    for (int i = 0; i < listing.TalentListCount; ++i)
        if (listing.TalentList[static_cast<std::size_t>(i)].TalentData.Identifier == "HearthRite") {
            EXPECT_EQ(listing.TalentList[static_cast<std::size_t>(i)].Label, "Swordmaster(1), Elementalist (1)");
            found = true;
        }
    EXPECT_TRUE(found);
}

} // namespace
