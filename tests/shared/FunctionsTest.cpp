// Number checks, the shared random source with the dice, legend-point costs and the hand block.
#include "Functions.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// Sets the global decimal separator for one block and puts the earlier value back on leaving, also
// when a failed ASSERT returns early. The member initialiser of saved runs before the constructor
// body, so it holds the value from before the change.
struct DecimalPointScope {
    bool saved = DecimalPointIsDot;
    explicit DecimalPointScope(bool isDot) { DecimalPointIsDot = isDot; }
    ~DecimalPointScope() { DecimalPointIsDot = saved; }
};

// Hands out a fixed sequence and counts the draws; puts rand() back when done.
struct ScriptedRandom {
    std::vector<int> numbers;
    // Position of the next number to hand out, and so also the number of draws made so far, which
    // the dice tests check.
    std::size_t next = 0;
    explicit ScriptedRandom(std::vector<int> sequence) : numbers(std::move(sequence)) {
        // at() throws once the sequence is used up, so a roll that draws too many dice fails
        // instead of reading past the end. The lambda holds this, so the object must stay where it
        // is until its destructor removes the source.
        setRandomSource([this] { return numbers.at(next++); });
    }
    ~ScriptedRandom() { resetRandomSource(); }
};

struct IntegerCase {
    std::string text;
    bool valid;
    int value;
};

// The bounds are those of a signed 32-bit number, for hex too: $7FFFFFFF is the largest accepted,
// and $80000000 is refused rather than wrapped to a negative value.
TEST(IsInteger, AcceptsTrimmedDecimalAndHexWithin32Bits) {
    const std::vector<IntegerCase> cases = {
        {"12", true, 12},
        {"  12  ", true, 12},
        {"\t-3\n", true, -3},
        {"+7", true, 7},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"$1F", true, 31},
        {"0x1f", true, 31},
        {"0X10", true, 16},
        {"x10", true, 16},
        {"-$10", true, -16},
        {"$7FFFFFFF", true, 2147483647},
        {"", false, 0},
        {"   ", false, 0},
        {"12.5", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"$G", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"$80000000", false, 0},
    };
    for (const IntegerCase& c : cases) {
        EXPECT_EQ(IsInteger(c.text), c.valid) << "text: '" << c.text << "'";
        if (c.valid) {
            // No valid row expects -999, so an empty result shows up as a mismatch.
            EXPECT_EQ(toInteger(c.text).value_or(-999), c.value) << "text: '" << c.text << "'";
        }
    }
}

// pointLocale true means '.' separates the decimals, false means ','. The value is compared only
// where valid is true.
struct FloatCase {
    std::string text;
    bool pointLocale;
    bool valid;
    double value;
};

// The other separator is refused, not converted. Forms that the C library's strtod would take,
// such as inf, nan and 0x10, are refused as well, and so is 1e999, which is too large for a
// double.
TEST(IsFloat, HonoursTheSeparatorOfTheLocale) {
    const std::vector<FloatCase> cases = {
        {"0.75", true, true, 0.75}, {"0.75", false, false, 0},      {"0,75", false, true, 0.75},
        {"0,75", true, false, 0},   {"-2.5", true, true, -2.5},     {"+3", true, true, 3},
        {"120", false, true, 120},  {".5", true, true, 0.5},        {"5.", true, true, 5},
        {"1e3", true, true, 1000},  {"1,5E-2", false, true, 0.015}, {" 2.5 ", true, true, 2.5},
        {"", true, false, 0},       {" ", true, false, 0},          {"abc", true, false, 0},
        {"1.2.3", true, false, 0},  {"1,5", true, false, 0},        {"1e", true, false, 0},
        {"e5", true, false, 0},     {".", true, false, 0},          {"-", true, false, 0},
        {"inf", true, false, 0},    {"nan", true, false, 0},        {"1e999", true, false, 0},
        {"0x10", true, false, 0},   {"1.5x", true, false, 0},
    };
    for (const FloatCase& c : cases) {
        DecimalPointScope scope(c.pointLocale);
        EXPECT_EQ(IsFloat(c.text), c.valid) << "text: '" << c.text << "' point " << c.pointLocale;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(toFloat(c.text).value_or(-999), c.value) << "text: '" << c.text << "'";
        }
    }
}

TEST(GeneralNumberText, ExponentOnlyBelowAHundredThousandthOrFromTenToTheFifteenth) {
    // exact: the value has at most 15 significant digits, so its text reads back as the value.
    const struct {
        double value;
        const char* text;
        bool exact;
    } cases[] = {
        {0, "0", true},
        {120, "120", true},
        {12.5, "12.5", true},
        {-12.5, "-12.5", true},
        {0.1 * 3, "0.3", false},
        {0.00005, "0.00005", true},
        {-0.00005, "-0.00005", true},
        {0.0001, "0.0001", true},
        {0.00012345, "0.00012345", true},
        {0.00001, "0.00001", true},
        {0.000012345678901234, "0.000012345678901234", true},
        {0.0000123456789012345678, "0.0000123456789012346", false},
        {0.0000099999999999999999, "0.00001", false}, // rounds up to the bound
        {0.000009, "9e-06", true},
        {0.0000012345, "1.2345e-06", true},
        {-0.000009, "-9e-06", true},
        {1e-300, "1e-300", true},
        {123456789.125, "123456789.125", true},
        {1234567890.12345678, "1234567890.12346", false},
        {100000000000000, "100000000000000", true},
        {999999999999999, "999999999999999", true},
        {999999999999999.9, "1e+15", false},
        {1e15, "1e+15", true},
        {-1e15, "-1e+15", true},
        {1.5e20, "1.5e+20", true},
    };
    for (const auto& c : cases) {
        const std::string text = generalNumberText(c.value);
        EXPECT_EQ(text, c.text) << c.text;
        // Both sides must give the same double, bit for bit. A row that is not exact is held only
        // to its rounded text: 0.1 * 3 is slightly more than 0.3, is written as 0.3 and reads back
        // as plain 0.3.
        EXPECT_EQ(toFloat(text), std::stod(c.text)) << c.text;
        if (c.exact) {
            EXPECT_EQ(toFloat(text), c.value) << c.text;
        }
    }
    // Declared after the loop because the table's texts are written with a point; it holds to the
    // end of the test. The separator changes in the exponent form too.
    DecimalPointScope comma(false);
    EXPECT_EQ(generalNumberText(0.00005), "0,00005");
    EXPECT_EQ(generalNumberText(0.0000025), "2,5e-06");
    EXPECT_EQ(toFloat("0,00005"), 0.00005);
}

TEST(StartupValues, DecimalPointComesFromTheLocaleAndVersionIsSetOnce) {
    const std::string savedVersion = ProgramVersionText;
    const bool savedDot = DecimalPointIsDot;
    // Holds only while nothing earlier in the same process has set another version and left it
    // there.
    EXPECT_EQ(ProgramVersionText, "1.5.2.3");
    std::setlocale(LC_NUMERIC, "C");
    // Starts from the wrong value, so that the true found below can only come from
    // initStartupValues reading the "C" locale, whose separator is a point.
    DecimalPointIsDot = false;
    initStartupValues("1.5.2");
    EXPECT_EQ(ProgramVersionText, "1.5.2");
    EXPECT_TRUE(DecimalPointIsDot);
    // The checks above are EXPECT, not ASSERT, so a failure still reaches these lines and later
    // tests find the globals as they were.
    ProgramVersionText = savedVersion;
    DecimalPointIsDot = savedDot;
}

// A drawn number n becomes the die n % 6 + 1, so 0, 5 and 11 give 1, 6 and 6. Each script sits in
// its own block because its destructor resets the source, which must happen before the next script
// is installed.
TEST(Dice, FollowTheScriptedSourceAndDrawExactlyTheirDice) {
    {
        ScriptedRandom script({0, 5, 11});
        EXPECT_EQ(Roll3d6(), 1 + 6 + 6);
        EXPECT_EQ(script.next, 3u);
    }
    {
        ScriptedRandom script({0, 1, 2, 3}); // dice 1 2 3 4
        EXPECT_EQ(RollBest3Of4d6(), 2 + 3 + 4);
        EXPECT_EQ(script.next, 4u);
    }
    {
        ScriptedRandom script({5, 0, 0, 4, 0}); // dice 6 1 1 5 1
        EXPECT_EQ(RollBest3Of5d6(), 6 + 5 + 1);
        EXPECT_EQ(script.next, 5u);
    }
    {
        ScriptedRandom script({0, 1, 5, 2, 5, 5}); // dice 1 2 6 3 6 6
        EXPECT_EQ(RollBest3Of6d6(), 18);
        EXPECT_EQ(script.next, 6u);
    }
    {
        // In C++ the remainder keeps the sign: -1 % 6 is -1, so a plain n % 6 + 1 would make these
        // dice 0, 1 and 0, a sum of 1 and below the lowest roll.
        ScriptedRandom script({-1, -6, -7}); // a source outside rand()'s range still gives dice
        const int sum = Roll3d6();
        EXPECT_GE(sum, 3);
        EXPECT_LE(sum, 18);
    }
    ScriptedRandom script({42});
    EXPECT_EQ(randomNumber(), 42);
}

TEST(Dice, StayWithin3To18OnTheLibraryGenerator) {
    resetRandomSource();
    seedRandom(12345);
    using Roll = int (*)();
    const std::array<Roll, 4> rolls = {Roll3d6, RollBest3Of4d6, RollBest3Of5d6, RollBest3Of6d6};
    for (Roll roll : rolls) {
        // Indexed by the sum itself, 0 to 18. The ASSERTs below must stay ahead of the increment,
        // since they stop a sum outside the array from being written.
        std::array<int, 19> seen{};
        for (int i = 0; i < 5000; ++i) {
            const int value = roll();
            ASSERT_GE(value, 3);
            ASSERT_LE(value, 18);
            ++seen[value];
        }
        // The low sums are counted together because they are rare when the best dice are kept: for
        // the best three of six, 28 of 46656 throws give 5 or less, about 3 in 5000 rolls. Another
        // seed could miss them.
        EXPECT_GT(seen[3] + seen[4] + seen[5], 0);
        EXPECT_GT(seen[18], 0);
    }
    // The dice draw from rand() itself: the same seed gives the same numbers.
    seedRandom(7);
    // The order in which the three rand() calls are evaluated is unspecified, but the sum is the
    // same in any order.
    const int first = rand() % 6 + 1 + (rand() % 6 + 1) + (rand() % 6 + 1);
    seedRandom(7);
    EXPECT_EQ(Roll3d6(), first);
}

TEST(LegendPointCost, CumulativeColumnsOverEveryRank) {
    const std::array<int, 5> columns = {1, 2, 3, 5, 8};
    // One row per entry of columns, in the same order. Each step is the sum of the two before it,
    // and the column number is the first step in hundreds: column 1 adds 100, 200, 300, 500, so
    // rank 4 costs 1100; column 2 starts at 200 and reaches 1800.
    const int expected[5][16] = {
        {0, 100, 300, 600, 1100, 1900, 3200, 5300, 8700, 14200, 23100, 37500, 60800, 98500, 159500, 258200},
        {0, 200, 500, 1000, 1800, 3100, 5200, 8600, 14100, 23000, 37400, 60700, 98400, 159400, 258100,
         417800},
        {0, 300, 800, 1600, 2900, 5000, 8400, 13900, 22800, 37200, 60500, 98200, 159200, 257900, 417600,
         676000},
        {0, 500, 1300, 2600, 4700, 8100, 13600, 22500, 36900, 60200, 97900, 158900, 257600, 417300, 675700,
         1093800},
        {0, 800, 2100, 4200, 7600, 13100, 22000, 36400, 59700, 97400, 158400, 257100, 416800, 675200, 1093300,
         1769800},
    };
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (unsigned rank = 0; rank < 16; ++rank)
            EXPECT_EQ(LegendPointCost(columns[c], rank), expected[c][rank])
                << "column " << columns[c] << " rank " << rank;
}

TEST(LegendPointCost, OtherColumnsAndRanksCostNothing) {
    for (int column : {-1, 0, 4, 6, 7, 9, 13})
        EXPECT_EQ(LegendPointCost(column, 3), 0) << column;
    EXPECT_EQ(LegendPointCost(1, 16), 0);
    EXPECT_EQ(LegendPointCost(8, 1000), 0);
    // As unsigned these ranks become huge, 4294967295 here and 4294967281 below. A bound check
    // made after adding an offset could wrap round to a small index and let them through.
    EXPECT_EQ(LegendPointCost(1, static_cast<unsigned>(-1)), 0);
    EXPECT_EQ(LegendPointCost(5, static_cast<unsigned>(-15)), 0);
}

// The head already opens the first cell and the tail closes the last, so row is what stands
// between two lines.
const std::string head = "\n<TABLE WIDTH=\"100%\" class=invisible border=0 cellspacing=0 cellpadding=0>\n"
                         "    <TR><TD class=hand>";
const std::string row = "</TD></TR>\n    <TR><TD class=hand>";
const std::string tail = "</TD></TR>\n</TABLE>";

// The filler goes only into an empty line between two line breaks: an empty first or last line
// stays an empty cell, as "one\n" and "\n\n" show. Only \n breaks a line, so a \r stays in the
// text before it.
TEST(HandBlockHtml, OneRowPerLineAndNbspForEmptyLines) {
    EXPECT_EQ(HandBlockHtml(""), head + tail);
    EXPECT_EQ(HandBlockHtml("one"), head + "one" + tail);
    EXPECT_EQ(HandBlockHtml("one\n\ntwo"), head + "one" + row + "&nbsp" + row + "two" + tail);
    EXPECT_EQ(HandBlockHtml("one\n"), head + "one" + row + tail);
    EXPECT_EQ(HandBlockHtml("a\r\nb"), head + "a\r" + row + "b" + tail);
    EXPECT_EQ(HandBlockHtml("\n\n"), head + row + "&nbsp" + row + tail);
}

// Escaping after the breaking would turn the row tags themselves into text.
TEST(HandBlockHtml, EscapesTheTextBeforeBreakingLines) {
    EXPECT_EQ(HandBlockHtml("<b>Tom & \"Jerry\"</b>\n>"),
              head + "&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;" + row + "&gt;" + tail);
    EXPECT_EQ(htmlEscape("a&b"), "a&amp;b");
}

TEST(AppendBounded, RefusesPastTheCapacity) {
    std::array<int, 2> list{};
    int count = 0;
    EXPECT_TRUE(appendBounded(list, count, 5));
    EXPECT_TRUE(appendBounded(list, count, 6));
    EXPECT_FALSE(appendBounded(list, count, 7));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list[1], 6);
    // A negative count is refused too, as it would write before the start of the list.
    int broken = -1;
    EXPECT_FALSE(appendBounded(list, broken, 7));
}

TEST(Used, SpansTheUsedEntriesWithinTheCapacity) {
    std::array<int, 3> list{4, 5, 6};
    const std::array<int, 3>& constList = list;
    struct Case {
        int count;
        std::size_t size;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 0}}) {
        EXPECT_EQ(used(list, c.count).size(), c.size) << c.count;
        // The span starts at the list's first element even when it is empty, for counts 0 and -1.
        EXPECT_EQ(used(constList, c.count).data(), list.data());
    }
    for (int& value : used(list, 2)) value += 10;
    EXPECT_EQ(list, (std::array<int, 3>{14, 15, 6}));
}

TEST(Indexed, GivesEachUsedEntryWithItsIndex) {
    std::array<int, 4> list{4, 5, 6, 7};
    std::vector<std::pair<int, int>> seen;
    // auto copies the entry, yet value still refers to the list element, so the addition below
    // changes the list while seen keeps the earlier number.
    for (auto [i, value] : indexed(used(list, 3))) {
        seen.emplace_back(i, value);
        value += 10; // a reference into the list
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 4}, {1, 5}, {2, 6}}));
    EXPECT_EQ(list, (std::array<int, 4>{14, 15, 16, 7}));
    // The body runs only if an unused entry is handed out, and then fails the test.
    for (auto entry : indexed(used(list, 0))) ADD_FAILURE() << entry.index;
}

TEST(TrimmedText, RemovesControlBytesButKeepsHighBytes) {
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
    // the a would become part of it. The byte \xA0 is negative where char is signed, so a signed
    // comparison with the space would wrongly trim it.
    EXPECT_EQ(trimmedText(" \t\x01"
                          "a b\xA0\n "),
              "a b\xA0");
    EXPECT_EQ(trimmedText("\x7F"), "\x7F");
    EXPECT_EQ(trimmedText("  "), "");
}

} // namespace
