// The equipment page's money: the price mode and percentage, receipts and payments through the
// Money rules, the pending money of a shown character, earning and the funds label.
#include "MainForm.h"

#include "Controls.h"
#include "Functions.h"
#include "OptionsWindow.h"
#include "RadioGroup.h"
#include "StringGrid.h"
#include "Text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

Money::Settings TMainForm::moneySettings() const {
    Money::Settings s;
    const int mode = equipmentValues.priceMode;
    // Mode 0 is free and 2 is percentage; any other number, 1 included, counts as standard.
    s.priceMode = mode == 0 ? Money::PriceMode::Free : mode == 2 ? Money::PriceMode::Percentage : Money::PriceMode::Standard;
    // A percentage that is not accepted falls back to the last accepted one, so a booking always
    // has a figure to work with.
    s.percentage = Money::acceptedPercentage(equipmentValues.pricePercentage).value_or(lastPricePercentage);
    // Without an options window both switches keep the defaults of Money::Settings.
    if (OptionsForm) {
        s.consolidateCoins = OptionsForm->ConsolidateCoins;
        s.autoPayDebts = OptionsForm->AutoPayDebts;
    }
    return s;
}

// A booking can change the valuables, so a selected one is looked up again by name instead of by
// its old position. The first entry with that name is taken; if there is none, the selection is
// cleared. A selection from the tree needs no search, just its details shown again.
void TMainForm::followValuableSelection() {
    EquipmentSelection& s = equipmentSelection;
    if (s.selectedItemKind != "Valuable") return;
    if (!s.itemFromTree) {
        const Character& c = *currentCharacter;
        int found = -1;
        for (auto [i, valuable] : indexed(used(c.Valuables, c.ValuableCount)))
            if (valuable.Name == s.selectedEquipment.Name) {
                found = i;
                break;
            }
        if (found < 0) {
            ClearEquipmentSelection();
            return;
        }
        EquipmentTab::takeFromInventory(c, "Valuable", found, s);
        // The grid's current row follows the entry (no click runs).
        for (int row = 1; row < InventoryGrid->gridRows(); ++row)
            if (InventoryGrid->cell(2, row) == "Valuable" && InventoryGrid->cell(3, row) == std::to_string(found))
                InventoryGrid->setCurrentGridCell(std::max(InventoryGrid->currentGridCol(), 0), row);
    }
    ShowEquipmentDetails();
}

// Common end of receipts, payments and debt payments: a refusal is reported and nothing is
// redrawn, and a result that asks for no refresh leaves the page alone.
void TMainForm::afterBooking(const Money::Result& result) {
    if (result.refused()) {
        dialogs().messageDlg(result.message, MsgType::Warning, MsgButtons::OK);
        return;
    }
    if (!result.refresh()) return;
    // The grid is filled first because followValuableSelection searches its rows for the new
    // position.
    FillInventoryGrid(); // ends with the funds
    followValuableSelection();
}

void TMainForm::ReceiveMoney(double amount) {
    bookReceipt(amount);
}

Money::Result TMainForm::bookReceipt(double amount) {
    const Money::Result result = Money::ReceiveMoney(*currentCharacter, *lookup, amount, moneySettings());
    afterBooking(result);
    return result;
}

Money::Result TMainForm::PayMoney(double amount) {
    const Money::Result result = Money::PayMoney(*currentCharacter, *lookup, amount, moneySettings());
    afterBooking(result);
    return result;
}

void TMainForm::ConsolidateCoins() {
    if (!Money::ConsolidateCoins(*currentCharacter, *lookup)) return;
    FillInventoryGrid();
    followValuableSelection();
}

void TMainForm::PayDebt() {
    const Money::Result result = Money::PayDebt(*currentCharacter, *lookup, moneySettings());
    afterBooking(result);
    // A changed debt needs the funds label redrawn even when the result asked for no refresh and
    // the grid, which would have done it, was not filled.
    if (result.outcome == Money::Outcome::DebtChanged) ShowFunds();
}

// Turns the pending amount into coins or debt. It does not redraw the grid; ShowCharacter fills it
// straight afterwards.
void TMainForm::BookPendingMoney() {
    Character& c = *currentCharacter;
    // A negative amount is a debt: -30 sets Debt to 30, replacing any earlier value, and leaves
    // nothing pending.
    if (c.PendingMoney < 0) {
        c.Debt = -c.PendingMoney;
        c.PendingMoney = 0;
        return;
    }
    if (c.PendingMoney == 0) return;
    // The starting silver is the character's own: booked at face value whatever the price mode.
    Money::Settings faceValue = moneySettings();
    // Just the price mode is overridden; coin consolidation and debt payment still follow the
    // options.
    faceValue.priceMode = Money::PriceMode::Standard;
    const Money::Result result = Money::ReceiveMoney(c, *lookup, c.PendingMoney, faceValue);
    if (result.refused()) { // kept pending, so that none is lost
        dialogs().messageDlg(result.message, MsgType::Warning, MsgButtons::OK);
        return;
    }
    c.PendingMoney = 0;
}

double TMainForm::ShowFunds() {
    const Money::Funds funds = Money::ShowFunds(*currentCharacter);
    // The text and its colour flag go through equipmentValues, from which the label is then shown;
    // the caller gets the money left as a number.
    equipmentValues.funds = {funds.text, funds.maroon};
    showFundsText();
    return funds.moneyLeft;
}

void TMainForm::PricePercentageCBoxChange() {
    // Picking a percentage also switches to the percentage price mode, item 2.
    PriceAction->setItemIndex(2);
    // Accepted text becomes the new fallback for moneySettings; anything else is replaced in the
    // box by the last accepted percentage.
    if (const std::optional<int> p = Money::acceptedPercentage(fromQString(PricePercentageCBox->currentText())))
        lastPricePercentage = *p;
    else
        PricePercentageCBox->setEditText(QString::number(lastPricePercentage));
}

void TMainForm::SelectBuyAt() {
    PriceAction->setItemIndex(2);
}

void TMainForm::EarnBtnClick() {
    if (filling) return;
    const Money::Result result =
        Money::EarnMoney(*currentCharacter, *lookup, itemIndex(*EarnCurrencyCBox), text(*EarnEdit), moneySettings());
    // An unchanged outcome ends quietly, before the modified flag is set, so the character does
    // not count as edited.
    if (result.outcome == Money::Outcome::Unchanged) return;
    if (result.refused()) {
        dialogs().messageDlg(result.message, MsgType::Warning, MsgButtons::OK);
        return;
    }
    // Reached just by a successful earning. The grid is then redrawn without asking refresh(),
    // unlike in afterBooking.
    modified = true;
    FillInventoryGrid();
    followValuableSelection();
}
