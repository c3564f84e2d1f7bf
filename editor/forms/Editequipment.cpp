/*
 * Edits the equipment of the shared lookup tables, one item at a time, through a tree and a set of
 * fields. editing_ holds the item's category, index and working copy; a choice in the tree commits
 * that copy, loads the new item and has ShowItem fill the fields. numberField and rangeField tie
 * the shared controls to the members of the current category, null meaning that it has no such
 * value. The change handlers write into the copy and do nothing while filling_ is true. A node's
 * position in the tree is the item's index, so adding or deleting rebuilds the tree.
 */
#include "Editequipment.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Controls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "RecordFrame.h"
#include "EditorModel.h"
#include "EditorWindows.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Text.h"
#include "TreeView.h"
#include "TypedNumbers.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

namespace el = equipment_lists;

namespace {

// Gives a reference, so loading, sorting and committing work on the tables held by the entrance
// form and not on a copy.
Lookup& tables() {
    return EditEntranceForm->lookup();
}

// The position is the row in OfficialBox. ShowItem compares the first two texts and takes row 2
// for the rest, so No must stay last.
const char* const officialItems[] = {"Yes", "1ed", "No"};

struct NumberDef {
    const char* name;
    const char* caption;
};
// Indexed by Number, so the rows must stand in the order of its values; a row out of place would
// give a spinner the caption of another value.
const NumberDef numberDefs[TEquipmentForm::NumberCount] = {
    {"Armor", "Armor Rating:"},       {"Mystic", "Mystic Armor:"},     {"Initiative", "Initiative Penalty:"},
    {"Shatter", "Shatter Threshold:"}, {"Blood", "Blood Damage:"},      {"BloodWound", "Blood Wounds:"},
    {"Depatterning", "Depatterning Rating:"}, {"StrMin", "Strength Minimum:"}, {"DexMin", "Dexterity Minimum:"},
    {"Damage", "Damage Step:"},       {"Size", "Size:"},
};
// Indexed in the same way by Range: build casts the row number to Range when it connects the edit.
const NumberDef rangeDefs[TEquipmentForm::RangeCount] = {
    {"ShortEdit", "Short:"}, {"MediumEdit", "Medium:"}, {"LongEdit", "Long:"}};

} // namespace

// The width is fixed, so only the height can be changed by the user. The controls do not exist
// until build runs before the first show.
TEquipmentForm::TEquipmentForm() {
    setObjectName("EquipmentForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Equipment");
    setFixedWidth(761);
    setMinimumHeight(505);
    resize(761, 560);
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TEquipmentForm::build() {
    auto* top = new QHBoxLayout(this);

    EquipmentTree = named<TreeView>(*this, "EquipmentTree");
    EquipmentTree->setHeaderHidden(true);
    QVBoxLayout* treeSide = addListColumn(*top, *EquipmentTree, "Equipment:", "Click an Item to edit it.", 1);
    NewItemBtn = makeButton(*this, "NewItemBtn", "&New");
    NewTypeBox = named<QComboBox>(*this, "NewTypeBox");
    // The entries are added in category order because NewItemBtnClick takes the chosen row as the
    // category.
    for (int c = 0; c < el::CategoryCount; ++c)
        addItem(*NewTypeBox, el::texts(c).entry);
    addButtonRow(*treeSide, {NewItemBtn, NewTypeBox})->setStretchFactor(NewTypeBox, 1);
    KillItemBtn = makeButton(*this, "KillItemBtn", "&Delete Item");
    treeSide->addWidget(KillItemBtn);

    // the wider share for the row of name, official and reference
    QVBoxLayout* dataSide = addColumn(*top, *this, "Item Data:", 2);
    NameEdit = named<QLineEdit>(*this, "NameEdit");
    ReferenceEdit = named<QLineEdit>(*this, "ReferenceEdit");
    WeightEdit = named<QLineEdit>(*this, "WeightEdit");
    CostEdit = named<QLineEdit>(*this, "CostEdit");
    OfficialBox = named<QComboBox>(*this, "OfficialBox");
    for (const char* item : officialItems)
        addItem(*OfficialBox, item);
    FieldGrid fields(*this);
    QGridLayout* texts = fields.layout();
    fields.at(0, 0, "Name:", NameEdit);
    fields.at(0, 2, "Official:", OfficialBox);
    fields.at(0, 4, "Reference:", ReferenceEdit);
    // The note's two lines run on as one sentence, wrapped where the field area ends.
    QLabel* note = makeRenameNote(*this,
                                  {"Note: Changing the name of an existing piece of Equipment will cause character "
                                   "files that use that item to load wrong or not at all."},
                                  true)[0];
    texts->addWidget(note, 1, 0, 1, 6);
    fields.at(2, 0, "Weight:", WeightEdit);
    fields.at(2, 2, "Cost:", CostEdit, 2);
    texts->setColumnStretch(1, 1);
    texts->setColumnStretch(5, 1);
    dataSide->addLayout(texts);

    // A group box of numbers, one captioned spinner a row.
    auto group = [this](QGroupBox*& box, const char* name, const char* caption) {
        // box refers to the member pointer itself, so this sets ArmorGroupBox and the others. It
        // must happen before numberRow is called, which uses that member as the parent of its
        // controls.
        box = named<QGroupBox>(*this, name, caption);
        return FieldGrid(*box, *new QGridLayout(box));
    };
    auto numberRow = [this](FieldGrid& fields, QGroupBox* box, Number n) {
        // Controls and labels are stored under n, so the handlers, ShowItem and applyFieldSet can
        // reach them by the same number. The lambda below takes n by value, since it outlives this
        // call.
        Numbers[n] = makeTypedSpinEdit(box, numberDefs[n].name, 0, 100);
        NumberLabels[n] = fields.field(numberDefs[n].caption, Numbers[n]);
        onChange(*Numbers[n].edit, [this, n] { NumberEditChange(n); });
    };
    auto* groups = new QGridLayout;
    // Which numbers go into which box must agree with the limits tested in applyFieldSet; a number
    // moved to another box needs a change there too.
    FieldGrid armor = group(ArmorGroupBox, "ArmorGroupBox", "Armor stats:");
    for (Number n : {Armor, Mystic, Initiative, Shatter})
        numberRow(armor, ArmorGroupBox, n);
    FieldGrid blood = group(BloodGroupBox, "BloodGroupBox", "Blood Magic Stats:");
    for (Number n : {Blood, BloodWound, Depatterning})
        numberRow(blood, BloodGroupBox, n);
    FieldGrid attributes = group(AttributeGroupBox, "AttributeGroupBox", "Attribute Requirements:");
    for (Number n : {StrMin, DexMin})
        numberRow(attributes, AttributeGroupBox, n);
    FieldGrid weapon = group(WeaponGroupBox, "WeaponGroupBox", "Weapon Stats:");
    for (Number n : {Damage, Size})
        numberRow(weapon, WeaponGroupBox, n);
    AddStrengthBox = named<QCheckBox>(*WeaponGroupBox, "AddStrengthBox", "Add Strength");
    // Damage and Size take rows 0 and 1 of this grid, so the check box, the label and the weapon
    // box follow in rows 2, 3 and 4.
    weapon.layout()->addWidget(AddStrengthBox, 2, 0, 1, 3);
    MissileWpnLbl = new QLabel("Associated missile weapon:", WeaponGroupBox);
    weapon.layout()->addWidget(MissileWpnLbl, 3, 0, 1, 3);
    MissileWpnBox = named<QComboBox>(*WeaponGroupBox, "MissileWpnBox");
    MissileWpnBox->setEditable(true);
    // The user may type a name that is not in the list; NoInsert keeps Enter from adding it as a
    // new entry.
    MissileWpnBox->setInsertPolicy(QComboBox::NoInsert);
    weapon.layout()->addWidget(MissileWpnBox, 4, 0, 1, 3);
    FieldGrid ranges = group(RangeGroupBox, "RangeGroupBox", "Ranges:");
    for (int r = 0; r < RangeCount; ++r) {
        RangeEdits[r] = named<QLineEdit>(*RangeGroupBox, rangeDefs[r].name);
        RangeLabels[r] = ranges.at(r, 0, rangeDefs[r].caption, RangeEdits[r]);
        onChange(*RangeEdits[r], [this, r] { RangeEditChange(static_cast<Range>(r)); });
    }
    groups->addWidget(ArmorGroupBox, 0, 0);
    groups->addWidget(BloodGroupBox, 1, 0);
    groups->addWidget(WeaponGroupBox, 0, 1, 2, 1);
    groups->addWidget(AttributeGroupBox, 2, 0);
    groups->addWidget(RangeGroupBox, 2, 1);
    dataSide->addLayout(groups);
    dataSide->addStretch();
    addOkCancel(*this, *addButtonRow(*dataSide, {}), OkBtn, CancelBtn, true);
    OkBtn->setText("&OK");
    CancelBtn->setText("&Cancel");

    onChange(*NameEdit, [this] { NameEditChange(); });
    onChange(*ReferenceEdit, [this] { ReferenceEditChange(); });
    onChange(*WeightEdit, [this] { WeightEditChange(); });
    onChange(*CostEdit, [this] { CostEditChange(); });
    onChange(*OfficialBox, [this] { OfficialBoxChange(); });
    onChange(*MissileWpnBox, [this] { MissileWpnBoxChange(); });
    onClick(*AddStrengthBox, [this] { AddStrengthBoxClick(); });
    // A click, or the keyboard moving the selection, chooses the item.
    EquipmentTree->onClick([this] { EquipmentTreeClick(); });
    // One click can raise both events. The second then finds the category and index already
    // loaded, and EquipmentTreeClick returns without doing the work again.
    EquipmentTree->onChange([this] { EquipmentTreeClick(); });
    onClick(*NewItemBtn, [this] { NewItemBtnClick(); });
    onClick(*KillItemBtn, [this] { KillItemBtnClick(); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
    centreOnScreen(*this);
}

void TEquipmentForm::FormShow() {
    FillingGuard guard(filling_, false);
    Lookup& l = tables();
    // Sorting comes before load and before the tree is filled, because both go by index and an
    // index taken earlier could mean another item afterwards.
    l.SortEquipment();
    editing_.load(l, el::Armors, 0);
    setItemIndex(*NewTypeBox, 0);
    FillEquipmentTree();
    ShowItem();
}

// Makes the roots in category order and the children in table order. EquipmentTreeClick turns
// positions back into category and index, and commitWithNode finds its node by them, so this order
// must not change. The guard stops selection changes during the refill from loading an item.
void TEquipmentForm::FillEquipmentTree() {
    FillingGuard guard(filling_);
    Lookup& l = tables();
    EquipmentTree->beginUpdate();
    EquipmentTree->clearNodes();
    std::vector<TreeView::Node*> roots;
    for (int c = 0; c < el::CategoryCount; ++c)
        roots.push_back(EquipmentTree->addRoot(el::texts(c).root, c));
    for (int c = 0; c < el::CategoryCount; ++c)
        for (int i = 0; i < el::itemCount(l, c); ++i)
            EquipmentTree->addChild(roots[static_cast<std::size_t>(c)], el::itemName(l, c, i), i);
    // No node stays selected, while the item held by editing_ remains on the data side.
    EquipmentTree->setSelectedNode(nullptr);
    EquipmentTree->endUpdate();
}

// Returns the place in the working copy that a number control stands for, so that ShowItem reads
// and NumberEditChange writes through one mapping. Null means the category has no such number:
// Shatter leads to ShatterThreshold for a shield but to null for armour. The answer holds only for
// the present category, so ask again after a load.
int* TEquipmentForm::numberField(Number n) {
    el::WorkingCopies& w = editing_.copies;
    switch (editing_.category) {
    case el::Armors:
        switch (n) {
        case Armor: return &w.armor.ArmorRating;
        case Mystic: return &w.armor.MysticArmorBonus;
        case Initiative: return &w.armor.InitiativePenalty;
        case Blood: return &w.armor.BloodDamage;
        case BloodWound: return &w.armor.BloodWounds;
        case Depatterning: return &w.armor.DepatterningRating;
        default: return nullptr;
        }
    case el::Shields:
        switch (n) {
        case Armor: return &w.shield.ArmorRating;
        case Mystic: return &w.shield.MysticArmorBonus;
        case Initiative: return &w.shield.InitiativePenalty;
        case Shatter: return &w.shield.ShatterThreshold;
        default: return nullptr;
        }
    case el::ThrowingWeapons:
        switch (n) {
        case Damage: return &w.throwing.DamageStep;
        case Size: return &w.throwing.Size;
        case StrMin: return &w.throwing.StrengthMinimum;
        default: return nullptr;
        }
    case el::MeleeWeapons:
        switch (n) {
        case Damage: return &w.melee.DamageStep;
        case Size: return &w.melee.Size;
        case StrMin: return &w.melee.StrengthMinimum;
        case DexMin: return &w.melee.DexterityMinimum;
        default: return nullptr;
        }
    case el::MissileWeapons:
        switch (n) {
        case Damage: return &w.missileWeapon.DamageStep;
        case Size: return &w.missileWeapon.Size;
        case StrMin: return &w.missileWeapon.StrengthMinimum;
        case DexMin: return &w.missileWeapon.DexterityMinimum;
        default: return nullptr;
        }
    // Missiles have one number, and it is a bonus: the damage spinner edits DamageBonus here, not
    // a damage step.
    case el::Missiles: return n == Damage ? &w.missile.DamageBonus : nullptr;
    case el::BloodCharms:
        switch (n) {
        case Blood: return &w.bloodCharm.BloodDamage;
        case BloodWound: return &w.bloodCharm.BloodWounds;
        case Depatterning: return &w.bloodCharm.DepatterningRating;
        default: return nullptr;
        }
    default: return nullptr;
    }
}

// Does for the range edits what numberField does for the spinners, but with texts. A category has
// either three ranges or none, which is why applyFieldSet asks for Short alone. For missiles the
// edits hold modifiers to the range.
std::string* TEquipmentForm::rangeField(Range r) {
    el::WorkingCopies& w = editing_.copies;
    switch (editing_.category) {
    case el::ThrowingWeapons:
        return r == Short ? &w.throwing.ShortRange : r == Medium ? &w.throwing.MediumRange : &w.throwing.LongRange;
    case el::MissileWeapons:
        return r == Short    ? &w.missileWeapon.ShortRange
               : r == Medium ? &w.missileWeapon.MediumRange
                             : &w.missileWeapon.LongRange;
    case el::Missiles:
        return r == Short    ? &w.missile.ShortRangeModifier
               : r == Medium ? &w.missile.MediumRangeModifier
                             : &w.missile.LongRangeModifier;
    default: return nullptr;
    }
}

// Enables the controls that the current category can use, and with onItem false disables them all.
// Each group box is enabled if at least one control in it is: a melee weapon has StrMin, DexMin,
// Damage and Size, so the attribute and weapon boxes are on and the other three are off.
void TEquipmentForm::applyFieldSet(bool onItem) {
    const int c = editing_.category;
    for (QLineEdit* common : {NameEdit, ReferenceEdit, WeightEdit, CostEdit})
        setFieldEnabled(*common, onItem);
    OfficialBox->setEnabled(onItem);
    bool armor = false, blood = false, attributes = false, weapon = false;
    for (int n = 0; n < NumberCount; ++n) {
        const bool on = onItem && numberField(static_cast<Number>(n)) != nullptr;
        setFieldEnabled(*Numbers[n].edit, on);
        Numbers[n].spinner->setEnabled(on);
        NumberLabels[n]->setEnabled(on);
        if (!on) continue;
        // The chain relies on Number running through the groups in the order of numberDefs.
        // BloodWound lies after Shatter but not after Depatterning, so it switches on the blood
        // box.
        if (n <= Shatter) armor = true;
        else if (n <= Depatterning) blood = true;
        else if (n <= DexMin) attributes = true;
        else weapon = true;
    }
    const bool addStrength = onItem && c == el::ThrowingWeapons;
    const bool missileWeapon = onItem && c == el::Missiles;
    AddStrengthBox->setEnabled(addStrength);
    MissileWpnBox->setEnabled(missileWeapon);
    MissileWpnLbl->setEnabled(missileWeapon);
    const bool ranges = onItem && rangeField(Short) != nullptr;
    for (int r = 0; r < RangeCount; ++r) {
        setFieldEnabled(*RangeEdits[r], ranges);
        RangeLabels[r]->setEnabled(ranges);
    }
    ArmorGroupBox->setEnabled(armor);
    BloodGroupBox->setEnabled(blood);
    AttributeGroupBox->setEnabled(attributes);
    // Disabling a group box disables the controls inside it, so the box must be on whenever one of
    // its controls is. A control disabled by itself stays disabled in an enabled box.
    WeaponGroupBox->setEnabled(weapon || addStrength || missileWeapon);
    RangeGroupBox->setEnabled(ranges);
}

// Fills the fields from the working copy, not from the table, so the item must be loaded into
// editing_ first. Values that the category lacks are left as they are, and applyFieldSet at the
// end disables their controls.
void TEquipmentForm::ShowItem() {
    FillingGuard guard(filling_);
    Lookup& l = tables();
    const bool onItem = editing_.onItem(l);
    if (!onItem) {
        // An empty list: nothing to show or edit.
        for (QLineEdit* edit : {NameEdit, ReferenceEdit, WeightEdit, CostEdit})
            edit->clear();
        applyFieldSet(false);
        return;
    }
    const Equipment& item = editing_.current();
    setText(*NameEdit, item.Name);
    setText(*ReferenceEdit, item.Reference);
    setText(*WeightEdit, item.Weight);
    setText(*CostEdit, generalNumberText(item.Cost));
    // A text longer than its edit shows its beginning.
    for (QLineEdit* edit : {NameEdit, ReferenceEdit, WeightEdit, CostEdit})
        edit->home(false);
    // Text other than Yes or 1ed is shown as row 2, without changing the item.
    int official = 2;
    for (int i = 0; i < 2; ++i)
        if (item.Official == officialItems[i]) official = i;
    setItemIndex(*OfficialBox, official);
    for (int n = 0; n < NumberCount; ++n)
        if (const int* field = numberField(static_cast<Number>(n)))
            Numbers[n].spinner->showValue(*field); // the spinner's steps stay within 0..100
    for (int r = 0; r < RangeCount; ++r)
        if (const std::string* field = rangeField(static_cast<Range>(r))) setText(*RangeEdits[r], *field);
    if (editing_.category == el::ThrowingWeapons)
        setChecked(*AddStrengthBox, editing_.copies.throwing.AddStrength == "Yes");
    if (editing_.category == el::Missiles) {
        // The names are gathered again for each missile, because missile weapons may have been
        // added, renamed or deleted since the last one. Without any weapon the index is -1 and no
        // row is chosen.
        MissileWpnBox->clear();
        int chosen = 0;
        for (int i = 0; i < el::itemCount(l, el::MissileWeapons); ++i) {
            const std::string name = el::itemName(l, el::MissileWeapons, i);
            addItem(*MissileWpnBox, name);
            if (name == editing_.copies.missile.Size) chosen = i;
        }
        setItemIndex(*MissileWpnBox, MissileWpnBox->count() > 0 ? chosen : -1);
    }
    applyFieldSet(true);
}

// Removes the values left by the item shown before, for a new item whose kind may not use the same
// fields. The guard matters: without it, clearing would run the change handlers and write empty
// values into the new working copy. ShowItem must follow to fill the fields that the kind has.
void TEquipmentForm::clearKindFields() {
    FillingGuard guard(filling_);
    for (SpinEdit& number : Numbers)
        number.edit->clear();
    for (QLineEdit* range : RangeEdits)
        range->clear();
    setChecked(*AddStrengthBox, false);
    MissileWpnBox->clear();
}

// Writes the working copy to the table and then brings the node's text up to date, as
// NameEditChange leaves the tree alone. It must run before editing_ moves to another item, because
// the node is found by the category and index still held there. On an empty list it does nothing.
void TEquipmentForm::commitWithNode() {
    Lookup& l = tables();
    if (!editing_.onItem(l)) return;
    editing_.commit(l);
    TreeView::Node* node = TreeView::child(EquipmentTree->root(editing_.category), editing_.index);
    if (node) {
        FillingGuard guard(filling_);
        EquipmentTree->setText(node, editing_.current().Name);
    }
}

void TEquipmentForm::EquipmentTreeClick() {
    if (filling_) return;
    TreeView::Node* node = EquipmentTree->selectedNode();
    // Items are at level 1. A click on a category's root leaves the present item and its edits as
    // they are.
    if (!node || TreeView::level(node) != 1) return;
    const int c = TreeView::indexOf(TreeView::rootOf(node));
    const int i = TreeView::indexOf(node);
    if (c == editing_.category && i == editing_.index) return;
    // The order is fixed: commit the old item under its own category and index, then load the new
    // one over it, then show it.
    commitWithNode();
    editing_.load(tables(), c, i);
    ShowItem();
}

void TEquipmentForm::NewItemBtnClick() {
    Lookup& l = tables();
    // With no row chosen the index is -1, and max turns that into the first category.
    const int kind = std::max(itemIndex(*NewTypeBox), 0);
    // Items count from 0, so a table may be filled to its full capacity: with room for 50, the
    // item at index 49 is still accepted and the next one refused.
    if (el::itemCount(l, kind) >= el::capacity(kind)) {
        dialogs().showMessage(tableFullMessage(el::texts(kind).table, el::capacity(kind), "items"));
        return;
    }
    commitWithNode();
    editing_.newItem(l, kind);
    // Clearing comes between newItem and ShowItem, so that ShowItem fills only empty fields with
    // the new item's values.
    clearKindFields();
    ShowItem();
    FillEquipmentTree();
}

// Deletes the current item after a question whose preset answer is No. The working copy is not
// committed, since it belongs to the item being removed.
void TEquipmentForm::KillItemBtnClick() {
    Lookup& l = tables();
    if (!editing_.onItem(l)) return; // nothing to remove
    const std::string question =
        el::texts(editing_.category).deleteQuestion + editing_.current().Name + "'?";
    if (dialogs().messageDlg(question, MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No) !=
        MsgResult::Yes)
        return;
    editing_.deleteCurrent(l);
    // The nodes' positions stand for table indices, so the tree is rebuilt after the deletion. The
    // first armour is then loaded, which gives editing_ a definite place again; if there is none,
    // ShowItem clears and disables the fields.
    FillEquipmentTree();
    editing_.load(l, el::Armors, 0);
    ShowItem();
}

// Accepts a name that is neither empty nor reported as a clash; until then the copy keeps its last
// accepted name. The new name goes into the working copy only, and the tree shows it after the
// next commitWithNode.
void TEquipmentForm::NameEditChange() {
    if (filling_ || !editing_.onItem(tables())) return;
    const std::string typed = text(*NameEdit);
    Equipment& item = editing_.current();
    if (typed == item.Name) return;
    if (typed.empty()) {
        // The guard keeps this setText from calling the handler's work a second time.
        FillingGuard guard(filling_);
        setText(*NameEdit, item.Name);
        return;
    }
    const std::string clash = editing_.nameClash(tables(), typed);
    if (!clash.empty()) {
        dialogs().showMessage(clash);
        return;
    }
    item.Name = typed;
}

void TEquipmentForm::OfficialBoxChange() {
    if (filling_ || !editing_.onItem(tables())) return;
    const int index = itemIndex(*OfficialBox);
    // An index of -1 means that no row is chosen, and the item then keeps its text.
    if (index >= 0) editing_.current().Official = itemText(*OfficialBox, index);
}

void TEquipmentForm::ReferenceEditChange() {
    if (filling_ || !editing_.onItem(tables())) return;
    editing_.current().Reference = text(*ReferenceEdit);
}

void TEquipmentForm::WeightEditChange() {
    if (filling_ || !editing_.onItem(tables())) return;
    editing_.current().Weight = text(*WeightEdit);
}

void TEquipmentForm::CostEditChange() {
    if (filling_ || !editing_.onItem(tables())) return;
    typedCost(*CostEdit, editing_.current().Cost);
}

void TEquipmentForm::NumberEditChange(Number n) {
    if (filling_ || !editing_.onItem(tables())) return;
    int* field = numberField(n);
    // The category may have no such number; without this test the store below would write through
    // a null pointer.
    if (!field) return;
    storeWholeNumber(*Numbers[n].edit, *field);
}

void TEquipmentForm::RangeEditChange(Range r) {
    if (filling_ || !editing_.onItem(tables())) return;
    if (std::string* field = rangeField(r)) *field = text(*RangeEdits[r]);
}

void TEquipmentForm::AddStrengthBoxClick() {
    // The category is tested because AddStrength belongs to the throwing weapon's copy; a change
    // of the box for another kind must not reach it.
    if (filling_ || !editing_.onItem(tables()) || editing_.category != el::ThrowingWeapons) return;
    // Stored as text, and ShowItem ticks the box only for exactly Yes, so both places must use the
    // same spelling.
    editing_.copies.throwing.AddStrength = checked(*AddStrengthBox) ? "Yes" : "No";
}

void TEquipmentForm::MissileWpnBoxChange() {
    if (filling_ || !editing_.onItem(tables()) || editing_.category != el::Missiles) return;
    // For a missile, Size holds the name of the weapon it belongs to, not a number; ShowItem looks
    // for that name among the missile weapons.
    editing_.copies.missile.Size = text(*MissileWpnBox);
}

// Gives the three ways out their common steps. Keeping commits the item still being edited, since
// the others were committed when the user left them; for the same reason dropping has to load the
// equipment again. The tree needs no update here, because FormShow refills it at the next show.
LeaveRules TEquipmentForm::leaveRules() {
    return {[this] { editing_.commit(tables()); }, [this] { tables().LoadEquipment(); }, [this] { backToMenu(*this); }, true, false};
}

void TEquipmentForm::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TEquipmentForm::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TEquipmentForm::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
