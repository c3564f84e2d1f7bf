// The knacks page: the knacks the character may learn, those it knows, and the details of one.
#include "MainForm.h"

#include "Controls.h"
#include "ListBox.h"
#include "PageBuilder.h"

#include <QGroupBox>
#include <QLabel>

void TMainForm::setupKnacksPage() {
    PageBuilder b(*Knacks);
    KnacksAvailableGroupBox = b.group("KnacksAvailableGroupBox", "Available Knacks", 1);
    b.label("Label103", "Click Knack for details.");
    KnacksAvailableList = b.list("KnacksAvailableList");
    b.label("Label102", "Double click to learn");
    b.endGroup();
    b.column();
    KnacksKnownGroupBox = b.group("KnacksKnownGroupBox", "Knacks Learned", 1);
    b.label("Label138", "Click Knack for details.");
    KnacksKnownList = b.list("KnacksKnownList");
    b.label("Label104", "Double click to forget");
    b.endGroup();
    b.column();
    b.group("GroupBox32", "Knack Details");
    const std::pair<const char*, const char*> details[8] = {
        {"KnackNameLbl", "Name :"},       {"KnackCostLbl", "Cost :"},   {"KnackTalentLbl", "Talent :"},
        {"KnackDisciplineLbl", "Discipline :"}, {"KnackRankLbl", "Rank :"}, {"KnackStrainLbl", "Strain :"},
        {"KnackOfficialLbl", "Official :"}, {"KnackReferenceLbl", "Reference :"}};
    for (int i = 0; i < 8; ++i) KnackDetailLbl[i] = b.value(details[i].first, details[i].second);
    b.stretch();
    b.endGroup();
    b.stretch();
}

void TMainForm::KnacksEnter() {
    logCall("KnacksEnter");
    FillKnackLists();
    for (QLabel* label : KnackDetailLbl) setText(*label, "");
}

// The knack lists come with their own work.
void TMainForm::FillKnackLists() {
    logCall("FillKnackLists");
}
