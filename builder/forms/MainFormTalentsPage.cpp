// The talents page: the talent grid, the rank controls and the versatility talents.
#include "MainForm.h"

#include "PageBuilder.h"
#include "StringGrid.h"
#include "UpDown.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TMainForm::setupTalentsPage() {
    PageBuilder b(*Talents);
    TalentGroupBox = b.group("TalentGroupBox", "Available Talents", 1);
    TalentGrid = b.grid("TalentGrid", 5, 1,
                        "These are the Talents your Character has learned. Click one to change rank, double click to "
                        "add a rank.");
    TalentGrid->setRowSelect(false);
    const int widths[] = {180, 41, 43, 167, 916};
    for (int c = 0; c < 5; ++c) TalentGrid->setColWidth(c, widths[c]);
    TalentGrid->horizontalHeader()->setStretchLastSection(true);
    b.row();
    TalentNameLbl = b.label("TalentNameLbl", "(Non Adept)", "the name of the selected Talent .");
    TalentNameLbl->setMinimumWidth(180);
    QLabel* rankLbl = b.label("TalentRankLbl", "Rank :");
    TalentRankEdit = b.edit("TalentRankEdit", {}, "0", "Use these contros to assign higher ranks to a Talent.");
    TalentRankEdit->setMaximumWidth(50);
    TalentRankUD = b.spinner("TalentRankUD", *TalentRankEdit, 0, 15, 0);
    QLabel* freeLbl = b.label("Label118", "Free Rank :");
    QLineEdit* freeEdit = b.edit("FreeTalentRankEdit", {}, "0");
    freeEdit->setReadOnly(true);
    freeEdit->setMaximumWidth(50);
    UpDown* freeUD = b.spinner("FreeTalentUpDown", *freeEdit, 0, 3, 0);
    QLabel* leftLbl = b.label("Label119", "Free Ranks Remaining :");
    QLineEdit* leftEdit = b.edit("FreeTalentsLeftEdit", {}, "8");
    leftEdit->setReadOnly(true);
    leftEdit->setMaximumWidth(50);
    b.endRow();
    for (QWidget* w : std::initializer_list<QWidget*>{rankLbl, TalentRankEdit, TalentRankUD, freeLbl, freeEdit, freeUD,
                                                      leftLbl, leftEdit})
        w->setEnabled(false);
    b.row();
    b.button("VersatilityTalentBtn", "Add Versatility Talent", "Learn a new Versatility Talent")->hide();
    b.button("KillVersatilityTalentBtn", "Remove Versatility Talent", "Unlearn Versatility Talent")->hide();
    b.endRow();
    b.endGroup();
}

void TMainForm::TalentsEnter() {
    logCall("TalentsEnter");
    FillTalentGrid();
    TalentGrid->setCurrentGridCell(0, 1);
    TalentGridClick();
}

// The talent grid and its rank controls come with their own work.
void TMainForm::FillTalentGrid() {
    logCall("FillTalentGrid");
}

void TMainForm::TalentGridClick() {
    logCall("TalentGridClick");
}
