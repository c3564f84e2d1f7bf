#pragma once
// A character's money: its valuables (coins and other valuables copied from the valuables table,
// each worth its cost in silver per piece) and its debt. These functions are the only ones that
// book or show it. Amounts are counted in whole tenths of a silver, so that no piece is lost to a
// floating-point floor.
//
// Coins: the valuables table's entry 0 is the small coin and entry 1 the large coin of receipts
// and change; a coin whose cost is not above 0 is never used (with only one usable coin it serves
// alone). Consolidation uses up to ten coin kinds found by walking the table.
//
// Every operation is all or nothing: one that would need a sixteenth valuable, or a coin where the
// table has none of any worth, changes nothing and returns Refused with a message for the user.
// None of them sets the modified flag or refreshes a window; the result says what the caller
// must refresh.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Character;
class Lookup;

namespace Money {

using Tenths = std::int64_t;

// Silver to whole tenths, the nearest (a tie goes to the even number); beyond the range of Tenths
// the nearest bound.
Tenths toTenths(double silver);
double toSilver(Tenths tenths);

enum class PriceMode { Free, Standard, Percentage };

// The equipment tab's price mode and the two money options of the options window.
struct Settings {
    PriceMode priceMode = PriceMode::Standard;
    int percentage = 0; // the last percentage accepted from the price box, for PriceMode::Percentage
    bool consolidateCoins = false;
    bool autoPayDebts = true;
};

// The amount a receipt or a payment books under the price mode, in tenths; none under Free.
// Percentage p: amount x p / 100 rounded to a tenth (ties to even).
std::optional<Tenths> priceStep(double amount, const Settings& settings);

// The price box's text as a percentage: a whole number, 0 or above; none puts the last one back.
std::optional<int> acceptedPercentage(const std::string& text);

enum class Outcome {
    Unchanged,   // nothing booked (Free, an amount of 0, no number, no currency chosen)
    DebtChanged, // only the debt changed; the inventory grid and the funds stay as they were
    Booked,      // valuables changed: refill the inventory grid, then show the funds
    Refused,     // nothing changed; show message
};

struct Result {
    Outcome outcome = Outcome::Unchanged;
    std::string message; // set for Refused
    bool refused() const { return outcome == Outcome::Refused; }
    // Whether the caller refreshes the inventory grid, the valuable's details and the funds.
    bool refresh() const { return outcome == Outcome::Booked; }
};

// Books an amount in silver to the character: through the price step, the debt first, then as
// large and small coins; a rest below the small coin's value is dropped. Consolidates the coins
// when settings.consolidateCoins is on. A negative amount books nothing.
Result ReceiveMoney(Character& character, const Lookup& lookup, double amount, const Settings& settings);

// Takes an amount in silver from the character: through the price step, spending the valuables
// in list order and giving change in large and small coins; what they do not cover becomes debt.
// Ends with ConsolidateCoins or, with it off, Character::SortValuables (the main window's tables).
Result PayMoney(Character& character, const Lookup& lookup, double amount, const Settings& settings);

// Pays the debt (rounded to a tenth) out of the valuables through the price step; under Free the
// debt is simply gone; a part the valuables do not cover comes back as debt.
Result PayDebt(Character& character, const Lookup& lookup, const Settings& settings);

// Rewrites every valuable as coins of the coin kinds, largest first; gems and the like turn into
// coins of their worth, a rest below the smallest coin is dropped. False, and nothing changed,
// when the table holds no coin kind of any worth.
bool ConsolidateCoins(Character& character, const Lookup& lookup);

// The earn button: the number in amountText truncated toward zero is added to the character's
// first entry of the valuables-table entry at currencyIndex (a copy is appended when there is
// none); a count never falls below 0. Then PayDebt (autoPayDebts) and ConsolidateCoins
// (consolidateCoins). A text that is no number or an index outside the table does nothing.
Result EarnMoney(Character& character, const Lookup& lookup, int currencyIndex, const std::string& amountText,
                 const Settings& settings);

// The valuables-table positions of the coin kinds that consolidation uses, smallest first: the
// leading entries of the table while each is worth more than the one before it, at most ten.
std::vector<int> coinKinds(const Lookup& lookup);

// The funds label: the money left (Character::MoneyLeft, which rounds the stored debt to a tenth)
// and " silver", or with a debt " silver, debt " and the debt; maroon when no valuable is worth
// anything and the money left is minus the debt.
struct Funds {
    double moneyLeft = 0.0;
    std::string text;
    bool maroon = false;
};
Funds ShowFunds(Character& character);

} // namespace Money
