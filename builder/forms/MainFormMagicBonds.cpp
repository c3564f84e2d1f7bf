// The magic page's blood oaths, peaces and promises and the Blood Sworn bond: their lists, their
// detail panels and the handlers of the detail fields.
#include "MainFormMagic.h"

#include "Controls.h"
#include "Filling.h"
#include "Functions.h"
#include "Promises.h"
#include "StackedPanels.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace magicpage;

namespace {
// The list label is only the other character's name, so every bond type passed here needs a Target
// member. The three bond lists share it, and their Target edits must rename the entry themselves,
// since a label is a copy taken when the list is filled.
template <class Bond> std::string targetOf(const Bond& bond) {
    return bond.Target;
}
} // namespace

// ---- Blood oaths ----

void TMainForm::BloodOathListClick() {
    // Set while code writes to the controls; a list event in that time must not open a panel or
    // move the selection.
    if (filling) return;
    Character& c = *currentCharacter;
    const int at = BloodOathList->itemIndex();
    // No selection gives -1 and stops here. The smaller of count and capacity bounds the index, so
    // a count larger than the fixed array cannot lead past its end.
    if (!inRange(at, std::min(c.BloodOathCount, Character::BloodMagicCapacity))) return;
    // The lines below write to edits, spinners and the memo, whose change handlers would store the
    // half-filled panel back into the oath. The guard makes them return at once.
    FillingGuard guard(filling);
    // The field handlers find their record through this field, not through the list, so it has to
    // name the oath before the panel can be edited.
    selectedBloodOath = static_cast<int16_t>(at);
    const BloodMagic& oath = c.BloodOaths[static_cast<std::size_t>(at)];
    setText(*BloodOathTargetEdit, oath.Target);
    BloodOathDamageUD->setPosition(oath.BloodDamage);
    BloodOathWoundsUD->setPosition(oath.BloodWounds);
    BloodOathDepatterningUD->setPosition(oath.DepatterningRating);
    showDescription(*BloodOathDescription, oath.Description);
    // Deselects the other lists but keeps this one's row, which the Remove button reads.
    showMagicPanel(BloodOathPanel, BloodOathList);
}

// addEntry selects the new row before it raises the count, then calls BloodOathListClick itself.
// The count must be raised by then: for the first oath, index 0 passes the range check only with
// count 1.
void TMainForm::AddBloodOathBtnClick() {
    Character& c = *currentCharacter;
    addEntry(*this, EntryList<BloodMagic, Character::BloodMagicCapacity>{c.BloodOaths, c.BloodOathCount, *BloodOathList,
                                                                          *BloodOathPanel, "Blood Oaths",
                                                                          &TMainForm::BloodOathListClick, targetOf});
}

// Works on the row selected in the list, so nothing happens when another list has taken the
// selection. Removing row 1 of 3 moves record 2 to place 1, clears place 2, leaves a count of 2
// and opens row 0.
void TMainForm::KillBloodOathBtnClick() {
    Character& c = *currentCharacter;
    removeEntry(*this, EntryList<BloodMagic, Character::BloodMagicCapacity>{c.BloodOaths, c.BloodOathCount,
                                                                             *BloodOathList, *BloodOathPanel,
                                                                             "Blood Oaths", &TMainForm::BloodOathListClick,
                                                                             targetOf});
}

namespace {
// The selected bond of a list, or nullptr when the selection field names none.
template <class Bond, std::size_t N> Bond* selected(FixedList<Bond, N>& bonds, int count, int16_t index) {
    // With a count of 2 the indexes 0 and 1 give a record, while -1 and 2 give nullptr. That
    // covers an index left over after the last record was removed: it may still be 0, but the
    // count is 0 too. The pointer names a place in the array, not a bond, because removal shifts
    // the records.
    if (!inRange(index, std::min(count, static_cast<int>(N)))) return nullptr;
    return &bonds[static_cast<std::size_t>(index)];
}
} // namespace

// Runs at each change of the text, so the list entry follows the typing. The entry is rewritten
// even when the stored name was already equal, which costs nothing and sets no modified flag.
void TMainForm::BloodOathTargetEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodMagic* oath = selected(c.BloodOaths, c.BloodOathCount, selectedBloodOath);
    if (!oath) return;
    store(modified, oath->Target, text(*BloodOathTargetEdit));
    setEntry(*BloodOathList, selectedBloodOath, oath->Target);
}

void TMainForm::BloodOathDamageEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodMagic* oath = selected(c.BloodOaths, c.BloodOathCount, selectedBloodOath);
    if (!oath) return;
    // Reads the spinner's position and not the edit's text, so no parsing is needed here. The row
    // is built with limits of 0 and 100, which fit int16_t.
    store(modified, oath->BloodDamage, static_cast<int16_t>(BloodOathDamageUD->position()));
    UpdateStatus();
}

void TMainForm::BloodOathWoundsEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodMagic* oath = selected(c.BloodOaths, c.BloodOathCount, selectedBloodOath);
    if (!oath) return;
    // As with the damage, the position is the value; store leaves the modified flag alone when the
    // number is the same.
    store(modified, oath->BloodWounds, static_cast<int16_t>(BloodOathWoundsUD->position()));
    UpdateStatus();
}

void TMainForm::BloodOathDepatterningEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodMagic* oath = selected(c.BloodOaths, c.BloodOathCount, selectedBloodOath);
    if (!oath) return;
    store(modified, oath->DepatterningRating, static_cast<int16_t>(BloodOathDepatterningUD->position()));
    UpdateStatus();
}

// The memo reports every change of its text, including the clear and refill in showDescription, so
// the filling test keeps a mere selection from emptying the stored description.
void TMainForm::BloodOathDescriptionChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    if (BloodMagic* oath = selected(c.BloodOaths, c.BloodOathCount, selectedBloodOath))
        store(modified, oath->Description, memoText(*BloodOathDescription));
}

// ---- Blood peaces ----

void TMainForm::BloodPeaceListClick() {
    if (filling) return;
    Character& c = *currentCharacter;
    const int at = BloodPeaceList->itemIndex();
    if (!inRange(at, std::min(c.BloodPeaceCount, Character::BloodMagicCapacity))) return;
    // The guard matters most for the two check boxes: setting them from code runs their click
    // handlers, which would uphold, break or reset the peace just being shown.
    FillingGuard guard(filling);
    selectedBloodPeace = static_cast<int16_t>(at);
    const BloodPeace& peace = c.BloodPeaces[static_cast<std::size_t>(at)];
    setText(*BloodPeaceTargetEdit, peace.Target);
    setChecked(*BloodPeaceUpheldBox, peace.Upheld);
    setChecked(*BloodPeaceBrokenBox, peace.Broken);
    showDescription(*BloodPeaceDescription, peace.Description);
    showMagicPanel(BloodPeacePanel, BloodPeaceList);
}

// The record type, array, count, list, panel and click handler must all belong to the same kind of
// bond; the compiler checks only the record type and capacity, not that the list and panel match.
void TMainForm::AddBloodPeaceBtnClick() {
    Character& c = *currentCharacter;
    addEntry(*this, EntryList<BloodPeace, Character::BloodMagicCapacity>{c.BloodPeaces, c.BloodPeaceCount,
                                                                          *BloodPeaceList, *BloodPeacePanel,
                                                                          "Blood Peaces", &TMainForm::BloodPeaceListClick,
                                                                          targetOf});
}

// When the last peace goes, the list is disabled and its panel hidden, while selectedBloodPeace
// keeps its old value; the count of 0 makes the field handlers ignore it.
void TMainForm::KillBloodPeaceBtnClick() {
    Character& c = *currentCharacter;
    removeEntry(*this, EntryList<BloodPeace, Character::BloodMagicCapacity>{c.BloodPeaces, c.BloodPeaceCount,
                                                                             *BloodPeaceList, *BloodPeacePanel,
                                                                             "Blood Peaces",
                                                                             &TMainForm::BloodPeaceListClick, targetOf});
}

void TMainForm::BloodPeaceTargetEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodPeace* peace = selected(c.BloodPeaces, c.BloodPeaceCount, selectedBloodPeace);
    if (!peace) return;
    store(modified, peace->Target, text(*BloodPeaceTargetEdit));
    setEntry(*BloodPeaceList, selectedBloodPeace, peace->Target);
}

// Upheld and Broken exclude each other, and this handler clears the other box when needed. For a
// broken peace: the Broken box is cleared, its handler resets the peace, and only then is the
// peace upheld. Unticking the box resets the peace.
void TMainForm::BloodPeaceUpheldBoxClick() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodPeace* peace = selected(c.BloodPeaces, c.BloodPeaceCount, selectedBloodPeace);
    if (!peace) return;
    if (checked(*BloodPeaceUpheldBox)) {
        // Done without a FillingGuard on purpose of the order here: the Broken box's handler has
        // to run, as it does the reset.
        if (peace->Broken) setChecked(*BloodPeaceBrokenBox, false); // its handler resets the peace
        if (peace->Broken) peace->Reset(); // a box out of step with the peace: upholding never meets a broken one
        peace->Uphold();
    } else {
        peace->Reset();
    }
    // Set without a comparison, because the peace is changed through its own methods and not
    // through store.
    modified = true;
    UpdateStatus();
}

void TMainForm::BloodPeaceBrokenBoxClick() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodPeace* peace = selected(c.BloodPeaces, c.BloodPeaceCount, selectedBloodPeace);
    if (!peace) return;
    if (checked(*BloodPeaceBrokenBox)) {
        peace->Break();
        // Here the other box's handler must stay silent. Without the guard, clearing Upheld would
        // run BloodPeaceUpheldBoxClick, whose unticked branch resets the peace and so undoes the
        // Break just made.
        FillingGuard guard(filling);
        setChecked(*BloodPeaceUpheldBox, false);
    } else {
        peace->Reset();
    }
    modified = true;
    UpdateStatus();
}

void TMainForm::BloodPeaceDescriptionChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    if (BloodPeace* peace = selected(c.BloodPeaces, c.BloodPeaceCount, selectedBloodPeace))
        store(modified, peace->Description, memoText(*BloodPeaceDescription));
}

// ---- Blood promises ----

void TMainForm::BloodPromiseListClick() {
    if (filling) return;
    Character& c = *currentCharacter;
    const int at = BloodPromiseList->itemIndex();
    if (!inRange(at, std::min(c.BloodPromiseCount, Character::BloodMagicCapacity))) return;
    FillingGuard guard(filling);
    selectedBloodPromise = static_cast<int16_t>(at);
    const BloodPromise& promise = c.BloodPromises[static_cast<std::size_t>(at)];
    setText(*BloodPromiseTargetEdit, promise.Target);
    setChecked(*BloodPromisePermanentBox, promise.Permanent);
    setChecked(*BloodPromiseBrokenBox, promise.Broken);
    // The choices depend on the character, so the box is filled anew at each selection. Names and
    // positions come from the same vector, which keeps the row numbers in step with
    // chooserPosition.
    const std::vector<Promises::Entry> entries = Promises::chooserEntries(c);
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const Promises::Entry& e : entries) names.push_back(e.name);
    setItems(*BloodPromiseTalentBox, names);
    // An empty Ability means no choice was stored, and -1 leaves the box without a selected row.
    setItemIndex(*BloodPromiseTalentBox,
                 promise.Ability.empty() ? -1 : Promises::chooserPosition(entries, promise.Ability));
    showDescription(*BloodPromiseDescription, promise.Description);
    showMagicPanel(BloodPromisePanel, BloodPromiseList);
}

// The new record is a default-constructed BloodPromise; if its Ability is empty, the talent box
// opens with no row chosen.
void TMainForm::AddBloodPromiseBtnClick() {
    Character& c = *currentCharacter;
    addEntry(*this, EntryList<BloodPromise, Character::BloodMagicCapacity>{
                        c.BloodPromises, c.BloodPromiseCount, *BloodPromiseList, *BloodPromisePanel, "Blood Promises",
                        &TMainForm::BloodPromiseListClick, targetOf});
}

void TMainForm::KillBloodPromiseBtnClick() {
    Character& c = *currentCharacter;
    removeEntry(*this, EntryList<BloodPromise, Character::BloodMagicCapacity>{
                           c.BloodPromises, c.BloodPromiseCount, *BloodPromiseList, *BloodPromisePanel,
                           "Blood Promises", &TMainForm::BloodPromiseListClick, targetOf});
}

void TMainForm::BloodPromiseTargetEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodPromise* promise = selected(c.BloodPromises, c.BloodPromiseCount, selectedBloodPromise);
    if (!promise) return;
    store(modified, promise->Target, text(*BloodPromiseTargetEdit));
    setEntry(*BloodPromiseList, selectedBloodPromise, promise->Target);
    UpdateStatus();
}

// Follows the same course as the Upheld box of a peace: a broken promise is first reset through
// the Broken box's handler, then made permanent, and unticking resets it.
void TMainForm::BloodPromisePermanentBoxClick() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodPromise* promise = selected(c.BloodPromises, c.BloodPromiseCount, selectedBloodPromise);
    if (!promise) return;
    if (checked(*BloodPromisePermanentBox)) {
        if (promise->Broken) setChecked(*BloodPromiseBrokenBox, false); // its handler resets the promise
        // Covers a Broken box that was already clear while the promise was broken: no change of
        // the box, so its handler did not do the reset.
        if (promise->Broken) promise->Reset();
        promise->MakePermanent();
    } else {
        promise->Reset();
    }
    modified = true;
    UpdateStatus();
}

void TMainForm::BloodPromiseBrokenBoxClick() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodPromise* promise = selected(c.BloodPromises, c.BloodPromiseCount, selectedBloodPromise);
    if (!promise) return;
    if (checked(*BloodPromiseBrokenBox)) {
        promise->Break();
        // Keeps the Permanent box's handler from resetting the promise that was broken one line
        // earlier.
        FillingGuard guard(filling);
        setChecked(*BloodPromisePermanentBox, false);
    } else {
        promise->Reset();
    }
    modified = true;
    UpdateStatus();
}

void TMainForm::BloodPromiseTalentBoxChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodPromise* promise = selected(c.BloodPromises, c.BloodPromiseCount, selectedBloodPromise);
    if (!promise) return;
    // The row number has a meaning only against the character's chooser entries, so it is turned
    // into an entry here and never stored itself.
    const std::optional<Promises::Entry> chosen = Promises::chosenEntry(c, itemIndex(*BloodPromiseTalentBox));
    if (!chosen) return; // no entry chosen: nothing stored
    // Identifier and kind describe one ability and are stored together; either one changing is
    // enough to set the modified flag.
    store(modified, promise->Ability, chosen->identifier);
    store(modified, promise->AbilityType, chosen->kind);
    UpdateStatus();
}

void TMainForm::BloodPromiseDescriptionChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    BloodPromise* promise = selected(c.BloodPromises, c.BloodPromiseCount, selectedBloodPromise);
    if (!promise) return;
    store(modified, promise->Description, memoText(*BloodPromiseDescription));
    UpdateStatus();
}

// ---- Blood Sworn ----

void TMainForm::singleBondCheckClick(QCheckBox& box, ListBox& list, bool& active, void (TMainForm::*listClick)()) {
    // Shared by the single bonds, which have one list row and an Active flag instead of a count.
    // It does not test filling, so it also runs when showMagicEntry sets the box; the flag then
    // equals the box already, and store reports no change.
    if (checked(box)) {
        list.setEnabled(true);
        list.setItemIndex(0);
        store(modified, active, true);
        (this->*listClick)();
    } else {
        store(modified, active, false);
        list.setEnabled(false);
        hideMagicPanels();
    }
    UpdateStatus();
}

void TMainForm::BloodSwornCheckClick() {
    // Active is passed by reference, so the shared function writes straight into the character's
    // bond.
    singleBondCheckClick(*BloodSwornCheck, *BloodSwornList, currentCharacter->BloodSwornBond.Active,
                         &TMainForm::BloodSwornListClick);
}

void TMainForm::BloodSwornListClick() {
    if (filling) return;
    {
        // The inner block ends the guard before UpdateStatus, which therefore runs with the
        // filling flag lowered again.
        FillingGuard guard(filling);
        const BloodSworn& sworn = currentCharacter->BloodSwornBond;
        setText(*BloodSwornTargetEdit, sworn.Target);
        setChecked(*BloodSwornBrokenBox, sworn.Broken);
        // The attribute is kept as the row number of the combo box.
        setItemIndex(*BloodSwornMajorBox, sworn.PlusTwoAttribute);
        setItemIndex(*BloodSwornMinorBox, sworn.PlusOneAttribute);
        BloodSwornBloodShareRankUD->setPosition(sworn.BloodShareRank);
        BloodSwornRevivesUD->setPosition(sworn.Revivals);
        showDescription(*BloodSwornDescription, sworn.Description);
        showMagicPanel(BloodSwornPanel, BloodSwornList);
    }
    UpdateStatus();
}

void TMainForm::BloodSwornTargetEditChange() {
    if (filling) return;
    BloodSworn& sworn = currentCharacter->BloodSwornBond;
    store(modified, sworn.Target, text(*BloodSwornTargetEdit));
    // This list has exactly one entry, so the row is fixed at 0 and no selection field is needed.
    setEntry(*BloodSwornList, 0, sworn.Target);
    UpdateStatus();
}

void TMainForm::BloodSwornBrokenBoxClick() {
    if (filling) return;
    BloodSworn& sworn = currentCharacter->BloodSwornBond;
    if (checked(*BloodSwornBrokenBox)) sworn.Break();
    else sworn.Reset();
    // Break and Reset change the bond directly, so the flag is set by hand.
    modified = true;
    UpdateStatus();
}

void TMainForm::BloodSwornMajorBoxChange() {
    if (filling) return;
    const int chosen = itemIndex(*BloodSwornMajorBox);
    // A box with no chosen row gives -1, which must not replace the stored attribute. Otherwise
    // the row is the value: Willpower, the fourth entry, is stored as 3.
    if (chosen < 0) return;
    store(modified, currentCharacter->BloodSwornBond.PlusTwoAttribute, static_cast<int16_t>(chosen));
    UpdateStatus();
}

void TMainForm::BloodSwornMinorBoxChange() {
    if (filling) return;
    const int chosen = itemIndex(*BloodSwornMinorBox);
    if (chosen < 0) return;
    store(modified, currentCharacter->BloodSwornBond.PlusOneAttribute, static_cast<int16_t>(chosen));
    UpdateStatus();
}

void TMainForm::BloodSwornBloodShareRankEditChange() {
    if (filling) return;
    // The spinner runs from 1 to 15, so a rank of 0 is not produced by this row.
    store(modified, currentCharacter->BloodSwornBond.BloodShareRank,
          static_cast<int16_t>(BloodSwornBloodShareRankUD->position()));
    UpdateStatus();
}

void TMainForm::BloodSwornRevivesEditChange() {
    if (filling) return;
    store(modified, currentCharacter->BloodSwornBond.Revivals, static_cast<int16_t>(BloodSwornRevivesUD->position()));
    UpdateStatus();
}

void TMainForm::BloodSwornDescriptionChange() {
    if (filling) return;
    store(modified, currentCharacter->BloodSwornBond.Description, memoText(*BloodSwornDescription));
    UpdateStatus();
}
