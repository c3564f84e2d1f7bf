// The skills page: the skill tree, the character's artisan, knowledge and general skills and the
// free ranks.
#include "MainForm.h"

#include "PageBuilder.h"
#include "StringGrid.h"
#include "UpDown.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

void TMainForm::setupSkillsPage() {
    PageBuilder b(*Skills);
    SkillsAvailableGroupBox = b.group("SkillsAvailableGroupBox", "Available Skills", 1);
    SkillTree = b.tree("SkillTree", "Available skills. Double click to learn");
    b.button("NewArtisanSkillBtn", "Create new Artisan Skill");
    b.button("NewKnowledgeSkillBtn", "Create new Knowledge Skill");
    b.endGroup();
    b.column(2);
    SkillsSelectedGroupBox = b.group("SkillsSelectedGroupBox", "Selected Skills", 1);
    SkillHeaderGrid = b.grid("SkillHeaderGrid", 4, 1, {}, 0);
    SkillHeaderGrid->setGridRows(1);
    SkillHeaderGrid->setMaximumHeight(24);
    const int widths[] = {220, 50, 50, 50};
    b.label("ArtisanSkillsLbl", "Artisan Skills");
    StringGrid* artisan = b.grid("ArtisanSkillGrid", 4, 0);
    b.label("KnowledgeSkillsLbl", "Knowledge Skills");
    StringGrid* knowledge = b.grid("KnowledgeSkillGrid", 4, 0);
    b.label("GeneralSkillsLbl", "General Skills");
    StringGrid* general = b.grid("GeneralSkillGrid", 4, 0, {}, 2);
    for (StringGrid* g : {SkillHeaderGrid, artisan, knowledge, general}) {
        for (int c = 0; c < 4; ++c) g->setColWidth(c, widths[c]);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    for (StringGrid* g : {artisan, knowledge, general}) {
        g->setRowSelect(false);
        g->setGridRows(0);
        g->horizontalHeader()->hide();
    }
    b.row();
    b.value("SkillNameLbl", "Skill :", "(No skill selected)");
    QLineEdit* rank = b.edit("SkillRankEdit", "Rank :", "0");
    rank->setMaximumWidth(50);
    b.spinner("SkillRankUD", *rank, 0, 10, 0);
    QLineEdit* free = b.edit("FreeSkillRankEdit", "Free Ranks :", "0");
    free->setMaximumWidth(50);
    b.spinner("FreeSkillRankUpDown", *free, 0, 0, 0);
    b.endRow();
    b.row();
    b.value("FreeArtisanSkillRanksLbl", "Free Artisan Ranks :", "1");
    b.value("FreeKnowledgeSkillRanksLbl", "Free Knowledge Ranks :", "2");
    b.edit("FreeSkillPointsLeftEdit", "Free Skill Points :", "3")->setReadOnly(true);
    b.endRow();
    b.endGroup();
}

// The skill tree, grids and free ranks come with their own work.
void TMainForm::SkillsEnter() {
    logCall("SkillsEnter");
}

void TMainForm::FillSkillTree() {
    logCall("FillSkillTree");
}

void TMainForm::UpdateFreeSkillRanks() {
    logCall("UpdateFreeSkillRanks");
}

void TMainForm::FillSkillGrids() {
    logCall("FillSkillGrids");
}
