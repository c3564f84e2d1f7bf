/*
 * Shows the generator's professions in a grid and stores weight edits straight into the
 * generator's table, so there is no cancelling them here. For the other fields it copies an entry
 * into the builder window, shows that window and disables itself. When it becomes active again it
 * refills the grid, which picks up what the builder wrote. Done and the close box both go through
 * leave(), which saves the professions and announces the change.
 */
#include "ProfessionOptionForm.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Controls.h"
#include "Dialogs.h"
#include "FirstShow.h"
#include "Functions.h"
#include "Npc.h"
#include "ProfessionBuildForm.h"
#include "StringGrid.h"
#include "Windows.h"

TProfessionOptionForm::TProfessionOptionForm(NPCGenerator& generator, QWidget* opener)
    : QWidget(nullptr), generator_(generator), opener_(opener) {
    setObjectName("ProfessionOptionForm");
    setWindowTitle("Profession Options");
    setFixedWidth(241);
    resize(241, 320);
    setUpSideWindow(*this, [this] { OKBtnClick(); });
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TProfessionOptionForm::build() {
    ProfessionWeightGrid = new StringGrid;
    ProfessionWeightGrid->setObjectName("ProfessionWeightGrid");
    // Column 0 holds the names and row 0 the headings; both are fixed, so typing reaches just the
    // two weight columns.
    ProfessionWeightGrid->setGridCols(3);
    ProfessionWeightGrid->setGridRows(1);
    ProfessionWeightGrid->setFixedRows(1);
    ProfessionWeightGrid->setFixedCols(1);
    ProfessionWeightGrid->setEditable(true);
    ProfessionWeightGrid->setColWidth(0, 110);
    ProfessionWeightGrid->setColWidth(1, 45);
    ProfessionWeightGrid->setColWidth(2, 45);
    ProfessionWeightGrid->onEditText(
        [this](int col, int row, const std::string& text) { ProfessionWeightGridSetEditText(col, row, text); });
    EditBtn = new QPushButton("&Edit Profession");
    EditBtn->setObjectName("EditBtn");
    NewProfessionBtn = new QPushButton("&New Profession");
    NewProfessionBtn->setObjectName("NewProfessionBtn");
    OKBtn = new QPushButton("Done");
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EditBtn);
    buttons->addWidget(NewProfessionBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProfessionWeightGrid);
    layout->addLayout(buttons);
    layout->addWidget(OKBtn);
    onClick(*EditBtn, [this] { EditBtnClick(); });
    onClick(*NewProfessionBtn, [this] { NewProfessionBtnClick(); });
    onClick(*OKBtn, [this] { OKBtnClick(); });
}

void TProfessionOptionForm::FormShow() {
    ensureBuilt(*this); // also called before the first show
    StringGrid& grid = *ProfessionWeightGrid;
    grid.setCell(0, 0, "Name");
    grid.setCell(1, 0, "Urban");
    grid.setCell(2, 0, "Rural");
    const int count = usedCount(generator_.ProfessionCount, generator_.Professions.size());
    // One row more than there are professions, for the headings: three professions give four rows,
    // and entry 0 stands in row 1.
    grid.setGridRows(count + 1);
    for (auto [i, p] : indexed(used(generator_.Professions, generator_.ProfessionCount))) {
        grid.setCell(0, i + 1, p.Name);
        grid.setCell(1, i + 1, std::to_string(p.UrbanWeight));
        grid.setCell(2, i + 1, std::to_string(p.RuralWeight));
    }
}

// Runs during typing, so it must accept half-finished text. An empty cell or a lone minus sign
// leaves the stored weight alone, and the next FormShow puts that weight back into the cell. Cells
// outside the weight columns or the used rows are ignored.
void TProfessionOptionForm::ProfessionWeightGridSetEditText(int col, int row, const std::string& value) {
    const int count = usedCount(generator_.ProfessionCount, generator_.Professions.size());
    if (row < 1 || row > count || (col != 1 && col != 2)) return;
    if (value.empty() || value == "-") return; // the user may be typing a new number
    ensureBuilt(*this);
    Profession& p = generator_.Professions[static_cast<std::size_t>(row - 1)];
    int32_t& weight = col == 1 ? p.UrbanWeight : p.RuralWeight;
    // Text that does not convert is replaced in the cell by the weight still stored, so grid and
    // table agree again.
    if (const std::optional<int> number = toInteger(value))
        weight = *number;
    else
        ProfessionWeightGrid->setCell(col, row, std::to_string(weight));
}

void TProfessionOptionForm::EditBtnClick() {
    ensureBuilt(*this);
    const int row = ProfessionWeightGrid->currentGridRow();
    // Row 0 is the heading row, so it names no profession; the entry index is the row minus one.
    if (!buildForm_ || row < 1 || row > generator_.ProfessionCount) return;
    buildForm_->Profession = generator_.Professions[static_cast<std::size_t>(row - 1)];
    buildForm_->ProfessionIndex = row - 1;
    buildForm_->IsNewProfession = false;
    showWindow(*buildForm_);
    setEnabled(false);
}

// Takes the first entry past the used ones: with 5 professions the new one gets index 5 and the
// count becomes 6. The capacity test comes first because the index is used on the table right
// after it.
void TProfessionOptionForm::NewProfessionBtnClick() {
    if (!buildForm_) return;
    const int index = generator_.ProfessionCount;
    if (index < 0 || index >= ProfessionCapacity) {
        dialogs().showMessage("The profession list holds no more than " + std::to_string(ProfessionCapacity) +
                              " professions.");
        return;
    }
    buildForm_->Profession = generator_.Professions[static_cast<std::size_t>(index)];
    buildForm_->ProfessionIndex = index;
    // The count goes up before the builder opens, so the entry already belongs to the list while
    // it is being edited.
    ++generator_.ProfessionCount;
    buildForm_->IsNewProfession = true;
    showWindow(*buildForm_);
    setEnabled(false);
}

// Saves even when nothing was edited, and calls professionsChanged after the save.
void TProfessionOptionForm::leave() {
    if (opener_) opener_->setEnabled(true);
    generator_.SaveProfessions();
    generator_.professionsChanged();
}

// hide() sends no close event, so leave() is not run a second time through closeEvent.
void TProfessionOptionForm::OKBtnClick() {
    leave();
    hide();
}

void TProfessionOptionForm::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TProfessionOptionForm::changeEvent(QEvent* event) {
    // The event also arrives when the window loses activation; the second test limits the refill
    // to gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormShow();
    QWidget::changeEvent(event);
}

void TProfessionOptionForm::closeEvent(QCloseEvent* event) {
    leave();
    event->accept();
}
