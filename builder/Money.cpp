/*
 * Books receipts, payments, debts and earnings against a character's valuables, counting in whole
 * tenths of silver so that sums stay exact. An operation copies valuables and debt into a Purse
 * and changes only that copy. What cannot be booked is thrown as Failure, which book turns into a
 * refusal; the copy goes back to the character only on success. Payments may produce change or new
 * debt. Consolidation comes after the other steps, because it rebuilds the list and makes earlier
 * slot numbers worthless.
 */
#include "Money.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

namespace Money {

namespace {

// consolidate writes one entry per kind without looking for room, so this must not exceed
// Character::ValuableCapacity.
constexpr int CoinKindCapacity = 10;

const std::string FullMessage = "The list of valuables is full (15 entries): the money cannot be booked.";
const std::string NoCoinMessage =
    "The valuables table holds no coin of any worth: the money cannot be booked.";
const std::string TooLargeMessage = "The amount is too large to be booked.";

// The character's valuables and debt as an operation works on them; written back only when the
// whole operation succeeded.
struct Purse {
    Character::List<Equipment, Character::ValuableCapacity> items{};
    int count = 0;
    Tenths debt = 0;
    bool sortAfter = false; // the payment ends with Character::SortValuables

    explicit Purse(const Character& c)
        : items(c.Valuables), count(usedCount(c.ValuableCount, c.Valuables.size())), debt(toTenths(c.Debt)) {}

    void storeInto(Character& c, const Lookup& lookup) const {
        c.Valuables = items;
        c.ValuableCount = count;
        c.Debt = toSilver(debt);
        if (sortAfter) c.SortValuables(lookup);
    }
    Equipment& at(int i) { return items[static_cast<std::size_t>(i)]; }
    std::span<Equipment> entries() { return used(items, count); }
    void remove(int i) { removeUsed(items, count, i); }
};

// Only book catches this, so payOut and addPieces must run inside the steps given to it.
struct Failure {
    std::string message;
};

int tableCount(const Lookup& lookup) {
    return std::clamp(lookup.ValuableCount, 0, Lookup::ValuableCapacity);
}
const Equipment& tableEntry(const Lookup& lookup, int i) {
    return lookup.Valuables[static_cast<std::size_t>(i)];
}
Tenths costOf(const Equipment& item) {
    return toTenths(item.Cost);
}

// The coins of receipts and change, most valuable first: table entries 1 and 0, each only when
// worth more than 0.
std::vector<int> changeCoins(const Lookup& lookup) {
    std::vector<int> coins;
    for (int i : {1, 0})
        if (i < tableCount(lookup) && costOf(tableEntry(lookup, i)) > 0) coins.push_back(i);
    // If entry 0 costs more than entry 1 the order turns round, since payOut must start with the
    // dearer coin.
    if (coins.size() == 2 && costOf(tableEntry(lookup, 0)) > costOf(tableEntry(lookup, 1)))
        std::swap(coins[0], coins[1]);
    return coins;
}

// The character's last entry of that table entry's item name, -1 for none.
int lastEntryNamed(Purse& purse, const std::string& name) {
    int found = -1;
    for (auto [i, entry] : indexed(purse.entries()))
        if (entry.Name == name) found = i;
    return found;
}

// Adds pieces to the entry at slot, or appends a copy of the table entry (slot then names it).
void addPieces(Purse& purse, const Lookup& lookup, int tableIndex, int& slot, Tenths pieces) {
    if (slot < 0) {
        if (purse.count >= Character::ValuableCapacity) throw Failure{FullMessage};
        Equipment copy = tableEntry(lookup, tableIndex);
        copy.Count = 0;
        slot = purse.count++;
        purse.at(slot) = copy;
    }
    Equipment& entry = purse.at(slot);
    // The sum is checked in the wide type before it is narrowed to int. Pieces may be negative, as
    // EarnMoney also takes coins away through this call.
    if (static_cast<Tenths>(entry.Count) + pieces > std::numeric_limits<int>::max())
        throw Failure{TooLargeMessage};
    entry.Count += static_cast<int>(pieces);
}

// Pays an amount out in the change coins (to the entries the slots name, or appended copies);
// a rest below the smallest coin is dropped. slots[i] belongs to table entry i (0 or 1).
void payOut(Purse& purse, const Lookup& lookup, Tenths amount, std::array<int, 2>& slots) {
    if (amount <= 0) return;
    const std::vector<int> coins = changeCoins(lookup);
    if (coins.empty()) throw Failure{NoCoinMessage};
    // An amount of 237 with coins worth 100 and 10 gives 2 and 3 pieces; the rest of 7 is lost.
    // changeCoins returns only coins worth more than 0, so the division never meets a zero.
    for (int coin : coins) {
        const Tenths value = costOf(tableEntry(lookup, coin));
        if (amount < value) continue;
        const Tenths pieces = amount / value;
        addPieces(purse, lookup, coin, slots[static_cast<std::size_t>(coin)], pieces);
        amount -= pieces * value;
    }
}

std::array<int, 2> coinSlots(Purse& purse, const Lookup& lookup) {
    std::array<int, 2> slots{-1, -1};
    for (int i = 0; i < 2 && i < tableCount(lookup); ++i)
        slots[static_cast<std::size_t>(i)] = lastEntryNamed(purse, tableEntry(lookup, i).Name);
    return slots;
}

bool consolidate(Purse& purse, const Lookup& lookup) {
    const std::vector<int> kinds = coinKinds(lookup);
    // Without a coin of worth the valuables would be exchanged for nothing, so the purse stays as
    // it is.
    if (std::none_of(kinds.begin(), kinds.end(), [&](int k) { return costOf(tableEntry(lookup, k)) > 0; }))
        return false;
    // Everything in the list goes into the total, coins or not, and comes back as coins.
    Tenths total = 0;
    for (const Equipment& entry : purse.entries())
        total += static_cast<Tenths>(entry.Count) * costOf(entry);
    Purse coins = purse;
    coins.items = {};
    coins.count = 0;
    // The kinds rise in cost, so walking backwards starts with the dearest: a total of 1234 with
    // costs 1, 10 and 100 gives 12, 3 and 4 pieces. Worth beyond the int range of one count passes
    // on to the next cheaper kind.
    for (auto k = kinds.rbegin(); k != kinds.rend(); ++k) {
        const Tenths value = costOf(tableEntry(lookup, *k));
        if (value <= 0 || total < value) continue;
        const Tenths pieces = std::min<Tenths>(total / value, std::numeric_limits<int>::max());
        Equipment copy = tableEntry(lookup, *k);
        copy.Count = static_cast<int>(pieces);
        coins.at(coins.count++) = copy;
        total -= pieces * value;
    }
    purse.items = coins.items;
    purse.count = coins.count;
    return true;
}

// The payment after the price step.
void pay(Purse& purse, const Lookup& lookup, Tenths amount, const Settings& settings) {
    // Noted before anything is spent, so that change can go back to entries already there.
    std::array<int, 2> slots = coinSlots(purse, lookup);
    int i = 0;
    while (i < purse.count && amount > 0) {
        Equipment& entry = purse.at(i);
        const Tenths cost = costOf(entry);
        const Tenths worth = static_cast<Tenths>(entry.Count) * cost;
        if (cost <= 0 || worth <= 0) { // worth nothing: no money to spend, and kept
            ++i;
            continue;
        }
        if (worth > amount) {
            // Rounds up to whole pieces: 25 due from pieces worth 10 takes 3 and leaves amount at
            // -5, which is paid out as change below. Because the entry is worth more than the
            // amount, pieces cannot exceed its Count.
            const Tenths pieces = (amount + cost - 1) / cost;
            entry.Count -= static_cast<int>(pieces);
            amount -= pieces * cost;
            break;
        }
        amount -= worth;
        // The next entry moves into place i, so i is not raised, and slots behind it shift down by
        // one.
        purse.remove(i);
        for (int& slot : slots) {
            if (slot == i)
                slot = -1;
            else if (slot > i)
                --slot;
        }
    }
    if (amount < 0) payOut(purse, lookup, -amount, slots);
    // Whatever the valuables could not cover becomes debt.
    if (amount > 0) purse.debt += amount;
    if (settings.consolidateCoins)
        consolidate(purse, lookup);
    else
        purse.sortAfter = true;
}

// Clears the debt and pays it through the price step; false when nothing was to pay.
bool payDebt(Purse& purse, const Lookup& lookup, const Settings& settings) {
    // The price is worked out before the debt is cleared, and the debt is cleared before paying,
    // because pay adds any shortfall to it. A debt of 100 tenths at 50 percent costs 50; with
    // valuables worth 30, a debt of 20 remains. In Free mode the debt goes without payment.
    const std::optional<Tenths> price = priceStep(toSilver(purse.debt), settings);
    purse.debt = 0;
    if (!price || *price <= 0) return false;
    pay(purse, lookup, *price, settings);
    return true;
}

// Runs the steps on the purse and stores it into the character, or refuses and changes nothing.
template <class Steps> Result book(Character& character, const Lookup& lookup, Purse& purse, Steps steps) {
    try {
        steps();
    } catch (const Failure& failure) {
        return Result{Outcome::Refused, failure.message};
    }
    purse.storeInto(character, lookup);
    return {Outcome::Booked, {}};
}

} // namespace

Tenths toTenths(double silver) {
    const double scaled = std::nearbyint(silver * 10.0); // the default rounding: ties to even
    // Only NaN differs from itself. Neither it nor a double beyond the integer's range has a
    // defined conversion, hence this test and the clamp.
    if (!(scaled == scaled)) return 0;
    constexpr double bound = 9.0e17;
    return static_cast<Tenths>(std::clamp(scaled, -bound, bound));
}

double toSilver(Tenths tenths) {
    return static_cast<double>(tenths) / 10.0;
}

std::optional<Tenths> priceStep(double amount, const Settings& settings) {
    if (settings.priceMode == PriceMode::Free) return std::nullopt;
    const Tenths tenths = toTenths(amount);
    if (settings.priceMode == PriceMode::Standard) return tenths;
    // amount x p / 100 to the nearest tenth, ties to even, in whole numbers.
    const Tenths product = tenths * settings.percentage;
    // Truncates towards zero, so the correction steps away from zero. At 50 percent, 25 tenths
    // give 12 rest 50 and stay at the even 12, while 35 give 17 rest 50 and go to 18.
    Tenths quotient = product / 100;
    const Tenths rest = product % 100;
    if (2 * std::abs(rest) > 100 || (2 * std::abs(rest) == 100 && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return quotient;
}

std::optional<int> acceptedPercentage(const std::string& text) {
    const std::optional<int> value = toInteger(text);
    // 0 is accepted and makes prices 0, which receipts and payments treat as nothing to do; there
    // is no upper limit here.
    if (!value || *value < 0) return std::nullopt;
    return value;
}

std::vector<int> coinKinds(const Lookup& lookup) {
    std::vector<int> kinds;
    const int count = tableCount(lookup);
    if (count == 0) return kinds;
    // Entry 0 is taken whatever its cost, so callers check for worth themselves. Costs of 1, 10,
    // 100, 50 and 200 give kinds 0, 1 and 2.
    kinds.push_back(0);
    // The coins are the leading run of rising costs; the first entry not worth more than the one
    // before it ends the walk, so that gems listed later never become coins.
    for (int e = 1; e < count && static_cast<int>(kinds.size()) < CoinKindCapacity; ++e) {
        if (costOf(tableEntry(lookup, e)) <= costOf(tableEntry(lookup, e - 1))) break;
        kinds.push_back(e);
    }
    return kinds;
}

Result ReceiveMoney(Character& character, const Lookup& lookup, double amount, const Settings& settings) {
    const std::optional<Tenths> price = priceStep(amount, settings);
    if (!price || *price <= 0) return {};
    Tenths rest = *price;
    Purse purse(character);
    // Debt is served first: 30 received against a debt of 50 leaves 20 and adds no coins.
    if (purse.debt > 0) {
        if (rest < purse.debt) {
            purse.debt -= rest;
            purse.storeInto(character, lookup);
            return {Outcome::DebtChanged, {}};
        }
        rest -= purse.debt;
        // Only the purse's debt is cleared, so a refusal further down leaves the character's debt
        // in place.
        purse.debt = 0;
    }
    if (rest == 0) {
        purse.storeInto(character, lookup);
        return {Outcome::DebtChanged, {}};
    }
    return book(character, lookup, purse, [&] {
        std::array<int, 2> slots = coinSlots(purse, lookup);
        payOut(purse, lookup, rest, slots);
        if (settings.consolidateCoins) consolidate(purse, lookup);
    });
}

Result PayMoney(Character& character, const Lookup& lookup, double amount, const Settings& settings) {
    const std::optional<Tenths> price = priceStep(amount, settings);
    if (!price || *price <= 0) return {};
    Purse purse(character);
    return book(character, lookup, purse, [&] { pay(purse, lookup, *price, settings); });
}

Result PayDebt(Character& character, const Lookup& lookup, const Settings& settings) {
    Purse purse(character);
    const Tenths debt = purse.debt;
    bool paid = false;
    const Result result = book(character, lookup, purse, [&] { paid = payDebt(purse, lookup, settings); });
    if (result.refused() || paid) return result;
    // book has already stored the cleared debt by now; this only reports the change although
    // nothing was paid.
    return {debt != 0 ? Outcome::DebtChanged : Outcome::Unchanged, {}};
}

bool ConsolidateCoins(Character& character, const Lookup& lookup) {
    Purse purse(character);
    if (!consolidate(purse, lookup)) return false;
    purse.storeInto(character, lookup);
    return true;
}

Result EarnMoney(Character& character, const Lookup& lookup, int currencyIndex, const std::string& amountText,
                 const Settings& settings) {
    const std::optional<double> amount = IsFloat(amountText) ? toFloat(amountText) : std::nullopt;
    if (!amount || currencyIndex < 0 || currencyIndex >= tableCount(lookup)) return {};
    constexpr double limit = std::numeric_limits<int>::max();
    // Cuts the fraction off towards zero, 2.9 to 2 and -2.9 to -2, and holds the number in the int
    // range of Count. Earned pieces do not go through the price step.
    const auto pieces = static_cast<Tenths>(std::clamp(std::trunc(*amount), -limit, limit));
    const Equipment& currency = tableEntry(lookup, currencyIndex);
    Purse purse(character);
    return book(character, lookup, purse, [&] {
        int slot = -1;
        // Takes the first entry of that name, while coinSlots takes the last.
        for (auto [i, entry] : indexed(purse.entries()))
            if (entry.Name == currency.Name) {
                slot = i;
                break;
            }
        if (slot >= 0) { // a count never falls below 0 (one that is already negative stays)
            // With 5 held, -8 becomes -5 and the count ends at 0.
            const Tenths held = std::max(purse.at(slot).Count, 0);
            addPieces(purse, lookup, currencyIndex, slot, std::max<Tenths>(pieces, -held));
        } else if (pieces > 0) {
            addPieces(purse, lookup, currencyIndex, slot, pieces);
        }
        // Debts are paid once the new coins are in, so that these can be spent on them, and before
        // the consolidation rebuilds the list.
        if (settings.autoPayDebts) payDebt(purse, lookup, settings);
        if (settings.consolidateCoins) consolidate(purse, lookup);
    });
}

Funds ShowFunds(Character& character) {
    Funds funds;
    funds.moneyLeft = character.MoneyLeft() + 0.0; // no "-0" for an empty purse
    const double debt = character.Debt + 0.0;
    if (debt == 0.0) {
        funds.text = generalNumberText(funds.moneyLeft) + " silver";
    } else if (toTenths(funds.moneyLeft) == -toTenths(debt)) {
        // The match is made in tenths, so tiny differences between doubles do not matter. The text
        // leaves the debt out because the amount shown already equals it, and maroon marks the
        // case.
        funds.text = generalNumberText(funds.moneyLeft) + " silver";
        funds.maroon = true;
    } else {
        funds.text = generalNumberText(funds.moneyLeft) + " silver, debt " + generalNumberText(debt);
    }
    return funds;
}

} // namespace Money
