/*
 * Edits the spells of the shared lookup tables through one working copy. The field handlers write
 * what the user enters into spell_, and CommitSpell carries it to the slot named by place_, or to
 * another list when the discipline was changed. Grid click, New, Copy and OK commit first and then
 * go on, so edits survive the change of spell. While filling_ is set, the change handlers return
 * at once, which lets FillGrid and ShowSpell set controls without those changes being taken for
 * user input. Grid row r belongs to rowPlaces_[r - 1], because row 0 is the header.
 */
#include "Editspells.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "Controls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "EditorModel.h"
#include "RecordFrame.h"
#include "EditorWindows.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "PopupMenu.h"
#include "StringGrid.h"
#include "Text.h"
#include "Windows.h"

namespace {

// The tables belong to the entrance form and are reached by reference, so a commit changes them at
// once, before the user has chosen OK or Cancel.
Lookup& tables() {
    return EditEntranceForm->lookup();
}

// A negative index would turn into a huge one here, so callers check the range before they index.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Disciplines are numbered from 1 in the handlers below (box index + 1), so the highest index that
// may be used is the capacity less one. The clamp keeps a bad count in the tables from leading
// past the array.
int disciplineCount(const Lookup& l) {
    return std::clamp(l.DisciplineCount, 0, Lookup::DisciplineCapacity - 1);
}

// The order is relied on in ShowSpell: it compares the stored text with the first two and takes
// index 2, "No", for anything else.
const char* const officialItems[] = {"Yes", "1ed", "No"};

// A box that takes any text and offers suggestions; the user's typing is stored as it is.
QComboBox* suggestionBox(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* box = named<QComboBox>(*parent, name);
    box->setEditable(true);
    // Pressing Enter in an editable combo box would otherwise add the typed text to the
    // suggestions.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr); // no completion that would change what is typed
    for (const std::string& item : items)
        addItem(*box, item);
    // This prompt is set before build connects the change handlers, so it is not stored in the
    // working spell.
    box->setEditText(toQString(SelectOrType));
    return box;
}

// Sets the edit text instead of selecting an item, so a stored value that is not among the
// suggestions is still shown as it is.
void setBoxText(QComboBox& box, const std::string& value) {
    box.setEditText(toQString(value));
}

} // namespace

TSpellForm::TSpellForm() {
    setObjectName("SpellForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Spells");
    setFixedWidth(780);
    setMinimumHeight(560);
    resize(780, 600);
    // The control pointers stay null until build has run, so nothing may use them before the first
    // show.
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TSpellForm::build() {
    auto* top = new QHBoxLayout(this);

    SpellGrid = named<StringGrid>(*this, "SpellGrid");
    SpellGrid->setFixedRows(1);
    SpellGrid->setGridCols(3);
    SpellGrid->setGridRows(2);
    // The circle column wide enough for its bold title; the name column gives up the difference.
    SpellGrid->setColWidth(0, 184);
    SpellGrid->setColWidth(1, 99);
    SpellGrid->setColWidth(2, 44);
    SpellGrid->setDefaultRowHeight(15);
    SpellGrid->setRowSelect(true);
    SpellGrid->setEditable(false);
    // The first and last column were changed by 13 in opposite directions (184 for 197, 44 for
    // 31), so the columns still add up to 327 and the grid keeps 24 pixels beyond them.
    SpellGrid->setFixedWidth(197 + 99 + 31 + 24);
    QVBoxLayout* listSide = addListColumn(*top, *SpellGrid, "Spells:", "Click a Spell to edit it.", 0);
    SpellPopup = addPopupMenu(*SpellGrid, "SpellPopup");
    SortbyDiscipline1 = addRadioItem(*SpellPopup, "SortbyDiscipline1", "Sort by Discipline",
                                     [this] { SortbyDiscipline1Click(); }, true);
    SortbyName1 = addRadioItem(*SpellPopup, "SortbyName1", "Sort by Name", [this] { SortbyName1Click(); });
    NewBtn = makeButton(*this, "NewBtn", "&New Spell");
    KillSpellBtn = makeButton(*this, "KillSpellBtn", "&Delete Spell");
    addButtonRow(*listSide, {NewBtn, KillSpellBtn});
    auto* copyPanel = named<QGroupBox>(*this, "CopyPanel");
    auto* copyLayout = new QGridLayout(copyPanel);
    copyLayout->addWidget(new QLabel("Copy selected spells to a new Discipline.", copyPanel), 0, 0, 1, 2);
    copyLayout->addWidget(new QLabel("Select destination:", copyPanel), 1, 0, 1, 2);
    DestinationBox = named<QComboBox>(*copyPanel, "DestinationBox");
    CopySpellsBtn = makeButton(*copyPanel, "CopySpellsBtn", "Copy");
    copyLayout->addWidget(DestinationBox, 2, 0);
    copyLayout->addWidget(CopySpellsBtn, 2, 1);
    copyLayout->setColumnStretch(0, 1);
    listSide->addWidget(copyPanel);

    QVBoxLayout* dataSide = addColumn(*top, *this, {}, 1);
    SpellDataPanel = named<QGroupBox>(*this, "SpellDataPanel", "Spell Data:");
    FieldGrid fields(*SpellDataPanel, *new QGridLayout(SpellDataPanel));
    QWidget* panel = SpellDataPanel;
    NameEdit = named<QLineEdit>(*panel, "NameEdit");
    DisciplineBox = named<QComboBox>(*panel, "DisciplineBox");
    CircleBox = named<QComboBox>(*panel, "CircleBox");
    // Circle c sits at index c - 1; ShowSpell depends on this when it selects the item.
    for (int c = 1; c <= 15; ++c)
        addItem(*CircleBox, std::to_string(c));
    ThreadsBox = suggestionBox(panel, "ThreadsBox", threadsSuggestions());
    WeaveBox = suggestionBox(panel, "WeaveBox", difficultySuggestions());
    RangeBox = suggestionBox(panel, "RangeBox", rangeSuggestions());
    DurationBox = suggestionBox(panel, "DurationBox", durationSuggestions());
    EffectBox = suggestionBox(panel, "EffectBox", effectSuggestions());
    ReattuneBox = suggestionBox(panel, "ReattuneBox", difficultySuggestions());
    CastingBox = suggestionBox(panel, "CastingBox", castingSuggestions());
    OfficialBox = named<QComboBox>(*panel, "OfficialBox");
    for (const char* item : officialItems)
        addItem(*OfficialBox, item);
    ReferenceEdit = named<QLineEdit>(*panel, "ReferenceEdit");
    const std::pair<const char*, QWidget*> rows[] = {
        {"Name:", NameEdit},
        {"Discipline:", DisciplineBox},
        {"Circle:", CircleBox},
        {"Threads:", ThreadsBox},
        {"Weaving Difficulty:", WeaveBox},
        {"Range:", RangeBox},
        {"Duration:", DurationBox},
        {"Effect:", EffectBox},
        {"Reattunement Difficulty:", ReattuneBox},
        {"Casting Difficulty:", CastingBox},
        {"Official:", OfficialBox},
        {"Page Reference:", ReferenceEdit},
    };
    // r runs on after the fields: the twelve of them take rows 0 to 11, the lines of the note
    // follow, and the first row left over takes the spare height.
    int r = 0;
    for (const auto& [caption, control] : rows)
        fields.at(r++, 0, caption, control);
    fields.layout()->setColumnStretch(1, 1);
    for (QLabel* line : makeRenameNote(*panel, {"Note: Changing the name of an existing Spell ",
                                                "will cause character files that use this spell to ",
                                                "load wrong or not at all."}))
        fields.layout()->addWidget(line, r++, 0, 1, 2);
    fields.layout()->setRowStretch(r, 1);
    dataSide->addWidget(SpellDataPanel, 1);
    addOkCancel(*this, *addButtonRow(*dataSide, {}), OkBtn, CancelBtn, true);

    SpellGrid->onClick([this] { SpellGridClick(); });
    onClick(*NewBtn, [this] { NewBtnClick(); });
    onClick(*KillSpellBtn, [this] { KillSpellBtnClick(); });
    onClick(*CopySpellsBtn, [this] { CopySpellsBtnClick(); });
    onChange(*NameEdit, [this] { NameEditChange(); });
    onChange(*ReferenceEdit, [this] { ReferenceEditChange(); });
    onChange(*DisciplineBox, [this] { DisciplineBoxChange(); });
    onChange(*OfficialBox, [this] { OfficialBoxChange(); });
    onChange(*CircleBox, [this] { CircleBoxChange(); });
    // These seven boxes differ just in the Spell member they edit, so a pointer to member lets one
    // handler, fieldChange, serve them.
    const std::pair<QComboBox*, std::string Spell::*> texts[] = {
        {ThreadsBox, &Spell::Threads},          {WeaveBox, &Spell::WeavingDifficulty},
        {ReattuneBox, &Spell::ReattunementDifficulty}, {CastingBox, &Spell::CastingDifficulty},
        {RangeBox, &Spell::Range},              {EffectBox, &Spell::Effect},
        {DurationBox, &Spell::Duration},
    };
    // The captures name box and field anew because a structured binding cannot be captured
    // directly before C++20. They are copies, so the handler does not depend on the local table
    // above.
    for (auto [box, field] : texts)
        onChange(*box, [this, box = box, field = field] { fieldChange(*box, field); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
    centreOnScreen(*this);
}

// ---- Lists and grid -----------------------------------------------------------------------------

template <class Reorder> void TSpellForm::keepingPlace(Reorder reorder) {
    // With no valid place there is nothing to follow, and the reordering simply runs.
    Lookup& l = tables();
    if (!isValidPlace(l, place_)) {
        reorder();
        return;
    }
    // The copy is taken before the reordering, since the slot may hold another spell afterwards.
    // It is the stored spell and not spell_, because uncommitted edits in the working copy would
    // keep it from matching anything in the lists.
    const Spell stored = spellAt(l, place_);
    reorder();
    place_ = findSpell(l, stored);
}

void TSpellForm::SortWithinLists() {
    keepingPlace([] { sortWithinLists(tables()); });
}

// Used when leaving by OK. Like the sort within the lists it goes through keepingPlace, so place_
// still points to the current spell.
void TSpellForm::SortListsByName() {
    keepingPlace([] { sortListsByName(tables()); });
}

// Builds the three texts a grid row shows. The spell holds the key of its discipline, the grid the
// name of the list; a key without a list gives an empty cell.
SpellCells TSpellForm::cellsOf(const Spell& spell) const {
    const Lookup& l = tables();
    const int list = listWithKey(l, spell.Discipline);
    return {spell.Name, list >= 0 ? l.SpellListName[at(list)] : std::string(), spell.Circle};
}

// These texts are more than display: click, delete and copy identify a spell by them. A row must
// therefore be rewritten after its spell is committed, or the spell would be looked up under its
// old data.
SpellCells TSpellForm::rowCells(int row) const {
    return {SpellGrid->cell(0, row), SpellGrid->cell(1, row), SpellGrid->cell(2, row)};
}

void TSpellForm::writeRow(int row, const SpellCells& cells) {
    // The header row and rows past the end are left alone, so a currentRow_ that no longer exists
    // does no harm.
    if (row < 1 || row >= SpellGrid->gridRows()) return;
    SpellGrid->setCell(0, row, cells.name);
    SpellGrid->setCell(1, row, cells.discipline);
    SpellGrid->setCell(2, row, cells.circle);
}

// Sorts the lists, then rebuilds the rows and rowPlaces_ together, so that both have the same
// order. With no spells just the header row remains. The place of the working spell survives the
// sort through keepingPlace.
void TSpellForm::FillGrid() {
    FillingGuard guard(filling_);
    SortWithinLists();
    const Lookup& l = tables();
    const std::vector<SpellRow> rows = spellGridRows(l, order_);
    // Painting is held back while the rows are written one by one and must be switched on again
    // before the method ends.
    SpellGrid->setUpdatesEnabled(false);
    SpellGrid->setGridRows(1 + static_cast<int>(rows.size()));
    rowPlaces_.clear();
    rowPlaces_.reserve(rows.size());
    int r = 1;
    for (const SpellRow& row : rows) {
        writeRow(r++, row.cells);
        rowPlaces_.push_back(row.place);
    }
    SpellGrid->setUpdatesEnabled(true);
    // Setting the rows says nothing about which one is current, so the row of the working spell is
    // looked up again.
    markCurrentRow();
}

void TSpellForm::markCurrentRow() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    // Going from the bottom up makes the last matching row win. If no row matches, currentRow_ and
    // the grid's current cell stay as they were.
    for (int r = static_cast<int>(rowPlaces_.size()); r >= 1; --r) {
        const SpellPlace place = rowPlaces_[at(r - 1)];
        // The places date from the last fill and the lists may have changed since, so each is
        // checked before it is used as an index.
        if (!isValidPlace(l, place)) continue;
        const Spell& spell = l.Spells[at(place.list)][at(place.index)];
        if (spell.Name == spell_.Name && spell.Discipline == spell_.Discipline) {
            currentRow_ = r;
            SpellGrid->setCurrentGridCell(0, r);
            return;
        }
    }
}

std::vector<SpellCells> TSpellForm::selectedRows() const {
    const GridRect rect = SpellGrid->selectionRect();
    std::vector<SpellCells> rows;
    // Starting at 1 leaves the header out: a selection from row 0 to row 3 gives rows 1 to 3, and
    // one of the header alone gives an empty result.
    for (int r = std::max(rect.top, 1); r >= 1 && r <= rect.bottom && r < SpellGrid->gridRows(); ++r)
        rows.push_back(rowCells(r));
    return rows;
}

// ---- The working spell --------------------------------------------------------------------------

void TSpellForm::ShowSpell() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    // Without a stored spell there is nowhere to commit to, so the fields are disabled.
    SpellDataPanel->setEnabled(isValidPlace(l, place_));
    setText(*NameEdit, spell_.Name);
    setText(*ReferenceEdit, spell_.Reference);
    setBoxText(*ThreadsBox, spell_.Threads);
    setBoxText(*WeaveBox, spell_.WeavingDifficulty);
    setBoxText(*RangeBox, spell_.Range);
    setBoxText(*DurationBox, spell_.Duration);
    setBoxText(*EffectBox, spell_.Effect);
    setBoxText(*ReattuneBox, spell_.ReattunementDifficulty);
    setBoxText(*CastingBox, spell_.CastingDifficulty);
    const int circle = spellCircle(spell_.Circle);
    // Circle 7 selects index 6. A circle outside 1 to 15 selects nothing, and the stored text
    // stays as it is because CircleBoxChange is muted.
    setItemIndex(*CircleBox, circle >= 1 && circle <= 15 ? circle - 1 : -1);
    int official = 2;
    for (int i = 0; i < 2; ++i)
        if (spell_.Official == officialItems[i]) official = i;
    setItemIndex(*OfficialBox, official);
    // Stays -1, no selection, if the spell's discipline is not among those listed.
    int discipline = -1;
    // The position in this sequence is the box index, since FormShow fills the box from the same
    // sequence.
    for (auto [i, entry] : indexed(l.listedDisciplines()))
        if (entry.Identifier == spell_.Discipline) {
            discipline = i;
            break;
        }
    setItemIndex(*DisciplineBox, discipline);
}

// Stores the working copy and takes over the place that commitSpell reports, which may lie in
// another list after a change of discipline. The flag is cleared whatever the outcome, so a
// refused move is not tried again at the next commit.
void TSpellForm::CommitSpell() {
    Lookup& l = tables();
    const SpellCommit result = commitSpell(l, spell_, place_, disciplineChanged_);
    disciplineChanged_ = false;
    place_ = result.place;
    if (isValidPlace(l, place_)) spell_ = spellAt(l, place_); // a refused move keeps its discipline
    if (!result.refusal.empty()) dialogs().showMessage(result.refusal);
}

void TSpellForm::NameEditChange() {
    if (filling_) return;
    const std::string typed = text(*NameEdit);
    // Also ends the matter if restoring the old name below sets off this handler again.
    if (typed == spell_.Name) return;
    // An empty name is not accepted: the field gets the last accepted name back.
    if (typed.empty()) {
        setText(*NameEdit, spell_.Name);
        return;
    }
    const Lookup& l = tables();
    if (place_.list >= 0 && place_.list < l.SpellListCount) {
        const auto list = at(place_.list);
        // The check covers just the list the spell is in now, and place_.index tells it which slot
        // is the spell's own. A name that is taken is not stored, so spell_ keeps the last
        // accepted one.
        if (nameTakenElsewhere(l.Spells[list], l.SpellCount[list], place_.index, typed)) {
            dialogs().showMessage("Spell Names must be unique within each type.");
            return;
        }
    }
    spell_.Name = typed;
}

void TSpellForm::DisciplineBoxChange() {
    if (filling_) return;
    const Lookup& l = tables();
    // Box index 0 stands for discipline 1. With nothing selected the index is -1, d becomes 0 and
    // the next line returns.
    const int d = itemIndex(*DisciplineBox) + 1;
    if (d < 1 || d > disciplineCount(l)) return;
    const std::string& identifier = l.Disciplines[at(d)].Identifier;
    const std::string refusal = spellMoveRefusal(l, place_, identifier);
    if (!refusal.empty()) {
        dialogs().showMessage(refusal);
        ShowSpell(); // the box shows the spell's discipline again
        return;
    }
    // The spell is not moved yet; the flag makes the next CommitSpell do it.
    spell_.Discipline = identifier;
    disciplineChanged_ = true;
}

void TSpellForm::OfficialBoxChange() {
    if (filling_) return;
    spell_.Official = text(*OfficialBox);
}

void TSpellForm::ReferenceEditChange() {
    if (filling_) return;
    spell_.Reference = text(*ReferenceEdit);
}

void TSpellForm::CircleBoxChange() {
    if (filling_) return;
    spell_.Circle = text(*CircleBox);
}

void TSpellForm::fieldChange(QComboBox& box, std::string Spell::*field) {
    if (filling_) return;
    spell_.*field = text(box);
}

// ---- Grid click, New, Delete, Copy, orders --------------------------------------------------------

void TSpellForm::SpellGridClick() {
    if (filling_) return;
    const int row = SpellGrid->currentGridRow();
    if (row < 1 || row >= SpellGrid->gridRows()) return;
    // Read before the commit, because rewriting the row being left changes these cells when the
    // user clicks the row that is already current.
    const SpellCells clicked = rowCells(row);
    CommitSpell();
    {
        FillingGuard guard(filling_);
        // The row being left still shows the data from before the edit; it gets the name,
        // discipline and circle just committed.
        writeRow(currentRow_, cellsOf(spell_));
    }
    currentRow_ = row;
    Lookup& l = tables();
    // An empty or unknown discipline cell falls back to the first list.
    int list = listWithName(l, clicked.discipline);
    if (list < 0) list = 0;
    if (list < l.SpellListCount) {
        for (auto [s, spell] : indexed(used(l.Spells[at(list)], l.SpellCount[at(list)]))) {
            if (spell->Name == clicked.name && spell->Circle == clicked.circle) {
                spell_ = spell;
                place_ = {list, s};
                break;
            }
        }
    }
    ShowSpell();
}

// Commits the current spell first, since spell_ is about to be replaced. If appendNewSpell
// refuses, the form stays on the spell just committed.
void TSpellForm::NewBtnClick() {
    CommitSpell();
    {
        FillingGuard guard(filling_);
        writeRow(currentRow_, cellsOf(spell_));
    }
    Lookup& l = tables();
    const NewSpell added = appendNewSpell(l);
    if (!added.refusal.empty()) {
        dialogs().showMessage(added.refusal);
        return;
    }
    place_ = added.place;
    spell_ = spellAt(l, place_);
    {
        FillingGuard guard(filling_);
        // The old row count is the index of the added row: with a header and five spells it is 6.
        // The new spell stays at the bottom until the next FillGrid sorts it in.
        const int row = SpellGrid->gridRows();
        SpellGrid->setGridRows(row + 1);
        writeRow(row, cellsOf(spell_));
        // Keeps rowPlaces_ in step with the grid, so that markCurrentRow can find the new row.
        rowPlaces_.push_back(place_);
        currentRow_ = row;
        SpellGrid->setCurrentGridCell(0, row);
    }
    ShowSpell();
}

void TSpellForm::KillSpellBtnClick() {
    // There is no commit before this: uncommitted edits are not in the cells or the lists, so the
    // two still agree when deleteSpellRows looks for the rows.
    const std::vector<SpellCells> rows = selectedRows();
    if (rows.empty()) return;
    const std::string question =
        rows.size() == 1 ? deleteOneQuestion(spell_.Name) : deleteRangeQuestion(rows.front(), rows.back());
    if (dialogs().messageDlg(question, MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No) ==
        MsgResult::Yes) {
        Lookup& l = tables();
        deleteSpellRows(l, rows);
        // The slot may be gone or hold another spell now. An empty place keeps the sort inside
        // FillGrid from following it.
        place_ = {};
        FillGrid();
        // The first spell of the first list becomes the working spell. If that list is empty, the
        // form holds a blank spell without a place, which ShowSpell shows disabled.
        place_ = {0, 0};
        spell_ = isValidPlace(l, place_) ? spellAt(l, place_) : Spell{};
        if (!isValidPlace(l, place_)) place_ = {};
        // A pending change of discipline belonged to the working copy just replaced and must not
        // move the new one.
        disciplineChanged_ = false;
        // FillGrid marked a row while spell_ was still the old spell, so the mark is set again for
        // the new one.
        markCurrentRow();
    }
    ShowSpell();
}

void TSpellForm::CopySpellsBtnClick() {
    CommitSpell();
    {
        // The row of the working spell shows what was just committed, so that it is found.
        FillingGuard guard(filling_);
        writeRow(currentRow_, cellsOf(spell_));
    }
    Lookup& l = tables();
    const int d = itemIndex(*DestinationBox) + 1;
    const std::vector<SpellCells> rows = selectedRows();
    // Nothing happens without selected rows or without a valid destination; no selection in the
    // box gives d = 0.
    if (rows.empty() || d < 1 || d > disciplineCount(l)) return;
    const Discipline& destination = l.Disciplines[at(d)];
    if (dialogs().messageDlg(copyQuestion(rows.front(), rows.back(), rows.size() > 1, destination.Name),
                             MsgType::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const SpellCopy copied = copySpellRows(l, rows, destination);
    // Each message about a row is shown by itself, then the refusal, if there is one. The grid is
    // filled again in either case, as some rows may have been copied.
    for (const std::string& message : copied.unknown)
        dialogs().showMessage(message);
    if (!copied.refusal.empty()) dialogs().showMessage(copied.refusal);
    FillGrid();
}

void TSpellForm::SortbyDiscipline1Click() {
    // Must be set before FillGrid, which reads it to arrange the rows.
    order_ = SpellOrder::ByDiscipline;
    checkRadioItem(*SortbyDiscipline1);
    FillGrid();
}

void TSpellForm::SortbyName1Click() {
    order_ = SpellOrder::ByName;
    checkRadioItem(*SortbyName1);
    FillGrid();
}

// ---- Show and leave -------------------------------------------------------------------------------

void TSpellForm::FormShow() {
    // filling_ is true from construction on; clearing it here lets the handlers react once this
    // method has filled the controls.
    filling_ = false;
    disciplineChanged_ = false;
    Lookup& l = tables();
    // A place left from an earlier show must not be followed by the sort. The first slot is taken
    // afterwards, when the order is settled.
    place_ = {};
    SortWithinLists();
    order_ = SpellOrder::ByDiscipline;
    checkRadioItem(*SortbyDiscipline1);
    place_ = {0, 0};
    if (!isValidPlace(l, place_)) place_ = {};
    spell_ = isValidPlace(l, place_) ? spellAt(l, place_) : Spell{};
    currentRow_ = 1;
    FillingGuard guard(filling_);
    SpellGrid->setCell(0, 0, "Spell Name");
    SpellGrid->setCell(1, 0, "Discipline");
    SpellGrid->setCell(2, 0, "Circle");
    std::vector<std::string> names;
    for (const Discipline& discipline : l.listedDisciplines()) names.push_back(discipline.Name);
    // Both boxes get the same names in the same order, so in either one index + 1 is the
    // discipline's number.
    setItems(*DisciplineBox, names);
    setItems(*DestinationBox, names);
    setItemIndex(*DestinationBox, 0);
    FillGrid();
    ShowSpell();
    OkBtn->setFocus();
}

// Supplies what OK, Cancel and closing share: how to keep the edits, how to drop them and where to
// go next. The commit comes before the sort, so that a renamed spell is sorted under its new name.
// Dropping reloads the spells, because earlier commits already changed the shared tables and
// discarding spell_ would not undo them.
LeaveRules TSpellForm::leaveRules() {
    return {[this] {
                CommitSpell();
                SortListsByName();
            },
            [] { tables().LoadSpells(); }, [this] { backToMenu(*this); }};
}

void TSpellForm::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TSpellForm::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TSpellForm::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
