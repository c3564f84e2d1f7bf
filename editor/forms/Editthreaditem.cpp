/*
 * Edits the thread items of a shared lookup table, one at a time, through a working copy. The
 * table entry at current_ is copied to item_, ShowItem fills the controls from it, and the change
 * handlers write back to item_ and refresh the full description. The table gets the edits when
 * commit runs, so code that moves current_ to another item has to commit first. filling_ is set
 * while code fills the controls, which stops the handlers from taking that for typing. Rows of the
 * item list and indexes of the table match one to one.
 */
#include "Editthreaditem.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <climits>

#include "Controls.h"
#include "Dialogs.h"
#include "DisabledClose.h"
#include "Edit.h"
#include "EditorModel.h"
#include "EditorWindows.h"
#include "Editthreadrank.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "ListBox.h"
#include "Memo.h"
#include "PageBuilder.h"
#include "RecordFrame.h"
#include "ShownPath.h"
#include "SortedListBox.h"
#include "Text.h"
#include "ThreadItemFile.h"
#include "TopScrollArea.h"
#include "TypedNumbers.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

namespace {

// Returns a reference to the lookup that the entrance form holds, so a write through it changes
// the table itself and not a copy. EditEntranceForm must exist before any method here that needs
// the tables is called.
Lookup& tables() {
    return EditEntranceForm->lookup();
}

// Names and identifiers of the races (1 to count - 1) or the disciplines (1 to count).
std::vector<std::pair<std::string, std::string>> restrictionEntries(const Lookup& l, bool races) {
    // An entry's identifier is what a requirement string stores and its name is what the lists
    // show, so both travel together in the order of the table.
    std::vector<std::pair<std::string, std::string>> entries;
    if (races)
        for (const Race& race : l.listedRaces()) entries.emplace_back(race.Name, race.Identifier);
    else
        for (const Discipline& discipline : l.listedDisciplines())
            entries.emplace_back(discipline.Name, discipline.Identifier);
    return entries;
}

// The table can be larger than its used part: new items are written at this index without growing
// the vector. Loops and range checks must therefore use this count and not ThreadItems.size().
int itemCount(const Lookup& l) {
    return usedCount(l.ThreadItemCount, l.ThreadItems.size());
}

// These texts are stored in the item as they stand and are matched again by exact comparison in
// ShowItem. Rewording one would stop existing items from matching, and they would show the
// fallback entry instead.
const char* const officialItems[] = {"Yes", "1ed", "No"};
const char* const itemTypes[] = {"Miscellaneous",   "Armor",          "Shield",           "Melee Weapon",
                                 "Throwing Weapon", "Missile Weapon", "'Unarmed' weapon"};
// Row 0 is the fixed entry "0", and rows 1 to 34 come from Fibonacci[1] to Fibonacci[34]; the
// Fibonacci table therefore needs at least 35 elements.
constexpr int costBaseEntries = 35;

// The comparison is exact, including case. The caller picks the row for an unknown text: ShowItem
// passes 2 ("No") for Official and 0 ("Miscellaneous") for the item type.
int indexOfText(const char* const* items, int count, const std::string& text, int otherwise) {
    for (int i = 0; i < count; ++i)
        if (text == items[i]) return i;
    return otherwise;
}

} // namespace

// Only the window's name, title and size are set here. The controls are made by build before the
// first show, so the control pointers must not be used earlier.
TThreadItemForm::TThreadItemForm() {
    setObjectName("ThreadItemForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Thread Items");
    resize(1000, 680);
    buildBeforeFirstShow(*this, [this] { build(); });
}

// Makes the controls first and connects most handlers at the end, when every pointer they use is
// set. The combo boxes filled here thus get their entries before their handlers exist; BaseCostBox
// waits for FormShow, which has the table at hand.
void TThreadItemForm::build() {
    auto* top = new QHBoxLayout(this);

    QVBoxLayout* listSide = addColumn(*top, *this, "Thread Items:", 1);
    ItemList = named<ListBox>(*this, "ItemList");
    listSide->addWidget(ItemList, 1);
    NewItemBtn = makeButton(*this, "NewItemBtn", "&New Thread Item");
    KillItemBtn = makeButton(*this, "KillItemBtn", "&Delete Thread Item");
    listSide->addWidget(NewItemBtn);
    listSide->addWidget(KillItemBtn);

    auto* panel = new QWidget;
    auto* fields = new QVBoxLayout(panel);
    NameEdit = named<QLineEdit>(*panel, "NameEdit");
    ReferenceEdit = named<QLineEdit>(*panel, "ReferenceEdit");
    WeightEdit = named<QLineEdit>(*panel, "WeightEdit");
    CostEdit = named<QLineEdit>(*panel, "CostEdit");
    OfficialBox = named<QComboBox>(*panel, "OfficialBox");
    for (const char* item : officialItems)
        addItem(*OfficialBox, item);
    ItemTypeBox = named<QComboBox>(*panel, "ItemTypeBox");
    for (const char* type : itemTypes)
        addItem(*ItemTypeBox, type);
    UniqueItemBox = named<QCheckBox>(*panel, "UniqueItemBox", "Unique Item");
    FieldGrid texts(*panel);
    texts.at(0, 0, "Name:", NameEdit, 3);
    texts.at(0, 4, "Official:", OfficialBox);
    texts.layout()->addWidget(
        makeRenameNote(*panel, {"Note: Changing the name of an existing Item will cause character files "
                                "that use it to load wrong or not at all."})[0],
        1, 0, 1, 6);
    texts.at(2, 0, "Reference:", ReferenceEdit);
    texts.at(2, 2, "Item Type:", ItemTypeBox);
    texts.layout()->addWidget(UniqueItemBox, 2, 4, 1, 2);
    texts.at(3, 0, "Weight:", WeightEdit);
    texts.at(3, 2, "Cost:", CostEdit);
    fields->addLayout(texts.layout());
    fields->addWidget(new QLabel("Description:", panel));
    DescriptionMemo = named<Memo>(*panel, "DescriptionMemo");
    DescriptionMemo->setFixedHeight(70);
    fields->addWidget(DescriptionMemo);

    // One row describes a number field completely: its control, the range of its spinner and the
    // member of ThreadItem it edits. A new number also needs its lines in ShowItem, which enables
    // and fills the controls one by one.
    struct NumberDef {
        SpinEdit* spin;
        const char* name;
        const char* caption;
        int minimum, maximum;
        int ThreadItem::*field;
        // Stored value per typed unit. Only LPMin uses 100: a typed 25 is stored as 2500, and
        // ShowItem divides by 100 to show 25 again. The two places must change together.
        int factor;
    };
    const NumberDef itemNumbers[] = {
        {&MaxThreads, "MaxThreads", "Max Threads:", 1, 100, &ThreadItem::MaxThreads, 1},
        {&SpellDefense, "SpellDefense", "Spell Defense:", 2, 100, &ThreadItem::SpellDefense, 1},
    };
    const NumberDef requirementNumbers[] = {
        {&DexMin, "DexMin", "Dex:", 0, 30, &ThreadItem::DexRequirement, 1},
        {&StrMin, "StrMin", "Str:", 0, 30, &ThreadItem::StrRequirement, 1},
        {&TghMin, "TghMin", "Tgh:", 0, 30, &ThreadItem::TghRequirement, 1},
        {&PerMin, "PerMin", "Per:", 0, 30, &ThreadItem::PerRequirement, 1},
        {&WilMin, "WilMin", "Wil:", 0, 30, &ThreadItem::WilRequirement, 1},
        {&ChaMin, "ChaMin", "Cha:", 0, 30, &ThreadItem::ChaRequirement, 1},
        {&LPMin, "LPMin", "Legend Points:", 0, 32000, &ThreadItem::LPRequirement, 100},
        {&CircleMin, "CircleMin", "Circle:", 0, 15, &ThreadItem::CircleRequirement, 1},
    };
    auto addNumber = [this](QWidget* parent, QGridLayout* grid, const NumberDef& d, int row, int column) {
        *d.spin = makeTypedSpinEdit(parent, d.name, d.minimum, d.maximum);
        // What is typed is stored times factor: the edit holds what that product can hold.
        makeWholeNumberEdit(*d.spin->edit, {INT_MIN / d.factor, INT_MAX / d.factor});
        FieldGrid(*parent, *grid).at(row, column, d.caption, *d.spin);
        // The handler outlives build, while the definition arrays are locals of it. Pointer,
        // member and factor are therefore copied out of d; capturing d by reference would leave
        // the handler with a dangling one.
        SpinEdit* spin = d.spin;
        auto field = d.field;
        const int factor = d.factor;
        onChange(*spin->edit, [this, spin, field, factor] { numberChange(*spin, item_.*field, factor); });
    };
    auto* numbers = new QGridLayout;
    addNumber(panel, numbers, itemNumbers[0], 0, 0);
    addNumber(panel, numbers, itemNumbers[1], 0, 3);
    numbers->addWidget(new QLabel("Rank 1 LP Cost:", panel), 0, 6);
    BaseCostBox = named<QComboBox>(*panel, "BaseCostBox");
    numbers->addWidget(BaseCostBox, 0, 7);
    numbers->addWidget(new QLabel("Max Rank Defined:", panel), 0, 8);
    MaxRankDefinedLbl = named<QLabel>(*panel, "MaxRankDefinedLbl");
    numbers->addWidget(MaxRankDefinedLbl, 0, 9);
    numbers->setColumnStretch(10, 1);
    fields->addLayout(numbers);

    auto* requirements = new QGroupBox("Requirements:", panel);
    auto* requirementGrid = new QGridLayout(requirements);
    // Three fields to a row, three grid columns apart: i = 4 (Wil) goes to row 1, column 3. The
    // last two definitions are placed by hand below, because the "x100" label sits between them.
    for (int i = 0; i < 6; ++i)
        addNumber(requirements, requirementGrid, requirementNumbers[i], i / 3, (i % 3) * 3);
    addNumber(requirements, requirementGrid, requirementNumbers[6], 2, 0);
    requirementGrid->addWidget(new QLabel("x100", requirements), 2, 3);
    addNumber(requirements, requirementGrid, requirementNumbers[7], 2, 4);
    fields->addWidget(requirements);

    // The race and the discipline restrictions: a list of all, the restriction list, two buttons
    // between them and the two radio buttons.
    auto restriction = [panel](const char* caption, const char* prefix, ListBox*& all, SortedListBox*& chosen,
                               QPushButton*& add, QPushButton*& cut, QRadioButton*& restricted,
                               QRadioButton*& allowed, const char* allName, const char* chosenName) {
        auto* box = new QGroupBox(caption, panel);
        auto* grid = new QGridLayout(box);
        all = named<ListBox>(*box, allName);
        chosen = named<SortedListBox>(*box, chosenName);
        add = named<QPushButton>(*box, QString("AddRestricted") + prefix + "Btn", ">");
        cut = named<QPushButton>(*box, QString("CutRestricted") + prefix + "Btn", "<");
        // The radio names start with "Race" or "Dis". The prefix is compared as a std::string
        // because comparing two char pointers would test addresses and not text.
        restricted = named<QRadioButton>(
            *box, QString(prefix == std::string("Race") ? "Race" : "Dis") + "RestrictedRadio", "Restricted");
        allowed = named<QRadioButton>(
            *box, QString(prefix == std::string("Race") ? "Race" : "Dis") + "AllowedRadio", "Allowed");
        all->setMinimumHeight(90);
        chosen->setMinimumHeight(90);
        grid->addWidget(all, 0, 0, 3, 1);
        grid->addWidget(add, 0, 1);
        grid->addWidget(cut, 1, 1);
        grid->addWidget(chosen, 0, 2, 3, 1);
        grid->addWidget(restricted, 3, 0);
        grid->addWidget(allowed, 3, 2);
        return box;
    };
    auto* restrictions = new QHBoxLayout;
    restrictions->addWidget(restriction("Racial Restrictions:", "Race", RaceList, RaceRestrictionList,
                                        AddRestrictedRaceBtn, CutRestrictedRaceBtn, RaceRestrictedRadio,
                                        RaceAllowedRadio, "RaceList", "RaceRestrictionList"));
    restrictions->addWidget(restriction("Discipline Restrictions:", "Dis", DisciplineList,
                                        DisciplineRestrictionList, AddRestrictedDisBtn, CutRestrictedDisBtn,
                                        DisRestrictedRadio, DisAllowedRadio, "DisciplineList",
                                        "DisciplineRestrictionList"));
    fields->addLayout(restrictions);

    auto* ranks = new QGridLayout;
    // Four buttons to a row: r = 5 goes to row 1, column 1. Consolidate, Export and Import take
    // columns 1 to 3 of row 3, so r = 12 is the last button with a free cell; r = 13 would land on
    // Consolidate.
    for (int r = 0; r < RankButtonCount; ++r) {
        const QString caption = r == 0 ? QString("Edit Basic Properties") : QString("Edit Rank %1 Properties").arg(r);
        RankBtns[r] =
            named<QPushButton>(*panel, r == 0 ? QString("BasicBtn") : QString("Rank%1Btn").arg(r), caption);
        ranks->addWidget(RankBtns[r], r / 4, r % 4);
        // r is captured by value, since the loop variable is gone when the button is clicked.
        onClick(*RankBtns[r], [this, r] { RankBtnClick(r); });
    }
    ConsolidateBtn = makeButton(*panel, "ConsolidateBtn", "Consolidate Ranks");
    ranks->addWidget(ConsolidateBtn, 3, 1);
    ExportBtn = makeButton(*panel, "ExportBtn", "Export");
    ImportBtn = makeButton(*panel, "ImportBtn", "Import");
    ranks->addWidget(ExportBtn, 3, 2);
    ranks->addWidget(ImportBtn, 3, 3);
    fields->addLayout(ranks);
    fields->addWidget(new QLabel("Full Thread Item description:", panel));
    FullDescriptionMemo = named<Memo>(*panel, "FullDescriptionMemo");
    FullDescriptionMemo->setReadOnly(true);
    FullDescriptionMemo->setMinimumHeight(160);
    fields->addWidget(FullDescriptionMemo, 1);

    auto* dataSide = new QVBoxLayout;
    FieldArea = named<TopScrollArea>(*this, "FieldArea", panel);
    dataSide->addWidget(FieldArea, 1);
    auto* buttons = new QHBoxLayout;
    addOkCancel(*this, *buttons, OkBtn, CancelBtn, true);
    dataSide->addLayout(buttons);
    top->addLayout(dataSide, 3);

    onChange(*NameEdit, [this] { NameEditChange(); });
    onChange(*ReferenceEdit, [this] { textChange(item_.Reference, text(*ReferenceEdit)); });
    onChange(*WeightEdit, [this] { textChange(item_.Weight, text(*WeightEdit)); });
    onChange(*CostEdit, [this] { CostEditChange(); });
    DescriptionMemo->onChange([this] { textChange(item_.Description, DescriptionMemo->text()); });
    // A box without a selection has index -1, as ShowItem sets it when there is no item. The check
    // keeps an empty text from being stored as a choice; the item type below does the same.
    onChange(*OfficialBox, [this] {
        if (itemIndex(*OfficialBox) >= 0) textChange(item_.Official, text(*OfficialBox));
    });
    onChange(*ItemTypeBox, [this] {
        if (itemIndex(*ItemTypeBox) >= 0) textChange(item_.ItemType, text(*ItemTypeBox));
    });
    // The flag is kept as text, and ShowItem ticks the box only for exactly "Yes".
    onClick(*UniqueItemBox, [this] { textChange(item_.UniqueItem, checked(*UniqueItemBox) ? "Yes" : "No"); });
    onChange(*BaseCostBox, [this] {
        if (filling_ || !onItem() || itemIndex(*BaseCostBox) < 0) return;
        // The item stores the row of the box and not the amount shown there, so the order of the
        // entries made in FormShow is part of the data.
        item_.LPCostBase = itemIndex(*BaseCostBox);
        Preview();
    });
    ItemList->onChange([this] { ItemListClick(); });
    onClick(*NewItemBtn, [this] { NewItemBtnClick(); });
    onClick(*KillItemBtn, [this] { KillItemBtnClick(); });
    onClick(*AddRestrictedRaceBtn, [this] { AddRestrictedRace(); });
    RaceList->onDoubleClick([this] { AddRestrictedRace(); });
    onClick(*CutRestrictedRaceBtn, [this] { CutRestrictedRace(); });
    RaceRestrictionList->onDoubleClick([this] { CutRestrictedRace(); });
    // Switching between restricted and allowed leaves the chosen list alone but changes the prefix
    // of the stored string, so the string is built anew.
    onClick(*RaceRestrictedRadio, [this] { UpdateRaceRestrictionString(); });
    onClick(*RaceAllowedRadio, [this] { UpdateRaceRestrictionString(); });
    onClick(*AddRestrictedDisBtn, [this] { AddRestrictedDis(); });
    DisciplineList->onDoubleClick([this] { AddRestrictedDis(); });
    onClick(*CutRestrictedDisBtn, [this] { CutRestrictedDis(); });
    DisciplineRestrictionList->onDoubleClick([this] { CutRestrictedDis(); });
    onClick(*DisRestrictedRadio, [this] { UpdateDisRestrictionString(); });
    onClick(*DisAllowedRadio, [this] { UpdateDisRestrictionString(); });
    onClick(*ConsolidateBtn, [this] { ConsolidateBtnClick(); });
    onClick(*ExportBtn, [this] { ExportBtnClick(); });
    onClick(*ImportBtn, [this] { ImportBtnClick(); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
    // RankBtnClick disables this window while the rank window is shown; a close request arriving
    // then must not take the form away.
    ignoreCloseWhileDisabled(*this);
    centreOnScreen(*this);
}

// False for an empty table too, because current_ is then 0 and the count is 0. Handlers and commit
// test it before they touch item_ or index the table.
bool TThreadItemForm::onItem() const {
    return current_ >= 0 && current_ < itemCount(tables());
}

// Starts at the first item on each show and refills the race, discipline and cost lists, so
// changes made to those tables in the meantime appear here.
void TThreadItemForm::FormShow() {
    FillingGuard guard(filling_, false);
    Lookup& l = tables();
    current_ = 0;
    // The empty check protects the access to element 0. If the vector has elements but none is in
    // use, the copy does no harm: onItem is false and ShowItem shows blank fields.
    item_ = l.ThreadItems.empty() ? ThreadItem() : l.ThreadItems[0];
    std::vector<std::string> races;
    for (const Race& race : l.listedRaces()) races.push_back(race.Name);
    RaceList->setItems(races);
    RaceList->setItemIndex(races.empty() ? -1 : 0);
    std::vector<std::string> disciplines;
    for (const Discipline& discipline : l.listedDisciplines()) disciplines.push_back(discipline.Name);
    DisciplineList->setItems(disciplines);
    DisciplineList->setItemIndex(disciplines.empty() ? -1 : 0);
    std::vector<std::string> costs{"0"};
    // The product is formed in 64 bits because of 100LL, so a large 32-bit entry cannot overflow
    // before it becomes text.
    for (const int32_t number : std::span(l.Fibonacci).subspan(1, costBaseEntries - 1))
        costs.push_back(std::to_string(100LL * number));
    setItems(*BaseCostBox, costs);
    FillItemList();
    ShowItem();
    FieldArea->scrollToTop();
}

// Selects the first row but leaves current_ and item_ as they are. The callers set both to the
// first item themselves, or the selection and the working copy would differ.
void TThreadItemForm::FillItemList() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    std::vector<std::string> names;
    for (const ThreadItem& item : used(l.ThreadItems, l.ThreadItemCount)) names.push_back(item.Name);
    ItemList->setItems(names);
    ItemList->setItemIndex(names.empty() ? -1 : 0);
}

// Copies item_ into the controls and never back: the guard makes the handlers return early. A
// stored value that a control cannot show is thus left unchanged in item_ until the user edits
// that field.
void TThreadItemForm::ShowItem() {
    FillingGuard guard(filling_);
    const bool on = onItem();
    const ThreadItem shown = on ? item_ : ThreadItem();
    // Without an item every field is empty and disabled.
    for (QWidget* field : std::initializer_list<QWidget*>{
             NameEdit, OfficialBox, ReferenceEdit, DescriptionMemo, UniqueItemBox, ItemTypeBox, WeightEdit,
             CostEdit, BaseCostBox, RaceList, RaceRestrictionList, AddRestrictedRaceBtn, CutRestrictedRaceBtn,
             RaceRestrictedRadio, RaceAllowedRadio, DisciplineList, DisciplineRestrictionList,
             AddRestrictedDisBtn, CutRestrictedDisBtn, DisRestrictedRadio, DisAllowedRadio, ConsolidateBtn,
             ExportBtn, KillItemBtn})
        field->setEnabled(on);
    for (QPushButton* rank : RankBtns)
        rank->setEnabled(on);
    for (SpinEdit* spin : {&MaxThreads, &SpellDefense, &DexMin, &StrMin, &TghMin, &PerMin, &WilMin, &ChaMin,
                           &LPMin, &CircleMin}) {
        setFieldEnabled(*spin->edit, on);
        spin->spinner->setEnabled(on);
    }
    setText(*NameEdit, on ? shown.Name : "");
    // An unknown text is shown as "No", yet item_.Official keeps it until another entry is picked.
    setItemIndex(*OfficialBox, on ? indexOfText(officialItems, 3, shown.Official, 2) : -1);
    setText(*ReferenceEdit, shown.Reference);
    DescriptionMemo->setText(shown.Description);
    setChecked(*UniqueItemBox, shown.UniqueItem == "Yes");
    setItemIndex(*ItemTypeBox, on ? indexOfText(itemTypes, 7, shown.ItemType, 0) : -1);
    setText(*WeightEdit, shown.Weight);
    setText(*CostEdit, on ? generalNumberText(shown.Cost) : "");
    // A number typed beyond a spinner's steps is shown as stored.
    MaxThreads.spinner->showValue(shown.MaxThreads);
    SpellDefense.spinner->showValue(shown.SpellDefense);
    // A stored row outside the box selects nothing. Comparing with the count needs the entries to
    // be filled already, which FormShow does before it calls this.
    setItemIndex(*BaseCostBox, on && shown.LPCostBase >= 0 && shown.LPCostBase < BaseCostBox->count()
                                   ? shown.LPCostBase
                                   : -1);
    DexMin.spinner->showValue(shown.DexRequirement);
    StrMin.spinner->showValue(shown.StrRequirement);
    TghMin.spinner->showValue(shown.TghRequirement);
    PerMin.spinner->showValue(shown.PerRequirement);
    WilMin.spinner->showValue(shown.WilRequirement);
    ChaMin.spinner->showValue(shown.ChaRequirement);
    // Integer division drops the rest: a stored 250 is shown as 2 and stays 250 until the field is
    // edited.
    LPMin.spinner->showValue(shown.LPRequirement / 100);
    CircleMin.spinner->showValue(shown.CircleRequirement);

    showRestriction(true, shown.RaceRequirement, on);
    showRestriction(false, shown.DisciplineRequirement, on);
    setText(*MaxRankDefinedLbl, on ? std::to_string(shown.MaxRank) : "");
    Preview();
}

// Turns a requirement string back into list entries and a radio choice, the reverse of
// buildRestriction. With "Only " followed by two identifiers, both names are listed and Allowed is
// checked.
void TThreadItemForm::showRestriction(bool races, const std::string& requirement, bool on) {
    const Restriction r = restriction(races);
    std::vector<std::string> names;
    // An empty identifier has to be skipped, because find of an empty string succeeds in any text
    // and the entry would be listed for each item.
    for (const auto& [name, identifier] : restrictionEntries(tables(), races))
        if (on && !identifier.empty() && requirement.find(identifier) != std::string::npos) names.push_back(name);
    r.chosen->setItems(names);
    const bool allowed = requirement.find("Only") != std::string::npos;
    (races ? RaceAllowedRadio : DisAllowedRadio)->setChecked(allowed);
    // Qt does not let the checked button of an exclusive pair be unchecked directly, so clearing
    // Allowed above may have no effect. Checking Restricted here is what switches the pair over.
    r.restricted->setChecked(!allowed);
}

// Describes the working copy, so edits show before they are committed. It does not test filling_,
// which lets ShowItem call it under its own guard.
void TThreadItemForm::Preview() {
    FullDescriptionMemo->setText(onItem() ? item_.DescriptionText(tables(), true) : std::string());
}

// field must be a member of item_. The value is stored there alone; the table entry stays as it
// was until commit.
void TThreadItemForm::textChange(std::string& field, std::string value) {
    if (filling_ || !onItem()) return;
    field = std::move(value);
    Preview();
}

// Stores the typed number times factor in field, which like the one in textChange belongs to
// item_, and then renews the description.
void TThreadItemForm::numberChange(const SpinEdit& spin, int& field, int factor) {
    if (filling_ || !onItem()) return;
    storeWholeNumber(*spin.edit, field, factor);
    Preview();
}

void TThreadItemForm::NameEditChange() {
    if (filling_ || !onItem()) return;
    const std::string typed = text(*NameEdit);
    const Lookup& l = tables();
    // The current entry is left out of the check, so an item does not clash with its own stored
    // name. A refused text stays in the edit, while item_ keeps the last name accepted.
    if (nameTakenElsewhere(l.ThreadItems, l.ThreadItemCount, current_, typed))
        dialogs().showMessage("Thread Item names must be unique.");
    else
        item_.Name = typed;
    Preview();
}

void TThreadItemForm::CostEditChange() {
    if (filling_ || !onItem()) return;
    // The description is renewed only if typedCost reports success.
    if (typedCost(*CostEdit, item_.Cost)) Preview();
}

// Overwrites the entry at current_ with the whole working copy, so it must run while current_
// still belongs to item_. Without an item it does nothing.
void TThreadItemForm::commit() {
    if (onItem()) tables().ThreadItems[static_cast<std::size_t>(current_)] = item_;
}

// Also brings the row in the list up to date, since typing a name changes only item_. The guard
// keeps the changed row from being taken for a click.
void TThreadItemForm::commitWithRow() {
    if (!onItem()) return;
    commit();
    if (current_ < ItemList->itemCount()) {
        FillingGuard guard(filling_);
        ItemList->item(current_)->setText(toQString(item_.Name));
    }
}

void TThreadItemForm::ItemListClick() {
    if (filling_) return;
    const int row = ItemList->itemIndex();
    if (row < 0 || row >= itemCount(tables())) return;
    // The order matters: going from row 2 to row 5, item_ is first written to entry 2, then
    // current_ becomes 5 and entry 5 is loaded. Setting current_ first would overwrite entry 5
    // with the old item.
    commitWithRow();
    current_ = row;
    item_ = tables().ThreadItems[static_cast<std::size_t>(row)];
    FieldArea->scrollToTop();
    ShowItem();
}

void TThreadItemForm::NewItemBtnClick() {
    Lookup& l = tables();
    const int capacity = l.threadItemCapacity();
    // Checked before anything changes, because the new entry is written into an existing slot and
    // the table is not enlarged.
    if (itemCount(l) >= capacity) {
        dialogs().showMessage(tableFullMessage("thread item", capacity, "items"));
        return;
    }
    commitWithRow();
    item_ = ThreadItem();
    // With 7 items in use, the new one goes to index 7 and the count becomes 8. The count must be
    // raised before ShowItem, or onItem would be false and the fields would stay disabled.
    current_ = itemCount(l);
    l.ThreadItems[static_cast<std::size_t>(current_)] = item_;
    l.ThreadItemCount = current_ + 1;
    // Adding and selecting the row would otherwise run ItemListClick, which commits and loads
    // again.
    FillingGuard guard(filling_);
    ItemList->addItem(item_.Name);
    ItemList->setItemIndex(current_);
    ShowItem();
}

void TThreadItemForm::KillItemBtnClick() {
    Lookup& l = tables();
    if (!onItem()) return;
    if (dialogs().messageDlg("Delete the Thread Item '" + item_.Name + "'?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return;
    // The working copy is dropped without a commit because it belongs to the deleted entry. If
    // this was the last item, onItem turns false and ShowItem clears and disables the fields.
    removeUsed(l.ThreadItems, l.ThreadItemCount, current_);
    FillItemList();
    current_ = 0;
    item_ = l.ThreadItems[0];
    ShowItem();
}

// Gathers the controls, the string member and the error text of one kind, so that adding, cutting,
// building and showing share their code for races and disciplines. The pointers are copied, so it
// may be called only after build.
TThreadItemForm::Restriction TThreadItemForm::restriction(bool races) {
    if (races)
        return {RaceList, RaceRestrictionList, RaceRestrictedRadio, &ThreadItem::RaceRequirement,
                "Error in BuildRaceRestrictionString() : Unknown Race '"};
    return {DisciplineList, DisciplineRestrictionList, DisRestrictedRadio, &ThreadItem::DisciplineRequirement,
            "Error in BuildDisRestrictionString() : Unknown Discipline '"};
}

void TThreadItemForm::addRestricted(bool races) {
    const Restriction r = restriction(races);
    if (filling_ || !onItem() || r.all->itemIndex() < 0) return;
    const std::string name = r.all->itemText(r.all->itemIndex());
    // A name already chosen is ignored; otherwise its identifier would be written to the string
    // twice.
    if (r.chosen->indexOf(name) >= 0) return;
    r.chosen->addItem(name);
    buildRestriction(races);
}

void TThreadItemForm::cutRestricted(bool races) {
    const Restriction r = restriction(races);
    if (filling_ || !onItem() || r.chosen->itemIndex() < 0) return;
    // takeItem removes the row from the list and passes its ownership to the caller, so it must be
    // deleted here.
    delete r.chosen->takeItem(r.chosen->itemIndex());
    buildRestriction(races);
}

// Builds the string from scratch out of the radio choice and the chosen list. Entries with the
// identifiers A and B give "A B " when restricted and "Only A B " when allowed. An empty list
// gives "" or "Only ", and the latter is read back as Allowed.
void TThreadItemForm::buildRestriction(bool races) {
    const Restriction r = restriction(races);
    std::string& requirement = item_.*r.requirement;
    requirement = r.restricted->isChecked() ? "" : "Only ";
    const auto entries = restrictionEntries(tables(), races);
    for (const std::string& entry : r.chosen->items()) {
        bool found = false;
        for (const auto& [name, identifier] : entries)
            if (name == entry) {
                requirement += identifier + " ";
                found = true;
                break;
            }
        // A name missing from the table is reported and left out of the string, but its row stays
        // in the chosen list and the other entries are still written.
        if (!found) dialogs().showMessage(r.unknownMessage + entry + "'.");
    }
    Preview();
}

void TThreadItemForm::AddRestrictedRace() {
    addRestricted(true);
}
void TThreadItemForm::CutRestrictedRace() {
    cutRestricted(true);
}
void TThreadItemForm::UpdateRaceRestrictionString() {
    // The checks sit here because buildRestriction makes none and would write to item_ even
    // without an item.
    if (!filling_ && onItem()) BuildRaceRestrictionString();
}
void TThreadItemForm::BuildRaceRestrictionString() {
    buildRestriction(true);
}
void TThreadItemForm::AddRestrictedDis() {
    addRestricted(false);
}
void TThreadItemForm::CutRestrictedDis() {
    cutRestricted(false);
}
void TThreadItemForm::UpdateDisRestrictionString() {
    if (!filling_ && onItem()) BuildDisRestrictionString();
}
void TThreadItemForm::BuildDisRestrictionString() {
    buildRestriction(false);
}

void TThreadItemForm::RankBtnClick(int rank) {
    if (!onItem()) return;
    // The rank is set before the window is shown. This form is then disabled, so the user cannot
    // switch to another item while a rank is open.
    ThreadRankForm->setRank(rank);
    showWindow(*ThreadRankForm);
    enableWindow(*this, false);
}

void TThreadItemForm::ConsolidateBtnClick() {
    if (!onItem()) return;
    thread_ranks::consolidate(item_);
    // Consolidating may change MaxRank, and Preview renews only the description, so the label is
    // set here.
    setText(*MaxRankDefinedLbl, std::to_string(item_.MaxRank));
    Preview();
}

void TThreadItemForm::ExportBtnClick() {
    if (!onItem()) return;
    FileDialogRequest request;
    request.filter = thread_item_file::Filter;
    request.defaultExtension = "mo2thd";
    request.fileName = item_.Name + thread_item_file::Extension;
    std::string chosen;
    if (!dialogs().saveFile(request, chosen)) return;
    const std::string path = trimmedText(chosen);
    // Writes the working copy, so edits not yet committed are exported too. An empty result means
    // success; other text is the reason shown to the user.
    const std::string failure = thread_item_file::write(path, item_);
    if (!failure.empty())
        dialogs().showMessage("The thread item file '" + shownPath(path) +
                              "' could not be written: " + failure);
}

void TThreadItemForm::ImportBtnClick() {
    Lookup& l = tables();
    const int capacity = l.threadItemCapacity();
    // A full table is reported before the user is asked for a file. Until commitWithRow below,
    // each early return leaves the table and the open item untouched.
    if (itemCount(l) >= capacity) {
        dialogs().showMessage(tableFullMessage("thread item", capacity, "items"));
        return;
    }
    FileDialogRequest request;
    request.filter = thread_item_file::Filter;
    request.defaultExtension = "mo2thd";
    std::string chosen;
    if (!dialogs().openFile(request, chosen)) return;
    const std::string path = trimmedText(chosen);
    thread_item_file::Reading reading = thread_item_file::readFile(path);
    if (!reading.found) {
        dialogs().showMessage("File not found '" + shownPath(path) + "'");
        return;
    }
    if (!reading.problems.empty()) {
        dialogs().showMessage(thread_item_file::problemMessage(path, reading.problems));
        return;
    }
    ThreadItem& imported = reading.item;
    auto taken = [&l](const std::string& name) {
        for (const ThreadItem& item : used(l.ThreadItems, l.ThreadItemCount))
            if (item.Name == name) return true;
        return false;
    };
    // inputQuery edits the imported name in place, and the loop tests it again, so a second name
    // that is also taken leads to another question. Cancelling ends the import.
    while (taken(imported.Name))
        if (!dialogs().inputQuery("There already is an item with this name",
                                  "Please enter a new name, or press 'cancel' to abort.", imported.Name))
            return;
    // The open item is committed only now, when the import can no longer be abandoned, and before
    // item_ and current_ are replaced.
    commitWithRow();
    item_ = imported;
    current_ = itemCount(l);
    l.ThreadItems[static_cast<std::size_t>(current_)] = item_;
    l.ThreadItemCount = current_ + 1;
    FillingGuard guard(filling_);
    ItemList->addItem(item_.Name);
    ItemList->setItemIndex(current_);
    ShowItem();
}

// The three steps for leaving: store the working copy, load the thread items again, return to the
// menu. Dropping item_ alone would not undo a session, because switching, adding, importing and
// deleting have already changed the shared table; that takes the reload.
LeaveRules TThreadItemForm::leaveRules() {
    return {[this] { commit(); }, [this] { tables().LoadThreadItems(); }, [this] { backToMenu(*this); }};
}

void TThreadItemForm::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TThreadItemForm::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TThreadItemForm::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
