// Booking money into and out of a character's valuables, the price modes, consolidation, earning
// and the funds text, all counted in whole tenths.
#include "Money.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "CharacterTestTables.h"
#include "Functions.h"

namespace {

using Money::Outcome;
using Money::PriceMode;
using Money::Settings;

// Valuables table: small coin 0.1, large coin 1, a coin of 10, a bead of 5 (no coin kind: not
// worth more than the entry before it), a gem of 25.
class MoneyTest : public ::testing::Test {
  protected:
    // The lookup tables belong to the fixture and the character is held separately, so a test can
    // swap in a fresh character and keep the same coin table.
    CharacterTestTables tables;
    std::unique_ptr<Character> c = std::make_unique<Character>();
    Settings standard;

    MoneyTest() {
        setTable({{"Copper Bit", 0.1},
                  {"Silver Mark", 1},
                  {"Gold Crown", 10},
                  {"Amber Bead", 5},
                  {"Moonstone", 25}});
        c->PendingMoney = 0;
    }

    Lookup& lookup() { return *tables.lookup; }
    // Each call rebuilds the table from index 0 and resets every entry it fills, so no field of an
    // earlier table shows through. The order of the entries matters: the tests address them by
    // index, and the coin kinds are read from the front.
    void setTable(const std::vector<std::pair<const char*, double>>& entries) {
        lookup().ValuableCount = 0;
        for (const auto& [name, cost] : entries) {
            Equipment& e = lookup().Valuables[static_cast<std::size_t>(lookup().ValuableCount++)];
            e = Equipment{};
            e.Name = name;
            e.Cost = cost;
        }
    }
    // Appends a new entry even when the purse already holds one of that name, which is how tests
    // get two entries of one coin. The assertion inside this void helper ends only the helper; the
    // calling test runs on after a failure.
    void give(int tableIndex, int count) {
        Equipment e = lookup().Valuables[static_cast<std::size_t>(tableIndex)];
        e.Count = count;
        ASSERT_TRUE(appendBounded(c->Valuables, c->ValuableCount, e));
    }
    // "name xcount" per valuable, in list order.
    std::vector<std::string> purse() const {
        // Entries with a count of 0 are listed too, so a test can tell "x0" from an entry that was
        // removed.
        std::vector<std::string> out;
        for (int i = 0; i < c->ValuableCount; ++i)
            out.push_back(c->Valuables[static_cast<std::size_t>(i)].Name + " x" +
                          std::to_string(c->Valuables[static_cast<std::size_t>(i)].Count));
        return out;
    }
    using Purse = std::vector<std::string>;
};

TEST(MoneyTenths, RoundingAndPriceStep) {
    EXPECT_EQ(Money::toTenths(0.3), 3);
    EXPECT_EQ(Money::toTenths(2.2), 22);
    // 0.25 is 2.5 tenths. This case separates rounding to even from rounding half up, which would
    // give 3; the 3.5 tenths of the next line become 4 either way.
    EXPECT_EQ(Money::toTenths(0.25), 2); // a tie goes to the even tenth
    EXPECT_EQ(Money::toTenths(0.35), 4);
    EXPECT_EQ(Money::toTenths(-12.5), -125);

    Settings s;
    EXPECT_EQ(Money::priceStep(10, s), 100);
    s.priceMode = PriceMode::Free;
    // A free price is "no value", not 0 tenths. A percentage of 0 does give 0 tenths, as the last
    // case of the table below shows.
    EXPECT_EQ(Money::priceStep(10, s), std::nullopt);
    s.priceMode = PriceMode::Percentage;
    const struct {
        double amount;
        int percentage;
        Money::Tenths tenths;
    } cases[] = {{10, 150, 150},          {10, 110, 110},           {0.5, 50, 2} /* 0.25 to even */,
                 {0.7, 50, 4} /* 0.35 */, {3.3, 90, 30} /* 2.97 */, {10, 0, 0}};
    // The percentage is applied to the amount before rounding to tenths: 3.3 at 90 % is 2.97,
    // which becomes 30 tenths. Rounding decides only at the end, so 0.7 at 50 % is 0.35 and gives
    // 4.
    for (const auto& k : cases) {
        s.percentage = k.percentage;
        EXPECT_EQ(Money::priceStep(k.amount, s), k.tenths) << k.amount << " at " << k.percentage;
    }
}

TEST(MoneyTenths, PercentageBoxTakesWholeNumbersFromZeroUp) {
    EXPECT_EQ(Money::acceptedPercentage("150"), 150);
    // Blanks around the number are accepted, and 0 is a valid percentage. Text with anything after
    // the digits, or with no digits, yields no value.
    EXPECT_EQ(Money::acceptedPercentage(" 0 "), 0);
    EXPECT_EQ(Money::acceptedPercentage("-50"), std::nullopt); // a negative percentage is put back
    EXPECT_EQ(Money::acceptedPercentage("1x"), std::nullopt);
    EXPECT_EQ(Money::acceptedPercentage(""), std::nullopt);
}

// An amount is split over the first two table entries: 2.2 is 22 tenths, so two marks of 10 tenths
// and two bits for the rest. 0.04 rounds to 0 tenths, which books nothing and reports Unchanged.
TEST_F(MoneyTest, ReceiptsGoToLargeThenSmallCoins) {
    const struct {
        double amount;
        Purse expected;
    } cases[] = {{1, {"Silver Mark x1"}},
                 {0.1, {"Copper Bit x1"}},
                 {2.2, {"Silver Mark x2", "Copper Bit x2"}},
                 {0.3, {"Copper Bit x3"}}, // no piece lost to a floor
                 {0.04, {}}};
    for (const auto& k : cases) {
        c = std::make_unique<Character>();
        const Money::Result r = Money::ReceiveMoney(*c, lookup(), k.amount, standard);
        EXPECT_EQ(purse(), k.expected) << k.amount;
        EXPECT_EQ(r.outcome, k.expected.empty() ? Outcome::Unchanged : Outcome::Booked) << k.amount;
    }
}

TEST_F(MoneyTest, ReceiptsAddToTheLastEntryOfTheCoin) {
    give(1, 3);
    give(4, 1);
    give(1, 5);
    // Of the two mark entries the later one grows, 5 + 2 = 7, while the first stays at 3. The list
    // keeps its order, since a plain receipt does not sort or merge.
    Money::ReceiveMoney(*c, lookup(), 2, standard);
    EXPECT_EQ(purse(), (Purse{"Silver Mark x3", "Moonstone x1", "Silver Mark x7"}));
}

TEST_F(MoneyTest, ReceiptsPayTheDebtFirst) {
    c->Debt = 8;
    // The outcome tells whether coins were booked. 5 against a debt of 8 leaves 3 owing and no
    // coin, so it is DebtChanged; so is the exact 8 below. With 10.5 a rest of 2.5 reaches the
    // purse, and the outcome becomes Booked.
    EXPECT_EQ(Money::ReceiveMoney(*c, lookup(), 5, standard).outcome, Outcome::DebtChanged);
    EXPECT_DOUBLE_EQ(c->Debt, 3);
    EXPECT_TRUE(purse().empty());

    c->Debt = 8;
    EXPECT_EQ(Money::ReceiveMoney(*c, lookup(), 8, standard).outcome, Outcome::DebtChanged);
    EXPECT_DOUBLE_EQ(c->Debt, 0);
    EXPECT_TRUE(purse().empty());

    c->Debt = 8;
    EXPECT_EQ(Money::ReceiveMoney(*c, lookup(), 10.5, standard).outcome, Outcome::Booked);
    EXPECT_DOUBLE_EQ(c->Debt, 0);
    EXPECT_EQ(purse(), (Purse{"Silver Mark x2", "Copper Bit x5"}));
}

TEST_F(MoneyTest, FreeAndZeroBookNothing) {
    give(1, 5);
    c->Debt = 2;
    Settings free;
    free.priceMode = PriceMode::Free;
    EXPECT_EQ(Money::ReceiveMoney(*c, lookup(), 10, free).outcome, Outcome::Unchanged);
    EXPECT_EQ(Money::PayMoney(*c, lookup(), 10, free).outcome, Outcome::Unchanged);
    EXPECT_EQ(Money::ReceiveMoney(*c, lookup(), 0, standard).outcome, Outcome::Unchanged);
    EXPECT_EQ(Money::PayMoney(*c, lookup(), 0, standard).outcome, Outcome::Unchanged);
    // A negative receipt is not turned into a payment: both the purse and the debt of 2 stay as
    // they were.
    EXPECT_EQ(Money::ReceiveMoney(*c, lookup(), -3, standard).outcome, Outcome::Unchanged);
    EXPECT_EQ(purse(), Purse{"Silver Mark x5"});
    EXPECT_DOUBLE_EQ(c->Debt, 2);
}

TEST_F(MoneyTest, PercentageModeOnBuyingAndSellingBack) {
    give(2, 3); // 30 silver
    Settings percent;
    percent.priceMode = PriceMode::Percentage;
    percent.percentage = 150;
    // 150 % of 10 is 15, so 30 falls to 15, and the same percentage on the way back restores 30.
    // The total is compared, not the coins, because change alters which coins are held.
    Money::PayMoney(*c, lookup(), 10, percent);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 15);
    Money::ReceiveMoney(*c, lookup(), 10, percent);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 30);
}

TEST_F(MoneyTest, PaymentsSpendInListOrderAndGiveChange) {
    give(1, 1);
    EXPECT_EQ(Money::PayMoney(*c, lookup(), 0.9, standard).outcome, Outcome::Booked);
    // The coin's count reached 0 and the sort dropped it; one small coin came back as change.
    EXPECT_EQ(purse(), Purse{"Copper Bit x1"});
    EXPECT_DOUBLE_EQ(c->Debt, 0);

    c = std::make_unique<Character>();
    give(4, 1); // gem of 25, spent whole
    give(2, 2); // 20 in coins of 10: one taken, change 7.7
    // The gem covers 25 of the 27.3 and one crown the remaining 2.3, which leaves 7.7 as change.
    // In all 45 - 27.3 = 17.7 stays, and the entries end up in table order although the gem was
    // listed first.
    Money::PayMoney(*c, lookup(), 27.3, standard);
    EXPECT_EQ(purse(), (Purse{"Copper Bit x7", "Silver Mark x7", "Gold Crown x1"})); // table order
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 17.7);
}

TEST_F(MoneyTest, PaymentsBeyondTheValuablesBecomeDebt) {
    give(1, 3);
    give(4, 1);
    // The purse holds 3 + 25 = 28, so 12 of the 40 stays owing. With nothing left to set against
    // it, the funds text shows the debt as a negative amount in maroon.
    Money::PayMoney(*c, lookup(), 40, standard);
    EXPECT_TRUE(purse().empty());
    EXPECT_DOUBLE_EQ(c->Debt, 12);
    const Money::Funds funds = Money::ShowFunds(*c);
    EXPECT_EQ(funds.text, "-12 silver");
    EXPECT_TRUE(funds.maroon);
}

TEST_F(MoneyTest, ValuablesOfNoWorthAreKeptWhenPaying) {
    setTable({{"Copper Bit", 0.1}, {"Silver Mark", 1}, {"Keepsake", 0}});
    give(2, 1);
    give(1, 2);
    // The keepsake comes first in the list but adds nothing to the payment, so it is passed over
    // and one mark is spent. The sort then puts the mark ahead of it, following the table.
    Money::PayMoney(*c, lookup(), 1, standard);
    EXPECT_EQ(purse(), (Purse{"Silver Mark x1", "Keepsake x1"}));
}

TEST_F(MoneyTest, ConsolidationTurnsEverythingIntoCoinsLargestFirst) {
    // The bead at index 3 costs 5, not more than the crown's 10, so the coin kinds end there and
    // the gem at index 4 is not one.
    EXPECT_EQ(Money::coinKinds(lookup()), (std::vector<int>{0, 1, 2}));
    give(4, 1);
    give(0, 2);
    // 25 + 0.2 is 252 tenths: two crowns take 200, five marks 50 and two bits the rest. The new
    // list runs from the largest coin down, unlike the table order after a plain payment.
    ASSERT_TRUE(Money::ConsolidateCoins(*c, lookup()));
    EXPECT_EQ(purse(), (Purse{"Gold Crown x2", "Silver Mark x5", "Copper Bit x2"}));
}

TEST_F(MoneyTest, ConsolidationOptionAfterReceiptsAndPayments) {
    Settings consolidating = standard;
    consolidating.consolidateCoins = true;
    give(4, 1);
    // The whole purse is exchanged, not just the receipt: 25 + 1.2 = 26.2. Paying 6.2 from that
    // leaves exactly 20, and no entry with a count of 0 stays behind.
    Money::ReceiveMoney(*c, lookup(), 1.2, consolidating);
    EXPECT_EQ(purse(), (Purse{"Gold Crown x2", "Silver Mark x6", "Copper Bit x2"}));
    Money::PayMoney(*c, lookup(), 6.2, consolidating);
    EXPECT_EQ(purse(), (Purse{"Gold Crown x2"}));
}

TEST_F(MoneyTest, CoinKindsFollowTheTableOrder) {
    // The first entry not worth more than the one before ends the coins: later gems are no coins.
    setTable({{"A", 0.1}, {"B", 1}, {"C", 0.5}, {"D", 0.8}, {"E", 5}});
    EXPECT_EQ(Money::coinKinds(lookup()), (std::vector<int>{0, 1}));
    setTable({{"A", 0.1},
              {"B", 1},
              {"C", 2},
              {"D", 3},
              {"E", 4},
              {"F", 5},
              {"G", 6},
              {"H", 7},
              {"I", 8},
              {"J", 9},
              {"K", 10}});
    // All eleven entries rise in worth, yet only ten count as coin kinds.
    EXPECT_EQ(Money::coinKinds(lookup()).size(), 10u);
    setTable({});
    EXPECT_TRUE(Money::coinKinds(lookup()).empty());
}

TEST_F(MoneyTest, MissingOrWorthlessCoins) {
    // One usable coin serves alone.
    setTable({{"Copper Bit", 0}, {"Silver Mark", 1}});
    // With the small coin worth nothing, the mark is the only unit. 2.5 gives two marks, and the
    // half that no coin can express is dropped.
    Money::ReceiveMoney(*c, lookup(), 2.5, standard);
    EXPECT_EQ(purse(), Purse{"Silver Mark x2"});
    setTable({{"Copper Bit", 0.1}});
    c = std::make_unique<Character>();
    Money::ReceiveMoney(*c, lookup(), 2.5, standard);
    EXPECT_EQ(purse(), Purse{"Copper Bit x25"});

    // No coin of any worth: nothing changes, and the message says so.
    setTable({{"Copper Bit", 0}, {"Silver Mark", 0}, {"Moonstone", 25}});
    c = std::make_unique<Character>();
    give(2, 1);
    c->Debt = 1;
    const Money::Result receipt = Money::ReceiveMoney(*c, lookup(), 5, standard);
    EXPECT_TRUE(receipt.refused());
    EXPECT_FALSE(receipt.message.empty());
    // Paying 5 with a gem of 25 needs 20 back, and neither coin has any worth. The refusal must
    // leave both the gem and the debt of 1 untouched.
    EXPECT_TRUE(Money::PayMoney(*c, lookup(), 5, standard).refused()); // change needed
    EXPECT_EQ(purse(), Purse{"Moonstone x1"});
    EXPECT_DOUBLE_EQ(c->Debt, 1);
    EXPECT_FALSE(Money::ConsolidateCoins(*c, lookup()));
    EXPECT_EQ(purse(), Purse{"Moonstone x1"});
    // No change needed: the payment goes through.
    EXPECT_EQ(Money::PayMoney(*c, lookup(), 25, standard).outcome, Outcome::Booked);
    EXPECT_TRUE(purse().empty());

    setTable({});
    EXPECT_TRUE(Money::ReceiveMoney(*c, lookup(), 5, standard).refused());
    // An empty purse needs no change, so a payment works even without a table: the 5 is added to
    // the debt of 1. A receipt has to be given in coins and is refused.
    EXPECT_EQ(Money::PayMoney(*c, lookup(), 5, standard).outcome, Outcome::Booked); // all debt
    EXPECT_DOUBLE_EQ(c->Debt, 6);
}

TEST_F(MoneyTest, ASixteenthValuableIsRefusedAndNothingChanges) {
    for (int i = 0; i < Character::ValuableCapacity; ++i)
        give(4, 1);
    const Money::Result r = Money::ReceiveMoney(*c, lookup(), 1, standard);
    ASSERT_TRUE(r.refused());
    EXPECT_EQ(r.message, "The list of valuables is full (15 entries): the money cannot be booked.");
    EXPECT_EQ(c->ValuableCount, 15);
    c->Debt = 0.5;
    // Half of the receipt would clear the debt and the other half needs a small-coin entry that
    // has no place. The check on the debt shows that a refusal is all or nothing.
    EXPECT_TRUE(Money::ReceiveMoney(*c, lookup(), 1, standard).refused());
    EXPECT_DOUBLE_EQ(c->Debt, 0.5); // the debt step is undone as well
    // A payment whose change needs a coin entry while all 15 places are taken.
    c->Valuables[14] = lookup().Valuables[1];
    c->Valuables[14].Count = 1;
    // The place of the gem being spent does not count as free for the change, so this is refused
    // although that gem would leave the list. In the payment of 24 below, the change joins an
    // entry that already exists.
    EXPECT_TRUE(Money::PayMoney(*c, lookup(), 24.9, standard).refused()); // change 0.1: no small-coin entry
    EXPECT_EQ(c->ValuableCount, 15);
    EXPECT_EQ(Money::PayMoney(*c, lookup(), 24, standard).outcome, Outcome::Booked); // change 1: to the mark
}

TEST_F(MoneyTest, PayingTheDebt) {
    give(1, 10);
    c->Debt = 3.04;
    // 3.04 is paid as 3.0, and the 0.04 below a tenth does not linger as debt.
    Money::PayDebt(*c, lookup(), standard);
    EXPECT_DOUBLE_EQ(c->Debt, 0);
    EXPECT_DOUBLE_EQ(c->MoneyLeft(), 7);

    c->Debt = 30;
    // Only 7 is left in the purse, so 30 - 7 = 23 stays owing.
    Money::PayDebt(*c, lookup(), standard);
    EXPECT_DOUBLE_EQ(c->Debt, 23); // the uncovered part comes back

    Settings free;
    free.priceMode = PriceMode::Free;
    // Free mode clears the debt without touching the purse, which is empty at this point.
    EXPECT_EQ(Money::PayDebt(*c, lookup(), free).outcome, Outcome::DebtChanged);
    EXPECT_DOUBLE_EQ(c->Debt, 0);
}

TEST_F(MoneyTest, Earning) {
    Settings s = standard;
    s.autoPayDebts = false;
    // The amount is cut to whole pieces, so "2.9" adds two. Automatic debt payment is off here to
    // keep the effect of earning apart from it.
    EXPECT_EQ(Money::EarnMoney(*c, lookup(), 4, "2.9", s).outcome, Outcome::Booked);
    EXPECT_EQ(purse(), Purse{"Moonstone x2"});
    Money::EarnMoney(*c, lookup(), 4, "-1", s);
    EXPECT_EQ(purse(), Purse{"Moonstone x1"});
    // Lowering stops at 0 and keeps the entry as "x0", since earning alone does not sort the list.
    Money::EarnMoney(*c, lookup(), 4, "-5", s); // never below 0
    EXPECT_EQ(purse(), Purse{"Moonstone x0"});
    Money::EarnMoney(*c, lookup(), 1, "-5", s); // nothing to lower: nothing appended
    EXPECT_EQ(purse(), Purse{"Moonstone x0"});

    EXPECT_EQ(Money::EarnMoney(*c, lookup(), 1, "abc", s).outcome, Outcome::Unchanged);
    EXPECT_EQ(Money::EarnMoney(*c, lookup(), -1, "5", s).outcome, Outcome::Unchanged); // no currency chosen
    // The table has five entries, so index 5 is the first one past its end.
    EXPECT_EQ(Money::EarnMoney(*c, lookup(), 5, "5", s).outcome, Outcome::Unchanged);
    EXPECT_EQ(purse(), Purse{"Moonstone x0"});
}

TEST_F(MoneyTest, EarningPaysTheDebtAndConsolidates) {
    c->Debt = 4;
    // The earned crown of 10 goes towards the debt of 4 and comes back as 6 in marks.
    Money::EarnMoney(*c, lookup(), 2, "1", standard);
    EXPECT_EQ(purse(), Purse{"Silver Mark x6"});
    EXPECT_DOUBLE_EQ(c->Debt, 0);

    c = std::make_unique<Character>();
    c->Debt = 4;
    Settings free;
    free.priceMode = PriceMode::Free;
    Money::EarnMoney(*c, lookup(), 1, "2", free); // the debt is cleared without spending anything
    EXPECT_EQ(purse(), Purse{"Silver Mark x2"});
    EXPECT_DOUBLE_EQ(c->Debt, 0);

    Settings consolidating = standard;
    consolidating.consolidateCoins = true;
    // 85 bits are 8.5; with the two marks from before that makes 10.5, exchanged into one crown
    // and five bits.
    Money::EarnMoney(*c, lookup(), 0, "85", consolidating);
    EXPECT_EQ(purse(), (Purse{"Gold Crown x1", "Copper Bit x5"}));
}

TEST_F(MoneyTest, FundsText) {
    EXPECT_EQ(Money::ShowFunds(*c).text, "0 silver");
    give(2, 2);
    c->Debt = 5;
    Money::Funds funds = Money::ShowFunds(*c);
    // While the purse covers the debt, the text shows the 15 left after it and names the debt as
    // well.
    EXPECT_EQ(funds.text, "15 silver, debt 5");
    EXPECT_FALSE(funds.maroon);
    EXPECT_DOUBLE_EQ(funds.moneyLeft, 15);

    c = std::make_unique<Character>();
    c->Debt = 12.5;
    funds = Money::ShowFunds(*c);
    EXPECT_EQ(funds.text, "-12.5 silver");
    EXPECT_TRUE(funds.maroon);

    c->Debt = 0.04; // rounded away by the money left
    funds = Money::ShowFunds(*c);
    EXPECT_EQ(funds.text, "0 silver");
    // This switch is global, so it is set back at the end; otherwise later tests would format
    // numbers with a comma.
    DecimalPointIsDot = false;
    give(0, 5);
    EXPECT_EQ(Money::ShowFunds(*c).text, "0,5 silver");
    DecimalPointIsDot = true;
}

} // namespace
