// The magic page's group pattern, pattern items and familiar: the single bonds' check boxes and
// lists, the detail panels and their fields, and the familiar window's opening.
#include "MainFormMagic.h"

#include "Controls.h"
#include "FamiliarForm.h"
#include "Filling.h"
#include "Functions.h"
#include "SideWindow.h"
#include "StackedPanels.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace magicpage;

namespace {
// Fills a talent box with the character's talents (rebuilt) and selects the one with the
// identifier; none selected for an empty or unknown identifier.
void fillTalentBox(QComboBox& box, const Character& c, const std::string& identifier) {
    std::vector<std::string> names;
    int chosen = -1;
    for (auto [i, t] : indexed(used(c.AllTalents, c.AllTalentCount))) {
        // The first match wins, so a second talent with the same identifier never moves the
        // selection. Every talent adds one row, matching or not, which keeps a row number equal to
        // the talent's position in AllTalents; chosenTalent depends on that.
        if (chosen < 0 && !identifier.empty() && t.Identifier == identifier) chosen = i;
        names.push_back(t.Name);
    }
    setItems(box, names);
    // Selecting comes after the rows are in place, since the position refers to the new rows.
    setItemIndex(box, chosen);
}

// The talent at a position of a talent box, from the list as it stands; nullptr for none.
const Talent* chosenTalent(const Character& c, const QComboBox& box) {
    // The row is used directly as a position in AllTalents, so the box must have been filled from
    // the list as it now stands. A box without a selection fails the range test and gives nullptr.
    const int at = itemIndex(box);
    if (!inRange(at, usedCount(c.AllTalentCount, c.AllTalents.size()))) return nullptr;
    return &c.AllTalents[static_cast<std::size_t>(at)];
}

// Handed to addEntry and removeEntry below as the way to read an entry's name.
std::string nameOf(const PatternItem& item) {
    return item.Name;
}
} // namespace

// ---- Group pattern ----

void TMainForm::GroupPatternCheckClick() {
    // The group pattern and the familiar share one click routine; they differ in the check box,
    // the list, the Active flag and the click method passed along.
    singleBondCheckClick(*GroupPatternCheck, *GroupPatternList, currentCharacter->GroupPatternBond.Active,
                         &TMainForm::GroupPatternListClick);
}

// Copies the group pattern into its detail panel. While the guard holds the flag, the change
// handlers below return at their first test, so filling the controls does not write back into the
// character.
void TMainForm::GroupPatternListClick() {
    if (filling) return;
    FillingGuard guard(filling);
    Character& c = *currentCharacter;
    GroupPattern& group = c.GroupPatternBond;
    // Compacting has to precede the loop below: control k shows slot k, and the handlers later
    // write to slot k, so the slots must have settled before they are read.
    group.Pattern.CompactGroupThreads(); // showing: the modified flag stays as it is
    // The talent boxes are filled from AllTalents, which is why the list is built first.
    c.BuildTalentList();
    for (int k = 0; k < PatternItem::SlotCapacity; ++k) {
        fillTalentBox(*GroupTalentBox[k], c, group.Pattern.ThreadTalents[static_cast<std::size_t>(k)]);
        GroupTalentUD[k]->setPosition(group.Pattern.ThreadRanks[static_cast<std::size_t>(k)]);
    }
    for (int t = 0; t < PatternItem::DefenseThreadCapacity; ++t)
        GroupDefenseUD[t]->setPosition(group.Pattern.DefenseThreadRanks[static_cast<std::size_t>(t)]);
    setText(*GroupNameEdit, group.GroupName);
    setChecked(*GroupBrokenBox, group.Broken);
    showDescription(*GroupDescriptionMemo, group.Description);
    showMagicPanel(GroupPatternPanel, GroupPatternList);
}

// The list holds the single bond as its row 0, so a new name is written to that row as well as to
// the character.
void TMainForm::GroupNameEditChange() {
    if (filling) return;
    GroupPattern& group = currentCharacter->GroupPatternBond;
    store(modified, group.GroupName, text(*GroupNameEdit));
    setEntry(*GroupPatternList, 0, group.GroupName);
    UpdateStatus();
}

void TMainForm::GroupBrokenBoxClick() {
    if (filling) return;
    GroupPattern& group = currentCharacter->GroupPatternBond;
    // Break and Reset act on the group as a whole, so the flag is not simply copied from the box.
    // The modified flag is then set without comparing old and new.
    if (checked(*GroupBrokenBox)) group.Break();
    else group.Reset();
    modified = true;
    UpdateStatus();
}

void TMainForm::GroupTalentBoxChange(int k) {
    if (filling || !inRange(k, PatternItem::SlotCapacity)) return;
    Character& c = *currentCharacter;
    // With no talent chosen the slot keeps what it had; there is no path here that empties it.
    const Talent* talent = chosenTalent(c, *GroupTalentBox[k]);
    if (!talent) return;
    PatternItem& pattern = c.GroupPatternBond.Pattern;
    // Identifier and name are stored as a pair. The identifier is what fillTalentBox later
    // searches for, so the two must stay in step.
    store(modified, pattern.ThreadTalents[static_cast<std::size_t>(k)], talent->Identifier);
    store(modified, pattern.ThreadTalentNames[static_cast<std::size_t>(k)], talent->Name);
    UpdateStatus();
}

void TMainForm::GroupTalentEditChange(int k) {
    if (filling || !inRange(k, PatternItem::SlotCapacity)) return;
    // The rank comes from the spinner's position, not from the text of the edit, and slot k
    // belongs to spinner k.
    store(modified, currentCharacter->GroupPatternBond.Pattern.ThreadRanks[static_cast<std::size_t>(k)],
          static_cast<int16_t>(GroupTalentUD[k]->position()));
    UpdateStatus();
}

void TMainForm::GroupDefenseEditChange(int thread) {
    if (filling || !inRange(thread, PatternItem::DefenseThreadCapacity)) return;
    // Defense threads have their own rank array and capacity, separate from the talent slots, so
    // the index is tested against DefenseThreadCapacity.
    store(modified, currentCharacter->GroupPatternBond.Pattern.DefenseThreadRanks[static_cast<std::size_t>(thread)],
          static_cast<int16_t>(GroupDefenseUD[thread]->position()));
    UpdateStatus();
}

void TMainForm::GroupDescriptionMemoChange() {
    if (filling) return;
    store(modified, currentCharacter->GroupPatternBond.Description, memoText(*GroupDescriptionMemo));
    UpdateStatus();
}

// ---- Pattern items ----

void TMainForm::PatternItemsListClick() {
    if (filling) return;
    Character& c = *currentCharacter;
    const int at = PatternItemsList->itemIndex();
    // The count is capped at the array's capacity before the test, so a larger count cannot lead
    // past the array. Without a valid row the earlier selection and panel stay as they are.
    if (!inRange(at, std::min(c.PatternItemCount, Character::PatternItemCapacity))) return;
    FillingGuard guard(filling);
    // The item handlers below find their entry through this index, so it has to be set before the
    // user can edit the panel.
    selectedPatternItem = static_cast<int16_t>(at);
    const PatternItem& item = c.PatternItems[static_cast<std::size_t>(at)];
    // The order must match the rows of ItemMagnitudeBox: an item with "Major" matches at m = 1 and
    // selects row 1.
    const char* const magnitudes[] = {"Minor", "Major", "Core"};
    for (int m = 0; m < 3; ++m)
        if (item.Magnitude == magnitudes[m]) setItemIndex(*ItemMagnitudeBox, m); // "Group" keeps the box's choice
    c.BuildTalentList();
    // A pattern item shows and edits just slot 0 of its talent threads, whereas the group pattern
    // uses all SlotCapacity slots.
    fillTalentBox(*ItemTalentBox, c, item.ThreadTalents[0]);
    ItemTalentUD->setPosition(item.ThreadRanks[0]);
    for (int t = 0; t < PatternItem::DefenseThreadCapacity; ++t)
        ItemDefenseUD[t]->setPosition(item.DefenseThreadRanks[static_cast<std::size_t>(t)]);
    setText(*ItemNameEdit, item.Name);
    showDescription(*ItemDescriptionMemo, item.Description);
    showMagicPanel(PatternItemPanel, PatternItemsList);
}

void TMainForm::AddPatternItemBtnClick() {
    Character& c = *currentCharacter;
    // The entry list bundles the array, its count, the list control, the panel and the click
    // method. The remove button passes the same set, so a change to one belongs in both.
    addEntry(*this, EntryList<PatternItem, Character::PatternItemCapacity>{
                        c.PatternItems, c.PatternItemCount, *PatternItemsList, *PatternItemPanel, "Pattern Items",
                        &TMainForm::PatternItemsListClick, nameOf});
}

void TMainForm::KillPatternItemBtnClick() {
    Character& c = *currentCharacter;
    removeEntry(*this, EntryList<PatternItem, Character::PatternItemCapacity>{
                           c.PatternItems, c.PatternItemCount, *PatternItemsList, *PatternItemPanel, "Pattern Items",
                           &TMainForm::PatternItemsListClick, nameOf});
}

namespace {
// Looks the remembered index up afresh for each edit, because the items may have become fewer
// since the click. With two items left, index 2 gives nullptr and the handler does nothing.
PatternItem* selectedItem(Character& c, int16_t index) {
    if (!inRange(index, std::min(c.PatternItemCount, Character::PatternItemCapacity))) return nullptr;
    return &c.PatternItems[static_cast<std::size_t>(index)];
}
} // namespace

void TMainForm::ItemNameEditChange() {
    if (filling) return;
    PatternItem* item = selectedItem(*currentCharacter, selectedPatternItem);
    if (!item) return;
    store(modified, item->Name, text(*ItemNameEdit));
    // Keeps the name in the list equal to the one in the edit.
    setEntry(*PatternItemsList, selectedPatternItem, item->Name);
    UpdateStatus();
}

void TMainForm::ItemMagnitudeBoxChange() {
    if (filling) return;
    PatternItem* item = selectedItem(*currentCharacter, selectedPatternItem);
    // An empty selection has no magnitude to pass on, so the item keeps its own.
    if (!item || itemIndex(*ItemMagnitudeBox) < 0) return;
    // SetMagnitude is not given the modified flag, so comparing the value before and after decides
    // whether the character counts as changed.
    const std::string before = item->Magnitude;
    item->SetMagnitude(text(*ItemMagnitudeBox));
    if (item->Magnitude != before) modified = true;
    UpdateStatus();
}

void TMainForm::ItemTalentBoxChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    PatternItem* item = selectedItem(c, selectedPatternItem);
    const Talent* talent = chosenTalent(c, *ItemTalentBox);
    // Both are needed: the entry to write to and the talent to take identifier and name from.
    if (!item || !talent) return;
    store(modified, item->ThreadTalents[0], talent->Identifier);
    store(modified, item->ThreadTalentNames[0], talent->Name);
    UpdateStatus();
}

void TMainForm::ItemTalentEditChange() {
    if (filling) return;
    PatternItem* item = selectedItem(*currentCharacter, selectedPatternItem);
    if (!item) return;
    store(modified, item->ThreadRanks[0], static_cast<int16_t>(ItemTalentUD->position()));
    UpdateStatus();
}

void TMainForm::ItemDefenseEditChange(int thread) {
    if (filling || !inRange(thread, PatternItem::DefenseThreadCapacity)) return;
    PatternItem* item = selectedItem(*currentCharacter, selectedPatternItem);
    if (!item) return;
    // Spinner and rank share the thread number, the same pairing PatternItemsListClick uses to
    // fill them.
    store(modified, item->DefenseThreadRanks[static_cast<std::size_t>(thread)],
          static_cast<int16_t>(ItemDefenseUD[thread]->position()));
    UpdateStatus();
}

void TMainForm::ItemDescriptionMemoChange() {
    if (filling) return;
    if (PatternItem* item = selectedItem(*currentCharacter, selectedPatternItem))
        store(modified, item->Description, memoText(*ItemDescriptionMemo));
}

// ---- Familiar ----

void TMainForm::FamiliarCheckClick() {
    singleBondCheckClick(*FamiliarCheck, *FamiliarList, currentCharacter->FamiliarData.Active,
                         &TMainForm::FamiliarListClick);
}

void TMainForm::FamiliarListClick() {
    if (filling) return;
    FillingGuard guard(filling);
    showDescription(*FamiliarDescriptionMemo, currentCharacter->FamiliarData.DescriptionText());
    showMagicPanel(FamiliarPanel, FamiliarList);
}

void TMainForm::FamiliarEditBtnClick() {
    if (!FamiliarForm) return;
    // The window is given the current character's familiar before it is shown, so that it does not
    // open with an earlier one.
    FamiliarForm->Familiar = currentCharacter->FamiliarData;
    showSideWindow(*this, *FamiliarForm);
}

// Refreshes the description and the name in row 0 without bringing the familiar's panel forward,
// which FamiliarListClick does.
void TMainForm::showFamiliarDetails() {
    Familiar& familiar = currentCharacter->FamiliarData;
    showDescription(*FamiliarDescriptionMemo, familiar.DescriptionText());
    setEntry(*FamiliarList, 0, familiar.Name);
}
