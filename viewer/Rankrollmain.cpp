#include "Rankrollmain.h"
#include "StartRecovery.h"

#include "Controls.h"
#include "Dialogs.h"
#include "Functions.h"
#include "GridColumns.h"
#include "PageBuilder.h"
#include "StringGrid.h"
#include "Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace rankroll {
void initialiseViewer() {
    initStartupValues(VersionText);
}
} // namespace rankroll

namespace {

constexpr int NarrowestWidth = 200;
constexpr int WidestWidth = 225;

} // namespace

TRankRollForm::TRankRollForm(const std::filesystem::path& programFolder, QWidget* parent)
    : QWidget(parent), lookup_(std::make_unique<rankroll::Lookup>(programFolder)) {
    setObjectName(QStringLiteral("RankRollForm"));
    setWindowTitle(QStringLiteral("Step/Dice Table"));
    // Opens as wide as its bounds allow, so that the caption reads whole: the window manager draws
    // it beside the window's icon and three boxes in a font the program cannot measure, and at the
    // narrowest width the usual title bar cuts it.
    resize(WidestWidth, 533);
    setMinimumSize(NarrowestWidth, 110);
    setMaximumWidth(WidestWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TopPanel = named<QWidget>(*this, QStringLiteral("TopPanel"));
    TopPanel->setFixedHeight(21);
    auto* panelLayout = new QHBoxLayout(TopPanel);
    panelLayout->setContentsMargins(6, 0, 6, 0);
    StayonTopBox = named<QCheckBox>(*TopPanel, QStringLiteral("StayonTopBox"), QStringLiteral("Stay on top"));
    StayonTopBox->setChecked(false);
    panelLayout->addWidget(StayonTopBox);
    panelLayout->addStretch();
    layout->addWidget(TopPanel);

    Grid = named<StringGrid>(*this, QStringLiteral("Grid"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    Grid->setFont(font);
    Grid->horizontalHeader()->setFont(font);
    Grid->setFixedRows(1);
    Grid->setFixedCols(0);
    Grid->setGridCols(2);
    Grid->setGridRows(rankroll::Lookup::MaxStep + 1);
    Grid->setColAlignment(0, Qt::AlignCenter);
    Grid->setColWidth(0, 32);
    Grid->setColWidth(1, 164);
    Grid->setDefaultRowHeight(16);
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The dice column takes what the step column leaves: together they never exceed the view,
    // so that it cannot scroll sideways.
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->horizontalHeader()->setSectionsClickable(false);
    Grid->setRowSelect(true);
    Grid->setEditable(false);
    Grid->setShowGrid(false);
    Grid->setWordWrap(false);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    layout->addWidget(Grid, 1);

    onClick(*StayonTopBox, [this] { StayonTopBoxClick(); });
    onShow(*this, [this] { FormShow(); });
    onClose(*this, [this](QCloseEvent& event) { FormClose(event); });

    loadProblem_ = lookup_->LoadStepToDice();
    // What the start's recovery of killed saves did, before the table's own problem.
    if (std::string recovered = takeRecoveredSaves(programFolder); !recovered.empty())
        loadProblem_ = recovered + (loadProblem_.empty() ? "" : "\n\n" + loadProblem_);
    centreOnScreen(*this);
}

void TRankRollForm::fitColumns() {
    const QHeaderView& header = *Grid->horizontalHeader();
    int steps = header.sectionSizeHint(0);
    int dice = header.sectionSizeHint(1);
    for (int row = 0; row < Grid->gridRows() - Grid->fixedRows(); ++row) {
        steps = std::max(steps, wholeCellWidth(*Grid, Grid->model()->index(row, 0)));
        dice = std::max(dice, wholeCellWidth(*Grid, Grid->model()->index(row, 1)));
    }
    Grid->setColWidth(0, std::max(32, steps));
    // The bounds move only when the font leaves the dice no room at the narrowest width; the
    // window widens only when they need more than it has.
    const int bar = Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid->verticalScrollBar());
    const int needed = 2 * Grid->frameWidth() + Grid->colWidth(0) + dice + bar;
    if (needed <= NarrowestWidth) return;
    setMaximumWidth(std::max(WidestWidth, needed));
    setMinimumWidth(needed);
    if (needed <= width()) return;
    resize(needed, height());
    centreOnScreen(*this);
}

TRankRollForm::~TRankRollForm() = default;

void TRankRollForm::FormShow() {
    if (!firstShow_) return;
    firstShow_ = false;
    Grid->setCell(0, 0, "Step");
    Grid->setCell(1, 0, "Dice");
    for (int row = 1; row <= rankroll::Lookup::MaxStep; ++row) {
        Grid->setCell(0, row, std::to_string(row));
        Grid->setCell(1, row, lookup_ ? lookup_->diceText(row) : std::string());
    }
    fitColumns();
    Grid->setCurrentGridCell(0, 1);
    if (!loadProblem_.empty()) {
        // After the window is up, so that the message stands in front of it.
        QTimer::singleShot(0, this,
                           [this] { dialogs().messageDlg(loadProblem_, MsgType::Warning, MsgButtons::OK); });
    }
}

void TRankRollForm::StayonTopBoxClick() {
    setStayOnTop(*this, StayonTopBox->isChecked());
}

void TRankRollForm::FormClose(QCloseEvent& event) {
    event.accept();
    lookup_.reset();
    QCoreApplication::exit(0);
}
