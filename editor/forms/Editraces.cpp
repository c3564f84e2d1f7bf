/*
 * Edits the race table through one working copy, race_, which belongs to the slot current_. Input
 * handlers write to the copy alone; commit puts it into the table before another race is loaded or
 * added. FormShow starts at the first slot, and FillRaceList and ShowRace bring the controls in
 * line with the table and the copy. While they do so filling_ is set, which makes the change
 * handlers return early instead of storing the values just displayed. Slot 0 of the table is never
 * a race, so list row n belongs to slot n + 1.
 */
#include "Editraces.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
#include "EditorFields.h"
#include "RecordFrame.h"
#include "EditorWindows.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Guard.h"
#include "Text.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

namespace {

Lookup& tables() {
    return EditEntranceForm->lookup();
}

// An exclusive upper bound for race slots, not the number of races: with a value of 4 the races
// are in slots 1 to 3 and the list rows are 0 to 2.
int usedRaceCount(const Lookup& l) {
    return usedCount(l.RaceCount, Lookup::RaceCapacity);
}

// Ties one attribute to its three fields in Race by member pointers, so that one handler and one
// display loop serve all the attribute spinners.
struct AttributeFields {
    const char* prefix;
    const char* caption;
    int Race::*modifier;
    int Race::*minimum;
    int Race::*maximum;
};
// The index into this table is also the index into Mod, Min and Max and the row order on screen,
// so an entry moved here moves its controls with it.
const AttributeFields attributeFields[TRaceForm::AttributeCount] = {
    {"Dex", "Dexterity", &Race::DexterityModifier, &Race::DexterityMinimum, &Race::DexterityMaximum},
    {"Str", "Strength", &Race::StrengthModifier, &Race::StrengthMinimum, &Race::StrengthMaximum},
    {"Tgh", "Toughness", &Race::ToughnessModifier, &Race::ToughnessMinimum, &Race::ToughnessMaximum},
    {"Per", "Perception", &Race::PerceptionModifier, &Race::PerceptionMinimum, &Race::PerceptionMaximum},
    {"Wil", "Willpower", &Race::WillpowerModifier, &Race::WillpowerMinimum, &Race::WillpowerMaximum},
    {"Cha", "Charisma", &Race::CharismaModifier, &Race::CharismaMinimum, &Race::CharismaMaximum},
};


} // namespace

TRaceForm::TRaceForm() {
    setObjectName("RaceForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Races");
    resize(900, 560);
    buildBeforeFirstShow(*this, [this] { build(); });
}

// Creates the controls and connects them. filling_ is still true at this time, so values set while
// building do not reach race_.
void TRaceForm::build() {
    auto* top = new QHBoxLayout(this);

    RaceList = named<QListWidget>(*this, "RaceList");
    addListColumn(*top, *RaceList, "Races:", "Click a Race to edit it.", 1);

    QVBoxLayout* dataSide = addColumn(*top, *this, "Race Data:", 3);
    NameEdit = named<QLineEdit>(*this, "NameEdit");
    AbilitiesEdit = named<QLineEdit>(*this, "AbilitiesEdit");
    ReferenceEdit = named<QLineEdit>(*this, "ReferenceEdit");
    OfficialBox = makeOfficialBox(*this);
    FieldGrid texts(*this);
    texts.field("Name:", NameEdit);
    texts.field("Abilities:", AbilitiesEdit);
    texts.at(2, 0, "Official:", OfficialBox);
    texts.at(2, 2, "Reference:", ReferenceEdit);
    dataSide->addLayout(texts.layout());
    addRenameNote(*dataSide, *this,
                  {"Note: Changing the name of an existing Race will cause character files with "
                   "members of this race to be unloadable"},
                  true);

    auto* groups = new QHBoxLayout;
    auto* attributes = new QGroupBox("Attributes:", this);
    auto* attributeGrid = new QGridLayout(attributes);
    attributeGrid->addWidget(new QLabel("Use these controls to edit the Attribute modifiers", attributes), 0,
                             0, 1, 7);
    attributeGrid->addWidget(new QLabel("and Limits. Limits are applied before modifiers.", attributes), 1,
                             0, 1, 7);
    attributeGrid->addWidget(new QLabel("Modifier:", attributes), 2, 1, 1, 2);
    attributeGrid->addWidget(new QLabel("Minimum:", attributes), 2, 3, 1, 2);
    attributeGrid->addWidget(new QLabel("Maximum:", attributes), 2, 5, 1, 2);
    for (int a = 0; a < AttributeCount; ++a) {
        const QString prefix = attributeFields[a].prefix;
        // Rows 0 and 1 hold the notes and row 2 the headings, so Dexterity is in row 3 and
        // Charisma in row 8.
        const int row = 3 + a;
        attributeGrid->addWidget(new QLabel(attributeFields[a].caption, attributes), row, 0);
        Mod[a] = makeReadOnlySpinEdit(attributes, prefix + "Mod", -10, 10);
        Min[a] = makeReadOnlySpinEdit(attributes, prefix + "Min", 3, 18);
        Max[a] = makeReadOnlySpinEdit(attributes, prefix + "Max", 3, 18);
        // Each pair takes two grid columns, edit and spinner: modifier 1 and 2, minimum 3 and 4,
        // maximum 5 and 6, under headings that span two columns each.
        const std::pair<SpinEdit*, Limit> columns[] = {
            {&Mod[a], Limit::Modifier}, {&Min[a], Limit::Minimum}, {&Max[a], Limit::Maximum}};
        int column = 1;
        for (auto [spin, which] : columns) {
            fitSpinEdit(*spin);
            attributeGrid->addWidget(spin->edit, row, column++);
            attributeGrid->addWidget(spin->spinner, row, column++);
            // The attribute number is copied into the handler, and so is the limit; a structured
            // binding needs the explicit "which = which" to be captured in C++17.
            onChange(*spin->edit, [this, a, which = which] { attributeChange(a, which); });
        }
    }
    attributeGrid->setRowStretch(3 + AttributeCount, 1);
    groups->addWidget(attributes);

    // The groups of single numbers: a caption per spinner, each stored as a whole number.
    auto* others = new QGridLayout;
    // One spinner with its range and the race field it edits. The spinner is given by address
    // because build assigns the member itself later, in the loop over the groups.
    struct Number {
        SpinEdit* spin;
        const char* name;
        const char* caption;
        int minimum, maximum;
        int Race::*field;
    };
    // A titled box of numbers; row and column place the box in the grid to the right of the
    // attributes.
    struct Group {
        const char* caption;
        std::vector<Number> numbers;
        int row, column;
    };
    // A number added here also needs an entry in the list in ShowRace, or its spinner would go on
    // showing the value of the race before.
    const Group numberGroups[] = {
        {"Movement:", {{&Move, "Move", "Ground:", -10, 10, &Race::MovementModifier}}, 0, 0},
        {"Defense:",
         {{&PhysDef, "PhysDef", "Physical", -10, 10, &Race::PhysicalDefenseModifier},
          {&SpellDef, "SpellDef", "Spell:", -10, 10, &Race::SpellDefenseModifier},
          {&SocialDef, "SocialDef", "Social:", -10, 10, &Race::SocialDefenseModifier}},
         1, 0},
        {"Weapon Sizes:",
         {{&MinSize, "MinSize", "Minimum:", 1, 10, &Race::MinimumWeaponSize},
          {&MaxSize, "MaxSize", "Maximum Melee:", 1, 10, &Race::MaximumWeaponSize},
          {&MaxMissileSize, "MaxMissileSize", "Maximum Missile:", 1, 10, &Race::MaximumMissileWeaponSize}},
         2, 0},
        {"Karma:",
         {{&StartingKarma, "StartingKarma", "Start:", 0, 100, &Race::StartingKarma},
          {&MaxKarma, "MaxKarma", "Maximum:", 10, 100, &Race::MaximumKarma},
          {&KarmaStep, "KarmaStep", "Step:", 1, 50, &Race::KarmaStep},
          {&KarmaCost, "KarmaCost", "Cost:", 3, 18, &Race::KarmaCost}},
         0, 1},
        {"Natural Armor:",
         {{&PhysicalArmor, "PhysicalArmor", "Physical:", 0, 10, &Race::NaturalPhysicalArmor},
          {&MysticalArmor, "MysticalArmor", "Mystical:", 0, 10, &Race::NaturalMysticalArmor}},
         1, 1},
        {"", {{&WoundThreshold, "WoundThreshold", "Wound Threshold:", 0, 10, &Race::WoundThresholdModifier}}, 2,
         1},
    };
    for (const Group& g : numberGroups) {
        auto* box = new QGroupBox(g.caption, this);
        auto* grid = new QGridLayout(box);
        FieldGrid fields(*box, *grid);
        int r = 0;
        for (const Number& n : g.numbers) {
            *n.spin = makeReadOnlySpinEdit(box, n.name, n.minimum, n.maximum);
            fitSpinEdit(*n.spin);
            fields.at(r, 0, n.caption, *n.spin);
            // The handlers outlive this local table, so they capture the spinner's address and the
            // member pointer by value rather than a reference to the entry.
            SpinEdit* spin = n.spin;
            auto field = n.field;
            // The karma step gets a handler of its own because a change must also renew the dice
            // text beside it.
            if (spin == &KarmaStep) {
                KarmaDiceLbl = named<QLabel>(*box, "KarmaDiceLbl");
                KarmaDiceLbl->setMinimumWidth(90);
                grid->addWidget(KarmaDiceLbl, r, 3);
                onChange(*spin->edit, [this] { KarmaStepEditChange(); });
            } else {
                onChange(*spin->edit, [this, spin, field] {
                    if (!filling_) storeWholeNumber(*spin->edit, race_.*field);
                });
            }
            // Flying shares the movement box but is built by hand, as its check box takes the
            // place of a caption. The extra step of r puts it in row 1 under the ground movement
            // in row 0, and the stretch goes to row 2.
            if (spin == &Move) {
                ++r;
                FlyBox = named<QCheckBox>(*box, "FlyBox", "Fly:");
                Fly = makeReadOnlySpinEdit(box, "Fly", -10, 10);
                fitSpinEdit(Fly);
                grid->addWidget(FlyBox, r, 0);
                grid->addWidget(Fly.edit, r, 1);
                grid->addWidget(Fly.spinner, r, 2);
                onChange(*Fly.edit, [this] {
                    if (!filling_) storeWholeNumber(*Fly.edit, race_.FlyingModifier);
                });
                onClick(*FlyBox, [this] { FlyBoxClick(); });
            }
            ++r;
        }
        grid->setRowStretch(r, 1);
        others->addWidget(box, g.row, g.column);
    }
    groups->addLayout(others);
    dataSide->addLayout(groups);

    NewRaceBtn = makeButton(*this, "NewRaceBtn", "&New Race");
    DeleteBtn = makeButton(*this, "DeleteBtn", "&Delete Race");
    dataSide->addStretch();
    addOkCancel(*this, *addButtonRow(*dataSide, {NewRaceBtn, DeleteBtn}), OkBtn, CancelBtn, true);

    onChange(*NameEdit, [this] { NameEditChange(); });
    onChange(*AbilitiesEdit, [this] { AbilitiesEditChange(); });
    onChange(*ReferenceEdit, [this] { ReferenceEditChange(); });
    onChange(*OfficialBox, [this] { OfficialBoxChange(); });
    // A click, or the arrow keys moving the selection, shows the entry's race.
    connect(RaceList, &QListWidget::currentRowChanged, this, [this] {
        // Rebuilding the list changes the current row too; without this test that would commit and
        // reload races in the middle of FillRaceList.
        if (!filling_) runGuarded([this] { RaceListClick(); });
    });
    onClick(*NewRaceBtn, [this] { NewRaceBtnClick(); });
    onClick(*DeleteBtn, [this] { DeleteBtnClick(); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
}

// Runs at each show and starts again at the first race, whatever was current when the window was
// left. Clearing filling_ is what brings the handlers to life after build.
void TRaceForm::FormShow() {
    filling_ = false;
    current_ = 1;
    race_ = tables().Races[1];
    FillRaceList();
    ShowRace();
}

// Rebuilds the list from the table, not from race_, so edits that are not yet committed do not
// appear in it. The caller sets current_ first, since its row is selected here.
void TRaceForm::FillRaceList() {
    FillingGuard guard(filling_);
    RaceList->clear();
    const Lookup& l = tables();
    for (const Race& race : l.listedRaces()) RaceList->addItem(toQString(race.Name));
    // With an empty table current_ is still 1 while the list has no row 0, so nothing is selected.
    if (current_ - 1 < RaceList->count()) RaceList->setCurrentRow(current_ - 1);
}

// Shows race_ in every control without storing anything back. It reads the working copy only, so
// callers load race_ and current_ before calling it.
void TRaceForm::ShowRace() {
    FillingGuard guard(filling_);
    // The condition is false when the table holds no race, for example with current_ at 1 and a
    // used count of 1. The controls in the braces are those still needed then: the list, New, OK
    // and Cancel.
    const DetailControls details(*this, current_ >= 1 && current_ < usedRaceCount(tables()),
                                 {RaceList, NewRaceBtn, OkBtn, CancelBtn});
    setText(*NameEdit, race_.Name);
    setText(*AbilitiesEdit, race_.RacialAbilities);
    setText(*ReferenceEdit, race_.Reference);
    setItemIndex(*OfficialBox, officialIndex(race_.Official));
    for (int a = 0; a < AttributeCount; ++a) {
        Mod[a].spinner->setPosition(race_.*attributeFields[a].modifier);
        Min[a].spinner->setPosition(race_.*attributeFields[a].minimum);
        Max[a].spinner->setPosition(race_.*attributeFields[a].maximum);
    }
    const std::pair<SpinEdit*, int> numbers[] = {
        {&Move, race_.MovementModifier},        {&PhysDef, race_.PhysicalDefenseModifier},
        {&SpellDef, race_.SpellDefenseModifier}, {&SocialDef, race_.SocialDefenseModifier},
        {&MinSize, race_.MinimumWeaponSize},     {&MaxSize, race_.MaximumWeaponSize},
        {&MaxMissileSize, race_.MaximumMissileWeaponSize},
        {&StartingKarma, race_.StartingKarma},   {&MaxKarma, race_.MaximumKarma},
        {&KarmaStep, race_.KarmaStep},           {&KarmaCost, race_.KarmaCost},
        {&PhysicalArmor, race_.NaturalPhysicalArmor}, {&MysticalArmor, race_.NaturalMysticalArmor},
        {&WoundThreshold, race_.WoundThresholdModifier},
    };
    for (auto [spin, value] : numbers)
        spin->spinner->setPosition(value);
    setText(*KarmaDiceLbl, karmaDiceText(tables(), race_.KarmaStep));
    // cannotFly is a marker and not a modifier: a race with a flying modifier of 0 does fly. For a
    // race that cannot, the disabled spinner shows 0 instead of the marker.
    const bool flies = race_.FlyingModifier != cannotFly;
    setChecked(*FlyBox, flies);
    Fly.spinner->setPosition(flies ? race_.FlyingModifier : 0);
    Fly.edit->setEnabled(flies);
    Fly.spinner->setEnabled(flies);
}

// Reads the three values of one attribute from the working copy, in the order modifier, minimum,
// maximum.
AttributeLimits TRaceForm::limits(int attribute) const {
    const AttributeFields& f = attributeFields[attribute];
    return {race_.*f.modifier, race_.*f.minimum, race_.*f.maximum};
}

// Handles a change of any attribute spinner. The new value is stored first, then the matching rule
// works out all three values of that attribute, and these go back to both the copy and the
// spinners, since a change to one may move the others.
void TRaceForm::attributeChange(int attribute, Limit which) {
    if (filling_) return;
    const AttributeFields& f = attributeFields[attribute];
    int Race::*field = which == Limit::Modifier ? f.modifier : which == Limit::Minimum ? f.minimum : f.maximum;
    const SpinEdit& spin = which == Limit::Modifier ? Mod[attribute]
                           : which == Limit::Minimum ? Min[attribute]
                                                     : Max[attribute];
    // A text that storeWholeNumber turns down ends the change here, before any other value moves.
    if (!storeWholeNumber(*spin.edit, race_.*field)) return;
    const int value = race_.*field;
    // This snapshot already contains the new value in the changed field; the other two are still
    // as they were.
    const AttributeLimits before = limits(attribute);
    const AttributeLimits after = which == Limit::Modifier  ? afterModifierChange(before, value)
                                  : which == Limit::Minimum ? afterMinimumChange(before, value)
                                                            : afterMaximumChange(before, value);
    // The working copy takes the whole outcome first, so the moved spinners' own handlers find
    // it consistent and move nothing further.
    race_.*f.modifier = after.modifier;
    race_.*f.minimum = after.minimum;
    race_.*f.maximum = after.maximum;
    Mod[attribute].spinner->setPosition(after.modifier);
    Min[attribute].spinner->setPosition(after.minimum);
    Max[attribute].spinner->setPosition(after.maximum);
}

void TRaceForm::KarmaStepEditChange() {
    if (filling_) return;
    if (storeWholeNumber(*KarmaStep.edit, race_.KarmaStep))
        setText(*KarmaDiceLbl, karmaDiceText(tables(), race_.KarmaStep));
}

// Switches between cannotFly and a modifier that starts at 0. An earlier modifier is not
// remembered, so unticking and ticking again turns 3 into 0.
void TRaceForm::FlyBoxClick() {
    if (filling_) return;
    const bool flies = checked(*FlyBox);
    if (flies) {
        race_.FlyingModifier = 0;
        FillingGuard guard(filling_);
        Fly.spinner->setPosition(0);
        // Set directly, so that the field reads 0 even if the spinner was at 0 already and its
        // position did not change.
        setText(*Fly.edit, "0");
    } else {
        race_.FlyingModifier = cannotFly;
        // Without the guard, a change of the Fly field to 0 would run its handler and store 0 over
        // cannotFly, making the race a flying one again.
        FillingGuard guard(filling_);
        Fly.spinner->setPosition(0);
    }
    Fly.edit->setEnabled(flies);
    Fly.spinner->setEnabled(flies);
}

// Takes a typed name into the working copy only if it is neither empty nor used by another race.
// Names have to be unique because RaceListClick finds a race by its name.
void TRaceForm::NameEditChange() {
    if (filling_) return;
    const std::string typed = text(*NameEdit);
    // This also ends the second call that comes from putting the old name back below, which is
    // done without a guard.
    if (typed == race_.Name) return;
    if (typed.empty()) {
        setText(*NameEdit, race_.Name);
        return;
    }
    const Lookup& l = tables();
    for (int i = 1; i < usedRaceCount(l); ++i)
        if (i != current_ && l.Races[static_cast<std::size_t>(i)].Name == typed) {
            dialogs().showMessage("Race Names must be unique.");
            return;
        }
    // The identifier is derived again from each accepted name, so the two stay in step. The list
    // entry follows at once, although the table gets the name only at the next commit.
    race_.Name = typed;
    RemoveSpaces(race_.Identifier, race_.Name);
    if (QListWidgetItem* entry = RaceList->item(current_ - 1)) {
        FillingGuard guard(filling_);
        entry->setText(toQString(race_.Name));
    }
}

void TRaceForm::AbilitiesEditChange() {
    if (filling_) return;
    race_.RacialAbilities = text(*AbilitiesEdit);
}

void TRaceForm::ReferenceEditChange() {
    if (filling_) return;
    race_.Reference = text(*ReferenceEdit);
}

void TRaceForm::OfficialBoxChange() {
    if (filling_) return;
    const int index = itemIndex(*OfficialBox);
    // No selection gives a negative index and leaves the stored text alone, so a value without an
    // entry in the box is not lost by showing it.
    if (index >= 0) race_.Official = itemText(*OfficialBox, index);
}

// Writes the working copy to its slot. The range test keeps it out of slot 0 and does nothing when
// the table has no races.
void TRaceForm::commit() {
    Lookup& l = tables();
    if (current_ >= 1 && current_ < usedRaceCount(l)) l.Races[static_cast<std::size_t>(current_)] = race_;
}

// Moves from the current race to the selected one. The commit has to come first, because loading
// the selected race overwrites race_.
void TRaceForm::RaceListClick() {
    const int row = RaceList->currentRow();
    if (row < 0) return;
    commit();
    if (QListWidgetItem* entry = RaceList->item(current_ - 1)) {
        FillingGuard guard(filling_);
        entry->setText(toQString(race_.Name));
    }
    // Read after the entry above was renewed: if the selected row is the current one, its text now
    // matches the name just committed and the search finds it. If no slot matches, race_ and
    // current_ stay as they are.
    const std::string wanted = fromQString(RaceList->item(row)->text());
    const Lookup& l = tables();
    for (int i = 1; i < usedRaceCount(l); ++i)
        if (l.Races[static_cast<std::size_t>(i)].Name == wanted) {
            race_ = l.Races[static_cast<std::size_t>(i)];
            current_ = i;
            break;
        }
    ShowRace();
}

void TRaceForm::NewRaceBtnClick() {
    Lookup& l = tables();
    // Slot 0 counts towards the capacity, so the message gives one race less than RaceCapacity.
    if (usedRaceCount(l) >= Lookup::RaceCapacity) {
        dialogs().showMessage(tableFullMessage("race", Lookup::RaceCapacity - 1, "races"));
        return;
    }
    // Saves the edits of the current race before race_ is replaced by the new one.
    commit();
    if (l.RaceCount < 1) l.RaceCount = 1; // slot 0 is never a race
    race_ = newEditorRace();
    // Taken before the append, when the count is still the index of the first free slot: with a
    // count of 4 the new race goes to slot 4 and list row 3.
    current_ = l.RaceCount;
    appendBounded(l.Races, l.RaceCount, race_);
    FillRaceList();
    ShowRace();
}

// Removes the current race after a confirmation that defaults to No. There is no commit, as the
// edits belong to the race being deleted.
void TRaceForm::DeleteBtnClick() {
    Lookup& l = tables();
    QListWidgetItem* selected = RaceList->currentItem();
    if (!selected || current_ < 1 || current_ >= usedRaceCount(l)) return;
    if (dialogs().messageDlg("Delete Race '" + fromQString(selected->text()) + "'?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return;
    removeUsed(l.Races, l.RaceCount, current_);
    // Goes back to the first slot. If the last race was deleted, slot 1 is out of the used range,
    // and ShowRace and commit both treat it as no current race.
    current_ = 1;
    race_ = l.Races[1];
    FillRaceList();
    ShowRace();
}

// The ways out share these steps: commit, reading the races again, and the return to the menu.
// Cancelling needs the reading because moving between races has already committed earlier edits to
// the table, so dropping race_ alone would not undo them.
LeaveRules TRaceForm::leaveRules() {
    return {[this] { commit(); }, [this] { tables().LoadRaces(); }, [this] { backToMenu(*this); }};
}

void TRaceForm::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TRaceForm::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TRaceForm::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
