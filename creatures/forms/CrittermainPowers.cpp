// The creature window's powers and equipment lines, and the legend-point suggestion.
#include "Crittermain.h"

#include "Controls.h"
#include "Dialogs.h"
#include "Functions.h"
#include "ListBox.h"
#include "Lookup.h"
#include "SortedListBox.h"
#include "StringGrid.h"
#include "UpDown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace beastwright {

using namespace creature_rules;

// ---- Powers -------------------------------------------------------------------------------------

void TCritterForm::fillPowerGrid() {
    // The stored count is clamped before it sizes the grid, so a count outside 0..PowerCapacity
    // cannot ask for negative or surplus rows.
    const int n = std::clamp(creature_.PowerCount, 0, Creature::PowerCapacity);
    // Row 0 is kept apart from the powers, so three powers take 4 rows. An empty list still gets
    // 2, and its one data row is blanked below because it may hold the last power's text.
    PowerGrid->setGridRows(n > 0 ? n + 1 : 2);
    if (n == 0) {
        PowerGrid->setCell(0, 1, "");
        PowerGrid->setCell(1, 1, "");
    }
    for (auto [k, name] : indexed(used(creature_.PowerNames, creature_.PowerCount))) {
        PowerGrid->setCell(0, k + 1, name);
        PowerGrid->setCell(1, k + 1, std::to_string(creature_.PowerSteps[k]));
    }
}

// Makes the power current: its name, step and dice shown and its grid row selected; -1 for none.
void TCritterForm::makePowerCurrent(int index) {
    // Moving the step spinner or the dice box can run their change handlers. Both return while
    // updating_ is set, so showing a power does not write back into the creature.
    Updating guard(*this);
    if (index < 0 || index >= creature_.PowerCount) {
        // 0 rather than -1 keeps this usable as an array index. With no powers, the handlers stop
        // at their PowerCount test before they use it.
        currentPower_ = 0;
        setText(*PowerLabel, "");
        PowerStep.ud->setPosition(0);
        selectDice(PowerDiceBox, -1);
        PowerGrid->setCurrentGridCell(0, 1);
        return;
    }
    currentPower_ = index;
    const int step = creature_.PowerSteps[static_cast<std::size_t>(index)];
    setText(*PowerLabel, creature_.PowerNames[static_cast<std::size_t>(index)]);
    PowerStep.ud->setPosition(step);
    // The dice box starts at step 1, so step 8 selects item 7. PowerDiceBoxChange adds the 1 back.
    selectDice(PowerDiceBox, step - 1);
    PowerGrid->setCurrentGridCell(0, index + 1);
}

void TCritterForm::PowersAvailableListDblClick() {
    const int selected = PowersAvailableList->itemIndex();
    if (selected < 0) return;
    const std::string name = PowersAvailableList->itemText(selected);
    // A negative index means that there was no room. Otherwise it is the power's place in
    // PowerNames and PowerSteps, which makePowerCurrent needs.
    const int index = addPower(creature_, name);
    if (index < 0) {
        dialogs().showMessage("The creature has " + std::to_string(Creature::PowerCapacity) +
                              " powers, as many as it can hold: '" + name + "' is not added.");
        return;
    }
    // The grid is filled first, because makePowerCurrent selects row index + 1 and that row has to
    // exist by then.
    fillPowerGrid();
    makePowerCurrent(index);
}

void TCritterForm::PowerGridClick(int gridRow) {
    if (creature_.PowerCount <= 0) return;
    // Grid row 3 shows power 2. A click on row 0 gives -1 and is ignored, as is the blank row of
    // an empty list.
    const int index = gridRow - 1;
    if (index < 0 || index >= creature_.PowerCount) return;
    makePowerCurrent(index);
}

void TCritterForm::PowerGridDblClick() {
    if (creature_.PowerCount <= 0 || currentPower_ >= creature_.PowerCount) return;
    const std::string name = creature_.PowerNames[static_cast<std::size_t>(currentPower_)];
    if (dialogs().messageDlg("Forget Power '" + name + "'?", MsgType::Confirmation, MsgButtons::YesNo,
                             MsgResult::No) != MsgResult::Yes)
        return;
    // Removing the last entry would leave currentPower_ pointing past the end, so afterwards the
    // first remaining power is made current, or -1 clears the fields when none is left.
    forgetPower(creature_, currentPower_);
    fillPowerGrid();
    makePowerCurrent(creature_.PowerCount > 0 ? 0 : -1);
}

void TCritterForm::PowerStepEditChange() {
    // The tests against PowerCount matter as much as updating_: with no powers currentPower_ is
    // still 0, and an edit must not reach PowerSteps[0].
    if (updating_ || creature_.PowerCount <= 0 || currentPower_ >= creature_.PowerCount) return;
    const int step = PowerStep.ud->position();
    creature_.PowerSteps[static_cast<std::size_t>(currentPower_)] = step;
    selectDice(PowerDiceBox, step - 1);
    PowerGrid->setCell(1, currentPower_ + 1, std::to_string(step));
}

void TCritterForm::PowerDiceBoxChange() {
    if (updating_ || creature_.PowerCount <= 0 || currentPower_ >= creature_.PowerCount) return;
    const int index = itemIndex(*PowerDiceBox);
    // No selected item gives a negative index, which would otherwise be stored as step 0 or less.
    if (index < 0) return;
    const int step = index + 1;
    creature_.PowerSteps[static_cast<std::size_t>(currentPower_)] = step;
    setQuiet(PowerStep, step);
    PowerGrid->setCell(1, currentPower_ + 1, std::to_string(step));
}

// Shared by the power and equipment lists. It extends only the list of available names; the
// creature gets the entry when the user double-clicks it there.
void TCritterForm::newAvailableName(SortedListBox& list, const std::string& caption, const std::string& prompt,
                                    const std::string& kind) {
    std::string name;
    if (!dialogs().inputQuery(caption, prompt, name) || name.empty()) return;
    // The comparison ignores case, so typing "bite" when "Bite" is listed adds nothing. The
    // message quotes the listed spelling, and that entry is selected instead.
    const int match = findIgnoringCase(list.items(), name);
    if (match >= 0) {
        dialogs().messageDlg("The " + kind + " '" + list.itemText(match) + "' already exists.", MsgType::Information,
                             MsgButtons::OK);
        list.setItemIndex(match);
        return;
    }
    // The list is sorted, so the new name can land anywhere. The position addItem returns is the
    // one to select.
    list.setItemIndex(list.addItem(name));
}

void TCritterForm::NewPowerBtnClick() {
    newAvailableName(*PowersAvailableList, "Beast Wright - New Power", "Power Name", "Power");
}

// ---- Equipment ----------------------------------------------------------------------------------

void TCritterForm::fillEquipmentList() {
    std::vector<std::string> names;
    const int n = std::clamp(creature_.EquipmentCount, 0, Creature::EquipmentCapacity);
    // Only the first n entries are copied. Their order is kept, so a list index is also the index
    // into EquipmentNames that EquipmentListDblClick relies on.
    names.assign(creature_.EquipmentNames.begin(), creature_.EquipmentNames.begin() + n);
    EquipmentList->setItems(names);
}

void TCritterForm::EquipmentAvailableListDblClick() {
    const int selected = EquipmentAvailableList->itemIndex();
    if (selected < 0) return;
    const std::string name = EquipmentAvailableList->itemText(selected);
    if (!addEquipmentLine(creature_, name)) {
        dialogs().showMessage("The creature has " + std::to_string(Creature::EquipmentCapacity) +
                              " equipment lines, as many as it can hold: '" + name + "' is not added.");
        return;
    }
    fillEquipmentList();
}

void TCritterForm::EquipmentListDblClick() {
    const int selected = EquipmentList->itemIndex();
    if (selected < 0 || selected >= creature_.EquipmentCount) return;
    removeEquipmentLine(creature_, selected);
    fillEquipmentList();
}

void TCritterForm::NewEqBtnClick() {
    newAvailableName(*EquipmentAvailableList, "Beast Wright - New Equipment", "Equipment Description", "Equipment");
}

// ---- Legend points ------------------------------------------------------------------------------

int32_t TCritterForm::SuggestLPOfficial() const {
    // The qualification is needed: inside the class the bare name finds this member first and not
    // the rule function of the same name.
    return creature_rules::SuggestLPOfficial(creature_, *lookup_);
}

int32_t TCritterForm::SuggestLPFibonacci() const {
    return creature_rules::SuggestLPFibonacci(creature_, *lookup_);
}

void TCritterForm::SuggestBtnClick() {
    // Both suggestion methods dereference lookup_, so nothing can be suggested until it is set.
    if (!lookup_) return;
    // The caption is the state: "Undo" means that a suggestion has been made and
    // savedLegendPoints_ holds the points from before it.
    if (SuggestBtn->text() == QStringLiteral("Undo")) {
        setText(*LPValueEdit, std::to_string(savedLegendPoints_)); // its handler stores it
        setCaption(*SuggestBtn, "Suggest");
        return;
    }
    // Saved before the edit is touched, since setting its text makes the handler overwrite
    // creature_.LegendPoints.
    savedLegendPoints_ = creature_.LegendPoints;
    const int method = itemIndex(*SuggestMethodBox);
    if (method == 0) setText(*LPValueEdit, std::to_string(SuggestLPOfficial()));
    if (method == 1) setText(*LPValueEdit, std::to_string(SuggestLPFibonacci()));
    setCaption(*SuggestBtn, "Undo");
}

} // namespace beastwright
