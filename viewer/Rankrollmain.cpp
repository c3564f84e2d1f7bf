#include "Rankrollmain.h"

#include "Controls.h"
#include "Dialogs.h"
#include "Functions.h"
#include "StringGrid.h"
#include "Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

namespace rankroll {
void initialiseViewer() {
    initStartupValues(VersionText);
}
} // namespace rankroll

TRankRollForm::TRankRollForm(const std::filesystem::path& programFolder, QWidget* parent)
    : QWidget(parent), lookup_(std::make_unique<rankroll::Lookup>(programFolder)) {
    setWindowTitle(QStringLiteral("Step/Dice Table"));
    resize(200, 533);
    setMinimumSize(200, 110);
    setMaximumWidth(225);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TopPanel = new QWidget(this);
    TopPanel->setFixedHeight(21);
    auto* panelLayout = new QHBoxLayout(TopPanel);
    panelLayout->setContentsMargins(6, 0, 6, 0);
    StayonTopBox = new QCheckBox(QStringLiteral("Stay on top"), TopPanel);
    StayonTopBox->setChecked(false);
    panelLayout->addWidget(StayonTopBox);
    panelLayout->addStretch();
    layout->addWidget(TopPanel);

    Grid = new StringGrid(this);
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
    Grid->horizontalHeader()->setStretchLastSection(true);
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
