/*
 * Edits one rank of a thread item at a time, from its texts and modifiers to its talent bonuses
 * and spell abilities. FormShow fills the lists from the shared tables, copies the item form's
 * working copy into own_ and calls showRank, which loads the rank numbered rank_ into the
 * controls. Change handlers write back into that rank of own_ unless filling_ is set, so loading a
 * control is not taken for typing. commit copies the shown rank to the item form's working copy;
 * Last Rank, Next Rank and OK call it, and closing does so when the changes are kept. It indexes
 * by rank_, so it must run before rank_ moves.
 */
#include "Editthreadrank.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Controls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "PageBuilder.h"
#include "RecordFrame.h"
#include "EditorWindows.h"
#include "Editthreaditem.h"
#include "Filling.h"
#include "FirstShow.h"
#include "FrameGroupBox.h"
#include "Functions.h"
#include "GridColumns.h"
#include "ListBox.h"
#include "Memo.h"
#include "StringGrid.h"
#include "Text.h"
#include "ThreadItemFile.h"
#include "TopScrollArea.h"
#include "TypedNumbers.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

namespace {

// The tables belong to the entrance form and are returned by reference, so EditEntranceForm must
// exist before anything here reads them.
Lookup& tables() {
    return EditEntranceForm->lookup();
}

// The number of talents in use comes from the tables' own counter, with the size of the array
// passed along as the limit; rows of TalentList are checked against it.
int talentCount(const Lookup& l) {
    return usedCount(l.TalentCount, l.Talents.size());
}

// The talent of the tables with this identifier, or null.
const Talent* talentWithIdentifier(const Lookup& l, const std::string& id) {
    // The search is linear and the first match wins. The pointer goes into the tables themselves,
    // so it is good only as long as they stay unchanged.
    for (const Talent& talent : used(l.Talents, l.TalentCount))
        if (talent.Identifier == id) return &talent;
    return nullptr;
}

// These texts serve both as the rows of AddAttributeBox and as the values stored in AddAttribute.
// showRank finds the row by comparing text, so changing a word here makes items stored with the
// old word show as row 0, "Nothing".
const char* const addAttributes[] = {"Nothing",    "Dexterity", "Strength", "Toughness",
                                     "Perception", "Willpower", "Charisma", "Willforce"};

// One row describes one number field: the control's name and caption, its range, and the member of
// the rank it edits. The member pointer lets one handler and one loading loop serve the whole
// table.
struct SpinDef {
    const char* name;
    const char* caption;
    int minimum, maximum;
    int ThreadItemRank::*field;
    bool typed; // the whole-number rule: a typed number is stored beyond the range too
};
// Indexed by the Spin enumeration, so the rows must keep its order. build also walks two runs of
// it, DexMod to ChaMod and Initiative to RecoveryStep; a row inserted inside a run moves the
// fields after it in the layout.
const SpinDef spinDefs[TThreadRankForm::SpinCount] = {
    {"DexMod", "Dex:", -10, 30, &ThreadItemRank::DexModifier, false},
    {"StrMod", "Str:", -10, 30, &ThreadItemRank::StrModifier, false},
    {"TghMod", "Tgh:", -10, 30, &ThreadItemRank::TghModifier, false},
    {"PerMod", "Per:", -10, 30, &ThreadItemRank::PerModifier, false},
    {"WilMod", "Wil:", -10, 30, &ThreadItemRank::WilModifier, false},
    {"ChaMod", "Cha:", -10, 30, &ThreadItemRank::ChaModifier, false},
    {"Initiative", "Initiative:", -10, 10, &ThreadItemRank::InitiativeModifier, false},
    {"PhysDef", "Physical Defense:", -10, 10, &ThreadItemRank::PhysicalDefense, false},
    {"SpellDef", "Spell Defense:", -10, 10, &ThreadItemRank::SpellDefense, false},
    {"SocialDef", "Social Defense:", -10, 10, &ThreadItemRank::SocialDefense, false},
    {"MaxKarma", "Maximum Karma:", -25, 50, &ThreadItemRank::MaxKarma, false},
    {"KarmaStep", "Karma Step:", -10, 10, &ThreadItemRank::KarmaStep, false},
    {"Move", "Movement Dex:", -10, 10, &ThreadItemRank::MovementDex, false},
    {"Fly", "Fly Dex:", -10, 10, &ThreadItemRank::FlyDex, false},
    {"Carry", "Carry Str:", -10, 10, &ThreadItemRank::CarryingCapacity, false},
    {"WoundThr", "Wnd Threshold:", -25, 50, &ThreadItemRank::WoundThreshold, false},
    {"KnockD", "Knockdown:", -10, 10, &ThreadItemRank::Knockdown, false},
    {"NumRecovery", "Recovery tests:", -10, 10, &ThreadItemRank::RecoveryTests, false},
    {"RecoveryStep", "Recovery Step:", -10, 10, &ThreadItemRank::RecoveryStep, false},
    {"Damage", "Damage Step:", 0, 100, &ThreadItemRank::DamageStep, false},
    {"Attack", "Attack Bonus:", -10, 10, &ThreadItemRank::AttackBonus, false},
    {"Size", "Size:", 0, 7, &ThreadItemRank::Size, false},
    {"Armor", "Armor Rating:", 0, 100, &ThreadItemRank::ArmorRating, false},
    {"Mystic", "Mystic Armor:", 0, 100, &ThreadItemRank::MysticArmorBonus, false},
    {"Depatterning", "Depatterning:", 0, 100, &ThreadItemRank::DepatterningRating, true},
    {"Blood", "Blood Damage:", 0, 100, &ThreadItemRank::BloodDamage, true},
    {"BloodWound", "Blood Wounds:", 0, 100, &ThreadItemRank::BloodWounds, true},
};

// Compares text and order. The counts are compared first, which keeps the index into items within
// bounds in the loop.
bool sameItems(const ListBox& list, const std::vector<std::string>& items) {
    if (list.itemCount() != static_cast<int>(items.size())) return false;
    for (int i = 0; i < list.itemCount(); ++i)
        if (list.itemText(i) != items[static_cast<std::size_t>(i)]) return false;
    return true;
}

} // namespace

TThreadRankForm::TThreadRankForm() {
    setObjectName("ThreadRankForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Thread Items - Thread Rank Properties");
    resize(900, 680);
    // The controls are made only just before the first show, so code that runs earlier must not
    // touch them.
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TThreadRankForm::build() {
    auto* top = new QVBoxLayout(this);
    ItemNameLbl = named<QLabel>(*this, "ItemNameLbl");
    HeaderLbl = named<QLabel>(*this, "HeaderLbl");
    QFont bold = HeaderLbl->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    HeaderLbl->setFont(bold);
    top->addWidget(ItemNameLbl);
    top->addWidget(HeaderLbl);

    // The panel is created without a parent and is handed to FieldArea near the end of build, once
    // it holds all the groups.
    auto* panel = new QWidget;
    auto* fields = new QGridLayout(panel);
    // Sets the member and also returns it, so that a memo can be created inside the call that
    // places it in the grid.
    auto memo = [panel](Memo*& m, const char* name) {
        m = named<Memo>(*panel, name);
        m->setFixedHeight(54);
        return m;
    };
    fields->addWidget(new QLabel("Description:", panel), 0, 0);
    fields->addWidget(memo(DescriptionMemo, "DescriptionMemo"), 1, 0, 1, 2);
    fields->addWidget(new QLabel("Key Knowledge:", panel), 2, 0);
    fields->addWidget(memo(KeyMemo, "KeyMemo"), 3, 0);
    fields->addWidget(new QLabel("Deed:", panel), 2, 1);
    fields->addWidget(memo(DeedMemo, "DeedMemo"), 3, 1);
    auto* deedRow = new QHBoxLayout;
    deedRow->addWidget(new QLabel("Legend point bonus:", panel));
    DeedBonusBox = named<QComboBox>(*panel, "DeedBonusBox");
    DeedBonusBox->setEditable(true);
    // Pressing Enter in an editable box would otherwise add the typed number to the list of
    // suggested bonuses.
    DeedBonusBox->setInsertPolicy(QComboBox::NoInsert);
    makeWholeNumberEdit(*DeedBonusBox, {0, INT_MAX, WholeNumberRange::Refused});
    deedRow->addWidget(DeedBonusBox);
    deedRow->addStretch();
    fields->addLayout(deedRow, 4, 0, 1, 2);

    // Creates one field from its row in spinDefs, places it and connects its handler. The lambda
    // for the change captures s by value, because the parameter is gone by the time the user
    // types.
    auto spinRow = [this](QWidget* box, QGridLayout* grid, Spin s, int row, int column) {
        const SpinDef& d = spinDefs[s];
        Spins[s] = makeTypedSpinEdit(box, d.name, d.minimum, d.maximum);
        if (!d.typed) // the spinner rule: the field is the position, so a number beyond the range is refused
            makeWholeNumberEdit(*Spins[s].edit, *Spins[s].spinner);
        FieldGrid(*box, *grid).at(row, column, d.caption, Spins[s]);
        onChange(*Spins[s].edit, [this, s] { spinChange(s); });
    };
    auto* attributes = new QGroupBox("Attribute Modifiers", panel);
    auto* attributeGrid = new QGridLayout(attributes);
    // Three fields go down before the next group of columns starts, and each group is three
    // columns wide. WilMod has index 4, so it lands in row 4 % 3 = 1 and column (4 / 3) * 3 = 3.
    for (int s = DexMod; s <= ChaMod; ++s)
        spinRow(attributes, attributeGrid, static_cast<Spin>(s), s % 3, (s / 3) * 3);
    auto* note = new QLabel("Note that these are modifiers to the Attribute value. +3 Attribute value is +1 "
                            "Attribute step.",
                            attributes);
    note->setWordWrap(true);
    attributeGrid->addWidget(note, 3, 0, 1, 6);
    fields->addWidget(attributes, 5, 0);

    auto* others = new QGroupBox("", panel);
    auto* otherGrid = new QGridLayout(others);
    for (int s = Initiative; s <= RecoveryStep; ++s) {
        // Counting from Initiative makes the placement start at row 0, with seven fields to a
        // column group. Fly is the eighth of the run, so i = 7 gives row 0 and column 3.
        const int i = s - Initiative;
        spinRow(others, otherGrid, static_cast<Spin>(s), i % 7, (i / 7) * 3);
    }
    fields->addWidget(others, 5, 1, 2, 1);

    auto* weapon = new QGroupBox("Weapon Stats:", panel);
    auto* weaponGrid = new QGridLayout(weapon);
    spinRow(weapon, weaponGrid, Damage, 0, 0);
    spinRow(weapon, weaponGrid, Attack, 1, 0);
    spinRow(weapon, weaponGrid, Size, 2, 0);
    weaponGrid->addWidget(new QLabel("Add:", weapon), 3, 0);
    AddAttributeBox = named<QComboBox>(*weapon, "AddAttributeBox");
    for (const char* a : addAttributes)
        addItem(*AddAttributeBox, a);
    weaponGrid->addWidget(AddAttributeBox, 3, 1, 1, 2);
    weaponGrid->addWidget(new QLabel("Ranges:", weapon), 0, 3);
    auto range = [this, weapon, weaponGrid](QLineEdit*& edit, const char* name, const char* caption,
                                            int row) {
        edit = named<QLineEdit>(*weapon, name);
        FieldGrid(*weapon, *weaponGrid).at(row, 3, caption, edit);
    };
    range(ShortEdit, "ShortEdit", "Short:", 1);
    range(MediumEdit, "MediumEdit", "Medium:", 2);
    range(LongEdit, "LongEdit", "Long:", 3);
    fields->addWidget(weapon, 6, 0);

    auto* armorBlood = new QHBoxLayout;
    auto* armor = new QGroupBox("Armor stats:", panel);
    auto* armorGrid = new QGridLayout(armor);
    spinRow(armor, armorGrid, Armor, 0, 0);
    spinRow(armor, armorGrid, Mystic, 1, 0);
    armorBlood->addWidget(armor);
    auto* blood = new QGroupBox("Blood Magic Stats:", panel);
    auto* bloodGrid = new QGridLayout(blood);
    spinRow(blood, bloodGrid, Depatterning, 0, 0);
    spinRow(blood, bloodGrid, Blood, 1, 0);
    spinRow(blood, bloodGrid, BloodWound, 2, 0);
    // These are the three rows marked typed in spinDefs, and the two must agree: the spinner has
    // to leave a number beyond 0 to 100 standing, since spinChange stores it and showRank shows it
    // as stored.
    for (Spin s : {Depatterning, Blood, BloodWound})
        Spins[s].spinner->setKeepOutOfRange(true);
    armorBlood->addWidget(blood);
    fields->addLayout(armorBlood, 7, 0, 1, 2);

    auto* talents = new QGroupBox("Talent Bonuses:", panel);
    auto* talentGrid = new QGridLayout(talents);
    TalentBonusGrid = named<StringGrid>(*talents, "TalentBonusGrid");
    TalentBonusGrid->setGridCols(2);
    TalentBonusGrid->setFixedRows(1);
    // One header row and one row for bonuses. The second row stays, blank, when a rank has no
    // bonuses, and CutTalent keeps to the same minimum of two.
    TalentBonusGrid->setGridRows(2);
    TalentBonusGrid->setRowSelect(false);
    TalentBonusGrid->setMinimumHeight(140);
    shareGridWidth(*TalentBonusGrid, {3, 1});
    TalentList = named<ListBox>(*talents, "TalentList");
    TalentList->setMinimumHeight(140);
    AddTalentBtn = makeButton(*talents, "AddTalentBtn", "<< Add");
    CutTalentBtn = makeButton(*talents, "CutTalentBtn", "Cut >>");
    TalentLbl = new QLabel("Talent:", talents);
    TalentNameLbl = named<QLabel>(*talents, "TalentNameLbl");
    BonusLbl = new QLabel("Bonus:", talents);
    TalentBonusEdit = named<QLineEdit>(*talents, "TalentBonusEdit");
    TalentBonusEdit->setMaximumWidth(56);
    TalentBonusUD = named<UpDown>(*talents, "TalentBonusUD");
    TalentBonusUD->setRange(-15, 15);
    TalentBonusUD->associate(TalentBonusEdit);
    makeWholeNumberEdit(*TalentBonusEdit);
    talentGrid->addWidget(TalentBonusGrid, 0, 0, 4, 1);
    talentGrid->addWidget(AddTalentBtn, 0, 1);
    talentGrid->addWidget(CutTalentBtn, 1, 1);
    talentGrid->addWidget(TalentList, 0, 2, 4, 1);
    auto* bonusRow = new QHBoxLayout;
    bonusRow->addWidget(TalentLbl);
    bonusRow->addWidget(TalentNameLbl, 1);
    bonusRow->addWidget(BonusLbl);
    bonusRow->addLayout(editWithArrows(*TalentBonusEdit, *TalentBonusUD));
    talentGrid->addLayout(bonusRow, 4, 0, 1, 3);
    fields->addWidget(talents, 8, 0, 1, 2);

    SpellAbilitiesBox = named<FrameGroupBox>(*panel, "SpellAbilitiesBox", "Spell Abilities:");
    auto* spellGrid = new QGridLayout(SpellAbilitiesBox);
    SpellAbilitiesGrid = named<StringGrid>(*SpellAbilitiesBox, "SpellAbilitiesGrid");
    SpellAbilitiesGrid->setGridCols(2);
    SpellAbilitiesGrid->setGridRows(1);
    SpellAbilitiesGrid->setMinimumHeight(140);
    shareGridWidth(*SpellAbilitiesGrid, {1, 1});
    SpellGrid = named<StringGrid>(*SpellAbilitiesBox, "SpellGrid");
    SpellGrid->setGridCols(2);
    SpellGrid->setGridRows(1);
    SpellGrid->setMinimumHeight(140);
    shareGridWidth(*SpellGrid, {1, 1});
    AddSpellBtn = makeButton(*SpellAbilitiesBox, "AddSpellBtn", "<< Add");
    CutSpellBtn = makeButton(*SpellAbilitiesBox, "CutSpellBtn", "Cut >>");
    spellGrid->addWidget(SpellAbilitiesGrid, 0, 0, 3, 1);
    spellGrid->addWidget(AddSpellBtn, 0, 1);
    spellGrid->addWidget(CutSpellBtn, 1, 1);
    spellGrid->addWidget(SpellGrid, 0, 2, 3, 1);
    fields->addWidget(SpellAbilitiesBox, 9, 0, 1, 2);

    FieldArea = named<TopScrollArea>(*this, "FieldArea", panel);
    top->addWidget(FieldArea, 1);
    auto* buttons = new QHBoxLayout;
    PrevBtn = makeButton(*this, "PrevBtn", "Last Rank");
    NextBtn = makeButton(*this, "NextBtn", "Next Rank");
    buttons->addWidget(PrevBtn);
    buttons->addWidget(NextBtn);
    addOkCancel(*this, *buttons, OKBtn, CancelBtn, true);
    OKBtn->setObjectName("OKBtn");
    top->addLayout(buttons);

    // From here on the controls are tied to the rank. Each text handler names the member it edits,
    // and textChange does the storing.
    DescriptionMemo->onChange([this] { textChange(&ThreadItemRank::Description, DescriptionMemo->text()); });
    KeyMemo->onChange([this] { textChange(&ThreadItemRank::KeyKnowledge, KeyMemo->text()); });
    DeedMemo->onChange([this] { textChange(&ThreadItemRank::Deed, DeedMemo->text()); });
    onChange(*ShortEdit, [this] { textChange(&ThreadItemRank::ShortRange, text(*ShortEdit)); });
    onChange(*MediumEdit, [this] { textChange(&ThreadItemRank::MediumRange, text(*MediumEdit)); });
    onChange(*LongEdit, [this] { textChange(&ThreadItemRank::LongRange, text(*LongEdit)); });
    onChange(*AddAttributeBox, [this] {
        // With no row selected the index is below 0 and the stored attribute is left as it is.
        if (itemIndex(*AddAttributeBox) >= 0) textChange(&ThreadItemRank::AddAttribute, text(*AddAttributeBox));
    });
    onChange(*DeedBonusBox, [this] { DeedBonusBoxChange(); });
    onChange(*TalentBonusEdit, [this] { TalentBonusEditChange(); });
    onClick(*AddTalentBtn, [this] { AddTalent(); });
    TalentList->onDoubleClick([this] { AddTalent(); });
    onClick(*CutTalentBtn, [this] { CutTalent(); });
    TalentBonusGrid->onDoubleClick([this] { CutTalent(); });
    TalentBonusGrid->onClick([this] { TalentBonusGridClick(); });
    onClick(*AddSpellBtn, [this] { AddSpell(); });
    SpellGrid->onDoubleClick([this] { AddSpell(); });
    onClick(*CutSpellBtn, [this] { CutSpell(); });
    SpellAbilitiesGrid->onDoubleClick([this] { CutSpell(); });
    SpellAbilitiesBox->onFrameClick([this] { CutSpell(); });
    onClick(*PrevBtn, [this] { PrevBtnClick(); });
    onClick(*NextBtn, [this] { NextBtnClick(); });
    // Showing and closing the window are routed here as well as the two buttons, so FormShow runs
    // on every show and not just the first.
    bindRecordFrame(*this, *OKBtn, *CancelBtn,
                    {[this] { OKBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
    centreOnScreen(*this);
}

void TThreadRankForm::FormShow() {
    // Keeps the change handlers quiet while the lists and fields are filled; the false is the
    // state left behind, from which typing counts as an edit.
    FillingGuard guard(filling_, false);
    const Lookup& l = tables();
    std::vector<std::string> talents;
    for (const Talent& talent : used(l.Talents, l.TalentCount)) talents.push_back(talent.Name);
    // Opened again over the same talents, the list keeps its rows (a refill lays out every row
    // again) and starts from the top as a refilled one does.
    if (sameItems(*TalentList, talents)) {
        TalentList->horizontalScrollBar()->setValue(0);
        TalentList->verticalScrollBar()->setValue(0);
    } else {
        TalentList->setItems(talents);
    }
    // Row numbers of this list are used by AddTalent as indexes into the talent table, so the rows
    // must stay in table order and unfiltered.
    TalentList->setItemIndex(talents.empty() ? -1 : 0);
    std::vector<std::string> bonuses;
    // The suggestions are a hundred times each number: the first is 100 and the last, from
    // 5702887, is 570288700, which still fits the int in DeedBonus. The multiplication is done in
    // long long.
    for (const int32_t number : std::span(l.Fibonacci).subspan(1, 34)) // F(1) to F(34)
        bonuses.push_back(std::to_string(100LL * number));
    setItems(*DeedBonusBox, bonuses);
    std::vector<std::pair<std::string, std::string>> spellRows;
    // The number of a spell list also selects its count and its key. The key goes into column 0
    // and ends up as the discipline stored beside a spell that AddSpell takes.
    for (auto [list, spells] : indexed(used(l.Spells, l.SpellListCount)))
        for (const Spell& spell : used(spells, l.SpellCount[list])) spellRows.emplace_back(l.SpellListKey[list], spell.Name);
    // Opened again over the same spells, the grid keeps its cells (thousands of them).
    if (spellRows != spellRows_) {
        const int rows = static_cast<int>(spellRows.size());
        SpellGrid->setGridRows(std::max(rows, 1));
        // Every row is written below; a cell that keeps its text is not redrawn.
        if (rows == 0) SpellGrid->clearCells();
        for (auto [row, cells] : indexed(std::span(spellRows))) {
            SpellGrid->setCell(0, row, cells.first);
            SpellGrid->setCell(1, row, cells.second);
        }
        // Moved only after the cells are written, because the loop reads spellRows. The member
        // then records what the grid shows, for the comparison on the next opening.
        spellRows_ = std::move(spellRows);
    }
    // A fresh copy on each opening, so edits of the shown rank that were cancelled last time are
    // gone.
    own_ = ThreadItemForm->workingCopy();
    // Fixed for as long as the window is open. raiseMaxRank changes the item form's copy and not
    // this number, which decides the caption of NextBtn and which ranks get initialised.
    openingMaxRank_ = own_.MaxRank;
    // Opening a rank the item does not have yet prepares it first: with a maximum of 2, opening
    // rank 5 initialises rank 5. This happens in own_ alone, so Cancel leaves the item form's copy
    // untouched. Rank 0, the basic properties, is exempt.
    if (rank_ > openingMaxRank_ && rank_ != 0) thread_ranks::initialise(own_, rank_);
    showRank();
}

// Loads every control from the rank numbered rank_. It does not store the rank shown before, so a
// caller that changes rank_ has to commit first.
void TThreadRankForm::showRank() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    setText(*ItemNameLbl, own_.Identifier);
    setText(*HeaderLbl, rank_ == 0 ? std::string("Basic Properties") : "Rank " + std::to_string(rank_) + " Properties");
    PrevBtn->setEnabled(rank_ != 0);
    NextBtn->setEnabled(rank_ != LastRank);
    // With a maximum of 4 at opening, ranks 0 to 3 offer "Next Rank", while rank 4 and later ones
    // offer "Add Rank".
    NextBtn->setText(rank_ < openingMaxRank_ ? "Next Rank" : "Add Rank");
    const ThreadItemRank& r = shown();
    DescriptionMemo->setText(r.Description);
    KeyMemo->setText(r.KeyKnowledge);
    DeedMemo->setText(r.Deed);
    DeedBonusBox->setEditText(QString::number(r.DeedBonus));
    // Typed fields show the stored number even beyond the range, whereas for the others the
    // spinner's position is the value.
    for (int s = 0; s < SpinCount; ++s)
        if (spinDefs[s].typed) Spins[s].spinner->showValue(r.*spinDefs[s].field); // shown as stored
        else Spins[s].spinner->setPosition(r.*spinDefs[s].field);
    setText(*ShortEdit, r.ShortRange);
    setText(*MediumEdit, r.MediumRange);
    setText(*LongEdit, r.LongRange);
    // Text that matches no entry falls back to row 0, "Nothing". The stored text stays, since the
    // handler ignores changes made while filling.
    int attribute = 0;
    for (int i = 0; i < static_cast<int>(std::size(addAttributes)); ++i)
        if (r.AddAttribute == addAttributes[i]) attribute = i;
    setItemIndex(*AddAttributeBox, attribute);

    const int spells = usedCount(r.SpellCount, ThreadItemRank::ListCapacity);
    // Cleared before resizing, because rows that survive the resize would keep the texts of the
    // previous rank. A rank without spells leaves one blank row.
    SpellAbilitiesGrid->clearCells();
    SpellAbilitiesGrid->setGridRows(std::max(spells, 1));
    for (auto [i, name] : indexed(used(r.SpellNames, r.SpellCount))) {
        SpellAbilitiesGrid->setCell(0, i, r.SpellDisciplines[i]);
        SpellAbilitiesGrid->setCell(1, i, name);
    }
    const int talents = usedCount(r.TalentCount, ThreadItemRank::ListCapacity);
    TalentBonusGrid->clearCells();
    TalentBonusGrid->setGridRows(std::max(talents, 1) + 1);
    TalentBonusGrid->setCell(0, 0, "Talent");
    TalentBonusGrid->setCell(1, 0, "Modifier");
    // Bonus i sits in grid row i + 1, below the header. An identifier missing from the tables
    // leaves its row blank rather than closing the gap, so that a clicked row still leads to the
    // right bonus.
    for (auto [i, id] : indexed(used(r.TalentIds, r.TalentCount)))
        if (const Talent* talent = talentWithIdentifier(l, id)) {
            TalentBonusGrid->setCell(0, i + 1, talent->Name);
            TalentBonusGrid->setCell(1, i + 1, std::to_string(r.TalentBonuses[i]));
        }
    // The selection belongs to the rank shown before, and its index could point at a different
    // talent here.
    selected_ = -1;
    ShowSelectedBonus();
    FieldArea->scrollToTop();
}

// The address lies inside the rank now being edited, so use it at once and do not keep it across a
// change of rank_ or a new opening.
int* TThreadRankForm::spinField(Spin s) {
    return &(current().*spinDefs[s].field);
}

void TThreadRankForm::spinChange(Spin s) {
    if (filling_) return;
    int& field = *spinField(s);
    // Typed fields are read from the text, so 150 in Blood is stored although its arrows stop at
    // 100. The others take the spinner's position, which stays in range.
    if (spinDefs[s].typed) storeWholeNumber(*Spins[s].edit, field);
    else field = Spins[s].spinner->position();
}

void TThreadRankForm::textChange(std::string ThreadItemRank::*field, std::string value) {
    if (filling_) return;
    current().*field = std::move(value);
}

void TThreadRankForm::DeedBonusBoxChange() {
    if (filling_) return;
    // Text that gives no whole number, such as an emptied field, leaves the last bonus in place.
    if (const std::optional<int> bonus = wholeNumber(*DeedBonusBox)) current().DeedBonus = *bonus;
}

void TThreadRankForm::ShowSelectedBonus() {
    FillingGuard guard(filling_);
    const ThreadItemRank& r = shown();
    // selected_ is an index into the rank's bonuses, not a grid row. Anything outside the used
    // part counts as no selection, which also covers a click on the blank row of an empty grid.
    const bool on = selected_ >= 0 && selected_ < usedCount(r.TalentCount, ThreadItemRank::ListCapacity);
    for (QWidget* w : std::initializer_list<QWidget*>{TalentBonusUD, TalentNameLbl, TalentBonusEdit, BonusLbl,
                                                      TalentLbl})
        w->setEnabled(on);
    if (!on) {
        selected_ = -1;
        setText(*TalentNameLbl, "(no talent selected)");
        // The spinner writes into TalentBonusEdit, and only the guard above keeps this 0 from
        // being treated as a typed bonus.
        TalentBonusUD->setPosition(0);
        return;
    }
    const std::string& id = r.TalentIds[static_cast<std::size_t>(selected_)];
    const Talent* talent = talentWithIdentifier(tables(), id);
    // A talent that is no longer in the tables is shown by its identifier, and its bonus can still
    // be changed or cut.
    setText(*TalentNameLbl, talent ? talent->Name : id);
    TalentBonusUD->showValue(r.TalentBonuses[static_cast<std::size_t>(selected_)]);
}

void TThreadRankForm::AddTalent() {
    ThreadItemRank& r = current();
    const Lookup& l = tables();
    const int row = TalentList->itemIndex();
    // Beyond the row itself, a full list or a negative count is refused, because the count is used
    // as an index just below.
    if (row < 0 || row >= talentCount(l) || r.TalentCount >= ThreadItemRank::ListCapacity || r.TalentCount < 0)
        return;
    const Talent& talent = l.Talents[static_cast<std::size_t>(row)];
    // A talent can have one bonus per rank; adding it a second time does nothing, and its existing
    // bonus keeps its value.
    for (const std::string& id : used(r.TalentIds, r.TalentCount))
        if (id == talent.Identifier) return;
    const int at = r.TalentCount;
    r.TalentIds[static_cast<std::size_t>(at)] = talent.Identifier;
    r.TalentBonuses[static_cast<std::size_t>(at)] = 1;
    r.TalentCount = at + 1;
    // One row more than the bonuses, for the header. Adding a third bonus writes index 2, makes
    // four rows and fills grid row 3.
    TalentBonusGrid->setGridRows(r.TalentCount + 1);
    TalentBonusGrid->setCell(0, at + 1, talent.Name);
    TalentBonusGrid->setCell(1, at + 1, "1");
    selected_ = at;
    ShowSelectedBonus();
}

void TThreadRankForm::TalentBonusGridClick() {
    const int row = TalentBonusGrid->currentGridRow();
    // Row 0 is the header and leaves the selection as it was.
    if (row < 1) return;
    selected_ = row - 1;
    ShowSelectedBonus();
}

void TThreadRankForm::TalentBonusEditChange() {
    if (filling_) return;
    ThreadItemRank& r = current();
    // The bonus goes to the remembered selection and not to the grid's current row. After a cut,
    // selected_ is -1 and typing has no effect.
    if (selected_ < 0 || selected_ >= usedCount(r.TalentCount, ThreadItemRank::ListCapacity)) return;
    const std::optional<int> bonus = wholeNumber(*TalentBonusEdit);
    if (!bonus) return;
    r.TalentBonuses[static_cast<std::size_t>(selected_)] = *bonus;
    // The grid repeats the text as typed, in the row below the index because of the header.
    TalentBonusGrid->setCell(1, selected_ + 1, text(*TalentBonusEdit));
}

void TThreadRankForm::CutTalent() {
    ThreadItemRank& r = current();
    const int count = usedCount(r.TalentCount, ThreadItemRank::ListCapacity);
    const int row = TalentBonusGrid->currentGridRow();
    // The header and the blank row of an empty list are both outside 1 to count.
    if (row < 1 || row > count) return; // nothing to remove
    // Closes the gap in the arrays and the grid together, so they stay parallel. Cutting row 1 of
    // three bonuses copies index 1 to 0 and 2 to 1, and grid rows 2 and 3 to 1 and 2. The old last
    // entry remains in the array beyond the new count.
    for (int i = row - 1; i + 1 < count; ++i) {
        r.TalentIds[static_cast<std::size_t>(i)] = r.TalentIds[static_cast<std::size_t>(i + 1)];
        r.TalentBonuses[static_cast<std::size_t>(i)] = r.TalentBonuses[static_cast<std::size_t>(i + 1)];
        TalentBonusGrid->setCell(0, i + 1, TalentBonusGrid->cell(0, i + 2));
        TalentBonusGrid->setCell(1, i + 1, TalentBonusGrid->cell(1, i + 2));
    }
    r.TalentCount = count - 1;
    selected_ = -1;
    ShowSelectedBonus();
    // From three rows up the last one, now a duplicate, is dropped. With two rows the only bonus
    // was cut, so its row is blanked and kept beneath the header.
    if (TalentBonusGrid->gridRows() >= 3) {
        TalentBonusGrid->setGridRows(TalentBonusGrid->gridRows() - 1);
    } else {
        TalentBonusGrid->setCell(0, 1, "");
        TalentBonusGrid->setCell(1, 1, "");
    }
}

void TThreadRankForm::AddSpell() {
    ThreadItemRank& r = current();
    const int row = SpellGrid->currentGridRow();
    if (row < 0 || row >= SpellGrid->gridRows() || r.SpellCount >= ThreadItemRank::ListCapacity || r.SpellCount < 0)
        return;
    // Unlike the talent grid, both spell grids hold data from row 0, so row and index are the same
    // number.
    const std::string name = SpellGrid->cell(1, row);
    if (name.empty()) return; // the empty row of a grid without spells
    // Spells are told apart by name alone, so a name already taken is refused even when it comes
    // from another discipline's list.
    for (const std::string& taken : used(r.SpellNames, r.SpellCount))
        if (taken == name) return;
    const int at = r.SpellCount;
    r.SpellNames[static_cast<std::size_t>(at)] = name;
    r.SpellDisciplines[static_cast<std::size_t>(at)] = SpellGrid->cell(0, row);
    r.SpellCount = at + 1;
    SpellAbilitiesGrid->setGridRows(r.SpellCount);
    SpellAbilitiesGrid->setCell(0, at, r.SpellDisciplines[static_cast<std::size_t>(at)]);
    SpellAbilitiesGrid->setCell(1, at, name);
}

void TThreadRankForm::CutSpell() {
    ThreadItemRank& r = current();
    const int count = usedCount(r.SpellCount, ThreadItemRank::ListCapacity);
    const int row = SpellAbilitiesGrid->currentGridRow();
    if (row < 0 || row >= count) return; // nothing to remove
    // The same shifting as in CutTalent, without the header offset: cutting row 0 of two spells
    // moves index 1 to 0 in both arrays and in the grid.
    for (int i = row; i + 1 < count; ++i) {
        r.SpellNames[static_cast<std::size_t>(i)] = r.SpellNames[static_cast<std::size_t>(i + 1)];
        r.SpellDisciplines[static_cast<std::size_t>(i)] = r.SpellDisciplines[static_cast<std::size_t>(i + 1)];
        SpellAbilitiesGrid->setCell(0, i, SpellAbilitiesGrid->cell(0, i + 1));
        SpellAbilitiesGrid->setCell(1, i, SpellAbilitiesGrid->cell(1, i + 1));
    }
    r.SpellCount = count - 1;
    // A single row is blanked instead of removed, which keeps the minimum of one row that showRank
    // sets too.
    if (SpellAbilitiesGrid->gridRows() >= 2) {
        SpellAbilitiesGrid->setGridRows(SpellAbilitiesGrid->gridRows() - 1);
    } else {
        SpellAbilitiesGrid->setCell(0, 0, "");
        SpellAbilitiesGrid->setCell(1, 0, "");
    }
}

// Copies just the shown rank, so the rest of the item form's copy stays as it is. MaxRank is not
// touched; that is left to raiseMaxRank.
void TThreadRankForm::commit() {
    ThreadItemForm->workingCopy().Ranks.edit()[static_cast<std::size_t>(rank_)] = shown();
}

// The maximum only grows: with a maximum of 3, keeping rank 5 makes it 5, and keeping rank 1
// leaves it at 3.
void TThreadRankForm::raiseMaxRank() {
    ThreadItem& item = ThreadItemForm->workingCopy();
    if (item.MaxRank < rank_) item.MaxRank = rank_;
}

// The way out for OK, Cancel and closing alike. The item form is refreshed from its working copy
// and enabled before this window hides, so that it can take input again.
void TThreadRankForm::back() {
    ThreadItemForm->ShowItem();
    enableWindow(*ThreadItemForm, true);
    hideWindow(*this);
}

void TThreadRankForm::OKBtnClick() {
    commit();
    raiseMaxRank();
    back();
}

// Drops the edits of the shown rank only. Ranks left earlier through the Last Rank and Next Rank
// buttons are already in the item form's working copy and stay there.
void TThreadRankForm::CancelBtnClick() {
    back();
}

void TThreadRankForm::FormClose(QCloseEvent& event) {
    event.accept();
    // The window closes whatever the answer; the question only decides whether the shown rank is
    // stored first, as OK does.
    if (!askDiscardChanges()) {
        commit();
        raiseMaxRank();
    }
    back();
}

void TThreadRankForm::PrevBtnClick() {
    if (rank_ == 0) return;
    // Both calls work on the rank being left, so they come before the decrement. Going back from a
    // new rank 5 of an item with a maximum of 3 stores it and raises the maximum to 5.
    commit();
    raiseMaxRank();
    --rank_;
    showRank();
}

void TThreadRankForm::NextBtnClick() {
    if (rank_ == LastRank) return;
    commit();
    ++rank_;
    // Ranks beyond the maximum at opening are prepared before they are shown. With a maximum of 3,
    // moving from 2 to 3 shows the rank as it is, and moving from 3 to 4 initialises rank 4.
    if (rank_ > openingMaxRank_) thread_ranks::initialise(own_, rank_);
    showRank();
}
