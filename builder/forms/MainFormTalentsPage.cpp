// The talents page: the talent grid, the rank controls and the versatility talents.
#include "MainForm.h"

#include "Controls.h"
#include "Filling.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "SideWindow.h"
#include "TalentGrid.h"
#include "Text.h"
#include "VersatilityForm.h"
#include "StringGrid.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

// Makes the grid, the rank controls and the versatility buttons, then attaches the handlers once
// the starting texts are set. A click selects a talent and turns the rank controls on; a change in
// an edit is stored in the character and the grid is filled anew. TalentGrid followed by an arrow
// is the control, while TalentGrid followed by two colons is the namespace with the rules, since
// C++ ignores a data member when it looks up a name before the colons.
void TMainForm::setupTalentsPage() {
    PageBuilder b(*Talents);
    TalentGroupBox = b.group("TalentGroupBox", "Available Talents", 1);
    TalentGrid = b.grid("TalentGrid", 5, 1,
                        "These are the Talents your Character has learned. Click one to change rank, double click to "
                        "add a rank.");
    TalentGrid->setRowSelect(false);
    // The discipline column stretches over what the other four leave: at its own 916 pixels the grid
    // would scroll sideways at the window's 1280 pixels.
    // The base column holds the attribute step with a base talent's rank and a modifier ("12+15-3").
    const int base = std::max(43, TalentGrid->fontMetrics().horizontalAdvance(QStringLiteral("88+88-88")) + 12);
    // The last width gives way to the stretched last section set below, so the first four decide
    // the layout: with a base of 43 they take 431 pixels.
    const int widths[] = {180, 41, base, 167, 300};
    for (int c = 0; c < 5; ++c) TalentGrid->setColWidth(c, widths[c]);
    TalentGrid->horizontalHeader()->setStretchLastSection(true);
    b.row();
    TalentNameLbl = b.label("TalentNameLbl", "(Non Adept)", "the name of the selected Talent .");
    TalentNameLbl->setMinimumWidth(180);
    QLabel* rankLbl = TalentRankLbl = b.label("TalentRankLbl", "Rank :");
    TalentRankEdit = b.edit("TalentRankEdit", {}, "0", "Use these contros to assign higher ranks to a Talent.");
    TalentRankEdit->setMaximumWidth(50);
    TalentRankUD = b.spinner("TalentRankUD", *TalentRankEdit, 0, 15, 0);
    makeWholeNumberEdit(*TalentRankEdit);
    TalentRankUD->setToolTip(QStringLiteral("Use these contros to assign higher ranks to a Talent."));
    const std::string freeHint = "At Character Creation, the Charater is awarded 8 free Talent ranks to distribute. "
                                 "Use these controls to assign these free ranks.";
    const std::string leftHint = "At Character Creation, the Charater is awarded 8 free Talent ranks to distribute. "
                                 "This is the number remaining.";
    QLabel* freeLbl = Label118 = b.label("Label118", "Free Rank :", freeHint);
    QLineEdit* freeEdit = FreeTalentRankEdit = b.edit("FreeTalentRankEdit", {}, "0", freeHint);
    // The free ranks are not typed but set with the spinner. Its change still reaches
    // FreeTalentRankEditChange through the edit's text.
    freeEdit->setReadOnly(true);
    freeEdit->setMaximumWidth(50);
    UpDown* freeUD = FreeTalentUpDown = b.spinner("FreeTalentUpDown", *freeEdit, 0, 3, 0);
    FreeTalentUpDown->setToolTip(toQString(freeHint));
    QLabel* leftLbl = Label119 = b.label("Label119", "Free Ranks Remaining :", leftHint);
    QLineEdit* leftEdit = FreeTalentsLeftEdit = b.edit("FreeTalentsLeftEdit", {}, "8", leftHint);
    leftEdit->setReadOnly(true);
    leftEdit->setMaximumWidth(50);
    b.endRow();
    // Nothing is selected yet, so there is no talent a rank could go to; TalentGridClick enables
    // these once it has found one.
    for (QWidget* w : std::initializer_list<QWidget*>{rankLbl, TalentRankEdit, TalentRankUD, freeLbl, freeEdit, freeUD,
                                                      leftLbl, leftEdit})
        w->setEnabled(false);
    b.row();
    VersatilityTalentBtn = b.button("VersatilityTalentBtn", "Add Versatility Talent", "Learn a new Versatility Talent");
    // Both versatility buttons stay hidden until showTalentGrid finds versatilityButtons set in
    // the grid's data.
    VersatilityTalentBtn->hide();
    KillVersatilityTalentBtn =
        b.button("KillVersatilityTalentBtn", "Remove Versatility Talent", "Unlearn Versatility Talent");
    KillVersatilityTalentBtn->hide();
    b.endRow();
    b.endGroup();

    TalentGrid->onClick([this] { TalentGridClick(); });
    TalentGrid->onDoubleClick([this] { TalentGridDblClick(); });
    onChange(*TalentRankEdit, [this] { TalentRankEditChange(); });
    onChange(*FreeTalentRankEdit, [this] { FreeTalentRankEditChange(); });
    onClick(*VersatilityTalentBtn, [this] { VersatilityTalentBtnClick(); });
    onClick(*KillVersatilityTalentBtn, [this] { KillVersatilityTalentBtnClick(); });
}

// Fills the grid, moves to the first talent and then selects it as a click would. The order
// matters, because TalentGridClick reads the talent's name from the grid's current row.
void TMainForm::TalentsEnter() {
    logCall("TalentsEnter");
    FillTalentGrid();
    // Kept as well as acted on, so that buildTalentsPage can choose the cell when the page is made
    // later.
    talentsValues.firstCellChosen = true;
    showFirstTalentCell();
    TalentGridClick();
}

// Computes the rows from the character and keeps them for a page not built yet. It does not touch
// the selection fields, so the selected talent remains the target of the rank edits after a
// refill.
void TMainForm::FillTalentGrid() {
    logCall("FillTalentGrid");
    Character& c = *currentCharacter;
    talentsValues.grid = TalentGrid::fillTalentGrid(c, *lookup);
    showTalentGrid();
    UpdateStatus();
}

// Draws the kept values once the controls exist. The grid must come before the first cell, which
// lies in row 1 of the filled grid, and parts of talentsValues that were not set are passed over.
void TMainForm::buildTalentsPage() {
    setupTalentsPage();
    TalentGroupBox->setMinimumHeight(454);
    showTalentTitles();
    showTalentGrid();
    showFirstTalentCell();
    showNoTalentSelected();
    showTalentDiscipline();
}

void TMainForm::showTalentTitles() {
    if (!talentsPage.built() || !talentsValues.titled) return;
    const char* talentTitles[] = {"Name", "Rank", "Base", "Step", "Discipline"};
    for (int c = 0; c < 5; ++c) TalentGrid->setCell(c, 0, talentTitles[c]);
}

// Each fill sets the whole grid, its size and so the current cell with it.
void TMainForm::showTalentGrid() {
    if (!talentsPage.built() || !talentsValues.grid) return;
    const TalentGrid::Grid& grid = *talentsValues.grid;
    const int rows = static_cast<int>(grid.rows.size());
    // One row for the titles and at least one below them, so that cell (0, 1) exists even without
    // talents: 0 talents give 2 rows, 6 give 7.
    TalentGrid->setGridRows(std::max(rows + 1, 2));
    // Blanks the first data row, which the loop below does not reach when there are no talents.
    for (int col = 0; col < 5; ++col) TalentGrid->setCell(col, 1, "");
    for (int r = 0; r < rows; ++r) {
        const TalentGrid::Row& row = grid.rows[static_cast<std::size_t>(r)];
        TalentGrid->setCell(0, r + 1, row.name);
        TalentGrid->setCell(1, r + 1, row.rank);
        TalentGrid->setCell(2, r + 1, row.base);
        TalentGrid->setCell(3, r + 1, row.step);
        TalentGrid->setCell(4, r + 1, row.discipline);
    }
    VersatilityTalentBtn->setVisible(grid.versatilityButtons);
    KillVersatilityTalentBtn->setVisible(grid.versatilityButtons);
    if (grid.versatilityButtons) KillVersatilityTalentBtn->setEnabled(false);
}

void TMainForm::showFirstTalentCell() {
    if (talentsPage.built() && talentsValues.firstCellChosen) TalentGrid->setCurrentGridCell(0, 1);
}

// Shows what TalentGridClick kept when it ran without a page for a character without a discipline:
// no free-rank controls, just the number of free ranks left.
void TMainForm::showNoTalentSelected() {
    if (!talentsPage.built() || !talentsValues.unselected) return;
    FillingGuard guard(filling);
    KillVersatilityTalentBtn->setEnabled(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label118, FreeTalentRankEdit, FreeTalentUpDown, Label119, FreeTalentsLeftEdit})
        w->setEnabled(false);
    setText(*FreeTalentsLeftEdit, std::to_string(*talentsValues.unselected));
}

void TMainForm::showTalentDiscipline() {
    // Tests whether a value was kept at all, not whether it is true; the value itself chooses the
    // name text two lines below.
    if (!talentsPage.built() || !talentsValues.adept) return;
    FillingGuard guard(filling);
    setText(*TalentNameLbl, *talentsValues.adept ? "(No Talent Selected)" : "(Non Adept)");
    TalentRankUD->setEnabled(false);
}

namespace {
// Packs the four selection fields for the TalentGrid rules. The values are positional: circle and
// slot of the talent, then circle and slot of its second place.
TalentGrid::Selection selectionOf(const TMainForm& f) {
    return {f.selectedTalentCircle, f.selectedTalentSlot, f.selectedSecondTalentCircle, f.selectedSecondTalentSlot};
}
// Free ranks can be given just to talents of circle 1 from slot 1 on; slot 0 and other circles,
// including -1 for versatility talents, are left out.
bool firstCircleOne(const TalentGrid::Selection& s) {
    return s.circle == 1 && s.slot >= 1;
}
} // namespace

// Drops the old selection, then looks up the talent in the grid's current row and sets the rank
// controls for it. The selection fields stay 0 unless a talent was found, and the edit handlers
// rely on that to tell whether there is something to store.
void TMainForm::TalentGridClick() {
    logCall("TalentGridClick");
    Character& c = *currentCharacter;
    // A character without a discipline selects nothing, whatever the grid holds; one with a
    // discipline selects by the grid's current row, which the page must show for that.
    if (!talentsPage.built() && c.FirstDiscipline.CircleReached < 1) {
        selectedTalentCircle = selectedTalentSlot = selectedSecondTalentCircle = selectedSecondTalentSlot = 0;
        // Keeps the count for showNoTalentSelected, as there is no page to write it to.
        talentsValues.unselected = c.FreeTalentRanksLeft();
        return;
    }
    // Writing the edits below would otherwise run their change handlers, which would store the new
    // talent's numbers as typed input.
    FillingGuard guard(filling);
    selectedTalentCircle = selectedTalentSlot = selectedSecondTalentCircle = selectedSecondTalentSlot = 0;
    KillVersatilityTalentBtn->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label118, FreeTalentRankEdit, FreeTalentUpDown, Label119,
                                                      FreeTalentsLeftEdit})
        w->setEnabled(false);
    setText(*FreeTalentsLeftEdit, std::to_string(c.FreeTalentRanksLeft()));
    const int row = TalentGrid->currentGridRow();
    // The title row, no current row and a character without a discipline all end here, with
    // nothing selected and the free-rank controls off.
    if (row < 1 || row >= TalentGrid->gridRows() || c.FirstDiscipline.CircleReached < 1) return;
    // Found by the name in column 0, so the order of the rows need not match the order in the
    // character.
    const TalentGrid::Selection selection = TalentGrid::selectTalent(c, TalentGrid->cell(0, row));
    const TalentGrid::SelectedTalent selected = TalentGrid::selectedTalent(c, selection);
    if (!selected) return;
    const TalentRanks* talent = selected.ranks;
    selectedTalentCircle = selection.circle;
    selectedTalentSlot = selection.slot;
    selectedSecondTalentCircle = selection.secondCircle;
    selectedSecondTalentSlot = selection.secondSlot;
    setText(*TalentNameLbl, selected.talent->Name);
    setText(*TalentRankEdit, std::to_string(talent->Rank));
    for (QWidget* w : std::initializer_list<QWidget*>{TalentRankUD, TalentRankLbl, TalentRankEdit}) w->setEnabled(true);
    // The bound is worked out for this talent before its free ranks are shown. For a talent
    // outside circle 1 the edit shows 0 and stays disabled.
    if (firstCircleOne(selection)) {
        FreeTalentUpDown->setRange(0, TalentGrid::freeRankMaximum(c, *talent));
        setText(*FreeTalentRankEdit, std::to_string(talent->FreeRanks));
        for (QWidget* w : std::initializer_list<QWidget*>{Label118, FreeTalentRankEdit, FreeTalentUpDown, Label119,
                                                          FreeTalentsLeftEdit})
            w->setEnabled(true);
    } else {
        setText(*FreeTalentRankEdit, "0");
    }
    // Circle -1 marks a versatility talent, and its slot is then an index into VersatilityTalents,
    // where 0 is valid. These are the talents the remove button works on.
    if (selection.circle == -1 && selection.slot >= 0) KillVersatilityTalentBtn->setEnabled(true);
}

// Bounds the typed rank to 0 to 15 and writes it into the character through the pointer from
// selectedTalent. Free ranks above the new rank are lowered first, then the grid is filled anew.
void TMainForm::TalentRankEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    TalentRanks* talent = TalentGrid::selectedTalent(c, selectionOf(*this)).ranks;
    if (!talent) return; // no talent selected: nothing to store
    const std::optional<int> typed = wholeNumber(*TalentRankEdit);
    if (!typed) return; // emptied to be typed anew
    int rank = *typed;
    // A typed 20 becomes 15. The edit is rewritten below, which stores 15 in a nested run; this
    // run then goes on with 15 too.
    if (rank >= 16) rank = 15;
    else if (rank < 0) rank = 0;
    if (rank != *typed) setText(*TalentRankEdit, std::to_string(rank)); // runs this handler with the bound
    modified = true;
    // Comes before the new rank is stored. With rank 5 and 3 free ranks, typing 2 sets the free
    // ranks to 2 while the rank is still 5, so FreeTalentRankEditChange does not try to raise the
    // rank again.
    if (firstCircleOne(selectionOf(*this)) && rank < toInteger(text(*FreeTalentRankEdit)).value_or(0))
        setText(*FreeTalentRankEdit, std::to_string(rank)); // lowers the free ranks with it
    talent->Rank = rank;
    FillTalentGrid();
    UpdateStatus();
}

void TMainForm::FreeTalentRankEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const TalentGrid::Selection selection = selectionOf(*this);
    TalentRanks* talent = TalentGrid::selectedTalent(c, selection).ranks;
    if (talent && firstCircleOne(selection)) {
        modified = true;
        // Text that is no number keeps the free ranks as they were.
        talent->FreeRanks = toInteger(text(*FreeTalentRankEdit)).value_or(talent->FreeRanks);
        // The rank may not be lower than the free ranks in it. With rank 2 and 3 free ranks, the
        // edit is set to 3, and TalentRankEditChange stores the rank and refills the grid.
        if (talent->FreeRanks > talent->Rank) setText(*TalentRankEdit, std::to_string(talent->FreeRanks));
        // Counted after the free ranks were stored, so the number left includes this change.
        setText(*FreeTalentsLeftEdit, std::to_string(c.FreeTalentRanksLeft()));
    }
    UpdateStatus();
}

// Adds one rank to the talent the preceding click selected. It goes through the spinner, whose
// edit runs TalentRankEditChange, so the free ranks and the grid are handled as for a typed rank;
// at 15 nothing happens.
void TMainForm::TalentGridDblClick() {
    if (!TalentGrid::selectedTalent(*currentCharacter, selectionOf(*this))) return;
    if (TalentRankUD->position() < 15) TalentRankUD->setPosition(TalentRankUD->position() + 1);
}

void TMainForm::VersatilityTalentBtnClick() {
    // No free place for another versatility talent: the window is not opened.
    if (currentCharacter->VersatilityTalentCount >= Character::VersatilityTalentCapacity) return;
    if (VersatilityForm) showSideWindow(*this, *VersatilityForm);
    UpdateStatus();
}

// Asks, closes the gap in the two parallel arrays and resets the selection and its controls before
// the grid is filled again.
void TMainForm::KillVersatilityTalentBtnClick() {
    Character& c = *currentCharacter;
    const int i = selectedTalentSlot;
    // Clamped so that the loop below stays inside the arrays even if the stored count is out of
    // range.
    const int count = std::clamp(c.VersatilityTalentCount, 0, Character::VersatilityTalentCapacity);
    // Goes on just for a versatility talent, circle -1, whose slot is in use; after the removal
    // the fields are 0 and this test turns a second click away.
    if (selectedTalentCircle != -1 || i < 0 || i >= count) return;
    const int row = TalentGrid->currentGridRow();
    const std::string name = row >= 1 ? TalentGrid->cell(0, row) : c.VersatilityTalents[static_cast<std::size_t>(i)].Name;
    if (dialogs().messageDlg("Delete Versatility Talent : '" + name + "'?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return;
    // Moves the later talents down by one, each together with its circle, since the two arrays
    // share their index. With 4 talents and slot 1 removed, 2 goes to 1 and 3 to 2. The old last
    // entry stays in memory but lies beyond the new count.
    for (int k = i; k + 1 < count; ++k) {
        c.VersatilityTalents[static_cast<std::size_t>(k)] = c.VersatilityTalents[static_cast<std::size_t>(k + 1)];
        c.VersatilityTalentCircles[static_cast<std::size_t>(k)] =
            c.VersatilityTalentCircles[static_cast<std::size_t>(k + 1)];
    }
    c.VersatilityTalentCount = count - 1;
    modified = true;
    // The removed talent is selected no more.
    selectedTalentCircle = selectedTalentSlot = 0;
    {
        // Without the guard, setting the rank edit to 0 would run its change handler. The guard
        // ends with this block, ahead of the refill.
        FillingGuard guard(filling);
        setText(*TalentNameLbl, "(No talent selected)");
        setText(*TalentRankEdit, "0");
    }
    // No talent is selected now, so the rank controls go off until a click finds one again.
    for (QWidget* w : std::initializer_list<QWidget*>{TalentRankUD, TalentRankLbl, TalentRankEdit}) w->setEnabled(false);
    FillTalentGrid();
    UpdateStatus();
}
