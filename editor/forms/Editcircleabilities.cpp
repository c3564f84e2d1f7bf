/*
 * Edits the circle-ability table one entry at a time. ability_ is a working copy of the entry at
 * index current_; the field handlers change the copy, and commit stores it in the table when
 * another entry is selected or added. Each edit also recomputes the identifier and passes the
 * change on through carried_, so that cancelling can undo it after the table is read again. List
 * rows and table indexes must stay in step, and filling_ silences the handlers while code fills
 * the controls.
 */
#include "Editcircleabilities.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Controls.h"
#include "DetailControls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "RecordFrame.h"
#include "EditorWindows.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Guard.h"
#include "Text.h"
#include "UpDown.h"
#include "Windows.h"

namespace {

// Fetches the store through the menu on each call, since the menu can exchange it for another.
Lookup& tables() {
    return EditEntranceForm->lookup();
}

} // namespace

TCircleAbilityForm::TCircleAbilityForm() {
    setObjectName("CircleAbilityForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Circle Abilities");
    resize(900, 440); // the list wide enough for abilities described in a sentence
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TCircleAbilityForm::build() {
    auto* top = new QHBoxLayout(this);

    AbilityList = named<QListWidget>(*this, "AbilityList");
    addListColumn(*top, *AbilityList, "Circle Abilities:", "Click an Abiity to edit it.", 3);

    QVBoxLayout* dataSide = addColumn(*top, *this, "Circle Ability Data:", 2);
    dataSide->addWidget(new QLabel("Description:", this));
    DescriptionEdit = named<QLineEdit>(*this, "DescriptionEdit");
    dataSide->addWidget(DescriptionEdit);
    auto* group = new QGroupBox("Stat Modifiers", this);
    FieldGrid fields(*group, *new QGridLayout(group));
    // Ties each spin control to the CircleAbility member it edits, so one handler serves all six
    // modifiers.
    struct Row {
        SpinEdit* spin;
        const char* name;
        const char* caption;
        int CircleAbility::*field;
    };
    const Row rows[] = {
        {&PhDef, "PhDef", "Physical Defense:", &CircleAbility::PhysicalDefenseModifier},
        {&SpDef, "SpDef", "Spell Defense:", &CircleAbility::SpellDefenseModifier},
        {&SoDef, "SoDef", "Social Defense:", &CircleAbility::SocialDefenseModifier},
        {&Initiative, "Initiative", "Initiative:", &CircleAbility::InitiativeModifier},
        {&RecoveryTests, "RecoveryTests", "Recovery Tests:", &CircleAbility::RecoveryModifier},
        {&MaxKarma, "MaxKarma", "Maximum Karma:", &CircleAbility::MaximumKarmaModifier},
    };
    for (const Row& row : rows) {
        *row.spin = makeReadOnlySpinEdit(group, row.name, 0, 25);
        row.spin->spinner->setFixedHeight(row.spin->edit->sizeHint().height());
        fields.field(row.caption, *row.spin);
        // The handler outlives this function and its rows array, so it captures the control's
        // address, which belongs to the form, and the member pointer by value, never the row
        // itself.
        const SpinEdit* spin = row.spin;
        auto field = row.field;
        onChange(*row.spin->edit, [this, spin, field] { modifierChange(*spin, field); });
    }
    dataSide->addWidget(group);
    NewAbilityBtn = makeButton(*this, "NewAbilityBtn", "&New Ability");
    KillAbilityBtn = makeButton(*this, "KillAbilityBtn", "&Delete Ability");
    addButtonRow(*dataSide, {NewAbilityBtn, KillAbilityBtn});
    dataSide->addStretch();
    addOkCancel(*this, *addButtonRow(*dataSide, {}), OkBtn, CancelBtn, true);

    onChange(*DescriptionEdit, [this] { DescriptionEditChange(); });
    // A click, or the arrow keys moving the selection, shows the entry's ability.
    connect(AbilityList, &QListWidget::currentRowChanged, this, [this] {
        // Clearing and refilling the list also move the current row. Without this test, each
        // refill would be taken for a selection by the user and would commit and reload entries
        // midway.
        if (!filling_) runGuarded([this] { AbilityListClick(); });
    });
    onClick(*NewAbilityBtn, [this] { NewAbilityBtnClick(); });
    onClick(*KillAbilityBtn, [this] { KillAbilityBtnClick(); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
}

// Starts at the first ability, or with a blank one when the table is empty. current_ is set before
// the two calls because both the list selection and the state of the controls depend on it.
void TCircleAbilityForm::FormShow() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    ability_ = l.CircleAbilityCount > 0 ? l.CircleAbilities[0] : CircleAbility{};
    current_ = 0;
    FillAbilityList();
    ShowAbility();
}

// Rebuilds the list in table order, so a row number is also the table index. With an empty table
// current_ is 0 and the count is 0, so no row is selected.
void TCircleAbilityForm::FillAbilityList() {
    FillingGuard guard(filling_);
    AbilityList->clear();
    const Lookup& l = tables();
    for (const CircleAbility& ability : used(l.CircleAbilities, l.CircleAbilityCount))
        AbilityList->addItem(toQString(ability.Description));
    if (current_ < AbilityList->count()) AbilityList->setCurrentRow(current_);
}

void TCircleAbilityForm::ShowAbility() {
    FillingGuard guard(filling_);
    const DetailControls details(
        *this,
        current_ >= 0 && current_ < usedCount(tables().CircleAbilityCount, Lookup::CircleAbilityCapacity),
        {AbilityList, NewAbilityBtn, OkBtn, CancelBtn});
    setText(*DescriptionEdit, ability_.Description);
    PhDef.spinner->setPosition(ability_.PhysicalDefenseModifier);
    SpDef.spinner->setPosition(ability_.SpellDefenseModifier);
    SoDef.spinner->setPosition(ability_.SocialDefenseModifier);
    Initiative.spinner->setPosition(ability_.InitiativeModifier);
    RecoveryTests.spinner->setPosition(ability_.RecoveryModifier);
    MaxKarma.spinner->setPosition(ability_.MaximumKarmaModifier);
}

void TCircleAbilityForm::DescriptionEditChange() {
    if (filling_) return;
    ability_.Description = text(*DescriptionEdit);
    AbilitySummary();
}

// Takes the value from the spinner rather than from the text of the edit field, and writes it to
// whichever member the row was bound to.
void TCircleAbilityForm::modifierChange(const SpinEdit& spin, int CircleAbility::*field) {
    if (filling_) return;
    ability_.*field = spin.spinner->position();
    AbilitySummary();
}

// The old identifier must be saved before the new one replaces it, because carry needs it to find
// what still refers to the ability under its former identifier.
void TCircleAbilityForm::AbilitySummary() {
    const std::string old = ability_.Identifier;
    ability_.Identifier = circleAbilityIdentifier(tables(), ability_, current_);
    carried_.carry(tables(), old, ability_);
}

// Stores the working copy at current_. It does nothing when the index lies outside the used
// entries, as with the blank ability shown for an empty table.
void TCircleAbilityForm::commit() {
    Lookup& l = tables();
    if (current_ >= 0 && current_ < usedCount(l.CircleAbilityCount, Lookup::CircleAbilityCapacity))
        l.CircleAbilities[static_cast<std::size_t>(current_)] = ability_;
}

// Moving from row 2 to row 5 stores the copy at 2, renames row 2, and only then loads entry 5;
// commit relies on current_ still being the old row. Selecting the current row again returns
// early, since reloading it would overwrite edits that are not yet committed.
void TCircleAbilityForm::AbilityListClick() {
    const int row = AbilityList->currentRow();
    Lookup& l = tables();
    if (row < 0 || row == current_ || row >= l.CircleAbilityCount) return;
    commit();
    if (QListWidgetItem* entry = AbilityList->item(current_)) {
        FillingGuard guard(filling_);
        entry->setText(toQString(ability_.Description));
    }
    current_ = row;
    ability_ = l.CircleAbilities[static_cast<std::size_t>(row)];
    ShowAbility();
}

// Checks the capacity first, so a full table leaves the current selection untouched. The edited
// entry is then committed under its old index. The count before the append is the new entry's
// index: with 4 abilities the new one gets index 4.
void TCircleAbilityForm::NewAbilityBtnClick() {
    Lookup& l = tables();
    if (l.CircleAbilityCount >= Lookup::CircleAbilityCapacity) {
        dialogs().showMessage(tableFullMessage("circle-ability", Lookup::CircleAbilityCapacity, "abilities"));
        return;
    }
    commit();
    ability_ = CircleAbility{};
    current_ = l.CircleAbilityCount;
    appendBounded(l.CircleAbilities, l.CircleAbilityCount, ability_);
    FillAbilityList();
    ShowAbility();
}

// Asks first, with No as the default answer. The working copy is not committed, because it belongs
// to the entry being removed. The first remaining ability is shown next, or a blank one if none is
// left.
void TCircleAbilityForm::KillAbilityBtnClick() {
    Lookup& l = tables();
    if (l.CircleAbilityCount <= 0 || current_ < 0 || current_ >= l.CircleAbilityCount) return;
    if (dialogs().messageDlg("Delete the Ability '" + ability_.Description + "'?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return;
    removeUsed(l.CircleAbilities, l.CircleAbilityCount, current_);
    current_ = 0;
    ability_ = l.CircleAbilityCount > 0 ? l.CircleAbilities[0] : CircleAbility{};
    ShowAbility();
    FillAbilityList();
}

// Gives OK, Cancel and the close box one shared set of actions, so they agree on how to keep, undo
// and leave. Undoing reads the table from its file before restoring the carried changes, because
// restore has to work against the re-read abilities.
LeaveRules TCircleAbilityForm::leaveRules() {
    return {[this] { commit(); },
            [this] {
                tables().LoadCircleAbilities();
                carried_.restore(tables()); // no circle keeps an ability the re-read table lacks
            },
            [this] { backToMenu(*this); }, false, true};
}

void TCircleAbilityForm::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TCircleAbilityForm::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TCircleAbilityForm::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
