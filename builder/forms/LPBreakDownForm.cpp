/*
 * Shows how a character's legend points were spent, in eleven read-only boxes and three two-column
 * grids. The totals write through the setEditText, setCell and setRowCount overrides, which send
 * each value to `written_` while that record exists and to the widgets afterwards. build() is the
 * switch between the two: it makes the controls, takes the record out of the member and replays it
 * through the same setters. The lookups edit() and grid() force the build first, so asking for a
 * control also ends the recording.
 */
#include "LPBreakDownForm.h"

#include "Controls.h"
#include "FirstShow.h"
#include "GridColumns.h"
#include "StringGrid.h"
#include "Windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLPBreakDownForm* LPBreakDownWindow = nullptr;

TLPBreakDownForm::TLPBreakDownForm() : SideWindow("LPBreakDownForm", "The Amber Cairn - Legend Point Breakdown") {
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setFixedWidth(785);
    setMinimumHeight(268);
    resize(785, 420);
    centreOnScreen(*this);
    // Both globals name this window before a single control exists; totals written through them
    // from now on land in `written_`.
    LPBreakDownWindow = this;
    LPBreakDownForm = this;
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TLPBreakDownForm::build() {
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout();
    layout->addLayout(boxes);
    struct Box {
        LPBreakDownEdit edit;
        const char* caption;
    };
    // The order here sets only the place on screen. The slot in `edits_` comes from the enum
    // value, so rows can be moved without touching the setters.
    const Box rows[] = {
        {LPBreakDownEdit::AwardedEdit, "Total Awarded :"},   {LPBreakDownEdit::UsedEdit, "Used :"},
        {LPBreakDownEdit::UnusedEdit, "Unused :"},           {LPBreakDownEdit::AttributesEdit, "Attribute Increases :"},
        {LPBreakDownEdit::KarmaEdit, "Karma :"},             {LPBreakDownEdit::SpellsEdit, "Spells : "},
        {LPBreakDownEdit::MiscLPEdit, "Miscellaneous : "},   {LPBreakDownEdit::FamiliarEdit, "Familiar :"},
        {LPBreakDownEdit::BloodMagicEdit, "Blood Magic :"},  {LPBreakDownEdit::PatternItemsEdit, "Pattern Items :"},
        {LPBreakDownEdit::ThreadLPEdit, "Thread Items : "},
    };
    // Counts boxes down columns of four, each column a caption and box pair. Box 5 (Spells) gets
    // row 5 % 4 = 1 and pair 5 / 4 = 1, so its caption sits in grid column 2 and its box in column
    // 3.
    int at = 0;
    for (const Box& box : rows) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(lpBreakDownEditName(box.edit)));
        e->setReadOnly(true);
        e->setFixedWidth(90);
        auto* caption = new QLabel(QString::fromLatin1(box.caption), this);
        caption->setObjectName(e->objectName() + QStringLiteral("Caption"));
        boxes->addWidget(caption, at % 4, (at / 4) * 2, Qt::AlignRight);
        boxes->addWidget(e, at % 4, (at / 4) * 2 + 1);
        edits_[static_cast<std::size_t>(box.edit)] = e;
        ++at;
    }

    auto* gridRow = new QHBoxLayout();
    layout->addLayout(gridRow, 1);
    const std::pair<LPBreakDownGrid, const char*> grids[] = {
        {LPBreakDownGrid::SkillsGrid, "Skills :"},
        {LPBreakDownGrid::TalentsGrid, "Talents :"},
        {LPBreakDownGrid::KnacksGrid, "Knacks :"},
    };
    for (const auto& [which, caption] : grids) {
        auto* column = new QVBoxLayout();
        auto* title = new QLabel(QString::fromLatin1(caption), this);
        column->addWidget(title);
        auto* g = new StringGrid(this);
        g->setObjectName(QString::fromLatin1(lpBreakDownGridName(which)));
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setGridCols(2);
        // Starts with the header row alone; setRowCount and setCell add the rest.
        g->setGridRows(1);
        g->setRowSelect(false);
        g->setEditable(false);
        g->setDefaultRowHeight(16);
        // The points take what their figures need, the names the rest of the fixed width; a name
        // still too long shows whole in its tooltip. Nothing scrolls sideways.
        g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tipCutCells(*g);
        column->addWidget(g, 1);
        gridRow->addLayout(column, 1);
        grids_[static_cast<std::size_t>(which)] = g;
    }

    BitBtn1 = new QPushButton(QStringLiteral("&Return"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    ::onClick(*BitBtn1, [this] { BitBtn1Click(); });

    // The move leaves `written_` null, which is what sends the setters below to the widgets; with
    // the member still set they would write back into the record being read. All boxes and grids
    // must exist by now, and build() must run only once, as a second run would find no record.
    const std::unique_ptr<LPBreakDownRecord> written = std::move(written_);
    for (std::size_t e = 0; e < LPBreakDownEditCount; ++e)
        setEditText(static_cast<LPBreakDownEdit>(e), written->editText(static_cast<LPBreakDownEdit>(e)));
    for (std::size_t g = 0; g < LPBreakDownGridCount; ++g) {
        const auto which = static_cast<LPBreakDownGrid>(g);
        // Sized before the cells are written: empty cells are skipped below, so blank rows at the
        // end would otherwise be lost.
        setRowCount(which, written->rowCount(which));
        int row = 0;
        for (const LPBreakDownRecord::Row& cells : written->rows(which)) {
            for (int column = 0; column < 2; ++column)
                if (!cells[static_cast<std::size_t>(column)].empty())
                    setCell(which, column, row, cells[static_cast<std::size_t>(column)]);
            ++row;
        }
    }
}

// A global that has since been pointed at another window is left alone.
TLPBreakDownForm::~TLPBreakDownForm() {
    if (LPBreakDownForm == this) LPBreakDownForm = nullptr;
    if (LPBreakDownWindow == this) LPBreakDownWindow = nullptr;
}

void TLPBreakDownForm::BitBtn1Click() {
    leave();
}

// Const for the caller, though the first call may make the controls; the cast lets it.
QLineEdit* TLPBreakDownForm::edit(LPBreakDownEdit which) const {
    ensureBuilt(const_cast<TLPBreakDownForm&>(*this));
    return edits_[static_cast<std::size_t>(which)];
}

StringGrid* TLPBreakDownForm::grid(LPBreakDownGrid which) const {
    ensureBuilt(const_cast<TLPBreakDownForm&>(*this));
    return grids_[static_cast<std::size_t>(which)];
}

void TLPBreakDownForm::setEditText(LPBreakDownEdit which, const std::string& text) {
    if (written_) return written_->setEditText(which, text);
    if (QLineEdit* e = edits_[static_cast<std::size_t>(which)]) ::setText(*e, text);
}

// Grows the grid to reach the row but never shrinks it: row 5 in a grid of one row makes six. On
// the widget path a column other than 0 or 1, or a negative row, is ignored.
void TLPBreakDownForm::setCell(LPBreakDownGrid which, int column, int row, const std::string& text) {
    if (written_) return written_->setCell(which, column, row, text);
    StringGrid* g = grids_[static_cast<std::size_t>(which)];
    if (!g || column < 0 || column > 1 || row < 0) return;
    if (row >= g->gridRows()) g->setGridRows(row + 1);
    g->setCell(column, row, text);
}

// Cuts rows as well as adding them. A count of 0 or less becomes 1 on both paths, so the record
// and the grid agree.
void TLPBreakDownForm::setRowCount(LPBreakDownGrid which, int rows) {
    if (written_) return written_->setRowCount(which, rows < 1 ? 1 : rows); // the header row stays
    if (StringGrid* g = grids_[static_cast<std::size_t>(which)]) g->setGridRows(rows < 1 ? 1 : rows);
}
