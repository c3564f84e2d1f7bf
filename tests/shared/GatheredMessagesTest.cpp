// The one box of a file's problems, and the cut of a quoted token.
#include "GatheredMessages.h"
#include "DiceText.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The box of n problems named "problem 1", "problem 2", ...: under a heading from two on, the
// first twenty listed.
std::string boxOf(int n) {
    if (n == 1) return "problem 1";
    std::string box = "The rule table 'T' has " + std::to_string(n) + " problems:";
    for (int i = 1; i <= std::min(n, 20); ++i)
        box += "\nproblem " + std::to_string(i);
    if (n > 20) box += "\nand " + std::to_string(n - 20) + " more.";
    return box;
}

TEST(GatheredMessages, OneProblemInItsOwnWordsSeveralUnderOneHeading) {
    EXPECT_EQ(boxOf(22).substr(boxOf(22).size() - 22), "problem 20\nand 2 more.");
    for (int problems : {0, 1, 2, 20, 21, 25, 10'000}) {
        SCOPED_TRACE(problems);
        ScriptedDialogs script;
        DialogsScope scope(script);
        {
            GatheredMessages gathered("The rule table 'T'");
            for (int i = 1; i <= problems; ++i)
                dialogs().showMessage("problem " + std::to_string(i));
            EXPECT_TRUE(script.messages().empty()); // nothing before the file is done
        }
        EXPECT_EQ(script.messages(), problems == 0 ? std::vector<std::string>{}
                                                   : std::vector<std::string>{boxOf(problems)});
        EXPECT_EQ(&dialogs(), &script); // the instance before is back
    }
}

TEST(GatheredMessages, AProblemMetAgainIsNeitherListedNorCountedTwice) {
    ProblemList problems;
    for (int i = 0; i < 3000; ++i)
        problems.add(i == 1500 ? "another" : "the same");
    EXPECT_EQ(problems.count(), 2);
    EXPECT_EQ(problems.lines(), "the same\nanother");
    // Beyond the ones listed, a repeat is not one more either.
    ProblemList many;
    for (int round = 0; round < 3; ++round)
        for (int i = 1; i <= 25; ++i)
            many.add("problem " + std::to_string(i));
    EXPECT_EQ(many.count(), 25);
    EXPECT_EQ(many.lines().substr(many.lines().size() - 22), "problem 20\nand 5 more.");
    // Four problems, one of them met twice: four, all listed, none more.
    ScriptedDialogs script;
    DialogsScope scope(script);
    {
        GatheredMessages gathered("The character file 'C'");
        for (const char* problem : {"a", "b", "a", "c", "d"})
            dialogs().showMessage(problem);
    }
    EXPECT_EQ(script.messages(),
              std::vector<std::string>{"The character file 'C' has 4 problems:\na\nb\nc\nd"});
}

// Thousands of different problems, each met twice: every one counted once, and after a clear the
// same problems count anew.
TEST(GatheredMessages, ThousandsOfProblemsAreEachCountedOnce) {
    ProblemList problems;
    for (int round = 0; round < 2; ++round) {
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 5000; ++i)
                problems.add("row " + std::to_string(i) + " holds no number");
        EXPECT_EQ(problems.count(), 5000);
        EXPECT_EQ(problems.shown().size(), ProblemList::shownCount);
        EXPECT_EQ(problems.shown().back(), "row 19 holds no number");
        problems.clear();
        EXPECT_TRUE(problems.empty());
    }
}

TEST(GatheredMessages, QuestionsPassStraightThroughAndLongTextsAreCut) {
    ScriptedDialogs script;
    script.answers = {MsgResult::Yes};
    DialogsScope scope(script);
    {
        GatheredMessages gathered("The file 'F'");
        EXPECT_EQ(dialogs().messageDlg("Import?", MsgType::Confirmation, MsgButtons::YesNo), MsgResult::Yes);
        EXPECT_EQ(script.messages(), std::vector<std::string>{"Import?"});
        dialogs().showMessage(std::string(5'000'000, 'x'));
    }
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_LT(script.messages()[1].size(), 1000u);
}

TEST(GatheredMessages, QuotedTokensAreCutToSixtyBytes) {
    EXPECT_EQ(quotedToken("short"), "short");
    EXPECT_EQ(quotedToken(std::string(60, 'a')), std::string(60, 'a'));
    EXPECT_EQ(quotedToken(std::string(61, 'a')), std::string(60, 'a') + "...");
    EXPECT_EQ(quotedToken(std::string(5'000'000, 'b')), std::string(60, 'b') + "...");
}

// A byte that a message box would show as nothing is shown by its code; a line break stays one.
TEST(GatheredMessages, QuotedTokensShowTheirControlBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"Thread\x1AItem", "Thread[0x1A]Item"},
        {"\x01\x7F", "[0x01][0x7F]"},
        {"two\nlines", "two\nlines"},
        {"\xB7\xE9t\xE9", "\xB7\xE9t\xE9"},
        {std::string(59, 'a') + "\x1A\x1A", std::string(59, 'a') + "[0x1A]..."},
    };
    for (const auto& [token, shown] : cases) {
        EXPECT_EQ(quotedToken(token), shown);
        std::string appended = "'";
        appendQuotedToken(appended, token);
        EXPECT_EQ(appended, "'" + shown);
    }
}

TEST(DiceText, TheTablesOwnFormsPassAndOtherTokensDoNot) {
    for (const char* dice : {"", "2D6", "1d4", "D4", "1d4 - 1", "D57 + D4", "10d8+2", "3D6 + 1D4 - 2", "5", " 2d8 "})
        EXPECT_TRUE(isDiceText(dice)) << dice;
    for (const char* other : {"abc", "2D", "d", "+", "2D6 +", "+ 2D6", "2D6 2D6", "2x6", "2D6 * 2", "2D6\n+1",
                              "1d4 - 1 + 1d4 - 1 + 1d4 - 1 + 1d4 - 1 + 1d4", "\xB7\xB7"})
        EXPECT_FALSE(isDiceText(other)) << other;
    EXPECT_EQ(notDiceText(std::string(100, 'q'), 7),
              "'" + std::string(60, 'q') + "...' where the dice of step 7 belong; that step stays empty.");
}
